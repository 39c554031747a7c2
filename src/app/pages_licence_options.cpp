// The licence page, the options page and the folder chooser.

#include "main_frame.h"

#include <memory>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dirdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "control_ids.h"
#include "page_parts.h"
#include "platform.h"
#include "texts.h"

namespace
{
// The folder preset and the chooser's texts are fixed English literals.
const char kDefaultFolder[] = "c:\\Program Files";
// Passed as the chooser's message every time OnBrowse opens the chooser.
const char kChooserMessage[] = "Choose a directory";
// Label of the button next to the folder field. Its ID_BROWSE click runs OnBrowse.
const char kBrowseLabel[] = "browse";
}

// ShowPage clears m_acceptBox each time this page is entered. OnNext returns without changing
// state while the box is unticked, so the options page can be reached only through a fresh tick.
void MainFrame::BuildLicencePage(wxWindow* parent, const wxFont& heading, const wxFont& text,
                                 const wxFont& licenceFont)
{
    m_licencePage = CreatePagePanel(parent);
    wxStaticText* headingText =
        CreateLabelledText(m_licencePage, Text(TextLicenceHeading), heading);
    wxStaticText* intro = CreateLabelledText(m_licencePage, Text(TextLicenceIntro), text);

    wxTextCtrl* licence =
        new wxTextCtrl(m_licencePage, wxID_ANY, wxEmptyString, wxDefaultPosition,
                       wxSize(kPageTextWidth, -1), wxTE_MULTILINE, wxDefaultValidator, "text");
    // The font is set before GetCharHeight is asked below, so the four-line minimum is measured in
    // the licence font.
    licence->SetFont(licenceFont);
    licence->SetValue(Text(TextLicence));
    licence->SetEditable(false);
    licence->SetBackgroundColour(kReadingBackground);
    // The licence scrolls: it asks for a few lines, not the many some
    // toolkits give a multi-line control, and takes the page's spare height.
    licence->SetMinSize(wxSize(kPageTextWidth, 4 * licence->GetCharHeight()));

    wxStaticText* hint = CreateLabelledText(m_licencePage, Text(TextLicenceHint), text);

    // The box has no label of its own: clicking the text beside it must
    // not tick it.
    m_acceptBox = new wxCheckBox(m_licencePage, ID_ACCEPT, wxEmptyString, wxDefaultPosition,
                                 wxDefaultSize, 0, wxDefaultValidator, "check");
    m_acceptBox->SetFont(text);
    // This text is given 250 rather than kPageTextWidth, which leaves room in the row for the box
    // and its borders.
    wxStaticText* acceptText =
        CreateLabelledText(m_licencePage, Text(TextLicenceAccept), text, 250);

    wxBoxSizer* acceptRow = new wxBoxSizer(wxHORIZONTAL);
    acceptRow->Add(m_acceptBox, 0, wxALL, 5);
    // In a horizontal row, wxEXPAND stretches the text to the row's full height.
    acceptRow->Add(acceptText, 0, wxEXPAND | wxALL, 5);

    wxStaticBoxSizer* sizer = CreatePageSizer(m_licencePage);
    sizer->Add(headingText, 0, wxALL, 5);
    sizer->Add(intro, 2, wxALL, 5);
    // The licence takes 7 of 14 units: 140 spare pixels give 20 to the intro, 70 to the licence,
    // 20 to the accept row and 30 to the hint.
    sizer->Add(licence, 7, wxALL, 5);
    sizer->Add(acceptRow, 2, wxALL, 0);
    sizer->Add(hint, 3, wxALL, 5);
    SetPageSizer(m_licencePage, sizer);

}

// RunInstallation later reads m_desktopBox and m_startMenuBox, both to choose its steps and to
// size its gauge. OnNext calls CheckTargetFolders before it leaves this page.
void MainFrame::BuildOptionsPage(wxWindow* parent, const wxFont& heading, const wxFont& text)
{
    m_optionsPage = CreatePagePanel(parent);
    wxStaticText* headingText =
        CreateLabelledText(m_optionsPage, Text(TextOptionsHeading), heading);
    wxStaticText* body = CreateLabelledText(m_optionsPage, Text(TextOptionsBody), text);

    wxBoxSizer* folderRow = new wxBoxSizer(wxHORIZONTAL);
    m_folderText = new wxTextCtrl(m_optionsPage, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                  wxDefaultSize, 0, wxDefaultValidator, "text");
    // The field is read-only, so the preset changes only when OnBrowse writes a chosen folder into
    // it.
    m_folderText->SetValue(kDefaultFolder);
    m_folderText->SetEditable(false);
    m_folderText->SetBackgroundColour(kReadingBackground);
    m_browseButton = new wxButton(m_optionsPage, ID_BROWSE, kBrowseLabel, wxDefaultPosition,
                                  wxDefaultSize, 0, wxDefaultValidator, "button");
    folderRow->Add(m_folderText, 1, wxALL, 5);
    folderRow->Add(m_browseButton, 0, wxALL, 5);

    wxBoxSizer* shortcutColumn = new wxBoxSizer(wxVERTICAL);
    m_desktopBox = new wxCheckBox(m_optionsPage, ID_DESKTOP_SHORTCUT, Text(TextDesktopShortcut),
                                  wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                                  "check");
    m_startMenuBox = new wxCheckBox(m_optionsPage, ID_STARTMENU_SHORTCUT,
                                    Text(TextStartMenuShortcut), wxDefaultPosition,
                                    wxDefaultSize, 0, wxDefaultValidator, "check");
    // With these defaults the install gauge range is 3: two fixed steps plus the desktop shortcut.
    m_desktopBox->SetValue(true);
    m_startMenuBox->SetValue(false);
    shortcutColumn->Add(m_desktopBox, 0, wxALL, 15);
    shortcutColumn->Add(m_startMenuBox, 0, wxALL, 15);

    wxStaticBoxSizer* sizer = CreatePageSizer(m_optionsPage);
    // 80 spare pixels give 10 to the heading, 20 to the folder row, 30 to the shortcut boxes and
    // 20 to the body.
    sizer->Add(headingText, 1, wxALL, 5);
    // wxEXPAND gives the row the full page width. Inside the row, the folder field at proportion 1
    // takes the spare width and the button keeps its own size.
    sizer->Add(folderRow, 2, wxEXPAND | wxALL, 5);
    sizer->Add(shortcutColumn, 3, wxALL, 5);
    sizer->Add(body, 2, wxALL, 5);
    SetPageSizer(m_optionsPage, sizer);
}

void MainFrame::OnBrowse(wxCommandEvent& WXUNUSED(event))
{
    // Opens at the preset folder every time, whatever the field holds.
    auto chooser = std::make_unique<wxDirDialog>(this, kChooserMessage,
                                                 HostPath(kDefaultFolder), wxDD_DEFAULT_STYLE,
                                                 wxDefaultPosition, wxDefaultSize,
                                                 wxEmptyString);
    // If the chooser is cancelled, the field keeps its current value.
    if (chooser->ShowModal() == wxID_OK)
    {
        // The old text is cleared first, so writing at the insertion point replaces the whole
        // value.
        m_folderText->Clear();
        // The chosen path goes through WindowsPath before it is shown, just as the preset went
        // through HostPath before the chooser opened.
        m_folderText->WriteText(WindowsPath(chooser->GetPath()));
    }
}
