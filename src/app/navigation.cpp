// The page state machine: which page each state shows, how Next, Previous
// and Cancel move between states, and the two runs that states 6 and 7
// start on entry.
//
//   1 choice   2 product   3 removal confirmation   4 licence   5 options
//   6 install progress   7 removal progress   8 installed   10 removed
//   9, 11 not completed (no transition leads there)

#include "main_frame.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/gauge.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "texts.h"

namespace
{
constexpr int kFirstState = 1;
constexpr int kLastState = 11;
constexpr int kRemovalSteps = 4;
}

void MainFrame::ShowPage(int state)
{
    if (state < kFirstState || state > kLastState)
        return;

    // The licence must be accepted anew each time its page is entered.
    if (state == 4)
        m_acceptBox->SetValue(false);

    if (state == 4 || state == 6 || state == 7)
        m_nextButton->SetLabel(Text(TextNext));
    else if (state == 5)
        m_nextButton->SetLabel(Text(TextInstallButton));
    else if (state >= 8)
        m_nextButton->SetLabel(Text(TextFinish));

    // Buttons are hidden, never disabled. States 5, 8 and 10 keep what the
    // state before them left.
    if (state <= 4)
    {
        m_buttonSizer->Show(m_previousButton, state != 1, true);
    }
    else if (state == 6 || state == 7 || state == 9 || state == 11)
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
        {m_productPage, state == 2},      {m_licencePage, state == 4},
        {m_optionsPage, state == 5},      {m_installedPage, state == 8},
        {m_installPage, state == 6},      {m_notCompletedPage, state == 9 || state == 11},
        {m_choicePage, state == 1},       {m_removalPage, state == 7},
        {m_confirmPage, state == 3},      {m_removedPage, state == 10},
    };
    for (const auto& entry : pages)
        m_pageSizer->Show(entry.page, entry.shown, true);
    // The frame keeps the size it was fitted to; only the two sizers move.
    m_pageSizer->Layout();

    if (state == 6)
        RunInstallation();
    else if (state == 7)
        RunRemoval();
}

// Runs synchronously inside the Next click: no event is handled before the
// closing text is in the log.
void MainFrame::RunInstallation()
{
    m_installFailed = false;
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

    m_installLog->AppendText(Text(TextInstallationFinished));
}

void MainFrame::RunRemoval()
{
    m_removalLog->Clear();
    m_removalGauge->SetValue(0);
    m_removalGauge->SetRange(kRemovalSteps);

    RemoveProductFiles();
    RemoveProductFolder();
    RemoveDesktopShortcut();
    RemoveStartMenuShortcut();

    m_removalLog->AppendText(Text(TextRemovalCompleted));
}

void MainFrame::OnNext(wxCommandEvent& WXUNUSED(event))
{
    switch (m_pageState)
    {
    case 1:
        // With neither choice selected the choice page is shown again.
        if (m_installRadio->GetValue())
            m_pageState = 2;
        if (m_removeRadio->GetValue())
            m_pageState = 3;
        break;
    case 2:
        m_pageState = 4;
        break;
    case 3:
        m_pageState = 7;
        break;
    case 4:
        if (!m_acceptBox->GetValue())
            return;
        m_pageState = 5;
        break;
    case 5:
        if (!CheckTargetFolders())
            return;
        m_pageState = 6;
        break;
    case 6:
        m_pageState = m_installFailed ? 9 : 8;
        break;
    case 7:
        m_pageState = 10;
        break;
    case 8:
    case 9:
    case 10:
    case 11:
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
    case 2:
    case 3:
        m_pageState = 1;
        break;
    case 4:
        m_pageState = 2;
        break;
    case 5:
        m_pageState = 4;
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
