// Page texts are broken into lines by our own routine; the lines must be
// the ones the toolkit's Wrap gives, or a page shows other lines than it
// was measured for.

#include "wizard_fixture.h"

#include "page_parts.h"
#include "texts.h"

namespace
{
// One page text to compare: its two-language row, whether it takes the heading font, and the wrap
// width in pixels.
struct PageText
{
    // Indexed by language as the loop reads it, 0 Dutch and 1 English.
    const TextRow* row;
    bool heading;  // heading font, else text font
    // kPageTextWidth for most texts; the licence accept text is narrower at 250.
    int width;
};

const PageText kPageTexts[] = {
    {&TextChoiceHeading, true, kPageTextWidth},
    {&TextChoiceIntro, false, kPageTextWidth},
    {&TextChoicePrompt, false, kPageTextWidth},
    {&TextProductHeading, true, kPageTextWidth},
    {&TextProductDescription, false, kPageTextWidth},
    {&TextProductContinue, false, kPageTextWidth},
    {&TextConfirmHeading, true, kPageTextWidth},
    {&TextConfirmBody, false, kPageTextWidth},
    {&TextLicenceHeading, true, kPageTextWidth},
    {&TextLicenceIntro, false, kPageTextWidth},
    {&TextLicenceAccept, false, 250},
    {&TextLicenceHint, false, kPageTextWidth},
    {&TextOptionsHeading, true, kPageTextWidth},
    {&TextOptionsBody, false, kPageTextWidth},
    {&TextInstallProgressHeading, true, kPageTextWidth},
    {&TextInstallProgressBody, false, kPageTextWidth},
    {&TextRemovalProgressHeading, true, kPageTextWidth},
    {&TextRemovalProgressBody, false, kPageTextWidth},
    {&TextRemovalProgressContinue, false, kPageTextWidth},
    {&TextInstalledHeading, true, kPageTextWidth},
    {&TextInstalledBody, false, kPageTextWidth},
    {&TextInstalledFreeware, false, kPageTextWidth},
    {&TextInstalledClose, false, kPageTextWidth},
    {&TextNotCompletedHeading, true, kPageTextWidth},
    {&TextNotCompletedBody, false, kPageTextWidth},
    {&TextNotCompletedClose, false, kPageTextWidth},
    {&TextRemovalNotCompletedHeading, true, kPageTextWidth},
    {&TextRemovalNotCompletedBody, false, kPageTextWidth},
    {&TextRemovedHeading, true, kPageTextWidth},
    {&TextRemovedBody, false, kPageTextWidth},
    {&TextRemovedClose, false, kPageTextWidth},
};
}

TEST_F(WizardTest, PageTextsBreakWhereTheToolkitWraps)
{
    // A throwaway panel parents both controls, so the two labels are measured in the same place.
    wxPanel* page = CreatePagePanel(frame);
    const wxFont headingFont = MakeHeadingFont();
    const wxFont textFont = MakeTextFont();
    int broken = 0;
    for (const PageText& entry : kPageTexts)
        for (int language : {0, 1})
        {
            const wxString label = (*entry.row)[language];
            SCOPED_TRACE(label.utf8_str().data());
            const wxFont& font = entry.heading ? headingFont : textFont;

            // CreateLabelledText breaks the label with the project's own routine; a plain control
            // wrapped by the toolkit gives the reference lines.
            wxStaticText* ours = CreateLabelledText(page, label, font, entry.width);
            wxStaticText* toolkits = new wxStaticText(page, wxID_ANY, label);
            toolkits->SetFont(font);
            toolkits->Wrap(entry.width);
            // Compared as UTF-8 strings so a mismatch prints readable text with its breaks.
            EXPECT_EQ(ours->GetLabel().utf8_string(), toolkits->GetLabel().utf8_string());
            // Counts labels that Wrap actually changed; an unbroken label matches trivially.
            if (toolkits->GetLabel() != label)
                ++broken;
        }
    // Texts the toolkit does break are among them: equal unbroken labels
    // alone would prove nothing.
    EXPECT_GT(broken, 0);
    // Destroying the panel also destroys every text the loop created on it.
    page->Destroy();
}
