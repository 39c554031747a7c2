#pragma once

// The few services the setup steps need from the operating system. The
// program keeps every path in Windows form ("c:\Program Files\..."); on
// Windows these calls are the shell and the C runtime, elsewhere they map
// the Windows paths onto the host the way wine maps its drives. The build
// picks one implementation file per platform.

#include <string>

#include <wx/string.h>

// Shell folder numbers (the shell's own values, so the Windows build can
// pass them straight through).
#ifndef CSIDL_DESKTOP
#define CSIDL_DESKTOP 0x0000
#endif
#ifndef CSIDL_STARTMENU
#define CSIDL_STARTMENU 0x000b
#endif

// Path of the current user's desktop or Start Menu folder in Windows form,
// looked up anew on every call. Empty when the folder has no path.
wxString GetSpecialFolderPath(int folder);

// The C runtime's _mkdir: creates one folder level; 0 on success, -1 on
// failure.
int MakeDirectory(const wxString& path);

// The path that file-system calls (wxDirExists, wxFile, wxRemoveFile,
// wxRmdir) must be given for a Windows-form path. Empty when the path lies
// on no drive of this machine, so that such a path fails as a missing one.
wxString HostPath(const wxString& path);

// What a host path names, as far as the file system lets anyone tell.
// Only the name's absence, or a folder missing on its way, is Nothing; a
// lookup refused for any other reason (a folder on the way that may not be
// searched, an I/O error) is CannotTell, which must not be taken for
// Nothing. An empty path is Nothing.
enum class PathPresence
{
    Nothing,
    Folder,
    NotFolder,
    CannotTell,
};

enum class LinkHandling
{
    Follow,      // as wxDirExists: a link to a folder is a folder
    DoNotFollow  // the name itself: any link is NotFolder
};

// Windows knows no links in the POSIX sense: a link there is what its own
// attributes say, whichever handling is asked for.
PathPresence WhatIsAt(const wxString& hostPath, LinkHandling links);

// The Windows form of a path the folder chooser returned.
wxString WindowsPath(const wxString& hostPath);

// A path as the narrow text that CreateShellLink takes: the ANSI code page
// on Windows, UTF-8 elsewhere.
std::string NarrowText(const wxString& text);
