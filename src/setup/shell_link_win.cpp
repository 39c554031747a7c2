// CreateShellLink on Windows: the shell's own link object writes the file.

#include "shell_link.h"

#include <objbase.h>
#include <objidl.h>
#include <shlobj.h>

// The values shell_link.h gives must be the shell's own.
static_assert(kLinkSaved == S_OK);
static_assert(kInvalidArgument == E_INVALIDARG);
static_assert(kPathNotFound == HRESULT(0x80070000u | ERROR_PATH_NOT_FOUND));
static_assert(kAccessDenied == HRESULT(0x80070000u | ERROR_ACCESS_DENIED));
static_assert(kDiskFull == HRESULT(0x80070000u | ERROR_DISK_FULL));
static_assert(kNameTooLong == HRESULT(0x80070000u | ERROR_FILENAME_EXCED_RANGE));
static_assert(kShowNormal == SW_SHOWNORMAL);

namespace
{
bool IsEmpty(const char* text)
{
    return text == nullptr || text[0] == '\0';
}
}

HRESULT CreateShellLink(const char* targetPath, const char* arguments,
                        const char* linkPath, const char* description,
                        int showCommand, const char* workingDirectory,
                        const char* iconPath, int iconIndex)
{
    // Refused before anything is created, so a bad call touches nothing.
    if (IsEmpty(targetPath) || arguments == nullptr || IsEmpty(linkPath) ||
        description == nullptr || showCommand < 0 || workingDirectory == nullptr ||
        iconPath == nullptr || iconIndex < 0)
        return kInvalidArgument;

    IShellLinkA* link = nullptr;
    HRESULT result = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                      IID_IShellLinkA, reinterpret_cast<void**>(&link));
    if (FAILED(result))
        return result;

    // Empty strings and a show command of 0 leave the link's defaults.
    link->SetPath(targetPath);
    link->SetArguments(arguments);
    if (description[0] != '\0')
        link->SetDescription(description);
    if (showCommand > 0)
        link->SetShowCmd(showCommand);
    if (workingDirectory[0] != '\0')
        link->SetWorkingDirectory(workingDirectory);
    if (iconPath[0] != '\0')
        link->SetIconLocation(iconPath, iconIndex);

    IPersistFile* file = nullptr;
    result = link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file));
    if (FAILED(result))
    {
        link->Release();
        return result;
    }

    // IPersistFile takes the link's path as UTF-16.
    WCHAR widePath[MAX_PATH];
    if (MultiByteToWideChar(CP_ACP, 0, linkPath, -1, widePath, MAX_PATH) == 0)
        result = kNameTooLong;
    else
        result = file->Save(widePath, TRUE);

    file->Release();
    link->Release();
    return result;
}
