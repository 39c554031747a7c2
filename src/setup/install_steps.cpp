// The installation steps: product folder, application image, shortcuts.
// Paths stay in Windows form; only file-system calls see the host form.

#include "main_frame.h"

#include <wx/filefn.h>
#include <wx/file.h>
#include <wx/gauge.h>
#include <wx/log.h>
#include <wx/textctrl.h>

#include "application_image.h"
#include "platform.h"
#include "product_paths.h"
#include "shell_link.h"

namespace
{
const char kShortcutDescription[] = "Software for QELVARO 2-axis inclinometer";

wxString ProductFolderPath(const wxString& chosenFolder)
{
    return chosenFolder + "\\" + kProductFolderName;
}

wxString ExecutablePath(const wxString& chosenFolder)
{
    return ProductFolderPath(chosenFolder) + "\\" + kExecutableName;
}

// Writes the whole image straight from the executable's data and closes
// the file; false when any part of that failed.
bool WriteImageFile(const wxString& hostPath)
{
    wxFile file;
    if (!wxFile::Exists(hostPath))
    {
        file.Create(hostPath, true, wxS_IRUSR | wxS_IWUSR | wxS_IRGRP | wxS_IWGRP |
                                        wxS_IROTH | wxS_IWOTH);
        file.Close();
    }
    // Truncate: an older, longer executable must not keep its tail.
    if (!file.Open(hostPath, wxFile::write,
                   wxS_IRUSR | wxS_IWUSR | wxS_IRGRP | wxS_IWGRP | wxS_IROTH | wxS_IWOTH))
        return false;

    const std::size_t size = ApplicationImageSize();
    const bool written = file.Write(qelvaroApplicationImage, size) == size;
    const bool closed = file.Close();
    if (!written || !closed)
    {
        // A partial executable is worse than none. The toolkit has already
        // said why the write failed; a message about this clean-up would
        // only add noise.
        wxLogNull quiet;
        wxRemoveFile(hostPath);
        return false;
    }
    return true;
}
}

void MainFrame::AdvanceInstallGauge()
{
    m_installGauge->SetValue(m_installGauge->GetValue() + 1);
}

void MainFrame::LogFailedInstallStep(const char* line)
{
    m_installLog->AppendText(line);
    m_failedInstallLines.push_back(line);
}

void MainFrame::CreateProductFolder()
{
    const wxString folder = ProductFolderPath(m_folderText->GetValue());
    if (wxDirExists(HostPath(folder)))
    {
        m_installLog->AppendText("Directory " QELVARO_FOLDER_NAME " already exists \r\n");
    }
    else if (MakeDirectory(folder) == 0)
    {
        m_installLog->AppendText("Directory " QELVARO_FOLDER_NAME " created \r\n");
    }
    else
    {
        LogFailedInstallStep("Directory " QELVARO_FOLDER_NAME " not created \r\n");
    }
    AdvanceInstallGauge();
}

void MainFrame::WriteApplicationImage()
{
    wxString chosenFolder = m_folderText->GetValue();
    // Only this step drops a trailing backslash (one, not more).
    if (chosenFolder.EndsWith("\\"))
        chosenFolder.RemoveLast();

    if (WriteImageFile(HostPath(ExecutablePath(chosenFolder))))
    {
        m_installLog->AppendText("File copied : " QELVARO_EXECUTABLE_NAME "\r\n");
        AdvanceInstallGauge();
    }
    else
    {
        LogFailedInstallStep("File " QELVARO_EXECUTABLE_NAME " not copied \r\n");
    }
}

void MainFrame::CreateShortcut(int folder, const char* createdLine, const char* notCreatedLine)
{
    const wxString chosenFolder = m_folderText->GetValue();
    const wxString productFolder = ProductFolderPath(chosenFolder);
    const wxString executable = ExecutablePath(chosenFolder);
    const wxString linkFolder = GetSpecialFolderPath(folder);

    // Without a folder the link would land in the root of the drive.
    bool created = false;
    if (!linkFolder.empty())
    {
        const std::string target = NarrowText(executable);
        const std::string link = NarrowText(linkFolder + "\\" + kShortcutName);
        const std::string workingDirectory = NarrowText(productFolder);
        created = CreateShellLink(target.c_str(), "", link.c_str(), kShortcutDescription,
                                  kShowNormal, workingDirectory.c_str(), target.c_str(),
                                  0) >= 0;
    }
    if (created)
        m_installLog->AppendText(createdLine);
    else
        LogFailedInstallStep(notCreatedLine);
    AdvanceInstallGauge();
}

void MainFrame::CreateDesktopShortcut()
{
    CreateShortcut(CSIDL_DESKTOP, "Desktop shortcut created : " QELVARO_PRODUCT_TITLE "\r\n",
                   "Desktop shortcut not created : " QELVARO_PRODUCT_TITLE "\r\n");
}

void MainFrame::CreateStartMenuShortcut()
{
    CreateShortcut(CSIDL_STARTMENU,
                   "Start Menu shortcut created : " QELVARO_PRODUCT_TITLE "\r\n",
                   "Start Menu shortcut not created : " QELVARO_PRODUCT_TITLE "\r\n");
}
