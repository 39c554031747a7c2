// The platform layer on Windows: special folders as the shell reports them,
// the C runtime's one-level _mkdir, what is at a path, paths passed through
// unchanged, and narrow text in the ANSI code page.

#include "platform.h"
#include "print_presence.h"

#include <gtest/gtest.h>

#include <shlobj.h>
#include <windows.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace
{
// The folder as the shell's newer call reports it, for comparison.
wxString ShellFolder(int folder)
{
    wchar_t path[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, folder, nullptr, SHGFP_TYPE_CURRENT, path)))
        return wxString();
    return wxString(path);
}

// The text in the ANSI code page, or nothing when the code page cannot hold
// all of it.
std::string AnsiForm(const wxString& text)
{
    char ansi[MAX_PATH] = {};
    BOOL lossy = FALSE;
    WideCharToMultiByte(CP_ACP, 0, text.wc_str(), -1, ansi, sizeof ansi, nullptr, &lossy);
    return lossy ? std::string() : std::string(ansi);
}

TEST(PlatformWinTest, SpecialFoldersAreTheShellsOwn)
{
    for (const int folder : {CSIDL_DESKTOP, CSIDL_STARTMENU})
    {
        const wxString path = GetSpecialFolderPath(folder);
        EXPECT_FALSE(path.empty()) << folder;
        EXPECT_EQ(path, ShellFolder(folder)) << folder;
        EXPECT_TRUE(fs::is_directory(path.ToStdWstring())) << path;
    }
}

TEST(PlatformWinTest, FoldersWithoutAPathAreEmpty)
{
    // "This PC" is a shell folder with no file-system path; 0xFF names none.
    EXPECT_EQ(GetSpecialFolderPath(CSIDL_DRIVES), wxString());
    EXPECT_EQ(GetSpecialFolderPath(0xFF), wxString());
}

class MakeDirectoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static std::atomic<int> counter{0};
        folder = fs::temp_directory_path() / ("qelvaro-platform-" +
                                              std::to_string(GetCurrentProcessId()) + "-" +
                                              std::to_string(++counter));
        fs::remove_all(folder);
        ASSERT_TRUE(fs::create_directories(folder));
    }

    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    wxString Path(const wxString& name) const { return wxString(folder.wstring()) + "\\" + name; }

    fs::path folder;
};

TEST_F(MakeDirectoryTest, CreatesOneLevelOnly)
{
    EXPECT_EQ(MakeDirectory(Path("QELVARO-102")), 0);
    EXPECT_TRUE(fs::is_directory(folder / "QELVARO-102"));

    EXPECT_EQ(MakeDirectory(Path("QELVARO-102")), -1) << "an existing folder";
    EXPECT_EQ(MakeDirectory(Path("missing\\QELVARO-102")), -1) << "two levels";
    EXPECT_FALSE(fs::exists(folder / "missing"));
}

TEST_F(MakeDirectoryTest, TakesNamesInTheAnsiCodePage)
{
    const wxString name = wxString::FromUTF8("Caf\xC3\xA9");
    if (AnsiForm(name).empty())
        GTEST_SKIP() << "the ANSI code page " << GetACP() << " has no e with acute";

    EXPECT_EQ(MakeDirectory(Path(name)), 0);
    EXPECT_TRUE(fs::is_directory(folder / name.ToStdWstring()));
}

// Only an absent name, or a folder missing on its way, is Nothing; any
// other refusal of the lookup tells nothing.
using WhatIsAtTest = MakeDirectoryTest;

TEST_F(WhatIsAtTest, TellsAnAbsentNameFromOneItCannotLookAt)
{
    fs::create_directories(folder / "folder");
    std::ofstream(folder / "file") << "x";

    using P = PathPresence;
    const struct
    {
        const char* name;  // under the folder; empty: the empty path itself
        PathPresence presence;
    } cases[] = {
        {"", P::Nothing},
        {"folder", P::Folder},
        {"file", P::NotFolder},
        {"missing", P::Nothing},
        {"missing\\file", P::Nothing},
        {"file\\file", P::Nothing},
        // Refused as a name no file may have, not as an absent one.
        {"fi?le", P::CannotTell},
        {"file\\<file>", P::CannotTell},
    };
    for (const auto& row : cases)
    {
        const wxString path = *row.name ? Path(row.name) : wxString();
        for (const LinkHandling links : {LinkHandling::Follow, LinkHandling::DoNotFollow})
            EXPECT_EQ(WhatIsAt(path, links), row.presence) << row.name;
    }
}

TEST(PlatformWinTest, PathsPassThroughUnchanged)
{
    for (const char* path : {R"(c:\Program Files\QELVARO-102)", R"(q:\no drive)", "",
                             R"(\\server\share\x)"})
    {
        EXPECT_EQ(HostPath(path), wxString(path));
        EXPECT_EQ(WindowsPath(path), wxString(path));
    }
}

TEST(PlatformWinTest, NarrowTextIsTheAnsiCodePage)
{
    const wxString text = wxString::FromUTF8("c:\\Mesures\\caf\xC3\xA9");
    const std::string expected = AnsiForm(text);
    if (expected.empty())
        GTEST_SKIP() << "the ANSI code page " << GetACP() << " has no e with acute";

    EXPECT_EQ(NarrowText(text), expected);
    EXPECT_EQ(NarrowText("c:\\Program Files"), "c:\\Program Files");
}
}  // namespace
