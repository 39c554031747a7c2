#pragma once

// Drives the wizard in-process: the frame is made by MainApp::OnInit, as
// the program makes it, and read through MainFrameInspector.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/gauge.h>
#include <wx/log.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "main_frame.h"
#include "page_states.h"
#include "temp_home.h"

class MainFrameInspector
{
public:
    explicit MainFrameInspector(MainFrame* frame) : f(frame) {}

    MainFrame* frame() const { return f; }
    int pageState() const { return f->m_pageState; }
    void setPageState(int state) { f->m_pageState = state; }
    int language() const { return f->m_language; }
    void showPage(int state) { f->ShowPage(state); }

    wxPanel* choicePage() const { return f->m_choicePage; }
    wxPanel* productPage() const { return f->m_productPage; }
    wxPanel* confirmPage() const { return f->m_confirmPage; }
    wxPanel* licencePage() const { return f->m_licencePage; }
    wxPanel* optionsPage() const { return f->m_optionsPage; }
    wxPanel* installPage() const { return f->m_installPage; }
    wxPanel* removalPage() const { return f->m_removalPage; }
    wxPanel* installedPage() const { return f->m_installedPage; }
    wxPanel* notCompletedPage() const { return f->m_notCompletedPage; }
    wxPanel* removedPage() const { return f->m_removedPage; }

    // The panel each state shows (the two not-completed states share one).
    wxPanel* pageOf(int state) const;
    // The ten pages in the order the page sizer holds them.
    std::vector<wxPanel*> pages() const;

    wxButton* next() const { return f->m_nextButton; }
    wxButton* previous() const { return f->m_previousButton; }
    wxButton* cancel() const { return f->m_cancelButton; }
    wxStaticText* makerLabel() const { return f->m_makerLabel; }
    wxStaticBoxSizer* buttonSizer() const { return f->m_buttonSizer; }
    wxBoxSizer* pageSizer() const { return f->m_pageSizer; }

    wxRadioButton* installRadio() const { return f->m_installRadio; }
    wxRadioButton* removeRadio() const { return f->m_removeRadio; }
    wxStaticText* productHeading() const { return f->m_productHeading; }
    wxStaticText* productDescription() const { return f->m_productDescription; }
    wxStaticText* productContinue() const { return f->m_productContinue; }
    wxStaticText* choiceHeading() const { return f->m_choiceHeading; }
    wxStaticText* confirmHeading() const { return f->m_confirmHeading; }
    wxCheckBox* acceptBox() const { return f->m_acceptBox; }
    wxTextCtrl* folderText() const { return f->m_folderText; }
    wxButton* browseButton() const { return f->m_browseButton; }
    wxCheckBox* desktopBox() const { return f->m_desktopBox; }
    wxCheckBox* startMenuBox() const { return f->m_startMenuBox; }
    wxTextCtrl* installLog() const { return f->m_installLog; }
    wxGauge* installGauge() const { return f->m_installGauge; }
    wxTextCtrl* removalLog() const { return f->m_removalLog; }
    wxGauge* removalGauge() const { return f->m_removalGauge; }
    wxTextCtrl* checkLog() const { return f->m_checkLog; }
    wxStaticText* notCompletedHeading() const { return f->m_notCompletedHeading; }
    wxStaticText* notCompletedBody() const { return f->m_notCompletedBody; }

private:
    MainFrame* f;
};

// A click as the button delivers it: the event travels from the control up
// to the frame's event table.
void Click(wxWindow* control);
void SendCommand(MainFrame* frame, wxEventType type, int id);

// A text with its line breaks flattened to blanks, so that a wrapped label
// compares equal to the row it came from.
std::string Flat(const wxString& text);
std::string FlatLabel(const wxWindow* control);

// Takes the toolkit's log in place of its dialogs. Every message a user
// would be shown fails the test unless the test declared a part of its
// text beforehand; debug and trace output is never shown, so it passes.
class CapturedLog : public wxLog
{
public:
    std::vector<std::string> expected;
    std::string text;  // every shown message, one per line

protected:
    void DoLogRecord(wxLogLevel level, const wxString& message,
                     const wxLogRecordInfo& info) override;
};

class WizardTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Walks from the choice page to the options page with install chosen.
    void GoToOptionsPage();
    // Closes the current frame and opens a fresh one, as the program starts.
    void Reopen();
    // Whether the frame has been asked to close, and whether it could have
    // refused (a close without force).
    struct CloseRecord
    {
        int count = 0;
        bool couldVeto = false;
    };
    void RecordCloses(CloseRecord& record);
    // Lets the toolkit show a message that contains this text.
    void ExpectToolkitMessage(const std::string& part) { log->expected.push_back(part); }
    // Is the window shown on screen, its parents included?
    static bool Visible(const wxWindow* window) { return window->IsShownOnScreen(); }

    TempHome home;
    MainFrame* frame = nullptr;
    MainFrameInspector* ui = nullptr;
    CapturedLog* log = nullptr;
    wxLog* previousLog = nullptr;

private:
    MainFrameInspector inspector{nullptr};
};
