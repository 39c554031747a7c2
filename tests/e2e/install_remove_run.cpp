// One full installation and one removal in a single process, the wizard
// opened as the program opens it and driven by clicks on its buttons: the
// run that tools/sanitize.sh puts under valgrind. Exit status 0 when both
// left the disk as they should.

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <wx/app.h>
#include <wx/init.h>

#include "main_app.h"
#include "wizard_fixture.h"

namespace
{
namespace fs = std::filesystem;

// Writes the failed description to stderr and hands the condition back, so checks combine with &&;
// a false early in a chain skips the checks after it in that chain.
bool Check(bool condition, const char* what)
{
    if (!condition)
        std::fprintf(stderr, "install_remove_run: %s\n", what);
    return condition;
}

MainFrame* Open()
{
    // wxEntryStart sets up the toolkit without calling OnInit, so it is called here as the
    // program's start would call it; the cast gives null if the new top window is no MainFrame.
    static_cast<MainApp*>(wxTheApp)->OnInit();
    return dynamic_cast<MainFrame*>(wxTheApp->GetTopWindow());
}

// Finish closes the frame; the toolkit deletes it when idle.
void Finish(MainFrameInspector& ui)
{
    // Pending events are handled first, then the idle pass deletes the closed frame, so it is gone
    // before the disk is checked or another frame opens.
    Click(ui.next());
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
}

bool InstallAndRemove(const TempHome& home)
{
    const fs::path productFolder = home.programFiles() / "QELVARO-102";
    const fs::path desktopLink = home.desktop() / "QELVARO(102).lnk";
    const fs::path startMenuLink = home.startMenu() / "QELVARO(102).lnk";

    MainFrameInspector install(Open());
    Click(install.next());
    Click(install.next());
    // SetValue changes the box without sending a click event; the frame sees the value only when
    // the following Next is handled.
    install.acceptBox()->SetValue(true);
    Click(install.next());
    install.startMenuBox()->SetValue(true);
    Click(install.next());
    // Each new check is written first in its && so that it still runs after an earlier failure has
    // made good false.
    bool good = Check(install.pageState() == StateInstallProgress, "the installation did not run");
    Click(install.next());
    good = Check(install.pageState() == StateInstalled, "the installation did not complete") && good;
    Finish(install);
    // The desktop box is never set here, yet both shortcuts must exist.
    good = Check(fs::file_size(productFolder / "QELVARO-102.exe") == 3011072,
                 "no executable of the tool's size") &&
           Check(fs::exists(desktopLink) && fs::exists(startMenuLink), "a shortcut is missing") &&
           good;

    // One file is added inside the product folder and one beside it: removal must take the folder
    // with its extra file and leave the user's own file.
    std::ofstream(productFolder / "QELVARO-102.txt") << "port=COM1\n";
    std::ofstream(home.programFiles() / "own file.txt") << "mine\n";

    MainFrameInspector removal(Open());
    removal.removeRadio()->SetValue(true);
    Click(removal.next());
    Click(removal.next());
    good = Check(removal.pageState() == StateRemovalProgress, "the removal did not run") && good;
    Click(removal.next());
    good = Check(removal.pageState() == StateRemoved, "the removal did not complete") && good;
    Finish(removal);
    return Check(!fs::exists(productFolder) && !fs::exists(desktopLink) &&
                     !fs::exists(startMenuLink),
                 "something installed is still there") &&
           Check(fs::exists(home.programFiles() / "own file.txt"), "the user's file is gone") &&
           good;
}
}

int main(int argc, char** argv)
{
    wxApp::SetInstance(new MainApp);
    if (!wxEntryStart(argc, argv))
    {
        std::fprintf(stderr, "install_remove_run needs a display\n");
        return 1;
    }
    bool good;
    {
        // The temporary home's scope closes before wxEntryCleanup runs.
        TempHome home;
        good = InstallAndRemove(home);
    }
    wxEntryCleanup();
    std::printf("install_remove_run: %s\n", good ? "installed and removed" : "FAILED");
    return good ? 0 : 1;
}
