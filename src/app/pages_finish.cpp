// The finish pages: installed, not completed (with the check log), removed.

#include "main_frame.h"

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "page_parts.h"
#include "texts.h"

// The texts are labelled when they are created, then wrapped again by CreateLabelledText once the
// font is set. Only the panel is kept, because nothing relabels these texts after the build.
void MainFrame::BuildInstalledPage(wxWindow* parent, const wxFont& heading, const wxFont& text)
{
    m_installedPage = CreatePagePanel(parent);
    wxStaticText* headingText =
        CreateLabelledText(m_installedPage, Text(TextInstalledHeading), heading);
    wxStaticText* body = CreateLabelledText(m_installedPage, Text(TextInstalledBody), text);
    wxStaticText* freeware =
        CreateLabelledText(m_installedPage, Text(TextInstalledFreeware), text);
    wxStaticText* close = CreateLabelledText(m_installedPage, Text(TextInstalledClose), text);

    wxStaticBoxSizer* sizer = CreatePageSizer(m_installedPage);
    // Proportions 0, 1, 2 and 0 split spare height between the body and the freeware text only: 30
    // spare pixels give 10 to the body and 20 to the freeware text.
    sizer->Add(headingText, 0, wxALL, 5);
    sizer->Add(body, 1, wxALL, 5);
    sizer->Add(freeware, 2, wxALL, 5);
    sizer->Add(close, 0, wxALL, 5);
    SetPageSizer(m_installedPage, sizer);
}

// One panel serves both failed installs and failed removals. The heading and body are kept as
// members so that ShowRemovalNotCompletedTexts can relabel them, and EndRun fills m_checkLog with
// the failed lines.
void MainFrame::BuildNotCompletedPage(wxWindow* parent, const wxFont& heading,
                                      const wxFont& text, const wxFont& logFont)
{
    m_notCompletedPage = CreatePagePanel(parent);
    m_notCompletedHeading =
        CreateLabelledText(m_notCompletedPage, Text(TextNotCompletedHeading), heading);
    m_notCompletedBody =
        CreateLabelledText(m_notCompletedPage, Text(TextNotCompletedBody), text);
    wxStaticText* close =
        CreateLabelledText(m_notCompletedPage, Text(TextNotCompletedClose), text);
    // The check log is not tinted and has the page text's width. Its height comes from the sizer.
    m_checkLog = CreateLog(m_notCompletedPage, wxSize(kPageTextWidth, -1), logFont, false);

    m_notCompletedSizer = CreatePageSizer(m_notCompletedPage);
    // The heading, the log and the body share spare height equally, 10 pixels each out of 30. The
    // close text keeps its fitted height.
    m_notCompletedSizer->Add(m_notCompletedHeading, 1, wxALL, 5);
    m_notCompletedSizer->Add(m_checkLog, 1, wxALL, 5);
    m_notCompletedSizer->Add(m_notCompletedBody, 1, wxALL, 5);
    m_notCompletedSizer->Add(close, 0, wxALL, 5);
    SetPageSizer(m_notCompletedPage, m_notCompletedSizer);
}

// The page is built speaking of the installation; after a failed removal
// it speaks of the removal, in the language of the moment.
void MainFrame::ShowRemovalNotCompletedTexts()
{
    // SetWrappedLabel wraps inside each text's minimum width, which was set to kPageTextWidth at
    // build time. It also resets the minimum height to suit the new number of lines.
    SetWrappedLabel(m_notCompletedHeading, Text(TextRemovalNotCompletedHeading));
    SetWrappedLabel(m_notCompletedBody, Text(TextRemovalNotCompletedBody));
    // ShowPage has already laid out the page sizer before this call, so the page's own sizer must
    // run again for the new text heights to take effect.
    m_notCompletedSizer->Layout();
}

// Built in the same way as the installed page. Next from StateRemoved closes the frame.
void MainFrame::BuildRemovedPage(wxWindow* parent, const wxFont& heading, const wxFont& text)
{
    m_removedPage = CreatePagePanel(parent);
    wxStaticText* headingText =
        CreateLabelledText(m_removedPage, Text(TextRemovedHeading), heading);
    wxStaticText* body = CreateLabelledText(m_removedPage, Text(TextRemovedBody), text);
    wxStaticText* close = CreateLabelledText(m_removedPage, Text(TextRemovedClose), text);

    wxStaticBoxSizer* sizer = CreatePageSizer(m_removedPage);
    // 60 spare pixels give 20 to the heading and 40 to the body. The close text keeps its fitted
    // height.
    sizer->Add(headingText, 2, wxALL, 5);
    sizer->Add(body, 4, wxALL, 5);
    sizer->Add(close, 0, wxALL, 5);
    SetPageSizer(m_removedPage, sizer);
}
