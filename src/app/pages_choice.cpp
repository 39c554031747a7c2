// The choice, product and removal-confirmation pages.

#include "main_frame.h"

#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "control_ids.h"
#include "page_parts.h"
#include "texts.h"

// Builds the panel that ShowPage shows for StateChoice. OnNext reads the two radio buttons here to
// move to the product page or the removal-confirmation page. Each text is created empty, given its
// font, then labelled through CreateTextThenLabel, so its line breaks and height are measured in
// the font it is shown in, inside kPageTextWidth.
void MainFrame::BuildChoicePage(wxWindow* parent, const wxFont& heading, const wxFont& text)
{
    m_choicePage = CreatePagePanel(parent);
    // The first button of a group starts selected: install is the default.
    m_installRadio = new wxRadioButton(m_choicePage, ID_INSTALL, Text(TextInstallChoice),
                                       wxDefaultPosition, wxDefaultSize, wxRB_GROUP,
                                       wxDefaultValidator, "radioButton");
    // Without wxRB_GROUP this button joins the group that the install button opened, so selecting
    // one clears the other. OnNext tests remove after install, so remove would win if both read as
    // selected.
    m_removeRadio = new wxRadioButton(m_choicePage, ID_REMOVE, Text(TextRemoveChoice),
                                      wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                                      "radioButton");
    // The column goes into the page sizer with no border of its own, because each button already
    // carries a 5 pixel border on every side.
    wxBoxSizer* radioColumn = new wxBoxSizer(wxVERTICAL);
    radioColumn->Add(m_installRadio, 0, wxALL, 5);
    radioColumn->Add(m_removeRadio, 0, wxALL, 5);

    m_choiceHeading = CreateTextThenLabel(m_choicePage, heading, Text(TextChoiceHeading));
    m_choiceIntro = CreateTextThenLabel(m_choicePage, text, Text(TextChoiceIntro));
    m_choicePrompt = CreateTextThenLabel(m_choicePage, text, Text(TextChoicePrompt));

    m_choiceSizer = CreatePageSizer(m_choicePage);
    // Spare height is split by proportion: 2, 3, 3 and 2 make 10 units, so 100 spare pixels give
    // 20 to the heading, 30 to the buttons, 30 to the intro and 20 to the prompt.
    m_choiceSizer->Add(m_choiceHeading, 2, wxALL, 5);
    m_choiceSizer->Add(radioColumn, 3, wxALL, 0);
    m_choiceSizer->Add(m_choiceIntro, 3, wxALL, 5);
    m_choiceSizer->Add(m_choicePrompt, 2, wxALL, 5);
    SetPageSizer(m_choicePage, m_choiceSizer);
}

// Shown for StateProduct. Next from here always goes to the licence page, and Previous goes back
// to the choice page.
void MainFrame::BuildProductPage(wxWindow* parent, const wxFont& heading, const wxFont& text)
{
    m_productPage = CreatePagePanel(parent);
    m_productHeading = CreateTextThenLabel(m_productPage, heading, Text(TextProductHeading));
    m_productDescription =
        CreateTextThenLabel(m_productPage, text, Text(TextProductDescription));
    m_productContinue = CreateTextThenLabel(m_productPage, text, Text(TextProductContinue));

    m_productSizer = CreatePageSizer(m_productPage);
    // The heading and the continue text have proportion 0 and keep their fitted height. The
    // description takes all of the page's spare height.
    m_productSizer->Add(m_productHeading, 0, wxALL, 5);
    m_productSizer->Add(m_productDescription, 4, wxALL, 5);
    m_productSizer->Add(m_productContinue, 0, wxALL, 5);
    SetPageSizer(m_productPage, m_productSizer);
}

// Shown for StateRemovalConfirmation. Next from here goes straight to StateRemovalProgress, and
// ShowPage starts the removal as soon as that state is entered.
void MainFrame::BuildConfirmPage(wxWindow* parent, const wxFont& heading, const wxFont& text)
{
    m_confirmPage = CreatePagePanel(parent);
    m_confirmHeading = CreateTextThenLabel(m_confirmPage, heading, Text(TextConfirmHeading));
    m_confirmBody = CreateTextThenLabel(m_confirmPage, text, Text(TextConfirmBody));

    m_confirmSizer = CreatePageSizer(m_confirmPage);
    // Four of the five units go to the heading, so 50 spare pixels give 40 to the heading and 10
    // to the body.
    m_confirmSizer->Add(m_confirmHeading, 4, wxALL, 5);
    m_confirmSizer->Add(m_confirmBody, 1, wxALL, 5);
    SetPageSizer(m_confirmPage, m_confirmSizer);
}
