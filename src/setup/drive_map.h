#pragma once

// Maps the program's Windows-form paths onto this machine the way wine maps
// its drives, and back. Toolkit-free so that the shortcut writer can use it.
//
// A drive letter resolves through the symlink $WINEPREFIX/dosdevices/<x>:
// (a relative target counts from dosdevices); without that link c: is
// $WINEPREFIX/drive_c and z: is "/", and every other drive is unmapped.
// The environment is an argument so that tests can name their own; nothing
// is cached, so a changed HOME or user-dirs.dirs shows on the next call.

#include <string>

// The parts of the process environment the mapping depends on. Empty
// fields take their defaults: $HOME/.wine and $HOME/.config.
struct DriveEnvironment {
    std::string home;
    std::string winePrefix;
    std::string xdgConfigHome;
    std::string loginName;
};

// Reads HOME, WINEPREFIX, XDG_CONFIG_HOME and the login name (USER, LOGNAME)
// as they are at the time of the call; an unset or empty HOME and a login
// name the environment lacks come from the password database.
DriveEnvironment CurrentDriveEnvironment();

// The host path for a Windows path, or empty when the path lies on no
// mapped drive: no drive letter (relative, UNC, empty), an unmapped drive,
// or a ".." that would climb above the drive's root. Such a path is refused
// rather than clamped, so that a removal step can never be redirected to
// a folder the caller did not name.
std::string MapWindowsPathToHost(const std::string& windowsPath,
                                 const DriveEnvironment& environment);

// The Windows form of an absolute host path: on the mapped drive whose root
// holds it (the longest root; the earlier letter, so c: before z:, when
// roots tie), else on z:. The path and the roots are compared with the
// symbolic links of their existing parts resolved, so a folder reached
// through $WINEPREFIX/dosdevices/c: is on c:.
// Empty for a relative host path.
std::string MapHostPathToWindows(const std::string& hostPath,
                                 const DriveEnvironment& environment);

// The user's desktop folder in Windows form: XDG_DESKTOP_DIR from
// user-dirs.dirs, else $HOME/Desktop.
std::string DesktopFolderPath(const DriveEnvironment& environment);

// The user's Start Menu folder in Windows form, where wine keeps it.
// Empty when the login name is unknown.
std::string StartMenuFolderPath(const DriveEnvironment& environment);
