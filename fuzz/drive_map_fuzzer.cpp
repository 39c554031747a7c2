// Fuzzes the path layer: any text as a Windows path to the host and back,
// any text as a host path to Windows and back, and any user-dirs.dirs.
//
// The drives live in a throwaway folder: one environment whose dosdevices
// name c: (relative link), d: (absolute link) and z: (into the folder), one
// without dosdevices (wine's defaults: c: is drive_c, z: is "/"), one with
// the prefix taken from HOME, and one whose prefix is relative (refused, so
// only the default z: is left). Links inside the drives lead back through
// dosdevices, to another drive, nowhere, and to themselves, so that a host
// path reached through a link meets the resolution of its real path.

#include "drive_map.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace
{
namespace fs = std::filesystem;

struct Drives
{
    fs::path root;
    DriveEnvironment environments[4];

    ~Drives()
    {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
};

void MakeDrives(Drives& drives)
{
    std::string pattern = (fs::temp_directory_path() / "qelvaro-drive-fuzz-XXXXXX").string();
    drives.root = mkdtemp(pattern.data());
    const fs::path linked = drives.root / "linked";
    fs::create_directories(linked / "dosdevices");
    fs::create_directories(linked / "drive_c");
    fs::create_directories(drives.root / "elsewhere" / "d");
    fs::create_directories(drives.root / "z");
    fs::create_symlink("../drive_c", linked / "dosdevices" / "c:");
    fs::create_symlink(drives.root / "elsewhere" / "d", linked / "dosdevices" / "d:");
    fs::create_symlink(drives.root / "z", linked / "dosdevices" / "z:");
    fs::create_directories(drives.root / "plain" / "drive_c");
    fs::create_directories(linked / "drive_c" / "Program Files");
    for (const fs::path& drive : {drives.root / "z", drives.root / "plain" / "drive_c"})
    {
        fs::create_directory_symlink(linked / "dosdevices" / "c:", drive / "c");
        fs::create_directory_symlink(drives.root / "elsewhere" / "d", drive / "d");
        fs::create_directory_symlink(drives.root / "nowhere", drive / "dangling");
        fs::create_symlink(drive / "loop", drive / "loop");
    }
    fs::create_directories(drives.root / "home" / ".wine" / "drive_c");
    fs::create_directories(drives.root / "home" / ".config");

    const std::string home = (drives.root / "home").string();
    drives.environments[0] = {home, linked.string(), "", "tester"};
    drives.environments[1] = {home, (drives.root / "plain").string(), "", "tester"};
    drives.environments[2] = {home, "", "", "tester"};
    drives.environments[3] = {home, "relative/prefix", "", ""};
}

const Drives& TheDrives()
{
    static Drives drives;
    if (drives.root.empty())
        MakeDrives(drives);
    return drives;
}

[[noreturn]] void Fail(const char* what, const std::string& input, const std::string& output)
{
    std::fprintf(stderr, "%s\n  in:  \"%s\"\n  out: \"%s\"\n", what, input.c_str(),
                 output.c_str());
    std::abort();
}

bool IsNormalAbsoluteHostPath(const std::string& path)
{
    if (path.empty() || path[0] != '/')
        return false;
    if (path == "/")
        return true;
    if (path.back() == '/' || path.find("//") != std::string::npos)
        return false;
    for (const char* dotted : {"/./", "/../"})
        if (path.find(dotted) != std::string::npos)
            return false;
    for (const char* end : {"/.", "/.."})
        if (path.size() >= std::string(end).size() &&
            path.compare(path.size() - std::string(end).size(), std::string::npos, end) == 0)
            return false;
    return true;
}

bool IsWindowsDrivePath(const std::string& path)
{
    return path.size() >= 3 && path[0] >= 'a' && path[0] <= 'z' && path[1] == ':' &&
           path[2] == '\\';
}

// A normal absolute host path with its links resolved by the standard
// library, as far as that can go: a name holding a NUL exists nowhere (and
// the file system calls would stop at it), and a link loop has no real
// path, so from such a name on the path is taken as it stands.
std::string RealPath(const std::string& path)
{
    std::string resolvable = path;
    for (;;)
    {
        std::error_code error;
        const fs::path real = resolvable.find('\0') == std::string::npos
                                  ? fs::weakly_canonical(resolvable, error)
                                  : fs::path();
        if (!real.empty() && !error)
        {
            std::string rest = resolvable == "/" ? path : path.substr(resolvable.size());
            if (rest == "/")
                rest.clear();
            std::string base = real.string();
            if (base == "/" && !rest.empty())
                base.clear();
            return base + rest;
        }
        const std::string::size_type slash = resolvable.rfind('/');
        if (slash == std::string::npos || resolvable == "/")
            return path;
        resolvable.erase(slash == 0 ? 1 : slash);
    }
}

// Whether two host paths name the same place once their links are resolved.
bool IsSamePlace(const std::string& a, const std::string& b)
{
    return RealPath(a) == RealPath(b);
}

// A Windows path onto the host: a normal absolute path on the drive it
// names, whose Windows form leads back to the same place and is stable.
void WindowsToHostAndBack(const std::string& windowsPath, const DriveEnvironment& environment)
{
    const std::string host = MapWindowsPathToHost(windowsPath, environment);
    if (host.empty())
        return;
    if (!IsNormalAbsoluteHostPath(host))
        Fail("a Windows path mapped to an unnormalised host path", windowsPath, host);

    std::string drive = windowsPath.substr(0, 2) + "\\";
    const std::string root = MapWindowsPathToHost(drive, environment);
    if (root.empty() ||
        !(root == "/" || host == root || host.compare(0, root.size() + 1, root + "/") == 0))
        Fail("a Windows path mapped outside its drive", windowsPath, host);

    const std::string windows = MapHostPathToWindows(host, environment);
    if (!IsWindowsDrivePath(windows))
        Fail("a mapped host path has no Windows form", host, windows);
    // A path reached through a link is where the link leads.
    if (MapHostPathToWindows(RealPath(host), environment) != windows)
        Fail("a path and its real path have different Windows forms", host, windows);
    const std::string again = MapWindowsPathToHost(windows, environment);
    if (!IsSamePlace(again, host))
        Fail("the Windows form of a mapped path maps elsewhere", windows, again);
    if (MapHostPathToWindows(again, environment) != windows)
        Fail("the Windows form of a mapped path is not stable", host, windows);
}

// A host path onto Windows: every absolute path has a drive form, and a
// form that leads back to the same place is stable. (A path on no drive
// gets a z: form, which names another place where z: is not "/".) A host
// name holding a backslash has no Windows form of its own (Windows reads
// the backslash as a separator), so such a path is only required to map to
// some drive path.
void HostToWindowsAndBack(const std::string& hostPath, const DriveEnvironment& environment)
{
    const std::string windows = MapHostPathToWindows(hostPath, environment);
    if (hostPath.empty() || hostPath[0] != '/')
    {
        if (!windows.empty())
            Fail("a relative host path got a Windows form", hostPath, windows);
        return;
    }
    if (!IsWindowsDrivePath(windows))
        Fail("an absolute host path has no Windows form", hostPath, windows);
    if (hostPath.find('\\') != std::string::npos)
        return;
    const std::string host = MapWindowsPathToHost(windows, environment);
    if (!IsNormalAbsoluteHostPath(host))
        Fail("the Windows form of a host path maps nowhere", windows, host);
    std::string normal = fs::path(hostPath).lexically_normal().string();
    if (normal.size() > 1 && normal.back() == '/')
        normal.pop_back();
    if (IsSamePlace(host, normal) && MapHostPathToWindows(host, environment) != windows)
        Fail("the Windows form of a host path is not stable", hostPath, windows);
}

// Any content of user-dirs.dirs gives no desktop or one on a drive.
void DesktopFromUserDirs(const std::string& content, const DriveEnvironment& environment)
{
    const fs::path file = fs::path(environment.home) / ".config" / "user-dirs.dirs";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
    const std::string desktop = DesktopFolderPath(environment);
    if (!desktop.empty() && !IsWindowsDrivePath(desktop))
        Fail("user-dirs.dirs gave a desktop on no drive", content, desktop);
}
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const Drives& drives = TheDrives();
    const DriveEnvironment& environment = drives.environments[data[0] % 4];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch ((data[0] / 4) % 3)
    {
    case 0:
        WindowsToHostAndBack(text, environment);
        break;
    case 1:
        HostToWindowsAndBack(text, environment);
        break;
    default:
        DesktopFromUserDirs(text, environment);
        break;
    }
    return 0;
}
