// The Windows-to-host path mapping, with the environment given explicitly:
// drive letters, dosdevices links in a temporary wine prefix, and the
// user's desktop and Start Menu folders.

#include "drive_map.h"
#include "drive_z.h"
#include "temp_home.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <pwd.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Each test builds a DriveEnvironment by hand from a temporary home and prefix and calls the two
// mapping functions through ToHost and ToWindows, so results depend only on the folders and links
// the test creates.
class DriveMapTest : public testing::Test {
protected:
    // The mapping reads no environment variable; the temporary home only
    // provides the folders.
    void SetUp() override
    {
        environment_.home = temp_.home().string();
        environment_.winePrefix = temp_.prefix().string();
        // StartMenuFolderPath builds its profile path from this name; a test that clears it
        // expects an empty result.
        environment_.loginName = "jan";
        // An empty dosdevices folder: until LinkDrive adds a link, c: maps to the prefix's drive_c
        // and z: to the host root, as the first test shows.
        fs::create_directories(DosDevices());
    }

    std::string DosDevices() const { return environment_.winePrefix + "/dosdevices"; }

    void LinkDrive(const std::string& drive, const std::string& target)
    {
        // The link is named after the drive, such as "d:"; a relative target is resolved from
        // dosdevices, so "../drive_e" ends up as the prefix's drive_e.
        fs::create_directory_symlink(target, DosDevices() + "/" + drive);
    }

    void WriteUserDirs(const std::string& folder, const std::string& content)
    {
        fs::create_directories(folder);
        std::ofstream(folder + "/user-dirs.dirs") << content;
    }

    std::string ToHost(const std::string& windowsPath) const
    {
        return MapWindowsPathToHost(windowsPath, environment_);
    }

    std::string ToWindows(const std::string& hostPath) const
    {
        return MapHostPathToWindows(hostPath, environment_);
    }

    TempHome temp_;
    // root_ is initialised from temp_, which works only because temp_ is declared above it;
    // reordering these members would read a TempHome not yet built.
    const std::string root_ = temp_.root.string();
    DriveEnvironment environment_;
};

struct MappingCase {
    const char* windowsPath;
    const char* hostPath;  // a leading "C" stands for the prefix's drive_c;
                           // "" when the path must not map
};

// ---------------------------------------------------------------------------
// Windows path to host path
// ---------------------------------------------------------------------------

TEST_F(DriveMapTest, MapsDriveLettersWithoutDosDevicesLinks)
{
    const std::string driveC = environment_.winePrefix + "/drive_c";
    // Separators of either kind collapse, "." drops out and ".." climbs within the drive, so
    // c:\a\b\..\.. ends at drive_c; a path with no letter, an unmapped letter, or a climb above
    // the drive root gives an empty result.
    const MappingCase cases[] = {
        {"c:\\Program Files\\Qelvaro", "C/Program Files/Qelvaro"},
        {"C:\\Program Files\\Qelvaro", "C/Program Files/Qelvaro"},
        {"c:/Program Files/Qelvaro", "C/Program Files/Qelvaro"},
        {"c:\\\\Program Files\\\\\\Qelvaro\\\\", "C/Program Files/Qelvaro"},
        {"c:\\a/\\b\\", "C/a/b"},
        {"c:\\", "C"},
        {"c:", "C"},
        {"c:x", "C/x"},
        {"c:\\a\\.\\b\\.", "C/a/b"},
        {"c:\\a\\..\\b", "C/b"},
        {"c:\\a\\b\\..\\..", "C"},
        {"z:\\etc\\hosts", "/etc/hosts"},
        {"Z:\\", "/"},
        {"z:", "/"},
        // ".." may not climb out of a drive, not even on z:.
        {"c:\\..", ""},
        {"c:\\a\\..\\..\\drive_c\\x", ""},
        {"z:\\..\\etc", ""},
        // Drives nobody mapped.
        {"d:\\data", ""},
        {"Q:\\", ""},
        // No drive letter at all.
        {"\\\\server\\share\\x", ""},
        {"\\Program Files", ""},
        {"Program Files\\Qelvaro", ""},
        {"", ""},
        {"c", ""},
        {"1:\\x", ""},
        {":\\x", ""},
        {"\xC3\x9C:\\x", ""},
    };
    for (const MappingCase& row : cases) {
        // A leading "C" is swapped for the prefix's drive_c: "C/a/b" becomes the prefix plus
        // "/drive_c/a/b" and "C" alone becomes drive_c itself; an empty expectation stays empty,
        // meaning the path must not map.
        std::string expected = row.hostPath;
        if (expected.compare(0, 1, "C") == 0)
            expected = driveC + expected.substr(1);
        EXPECT_EQ(ToHost(row.windowsPath), expected) << row.windowsPath;
    }
}

TEST_F(DriveMapTest, FollowsDosDevicesLinks)
{
    // The dangling f: link still maps, so a target need not exist, and its trailing slash yields
    // no doubled separator in the result.
    fs::create_directories(root_ + "/media/data");
    LinkDrive("d:", root_ + "/media/data");          // absolute target
    LinkDrive("e:", "../drive_e");                   // relative to dosdevices
    LinkDrive("f:", root_ + "/not mounted/");        // dangling, trailing slash
    LinkDrive("c:", root_ + "/elsewhere");           // overrides drive_c

    const std::pair<std::string, std::string> cases[] = {
        {"d:\\x\\y", root_ + "/media/data/x/y"},
        {"D:\\x\\y", root_ + "/media/data/x/y"},
        {"e:\\Games", environment_.winePrefix + "/drive_e/Games"},
        {"f:\\a", root_ + "/not mounted/a"},
        {"c:\\Windows", root_ + "/elsewhere/Windows"},
        {"z:\\tmp", "/tmp"},
    };
    for (const auto& [windows, host] : cases)
        EXPECT_EQ(ToHost(windows), host) << windows;

    // A z: link moves z: as well.
    LinkDrive("z:", root_ + "/media");
    EXPECT_EQ(ToHost("z:\\data"), root_ + "/media/data");
}

TEST_F(DriveMapTest, PrefixDefaultsToDotWineInHomeAndMustBeAbsolute)
{
    // With no prefix given the default is .wine under home; a relative prefix leaves c: unmapped
    // while z: still maps to the host root, and without prefix or home c: cannot map at all.
    environment_.winePrefix.clear();
    EXPECT_EQ(ToHost("c:\\x"), environment_.home + "/.wine/drive_c/x");

    environment_.winePrefix = "relative/prefix";
    EXPECT_EQ(ToHost("c:\\x"), "");
    EXPECT_EQ(ToHost("z:\\x"), "/x");

    environment_.winePrefix.clear();
    environment_.home.clear();
    EXPECT_EQ(ToHost("c:\\x"), "");
}

// ---------------------------------------------------------------------------
// Host path to Windows path
// ---------------------------------------------------------------------------

TEST_F(DriveMapTest, ExpressesHostPathsOnTheDriveThatHoldsThem)
{
    const std::string driveC = environment_.winePrefix + "/drive_c";
    fs::create_directories(root_ + "/media/data/deeper");
    LinkDrive("d:", root_ + "/media");
    LinkDrive("e:", root_ + "/media/data");  // inside d:, so the longer root wins
    LinkDrive("g:", "../drive_g");

    // Repeated slashes, "." and ".." are normalised before matching, and a drive root comes out
    // with its backslash; drive roots match on whole path components, so "/media/database" is not
    // taken for a path under "/media/data". A relative or empty host path gives an empty result.
    const std::pair<std::string, std::string> cases[] = {
        {driveC + "/Program Files/Qelvaro", "c:\\Program Files\\Qelvaro"},
        {driveC + "//Program Files/./Qelvaro/", "c:\\Program Files\\Qelvaro"},
        {driveC, "c:\\"},
        {driveC + "/", "c:\\"},
        {root_ + "/media/x", "d:\\x"},
        {root_ + "/media/data/deeper", "e:\\deeper"},
        {root_ + "/media/database", "d:\\database"},  // not inside e:'s root
        {environment_.winePrefix + "/drive_g/x", "g:\\x"},
        {"/opt/tools", "z:\\opt\\tools"},
        {"/", "z:\\"},
        {"/usr//share/../lib/", "z:\\usr\\lib"},
        {"relative/folder", ""},
        {"", ""},
    };
    for (const auto& [host, windows] : cases)
        EXPECT_EQ(ToWindows(host), windows) << host;
}

// The folder chooser hands over the path the user walked, links included.
TEST_F(DriveMapTest, ResolvesLinksInTheExistingPartOfAHostPath)
{
    const std::string driveC = environment_.winePrefix + "/drive_c";
    fs::create_directories(driveC + "/Program Files");
    fs::create_directories(root_ + "/outside");
    LinkDrive("c:", "../drive_c");
    const std::string viaDevices = DosDevices() + "/c:";
    fs::create_directory_symlink(driveC + "/Program Files", root_ + "/programs");
    // This link leads out of drive_c, so a path through it maps by its canonical target onto z:
    // rather than staying on c:.
    fs::create_directory_symlink(root_ + "/outside", driveC + "/out");
    fs::create_directory_symlink(root_ + "/nowhere", driveC + "/dangling");

    const std::pair<std::string, std::string> cases[] = {
        {viaDevices + "/Program Files/QELVARO-102", "c:\\Program Files\\QELVARO-102"},
        {viaDevices + "/Program Files", "c:\\Program Files"},
        {viaDevices, "c:\\"},
        {viaDevices + "/", "c:\\"},
        {root_ + "/programs/QELVARO-102", "c:\\Program Files\\QELVARO-102"},
        {driveC + "/out/x", OnDriveZ(fs::canonical(root_ + "/outside").string() + "/x")},
        // Only the part that exists is resolved; the rest stands as named.
        {driveC + "/dangling/x", "c:\\dangling\\x"},
        {viaDevices + "/New Folder/../Program Files", "c:\\Program Files"},
    };
    for (const auto& [host, windows] : cases)
        EXPECT_EQ(ToWindows(host), windows) << host;

    // A prefix named through a link still holds its drive c:.
    fs::create_directory_symlink(environment_.winePrefix, root_ + "/prefix-link");
    environment_.winePrefix = root_ + "/prefix-link";
    // driveC still names the real prefix, so both the real path and the path through the link must
    // land on c:.
    EXPECT_EQ(ToWindows(driveC + "/Program Files"), "c:\\Program Files");
    EXPECT_EQ(ToWindows(root_ + "/prefix-link/drive_c/Program Files"), "c:\\Program Files");
}

TEST_F(DriveMapTest, PrefersDriveCOverZWhenBothHoldThePath)
{
    // With c: linked to the host root both c: and z: hold every path; the c: form is expected.
    LinkDrive("c:", "/");
    EXPECT_EQ(ToWindows("/etc"), "c:\\etc");
    EXPECT_EQ(ToWindows("/"), "c:\\");
}

TEST_F(DriveMapTest, FallsBackToZWhenNoDriveHoldsThePath)
{
    // z: now points at /media, which does not hold /opt/tools, yet the result is still expressed
    // on z:.
    LinkDrive("z:", root_ + "/media");
    EXPECT_EQ(ToWindows("/opt/tools"), "z:\\opt\\tools");
}

TEST_F(DriveMapTest, ChooserPathsSurviveTheRoundTrip)
{
    fs::create_directories(root_ + "/media/data");
    LinkDrive("d:", root_ + "/media/data");
    // Each path must map to Windows and back to exactly the same host string, non-ASCII names
    // included.
    const std::string chooserPaths[] = {
        environment_.winePrefix + "/drive_c/Program Files/Qelvaro",
        environment_.winePrefix + "/drive_c/Program Files/\xC3\x9Cn\xC3\xAF" "c\xC3\xB8" "d\xC3\xA9",
        root_ + "/media/data/Qelvaro",
        root_ + "/home/Qelvaro",
        "/opt/Qelvaro",
        "/",
    };
    for (const std::string& host : chooserPaths) {
        const std::string windows = ToWindows(host);
        // ASSERT ends the test at the first path with no Windows form, before the reverse mapping
        // is tried on an empty string.
        ASSERT_FALSE(windows.empty()) << host;
        EXPECT_EQ(ToHost(windows), host) << windows;
    }
    // The path under the d: link is expected on d:, not on z: where the host root would also hold
    // it.
    EXPECT_EQ(ToWindows(chooserPaths[2]), "d:\\Qelvaro");
}

// ---------------------------------------------------------------------------
// Special folders
// ---------------------------------------------------------------------------

TEST_F(DriveMapTest, DesktopComesFromUserDirsOrDefaultsToHomeDesktop)
{
    const std::string home = environment_.home;
    const std::string config = home + "/.config";
    struct DesktopCase {
        const char* description;
        const char* userDirs;  // nullptr: no user-dirs.dirs at all
        std::string desktop;   // host path
    };
    // A value counts only when quoted, under exactly this key, and either absolute or starting
    // with $HOME followed by a slash or its end; escaped quotes are unescaped and the last
    // matching line wins. Any other form leaves Desktop under home.
    const DesktopCase cases[] = {
        {"no file", nullptr, home + "/Desktop"},
        {"home-relative", "XDG_DESKTOP_DIR=\"$HOME/Bureaublad\"\n", home + "/Bureaublad"},
        {"absolute", "XDG_DESKTOP_DIR=\"/srv/desk\"\n", "/srv/desk"},
        {"among other keys",
         "# written by xdg-user-dirs-update\n"
         "XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n"
         "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
         "XDG_MUSIC_DIR=\"$HOME/Music\"\n",
         home + "/Schreibtisch"},
        {"key missing", "XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n", home + "/Desktop"},
        {"commented out", "# XDG_DESKTOP_DIR=\"$HOME/Old\"\n", home + "/Desktop"},
        {"longer key", "XDG_DESKTOP_DIRS=\"$HOME/Other\"\n", home + "/Desktop"},
        {"later line wins",
         "XDG_DESKTOP_DIR=\"$HOME/First\"\nXDG_DESKTOP_DIR=\"$HOME/Second\"\n",
         home + "/Second"},
        {"blanks and escapes", "  XDG_DESKTOP_DIR = \"$HOME/My \\\"Desk\\\"\"\n",
         home + "/My \"Desk\""},
        {"home itself", "XDG_DESKTOP_DIR=\"$HOME/\"\n", home},
        {"relative value", "XDG_DESKTOP_DIR=\"Desktop2\"\n", home + "/Desktop"},
        {"unquoted", "XDG_DESKTOP_DIR=$HOME/Unquoted\n", home + "/Desktop"},
        {"unterminated", "XDG_DESKTOP_DIR=\"$HOME/Open\n", home + "/Desktop"},
        {"$HOMEWORK is not $HOME", "XDG_DESKTOP_DIR=\"$HOMEWORK/x\"\n", home + "/Desktop"},
        {"non-ASCII", "XDG_DESKTOP_DIR=\"$HOME/\xC3\x9C\"\n", home + "/\xC3\x9C"},
    };
    for (const DesktopCase& row : cases) {
        // The config folder is removed for every row so a user-dirs file from an earlier row
        // cannot leak into a row that expects none.
        fs::remove_all(config);
        if (row.userDirs)
            WriteUserDirs(config, row.userDirs);
        // The expected host folder is passed through OnDriveZ, since DesktopFolderPath returns a
        // Windows-side path, as the drive_c case below shows.
        EXPECT_EQ(DesktopFolderPath(environment_), OnDriveZ(row.desktop)) << row.description;
    }
}

TEST_F(DriveMapTest, DesktopHonoursXdgConfigHome)
{
    WriteUserDirs(environment_.home + "/.config", "XDG_DESKTOP_DIR=\"$HOME/Default\"\n");
    WriteUserDirs(root_ + "/config", "XDG_DESKTOP_DIR=\"$HOME/Chosen\"\n");
    environment_.xdgConfigHome = root_ + "/config";
    EXPECT_EQ(DesktopFolderPath(environment_), OnDriveZ(environment_.home + "/Chosen"));

    // A relative XDG_CONFIG_HOME is ignored, as the convention says.
    environment_.xdgConfigHome = "config";
    EXPECT_EQ(DesktopFolderPath(environment_), OnDriveZ(environment_.home + "/Default"));
}

TEST_F(DriveMapTest, DesktopInsideThePrefixIsOnDriveC)
{
    environment_.winePrefix = environment_.home + "/.wine";
    // The desktop lies inside the prefix's drive_c, so it is expressed on c: rather than on z:.
    WriteUserDirs(environment_.home + "/.config",
                  "XDG_DESKTOP_DIR=\"$HOME/.wine/drive_c/users/jan/Desktop\"\n");
    EXPECT_EQ(DesktopFolderPath(environment_), "c:\\users\\jan\\Desktop");
}

TEST_F(DriveMapTest, DesktopIsEmptyWithoutAHome)
{
    environment_.home.clear();
    // Without a home there is no default Desktop folder and no $HOME to expand, so the result is
    // empty.
    EXPECT_EQ(DesktopFolderPath(environment_), "");
}

TEST_F(DriveMapTest, StartMenuIsUnderTheLoginNamesProfile)
{
    // The Start Menu is built on c: under the login name's profile; no login name gives an empty
    // path.
    EXPECT_EQ(StartMenuFolderPath(environment_),
              "c:\\users\\jan\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu");
    environment_.loginName.clear();
    EXPECT_EQ(StartMenuFolderPath(environment_), "");
}

// ---------------------------------------------------------------------------
// The process environment
// ---------------------------------------------------------------------------

// As wine does, the home comes from the password database when HOME gives
// none. The temporary home puts HOME back.
TEST_F(DriveMapTest, HomeWithoutHomeVariableComesFromThePasswordDatabase)
{
    const passwd* account = getpwuid(getuid());
    ASSERT_NE(account, nullptr);
    const std::string databaseHome = account->pw_dir;

    // An unset HOME and an empty HOME both fall back to the database; a non-empty HOME is taken as
    // it is.
    unsetenv("HOME");
    EXPECT_EQ(CurrentDriveEnvironment().home, databaseHome);
    setenv("HOME", "", 1);
    EXPECT_EQ(CurrentDriveEnvironment().home, databaseHome);
    setenv("HOME", root_.c_str(), 1);
    EXPECT_EQ(CurrentDriveEnvironment().home, root_);
}

} // namespace
