// The platform layer as the wizard calls it: wxString in and out, the real
// process environment read on every call, folders made on a temporary home.

#include "platform.h"
#include "drive_z.h"
#include "temp_home.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include <pwd.h>
#include <unistd.h>

#include <wx/filefn.h>

namespace fs = std::filesystem;

namespace {

wxString Utf8(const std::string& text)
{
    return wxString::FromUTF8(text.c_str());
}

// "Ünïcødé" in UTF-8.
const std::string kNonAscii = "\xC3\x9Cn\xC3\xAF" "c\xC3\xB8" "d\xC3\xA9";

// The temporary home restores HOME, WINEPREFIX, XDG_CONFIG_HOME, USER and
// LOGNAME, so the tests may change them freely.
class PlatformTest : public testing::Test {
protected:
    static void WriteUserDirs(const std::string& configFolder, const std::string& desktop)
    {
        fs::create_directories(configFolder);
        std::ofstream(configFolder + "/user-dirs.dirs")
            << "XDG_DESKTOP_DIR=\"" << desktop << "\"\n";
    }

    TempHome temp_;
    const std::string home_ = temp_.home().string();
    const std::string driveC_ = temp_.driveC().string();
};

// ---------------------------------------------------------------------------
// Special folders
// ---------------------------------------------------------------------------

TEST_F(PlatformTest, DesktopIsLookedUpAnewOnEveryCall)
{
    const std::string config = home_ + "/.config";
    EXPECT_EQ(GetSpecialFolderPath(CSIDL_DESKTOP), Utf8(OnDriveZ(home_ + "/Desktop")));

    WriteUserDirs(config, "$HOME/Bureaublad");
    EXPECT_EQ(GetSpecialFolderPath(CSIDL_DESKTOP), Utf8(OnDriveZ(home_ + "/Bureaublad")));

    WriteUserDirs(config, driveC_ + "/users/tester/" + kNonAscii);
    EXPECT_EQ(GetSpecialFolderPath(CSIDL_DESKTOP), Utf8("c:\\users\\tester\\" + kNonAscii));

    const std::string otherHome = temp_.root.string() + "/other home";
    setenv("HOME", otherHome.c_str(), 1);
    EXPECT_EQ(GetSpecialFolderPath(CSIDL_DESKTOP), Utf8(OnDriveZ(otherHome + "/Desktop")));

    // The first home's user-dirs.dirs again, with $HOME now the other home.
    WriteUserDirs(config, "$HOME/Bureaublad");
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    EXPECT_EQ(GetSpecialFolderPath(CSIDL_DESKTOP), Utf8(OnDriveZ(otherHome + "/Bureaublad")));

    // The prefix follows HOME when WINEPREFIX is not set.
    unsetenv("WINEPREFIX");
    WriteUserDirs(config, "$HOME/.wine/drive_c/users/tester/Desktop");
    EXPECT_EQ(GetSpecialFolderPath(CSIDL_DESKTOP), "c:\\users\\tester\\Desktop");
}

TEST_F(PlatformTest, StartMenuFollowsTheLoginName)
{
    const wxString tail = "\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu";
    EXPECT_EQ(GetSpecialFolderPath(CSIDL_STARTMENU), "c:\\users\\tester" + tail);

    setenv("USER", "jan", 1);
    EXPECT_EQ(GetSpecialFolderPath(CSIDL_STARTMENU), "c:\\users\\jan" + tail);

    unsetenv("USER");
    setenv("LOGNAME", "piet", 1);
    EXPECT_EQ(GetSpecialFolderPath(CSIDL_STARTMENU), "c:\\users\\piet" + tail);

    unsetenv("LOGNAME");
    const passwd* account = getpwuid(getuid());
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(GetSpecialFolderPath(CSIDL_STARTMENU),
              "c:\\users\\" + Utf8(account->pw_name) + tail);
}

TEST_F(PlatformTest, OtherFoldersHaveNoPath)
{
    EXPECT_EQ(GetSpecialFolderPath(0x0005), "");  // CSIDL_PERSONAL
    EXPECT_EQ(GetSpecialFolderPath(-1), "");
}

// ---------------------------------------------------------------------------
// Folders and paths
// ---------------------------------------------------------------------------

TEST_F(PlatformTest, MakeDirectoryCreatesOneLevelOnAMappedDrive)
{
    // The current folder is the temporary root, so a fallback to it would
    // show there.
    const fs::path currentFolder = fs::current_path();
    fs::current_path(temp_.root);
    struct Case {
        std::string path;
        int result;
        std::string created;  // host folder that must exist afterwards, if any
    };
    const Case cases[] = {
        {"c:\\Qelvaro", 0, driveC_ + "/Qelvaro"},
        {"C:\\Tools", 0, driveC_ + "/Tools"},
        {"c:\\Tools\\" + kNonAscii + "\\", 0, driveC_ + "/Tools/" + kNonAscii},
        {"c:\\Qelvaro", -1, ""},                // exists already
        {"c:\\missing\\Qelvaro", -1, ""},       // one level only
        {"q:\\Qelvaro", -1, ""},                // no such drive
        {"relative", -1, ""},                   // no drive at all
        {"c:\\..\\escape", -1, ""},
    };
    for (const Case& row : cases) {
        errno = 0;
        EXPECT_EQ(MakeDirectory(Utf8(row.path)), row.result) << row.path;
        if (row.result != 0) {
            EXPECT_NE(errno, 0) << row.path;
        }
        if (!row.created.empty()) {
            EXPECT_TRUE(fs::is_directory(row.created)) << row.path;
        }
    }
    fs::current_path(currentFolder);
    EXPECT_FALSE(fs::exists(driveC_ + "/missing"));
    EXPECT_FALSE(fs::exists(temp_.root / "relative"));
    EXPECT_FALSE(fs::exists(temp_.prefix() / "escape"));
}

TEST_F(PlatformTest, HostAndWindowsPathsRoundTripNonAsciiFolders)
{
    const wxString windowsPath = Utf8("c:\\Program Files\\" + kNonAscii);
    const std::string hostPath = driveC_ + "/Program Files/" + kNonAscii;

    EXPECT_EQ(HostPath(windowsPath), Utf8(hostPath));
    EXPECT_EQ(WindowsPath(Utf8(hostPath)), windowsPath);
    EXPECT_EQ(WindowsPath(HostPath(windowsPath)), windowsPath);

    ASSERT_EQ(MakeDirectory(windowsPath), 0);
    EXPECT_TRUE(wxDirExists(HostPath(windowsPath)));
    EXPECT_TRUE(fs::is_directory(hostPath));

    EXPECT_EQ(WindowsPath("/"), "z:\\");
    EXPECT_EQ(HostPath("q:\\Program Files"), "");
    EXPECT_FALSE(wxDirExists(HostPath("q:\\")));
}

TEST_F(PlatformTest, NarrowTextIsUtf8)
{
    EXPECT_EQ(NarrowText(Utf8("c:\\" + kNonAscii)), "c:\\" + kNonAscii);
    EXPECT_EQ(NarrowText(wxString(L"\u00DC")), "\xC3\x9C");
}

} // namespace
