// Writes one link with the native writer (shell_link_posix.cpp), so that
// the Windows tests can compare it with the shell's own:
//
//   native_link_writer TARGET ARGUMENTS LINK DESCRIPTION SHOW WORKDIR ICON INDEX
//
// Text is UTF-8, paths are in Windows form (mapped through WINEPREFIX).
// Prints the result code.

#include "shell_link.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 9)
    {
        std::fprintf(stderr,
                     "usage: %s TARGET ARGUMENTS LINK DESCRIPTION SHOW WORKDIR ICON INDEX\n",
                     argv[0]);
        return 2;
    }
    const HRESULT result = CreateShellLink(argv[1], argv[2], argv[3], argv[4],
                                           std::atoi(argv[5]), argv[6], argv[7],
                                           std::atoi(argv[8]));
    std::printf("0x%08x\n", static_cast<unsigned>(result));
    return result == 0 ? 0 : 1;
}
