// What the user sees when the wizard opens.

#include "wizard_fixture.h"

#include <wx/app.h>

#include "control_ids.h"

TEST_F(WizardTest, OpensOnTheChoicePageInDutch)
{
    EXPECT_EQ(frame->GetTitle(), "Installatie, deinstallatie QELVARO (1.0.2)");
    // The icon bundle must hold exactly one icon, and that icon must be 16 by 16.
    ASSERT_EQ(frame->GetIcons().GetIconCount(), 1u);
    EXPECT_EQ(frame->GetIcons().GetIconByIndex(0).GetSize(), wxSize(16, 16));
    EXPECT_EQ(frame->GetBackgroundColour(), wxColour(255, 255, 255));
    // Language index 0 is the one whose labels are checked below as Dutch.
    EXPECT_EQ(ui->language(), 0);
    EXPECT_EQ(ui->pageState(), StateChoice);
    EXPECT_TRUE(frame->IsShown());
    EXPECT_EQ(wxTheApp->GetTopWindow(), frame);

    // Only the choice page may be shown, and every other page in the list must be hidden.
    for (wxPanel* page : ui->pages())
        EXPECT_EQ(page->IsShown(), page == ui->choicePage());

    EXPECT_TRUE(ui->installRadio()->GetValue());
    EXPECT_FALSE(ui->removeRadio()->GetValue());
    EXPECT_EQ(ui->installRadio()->GetLabel(), "Installeren");
    EXPECT_EQ(ui->removeRadio()->GetLabel(), "Deinstalleren");

    // The first page has no page before it, so Previous is hidden while Cancel stays visible.
    EXPECT_FALSE(ui->previous()->IsShown());
    EXPECT_TRUE(ui->cancel()->IsShown());
    EXPECT_EQ(ui->next()->GetLabel(), "Volgende");
    EXPECT_EQ(ui->previous()->GetLabel(), "Vorige");
    EXPECT_EQ(ui->cancel()->GetLabel(), "Afbreken");
    EXPECT_EQ(ui->makerLabel()->GetLabel(),
              "D.Vandrel Hardware/Software Engineering\nwww.dvandrel.nl");
}

TEST_F(WizardTest, WindowCannotBeResizedOrMaximised)
{
    // The frame has a fixed size but keeps its caption, minimise and close controls.
    const long style = frame->GetWindowStyleFlag();
    EXPECT_FALSE(style & wxRESIZE_BORDER);
    EXPECT_FALSE(style & wxMAXIMIZE_BOX);
    EXPECT_TRUE(style & wxMINIMIZE_BOX);
    EXPECT_TRUE(style & wxCLOSE_BOX);
    EXPECT_TRUE(style & wxCAPTION);
}

TEST_F(WizardTest, SizeIsTheFittedLayoutNotTheRequest)
{
    const wxSize size = frame->GetSize();
    // A size equal to the minimum size shows that the frame took its fitted layout. The width and
    // height bounds only rule out a collapsed window.
    EXPECT_EQ(size, frame->GetMinSize());
    EXPECT_GT(size.GetWidth(), 200);
    EXPECT_GT(size.GetHeight(), 100);
    // The picture control alone is 160 by 315.
    EXPECT_GT(frame->GetClientSize().GetHeight(), 315);
}

TEST_F(WizardTest, ControlIdsAreTheFixedOnes)
{
    // Each control is looked up by a fixed id, so every control must carry exactly that id.
    EXPECT_EQ(ui->next()->GetId(), ID_NEXT);
    EXPECT_EQ(ui->cancel()->GetId(), ID_CANCEL);
    EXPECT_EQ(ui->previous()->GetId(), ID_PREVIOUS);
    EXPECT_EQ(ui->acceptBox()->GetId(), ID_ACCEPT);
    EXPECT_EQ(ui->browseButton()->GetId(), ID_BROWSE);
    EXPECT_EQ(ui->desktopBox()->GetId(), ID_DESKTOP_SHORTCUT);
    EXPECT_EQ(ui->startMenuBox()->GetId(), ID_STARTMENU_SHORTCUT);
    EXPECT_EQ(ui->installRadio()->GetId(), ID_INSTALL);
    EXPECT_EQ(ui->removeRadio()->GetId(), ID_REMOVE);
    // The language handlers listen to ids that no control carries.
    EXPECT_EQ(frame->FindWindow(ID_DUTCH), nullptr);
    EXPECT_EQ(frame->FindWindow(ID_ENGLISH), nullptr);
}
