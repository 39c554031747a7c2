// The platform layer as the wizard calls it: wxString in and out, the real
// process environment read on every call, folders made on a temporary home.

#include "platform.h"
#include "drive_z.h"
#include "file_access.h"
#include "mounts.h"
#include "print_presence.h"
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

// A refused lookup must never read as an absent name: the removal would
// take a file it cannot see for one that is gone.
TEST_F(PlatformTest, WhatIsAtTellsAnAbsentNameFromOneItCannotLookAt)
{
    const fs::path root = temp_.root / ("looked at " + kNonAscii);
    fs::create_directories(root / "folder");
    std::ofstream(root / "file") << "x";
    fs::create_symlink(root / "folder", root / "link to folder");
    fs::create_symlink(root / "gone", root / "dangling link");
    fs::create_symlink(root / "loop", root / "loop");
    fs::create_directories(root / "unsearchable" / "folder");
    std::ofstream(root / "unsearchable" / "file") << "x";
    // Listed but not searched: its names can be read, not looked at.
    fs::permissions(root / "unsearchable", fs::perms(0666));

    using P = PathPresence;
    struct Case {
        std::string path;  // under root; empty: the empty path itself
        PathPresence followed;
        PathPresence notFollowed;
    };
    const Case cases[] = {
        {"", P::Nothing, P::Nothing},
        {"folder", P::Folder, P::Folder},
        {"file", P::NotFolder, P::NotFolder},
        {"link to folder", P::Folder, P::NotFolder},
        {"dangling link", P::Nothing, P::NotFolder},
        {"missing", P::Nothing, P::Nothing},
        {"missing/file", P::Nothing, P::Nothing},
        {"file/file", P::Nothing, P::Nothing},
        {"loop", P::CannotTell, P::NotFolder},
        {"unsearchable", P::Folder, P::Folder},
        {"unsearchable/file", P::CannotTell, P::CannotTell},
        {"unsearchable/folder", P::CannotTell, P::CannotTell},
        {"unsearchable/missing", P::CannotTell, P::CannotTell},
    };
    const FileModesEnforced fileModes;
    if (!fileModes.enforced())
        SKIP_UNLESS_CI("this thread cannot give up the capabilities that override file modes");
    for (const Case& row : cases) {
        const wxString path = row.path.empty() ? wxString() : Utf8((root / row.path).string());
        EXPECT_EQ(WhatIsAt(path, LinkHandling::Follow), row.followed) << row.path;
        EXPECT_EQ(WhatIsAt(path, LinkHandling::DoNotFollow), row.notFollowed) << row.path;
    }
}

TEST_F(PlatformTest, NarrowTextIsUtf8)
{
    EXPECT_EQ(NarrowText(Utf8("c:\\" + kNonAscii)), "c:\\" + kNonAscii);
    EXPECT_EQ(NarrowText(wxString(L"\u00DC")), "\xC3\x9C");
}

} // namespace
