// CreateShellLink through the real shell-link object. Every link is read
// back by the shell itself (IShellLinkW and IPersistFile::Load) and, under
// wine, by lnkinfo on the host; the native writer (shell_link_posix.cpp)
// writes the same calls, and lnkinfo and the shell must find the same
// values in its links as in the shell's.

#include "shell_link.h"
#include "link_calls.h"
#include "lnkinfo_report.h"

#include <gtest/gtest.h>

#include <objbase.h>
#include <objidl.h>
#include <shlobj.h>
#include <windows.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace
{
// ---------------------------------------------------------------------------
// Calls and what they leave in a link
// ---------------------------------------------------------------------------

// One call's arguments, as UTF-8 text.
struct LinkCase
{
    const char* name;
    const char* target;
    const char* arguments;
    const char* description;
    int showCommand;
    const char* workingDirectory;
    const char* iconPath;
    int iconIndex;
};

const LinkCase kCalls[] = {
    // The call the installation makes.
    {"Installed", R"(c:\Program Files\QELVARO-102\QELVARO-102.exe)", "",
     "Software for QELVARO 2-axis inclinometer", SW_SHOWNORMAL,
     R"(c:\Program Files\QELVARO-102)", R"(c:\Program Files\QELVARO-102\QELVARO-102.exe)", 0},
    {"EveryProperty", R"(c:\Meters\meter.exe)", R"(/port COM1 "two words")", "Meter",
     SW_SHOWMINNOACTIVE, R"(c:\Meters)", R"(c:\Meters\icons.dll)", 3},
    {"Maximised", R"(c:\Meters\meter.exe)", "-v", "Meter, large", SW_SHOWMAXIMIZED,
     R"(c:\Meters\data)", R"(c:\Meters\meter.exe)", 1},
    // Empty strings and show command 0 leave the link's defaults.
    {"OnlyTheTarget", R"(c:\Meters\meter.exe)", "", "", 0, "", "", 0},
    {"TargetAndArguments", R"(c:\Meters\meter.exe)", "--calibrate", "", 0, "", "", 0},
    // Text outside ASCII passes through the ANSI code page.
    {"NonAsciiText", "c:\\Mesures\\caf\xC3\xA9\\m\xC3\xA8tre.exe", "--unit=\xC2\xB5m",
     "Inclinom\xC3\xA8tre", SW_SHOWNORMAL, "c:\\Mesures\\caf\xC3\xA9",
     "c:\\Mesures\\caf\xC3\xA9\\m\xC3\xA8tre.exe", 2},
};

std::string CallName(const ::testing::TestParamInfo<LinkCase>& info)
{
    return info.param.name;
}

void PrintTo(const LinkCase& call, std::ostream* os)
{
    *os << call.name;
}

// The properties of a saved link, as UTF-8 text.
struct LinkProperties
{
    std::string target;
    std::string arguments;
    std::string description;
    std::string workingDirectory;
    std::string iconPath;
    int iconIndex = -1;
    int showCommand = -1;
};

// What the shell reads from a link that call wrote: the call's values,
// with the defaults where it left a property unset.
LinkProperties Expected(const LinkCase& call)
{
    return {call.target,
            call.arguments,
            call.description,
            call.workingDirectory,
            call.iconPath,
            *call.iconPath ? call.iconIndex : 0,
            call.showCommand > 0 ? call.showCommand : SW_SHOWNORMAL};
}

void ExpectSameProperties(const LinkProperties& actual, const LinkProperties& expected)
{
    EXPECT_EQ(actual.target, expected.target);
    EXPECT_EQ(actual.arguments, expected.arguments);
    EXPECT_EQ(actual.description, expected.description);
    EXPECT_EQ(actual.workingDirectory, expected.workingDirectory);
    EXPECT_EQ(actual.iconPath, expected.iconPath);
    EXPECT_EQ(actual.iconIndex, expected.iconIndex);
    EXPECT_EQ(actual.showCommand, expected.showCommand);
}

// ---------------------------------------------------------------------------
// Text
// ---------------------------------------------------------------------------

std::wstring Wide(const std::string& text, UINT codePage)
{
    std::wstring wide(text.size() + 1, L'\0');
    const int length = MultiByteToWideChar(codePage, 0, text.c_str(), -1, wide.data(),
                                           static_cast<int>(wide.size()));
    wide.resize(length > 0 ? length - 1 : 0);
    return wide;
}

std::string Narrow(const std::wstring& text, UINT codePage)
{
    const int size =
        WideCharToMultiByte(codePage, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string narrow(size > 0 ? size : 1, '\0');
    WideCharToMultiByte(codePage, 0, text.c_str(), -1, narrow.data(), size, nullptr, nullptr);
    narrow.resize(size > 0 ? size - 1 : 0);
    return narrow;
}

std::string Utf8(const std::wstring& text)
{
    return Narrow(text, CP_UTF8);
}

// CreateShellLink takes the ANSI code page. False when the text has a
// character the code page cannot hold.
bool Ansi(const std::string& utf8, std::string& ansi)
{
    const std::wstring wide = Wide(utf8, CP_UTF8);
    BOOL lossy = FALSE;
    const int size =
        WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, nullptr, 0, nullptr, &lossy);
    ansi = Narrow(wide, CP_ACP);
    return size > 0 && !lossy;
}

// ---------------------------------------------------------------------------
// wine and its host
// ---------------------------------------------------------------------------

// wine's own exports for crossing between its paths and the host's; absent
// on Windows.
using UnixFileName = char*(CDECL*)(const wchar_t*);
using DosFileName = wchar_t*(CDECL*)(const char*);

UnixFileName UnixFileNameFunction()
{
    return reinterpret_cast<UnixFileName>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
}

bool UnderWine()
{
    return UnixFileNameFunction() != nullptr;
}

// ---------------------------------------------------------------------------
// The shell's view of a link
// ---------------------------------------------------------------------------

// The ShowCommand field of the link's header, at offset 0x3C.
int HeaderShowCommand(const fs::path& link)
{
    std::ifstream file(link, std::ios::binary);
    unsigned char bytes[4] = {};
    file.seekg(0x3C);
    file.read(reinterpret_cast<char*>(bytes), sizeof bytes);
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | bytes[3] << 24;
}

// Loads the link with the shell's own object; false when it cannot.
bool ReadWithShell(const fs::path& link, LinkProperties& properties)
{
    IShellLinkW* shellLink = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&shellLink))))
        return false;
    IPersistFile* file = nullptr;
    bool loaded = SUCCEEDED(
        shellLink->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)));
    loaded = loaded && SUCCEEDED(file->Load(link.wstring().c_str(), STGM_READ));
    if (loaded)
    {
        // INFOTIPSIZE is the longest text a link holds.
        wchar_t text[INFOTIPSIZE];
        const auto read = [&text](HRESULT result) {
            return SUCCEEDED(result) ? Utf8(text) : std::string("<unreadable>");
        };
        text[0] = L'\0';
        properties.target = read(shellLink->GetPath(text, INFOTIPSIZE, nullptr, SLGP_RAWPATH));
        text[0] = L'\0';
        properties.arguments = read(shellLink->GetArguments(text, INFOTIPSIZE));
        text[0] = L'\0';
        properties.description = read(shellLink->GetDescription(text, INFOTIPSIZE));
        text[0] = L'\0';
        properties.workingDirectory = read(shellLink->GetWorkingDirectory(text, INFOTIPSIZE));
        text[0] = L'\0';
        properties.iconPath =
            read(shellLink->GetIconLocation(text, INFOTIPSIZE, &properties.iconIndex));
        shellLink->GetShowCmd(&properties.showCommand);
        // wine 8 does not load the show command (GetShowCmd then says
        // SW_SHOWNORMAL), so there it is read from the link's header.
        if (UnderWine())
            properties.showCommand = HeaderShowCommand(link);
    }
    if (file != nullptr)
        file->Release();
    shellLink->Release();
    return loaded;
}

std::string HostPath(const fs::path& path)
{
    char* host = UnixFileNameFunction()(path.wstring().c_str());
    std::string result = host != nullptr ? host : "";
    HeapFree(GetProcessHeap(), 0, host);
    return result;
}

std::wstring WindowsPathOfHost(const std::string& hostPath)
{
    const auto function = reinterpret_cast<DosFileName>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_dos_file_name")));
    wchar_t* path = function(hostPath.c_str());
    std::wstring result = path != nullptr ? path : L"";
    HeapFree(GetProcessHeap(), 0, path);
    return result;
}

// Runs a /bin/sh command on the host and returns what it printed. wine
// starts host programs itself, but it neither connects their output to a
// pipe nor says when they end, so the command writes into a file that is
// renamed into place once it is complete.
std::string RunOnHost(const fs::path& folder, const std::string& command)
{
    static std::atomic<int> counter{0};
    const fs::path base = folder / ("host-" + std::to_string(++counter));
    const fs::path output = base.string() + ".out";
    {
        std::ofstream script(base.string() + ".sh", std::ios::binary);
        script << "export LC_ALL=C.UTF-8\n{ " << command << "\n} > "
               << ShellQuoted(HostPath(output) + ".part") << " 2>&1\nmv "
               << ShellQuoted(HostPath(output) + ".part") << " "
               << ShellQuoted(HostPath(output)) << "\n";
    }
    // wine hands the arguments to a host program as they are.
    std::wstring commandLine =
        L"sh \"" + Wide(HostPath(base.string() + ".sh"), CP_UTF8) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    const std::wstring shell = WindowsPathOfHost("/bin/sh");
    if (!CreateProcessW(shell.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process))
        return "<the host's /bin/sh did not start>";
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    for (int waited = 0; !fs::exists(output) && waited < 60000; waited += 20)
        Sleep(20);
    std::ifstream file(output, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return file ? text.str() : "<the host command did not finish>";
}

// lnkinfo on the host; RunOnHost gives no exit status.
LnkinfoReport RunLnkinfo(const fs::path& folder, const fs::path& link)
{
    return ParseLnkinfoReport(RunOnHost(folder, "lnkinfo " + ShellQuoted(HostPath(link))), -1);
}

// The values lnkinfo shows for a link that call wrote.
std::map<std::string, std::string> LnkinfoValues(const LnkinfoReport& report)
{
    std::map<std::string, std::string> values;
    for (const char* key : {"Local path", "Working directory", "Description",
                            "Command line arguments", "Icon location", "Icon index"})
        values[key] = report.Value(key);
    return values;
}

std::map<std::string, std::string> ExpectedLnkinfoValues(const LinkCase& call)
{
    const auto optional = [](const char* text) {
        return *text ? std::string(text) : std::string("<not printed>");
    };
    return {{"Local path", call.target},
            {"Working directory", optional(call.workingDirectory)},
            {"Description", optional(call.description)},
            {"Command line arguments", call.arguments},
            {"Icon location", optional(call.iconPath)},
            {"Icon index", std::to_string(*call.iconPath ? call.iconIndex : 0)}};
}

// ---------------------------------------------------------------------------
// The fixture: COM as the toolkit starts it, and an empty folder
// ---------------------------------------------------------------------------

class WindowsShellLinkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
        static std::atomic<int> counter{0};
        folder = fs::temp_directory_path() /
                 ("qelvaro-links-" + std::to_string(GetCurrentProcessId()) + "-" +
                  std::to_string(++counter));
        fs::remove_all(folder);
        ASSERT_TRUE(fs::create_directories(folder)) << folder;
    }

    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        CoUninitialize();
    }

    fs::path LinkPath(const std::string& name) const { return folder / (name + ".lnk"); }

    // Writes call's link through CreateShellLink, its text in the ANSI
    // code page.
    HRESULT Create(const LinkCase& call, const fs::path& link)
    {
        std::string target, arguments, description, workingDirectory, iconPath, linkPath;
        if (!Ansi(call.target, target) || !Ansi(call.arguments, arguments) ||
            !Ansi(call.description, description) ||
            !Ansi(call.workingDirectory, workingDirectory) || !Ansi(call.iconPath, iconPath) ||
            !Ansi(Utf8(link.wstring()), linkPath))
        {
            ADD_FAILURE() << "the ANSI code page " << GetACP() << " cannot hold " << call.name;
            return E_FAIL;
        }
        return CreateShellLink(target.c_str(), arguments.c_str(), linkPath.c_str(),
                               description.c_str(), call.showCommand, workingDirectory.c_str(),
                               iconPath.c_str(), call.iconIndex);
    }

    // The native writer, run on the host, writes call's link; it takes
    // UTF-8 and maps the Windows path through the running wine prefix.
    std::string CreateWithNativeWriter(const LinkCase& call, const fs::path& link)
    {
        // c: is <prefix>/dosdevices/c:/ on the host.
        const fs::path driveC = HostPath(L"c:\\");
        const std::string prefix = driveC.parent_path().parent_path().parent_path().string();
        std::string command = "WINEPREFIX=" + ShellQuoted(prefix) + " " +
                              ShellQuoted(QELVARO_NATIVE_LINK_WRITER);
        for (const std::string& argument :
             {std::string(call.target), std::string(call.arguments), Utf8(link.wstring()),
              std::string(call.description), std::to_string(call.showCommand),
              std::string(call.workingDirectory), std::string(call.iconPath),
              std::to_string(call.iconIndex)})
            command += " " + ShellQuoted(argument);
        return RunOnHost(folder, command);
    }

    fs::path folder;
};

class ShellLinkCallTest : public WindowsShellLinkTest,
                          public ::testing::WithParamInterface<LinkCase>
{
};

// ---------------------------------------------------------------------------
// Tests
// ---------------------------------------------------------------------------

TEST_P(ShellLinkCallTest, TheShellReadsBackWhatWasWritten)
{
    const LinkCase& call = GetParam();
    const fs::path link = LinkPath(call.name);
    ASSERT_EQ(Create(call, link), S_OK);

    LinkProperties properties;
    ASSERT_TRUE(ReadWithShell(link, properties)) << link;
    ExpectSameProperties(properties, Expected(call));
}

TEST_P(ShellLinkCallTest, LnkinfoOnTheHostReadsWhatWasWritten)
{
    if (!UnderWine())
        GTEST_SKIP() << "lnkinfo runs on wine's host";
    const LinkCase& call = GetParam();
    const fs::path link = LinkPath(call.name);
    ASSERT_EQ(Create(call, link), S_OK);

    const LnkinfoReport report = RunLnkinfo(folder, link);
    SCOPED_TRACE(report.output);
    ASSERT_EQ(report.values.count("Local path"), 1u) << "lnkinfo (liblnk-utils) did not read it";
    EXPECT_EQ(LnkinfoValues(report), ExpectedLnkinfoValues(call));
}

TEST_P(ShellLinkCallTest, TheNativeWritersLinkReadsAsTheShellsOwn)
{
    if (!UnderWine())
        GTEST_SKIP() << "the native writer runs on wine's host";
    const LinkCase& call = GetParam();
    const fs::path shellLink = LinkPath(std::string(call.name) + "-shell");
    const fs::path nativeLink = LinkPath(std::string(call.name) + "-native");
    ASSERT_EQ(Create(call, shellLink), S_OK);
    ASSERT_EQ(CreateWithNativeWriter(call, nativeLink), "0x00000000\n");

    // The shell loads the native writer's link and finds the call's values.
    LinkProperties properties;
    ASSERT_TRUE(ReadWithShell(nativeLink, properties)) << nativeLink;
    ExpectSameProperties(properties, Expected(call));

    // lnkinfo reads the same values from both. The native writer stores
    // empty arguments as a string of no characters, which liblnk 20181227
    // cannot print (it stops there), while wine stores a lone NUL; such a
    // call is compared through the shell above only.
    if (!*call.arguments)
        return;
    const LnkinfoReport shellReport = RunLnkinfo(folder, shellLink);
    const LnkinfoReport nativeReport = RunLnkinfo(folder, nativeLink);
    SCOPED_TRACE("the shell's link:\n" + shellReport.output + "the native writer's link:\n" +
                 nativeReport.output);
    EXPECT_EQ(LnkinfoValues(nativeReport), LnkinfoValues(shellReport));
    EXPECT_EQ(LnkinfoValues(nativeReport), ExpectedLnkinfoValues(call));
}

INSTANTIATE_TEST_SUITE_P(Calls, ShellLinkCallTest, ::testing::ValuesIn(kCalls), CallName);

TEST_F(WindowsShellLinkTest, OverwritesAnExistingLink)
{
    const fs::path link = LinkPath("again");
    ASSERT_EQ(Create(kCalls[1], link), S_OK);
    ASSERT_EQ(Create(kCalls[0], link), S_OK);

    LinkProperties properties;
    ASSERT_TRUE(ReadWithShell(link, properties));
    ExpectSameProperties(properties, Expected(kCalls[0]));
}

TEST_F(WindowsShellLinkTest, RefusesInvalidArgumentsAndTouchesNothing)
{
    const std::string link = LinkPath("refused").string();
    for (const InvalidLinkCall& refused : InvalidLinkCalls())
    {
        LinkCall call;
        call.link = link.c_str();
        refused.spoil(call);
        EXPECT_EQ(call.Run(), E_INVALIDARG) << refused.what;
    }
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(WindowsShellLinkTest, LinkPathMustFitTheShellsPathBuffer)
{
    // 259 characters and the terminating NUL fill the buffer exactly.
    const std::string prefix = folder.string() + "\\";
    const std::string fits = prefix + std::string(259 - prefix.size() - 4, 'f') + ".lnk";
    ASSERT_EQ(fits.size(), 259u);
    EXPECT_EQ(Create(kCalls[0], fits), S_OK);
    EXPECT_TRUE(fs::exists(fits));

    const std::string tooLong = prefix + std::string(260 - prefix.size() - 4, 'l') + ".lnk";
    EXPECT_EQ(Create(kCalls[0], tooLong), HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(WindowsShellLinkTest, MissingFolderFailsAndWritesNothing)
{
    const fs::path link = folder / "missing" / "link.lnk";
    const HRESULT result = Create(kCalls[0], link);
    EXPECT_TRUE(FAILED(result)) << std::hex << result;
    EXPECT_TRUE(fs::is_empty(folder));
}
}  // namespace
