// The installation run as the options page starts it: the log, the gauge,
// the executable on disk and the shortcuts, each shortcut read back by
// liblnk's lnkinfo. Failures are made real with small read-only or full
// mounts.

#include "wizard_fixture.h"

#include "file_bytes.h"
#include "lnkinfo_report.h"
#include "mounts.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <wx/msgdlg.h>
#include <wx/strconv.h>
#include <wx/testing.h>

namespace fs = std::filesystem;

namespace
{
constexpr char kFolderCreated[] = "Directory QELVARO-102 created \r\n";
constexpr char kFolderExists[] = "Directory QELVARO-102 already exists \r\n";
constexpr char kFolderNotCreated[] = "Directory QELVARO-102 not created \r\n";
constexpr char kCopied[] = "File copied : QELVARO-102.exe\r\n";
constexpr char kNotCopied[] = "File QELVARO-102.exe not copied \r\n";
constexpr char kDesktopCreated[] = "Desktop shortcut created : QELVARO (1.0.2)\r\n";
constexpr char kDesktopNotCreated[] = "Desktop shortcut not created : QELVARO (1.0.2)\r\n";
constexpr char kStartMenuCreated[] = "Start Menu shortcut created : QELVARO (1.0.2)\r\n";
constexpr char kStartMenuNotCreated[] = "Start Menu shortcut not created : QELVARO (1.0.2)\r\n";
constexpr char kFinished[] = "\r\n Installatie gereed !\r\n";
constexpr char kNotCompleted[] = "\r\nInstallatie niet voltooid.\r\n";

constexpr char kLinkName[] = "QELVARO(102).lnk";
constexpr char kUsersFile[] = "metingen 2026\n";
const std::string kOlderExecutable(100, 'o');
constexpr char kDescription[] = "Software for QELVARO 2-axis inclinometer";

// What the build embedded: the file the test binary was told about.
const std::string& ImageBytes()
{
    static const std::string image = FileBytes(QELVARO_IMAGE_FILE);
    return image;
}

// Compares sizes first, so that a failure says how far apart the files are.
void ExpectTheImage(const fs::path& file)
{
    const std::string bytes = FileBytes(file);
    ASSERT_EQ(bytes.size(), ImageBytes().size()) << file;
    EXPECT_TRUE(bytes == ImageBytes()) << file << " differs from " << QELVARO_IMAGE_FILE;
}

// The host folder of a Windows path on c:, without asking the program's
// own mapping.
fs::path OnDriveC(const TempHome& home, const std::string& windowsPath)
{
    std::string relative = windowsPath.substr(3);  // after "c:\"
    for (char& c : relative)
        if (c == '\\')
            c = '/';
    return home.driveC() / fs::u8path(relative);
}

// The icon location and arguments, read from the link's string data
// directly: lnkinfo stops printing at an empty argument string, before the
// icon location.
struct LinkTail
{
    std::string arguments = "<absent>";
    std::string iconLocation = "<absent>";
    std::uint32_t iconIndex = 0;
    std::uint32_t showCommand = 0;
};

LinkTail ReadLinkTail(const fs::path& link)
{
    const std::string bytes = FileBytes(link);
    LinkTail tail;
    std::size_t at = 0x4C;
    const auto number = [&bytes](std::size_t offset, int size) {
        std::uint32_t value = 0;
        for (int i = size - 1; i >= 0 && offset + i < bytes.size(); --i)
            value = value << 8 | static_cast<unsigned char>(bytes[offset + i]);
        return value;
    };
    if (bytes.size() < at)
        return tail;
    const std::uint32_t flags = number(0x14, 4);
    tail.iconIndex = number(0x38, 4);
    tail.showCommand = number(0x3C, 4);
    if (flags & 0x01)  // an item id list
        at += 2 + number(at, 2);
    if (flags & 0x02)  // link info
        at += number(at, 4);
    // Name, relative path, working directory, arguments, icon location,
    // each present when its flag is set, counted in UTF-16 units.
    for (std::uint32_t flag : {0x04u, 0x08u, 0x10u, 0x20u, 0x40u})
    {
        if (!(flags & flag))
            continue;
        if (at + 2 > bytes.size())
            break;
        const std::size_t units = number(at, 2);
        const std::string text = bytes.substr(at + 2, units * 2);
        const wxString value(text.data(), wxMBConvUTF16LE(), text.size());
        at += 2 + units * 2;
        if (flag == 0x20)
            tail.arguments = value.utf8_string();
        if (flag == 0x40)
            tail.iconLocation = value.utf8_string();
    }
    return tail;
}

// Every property the shortcut step gives a link, read back.
void ExpectShortcut(const fs::path& link, const std::string& chosenFolder)
{
    SCOPED_TRACE(link.string());
    ASSERT_TRUE(fs::is_regular_file(link));
    const std::string executable = chosenFolder + "\\QELVARO-102\\QELVARO-102.exe";
    const LnkinfoReport report = RunLnkinfo(link.string());
    ASSERT_NE(report.exitStatus, 127) << "lnkinfo (liblnk-utils) is not installed";
    EXPECT_EQ(report.Value("Local path"), executable);
    EXPECT_EQ(report.Value("Working directory"), chosenFolder + "\\QELVARO-102");
    EXPECT_EQ(report.Value("Description"), kDescription);

    const LinkTail tail = ReadLinkTail(link);
    EXPECT_EQ(tail.arguments, "");
    EXPECT_EQ(tail.iconLocation, executable);
    EXPECT_EQ(tail.iconIndex, 0u);
    EXPECT_EQ(tail.showCommand, 1u);
}

std::string Joined(const std::vector<const char*>& lines)
{
    std::string text;
    for (const char* line : lines)
        text += line;
    return text;
}

bool Has(const std::vector<const char*>& lines, const char* line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The lines of the steps that failed, in their order: those that say what
// was not done.
std::vector<const char*> FailedLines(const std::vector<const char*>& lines)
{
    std::vector<const char*> failed;
    for (const char* line : lines)
        if (std::string(line).find(" not ") != std::string::npos)
            failed.push_back(line);
    return failed;
}
}

class InstallTest : public WizardTest
{
protected:
    void TearDown() override
    {
        WizardTest::TearDown();
        UndoMounts(mounts);
    }

    // Starts the run as the user does, with Next on the options page, which
    // the target check must let through; or, bypassing the check, as the
    // page state machine enters the progress page.
    void InstallInto(const std::string& chosenFolder, bool bypassCheck = false)
    {
        ui->folderText()->ChangeValue(wxString::FromUTF8(chosenFolder));
        if (bypassCheck)
        {
            ui->setPageState(StateInstallProgress);
            ui->showPage(StateInstallProgress);
        }
        else
        {
            // Should the check refuse after all, its message box is answered
            // rather than left waiting, and the state below tells why.
            wxTEST_DIALOG(Click(ui->next()), wxExpectModal<wxMessageDialog>(wxID_OK).Optional());
        }
        ASSERT_EQ(ui->pageState(), StateInstallProgress) << ui->checkLog()->GetValue();
    }

    std::string InstallLog() const { return ui->installLog()->GetValue().utf8_string(); }
    fs::path DesktopLink() const { return home.desktop() / kLinkName; }
    fs::path StartMenuLink() const { return home.startMenu() / kLinkName; }

    std::vector<fs::path> mounts;
};

TEST_F(InstallTest, EmbeddedImageIsTheToolsSize)
{
    EXPECT_EQ(ImageBytes().size(), 3011072u);
}

// ---------------------------------------------------------------------------
// Runs in which every step succeeds
// ---------------------------------------------------------------------------

struct SuccessCase
{
    const char* name;
    const char* chosenFolder;  // UTF-8
    bool desktopBox;
    bool startMenuBox;

    friend void PrintTo(const SuccessCase& c, std::ostream* out) { *out << c.name; }
};

class InstallSucceedsTest : public InstallTest,
                            public testing::WithParamInterface<SuccessCase> {};

// Only the executable's path drops a trailing backslash, and only one; the
// shortcuts keep the folder as chosen. Host paths take any number of
// separators, so the executable lands in the chosen folder either way.
INSTANTIATE_TEST_SUITE_P(
    Install, InstallSucceedsTest,
    testing::Values(SuccessCase{"NoShortcut", R"(c:\Program Files)", false, false},
                    SuccessCase{"DesktopShortcut", R"(c:\Program Files)", true, false},
                    SuccessCase{"StartMenuShortcut", R"(c:\Program Files)", false, true},
                    SuccessCase{"BothShortcuts", R"(c:\Program Files)", true, true},
                    SuccessCase{"OneTrailingBackslash", R"(c:\Program Files\)", true, true},
                    SuccessCase{"TwoTrailingBackslashes", R"(c:\Program Files\\)", true, true},
                    SuccessCase{"DriveRoot", R"(c:\)", true, false},
                    SuccessCase{"NonAsciiFolder", u8R"(c:\Program Files\Ünïcødé)", true, true}),
    testing::PrintToStringParamName());

TEST_P(InstallSucceedsTest, LogsEveryStepAndLeavesTheToolAndItsShortcuts)
{
    const SuccessCase& c = GetParam();
    GoToOptionsPage();
    fs::create_directories(OnDriveC(home, c.chosenFolder));
    ui->desktopBox()->SetValue(c.desktopBox);
    ui->startMenuBox()->SetValue(c.startMenuBox);
    InstallInto(c.chosenFolder);

    std::vector<const char*> lines = {kFolderCreated, kCopied};
    if (c.desktopBox)
        lines.push_back(kDesktopCreated);
    if (c.startMenuBox)
        lines.push_back(kStartMenuCreated);
    EXPECT_EQ(InstallLog(), Joined(lines) + kFinished);
    EXPECT_EQ(ui->installGauge()->GetRange(), static_cast<int>(lines.size()));
    EXPECT_EQ(ui->installGauge()->GetValue(), static_cast<int>(lines.size()));

    ExpectTheImage(OnDriveC(home, c.chosenFolder) / "QELVARO-102" / "QELVARO-102.exe");
    EXPECT_EQ(fs::is_regular_file(DesktopLink()), c.desktopBox);
    EXPECT_EQ(fs::is_regular_file(StartMenuLink()), c.startMenuBox);
    if (c.desktopBox)
        ExpectShortcut(DesktopLink(), c.chosenFolder);
    if (c.startMenuBox)
        ExpectShortcut(StartMenuLink(), c.chosenFolder);

    Click(ui->next());
    EXPECT_EQ(ui->pageState(), StateInstalled);
    EXPECT_TRUE(Visible(ui->installedPage()));
}

TEST_F(InstallTest, ReusesTheProductFolderAndReplacesAnOlderLongerExecutable)
{
    const fs::path folder = home.programFiles() / "QELVARO-102";
    fs::create_directories(folder);
    std::ofstream(folder / "QELVARO-102.exe", std::ios::binary)
        << std::string(ImageBytes().size() + 4096, 'x');
    GoToOptionsPage();
    InstallInto(R"(c:\Program Files)");

    EXPECT_EQ(InstallLog(), Joined({kFolderExists, kCopied, kDesktopCreated}) + kFinished);
    EXPECT_EQ(ui->installGauge()->GetValue(), 3);
    ExpectTheImage(folder / "QELVARO-102.exe");
    Click(ui->next());
    EXPECT_EQ(ui->pageState(), StateInstalled);
}

// ---------------------------------------------------------------------------
// Runs in which a step fails: each goes on to the next step, closes its log
// with the not-completed heading and ends on the not-completed page, whose
// log shows the failed steps' lines
// ---------------------------------------------------------------------------

enum class ExecutableAfter { Absent, Older, Image };
// Where the product folder belongs: what the case left there.
enum class ProductFolderPlace { Folder, Absent, UsersFile };

struct FailureCase
{
    const char* name;
    const char* chosenFolder;
    bool startMenuBox;
    // Makes the step fail; false when this machine allows no mount.
    bool (*prepare)(std::vector<fs::path>& mounts, const TempHome& home);
    // A missing desktop fails the check, so a case that needs it gone at
    // the run starts the run without the check.
    bool bypassCheck;
    std::vector<const char*> lines;
    int gaugeValue;
    // What the image step's file class tells the user, in this order.
    std::vector<const char*> toolkitMessages;
    ExecutableAfter executable;
    ProductFolderPlace productFolder = ProductFolderPlace::Folder;

    friend void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }
};

class InstallFailsTest : public InstallTest,
                         public testing::WithParamInterface<FailureCase> {};

INSTANTIATE_TEST_SUITE_P(
    Install, InstallFailsTest,
    testing::Values(
        FailureCase{"ReadOnlyExecutable", R"(c:\Program Files)", false,
                    [](std::vector<fs::path>& mounts, const TempHome& home) {
                        const fs::path folder = home.programFiles() / "QELVARO-102";
                        fs::create_directories(folder);
                        std::ofstream(folder / "QELVARO-102.exe") << kOlderExecutable;
                        return MountReadOnly(mounts, folder);
                    },
                    false, {kFolderExists, kNotCopied, kDesktopCreated},
                    2, {"can't open file"}, ExecutableAfter::Older},
        FailureCase{"DiskFullMidWrite", R"(c:\Program Files\Klein)", false,
                    [](std::vector<fs::path>& mounts, const TempHome& home) {
                        return MountTmpfs(mounts, home.programFiles() / "Klein", "size=1m");
                    },
                    false, {kFolderCreated, kNotCopied, kDesktopCreated},
                    2, {}, ExecutableAfter::Absent},
        FailureCase{"ReadOnlyChosenFolder", R"(c:\Program Files)", false,
                    [](std::vector<fs::path>& mounts, const TempHome& home) {
                        return MountReadOnly(mounts, home.programFiles());
                    },
                    false, {kFolderNotCreated, kNotCopied, kDesktopCreated},
                    2, {"can't create file", "can't open file"}, ExecutableAfter::Absent,
                    ProductFolderPlace::Absent},
        FailureCase{"StartMenuFolderMissing", R"(c:\Program Files)", true,
                    [](std::vector<fs::path>&, const TempHome& home) {
                        return fs::remove_all(home.startMenu()) > 0;
                    },
                    false, {kFolderCreated, kCopied, kDesktopCreated, kStartMenuNotCreated},
                    4, {}, ExecutableAfter::Image},
        FailureCase{"DesktopMissingAtTheRun", R"(c:\Program Files)", false,
                    [](std::vector<fs::path>&, const TempHome& home) {
                        return fs::remove_all(home.desktop()) > 0;
                    },
                    true, {kFolderCreated, kCopied, kDesktopNotCreated},
                    3, {}, ExecutableAfter::Image},
        FailureCase{"UsersFileWhereTheProductFolderBelongs", R"(c:\Program Files)", true,
                    [](std::vector<fs::path>&, const TempHome& home) {
                        std::ofstream(home.programFiles() / "QELVARO-102") << kUsersFile;
                        return true;
                    },
                    false,
                    {kFolderNotCreated, kNotCopied, kDesktopCreated, kStartMenuCreated},
                    3, {"can't create file", "can't open file"}, ExecutableAfter::Absent,
                    ProductFolderPlace::UsersFile}),
    testing::PrintToStringParamName());

TEST_P(InstallFailsTest, LogsTheFailureAndEndsNotCompleted)
{
    const FailureCase& c = GetParam();
    GoToOptionsPage();
    ui->startMenuBox()->SetValue(c.startMenuBox);
    const fs::path productFolder = OnDriveC(home, c.chosenFolder) / "QELVARO-102";
    fs::create_directories(productFolder.parent_path());
    if (!c.prepare(mounts, home))
        SKIP_UNLESS_CI("this machine does not let the test mount a file system");
    for (const char* message : c.toolkitMessages)
        ExpectToolkitMessage(message);
    InstallInto(c.chosenFolder, c.bypassCheck);

    EXPECT_EQ(InstallLog(), Joined(c.lines) + kNotCompleted);
    EXPECT_EQ(ui->installGauge()->GetRange(), static_cast<int>(c.lines.size()));
    EXPECT_EQ(ui->installGauge()->GetValue(), c.gaugeValue);
    std::string::size_type at = 0;
    for (const char* message : c.toolkitMessages)
    {
        at = log->text.find(message, at);
        EXPECT_NE(at, std::string::npos) << message << " in:\n" << log->text;
    }

    const fs::path executable = productFolder / "QELVARO-102.exe";
    switch (c.executable)
    {
    case ExecutableAfter::Absent:
        EXPECT_FALSE(fs::exists(executable)) << executable;
        break;
    case ExecutableAfter::Older:
        EXPECT_EQ(FileBytes(executable), kOlderExecutable);
        break;
    case ExecutableAfter::Image:
        ExpectTheImage(executable);
        break;
    }
    switch (c.productFolder)
    {
    case ProductFolderPlace::Folder:
        EXPECT_TRUE(fs::is_directory(productFolder));
        break;
    case ProductFolderPlace::Absent:
        EXPECT_FALSE(fs::exists(productFolder));
        break;
    case ProductFolderPlace::UsersFile:
        EXPECT_EQ(FileBytes(productFolder), kUsersFile);
        break;
    }
    EXPECT_EQ(fs::is_regular_file(DesktopLink()), Has(c.lines, kDesktopCreated));
    EXPECT_EQ(fs::is_regular_file(StartMenuLink()), Has(c.lines, kStartMenuCreated));

    Click(ui->next());
    EXPECT_EQ(ui->pageState(), StateInstallNotCompleted);
    EXPECT_TRUE(Visible(ui->notCompletedPage()));
    // The page speaks of the installation: only a failed removal relabels it.
    EXPECT_EQ(FlatLabel(ui->notCompletedHeading()), "Installatie niet voltooid.");
    EXPECT_EQ(FlatLabel(ui->notCompletedBody()),
              "QELVARO (1.0.2) is niet geinstalleerd op Uw computer.");
    EXPECT_TRUE(Visible(ui->checkLog()));
    EXPECT_EQ(ui->checkLog()->GetValue().utf8_string(), Joined(FailedLines(c.lines)));
    EXPECT_EQ(ui->next()->GetLabel(), "Beeindigen");
}
