// The removal run as the confirmation page starts it. Every case lays an
// installation down by hand inside a tree of look-alikes (other folders
// and links with near names, an installation in another folder) and then
// compares the whole tree: nothing but the five named targets may go. A
// target that stays when it should have gone ends the run on the
// not-completed page.

#include "wizard_fixture.h"

#include "drive_z.h"
#include "control_ids.h"
#include "mounts.h"
#include "removal_steps.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>


namespace fs = std::filesystem;

namespace
{
constexpr char kCompleted[] = "\r\n Verwijdering voltooid !\r\n";
constexpr char kNotCompleted[] = "\r\nVerwijdering niet voltooid.\r\n";

// What the user reads at the end of a removal, in each language.
struct EndTexts
{
    const char* completed;     // closing text of a removal that succeeded
    const char* notCompleted;  // closing text of one that failed
    const char* heading;       // of the not-completed page
    const char* body;
    const char* finish;        // the Next button
};
const EndTexts kDutch = {kCompleted, kNotCompleted, "Verwijdering niet voltooid.",
                         "QELVARO (1.0.2) is niet geheel verwijderd van Uw computer.",
                         "Beeindigen"};
const EndTexts kEnglish = {
    "\r\n Removal completed !\r\n", "\r\nRemoval QELVARO (1.0.2) not completed.\r\n",
    "Removal QELVARO (1.0.2) not completed.",
    "QELVARO (1.0.2) has not been completely removed from your computer.", "Finish"};
// The page's last text keeps the language it was built with.
constexpr char kCloseText[] = "Druk \"Beeindigen\" om af te sluiten";

// What a case lays down. The product folder comes with any file in it.
enum Item : unsigned
{
    Executable = 1,
    Settings = 2,
    UserFile = 4,
    ProductFolder = 8,
    DesktopLink = 16,
    StartMenuLink = 32,
};

std::set<std::string> Tree(const fs::path& root)
{
    std::set<std::string> paths;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
        paths.insert(entry.path().lexically_relative(root).string());
    return paths;
}

std::vector<std::string> Without(const std::set<std::string>& from,
                                 const std::set<std::string>& taken)
{
    std::vector<std::string> rest;
    std::set_difference(from.begin(), from.end(), taken.begin(), taken.end(),
                        std::back_inserter(rest));
    return rest;
}

void Touch(const fs::path& file)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file) << file.filename().string();
}

// The removal gauge each time a line of the removal log is complete, so
// that each line shows which step wrote it. Shared with the binding, which
// lives as long as the log.
std::shared_ptr<std::vector<int>> GaugeAtEachLine(wxTextCtrl* log, const wxGauge* gauge)
{
    auto values = std::make_shared<std::vector<int>>();
    log->Bind(wxEVT_TEXT, [values, log, gauge](wxCommandEvent& event) {
        if (log->GetValue().EndsWith("\n"))
            values->push_back(gauge->GetValue());
        event.Skip();
    });
    return values;
}
}

class RemovalTest : public WizardTest
{
protected:
    void TearDown() override
    {
        WizardTest::TearDown();
        UndoMounts(mounts);
    }

    fs::path ProductFolderPath() const { return home.programFiles() / "QELVARO-102"; }

    // The host path of each item, relative to the temporary root.
    std::set<std::string> PathsOf(unsigned items) const
    {
        const std::pair<Item, fs::path> places[] = {
            {Executable, ProductFolderPath() / "QELVARO-102.exe"},
            {Settings, ProductFolderPath() / "QELVARO-102.txt"},
            {UserFile, ProductFolderPath() / "metingen.csv"},
            {ProductFolder, ProductFolderPath()},
            {DesktopLink, home.desktop() / "QELVARO(102).lnk"},
            {StartMenuLink, home.startMenu() / "QELVARO(102).lnk"},
        };
        std::set<std::string> paths;
        for (const auto& [item, path] : places)
            if (items & item)
                paths.insert(path.lexically_relative(home.root).string());
        return paths;
    }

    void LayDown(unsigned items)
    {
        for (const std::string& path : PathsOf(items & ~ProductFolder))
            Touch(home.root / path);
        if (items & ProductFolder)
            fs::create_directories(ProductFolderPath());

        // Look-alikes that must all survive.
        for (const fs::path& file : {
                 home.programFiles() / "QELVARO-101" / "QELVARO-102.exe",
                 home.programFiles() / "QELVARO-102.exe",
                 home.programFiles() / "QELVARO-102.txt",
                 home.driveC() / "Apps" / "QELVARO-102" / "QELVARO-102.exe",
                 home.driveC() / "Apps" / "QELVARO-102" / "QELVARO-102.txt",
                 home.desktop() / "QELVARO(101).lnk",
                 home.desktop() / "Other.lnk",
                 home.startMenu() / "Programs" / "QELVARO(102).lnk",
                 home.home() / "QELVARO(102).lnk",
             })
            Touch(file);
    }

    // Choice page, removal, confirmation, and Next: the run.
    void RunRemoval()
    {
        // The options page never shows on this road, but whatever it holds
        // must not lead the removal elsewhere.
        ui->folderText()->ChangeValue(R"(c:\Apps)");
        ui->removeRadio()->SetValue(true);
        Click(ui->next());
        ASSERT_EQ(ui->pageState(), StateRemovalConfirmation);
        Click(ui->next());
        ASSERT_EQ(ui->pageState(), StateRemovalProgress);
    }

    // A line of the removal log for a shortcut, with the link's path in
    // Windows form.
    std::string ShortcutLine(unsigned link, const char* outcome) const
    {
        const std::string path =
            link == DesktopLink
                ? OnDriveZ(home.desktop().string())
                : R"(c:\users\tester\AppData\Roaming\Microsoft\Windows\Start Menu)";
        return "File " + path + "\\QELVARO(102).lnk " + outcome + " !\r\n";
    }

    std::string RemovalLog() const { return ui->removalLog()->GetValue().utf8_string(); }

    std::vector<fs::path> mounts;
};

// ---------------------------------------------------------------------------
// A table of installations
// ---------------------------------------------------------------------------

// What the case makes undeletable, and how: a read-only folder keeps what
// is in it, a folder that is a mount point keeps only itself.
enum class Undeletable { Nothing, ProductFolderContents, ProductFolder, Desktop, StartMenu };

struct RemovalCase
{
    const char* name;
    unsigned installed;
    Undeletable undeletable;
    // Each "desktop"/"start menu" line stands for that shortcut's line.
    std::vector<std::string> lines;
    // The lines the not-completed page shows; none for a removal that
    // succeeded.
    std::vector<std::string> failedLines;
    unsigned removed;
    bool english = false;

    friend void PrintTo(const RemovalCase& c, std::ostream* out) { *out << c.name; }
};

class RemovalCaseTest : public RemovalTest,
                        public testing::WithParamInterface<RemovalCase>
{
protected:
    bool MakeUndeletable(Undeletable what)
    {
        switch (what)
        {
        case Undeletable::Nothing: return true;
        case Undeletable::ProductFolderContents: return MountReadOnly(mounts, ProductFolderPath());
        case Undeletable::ProductFolder: return MountOnItself(mounts, ProductFolderPath());
        case Undeletable::Desktop: return MountReadOnly(mounts, home.desktop());
        case Undeletable::StartMenu: return MountReadOnly(mounts, home.startMenu());
        }
        return false;
    }

    std::string Expanded(const std::vector<std::string>& lines) const
    {
        std::string text;
        for (const std::string& line : lines)
        {
            if (line.rfind("desktop ", 0) == 0)
                text += ShortcutLine(DesktopLink, line.c_str() + 8);
            else if (line.rfind("start menu ", 0) == 0)
                text += ShortcutLine(StartMenuLink, line.c_str() + 11);
            else
                text += line + " \r\n";
        }
        return text;
    }
};

INSTANTIATE_TEST_SUITE_P(
    Removal, RemovalCaseTest,
    testing::Values(
        RemovalCase{"FullInstallation", Executable | Settings | DesktopLink | StartMenuLink,
                    Undeletable::Nothing,
                    {"File QELVARO-102.exe removed", "File QELVARO-102.txt removed",
                     "Directory QELVARO-102 removed", "desktop removed", "start menu removed"},
                    {},
                    Executable | Settings | ProductFolder | DesktopLink | StartMenuLink},
        RemovalCase{"ToolNeverStarted", Executable | DesktopLink | StartMenuLink,
                    Undeletable::Nothing,
                    {"File QELVARO-102.exe removed", "File QELVARO-102.txt not removed",
                     "Directory QELVARO-102 removed", "desktop removed", "start menu removed"},
                    {},
                    Executable | ProductFolder | DesktopLink | StartMenuLink},
        RemovalCase{"UsersOwnFileKeepsTheFolder", Executable | Settings | UserFile | DesktopLink,
                    Undeletable::Nothing,
                    {"File QELVARO-102.exe removed", "File QELVARO-102.txt removed",
                     "Directory QELVARO-102 not removed", "desktop removed"},
                    {},
                    Executable | Settings | DesktopLink},
        RemovalCase{"EmptyProductFolder", ProductFolder, Undeletable::Nothing,
                    {"File QELVARO-102.exe not removed", "File QELVARO-102.txt not removed",
                     "Directory QELVARO-102 removed"},
                    {},
                    ProductFolder},
        RemovalCase{"NothingInstalled", 0, Undeletable::Nothing, {}, {}, 0},
        RemovalCase{"OnlyTheStartMenuShortcut", StartMenuLink, Undeletable::Nothing,
                    {"start menu removed"}, {}, StartMenuLink},
        RemovalCase{"ExecutableNotDeletable", Executable | Settings | DesktopLink | StartMenuLink,
                    Undeletable::ProductFolderContents,
                    {"File QELVARO-102.exe not removed", "File QELVARO-102.txt not removed",
                     "Directory QELVARO-102 not removed", "desktop removed",
                     "start menu removed"},
                    {"File QELVARO-102.exe not removed", "File QELVARO-102.txt not removed",
                     "Directory QELVARO-102 not removed"},
                    DesktopLink | StartMenuLink},
        // The settings file was never there: only the executable keeps the
        // folder, and both lines count.
        RemovalCase{"ExecutableNotDeletableToolNeverStarted", Executable | DesktopLink,
                    Undeletable::ProductFolderContents,
                    {"File QELVARO-102.exe not removed", "File QELVARO-102.txt not removed",
                     "Directory QELVARO-102 not removed", "desktop removed"},
                    {"File QELVARO-102.exe not removed", "Directory QELVARO-102 not removed"},
                    DesktopLink},
        // The user's file would keep the folder anyway; the executable is
        // what failed.
        RemovalCase{"ExecutableNotDeletableBesideUsersFile", Executable | Settings | UserFile,
                    Undeletable::ProductFolderContents,
                    {"File QELVARO-102.exe not removed", "File QELVARO-102.txt not removed",
                     "Directory QELVARO-102 not removed"},
                    {"File QELVARO-102.exe not removed", "File QELVARO-102.txt not removed"},
                    0},
        RemovalCase{"FolderNotDeletable", Executable | Settings | DesktopLink | StartMenuLink,
                    Undeletable::ProductFolder,
                    {"File QELVARO-102.exe removed", "File QELVARO-102.txt removed",
                     "Directory QELVARO-102 not removed", "desktop removed",
                     "start menu removed"},
                    {"Directory QELVARO-102 not removed"},
                    Executable | Settings | DesktopLink | StartMenuLink},
        RemovalCase{"DesktopShortcutNotDeletable",
                    Executable | Settings | DesktopLink | StartMenuLink, Undeletable::Desktop,
                    {"File QELVARO-102.exe removed", "File QELVARO-102.txt removed",
                     "Directory QELVARO-102 removed", "desktop not removed",
                     "start menu removed"},
                    {"desktop not removed"},
                    Executable | Settings | ProductFolder | StartMenuLink},
        // In English, to show that the page speaks the language of the moment.
        RemovalCase{"StartMenuShortcutNotDeletableInEnglish",
                    Executable | Settings | DesktopLink | StartMenuLink, Undeletable::StartMenu,
                    {"File QELVARO-102.exe removed", "File QELVARO-102.txt removed",
                     "Directory QELVARO-102 removed", "desktop removed",
                     "start menu not removed"},
                    {"start menu not removed"},
                    Executable | Settings | ProductFolder | DesktopLink, true}),
    testing::PrintToStringParamName());

TEST_P(RemovalCaseTest, RemovesTheNamedTargetsAndSaysWhetherAnyStayed)
{
    const RemovalCase& c = GetParam();
    LayDown(c.installed);
    if (!MakeUndeletable(c.undeletable))
        SKIP_WITHOUT_MOUNT_UNLESS_CI("this machine allows no bind mount");
    if (c.english)
        SendCommand(frame, wxEVT_RADIOBUTTON, ID_ENGLISH);
    const std::set<std::string> before = Tree(home.root);

    RunRemoval();

    const EndTexts& texts = c.english ? kEnglish : kDutch;
    const bool failed = !c.failedLines.empty();
    EXPECT_EQ(RemovalLog(),
              Expanded(c.lines) + (failed ? texts.notCompleted : texts.completed));
    EXPECT_EQ(ui->removalGauge()->GetRange(), kRemovalSteps);
    EXPECT_EQ(ui->removalGauge()->GetValue(), kRemovalSteps);

    const std::set<std::string> after = Tree(home.root);
    const std::set<std::string> gone = PathsOf(c.removed);
    EXPECT_EQ(Without(before, after), std::vector<std::string>(gone.begin(), gone.end()));

    Click(ui->next());
    EXPECT_EQ(ui->next()->GetLabel(), texts.finish);
    if (!failed)
    {
        EXPECT_EQ(ui->pageState(), StateRemoved);
        EXPECT_TRUE(Visible(ui->removedPage()));
        return;
    }
    EXPECT_EQ(ui->pageState(), StateRemovalNotCompleted);
    EXPECT_TRUE(Visible(ui->notCompletedPage()));
    EXPECT_EQ(FlatLabel(ui->notCompletedHeading()), texts.heading);
    EXPECT_EQ(FlatLabel(ui->notCompletedBody()), texts.body);
    wxSizerItemList& items = ui->notCompletedPage()->GetSizer()->GetChildren();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(FlatLabel(items[3]->GetWindow()), kCloseText);
    EXPECT_TRUE(Visible(ui->checkLog()));
    EXPECT_EQ(ui->checkLog()->GetValue().utf8_string(), Expanded(c.failedLines));
}

// ---------------------------------------------------------------------------
// The gauge
// ---------------------------------------------------------------------------

// With every target present and nothing deletable, each step fails in
// turn, and the gauge at each of its lines tells which steps are behind it.
TEST_F(RemovalTest, EachStepMovesTheGaugeToItsNumber)
{
    LayDown(Executable | Settings | DesktopLink | StartMenuLink);
    for (const fs::path& folder : {ProductFolderPath(), home.desktop(), home.startMenu()})
        if (!MountReadOnly(mounts, folder))
            SKIP_WITHOUT_MOUNT_UNLESS_CI("this machine allows no read-only bind mount");

    const auto gaugeAtLines = GaugeAtEachLine(ui->removalLog(), ui->removalGauge());
    RunRemoval();

    EXPECT_EQ(RemovalLog(), "File QELVARO-102.exe not removed \r\n"
                            "File QELVARO-102.txt not removed \r\n"
                            "Directory QELVARO-102 not removed \r\n" +
                                ShortcutLine(DesktopLink, "not removed") +
                                ShortcutLine(StartMenuLink, "not removed") + kNotCompleted);
    // Both file lines come before the first step sets the gauge.
    EXPECT_EQ(*gaugeAtLines,
              (std::vector<int>{0, 0, RemovalStepProductFiles, RemovalStepProductFolder,
                                RemovalStepDesktopShortcut, RemovalStepStartMenuShortcut}));
    EXPECT_EQ(ui->removalGauge()->GetValue(), kRemovalSteps);
}
