// Starts a program on the current X display and measures, in one run:
//   - the time from fork to the map of its first top-level window, seen as
//     a MapNotify on the root window (no window manager: the map is
//     immediate, nothing redirects it);
//   - after the window has had time to draw, how many pages of a given
//     address range of the executable are resident (/proc/<pid>/pagemap),
//     so that a caller can check that data nobody has used yet was never
//     touched (see below for what bordering data brings in);
//   - its peak resident memory over the whole run (wait4's ru_maxrss),
//     after the window is asked to close as a window manager asks:
//     WM_DELETE_WINDOW.
//
//   startup_probe [--range VADDR SIZE] [--settle MS] PROGRAM
//
// Prints one line:
//   "map_ms=... maxrss_kb=... range_pages=R/T inner_pages=I exit=N".

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <elf.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

constexpr std::uintptr_t kPageSize = 4096;

double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Waits for the next event at most until deadline; false on time-out.
bool NextEvent(Display* display, XEvent& event, Clock::time_point deadline)
{
    while (!XPending(display))
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                                Clock::now());
        if (left.count() <= 0)
            return false;
        pollfd descriptor{ConnectionNumber(display), POLLIN, 0};
        poll(&descriptor, 1, static_cast<int>(left.count()));
    }
    XNextEvent(display, &event);
    return true;
}

bool IsPositionIndependent(const std::string& path)
{
    Elf64_Ehdr header{};
    std::ifstream file(path, std::ios::binary);
    file.read(reinterpret_cast<char*>(&header), sizeof header);
    return file && header.e_type == ET_DYN;
}

// Where the executable's file offset 0 is mapped in the process.
std::uintptr_t LoadBase(pid_t pid, const std::string& executable)
{
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::string line;
    while (std::getline(maps, line))
    {
        std::istringstream fields(line);
        std::string range, permissions, offset, device, inode, path;
        fields >> range >> permissions >> offset >> device >> inode >> path;
        if (path == executable && std::stoull(offset, nullptr, 16) == 0)
            return std::stoull(range.substr(0, range.find('-')), nullptr, 16);
    }
    return 0;
}

// For each page of [begin, end): is it mapped in the process? Empty when
// the page map cannot be read.
std::vector<bool> ResidentPages(pid_t pid, std::uintptr_t begin, std::uintptr_t end)
{
    std::vector<bool> resident;
    const int pagemap = open(("/proc/" + std::to_string(pid) + "/pagemap").c_str(), O_RDONLY);
    if (pagemap < 0)
        return resident;
    for (std::uintptr_t page = begin / kPageSize; page < (end + kPageSize - 1) / kPageSize; ++page)
    {
        std::uint64_t entry = 0;
        if (pread(pagemap, &entry, sizeof entry, page * sizeof entry) != sizeof entry)
        {
            resident.clear();
            break;
        }
        resident.push_back(entry >> 63);
    }
    close(pagemap);
    return resident;
}

void AskToClose(Display* display, Window window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}
}

int main(int argc, char** argv)
{
    std::uintptr_t rangeAddress = 0;
    std::size_t rangeSize = 0;
    int settleMs = 500;
    int argument = 1;
    for (; argument < argc && argv[argument][0] == '-'; ++argument)
    {
        if (!std::strcmp(argv[argument], "--range") && argument + 2 < argc)
        {
            rangeAddress = std::strtoull(argv[++argument], nullptr, 16);
            rangeSize = std::strtoull(argv[++argument], nullptr, 10);
        }
        else if (!std::strcmp(argv[argument], "--settle") && argument + 1 < argc)
        {
            settleMs = std::atoi(argv[++argument]);
        }
        else
        {
            break;
        }
    }
    if (argument + 1 != argc)
    {
        std::fprintf(stderr, "usage: %s [--range VADDR SIZE] [--settle MS] PROGRAM\n", argv[0]);
        return 2;
    }
    char* resolved = realpath(argv[argument], nullptr);
    if (!resolved)
    {
        std::perror(argv[argument]);
        return 2;
    }
    const std::string program = resolved;
    std::free(resolved);

    Display* display = XOpenDisplay(nullptr);
    if (!display)
    {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0)
    {
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }

    Window window = 0;
    double mapMs = -1;
    XEvent event;
    const Clock::time_point mapDeadline = start + std::chrono::seconds(30);
    while (!window && NextEvent(display, event, mapDeadline))
    {
        if (event.type == MapNotify && event.xmap.event == root && !event.xmap.override_redirect)
        {
            window = event.xmap.window;
            mapMs = MillisecondsSince(start);
        }
    }

    // Resident pages of the range: in all, and those not in the runs that
    // start at its first or end at its last page. A read fault maps its
    // neighbours too (fault-around; on newer kernels the whole page-cache
    // folio, up to megabytes), so data bordering the range brings in runs
    // at its ends without the range being read; a page resident anywhere
    // else was read.
    int resident = -1;
    int inner = -1;
    std::size_t pages = 0;
    if (window)
    {
        const Clock::time_point settled = Clock::now() + std::chrono::milliseconds(settleMs);
        while (NextEvent(display, event, settled))
        {
        }
        if (rangeSize)
        {
            const std::uintptr_t base = IsPositionIndependent(program) ? LoadBase(pid, program) : 0;
            const std::vector<bool> map =
                ResidentPages(pid, base + rangeAddress, base + rangeAddress + rangeSize);
            if (!map.empty())
            {
                pages = map.size();
                resident = static_cast<int>(std::count(map.begin(), map.end(), true));
                const auto head = std::find(map.begin(), map.end(), false);
                const auto tail = std::find(map.rbegin(), map.rend(), false).base();
                inner = head < tail ? static_cast<int>(std::count(head, tail, true)) : 0;
            }
        }
        AskToClose(display, window);
    }

    int status = 0;
    rusage usage{};
    const Clock::time_point exitDeadline = Clock::now() + std::chrono::seconds(10);
    while (wait4(pid, &status, WNOHANG, &usage) == 0)
    {
        if (Clock::now() > exitDeadline)
        {
            kill(pid, SIGKILL);
            wait4(pid, &status, 0, &usage);
            break;
        }
        usleep(2000);
    }
    XCloseDisplay(display);

    std::printf("map_ms=%.2f maxrss_kb=%ld range_pages=%d/%zu inner_pages=%d exit=%d\n", mapMs,
                usage.ru_maxrss, resident, pages, inner,
                WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    return window && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}
