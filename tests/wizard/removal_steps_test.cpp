// The removal run as the confirmation page starts it. Every case lays an
// installation down by hand inside a tree of look-alikes (other folders
// and links with near names, an installation in another folder) and then
// compares the whole tree, every file's bytes included: nothing but the
// five named targets may go, and nothing may change. Whatever stays at a
// target's name when it should have gone ends the run on the
// not-completed page.

#include "wizard_fixture.h"

#include "drive_z.h"
#include "control_ids.h"
#include "file_access.h"
#include "file_bytes.h"
#include "mounts.h"
#include "removal_steps.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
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
// A page's last text, and every text of the removed page, keep the
// language they were built with.
constexpr char kCloseText[] = "Druk \"Beeindigen\" om af te sluiten";
const std::vector<std::string> kRemovedPageTexts = {
    "Verwijderen software.", "QELVARO (1.0.2) is verwijderd van Uw computer.", kCloseText};

// What a case lays down. The product folder comes with anything in it.
enum Item : unsigned
{
    Executable = 1,
    Settings = 2,
    UserFile = 4,
    ProductFolder = 8,
    DesktopLink = 16,
    StartMenuLink = 32,
    // What else may be at the targets' names or beside them.
    FolderAsExecutable = 64,
    FoldersAsShortcuts = 128,  // the desktop's holds a file, the Start Menu's is empty
    DanglingLinkAsDesktopLink = 256,
    LinkElsewhereAsStartMenuLink = 512,  // to a file of the user's outside
    UsersFilesInOtherCase = 1024,        // "qelvaro-102.txt", "QELVARO-102.EXE"
    UsersFolder = 2048,
    // The Start Menu folder is a link to a folder elsewhere (kept on
    // another disk, say), which holds the shortcut.
    StartMenuOnAnotherDisk = 4096,
};

enum class Kind
{
    File,
    Folder,
    FolderHoldingAFile,
    Link,  // a symbolic link to the place's target
};

// Every path under root, with what is there: a file's bytes, a link's
// target or a folder.
using Tree = std::map<std::string, std::string>;

Tree TreeOf(const fs::path& root)
{
    Tree tree;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
    {
        std::string what;
        if (entry.is_symlink())
            what = "link to " + fs::read_symlink(entry.path()).string();
        else if (entry.is_directory())
            what = "folder";
        else
            what = "file holding " + FileBytes(entry.path());
        tree[entry.path().lexically_relative(root).string()] = what;
    }
    return tree;
}

// How a tree differs from the one expected, one line per path.
std::vector<std::string> Changes(const Tree& expected, const Tree& found)
{
    std::vector<std::string> changes;
    for (const auto& [path, what] : expected)
    {
        const auto there = found.find(path);
        if (there == found.end())
            changes.push_back("gone: " + path);
        else if (there->second != what)
            changes.push_back("changed: " + path + " now " + there->second);
    }
    for (const auto& [path, what] : found)
        if (expected.count(path) == 0)
            changes.push_back("unexpectedly there: " + path);
    return changes;
}

void Touch(const fs::path& file)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << file.filename().string();
}

// The texts of a page, top to bottom.
std::vector<std::string> PageTexts(const wxPanel* page)
{
    std::vector<std::string> texts;
    for (const wxSizerItem* item : page->GetSizer()->GetChildren())
        if (const auto* text = dynamic_cast<const wxStaticText*>(item->GetWindow()))
            texts.push_back(FlatLabel(text));
    return texts;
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
    fs::path OtherDiskStartMenu() const { return home.root / "D" / "Start Menu"; }

    struct Place
    {
        Item item;
        fs::path path;
        Kind kind;
        fs::path target = {};  // of a link
    };

    std::vector<Place> Places() const
    {
        const fs::path executable = ProductFolderPath() / "QELVARO-102.exe";
        const fs::path desktopLink = home.desktop() / "QELVARO(102).lnk";
        const fs::path startMenuLink = home.startMenu() / "QELVARO(102).lnk";
        return {
            {Executable, executable, Kind::File},
            {Settings, ProductFolderPath() / "QELVARO-102.txt", Kind::File},
            {UserFile, ProductFolderPath() / "metingen.csv", Kind::File},
            {ProductFolder, ProductFolderPath(), Kind::Folder},
            {DesktopLink, desktopLink, Kind::File},
            {StartMenuLink, startMenuLink, Kind::File},
            {FolderAsExecutable, executable, Kind::FolderHoldingAFile},
            {FoldersAsShortcuts, desktopLink, Kind::FolderHoldingAFile},
            {FoldersAsShortcuts, startMenuLink, Kind::Folder},
            {DanglingLinkAsDesktopLink, desktopLink, Kind::Link, home.root / "gone.lnk"},
            // One of the look-alikes below.
            {LinkElsewhereAsStartMenuLink, startMenuLink, Kind::Link,
             home.home() / "QELVARO(102).lnk"},
            {UsersFilesInOtherCase, ProductFolderPath() / "qelvaro-102.txt", Kind::File},
            {UsersFilesInOtherCase, ProductFolderPath() / "QELVARO-102.EXE", Kind::File},
            {UsersFolder, ProductFolderPath() / "metingen", Kind::FolderHoldingAFile},
            {StartMenuOnAnotherDisk, OtherDiskStartMenu() / "QELVARO(102).lnk", Kind::File},
        };
    }

    // The host path of each item, relative to the temporary root.
    std::set<std::string> PathsOf(unsigned items) const
    {
        std::set<std::string> paths;
        for (const Place& place : Places())
            if (items & place.item)
                paths.insert(place.path.lexically_relative(home.root).string());
        return paths;
    }

    void LayDown(unsigned items)
    {
        if (items & StartMenuOnAnotherDisk)
        {
            fs::remove(home.startMenu());
            fs::create_directories(OtherDiskStartMenu());
            fs::create_symlink(OtherDiskStartMenu(), home.startMenu());
        }
        for (const Place& place : Places())
        {
            if (!(items & place.item))
                continue;
            switch (place.kind)
            {
            case Kind::File: Touch(place.path); break;
            case Kind::Folder: fs::create_directories(place.path); break;
            case Kind::FolderHoldingAFile: Touch(place.path / "inhoud.txt"); break;
            case Kind::Link:
                fs::create_directories(place.path.parent_path());
                fs::create_symlink(place.target, place.path);
                break;
            }
        }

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
// is in it, a folder that is a mount point keeps only itself. A folder
// that cannot be listed hides what it holds, one that cannot be searched
// hides whether anything is at a name in it or below it; without a drive
// c:, nothing on it can be reached.
enum class Undeletable
{
    Nothing,
    ProductFolderContents,
    ProductFolder,
    Desktop,
    StartMenu,
    UnlistedProductFolder,
    UnsearchableProductFolder,
    UnsearchableDesktop,
    UnsearchableHome,
    UnsearchableProgramFiles,
    NoDriveC,
};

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
    // Empty when done, else why this machine cannot.
    std::string MakeUndeletable(Undeletable what)
    {
        const char* const noMount = "this machine allows no bind mount";
        switch (what)
        {
        case Undeletable::Nothing: return "";
        case Undeletable::ProductFolderContents:
            return MountReadOnly(mounts, ProductFolderPath()) ? "" : noMount;
        case Undeletable::ProductFolder:
            return MountOnItself(mounts, ProductFolderPath()) ? "" : noMount;
        case Undeletable::Desktop: return MountReadOnly(mounts, home.desktop()) ? "" : noMount;
        case Undeletable::StartMenu:
            return MountReadOnly(mounts, home.startMenu()) ? "" : noMount;
        case Undeletable::UnlistedProductFolder:
            // Writable and searchable, so its files can go, but not readable.
            return WithMode(ProductFolderPath(), fs::perms(0333));
        // Readable and writable, but no name in it can be looked at.
        case Undeletable::UnsearchableProductFolder:
            return WithMode(ProductFolderPath(), fs::perms(0666));
        case Undeletable::UnsearchableDesktop: return WithMode(home.desktop(), fs::perms(0666));
        // The desktop itself can be looked at, not what is in it.
        case Undeletable::UnsearchableHome: return WithMode(home.home(), fs::perms(0666));
        case Undeletable::UnsearchableProgramFiles:
            return WithMode(home.programFiles(), fs::perms(0666));
        case Undeletable::NoDriveC:
            // Wine takes neither a relative prefix nor a relative home.
            setenv("HOME", "home", 1);
            setenv("WINEPREFIX", "prefix", 1);
            return "";
        }
        return "unknown";
    }

    // The mode holds for the run only; the tree is read with root's rights.
    std::string WithMode(const fs::path& folder, fs::perms mode)
    {
        fs::permissions(folder, mode);
        return fileModes.emplace().enforced()
                   ? ""
                   : "this thread cannot give up the capabilities that override file modes";
    }

    std::optional<FileModesEnforced> fileModes;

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
                    Executable | Settings | ProductFolder | DesktopLink, true},
        // A file step deletes no folder, and the user's file does not make
        // up for what stays at the executable's name.
        RemovalCase{"FolderAtTheExecutablesNameBesideUsersFile",
                    FolderAsExecutable | Settings | UserFile | DesktopLink, Undeletable::Nothing,
                    {"File QELVARO-102.exe not removed", "File QELVARO-102.txt removed",
                     "Directory QELVARO-102 not removed", "desktop removed"},
                    {"File QELVARO-102.exe not removed"},
                    Settings | DesktopLink},
        RemovalCase{"FoldersAtTheShortcutsNames", Executable | Settings | FoldersAsShortcuts,
                    Undeletable::Nothing,
                    {"File QELVARO-102.exe removed", "File QELVARO-102.txt removed",
                     "Directory QELVARO-102 removed", "desktop not removed",
                     "start menu not removed"},
                    {"desktop not removed", "start menu not removed"},
                    Executable | Settings | ProductFolder},
        RemovalCase{"DanglingLinkAtTheDesktopShortcutsName", DanglingLinkAsDesktopLink,
                    Undeletable::Nothing, {"desktop removed"}, {}, DanglingLinkAsDesktopLink},
        // The link goes; the file it points to stays as it was.
        RemovalCase{"StartMenuShortcutIsALinkToAFileElsewhere", LinkElsewhereAsStartMenuLink,
                    Undeletable::Nothing, {"start menu removed"}, {},
                    LinkElsewhereAsStartMenuLink},
        // The shortcut goes; the link that is the Start Menu folder, and
        // the folder it leads to, stay.
        RemovalCase{"StartMenuFolderIsALinkToAFolderElsewhere",
                    Executable | Settings | DesktopLink | StartMenuOnAnotherDisk,
                    Undeletable::Nothing,
                    {"File QELVARO-102.exe removed", "File QELVARO-102.txt removed",
                     "Directory QELVARO-102 removed", "desktop removed", "start menu removed"},
                    {},
                    Executable | Settings | ProductFolder | DesktopLink | StartMenuOnAnotherDisk},
        // This file system tells the names apart: they are the user's.
        RemovalCase{"UsersFilesDifferingOnlyInCase", Executable | Settings | UsersFilesInOtherCase,
                    Undeletable::Nothing,
                    {"File QELVARO-102.exe removed", "File QELVARO-102.txt removed",
                     "Directory QELVARO-102 not removed"},
                    {},
                    Executable | Settings},
        RemovalCase{"UsersFolderKeepsTheFolder", Executable | Settings | UsersFolder,
                    Undeletable::Nothing,
                    {"File QELVARO-102.exe removed", "File QELVARO-102.txt removed",
                     "Directory QELVARO-102 not removed"},
                    {},
                    Executable | Settings},
        // Whatever keeps the folder cannot be seen, so it may be the tool's.
        RemovalCase{"UnlistedProductFolder", Executable | Settings | UserFile,
                    Undeletable::UnlistedProductFolder,
                    {"File QELVARO-102.exe removed", "File QELVARO-102.txt removed",
                     "Directory QELVARO-102 not removed"},
                    {"Directory QELVARO-102 not removed"},
                    Executable | Settings},
        // What cannot be looked at may still be there: the tool's files, or
        // the shortcut.
        RemovalCase{"UnsearchableProductFolderBesideUsersFile",
                    Executable | Settings | UserFile | DesktopLink,
                    Undeletable::UnsearchableProductFolder,
                    {"File QELVARO-102.exe not removed", "File QELVARO-102.txt not removed",
                     "Directory QELVARO-102 not removed", "desktop removed"},
                    {"File QELVARO-102.exe not removed", "File QELVARO-102.txt not removed"},
                    DesktopLink},
        RemovalCase{"UnsearchableDesktopHoldingTheShortcut",
                    Executable | Settings | DesktopLink | StartMenuLink,
                    Undeletable::UnsearchableDesktop,
                    {"File QELVARO-102.exe removed", "File QELVARO-102.txt removed",
                     "Directory QELVARO-102 removed", "desktop not removed",
                     "start menu removed"},
                    {"desktop not removed"},
                    Executable | Settings | ProductFolder | StartMenuLink},
        RemovalCase{"UnsearchableHomeAboveTheDesktop",
                    Executable | Settings | DesktopLink | StartMenuLink,
                    Undeletable::UnsearchableHome,
                    {"File QELVARO-102.exe removed", "File QELVARO-102.txt removed",
                     "Directory QELVARO-102 removed", "desktop not removed",
                     "start menu removed"},
                    {"desktop not removed"},
                    Executable | Settings | ProductFolder | StartMenuLink},
        RemovalCase{"UnsearchableProgramFiles",
                    Executable | Settings | DesktopLink | StartMenuLink,
                    Undeletable::UnsearchableProgramFiles,
                    {"File QELVARO-102.exe not removed", "File QELVARO-102.txt not removed",
                     "Directory QELVARO-102 not removed", "desktop removed",
                     "start menu removed"},
                    {"File QELVARO-102.exe not removed", "File QELVARO-102.txt not removed",
                     "Directory QELVARO-102 not removed"},
                    DesktopLink | StartMenuLink},
        RemovalCase{"NoDriveC", Executable | Settings | DesktopLink | StartMenuLink,
                    Undeletable::NoDriveC, {"Directory QELVARO-102 not removed"},
                    {"Directory QELVARO-102 not removed"}, 0}),
    testing::PrintToStringParamName());

TEST_P(RemovalCaseTest, RemovesTheNamedTargetsAndSaysWhetherAnyStayed)
{
    const RemovalCase& c = GetParam();
    LayDown(c.installed);
    const Tree before = TreeOf(home.root);
    if (const std::string why = MakeUndeletable(c.undeletable); !why.empty())
        SKIP_UNLESS_CI(why);
    if (c.english)
        SendCommand(frame, wxEVT_RADIOBUTTON, ID_ENGLISH);

    RunRemoval();
    fileModes.reset();

    const EndTexts& texts = c.english ? kEnglish : kDutch;
    const bool failed = !c.failedLines.empty();
    EXPECT_EQ(RemovalLog(),
              Expanded(c.lines) + (failed ? texts.notCompleted : texts.completed));
    EXPECT_EQ(ui->removalGauge()->GetRange(), kRemovalSteps);
    EXPECT_EQ(ui->removalGauge()->GetValue(), kRemovalSteps);

    Tree expected = before;
    for (const std::string& path : PathsOf(c.removed))
        EXPECT_EQ(expected.erase(path), 1u) << path << " was never there";
    EXPECT_EQ(Changes(expected, TreeOf(home.root)), std::vector<std::string>());

    Click(ui->next());
    EXPECT_EQ(ui->next()->GetLabel(), texts.finish);
    if (!failed)
    {
        EXPECT_EQ(ui->pageState(), StateRemoved);
        EXPECT_TRUE(Visible(ui->removedPage()));
        EXPECT_EQ(PageTexts(ui->removedPage()), kRemovedPageTexts);
        return;
    }
    EXPECT_EQ(ui->pageState(), StateRemovalNotCompleted);
    EXPECT_TRUE(Visible(ui->notCompletedPage()));
    EXPECT_EQ(PageTexts(ui->notCompletedPage()),
              (std::vector<std::string>{texts.heading, texts.body, kCloseText}));
    wxSizerItemList& items = ui->notCompletedPage()->GetSizer()->GetChildren();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[1]->GetWindow(), ui->checkLog());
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
            SKIP_UNLESS_CI("this machine allows no read-only bind mount");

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
