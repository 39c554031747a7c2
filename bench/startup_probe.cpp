// Starts a program on the current X display and measures, in one run:
//   - the time from fork to the map of its first top-level window, seen as
//     a MapNotify on the root window (no window manager: the map is
//     immediate, nothing redirects it);
//   - after the window has had time to draw, which pages of a given
//     address range of the executable are mapped (/proc/<pid>/pagemap), and
//     of those, which were read rather than mapped along with the data
//     around the range (see Residency below); --guard names the bytes on
//     either side that hold no data, only padding;
//   - its peak resident memory over the whole run (wait4's ru_maxrss),
//     after the window is asked to close as a window manager asks:
//     WM_DELETE_WINDOW.
//
//   startup_probe [--range VADDR SIZE [--guard BYTES]] [--settle MS] PROGRAM
//
// Prints one line:
//   "map_ms=... maxrss_kb=... range_pages=R/T read_pages=D exit=N".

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

// Residency. A read fault maps more than its own page: every page-cache
// folio that meets the fault-around window around it (fault_around_bytes,
// 64 KiB unless debugfs says otherwise), each folio whole on newer kernels,
// and folios of a file run up to megabytes. So a mapped page of the range
// counts as read only when its folio has no page within a window of a
// mapped page outside the range: reading the data next to the range cannot
// have mapped it. Folios are found from the page frames
// (/proc/kpageflags, root only); without them each page is its own folio.
struct Residency
{
    int mapped = -1;
    int read = -1;
    std::size_t pages = 0;
};

std::uintptr_t FaultAroundPages()
{
    std::ifstream setting("/sys/kernel/debug/fault_around_bytes");
    std::uintptr_t bytes = 0;
    if (!(setting >> bytes) || bytes < kPageSize)
        bytes = 64 * 1024;
    return bytes / kPageSize;
}

Residency RangeResidency(pid_t pid, std::uintptr_t begin, std::uintptr_t end,
                         std::uintptr_t guardPages)
{
    constexpr std::uint64_t kPresent = 1ULL << 63;
    constexpr std::uint64_t kFrameMask = (1ULL << 55) - 1;
    constexpr std::uint64_t kCompoundHead = 1ULL << 15;
    constexpr std::uint64_t kCompoundTail = 1ULL << 16;
    // The largest folio of the page cache (2 MiB) on either side.
    constexpr std::uintptr_t kMarginPages = 512;

    const std::uintptr_t firstPage = begin / kPageSize;
    const std::uintptr_t endPage = (end + kPageSize - 1) / kPageSize;
    const std::uintptr_t margin = kMarginPages + guardPages;
    const std::uintptr_t low = firstPage > margin ? firstPage - margin : 0;
    const std::uintptr_t high = endPage + margin;

    Residency result;
    const int pagemap = open(("/proc/" + std::to_string(pid) + "/pagemap").c_str(), O_RDONLY);
    if (pagemap < 0)
        return result;
    std::vector<std::uint64_t> entries(high - low);
    const ssize_t wanted = static_cast<ssize_t>(entries.size() * sizeof(std::uint64_t));
    const bool complete = pread(pagemap, entries.data(), wanted,
                                static_cast<off_t>(low * sizeof(std::uint64_t))) == wanted;
    close(pagemap);
    if (!complete)
        return result;

    // Folio of each mapped page: a tail page continues the folio of the
    // page before it when their frames are consecutive.
    const int pageFlags = open("/proc/kpageflags", O_RDONLY);
    std::vector<std::uintptr_t> folio(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        folio[i] = i;
        const std::uint64_t frame = entries[i] & kFrameMask;
        if (!(entries[i] & kPresent) || !frame || pageFlags < 0 || i == 0)
            continue;
        std::uint64_t flags = 0;
        pread(pageFlags, &flags, sizeof flags, static_cast<off_t>(frame * sizeof flags));
        const bool previousMapped = entries[i - 1] & kPresent;
        if ((flags & kCompoundTail) && !(flags & kCompoundHead) && previousMapped &&
            (entries[i - 1] & kFrameMask) + 1 == frame)
            folio[i] = folio[i - 1];
    }
    if (pageFlags >= 0)
        close(pageFlags);

    // Folios within a window's reach of a mapped page outside the range and
    // its guard. The window is aligned, but clipped to the mapping's start
    // and shifted with it, so only its size is relied on. The guard pages
    // are nobody's data: a fault in the range maps them as well as one
    // beside it, so they tell nothing.
    const std::uintptr_t window = FaultAroundPages();
    std::vector<bool> nearOutside(entries.size(), false);
    for (std::uintptr_t page = low; page < high; ++page)
    {
        if ((page + guardPages >= firstPage && page < endPage + guardPages) ||
            !(entries[page - low] & kPresent))
            continue;
        const std::uintptr_t from = std::max(page, low + window - 1) - (window - 1);
        for (std::uintptr_t near = from; near < std::min(page + window, high); ++near)
            nearOutside[folio[near - low]] = true;
    }

    result.pages = endPage - firstPage;
    result.mapped = 0;
    result.read = 0;
    for (std::uintptr_t page = firstPage; page < endPage; ++page)
    {
        if (!(entries[page - low] & kPresent))
            continue;
        ++result.mapped;
        if (!nearOutside[folio[page - low]])
            ++result.read;
    }
    return result;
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
    std::size_t guardSize = 0;
    int settleMs = 500;
    int argument = 1;
    for (; argument < argc && argv[argument][0] == '-'; ++argument)
    {
        if (!std::strcmp(argv[argument], "--range") && argument + 2 < argc)
        {
            rangeAddress = std::strtoull(argv[++argument], nullptr, 16);
            rangeSize = std::strtoull(argv[++argument], nullptr, 10);
        }
        else if (!std::strcmp(argv[argument], "--guard") && argument + 1 < argc)
        {
            guardSize = std::strtoull(argv[++argument], nullptr, 10);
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
        std::fprintf(stderr, "usage: %s [--range VADDR SIZE [--guard BYTES]] [--settle MS] PROGRAM\n",
                     argv[0]);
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

    Residency residency;
    if (window)
    {
        const Clock::time_point settled = Clock::now() + std::chrono::milliseconds(settleMs);
        while (NextEvent(display, event, settled))
        {
        }
        if (rangeSize)
        {
            const std::uintptr_t base = IsPositionIndependent(program) ? LoadBase(pid, program) : 0;
            residency = RangeResidency(pid, base + rangeAddress, base + rangeAddress + rangeSize,
                                       guardSize / kPageSize);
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

    std::printf("map_ms=%.2f maxrss_kb=%ld range_pages=%d/%zu read_pages=%d exit=%d\n", mapMs,
                usage.ru_maxrss, residency.mapped, residency.pages, residency.read,
                WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    return window && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}
