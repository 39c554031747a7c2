// The removal steps. They work on the fixed product folder, whatever folder
// the installation chose, and set the gauge to their own step number.

#include "main_frame.h"

#include <wx/filefn.h>
#include <wx/gauge.h>
#include <wx/log.h>
#include <wx/textctrl.h>

#include "page_states.h"
#include "platform.h"
#include "product_paths.h"

namespace
{
wxString InFixedFolder(const char* name)
{
    return wxString(kFixedProductFolder) + "\\" + name;
}

// The log lines are the removal's only report. Left to itself, the toolkit
// would show its own message about a failed call as a dialog, in English
// and naming the host path.
bool RemoveFileQuietly(const wxString& hostPath)
{
    wxLogNull quiet;
    return wxRemoveFile(hostPath);
}

bool RemoveEmptyFolderQuietly(const wxString& hostPath)
{
    wxLogNull quiet;
    return wxRmdir(hostPath, 0);
}
}

void MainFrame::RemoveProductFiles()
{
    if (wxDirExists(HostPath(kFixedProductFolder)))
    {
        m_removalLog->AppendText(RemoveFileQuietly(HostPath(InFixedFolder(kExecutableName)))
                                     ? "File " QELVARO_EXECUTABLE_NAME " removed \r\n"
                                     : "File " QELVARO_EXECUTABLE_NAME " not removed \r\n");
        m_removalLog->AppendText(RemoveFileQuietly(HostPath(InFixedFolder(kSettingsFileName)))
                                     ? "File " QELVARO_SETTINGS_FILE_NAME " removed \r\n"
                                     : "File " QELVARO_SETTINGS_FILE_NAME " not removed \r\n");
    }
    m_removalGauge->SetValue(RemovalStepProductFiles);
}

void MainFrame::RemoveProductFolder()
{
    const wxString folder = HostPath(kFixedProductFolder);
    if (wxDirExists(folder))
    {
        // Removes the folder only when it is empty: a user's own file keeps it.
        m_removalLog->AppendText(RemoveEmptyFolderQuietly(folder)
                                     ? "Directory " QELVARO_FOLDER_NAME " removed \r\n"
                                     : "Directory " QELVARO_FOLDER_NAME " not removed \r\n");
    }
    m_removalGauge->SetValue(RemovalStepProductFolder);
}

void MainFrame::RemoveShortcut(int folder, int gaugeValue)
{
    const wxString linkFolder = GetSpecialFolderPath(folder);
    if (!linkFolder.empty() && wxDirExists(HostPath(linkFolder)))
    {
        const wxString link = linkFolder + "\\" + kShortcutName;
        const wxString hostLink = HostPath(link);
        // A missing shortcut is no failure; one that stays is.
        if (wxFileExists(hostLink))
        {
            const bool removed = RemoveFileQuietly(hostLink);
            m_removalLog->AppendText("File ");
            m_removalLog->AppendText(link);
            m_removalLog->AppendText(removed ? " removed !\r\n" : " not removed !\r\n");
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
