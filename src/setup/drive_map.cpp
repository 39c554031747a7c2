#include "drive_map.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <vector>

#include <pwd.h>
#include <unistd.h>

namespace {

// ---------------------------------------------------------------------------
// Path pieces
// ---------------------------------------------------------------------------

enum class ClimbAboveRoot { Refuse, StayAtRoot };

bool IsWindowsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsHostSeparator(char c) { return c == '/'; }

bool IsAbsoluteHostPath(const std::string& path)
{
    return !path.empty() && path[0] == '/';
}

// Appends the names in path to names, leaving out empty and "." parts and
// letting ".." remove the name before it. False when a ".." finds nothing
// to remove and the rule is to refuse.
bool AppendNames(const std::string& path, bool (*isSeparator)(char),
                 ClimbAboveRoot climb, std::vector<std::string>& names)
{
    std::string::size_type start = 0;
    while (start <= path.size()) {
        std::string::size_type end = start;
        while (end < path.size() && !isSeparator(path[end]))
            ++end;
        const std::string name = path.substr(start, end - start);
        if (name == "..") {
            if (!names.empty())
                names.pop_back();
            else if (climb == ClimbAboveRoot::Refuse)
                return false;
        } else if (!name.empty() && name != ".") {
            names.push_back(name);
        }
        start = end + 1;
    }
    return true;
}

// root is "/" or a normalised path without a trailing slash.
std::string JoinHostPath(const std::string& root,
                         const std::vector<std::string>& names)
{
    std::string path = root == "/" ? std::string() : root;
    for (const std::string& name : names)
        path += "/" + name;
    return path.empty() ? "/" : path;
}

// An absolute host path with "//", "." and ".." resolved by name, without
// asking the file system; at "/" a ".." stays put, as the kernel has it.
std::string NormalizeHostPath(const std::string& path)
{
    std::vector<std::string> names;
    AppendNames(path, IsHostSeparator, ClimbAboveRoot::StayAtRoot, names);
    return JoinHostPath("/", names);
}

// A normalised absolute host path with the symbolic links of the part that
// exists resolved, the rest appended as it stands. A folder chosen through
// a link (dosdevices/c:/...) then lies on the drive the link leads to.
std::string RealHostPath(const std::string& path)
{
    std::string existing = path;
    std::string rest;
    for (;;) {
        // No file's name holds a NUL, and realpath would stop at it.
        char* resolved = existing.find('\0') == std::string::npos
                             ? realpath(existing.c_str(), nullptr)
                             : nullptr;
        if (resolved) {
            std::string real = resolved;
            std::free(resolved);
            if (rest.empty())
                return real;
            return (real == "/" ? std::string() : real) + "/" + rest;
        }
        if (existing == "/")
            return path;
        const std::string::size_type slash = existing.rfind('/');
        const std::string name = existing.substr(slash + 1);
        rest = rest.empty() ? name : name + "/" + rest;
        existing.erase(slash == 0 ? 1 : slash);
    }
}

bool IsWithin(const std::string& path, const std::string& root)
{
    return root == "/" ||
           (path.compare(0, root.size(), root) == 0 &&
            (path.size() == root.size() || path[root.size()] == '/'));
}

bool ReadLink(const std::string& link, std::string& target)
{
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t length = readlink(link.c_str(), buffer.data(), buffer.size());
        if (length < 0)
            return false;
        if (static_cast<std::size_t>(length) < buffer.size()) {
            target.assign(buffer.data(), static_cast<std::size_t>(length));
            return true;
        }
        buffer.resize(buffer.size() * 2);
    }
}

// ---------------------------------------------------------------------------
// Drives
// ---------------------------------------------------------------------------

// Wine refuses a relative prefix, and so do we: a relative one would make
// the mapping depend on the current directory.
std::string WinePrefix(const DriveEnvironment& environment)
{
    std::string prefix = environment.winePrefix;
    if (prefix.empty() && IsAbsoluteHostPath(environment.home))
        prefix = environment.home + "/.wine";
    return IsAbsoluteHostPath(prefix) ? NormalizeHostPath(prefix) : std::string();
}

// The normalised host folder of a drive (letter in lower case), or empty.
std::string DriveRoot(char letter, const std::string& prefix)
{
    if (!prefix.empty()) {
        const std::string devices = prefix + "/dosdevices";
        std::string target;
        if (ReadLink(devices + "/" + letter + ":", target))
            return NormalizeHostPath(IsAbsoluteHostPath(target)
                                         ? target
                                         : devices + "/" + target);
        if (letter == 'c')
            return prefix + "/drive_c";
    }
    return letter == 'z' ? "/" : std::string();
}

// ---------------------------------------------------------------------------
// The desktop folder from user-dirs.dirs
// ---------------------------------------------------------------------------

// Skips blanks, then takes c when it comes next.
bool TakeCharacter(const std::string& line, std::string::size_type& at, char c)
{
    at = line.find_first_not_of(" \t", at);
    if (at == std::string::npos || line[at] != c)
        return false;
    ++at;
    return true;
}

// One line of user-dirs.dirs as xdg-user-dirs writes it:
//   XDG_DESKTOP_DIR="$HOME/Bureaublad"   or   XDG_DESKTOP_DIR="/data/desk"
// A backslash in the quotes takes the next character literally, as the
// shell that normally reads this file does.
bool ParseDesktopLine(const std::string& line, const std::string& home,
                      std::string& desktop)
{
    static const std::string key = "XDG_DESKTOP_DIR";
    std::string::size_type at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line.compare(at, key.size(), key) != 0)
        return false;
    at += key.size();
    if (!TakeCharacter(line, at, '=') || !TakeCharacter(line, at, '"'))
        return false;

    std::string value;
    bool closed = false;
    for (; at < line.size() && !closed; ++at) {
        if (line[at] == '\\' && at + 1 < line.size())
            value += line[++at];
        else if (line[at] == '"')
            closed = true;
        else
            value += line[at];
    }
    if (!closed)
        return false;

    static const std::string homeVariable = "$HOME";
    if (value.compare(0, homeVariable.size(), homeVariable) == 0 &&
        (value.size() == homeVariable.size() || value[homeVariable.size()] == '/')) {
        if (!IsAbsoluteHostPath(home))
            return false;
        desktop = home + value.substr(homeVariable.size());
        return true;
    }
    if (!IsAbsoluteHostPath(value))
        return false;
    desktop = value;
    return true;
}

std::string DesktopHostPath(const DriveEnvironment& environment)
{
    const bool hasHome = IsAbsoluteHostPath(environment.home);
    std::string configHome = environment.xdgConfigHome;
    if (!IsAbsoluteHostPath(configHome))
        configHome = hasHome ? environment.home + "/.config" : std::string();

    std::string desktop;
    if (!configHome.empty()) {
        std::ifstream userDirs(configHome + "/user-dirs.dirs");
        std::string line;
        std::string value;
        // The file is sourced by shells, so a later line overrides an earlier one.
        while (std::getline(userDirs, line))
            if (ParseDesktopLine(line, environment.home, value))
                desktop = value;
    }
    if (desktop.empty() && hasHome)
        desktop = environment.home + "/Desktop";
    return desktop;
}

std::string EnvironmentValue(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// This user's entry in the password database, which wine reads where the
// environment does not say.
struct Account {
    std::string name;
    std::string home;
};

Account PasswordDatabaseAccount()
{
    std::vector<char> buffer(1024);
    passwd entry{};
    passwd* found = nullptr;
    int error;
    while ((error = getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(),
                               &found)) == ERANGE)
        buffer.resize(buffer.size() * 2);
    if (error != 0 || !found)
        return {};
    return {found->pw_name ? found->pw_name : "", found->pw_dir ? found->pw_dir : ""};
}

std::string HomeFolder()
{
    const std::string home = EnvironmentValue("HOME");
    return home.empty() ? PasswordDatabaseAccount().home : home;
}

std::string LoginName()
{
    for (const char* name : {"USER", "LOGNAME"}) {
        const std::string value = EnvironmentValue(name);
        if (!value.empty())
            return value;
    }
    return PasswordDatabaseAccount().name;
}

} // namespace

// ---------------------------------------------------------------------------
// Public functions
// ---------------------------------------------------------------------------

DriveEnvironment CurrentDriveEnvironment()
{
    DriveEnvironment environment;
    environment.home = HomeFolder();
    environment.winePrefix = EnvironmentValue("WINEPREFIX");
    environment.xdgConfigHome = EnvironmentValue("XDG_CONFIG_HOME");
    environment.loginName = LoginName();
    return environment;
}

std::string MapWindowsPathToHost(const std::string& windowsPath,
                                 const DriveEnvironment& environment)
{
    if (windowsPath.size() < 2 || windowsPath[1] != ':')
        return std::string();
    char letter = windowsPath[0];
    if (letter >= 'A' && letter <= 'Z')
        letter = static_cast<char>(letter - 'A' + 'a');
    if (letter < 'a' || letter > 'z')
        return std::string();

    const std::string root = DriveRoot(letter, WinePrefix(environment));
    std::vector<std::string> names;
    // There is no current folder per drive here: "c:x" is "c:\x".
    if (root.empty() ||
        !AppendNames(windowsPath.substr(2), IsWindowsSeparator,
                     ClimbAboveRoot::Refuse, names))
        return std::string();
    return JoinHostPath(root, names);
}

std::string MapHostPathToWindows(const std::string& hostPath,
                                 const DriveEnvironment& environment)
{
    if (!IsAbsoluteHostPath(hostPath))
        return std::string();
    const std::string path = RealHostPath(NormalizeHostPath(hostPath));
    const std::string prefix = WinePrefix(environment);

    // Wine's default z: holds the whole file system, so it is the answer
    // when no drive does.
    char bestLetter = 'z';
    std::string bestRoot = "/";
    bool found = false;
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        std::string root = DriveRoot(letter, prefix);
        if (root.empty())
            continue;
        // Compared as real paths, so a prefix named through a link still
        // holds its drives.
        root = RealHostPath(root);
        if (IsWithin(path, root) &&
            (!found || root.size() > bestRoot.size())) {
            bestLetter = letter;
            bestRoot = root;
            found = true;
        }
    }

    std::string rest = path.substr(std::min(path.size(), bestRoot.size()));
    if (!rest.empty() && rest[0] == '/')
        rest.erase(0, 1);
    for (char& c : rest)
        if (c == '/')
            c = '\\';
    return std::string(1, bestLetter) + ":\\" + rest;
}

std::string DesktopFolderPath(const DriveEnvironment& environment)
{
    const std::string desktop = DesktopHostPath(environment);
    return desktop.empty() ? std::string()
                           : MapHostPathToWindows(desktop, environment);
}

std::string StartMenuFolderPath(const DriveEnvironment& environment)
{
    if (environment.loginName.empty())
        return std::string();
    return "c:\\users\\" + environment.loginName +
           "\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu";
}
