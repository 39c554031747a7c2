// The platform layer on hosts without the Windows shell: Windows paths are
// mapped onto this machine as wine maps its drives (drive_map.h). Text
// crosses into the mapping as UTF-8, so non-ASCII folder names survive.

#include "platform.h"

#include "drive_map.h"

#include <cerrno>

#include <sys/stat.h>

namespace {

// Copies as many bytes as the buffer reports, so the string's length comes from the conversion
// rather than from a terminating null.
std::string Utf8(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return std::string(utf8.data(), utf8.length());
}

wxString FromUtf8(const std::string& text)
{
    return wxString::FromUTF8(text.data(), text.size());
}

} // namespace

wxString GetSpecialFolderPath(int folder)
{
    // Read anew on each call, so a changed HOME or user-dirs.dirs shows at once.
    const DriveEnvironment environment = CurrentDriveEnvironment();
    switch (folder) {
    case CSIDL_DESKTOP:
        return FromUtf8(DesktopFolderPath(environment));
    case CSIDL_STARTMENU:
        return FromUtf8(StartMenuFolderPath(environment));
    default:
        // Any other folder number has no path; callers take the empty result as no folder and skip
        // the shortcut.
        return wxString();
    }
}

int MakeDirectory(const wxString& path)
{
    const std::string hostPath = MapWindowsPathToHost(Utf8(path), CurrentDriveEnvironment());
    if (hostPath.empty()) {
        // An unmapped path fails as a missing one would under _mkdir.
        errno = ENOENT;
        return -1;
    }
    // Creates one level only; the umask trims 0777, and an existing folder fails.
    return mkdir(hostPath.c_str(), 0777) == 0 ? 0 : -1;
}

wxString HostPath(const wxString& path)
{
    return FromUtf8(MapWindowsPathToHost(Utf8(path), CurrentDriveEnvironment()));
}

PathPresence WhatIsAt(const wxString& hostPath, LinkHandling links)
{
    if (hostPath.empty())
        return PathPresence::Nothing;
    const std::string path = Utf8(hostPath);
    struct stat status {};
    // stat reports what a link points to; lstat reports the link itself, which is never a
    // directory.
    const int result = links == LinkHandling::Follow ? stat(path.c_str(), &status)
                                                     : lstat(path.c_str(), &status);
    if (result == 0)
        return S_ISDIR(status.st_mode) ? PathPresence::Folder : PathPresence::NotFolder;
    // ENOTDIR means a file stands where a folder on the way should be; EACCES and the rest are
    // CannotTell.
    return errno == ENOENT || errno == ENOTDIR ? PathPresence::Nothing
                                               : PathPresence::CannotTell;
}

wxString WindowsPath(const wxString& hostPath)
{
    return FromUtf8(MapHostPathToWindows(Utf8(hostPath), CurrentDriveEnvironment()));
}

std::string NarrowText(const wxString& text)
{
    // UTF-8, the encoding CreateShellLink decodes here.
    return Utf8(text);
}
