// CreateShellLink on this build: each test works in a fresh wine prefix,
// every link it writes is read back by an independent reader, liblnk's
// lnkinfo, and every failure is checked to leave no file behind.

#include "shell_link.h"
#include "file_bytes.h"
#include "link_calls.h"
#include "lnkinfo_report.h"
#include "mounts.h"
#include "temp_home.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// ---------------------------------------------------------------------------
// Reading a link back with lnkinfo
// ---------------------------------------------------------------------------

// lnkinfo 20181227 prints the header's FileSize under "Show Window value"
// (liblnk_file_get_show_window_value returns the size field), so the show
// command is read from its place in the header, offset 0x3C.
std::uint32_t ShowCommandInHeader(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    unsigned char bytes[4] = {};
    file.seekg(0x3C);
    file.read(reinterpret_cast<char*>(bytes), sizeof bytes);
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

// Compares what lnkinfo reads from hostPath with what call passed.
void ExpectLinkReadsBack(const LinkCall& call, const std::string& hostPath)
{
    ASSERT_TRUE(fs::is_regular_file(hostPath)) << hostPath;
    const LnkinfoReport report = RunLnkinfo(hostPath);
    ASSERT_NE(report.exitStatus, 127) << "lnkinfo (liblnk-utils) is not installed";
    SCOPED_TRACE(hostPath + "\n" + report.messages);

    EXPECT_EQ(report.Value("Local path"), call.target);
    EXPECT_EQ(report.Value("Drive type"), "Fixed (3)");
    EXPECT_EQ(report.Value("Icon index"),
              std::to_string(*call.iconPath ? call.iconIndex : 0));
    EXPECT_EQ(ShowCommandInHeader(hostPath),
              call.showCommand == 0 ? 1u : static_cast<std::uint32_t>(call.showCommand));

    const auto expectOptional = [&report](const char* flag, const char* key,
                                          const std::string& expected) {
        EXPECT_EQ(report.contains.count(flag), expected.empty() ? 0u : 1u) << key;
        EXPECT_EQ(report.Value(key), expected.empty() ? "<not printed>" : expected);
    };
    expectOptional("Contains a description string", "Description", call.description);
    expectOptional("Contains a working directory string", "Working directory",
                   call.workingDirectory);

    // Arguments are stored even when empty. liblnk cannot convert a string
    // of no characters and stops printing there, before the icon location,
    // so a case with empty arguments has no icon path either.
    EXPECT_EQ(report.contains.count("Contains a command line arguments string"), 1u);
    if (*call.arguments || report.values.count("Command line arguments")) {
        EXPECT_EQ(report.Value("Command line arguments"), call.arguments);
        EXPECT_EQ(report.exitStatus, 0);
        expectOptional("Contains an icon location string", "Icon location", call.iconPath);
    } else {
        EXPECT_NE(report.messages.find("unable to print command line arguments"),
                  std::string::npos);
        EXPECT_STREQ(call.iconPath, "");
        EXPECT_EQ(report.contains.count("Contains an icon location string"), 0u);
    }
}

// ---------------------------------------------------------------------------
// The fixture: a fresh wine prefix with an empty c:\links
// ---------------------------------------------------------------------------

class ShellLinkTest : public testing::Test {
protected:
    void SetUp() override { fs::create_directories(links_); }
    void TearDown() override { UndoMounts(mounts_); }

    static std::vector<std::string> FolderContent(const std::string& folder)
    {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TempHome temp_;
    const std::string driveC_ = temp_.driveC().string();
    const std::string links_ = driveC_ + "/links";

    std::vector<fs::path> mounts_;
};

// Fills the file system that holds folder until it refuses another byte.
void FillFileSystem(const std::string& folder)
{
    const int file = open((folder + "/filler").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(file, 0);
    const std::vector<char> block(4096, 'x');
    for (std::size_t size : {block.size(), std::size_t(1)})
        while (write(file, block.data(), size) > 0) {
        }
    EXPECT_EQ(errno, ENOSPC);
    close(file);
}

// ---------------------------------------------------------------------------
// Arguments
// ---------------------------------------------------------------------------

TEST_F(ShellLinkTest, RefusesInvalidArgumentsAndTouchesNothing)
{
    std::vector<InvalidLinkCall> cases = InvalidLinkCalls();
    // This writer takes UTF-8: text that is not, one kind of fault per
    // argument.
    cases.insert(cases.end(), {
        {"truncated sequence in target", [](LinkCall& c) { c.target = "c:\\q\xC3"; }},
        {"overlong '/' in arguments", [](LinkCall& c) { c.arguments = "\xC0\xAF"; }},
        {"surrogate in link path", [](LinkCall& c) { c.link = "c:\\links\\\xED\xA0\x80.lnk"; }},
        {"0xFF in description", [](LinkCall& c) { c.description = "Q\xFF"; }},
        {"stray continuation byte in working directory",
         [](LinkCall& c) { c.workingDirectory = "c:\\\x80"; }},
        {"code above U+10FFFF in icon path",
         [](LinkCall& c) { c.iconPath = "c:\\\xF4\x90\x80\x80.ico"; }},
    });
    for (const auto& [name, spoil] : cases) {
        LinkCall call;
        spoil(call);
        EXPECT_EQ(call.Run(), kInvalidArgument) << name;
        EXPECT_TRUE(FolderContent(links_).empty()) << name;
    }
}

TEST_F(ShellLinkTest, WritesLinksThatLnkinfoReadsBack)
{
    struct SuccessCase {
        const char* linkName;
        std::function<void(LinkCall&)> change;
    };
    const SuccessCase cases[] = {
        {"Every property.lnk",
         [](LinkCall& c) {
             c.arguments = "--log \"c:\\temp\\q.log\" /x";
             c.showCommand = 3;  // SW_SHOWMAXIMIZED
             c.iconIndex = 2;
         }},
        {"Empty strings.lnk",
         [](LinkCall& c) {
             c.arguments = c.description = c.workingDirectory = c.iconPath = "";
             c.showCommand = 0;
         }},
        {"Icon index without icon.lnk",
         [](LinkCall& c) {
             c.iconPath = "";
             c.iconIndex = 3;
             c.showCommand = 7;  // SW_SHOWMINNOACTIVE
         }},
        {"\xC3\x9Cn\xC3\xAF" "c\xC3\xB8" "d\xC3\xA9.lnk",
         [](LinkCall& c) {
             c.target = "c:\\Program Files\\\xC3\x9Cn\xC3\xAF" "c\xC3\xB8" "d\xC3\xA9\\q.exe";
             c.arguments = "--naam=J\xC3\xBCrgen";
             c.description = "Qelvaro \xE2\x80\x94 \xE6\x97\xA5\xE6\x9C\xAC";
             c.workingDirectory = "c:\\Program Files\\\xC3\x9Cn\xC3\xAF" "c\xC3\xB8" "d\xC3\xA9";
             c.iconPath = "c:\\Program Files\\\xC3\x9Cn\xC3\xAF" "c\xC3\xB8" "d\xC3\xA9\\q.ico";
             c.iconIndex = 1;
         }},
    };
    for (const SuccessCase& row : cases) {
        SCOPED_TRACE(row.linkName);
        LinkCall call;
        row.change(call);
        const std::string linkPath = std::string("c:\\links\\") + row.linkName;
        call.link = linkPath.c_str();
        ASSERT_EQ(call.Run(), kLinkSaved);
        ExpectLinkReadsBack(call, links_ + "/" + row.linkName);
    }
    EXPECT_EQ(FolderContent(links_).size(), std::size(cases));
}

TEST_F(ShellLinkTest, OverwritesAnExistingLink)
{
    LinkCall call;
    call.description = "First";
    ASSERT_EQ(call.Run(), kLinkSaved);
    call.description = "Second";
    call.showCommand = 2;
    ASSERT_EQ(call.Run(), kLinkSaved);
    ExpectLinkReadsBack(call, links_ + "/Qelvaro.lnk");
    EXPECT_EQ(FolderContent(links_), std::vector<std::string>{"Qelvaro.lnk"});
}

TEST_F(ShellLinkTest, ThreadsWritingSideBySideDoNotDisturbEachOther)
{
    std::vector<std::string> descriptions;
    std::vector<std::string> linkPaths;
    for (int i = 0; i < 8; ++i) {
        descriptions.push_back("Link " + std::to_string(i));
        linkPaths.push_back("c:\\links\\" + descriptions.back() + ".lnk");
    }
    std::vector<HRESULT> results(descriptions.size(), -1);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < descriptions.size(); ++i)
        threads.emplace_back([&, i] {
            LinkCall call;
            call.description = descriptions[i].c_str();
            call.link = linkPaths[i].c_str();
            results[i] = call.Run();
        });
    for (std::thread& thread : threads)
        thread.join();

    for (std::size_t i = 0; i < descriptions.size(); ++i) {
        EXPECT_EQ(results[i], kLinkSaved);
        LinkCall call;
        call.description = descriptions[i].c_str();
        ExpectLinkReadsBack(call, links_ + "/" + descriptions[i] + ".lnk");
    }
    EXPECT_EQ(FolderContent(links_).size(), descriptions.size());
}

// MAX_PATH is 260 UTF-16 units with the terminating null: 259 characters.
// U+1D11E counts two units and 'ü' one, so counting bytes or code points
// instead would move the limit.
TEST_F(ShellLinkTest, LinkPathMayHave259Utf16Units)
{
    const std::string folder = "c:\\links\\";                     // 9 units
    const std::string start = "\xF0\x9D\x84\x9E" "\xC3\xBC";      // 3 units, 6 bytes
    const std::string longest = start + std::string(243, 'a') + ".lnk";  // 250 units
    const std::string tooLong = start + std::string(244, 'a') + ".lnk";  // 251 units

    LinkCall call;
    std::string linkPath = folder + tooLong;
    call.link = linkPath.c_str();
    EXPECT_EQ(call.Run(), kNameTooLong);
    EXPECT_TRUE(FolderContent(links_).empty());

    linkPath = folder + longest;
    call.link = linkPath.c_str();
    ASSERT_EQ(call.Run(), kLinkSaved);
    ExpectLinkReadsBack(call, links_ + "/" + longest);
}

// lnkinfo 20181227 decodes surrogate pairs wrongly, so this one is checked
// against the bytes: U+1D11E is D834 DD1E, stored little-endian after its
// count of two units.
TEST_F(ShellLinkTest, StoresCharactersBeyondTheBasicPlaneAsSurrogatePairs)
{
    LinkCall call;
    call.arguments = "\xF0\x9D\x84\x9E";
    ASSERT_EQ(call.Run(), kLinkSaved);
    const std::string content = FileBytes(links_ + "/Qelvaro.lnk");
    EXPECT_NE(content.find(std::string("\x02\x00\x34\xD8\x1E\xDD", 6)), std::string::npos);
}

// Readers that take only the ANSI path (wine's shell among them) must find
// the accented target in Windows-1252, not as question marks.
TEST_F(ShellLinkTest, AnsiTargetIsWindows1252)
{
    const struct
    {
        const char* target;
        std::string ansi;
    } cases[] = {
        {"c:\\Mesures\\caf\xC3\xA9\\m\xC3\xA8tre.exe", "c:\\Mesures\\caf\xE9\\m\xE8tre.exe"},
        {"c:\\Prijs \xE2\x82\xAC\\a.exe", "c:\\Prijs \x80\\a.exe"},
        {"c:\\\xD0\x9C\\\xF0\x9D\x84\x9E.exe", "c:\\?\\?.exe"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.target);
        LinkCall call;
        call.target = c.target;
        ASSERT_EQ(call.Run(), kLinkSaved);
        const std::string content = FileBytes(links_ + "/Qelvaro.lnk");
        EXPECT_NE(content.find(c.ansi + std::string(1, '\0')), std::string::npos);
    }
}

// ---------------------------------------------------------------------------
// Where the file cannot be written
// ---------------------------------------------------------------------------

TEST_F(ShellLinkTest, MissingOrUnmappedFolderIsPathNotFound)
{
    // With the current folder at c:\, a fallback to it would put
    // "links\Qelvaro.lnk" into c:\links.
    const fs::path currentFolder = fs::current_path();
    const std::vector<std::string> driveCBefore = FolderContent(driveC_);
    fs::current_path(driveC_);
    const char* linkPaths[] = {
        "c:\\no such folder\\Qelvaro.lnk",
        "q:\\Qelvaro.lnk",
        "\\\\server\\share\\Qelvaro.lnk",
        "links\\Qelvaro.lnk",
        "c:\\links\\",           // names a folder, not a file
        "c:\\links\\new\\",
        "c:\\links\\new\\..",
    };
    for (const char* linkPath : linkPaths) {
        LinkCall call;
        call.link = linkPath;
        EXPECT_EQ(call.Run(), kPathNotFound) << linkPath;
    }
    fs::current_path(currentFolder);
    EXPECT_TRUE(FolderContent(links_).empty());
    EXPECT_EQ(FolderContent(driveC_), driveCBefore);
}

TEST_F(ShellLinkTest, ReadOnlyFolderIsAccessDenied)
{
    if (!MountReadOnly(mounts_, links_ + "/read-only"))
        SKIP_UNLESS_CI("this machine does not allow a read-only bind mount");
    LinkCall call;
    call.link = "c:\\links\\read-only\\Qelvaro.lnk";
    EXPECT_EQ(call.Run(), kAccessDenied);
    EXPECT_TRUE(FolderContent(links_ + "/read-only").empty());
}

TEST_F(ShellLinkTest, FullDiskLeavesNoPartialFileAndKeepsTheOldLink)
{
    const std::string full = links_ + "/full";
    if (!MountTmpfs(mounts_, full, "size=64k"))
        SKIP_UNLESS_CI("this machine does not allow a tmpfs mount");
    LinkCall old;
    old.link = "c:\\links\\full\\Old.lnk";
    old.description = "Old";
    ASSERT_EQ(old.Run(), kLinkSaved);
    FillFileSystem(full);

    LinkCall fresh;
    fresh.link = "c:\\links\\full\\New.lnk";
    EXPECT_EQ(fresh.Run(), kDiskFull);

    LinkCall replacement = old;
    replacement.description = "A replacement that does not fit";
    EXPECT_EQ(replacement.Run(), kDiskFull);

    EXPECT_EQ(FolderContent(full), (std::vector<std::string>{"Old.lnk", "filler"}));
    ExpectLinkReadsBack(old, full + "/Old.lnk");
}

} // namespace
