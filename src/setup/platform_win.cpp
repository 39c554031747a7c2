// The platform layer on Windows: the shell for the special folders, the C
// runtime for folders, and the ANSI code page for narrow text. Paths are
// already in the form the file system takes.

#include "platform.h"

#include <direct.h>
#include <shlobj.h>
#include <windows.h>

#include <wx/strconv.h>

wxString GetSpecialFolderPath(int folder)
{
    char path[MAX_PATH] = {};
    LPITEMIDLIST list = nullptr;
    // The results are not examined: an unknown folder leaves no list, a
    // list without a file-system path leaves the buffer empty.
    SHGetSpecialFolderLocation(nullptr, folder, &list);
    if (list != nullptr)
    {
        SHGetPathFromIDListA(list, path);
        // The list belongs to the shell's task allocator.
        IMalloc* allocator = nullptr;
        SHGetMalloc(&allocator);
        if (allocator != nullptr)
        {
            allocator->Free(list);
            allocator->Release();
        }
    }
    return wxString(path, wxConvLibc);
}

int MakeDirectory(const wxString& path)
{
    return _mkdir(NarrowText(path).c_str());
}

wxString HostPath(const wxString& path)
{
    return path;
}

PathPresence WhatIsAt(const wxString& hostPath, LinkHandling)
{
    if (hostPath.empty())
        return PathPresence::Nothing;
    const DWORD attributes = GetFileAttributesW(hostPath.wc_str());
    if (attributes != INVALID_FILE_ATTRIBUTES)
        return attributes & FILE_ATTRIBUTE_DIRECTORY ? PathPresence::Folder
                                                     : PathPresence::NotFolder;
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND
               ? PathPresence::Nothing
               : PathPresence::CannotTell;
}

wxString WindowsPath(const wxString& hostPath)
{
    return hostPath;
}

std::string NarrowText(const wxString& text)
{
    // wxConvLibc is the ANSI code page on Windows.
    const wxScopedCharBuffer narrow = text.mb_str(wxConvLibc);
    return std::string(narrow.data(), narrow.length());
}
