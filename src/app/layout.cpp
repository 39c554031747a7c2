// The page builder: fonts, picture, the ten pages, the button bar and the
// sizers that arrange them. Runs once, from the constructor.

#include "main_frame.h"

#include <algorithm>
#include <initializer_list>

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "control_ids.h"
#include "page_parts.h"
#include "texts.h"

#include "wizard_picture.xpm"

namespace
{
wxPanel* BuildPicturePanel(wxWindow* parent)
{
    wxPanel* panel = CreatePagePanel(parent);
    wxBitmap picture(wizard_picture_xpm);
    // The control is narrower and taller than the picture on purpose: the
    // page row's height follows from it.
    wxStaticBitmap* bitmap = new wxStaticBitmap(panel, wxID_ANY, picture, wxDefaultPosition,
                                                wxSize(160, 315), 0, "staticBitmap");

    wxStaticBoxSizer* sizer = new wxStaticBoxSizer(wxHORIZONTAL, panel, wxEmptyString);
    sizer->Add(bitmap, 0, wxALL, 5);
    SetPageSizer(panel, sizer);
    return panel;
}

// The language index is only ever Dutch (0) or English (1); the third
// column of the text table is never shown.
constexpr int kShownLanguages = 2;

// Next carries several labels over a run, but the frame is fitted once,
// with the first. Sized beforehand for the widest of them in the columns
// that can be shown, the button never takes width from the maker label,
// which would then wrap out of sight.
void HoldToWidestLabel(wxButton* button, std::initializer_list<const TextRow*> rows)
{
    const wxString shown = button->GetLabel();
    wxSize widest;
    for (const TextRow* row : rows)
        for (int language = 0; language < kShownLanguages; ++language)
        {
            button->SetLabel((*row)[language]);
            button->InvalidateBestSize();
            widest.IncTo(button->GetBestSize());
        }
    button->SetLabel(shown);
    button->InvalidateBestSize();
    button->SetMinSize(widest);
}
}

void MainFrame::BuildPages(wxWindow* parent, bool fit, bool setSizer)
{
    const wxFont headingFont = MakeHeadingFont();
    const wxFont textFont = MakeTextFont();
    const wxFont licenceFont = MakeTextFont();
    const wxFont logFont = MakeTextFont();

    wxPanel* picturePanel = BuildPicturePanel(parent);

    BuildChoicePage(parent, headingFont, textFont);
    BuildProductPage(parent, headingFont, textFont);
    BuildConfirmPage(parent, headingFont, textFont);
    BuildLicencePage(parent, headingFont, textFont, licenceFont);
    BuildOptionsPage(parent, headingFont, textFont);
    BuildInstallProgressPage(parent, headingFont, textFont, logFont);
    BuildRemovalProgressPage(parent, headingFont, textFont, logFont);
    BuildInstalledPage(parent, headingFont, textFont);
    BuildNotCompletedPage(parent, headingFont, textFont, logFont);
    BuildRemovedPage(parent, headingFont, textFont);

    // Button bar. Created Next, Cancel, Previous (the keyboard order) but
    // placed Previous, Next, Cancel; the maker label takes the spare width.
    wxPanel* buttonBar = CreatePagePanel(parent);
    m_buttonSizer = new wxStaticBoxSizer(wxHORIZONTAL, buttonBar, wxEmptyString);
    m_makerLabel = new wxStaticText(buttonBar, wxID_ANY, Text(TextMakerLabel),
                                    wxDefaultPosition, wxDefaultSize, 0, "staticText");
    m_nextButton = new wxButton(buttonBar, ID_NEXT, Text(TextNext), wxDefaultPosition,
                                wxDefaultSize, 0, wxDefaultValidator, "button");
    m_cancelButton = new wxButton(buttonBar, ID_CANCEL, Text(TextCancel), wxDefaultPosition,
                                  wxDefaultSize, 0, wxDefaultValidator, "button");
    m_previousButton = new wxButton(buttonBar, ID_PREVIOUS, Text(TextPrevious),
                                    wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                                    "button");
    HoldToWidestLabel(m_nextButton, {&TextNext, &TextInstallButton, &TextFinish});
    // The buttons stand at the right end because the label takes the
    // spare width; a horizontal alignment flag has no effect in this row.
    m_buttonSizer->Add(m_makerLabel, 1, wxALL, 5);
    m_buttonSizer->Add(m_previousButton, 0, wxALL, 5);
    m_buttonSizer->Add(m_nextButton, 0, wxALL, 5);
    m_buttonSizer->Add(m_cancelButton, 0, wxALL, 5);
    SetPageSizer(buttonBar, m_buttonSizer);

    // The frame is fitted once and never refitted, so every page is shown
    // in the height of that fit. The picture, which stands beside every
    // page, asks for the height of the tallest page.
    int rowHeight = picturePanel->GetMinSize().GetHeight();
    for (wxPanel* page : {m_choicePage, m_productPage, m_confirmPage, m_licencePage,
                          m_optionsPage, m_installPage, m_removalPage, m_installedPage,
                          m_notCompletedPage, m_removedPage})
        rowHeight = std::max(rowHeight, page->GetMinSize().GetHeight());
    picturePanel->SetMinSize(wxSize(picturePanel->GetMinSize().GetWidth(), rowHeight));

    m_pageSizer = new wxBoxSizer(wxHORIZONTAL);
    m_pageSizer->Add(picturePanel, 0, wxEXPAND | wxALL, 0);
    for (wxPanel* page : {m_productPage, m_licencePage, m_optionsPage, m_installPage,
                          m_installedPage, m_notCompletedPage, m_choicePage, m_removalPage,
                          m_confirmPage, m_removedPage})
        m_pageSizer->Add(page, 0, wxEXPAND | wxLEFT, 5);

    // The frame is fitted to the product page alone: hidden pages take no room.
    for (wxPanel* page : {m_licencePage, m_optionsPage, m_installedPage, m_installPage,
                          m_notCompletedPage, m_choicePage, m_removalPage, m_confirmPage,
                          m_removedPage})
        m_pageSizer->Show(page, false, true);

    wxBoxSizer* columnSizer = new wxBoxSizer(wxVERTICAL);
    columnSizer->Add(m_pageSizer, 0, wxALIGN_CENTER | wxALL, 0);
    columnSizer->Add(buttonBar, 0, wxEXPAND | wxALL, 0);

    wxBoxSizer* topSizer = new wxBoxSizer(wxHORIZONTAL);
    topSizer->Add(columnSizer, 0, wxALIGN_CENTER | wxALL, 5);

    if (setSizer)
    {
        parent->SetSizer(topSizer, true);
        if (fit)
            topSizer->SetSizeHints(parent);
    }
    else
    {
        // Nobody else would own it.
        delete topSizer;
    }
}
