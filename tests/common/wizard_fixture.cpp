/*
 * Drives the setup wizard's MainFrame as a user would. The inspector maps wizard states to the
 * frame's pages, and Click and SendCommand push command events straight into event handlers.
 * CapturedLog fails a test on any shown log message it was not told to expect. WizardTest opens a
 * fresh frame through the app's OnInit in SetUp and closes it in TearDown. The log target is
 * swapped in before the frame opens and restored after it closes.
 */
#include "wizard_fixture.h"

#include <wx/app.h>

#include "main_app.h"

wxPanel* MainFrameInspector::pageOf(int state) const
{
    switch (state)
    {
    case StateChoice: return f->m_choicePage;
    case StateProduct: return f->m_productPage;
    case StateRemovalConfirmation: return f->m_confirmPage;
    case StateLicence: return f->m_licencePage;
    case StateOptions: return f->m_optionsPage;
    case StateInstallProgress: return f->m_installPage;
    case StateRemovalProgress: return f->m_removalPage;
    case StateInstalled: return f->m_installedPage;
    case StateInstallNotCompleted:
    // Both not-completed states share one page.
    case StateRemovalNotCompleted: return f->m_notCompletedPage;
    case StateRemoved: return f->m_removedPage;
    default: return nullptr;
    }
}

std::vector<wxPanel*> MainFrameInspector::pages() const
{
    return {f->m_productPage, f->m_licencePage,      f->m_optionsPage, f->m_installPage,
            f->m_installedPage, f->m_notCompletedPage, f->m_choicePage,  f->m_removalPage,
            f->m_confirmPage,  f->m_removedPage};
}

void Click(wxWindow* control)
{
    wxCommandEvent event(wxEVT_BUTTON, control->GetId());
    event.SetEventObject(control);
    // ProcessEvent runs the handler synchronously, so its effects are in place when Click returns.
    control->GetEventHandler()->ProcessEvent(event);
}

void SendCommand(MainFrame* frame, wxEventType type, int id)
{
    wxCommandEvent event(type, id);
    event.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(event);
}

std::string Flat(const wxString& text)
{
    std::string flat;
    for (char c : text.utf8_string())
    {
        if (c == '\r')
            continue;
        // "a\r\nb" and "a\nb" both flatten to "a b".
        flat += c == '\n' ? ' ' : c;
    }
    return flat;
}

std::string FlatLabel(const wxWindow* control)
{
    return Flat(control->GetLabel());
}

void CapturedLog::DoLogRecord(wxLogLevel level, const wxString& message,
                              const wxLogRecordInfo& WXUNUSED(info))
{
    // Levels above wxLOG_Info, such as debug and trace, are ignored. Errors, warnings and messages
    // must contain an expected part, or the test fails.
    if (level > wxLOG_Info)
        return;
    const std::string line = message.utf8_string();
    text += line + "\n";
    for (const std::string& part : expected)
        if (line.find(part) != std::string::npos)
            return;
    ADD_FAILURE() << "the toolkit would show the user: " << line;
}

namespace
{
MainFrame* OpenFrame()
{
    static_cast<MainApp*>(wxTheApp)->OnInit();
    return dynamic_cast<MainFrame*>(wxTheApp->GetTopWindow());
}

void CloseFrame(MainFrame* frame)
{
    // A frame the test already closed is scheduled for destruction and is not destroyed twice.
    if (frame && !wxTheApp->IsScheduledForDestruction(frame))
        frame->Destroy();
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();  // deletes the closed frame
}
}

void WizardTest::Reopen()
{
    CloseFrame(frame);
    frame = OpenFrame();
    ASSERT_NE(frame, nullptr);
    inspector = MainFrameInspector(frame);
}

void WizardTest::RecordCloses(CloseRecord& record)
{
    // Runs before the frame's default close handling, then lets it go on.
    frame->Bind(wxEVT_CLOSE_WINDOW, [&record](wxCloseEvent& event) {
        ++record.count;
        record.couldVeto = event.CanVeto();
        event.Skip();
    });
}

void WizardTest::SetUp()
{
    log = new CapturedLog;
    previousLog = wxLog::SetActiveTarget(log);

    frame = OpenFrame();
    ASSERT_NE(frame, nullptr);
    inspector = MainFrameInspector(frame);
    ui = &inspector;
    // Dispatches the events queued by opening the frame before the test body starts.
    wxTheApp->Yield(true);
}

void WizardTest::TearDown()
{
    CloseFrame(frame);
    wxLog::SetActiveTarget(previousLog);
    // Deleted only after the old target is back, so wxLog never points at a freed target.
    delete log;
}

void WizardTest::GoToOptionsPage()
{
    Click(ui->next());
    Click(ui->next());
    // The third Next needs the acceptance ticked; the assertion stops the test if the wizard ends
    // up on another page.
    ui->acceptBox()->SetValue(true);
    Click(ui->next());
    ASSERT_EQ(ui->pageState(), StateOptions);
}
