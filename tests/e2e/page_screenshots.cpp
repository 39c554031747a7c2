// Saves a picture of every page, for a person to look at: the picture
// shows, texts wrap inside their width, nothing overlaps. Each page is
// entered as the page state machine enters it, in a throwaway home (the
// install progress page runs the installation there). The last picture is
// the not-completed page after a removal that failed: the product folder
// is made read-only by a bind mount, so it needs root.
//
//   page_screenshots FOLDER      (needs a display: xvfb-run)

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/init.h>

#include "main_app.h"
#include "mounts.h"
#include "wizard_fixture.h"

namespace
{
bool Run(const std::string& command)
{
    return std::system(command.c_str()) == 0;
}

// Grabs the frame's part of the screen into file.
bool Grab(const wxFrame* frame, const std::string& file)
{
    const wxRect rect = frame->GetScreenRect();
    return Run("import -window root -crop " + std::to_string(rect.width) + "x" +
               std::to_string(rect.height) + "+" + std::to_string(rect.x) + "+" +
               std::to_string(rect.y) + " '" + file + "'");
}

// Grabs until two pictures in a row are the same: the page has been drawn.
bool SaveSettled(const wxFrame* frame, const std::string& file)
{
    const std::string previous = file + ".previous.png";
    bool settled = false;
    for (int attempt = 0; attempt < 50 && !settled; ++attempt)
    {
        wxTheApp->Yield(true);
        if (!Grab(frame, attempt == 0 ? previous : file))
            return false;
        settled = attempt > 0 && Run("compare -metric AE '" + previous + "' '" + file +
                                     "' null: 2>/dev/null");
        if (attempt > 0 && !settled)
            std::filesystem::rename(file, previous);
    }
    std::filesystem::remove(previous);
    return settled;
}
}

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: page_screenshots FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);

    TempHome home;
    wxApp::SetInstance(new MainApp);
    int wxArgc = 1;
    if (!wxEntryStart(wxArgc, argv))
    {
        std::fprintf(stderr, "page_screenshots needs a display; run it under xvfb-run.\n");
        return 1;
    }
    static_cast<MainApp*>(wxTheApp)->OnInit();
    auto* frame = dynamic_cast<MainFrame*>(wxTheApp->GetTopWindow());
    MainFrameInspector ui(frame);
    frame->Move(0, 0);

    const struct
    {
        int state;
        const char* name;
    } pages[] = {
        {StateChoice, "01-choice"},
        {StateProduct, "02-product"},
        {StateRemovalConfirmation, "03-confirm-removal"},
        {StateLicence, "04-licence"},
        {StateOptions, "05-options"},
        {StateInstallProgress, "06-install-progress"},
        {StateRemovalProgress, "07-removal-progress"},
        {StateInstalled, "08-installed"},
        {StateInstallNotCompleted, "09-not-completed"},
        {StateRemoved, "10-removed"},
        {StateRemovalNotCompleted, "11-removal-not-completed"},
    };
    int result = 0;
    std::vector<std::filesystem::path> mounts;
    for (const auto& page : pages)
    {
        if (page.state == StateRemovalNotCompleted)
        {
            // The tool laid down again where the removal looks, where it
            // cannot be deleted; Next then leads here.
            const std::filesystem::path product = home.programFiles() / "QELVARO-102";
            std::filesystem::create_directories(product);
            std::ofstream(product / "QELVARO-102.exe") << "tool";
            if (!MountReadOnly(mounts, product))
            {
                std::fprintf(stderr, "page_screenshots: no read-only mount for %s\n", page.name);
                result = 1;
                break;
            }
            ui.setPageState(StateRemovalProgress);
            ui.showPage(StateRemovalProgress);
            Click(ui.next());
        }
        else
        {
            ui.setPageState(page.state);
            ui.showPage(page.state);
        }
        const std::string file = (folder / (std::string(page.name) + ".png")).string();
        if (ui.pageState() != page.state || !SaveSettled(frame, file))
        {
            std::fprintf(stderr, "page_screenshots: no steady picture of %s\n", page.name);
            result = 1;
        }
    }
    UndoMounts(mounts);

    frame->Destroy();
    wxTheApp->ProcessIdle();
    wxEntryCleanup();
    return result;
}
