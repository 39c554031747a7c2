// The page state machine: which page each state shows, how Next, Previous
// and Cancel move between states, and the two runs that the progress
// states start on entry.
//
//   StateChoice               choice page
//   StateProduct              product page
//   StateRemovalConfirmation  removal-confirmation page
//   StateLicence              licence page
//   StateOptions              options page
//   StateInstallProgress      install progress page, runs the installation
//   StateRemovalProgress      removal progress page, runs the removal
//   StateInstalled            installed page
//   StateInstallNotCompleted  not-completed page, after a failed installation
//   StateRemoved              removed page
//   StateRemovalNotCompleted  not-completed page, after a failed removal

#include "main_frame.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/gauge.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "page_states.h"
#include "removal_steps.h"
#include "texts.h"

void MainFrame::ShowPage(int state)
{
    if (state < kFirstState || state > kLastState)
        return;

    const bool running = state == StateInstallProgress || state == StateRemovalProgress;
    const bool notCompleted =
        state == StateInstallNotCompleted || state == StateRemovalNotCompleted;

    // The licence must be accepted anew each time its page is entered.
    if (state == StateLicence)
        m_acceptBox->SetValue(false);

    if (state == StateLicence || running)
        m_nextButton->SetLabel(Text(TextNext));
    else if (state == StateOptions)
        m_nextButton->SetLabel(Text(TextInstallButton));
    else if (state >= StateInstalled)  // the pages after a run
        m_nextButton->SetLabel(Text(TextFinish));

    // Buttons are hidden, never disabled. The options, installed and
    // removed pages keep what the state before them left.
    if (state <= StateLicence)
    {
        m_buttonSizer->Show(m_previousButton, state != StateChoice, true);
    }
    else if (running || notCompleted)
    {
        m_buttonSizer->Show(m_previousButton, false, true);
        m_buttonSizer->Show(m_cancelButton, false, true);
    }
    m_buttonSizer->Layout();

    const struct
    {
        wxPanel* page;
        bool shown;
    } pages[] = {
        {m_productPage, state == StateProduct},
        {m_licencePage, state == StateLicence},
        {m_optionsPage, state == StateOptions},
        {m_installedPage, state == StateInstalled},
        {m_installPage, state == StateInstallProgress},
        {m_notCompletedPage, notCompleted},
        {m_choicePage, state == StateChoice},
        {m_removalPage, state == StateRemovalProgress},
        {m_confirmPage, state == StateRemovalConfirmation},
        {m_removedPage, state == StateRemoved},
    };
    for (const auto& entry : pages)
        m_pageSizer->Show(entry.page, entry.shown, true);
    // The frame keeps the size it was fitted to; only the two sizers move.
    m_pageSizer->Layout();

    if (state == StateInstallProgress)
        RunInstallation();
    else if (state == StateRemovalProgress)
        RunRemoval();
    else if (state == StateRemovalNotCompleted)
        ShowRemovalNotCompletedTexts();
}

// Runs synchronously inside the Next click: no event is handled before the
// closing text is in the log.
void MainFrame::RunInstallation()
{
    m_failedInstallLines.clear();
    m_installLog->Clear();
    m_installGauge->SetValue(0);
    m_installGauge->SetRange(2);
    if (m_desktopBox->GetValue())
        m_installGauge->SetRange(m_installGauge->GetRange() + 1);
    if (m_startMenuBox->GetValue())
        m_installGauge->SetRange(m_installGauge->GetRange() + 1);

    CreateProductFolder();
    WriteApplicationImage();
    if (m_desktopBox->GetValue())
        CreateDesktopShortcut();
    if (m_startMenuBox->GetValue())
        CreateStartMenuShortcut();

    EndRun(m_installLog, m_failedInstallLines, TextInstallationFinished,
           TextNotCompletedHeading);
}

void MainFrame::RunRemoval()
{
    m_failedRemovalLines.clear();
    m_removalLog->Clear();
    m_removalGauge->SetValue(0);
    m_removalGauge->SetRange(kRemovalSteps);

    RemoveProductFiles();
    RemoveProductFolder();
    RemoveDesktopShortcut();
    RemoveStartMenuShortcut();

    EndRun(m_removalLog, m_failedRemovalLines, TextRemovalCompleted,
           TextRemovalNotCompletedHeading);
}

// A failed run does not claim to be complete, and the not-completed page
// that Next shows says which steps failed.
void MainFrame::EndRun(wxTextCtrl* log, const std::vector<wxString>& failedLines,
                       const char* const* completedRow, const char* const* notCompletedHeadingRow)
{
    if (failedLines.empty())
    {
        log->AppendText(Text(completedRow));
        return;
    }
    log->AppendText("\r\n" + Text(notCompletedHeadingRow) + "\r\n");
    m_checkLog->Clear();
    for (const wxString& line : failedLines)
        m_checkLog->AppendText(line);
}

void MainFrame::OnNext(wxCommandEvent& WXUNUSED(event))
{
    switch (m_pageState)
    {
    case StateChoice:
        // With neither choice selected the choice page is shown again.
        if (m_installRadio->GetValue())
            m_pageState = StateProduct;
        if (m_removeRadio->GetValue())
            m_pageState = StateRemovalConfirmation;
        break;
    case StateProduct:
        m_pageState = StateLicence;
        break;
    case StateRemovalConfirmation:
        m_pageState = StateRemovalProgress;
        break;
    case StateLicence:
        if (!m_acceptBox->GetValue())
            return;
        m_pageState = StateOptions;
        break;
    case StateOptions:
        if (!CheckTargetFolders())
            return;
        m_pageState = StateInstallProgress;
        break;
    case StateInstallProgress:
        m_pageState =
            m_failedInstallLines.empty() ? StateInstalled : StateInstallNotCompleted;
        break;
    case StateRemovalProgress:
        m_pageState =
            m_failedRemovalLines.empty() ? StateRemoved : StateRemovalNotCompleted;
        break;
    case StateInstalled:
    case StateInstallNotCompleted:
    case StateRemoved:
    case StateRemovalNotCompleted:
        Close(false);
        return;
    default:
        return;
    }
    ShowPage(m_pageState);
}

void MainFrame::OnPrevious(wxCommandEvent& WXUNUSED(event))
{
    switch (m_pageState)
    {
    case StateProduct:
    case StateRemovalConfirmation:
        m_pageState = StateChoice;
        break;
    case StateLicence:
        m_pageState = StateProduct;
        break;
    case StateOptions:
        m_pageState = StateLicence;
        break;
    default:
        return;
    }
    ShowPage(m_pageState);
}

void MainFrame::OnCancel(wxCommandEvent& WXUNUSED(event))
{
    Close(true);
}
