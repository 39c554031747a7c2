// The removal steps. They work on the fixed product folder, whatever folder
// the installation chose, and set the gauge to their own step number.

#include "main_frame.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/gauge.h>
#include <wx/log.h>
#include <wx/textctrl.h>

#include "platform.h"
#include "product_paths.h"
#include "removal_steps.h"

namespace
{
wxString InFixedFolder(const char* name)
{
    return wxString(kFixedProductFolder) + "\\" + name;
}

enum class Deletion
{
    Done,
    Missing,  // nothing to delete: no failure
    Refused,  // something is still at the name
};

// Anything at the name counts, a link whose target is gone included, and so
// does a name the file system will not let us look at: what cannot be seen
// may still be there.
bool SomethingMayBeAt(const wxString& hostPath)
{
    return WhatIsAt(hostPath, LinkHandling::DoNotFollow) != PathPresence::Nothing;
}

bool FolderMayBeAt(const wxString& hostPath)
{
    const PathPresence presence = WhatIsAt(hostPath, LinkHandling::Follow);
    return presence == PathPresence::Folder || presence == PathPresence::CannotTell;
}

// The log lines are the removal's only report. Left to itself, the toolkit
// would show its own message about a failed call as a dialog, in English
// and naming the host path.
Deletion RemoveFileQuietly(const wxString& hostPath)
{
    wxLogNull quiet;
    // Deletes a link itself, never what it points to, and never a folder,
    // not even an empty one: a folder at the name stays, refused.
    if (wxRemoveFile(hostPath))
        return Deletion::Done;
    return SomethingMayBeAt(hostPath) ? Deletion::Refused : Deletion::Missing;
}

bool RemoveEmptyFolderQuietly(const wxString& hostPath)
{
    wxLogNull quiet;
    return wxRmdir(hostPath, 0);
}

// Whether the folder holds anything but the tool's own two files. A folder
// that could not be read counts as holding only those, so that its removal
// is not taken for a success it may not be.
bool HoldsOthersFiles(const wxString& hostFolder)
{
    wxLogNull quiet;
    wxDir folder(hostFolder);
    if (!folder.IsOpened())
        return false;
    // A name in another case is the tool's only where the file system
    // does not tell them apart.
    const bool caseMatters = wxFileName::IsCaseSensitive();
    wxString name;
    bool found = folder.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    for (; found; found = folder.GetNext(&name))
    {
        if (!name.IsSameAs(kExecutableName, caseMatters) &&
            !name.IsSameAs(kSettingsFileName, caseMatters))
            return true;
    }
    return false;
}
}

// A failed step's line also goes to the not-completed page.
void MainFrame::LogRemovalStep(const wxString& line, bool failed)
{
    m_removalLog->AppendText(line);
    if (failed)
        m_failedRemovalLines.push_back(line);
}

void MainFrame::RemoveProductFiles()
{
    if (FolderMayBeAt(HostPath(kFixedProductFolder)))
    {
        // A tool never started has no settings file: its "not removed" line
        // is no failure.
        const Deletion executable = RemoveFileQuietly(HostPath(InFixedFolder(kExecutableName)));
        LogRemovalStep(executable == Deletion::Done
                           ? "File " QELVARO_EXECUTABLE_NAME " removed \r\n"
                           : "File " QELVARO_EXECUTABLE_NAME " not removed \r\n",
                       executable == Deletion::Refused);
        const Deletion settings = RemoveFileQuietly(HostPath(InFixedFolder(kSettingsFileName)));
        LogRemovalStep(settings == Deletion::Done
                           ? "File " QELVARO_SETTINGS_FILE_NAME " removed \r\n"
                           : "File " QELVARO_SETTINGS_FILE_NAME " not removed \r\n",
                       settings == Deletion::Refused);
    }
    m_removalGauge->SetValue(RemovalStepProductFiles);
}

void MainFrame::RemoveProductFolder()
{
    const wxString folder = HostPath(kFixedProductFolder);
    if (folder.empty())
    {
        // Without a drive c: the folder cannot even be looked for, so the
        // removal cannot say it is gone.
        LogRemovalStep("Directory " QELVARO_FOLDER_NAME " not removed \r\n", true);
    }
    else if (FolderMayBeAt(folder))
    {
        // Removes the folder only when it is empty: a user's own file keeps
        // it, and then the removal has done what it should. A folder that
        // stays with nothing in it but the tool's files, or nothing at all,
        // has failed, even when a file's failure above is what keeps it: the
        // page then shows both lines, as the user finds both still there.
        const bool removed = RemoveEmptyFolderQuietly(folder);
        LogRemovalStep(removed ? "Directory " QELVARO_FOLDER_NAME " removed \r\n"
                               : "Directory " QELVARO_FOLDER_NAME " not removed \r\n",
                       !removed && FolderMayBeAt(folder) && !HoldsOthersFiles(folder));
    }
    m_removalGauge->SetValue(RemovalStepProductFolder);
}

void MainFrame::RemoveShortcut(int folder, int gaugeValue)
{
    const wxString linkFolder = GetSpecialFolderPath(folder);
    if (!linkFolder.empty() && FolderMayBeAt(HostPath(linkFolder)))
    {
        const wxString link = linkFolder + "\\" + kShortcutName;
        const wxString hostLink = HostPath(link);
        // A missing shortcut is no failure; whatever stays at its name is.
        if (SomethingMayBeAt(hostLink))
        {
            const Deletion deletion = RemoveFileQuietly(hostLink);
            LogRemovalStep("File " + link +
                               (deletion == Deletion::Done ? " removed !\r\n"
                                                           : " not removed !\r\n"),
                           deletion == Deletion::Refused);
        }
    }
    m_removalGauge->SetValue(gaugeValue);
}

void MainFrame::RemoveDesktopShortcut()
{
    RemoveShortcut(CSIDL_DESKTOP, RemovalStepDesktopShortcut);
}

void MainFrame::RemoveStartMenuShortcut()
{
    RemoveShortcut(CSIDL_STARTMENU, RemovalStepStartMenuShortcut);
}
