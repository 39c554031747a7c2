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

// Results the writer gives, with the values the shell gives them.
constexpr HRESULT kLinkSaved = 0;                                       // S_OK
constexpr HRESULT kInvalidArgument = static_cast<HRESULT>(0x80070057u);  // E_INVALIDARG
constexpr HRESULT kPathNotFound = static_cast<HRESULT>(0x80070003u);     // ERROR_PATH_NOT_FOUND
constexpr HRESULT kAccessDenied = static_cast<HRESULT>(0x80070005u);     // ERROR_ACCESS_DENIED
constexpr HRESULT kDiskFull = static_cast<HRESULT>(0x80070070u);         // ERROR_DISK_FULL
constexpr HRESULT kNameTooLong = static_cast<HRESULT>(0x800700CEu);  // ERROR_FILENAME_EXCED_RANGE

// The show command of a window opened as it normally is (SW_SHOWNORMAL).
constexpr int kShowNormal = 1;

HRESULT CreateShellLink(const char* targetPath, const char* arguments,
                        const char* linkPath, const char* description,
                        int showCommand, const char* workingDirectory,
                        const char* iconPath, int iconIndex);
