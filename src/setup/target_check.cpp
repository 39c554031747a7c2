// The check that guards the way out of the options page.

#include "main_frame.h"

#include <wx/filefn.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include "platform.h"
#include "texts.h"

bool MainFrame::CheckTargetFolders()
{
    bool result = true;
    m_checkLog->Clear();

    // Both folders are always tested, the chosen one first; the desktop
    // even when no desktop shortcut is wanted.
    const wxString folders[] = {m_folderText->GetValue(), GetSpecialFolderPath(CSIDL_DESKTOP)};
    for (const wxString& folder : folders)
    {
        if (!wxDirExists(HostPath(folder)))
        {
            m_checkLog->AppendText("Directory not exists : ");
            m_checkLog->AppendText(folder);
            m_checkLog->AppendText("\r\n");
            result = false;
        }
    }

    // A failed check keeps the wizard on the options page, so the check
    // log's own page never shows these lines; tell the user here so that
    // another folder can be chosen.
    if (!result)
        wxMessageBox(m_checkLog->GetValue(), Text(TextNotCompletedHeading),
                     wxOK | wxICON_WARNING, this);
    return result;
}
