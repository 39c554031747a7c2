// The language index and the two refresh routines. No control carries the
// language ids, so in practice the wizard stays Dutch; the handlers still
// work when such an event arrives.

#include "main_frame.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "page_parts.h"
#include "texts.h"

void MainFrame::OnDutch(wxCommandEvent& WXUNUSED(event))
{
    m_language = 0;
    UpdateProductPageTexts();
    UpdateButtonTexts();
}

void MainFrame::OnEnglish(wxCommandEvent& WXUNUSED(event))
{
    m_language = 1;
    UpdateProductPageTexts();
    UpdateButtonTexts();
}

void MainFrame::UpdateProductPageTexts()
{
    SetWrappedLabel(m_productHeading, Text(TextProductHeading));
    SetWrappedLabel(m_productDescription, Text(TextProductDescription));
    SetWrappedLabel(m_productContinue, Text(TextProductContinue));
    // No page creates the language labels; relabel them only if one does.
    if (m_dutchLabel)
        m_dutchLabel->SetLabel(Text(TextDutchLabel));
    if (m_englishLabel)
        m_englishLabel->SetLabel(Text(TextEnglishLabel));
    m_productSizer->Layout();
}

void MainFrame::UpdateButtonTexts()
{
    m_makerLabel->SetLabel(Text(TextMakerLabel));
    m_nextButton->SetLabel(Text(TextNext));
    m_cancelButton->SetLabel(Text(TextCancel));
    m_buttonSizer->Layout();
}
