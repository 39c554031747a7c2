#pragma once

// Writes one Windows shortcut (.lnk) file. All strings are narrow, in the
// system's ANSI code page on Windows and UTF-8 elsewhere; paths are in
// Windows form. The caller's thread must have COM initialised on Windows
// (the toolkit does so at start-up); the routine never initialises COM.
// The folder of linkPath must exist: nothing is created but the file.
//
// Result: E_INVALIDARG (nothing touched) for a null or empty target or link
// path, a null string argument, or a negative show command or icon index;
// otherwise the result of the save, a failure HRESULT when the file could
// not be written. Empty description, working directory and icon path, and
// a show command of 0, leave those properties unset.

#ifdef _WIN32
#include <windows.h>
#else
#include <cstdint>
using HRESULT = std::int32_t;
#endif

HRESULT CreateShellLink(const char* targetPath, const char* arguments,
                        const char* linkPath, const char* description,
                        int showCommand, const char* workingDirectory,
                        const char* iconPath, int iconIndex);
