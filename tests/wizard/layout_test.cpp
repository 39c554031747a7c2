// What the user sees of the layout: the picture, the text widths, the
// button order, and where items stand on their pages.

#include "wizard_fixture.h"

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/statbmp.h>

namespace
{
// The items of a page's sizer, top to bottom, as windows or sizers.
wxSizerItemList& PageItems(wxPanel* page)
{
    return page->GetSizer()->GetChildren();
}

// Every control under the window that is shown on screen.
void CollectShown(wxWindow* window, std::vector<wxWindow*>& shown)
{
    for (wxWindow* child : window->GetChildren())
    {
        if (!child->IsShownOnScreen())
            continue;
        shown.push_back(child);
        CollectShown(child, shown);
    }
}

// The room a static text's label needs in the text's own font: its widest
// line across, all its lines down. The label holds the text's own breaks
// and those Wrap put in, so a narrower text would break its lines further.
wxSize LabelRoom(wxStaticText* text)
{
    wxString lines = text->GetLabel();
    lines.Replace("\r\n", "\n");  // the control shows one line break
    wxClientDC dc(text);
    dc.SetFont(text->GetFont());
    wxCoord width = 0;
    wxCoord height = 0;
    dc.GetMultiLineTextExtent(lines, &width, &height);
    return wxSize(width, height);
}

bool IsButtonLike(const wxWindow* control)
{
    return dynamic_cast<const wxAnyButton*>(control) ||
           dynamic_cast<const wxCheckBox*>(control) ||
           dynamic_cast<const wxRadioButton*>(control);
}
}

TEST_F(WizardTest, PictureControlIs160By315)
{
    auto* picture = dynamic_cast<wxStaticBitmap*>(wxWindow::FindWindowByName("staticBitmap", frame));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetSize(), wxSize(160, 315));
    EXPECT_EQ(picture->GetBitmap().GetSize(), wxSize(500, 294));
    // Left of every page.
    EXPECT_LT(picture->GetScreenRect().GetRight(), ui->choicePage()->GetScreenRect().GetLeft());
}

TEST_F(WizardTest, PageTextsAre300WideAndWrap)
{
    for (int state = kFirstState; state <= kLastState; ++state)
    {
        SCOPED_TRACE(state);
        ui->showPage(state);
        wxPanel* page = ui->pageOf(state);
        for (wxWindow* child : page->GetChildren())
        {
            auto* text = dynamic_cast<wxStaticText*>(child);
            if (!text)
                continue;
            const bool accept = FlatLabel(text).rfind("Ik accepteer", 0) == 0;
            EXPECT_EQ(text->GetSize().GetWidth(), accept ? 250 : 300) << FlatLabel(text);
            // Nothing of a text lies outside its page.
            EXPECT_TRUE(page->GetClientRect().Contains(text->GetRect())) << FlatLabel(text);
        }
    }
    // A long text takes several lines inside its width.
    const int oneLine = ui->productDescription()->GetCharHeight();
    EXPECT_GE(ui->productDescription()->GetBestSize().GetHeight(), 3 * oneLine);
}

TEST_F(WizardTest, EveryPageFitsTheFittedFrame)
{
    const wxSize fitted = frame->GetSize();
    for (int state = kFirstState; state <= kLastState; ++state)
    {
        SCOPED_TRACE(state);
        ui->setPageState(state);
        ui->showPage(state);
        wxTheApp->Yield(true);
        EXPECT_EQ(frame->GetSize(), fitted);
        wxPanel* page = ui->pageOf(state);
        EXPECT_LE(page->GetRect().GetBottom(), frame->GetClientSize().GetHeight());
        for (wxSizerItem* item : PageItems(page))
            EXPECT_LE(item->GetRect().GetBottom(), page->GetClientSize().GetHeight());
    }
}

// Every label the user sees in a state, the button bar's included, whole:
// the frame is fitted once, so a later label that asks for more room than
// the fit gave would be cut or wrapped out of sight.
TEST_F(WizardTest, EveryShownTextHasTheRoomItNeedsInEveryState)
{
    for (int state = kFirstState; state <= kLastState; ++state)
    {
        SCOPED_TRACE(state);
        ui->setPageState(state);
        ui->showPage(state);
        wxTheApp->Yield(true);
        // State 11 relabels its page on entry: measure the new texts.
        if (state == StateRemovalNotCompleted)
        {
            EXPECT_EQ(FlatLabel(ui->notCompletedBody()),
                      "QELVARO (1.0.2) is niet geheel verwijderd van Uw computer.");
        }
        std::vector<wxWindow*> shown;
        CollectShown(frame, shown);
        for (wxWindow* control : shown)
        {
            const wxSize size = control->GetSize();
            if (auto* text = dynamic_cast<wxStaticText*>(control))
            {
                const wxSize room = LabelRoom(text);
                EXPECT_GE(size.GetWidth(), room.GetWidth()) << FlatLabel(text);
                EXPECT_GE(size.GetHeight(), room.GetHeight()) << FlatLabel(text);
            }
            else if (IsButtonLike(control))
            {
                control->InvalidateBestSize();
                const wxSize room = control->GetBestSize();
                EXPECT_GE(size.GetWidth(), room.GetWidth()) << FlatLabel(control);
                EXPECT_GE(size.GetHeight(), room.GetHeight()) << FlatLabel(control);
            }
        }
    }
}

TEST_F(WizardTest, ButtonsStandPreviousNextCancelAtTheRight)
{
    Click(ui->next());
    wxTheApp->Yield(true);
    const wxRect previous = ui->previous()->GetRect();
    const wxRect next = ui->next()->GetRect();
    const wxRect cancel = ui->cancel()->GetRect();
    EXPECT_LT(previous.GetRight(), next.GetLeft());
    EXPECT_LT(next.GetRight(), cancel.GetLeft());
    EXPECT_LT(ui->makerLabel()->GetRect().GetRight(), previous.GetLeft());

    // Hiding Previous leaves Next and Cancel where they were.
    Click(ui->previous());
    wxTheApp->Yield(true);
    EXPECT_FALSE(ui->previous()->IsShown());
    EXPECT_EQ(ui->next()->GetRect(), next);
    EXPECT_EQ(ui->cancel()->GetRect(), cancel);

    // Keyboard order follows creation: Next, Cancel, Previous.
    wxWindowList& bar = ui->next()->GetParent()->GetChildren();
    std::vector<wxWindow*> buttons;
    for (wxWindow* child : bar)
        if (dynamic_cast<wxButton*>(child))
            buttons.push_back(child);
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(buttons[0], ui->next());
    EXPECT_EQ(buttons[1], ui->cancel());
    EXPECT_EQ(buttons[2], ui->previous());
}

TEST_F(WizardTest, ItemsStandInTheirPageOrder)
{
    // Removal progress: the continue text below the progress box.
    ui->showPage(StateRemovalProgress);
    wxTheApp->Yield(true);
    wxSizerItemList& removal = PageItems(ui->removalPage());
    ASSERT_EQ(removal.size(), 4u);
    EXPECT_TRUE(removal[2]->IsSizer());
    EXPECT_GT(removal[3]->GetRect().GetTop(), removal[2]->GetRect().GetBottom());
    EXPECT_EQ(FlatLabel(removal[3]->GetWindow()), "Druk op \"Volgende\" om door te gaan.");

    // Install progress: nothing below the progress box.
    wxSizerItemList& install = PageItems(ui->installPage());
    ASSERT_EQ(install.size(), 3u);
    EXPECT_TRUE(install[2]->IsSizer());

    // Licence: the hint below the accept row; options: the body last.
    wxSizerItemList& licence = PageItems(ui->licencePage());
    ASSERT_EQ(licence.size(), 5u);
    EXPECT_TRUE(licence[3]->IsSizer());
    EXPECT_EQ(licence[3]->GetSizer()->GetItem(size_t(0))->GetWindow(), ui->acceptBox());
    EXPECT_EQ(FlatLabel(licence[4]->GetWindow()).rfind("U moet de overeenkomst", 0), 0u);
    wxSizerItemList& options = PageItems(ui->optionsPage());
    ASSERT_EQ(options.size(), 4u);
    EXPECT_EQ(FlatLabel(options[3]->GetWindow()).rfind("QELVARO (1.0.2) staat op", 0), 0u);

    // Choice: heading, the two radio buttons, then the two texts.
    wxSizerItemList& choice = PageItems(ui->choicePage());
    ASSERT_EQ(choice.size(), 4u);
    EXPECT_EQ(choice[1]->GetSizer()->GetItem(size_t(0))->GetWindow(), ui->installRadio());
    EXPECT_EQ(choice[1]->GetSizer()->GetItem(size_t(1))->GetWindow(), ui->removeRadio());

    // Not completed: the check log between the heading and the texts.
    wxSizerItemList& notCompleted = PageItems(ui->notCompletedPage());
    ASSERT_EQ(notCompleted.size(), 4u);
    EXPECT_EQ(notCompleted[1]->GetWindow(), ui->checkLog());
}

TEST_F(WizardTest, ReadOnlyFieldsAndTheirColours)
{
    const wxColour reading(240, 255, 255);
    for (wxTextCtrl* text : {ui->folderText(), ui->installLog(), ui->removalLog()})
    {
        EXPECT_FALSE(text->IsEditable());
        EXPECT_EQ(text->GetBackgroundColour(), reading);
    }
    EXPECT_FALSE(ui->checkLog()->IsEditable());
    EXPECT_NE(ui->checkLog()->GetBackgroundColour(), reading);
    EXPECT_EQ(ui->checkLog()->GetSize().GetWidth(), 300);

    auto* licence = dynamic_cast<wxTextCtrl*>(PageItems(ui->licencePage())[2]->GetWindow());
    ASSERT_NE(licence, nullptr);
    EXPECT_FALSE(licence->IsEditable());
    EXPECT_EQ(licence->GetBackgroundColour(), reading);
    EXPECT_TRUE(licence->GetValue().StartsWith("Freeware licentie overeenkomst van "));

    EXPECT_EQ(ui->folderText()->GetValue(), "c:\\Program Files");
    EXPECT_TRUE(ui->desktopBox()->GetValue());
    EXPECT_FALSE(ui->startMenuBox()->GetValue());
    EXPECT_FALSE(ui->acceptBox()->GetValue());
    EXPECT_EQ(ui->acceptBox()->GetLabel(), "");
    EXPECT_EQ(ui->browseButton()->GetLabel(), "browse");

    // Until a run, the gauges stand at 0 of 100 and the logs are empty.
    EXPECT_EQ(ui->installGauge()->GetRange(), 100);
    EXPECT_EQ(ui->installGauge()->GetValue(), 0);
    EXPECT_EQ(ui->removalGauge()->GetRange(), 100);
    EXPECT_TRUE(ui->installLog()->IsEmpty());
    EXPECT_TRUE(ui->removalLog()->IsEmpty());
}
