// Saves a picture of every page under the build folder, for a person to
// look at: the picture shows, texts wrap inside their width, nothing
// overlaps.

#include "wizard_fixture.h"

#include <cstdlib>
#include <filesystem>

#include <wx/app.h>
#include <wx/utils.h>

namespace
{
// Processes pending events five times, about 250 ms in all, so that layout and painting are done
// before the capture. Passing true keeps a nested yield from being reported as an error.
void Settle()
{
    for (int i = 0; i < 5; ++i)
    {
        wxTheApp->Yield(true);
        wxMilliSleep(50);
    }
}

void SaveScreenshot(const wxFrame* frame, const std::string& name)
{
    std::filesystem::create_directories(QELVARO_SCREENSHOT_DIR);
    const wxRect rect = frame->GetScreenRect();
    // Builds an ImageMagick import call that grabs the whole root window and crops it to the
    // frame's screen rectangle. For example, a 400 by 300 frame at 0,0 gives "-crop 400x300+0+0".
    const std::string command = "import -window root -crop " + std::to_string(rect.width) + "x" +
                                std::to_string(rect.height) + "+" + std::to_string(rect.x) +
                                "+" + std::to_string(rect.y) + " '" + QELVARO_SCREENSHOT_DIR +
                                "/" + name + ".png'";
    // A non-zero exit status fails the test and prints the command that was run.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}
}

TEST_F(WizardTest, ScreenshotOfEveryPage)
{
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
    };
    // Placing the frame at the screen origin keeps its rectangle on screen, so the crop offsets
    // cannot be negative.
    frame->Move(0, 0);
    for (const auto& page : pages)
    {
        ui->showPage(page.state);
        Settle();
        SaveScreenshot(frame, page.name);
    }
}
