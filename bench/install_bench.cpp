// Times the installation run in-process against `cp` of the same bytes.
//
// The wizard is opened as the program opens it and walked to the options
// page with both shortcuts ticked; the timed part is the Next click there,
// which checks the folders and runs the whole installation (product folder,
// image, two shortcuts) before it returns. Each run is interleaved with a
// `cp` of the embedded image's file into the same chosen folder, started as
// a process as a user would start it. Everything written is removed between
// runs, so that every run creates its files anew.
//
//   install_bench [RUNS]      (needs a display; prints milliseconds)

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <wx/app.h>
#include <wx/init.h>

#include "main_app.h"
#include "wizard_fixture.h"

extern char** environ;

namespace
{
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

template <typename Step>
double TimeMs(Step step)
{
    const Clock::time_point start = Clock::now();
    step();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::vector<char> Content(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// One installation through the wizard; the time of the Next click on the
// options page, or a negative value when the run did not install.
double TimedInstallation(const TempHome& home)
{
    static_cast<MainApp*>(wxTheApp)->OnInit();
    MainFrame* frame = dynamic_cast<MainFrame*>(wxTheApp->GetTopWindow());
    MainFrameInspector ui(frame);
    Click(ui.next());
    Click(ui.next());
    ui.acceptBox()->SetValue(true);
    Click(ui.next());
    ui.desktopBox()->SetValue(true);
    ui.startMenuBox()->SetValue(true);
    wxTheApp->Yield(true);

    const double ms = TimeMs([&] { Click(ui.next()); });
    const bool installed = ui.pageState() == StateInstallProgress &&
                           ui.installGauge()->GetValue() == ui.installGauge()->GetRange() &&
                           fs::exists(home.desktop() / "QELVARO(102).lnk") &&
                           fs::exists(home.startMenu() / "QELVARO(102).lnk");

    frame->Destroy();
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
    return installed ? ms : -1;
}

double TimedCopy(const fs::path& image, const fs::path& target)
{
    const std::string source = image.string();
    const std::string destination = target.string();
    char* const arguments[] = {const_cast<char*>("cp"), const_cast<char*>(source.c_str()),
                               const_cast<char*>(destination.c_str()), nullptr};
    int status = -1;
    const double ms = TimeMs([&] {
        pid_t pid;
        if (posix_spawnp(&pid, "cp", nullptr, nullptr, arguments, environ) == 0)
            waitpid(pid, &status, 0);
    });
    return status == 0 ? ms : -1;
}
}

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    wxApp::SetInstance(new MainApp);
    int wxArgc = 1;
    if (!wxEntryStart(wxArgc, argv))
    {
        std::fprintf(stderr, "install_bench needs a display\n");
        return 1;
    }

    int result = 0;
    {
        TempHome home;
        const fs::path image = QELVARO_IMAGE_FILE;
        const fs::path productFolder = home.programFiles() / "QELVARO-102";
        const fs::path copied = home.programFiles() / "QELVARO-102.exe";
        const auto clean = [&] {
            fs::remove_all(productFolder);
            fs::remove(copied);
            fs::remove(home.desktop() / "QELVARO(102).lnk");
            fs::remove(home.startMenu() / "QELVARO(102).lnk");
        };

        std::vector<double> install, copy;
        for (int run = 0; run < runs && result == 0; ++run)
        {
            install.push_back(TimedInstallation(home));
            if (run == 0 && Content(productFolder / "QELVARO-102.exe") != Content(image))
                install.back() = -1;
            clean();
            copy.push_back(TimedCopy(image, copied));
            clean();
            if (install.back() < 0 || copy.back() < 0)
            {
                std::fprintf(stderr, "run %d failed (install %.3f, cp %.3f)\n", run,
                             install.back(), copy.back());
                result = 1;
            }
        }
        if (result == 0)
            std::printf("install_ms=%.3f cp_ms=%.3f runs=%d bytes=%ju\n", Median(install),
                        Median(copy), runs, static_cast<std::uintmax_t>(fs::file_size(image)));
    }
    wxEntryCleanup();
    return result;
}
