/* A stand-in for the tool the setup program installs: started, it writes
 * its settings file into its working directory, as the real tool does on
 * its first run, and exits. No window; Windows' own API only, so the
 * program needs no runtime DLL. */
#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show)
{
    (void)instance;
    (void)previous;
    (void)commandLine;
    (void)show;
    static const char settings[] = "port=COM1\r\n";
    HANDLE file = CreateFileA("QELVARO-102.txt", GENERIC_WRITE, 0, NULL, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return 1;
    DWORD written = 0;
    BOOL ok = WriteFile(file, settings, sizeof settings - 1, &written, NULL);
    CloseHandle(file);
    return ok && written == sizeof settings - 1 ? 0 : 1;
}
