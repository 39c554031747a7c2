// Fuzzes CreateShellLink with arbitrary arguments. Every drive of the wine
// prefix lies in a throwaway folder (c: and d: through dosdevices, and z:
// too, so that z: is not "/"), and the link path names a folder on one of
// them or is any text at all. Checked on every call:
//   - the writer opens, renames and removes only inside the throwaway
//     folder (its open, rename and unlink are wrapped at link time);
//   - a success leaves a link file where the link path maps to, starting
//     with the link header, and no other file; a failure leaves no file,
//     so no temporary file stays behind either way.
// With QELVARO_LINK_SAMPLES set to a folder, the links of the first 20
// successes and of every 1000th after them are kept there with their
// targets, for fuzz/run.sh to read back with lnkinfo.

#include "drive_map.h"
#include "shell_link.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <stdarg.h>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;

std::string g_root;      // the throwaway folder, resolved
bool g_inCall = false;   // the wrappers check only the writer's own calls
unsigned g_successes = 0;
unsigned g_samples = 0;

// The folders a link can land in; CreateShellLink creates no folder.
std::vector<fs::path> g_folders;

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "shell_link_fuzzer: %s\n", what.c_str());
    std::abort();
}

// A path the writer touches must resolve inside the throwaway folder. Its
// folder is resolved (the file itself may not exist yet).
void ExpectInside(const char* path, const char* call)
{
    if (!g_inCall)
        return;
    const fs::path given(path);
    char resolved[PATH_MAX];
    const std::string folder = given.has_parent_path() ? given.parent_path().string() : ".";
    if (!realpath(folder.c_str(), resolved))
        return;  // the call fails on a missing folder and writes nothing
    const std::string inside = resolved;
    if (inside != g_root && inside.compare(0, g_root.size() + 1, g_root + "/") != 0)
        Fail(std::string(call) + " outside the throwaway folder: " + path);
}

void SetUpDrives()
{
    const char* shm = "/dev/shm";
    // fsync after every link: on a memory file system it costs nothing.
    const fs::path base = fs::is_directory(shm) ? fs::path(shm) : fs::temp_directory_path();
    std::string pattern = (base / "qelvaro-link-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        Fail("no throwaway folder");
    g_root = fs::canonical(pattern).string();
    const fs::path root(g_root);
    const fs::path prefix = root / "prefix";
    fs::create_directories(prefix / "dosdevices");
    for (const char* folder : {"drive_c/links/sub", "drive_d", "drive_z"})
        fs::create_directories(prefix / folder);
    fs::create_symlink("../drive_c", prefix / "dosdevices" / "c:");
    fs::create_symlink(prefix / "drive_d", prefix / "dosdevices" / "d:");
    fs::create_symlink(prefix / "drive_z", prefix / "dosdevices" / "z:");
    g_folders = {prefix / "drive_c", prefix / "drive_c" / "links",
                 prefix / "drive_c" / "links" / "sub", prefix / "drive_d", prefix / "drive_z"};
    setenv("HOME", (root / "home").c_str(), 1);
    setenv("WINEPREFIX", prefix.c_str(), 1);
    std::atexit([] {
        std::fprintf(stderr, "shell_link_fuzzer: %u links written, %u kept as samples\n",
                     g_successes, g_samples);
        std::error_code ignored;
        fs::remove_all(g_root, ignored);
    });
}

// Removes every file in the link folders and says which there were.
std::vector<std::string> ClearFolders()
{
    std::vector<std::string> files;
    for (const fs::path& folder : g_folders)
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            if (!entry.is_directory())
            {
                files.push_back(entry.path().string());
                fs::remove(entry.path());
            }
    return files;
}

// Keeps a copy of a written link and the target it was given, for
// fuzz/run.sh to read back with lnkinfo (slow, so not here).
void KeepSample(const std::string& file, const std::string& target)
{
    static const char* const folder = std::getenv("QELVARO_LINK_SAMPLES");
    if (!folder)
        return;
    const std::string name = std::string(folder) + "/" + std::to_string(g_successes);
    fs::copy_file(file, name + ".lnk", fs::copy_options::overwrite_existing);
    std::ofstream(name + ".target", std::ios::binary) << target;
    ++g_samples;
}
}

extern "C" int __real_open(const char* path, int flags, ...);
extern "C" int __real_rename(const char* from, const char* to);
extern "C" int __real_unlink(const char* path);

extern "C" int __wrap_open(const char* path, int flags, ...)
{
    ExpectInside(path, "open");
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE))
    {
        va_list arguments;
        va_start(arguments, flags);
        mode = static_cast<mode_t>(va_arg(arguments, int));
        va_end(arguments);
    }
    return __real_open(path, flags, mode);
}

extern "C" int __wrap_rename(const char* from, const char* to)
{
    ExpectInside(from, "rename");
    ExpectInside(to, "rename");
    return __real_rename(from, to);
}

extern "C" int __wrap_unlink(const char* path)
{
    ExpectInside(path, "unlink");
    return __real_unlink(path);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (g_root.empty())
        SetUpDrives();
    FuzzedDataProvider input(data, size);

    static const char* const kFolders[] = {"c:\\links\\", "c:\\links\\sub\\", "d:\\", "z:\\"};
    const int where = input.ConsumeIntegralInRange(0, 4);
    std::string linkPath = input.ConsumeRandomLengthString(300);
    if (where < 4)
        linkPath = kFolders[where] + linkPath;
    const std::string target = input.ConsumeRandomLengthString(300);
    const std::string arguments = input.ConsumeRandomLengthString(300);
    const std::string description = input.ConsumeRandomLengthString(300);
    const std::string workingDirectory = input.ConsumeRandomLengthString(300);
    const std::string iconPath = input.ConsumeRandomLengthString(300);
    const int showCommand = input.ConsumeIntegral<int>();
    const int iconIndex = input.ConsumeIntegral<int>();

    g_inCall = true;
    const HRESULT result = CreateShellLink(target.c_str(), arguments.c_str(), linkPath.c_str(),
                                           description.c_str(), showCommand,
                                           workingDirectory.c_str(), iconPath.c_str(), iconIndex);
    g_inCall = false;

    const std::string hostPath = MapWindowsPathToHost(linkPath.c_str(), CurrentDriveEnvironment());
    if (result >= 0)
    {
        if (hostPath.empty())
            Fail("a link was saved for a path on no drive: " + linkPath);
        std::ifstream file(hostPath, std::ios::binary);
        unsigned char header[4] = {};
        file.read(reinterpret_cast<char*>(header), sizeof header);
        if (!file || header[0] != 0x4C || header[1] || header[2] || header[3])
            Fail("no link file where " + linkPath + " maps to");

        if (++g_successes <= 20 || g_successes % 1000 == 0)
            KeepSample(hostPath, target.c_str());
    }

    // A success leaves its link and nothing else, a failure nothing at all:
    // no temporary file either way.
    const std::vector<std::string> files = ClearFolders();
    const std::vector<std::string> expected =
        result >= 0 ? std::vector<std::string>{hostPath} : std::vector<std::string>{};
    if (files != expected)
        Fail("after " + linkPath + " (result " + std::to_string(result) + ") the folders hold " +
             std::to_string(files.size()) + " file(s), the first " +
             (files.empty() ? std::string("-") : files.front()));
    return 0;
}
