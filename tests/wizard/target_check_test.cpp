// The check behind Install on the options page: the chosen folder and the
// desktop must be folders, else the user is told in a message box and the
// wizard stays where it is.

#include "wizard_fixture.h"

#include "drive_z.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <wx/modalhook.h>
#include <wx/msgdlg.h>

namespace fs = std::filesystem;

namespace
{
// Answers every modal dialog at once with OK and keeps what each showed,
// so that a missing, extra or wrong message box fails the test instead of
// waiting for a user.
class ShownDialogs : public wxModalDialogHook
{
public:
    struct Dialog
    {
        std::string message;
        std::string caption;
        long style;
    };

    ShownDialogs() { Register(); }
    ~ShownDialogs() override { Unregister(); }

    std::vector<Dialog> dialogs;

protected:
    int Enter(wxDialog* dialog) override
    {
        const auto* box = dynamic_cast<wxMessageDialog*>(dialog);
        dialogs.push_back({box ? box->GetMessage().utf8_string() : "<not a message box>",
                           dialog->GetTitle().utf8_string(),
                           box ? box->GetMessageDialogStyle() : 0});
        return wxID_OK;
    }

    void Exit(wxDialog*) override {}
};

std::string MissingLine(const std::string& folder)
{
    return "Directory not exists : " + folder + "\r\n";
}
}

class TargetCheckTest : public WizardTest
{
protected:
    void SetUp() override
    {
        WizardTest::SetUp();
        GoToOptionsPage();
    }

    // The desktop as the wizard names it: the host folder on drive z:.
    std::string DesktopPath() const { return OnDriveZ(home.desktop().string()); }

    std::string CheckLog() const { return ui->checkLog()->GetValue().utf8_string(); }

    // What one press of Install must leave when the check fails with
    // expectedLog: the log, one warning box saying the same, no run.
    void ExpectRefused(const ShownDialogs& shown, const std::string& expectedLog)
    {
        EXPECT_EQ(CheckLog(), expectedLog);
        ASSERT_EQ(shown.dialogs.size(), 1u);
        const ShownDialogs::Dialog& box = shown.dialogs[0];
        EXPECT_EQ(box.message, expectedLog);
        EXPECT_EQ(box.caption, "Installatie niet voltooid.");
        EXPECT_TRUE(box.style & wxICON_WARNING);
        EXPECT_TRUE(box.style & wxOK);
        EXPECT_FALSE(box.style & wxCANCEL);
        EXPECT_EQ(ui->pageState(), StateOptions);
        EXPECT_TRUE(Visible(ui->optionsPage()));
        EXPECT_FALSE(Visible(ui->installPage()));
        EXPECT_EQ(ui->installLog()->GetValue(), "");
    }
};

// ---------------------------------------------------------------------------
// One press, table of folder situations
// ---------------------------------------------------------------------------

struct CheckCase
{
    const char* name;
    const char* chosenFolder;
    void (*prepare)(const TempHome& home);
    bool desktopBox;
    bool startMenuBox;
    bool chosenReported;
    bool desktopReported;
    // When the check passes: the lines the run that follows writes into
    // the same log, the steps that failed.
    const char* runLines = "";

    friend void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.name; }
};

class TargetCheckCaseTest : public TargetCheckTest,
                            public testing::WithParamInterface<CheckCase> {};

INSTANTIATE_TEST_SUITE_P(
    TargetCheck, TargetCheckCaseTest,
    testing::Values(
        CheckCase{"ChosenFolderMissing", R"(c:\Program Files\Nergens)", [](const TempHome&) {},
                  true, false, true, false},
        CheckCase{"ChosenFolderIsAFile", R"(c:\Program Files\Bestand)",
                  [](const TempHome& home) { std::ofstream(home.programFiles() / "Bestand"); },
                  true, false, true, false},
        CheckCase{"ChosenFolderOnNoDrive", R"(q:\Program Files)", [](const TempHome&) {},
                  true, false, true, false},
        // The desktop is checked even when no desktop shortcut is wanted.
        CheckCase{"DesktopMissingWithItsBoxUnticked", R"(c:\Program Files)",
                  [](const TempHome& home) { fs::remove_all(home.desktop()); }, false, false,
                  false, true},
        CheckCase{"BothMissing", R"(c:\Nergens)",
                  [](const TempHome& home) { fs::remove_all(home.desktop()); }, true, false,
                  true, true},
        // The Start Menu is not checked, even when its shortcut is wanted.
        CheckCase{"StartMenuMissingPasses", R"(c:\Program Files)",
                  [](const TempHome& home) { fs::remove_all(home.startMenu()); }, true, true,
                  false, false, "Start Menu shortcut not created : QELVARO (1.0.2)\r\n"}),
    testing::PrintToStringParamName());

TEST_P(TargetCheckCaseTest, ReportsEachMissingFolderChosenFirst)
{
    const CheckCase& c = GetParam();
    c.prepare(home);
    ui->folderText()->ChangeValue(c.chosenFolder);
    ui->desktopBox()->SetValue(c.desktopBox);
    ui->startMenuBox()->SetValue(c.startMenuBox);

    ShownDialogs shown;
    Click(ui->next());

    std::string expectedLog;
    if (c.chosenReported)
        expectedLog += MissingLine(c.chosenFolder);
    if (c.desktopReported)
        expectedLog += MissingLine(DesktopPath());
    if (expectedLog.empty())
    {
        // The check wrote nothing: the log holds only the run's lines.
        EXPECT_EQ(CheckLog(), c.runLines);
        EXPECT_TRUE(shown.dialogs.empty());
        EXPECT_EQ(ui->pageState(), StateInstallProgress);
    }
    else
    {
        ExpectRefused(shown, expectedLog);
    }
}

// ---------------------------------------------------------------------------
// Several presses
// ---------------------------------------------------------------------------

TEST_F(TargetCheckTest, StartsAfreshOnEveryPressUntilItPasses)
{
    {
        ShownDialogs shown;
        ui->folderText()->ChangeValue(R"(c:\Program Files\Nergens)");
        Click(ui->next());
        ExpectRefused(shown, MissingLine(R"(c:\Program Files\Nergens)"));
    }
    {
        ShownDialogs shown;
        ui->folderText()->ChangeValue(R"(c:\Program Files)");
        fs::remove_all(home.desktop());
        Click(ui->next());
        ExpectRefused(shown, MissingLine(DesktopPath()));
    }
    {
        ShownDialogs shown;
        fs::create_directories(home.desktop());
        Click(ui->next());
        EXPECT_EQ(CheckLog(), "");
        EXPECT_TRUE(shown.dialogs.empty());
        EXPECT_EQ(ui->pageState(), StateInstallProgress);
        EXPECT_TRUE(Visible(ui->installPage()));
    }
}
