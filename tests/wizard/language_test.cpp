// The language events: only the product page and the button bar follow.

#include "wizard_fixture.h"

#include "control_ids.h"

namespace
{
// The maker label's expected text, two lines; the English event is expected to leave it reading
// exactly this.
const char kMaker[] = "D.Vandrel Hardware/Software Engineering\nwww.dvandrel.nl";
}

TEST_F(WizardTest, EnglishEventRelabelsOnlyProductPageAndButtonBar)
{
    // Sending a radio event with ID_ENGLISH drives the frame's language handler as a click would;
    // language() then reads 1, where Dutch reads 0.
    SendCommand(frame, wxEVT_RADIOBUTTON, ID_ENGLISH);
    EXPECT_EQ(ui->language(), 1);

    EXPECT_EQ(FlatLabel(ui->productHeading()), "Install software.");
    // The English description is empty; the check further down shows the control still sits in its
    // sizer, so the page keeps that slot.
    EXPECT_EQ(FlatLabel(ui->productDescription()), "");
    EXPECT_EQ(FlatLabel(ui->productContinue()), "Click \"Next\" to continue with install.");
    EXPECT_EQ(ui->next()->GetLabel(), "Next");
    EXPECT_EQ(ui->cancel()->GetLabel(), "Cancel");
    EXPECT_EQ(ui->makerLabel()->GetLabel(), kMaker);

    // Everything else keeps the Dutch it was built with.
    EXPECT_EQ(frame->GetTitle(), "Installatie, deinstallatie QELVARO (1.0.2)");
    EXPECT_EQ(ui->previous()->GetLabel(), "Vorige");
    EXPECT_EQ(ui->installRadio()->GetLabel(), "Installeren");
    EXPECT_EQ(FlatLabel(ui->choiceHeading()), "Installatie, verwijderen QELVARO (1.0.2)");
    EXPECT_EQ(FlatLabel(ui->confirmHeading()), "Verwijderen software.");
    EXPECT_EQ(ui->desktopBox()->GetLabel(), "Snelkoppeling naar bureaublad");

    // The product page keeps its place for the empty description.
    EXPECT_TRUE(ui->productDescription()->GetContainingSizer() != nullptr);

    // Switching back restores the Dutch product texts and button labels, so the handler sets texts
    // for both languages, not only English.
    SendCommand(frame, wxEVT_RADIOBUTTON, ID_DUTCH);
    EXPECT_EQ(ui->language(), 0);
    EXPECT_EQ(FlatLabel(ui->productHeading()), "Installatie software.");
    EXPECT_EQ(FlatLabel(ui->productDescription()),
              "Met dit programma kan de QELVARO 2-assige hellingmeter (met 2 digitale "
              "uitgangen, RS232 poort) worden geconfigureerd, gecalibreerd en getest.");
    EXPECT_EQ(FlatLabel(ui->productContinue()),
              "Druk op \"Volgende\" om door te gaan met installatie.");
    EXPECT_EQ(ui->next()->GetLabel(), "Volgende");
    EXPECT_EQ(ui->cancel()->GetLabel(), "Afbreken");
}

TEST_F(WizardTest, LanguageChangeOnOptionsPageLastsUntilThePageIsEnteredAgain)
{
    GoToOptionsPage();
    EXPECT_EQ(ui->next()->GetLabel(), "Installeren");
    // On the options page Next reads "Installeren"; the language event relabels it to the product
    // page's "Next", not to "Install".
    SendCommand(frame, wxEVT_RADIOBUTTON, ID_ENGLISH);
    EXPECT_EQ(ui->next()->GetLabel(), "Next");

    // Leaving and re-entering the options page sets Next to "Install": page entry relabels Next in
    // the current language.
    Click(ui->previous());
    ui->acceptBox()->SetValue(true);
    Click(ui->next());
    EXPECT_EQ(ui->next()->GetLabel(), "Install");
}
