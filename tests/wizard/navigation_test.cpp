// The page state machine: the look of every state, every transition of
// Next and Previous, closing, and what the pages keep between visits.

#include "wizard_fixture.h"

#include "removal_steps.h"

#include <algorithm>
#include <filesystem>

#include <wx/app.h>

namespace
{
// Every path under root, found recursively and sorted, so two listings compare equal whatever
// order the directory walk gives.
std::vector<std::string> ListTree(const std::filesystem::path& root)
{
    std::vector<std::string> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        entries.push_back(entry.path().string());
    std::sort(entries.begin(), entries.end());
    return entries;
}

// Dutch labels Next is expected to carry: the usual step, the options page's install, and the
// closing states' finish.
const char kNext[] = "Volgende";
const char kInstall[] = "Installeren";
const char kFinish[] = "Beeindigen";
}

// Each state entered straight from a new frame: "unchanged" entries keep
// what the start left (Previous hidden, Cancel shown).
TEST_F(WizardTest, LookOfEveryState)
{
    // The expected button bar of each state: Next's label, and whether Previous and Cancel are
    // shown.
    const struct
    {
        int state;
        const char* nextLabel;
        bool previousShown;
        bool cancelShown;
    } looks[] = {
        {StateChoice, kNext, false, true},
        {StateProduct, kNext, true, true},
        {StateRemovalConfirmation, kNext, true, true},
        {StateLicence, kNext, true, true},
        {StateOptions, kInstall, false, true},
        {StateInstallProgress, kNext, false, false},
        {StateRemovalProgress, kNext, false, false},
        {StateInstalled, kFinish, false, true},
        {StateInstallNotCompleted, kFinish, false, false},
        {StateRemoved, kFinish, false, true},
        {StateRemovalNotCompleted, kFinish, false, false},
    };
    // Reopen gives each state a new frame, so labels or shown buttons left by an earlier row
    // cannot leak into the next.
    for (const auto& look : looks)
    {
        SCOPED_TRACE(look.state);
        Reopen();
        ui->setPageState(look.state);
        ui->showPage(look.state);
        // Exactly one page is shown: the page of the state just entered.
        for (wxPanel* page : ui->pages())
            EXPECT_EQ(page->IsShown(), page == ui->pageOf(look.state));
        EXPECT_EQ(ui->next()->GetLabel(), look.nextLabel);
        EXPECT_EQ(ui->previous()->IsShown(), look.previousShown);
        EXPECT_EQ(ui->cancel()->IsShown(), look.cancelShown);
        EXPECT_TRUE(ui->next()->IsShown());
    }
}

TEST_F(WizardTest, StatesOutsideTheRangeChangeNothing)
{
    // Values just outside both ends and far outside; showPage and setPageState take them without
    // moving off the choice page.
    for (int state : {kFirstState - 1, -1, kLastState + 1, 1000})
    {
        SCOPED_TRACE(state);
        ui->showPage(state);
        EXPECT_TRUE(ui->choicePage()->IsShown());
        EXPECT_FALSE(ui->previous()->IsShown());

        ui->setPageState(state);
        Click(ui->next());
        Click(ui->previous());
        // Neither Next nor Previous moves the state: pageState still holds the out-of-range value.
        EXPECT_EQ(ui->pageState(), state);
        EXPECT_TRUE(ui->choicePage()->IsShown());
        // Nor do they close the frame.
        EXPECT_FALSE(wxTheApp->IsScheduledForDestruction(frame));
    }
}

// Next and Previous from every state with the defaults: install chosen,
// licence not accepted, folders present. kCloses means the frame closes.
TEST_F(WizardTest, TransitionsOfNextAndPrevious)
{
    // Marker for rows where Next closes the frame; the loop compares afterNext against it, so it
    // must differ from every real target state in the table.
    constexpr int kCloses = 0;
    const struct
    {
        int from;
        int afterNext;
        int afterPrevious;
    } transitions[] = {
        {StateChoice, StateProduct, StateChoice},
        {StateProduct, StateLicence, StateChoice},
        {StateRemovalConfirmation, StateRemovalProgress, StateChoice},
        {StateLicence, StateLicence, StateProduct},
        {StateOptions, StateInstallProgress, StateLicence},
        {StateInstallProgress, StateInstalled, StateInstallProgress},
        {StateRemovalProgress, StateRemoved, StateRemovalProgress},
        {StateInstalled, kCloses, StateInstalled},
        {StateInstallNotCompleted, kCloses, StateInstallNotCompleted},
        {StateRemoved, kCloses, StateRemoved},
        {StateRemovalNotCompleted, kCloses, StateRemovalNotCompleted},
    };
    for (const auto& t : transitions)
    {
        SCOPED_TRACE(t.from);
        Reopen();
        ui->setPageState(t.from);
        ui->showPage(t.from);
        // RecordCloses fills closes with the count of close events and whether they could be
        // vetoed, as the checks below read it.
        CloseRecord closes;
        RecordCloses(closes);
        Click(ui->next());
        if (t.afterNext == kCloses)
        {
            EXPECT_EQ(closes.count, 1);
            EXPECT_TRUE(closes.couldVeto);  // closed without force
            // A close leaves pageState where it was.
            EXPECT_EQ(ui->pageState(), t.from);
        }
        else
        {
            EXPECT_EQ(closes.count, 0);
            EXPECT_EQ(ui->pageState(), t.afterNext);
            EXPECT_TRUE(ui->pageOf(t.afterNext)->IsShown());
        }

        // A fresh frame again, so Previous is tried from the same starting state and not from
        // where Next left it.
        Reopen();
        ui->setPageState(t.from);
        ui->showPage(t.from);
        Click(ui->previous());
        EXPECT_EQ(ui->pageState(), t.afterPrevious);
        EXPECT_TRUE(ui->pageOf(t.afterPrevious)->IsShown());
    }
}

TEST_F(WizardTest, ChoiceLeadsToProductOrConfirmation)
{
    // Selecting Remove clears Install, as the radio group keeps one selected.
    ui->removeRadio()->SetValue(true);
    EXPECT_FALSE(ui->installRadio()->GetValue());
    Click(ui->next());
    EXPECT_EQ(ui->pageState(), StateRemovalConfirmation);
    EXPECT_TRUE(ui->confirmPage()->IsShown());

    // Back on the choice page the user's selection is still there.
    Click(ui->previous());
    EXPECT_EQ(ui->pageState(), StateChoice);
    // The choice page keeps the Remove selection, and its Previous stays hidden.
    EXPECT_TRUE(ui->removeRadio()->GetValue());
    EXPECT_FALSE(ui->previous()->IsShown());
}

TEST_F(WizardTest, NeitherChoiceSelectedShowsTheChoicePageAgain)
{
    // Not reachable with the mouse in a radio group, but Next must cope.
    ui->installRadio()->SetValue(false);
    ui->removeRadio()->SetValue(false);
    // Some toolkits refuse to clear every button of a group; then the case cannot be built and is
    // skipped.
    if (ui->installRadio()->GetValue() || ui->removeRadio()->GetValue())
        GTEST_SKIP() << "this toolkit keeps one button of a group selected";
    Click(ui->next());
    EXPECT_EQ(ui->pageState(), StateChoice);
    EXPECT_TRUE(ui->choicePage()->IsShown());
}

TEST_F(WizardTest, LicenceMustBeAcceptedOnEveryVisit)
{
    Click(ui->next());
    Click(ui->next());
    ASSERT_EQ(ui->pageState(), StateLicence);
    // Two Next clicks reach the licence with the box unticked, so a third Next stays there.
    EXPECT_FALSE(ui->acceptBox()->GetValue());
    Click(ui->next());
    EXPECT_EQ(ui->pageState(), StateLicence);

    ui->acceptBox()->SetValue(true);
    Click(ui->next());
    ASSERT_EQ(ui->pageState(), StateOptions);
    EXPECT_EQ(ui->next()->GetLabel(), kInstall);

    // The options the user made survive the way back.
    ui->folderText()->ChangeValue("c:\\Tools");
    ui->desktopBox()->SetValue(false);
    ui->startMenuBox()->SetValue(true);
    Click(ui->previous());
    ASSERT_EQ(ui->pageState(), StateLicence);
    // Re-entering the licence page clears the accept box, so Next refuses again until it is ticked
    // anew.
    EXPECT_FALSE(ui->acceptBox()->GetValue());
    EXPECT_EQ(ui->next()->GetLabel(), kNext);
    Click(ui->next());
    EXPECT_EQ(ui->pageState(), StateLicence);

    ui->acceptBox()->SetValue(true);
    Click(ui->next());
    ASSERT_EQ(ui->pageState(), StateOptions);
    // Folder and check boxes kept their edits through the licence and back.
    EXPECT_EQ(ui->folderText()->GetValue(), "c:\\Tools");
    EXPECT_FALSE(ui->desktopBox()->GetValue());
    EXPECT_TRUE(ui->startMenuBox()->GetValue());

    // Previous from the licence page: the product page, Next unchanged.
    Click(ui->previous());
    Click(ui->previous());
    EXPECT_EQ(ui->pageState(), StateProduct);
    EXPECT_EQ(ui->next()->GetLabel(), kNext);
}

TEST_F(WizardTest, InstallRoadFromStartToFinish)
{
    GoToOptionsPage();
    EXPECT_TRUE(ui->previous()->IsShown());
    Click(ui->next());
    ASSERT_EQ(ui->pageState(), StateInstallProgress);
    EXPECT_FALSE(ui->previous()->IsShown());
    EXPECT_FALSE(ui->cancel()->IsShown());
    EXPECT_EQ(ui->next()->GetLabel(), kNext);
    EXPECT_EQ(ui->installGauge()->GetRange(), 3);  // desktop box ticked at start
    // Either line ending is accepted, as the log control may store CRLF or LF.
    EXPECT_TRUE(ui->installLog()->GetValue().EndsWith("\r\n Installatie gereed !\r\n") ||
                ui->installLog()->GetValue().EndsWith("\n Installatie gereed !\n"));

    // No way back from a run.
    Click(ui->previous());
    EXPECT_EQ(ui->pageState(), StateInstallProgress);

    Click(ui->next());
    ASSERT_EQ(ui->pageState(), StateInstalled);
    EXPECT_FALSE(ui->previous()->IsShown());
    EXPECT_FALSE(ui->cancel()->IsShown());
    EXPECT_EQ(ui->next()->GetLabel(), kFinish);

    CloseRecord closes;
    RecordCloses(closes);
    Click(ui->next());
    EXPECT_EQ(closes.count, 1);
    // Finish closes the frame and schedules it for destruction.
    EXPECT_TRUE(wxTheApp->IsScheduledForDestruction(frame));
}

TEST_F(WizardTest, RemovalRoadFromStartToFinish)
{
    ui->removeRadio()->SetValue(true);
    Click(ui->next());
    Click(ui->next());
    ASSERT_EQ(ui->pageState(), StateRemovalProgress);
    EXPECT_FALSE(ui->previous()->IsShown());
    EXPECT_FALSE(ui->cancel()->IsShown());
    // The removal runs within the click: after it the gauge stands at its full range,
    // kRemovalSteps.
    EXPECT_EQ(ui->removalGauge()->GetRange(), kRemovalSteps);
    EXPECT_EQ(ui->removalGauge()->GetValue(), kRemovalSteps);

    Click(ui->next());
    ASSERT_EQ(ui->pageState(), StateRemoved);
    EXPECT_EQ(ui->next()->GetLabel(), kFinish);
    EXPECT_FALSE(ui->cancel()->IsShown());
}

TEST_F(WizardTest, CancelClosesAtOnceWithForceAndTouchesNothing)
{
    // A snapshot of the home tree, compared after all cancels to show no file was made or removed.
    const auto before = ListTree(home.root);
    for (int state : {StateChoice, StateProduct, StateRemovalConfirmation, StateLicence,
                      StateOptions})
    {
        SCOPED_TRACE(state);
        Reopen();
        ui->setPageState(state);
        ui->showPage(state);
        ui->acceptBox()->SetValue(true);
        CloseRecord closes;
        RecordCloses(closes);
        Click(ui->cancel());
        EXPECT_EQ(closes.count, 1);
        // Unlike Next on final states, Cancel closes with force: the close cannot be vetoed.
        EXPECT_FALSE(closes.couldVeto);
        EXPECT_TRUE(wxTheApp->IsScheduledForDestruction(frame));
    }
    EXPECT_EQ(ListTree(home.root), before);
}

TEST_F(WizardTest, CheckBoxesAndChoicesRunNoHandler)
{
    for (wxWindow* control : std::initializer_list<wxWindow*>{
             ui->acceptBox(), ui->desktopBox(), ui->startMenuBox()})
    {
        wxCommandEvent event(wxEVT_CHECKBOX, control->GetId());
        event.SetEventObject(control);
        // Processed straight on each control's handler, as a click would, with no page or label
        // change expected.
        control->GetEventHandler()->ProcessEvent(event);
    }
    for (wxWindow* control : std::initializer_list<wxWindow*>{ui->installRadio(),
                                                              ui->removeRadio()})
    {
        wxCommandEvent event(wxEVT_RADIOBUTTON, control->GetId());
        event.SetEventObject(control);
        control->GetEventHandler()->ProcessEvent(event);
    }
    EXPECT_EQ(ui->pageState(), StateChoice);
    // Language stays Dutch: check box and choice events do not reach the language handler.
    EXPECT_EQ(ui->language(), 0);
    EXPECT_TRUE(ui->choicePage()->IsShown());
}

TEST_F(WizardTest, NotCompletedStatesCloseOnce)
{
    for (int state : {StateInstallNotCompleted, StateRemovalNotCompleted})
    {
        SCOPED_TRACE(state);
        Reopen();
        ui->setPageState(state);
        ui->showPage(state);
        EXPECT_TRUE(ui->notCompletedPage()->IsShown());
        CloseRecord closes;
        RecordCloses(closes);
        Click(ui->next());
        EXPECT_EQ(closes.count, 1);
        // Not-completed states close on Next just once, with the veto still allowed.
        EXPECT_TRUE(closes.couldVeto);
    }
}
