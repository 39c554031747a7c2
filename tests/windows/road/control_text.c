/* Prints the texts that a window of another program shows in its
 * controls, as the controls themselves hold them: the road's way to read a
 * message box, whose text wine's box does not copy to the clipboard.
 *
 *   control_text.exe TITLE CLASS
 *
 * The visible top-level window titled TITLE must exist; the text of each of
 * its visible controls of window class CLASS (e.g. "Static") that holds
 * one is printed in UTF-8, followed by a line feed, with its own line ends
 * as line feeds. Exit status 1 when there is no such window. */
#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#include <string.h>
#include <windows.h>

enum { TEXT_MOST = 8192 };

static const wchar_t* wanted_class;

static void print_utf8(const wchar_t* text)
{
    static char utf8[4 * TEXT_MOST];
    int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, NULL, NULL);
    if (length <= 0)
        return;
    for (const char* c = utf8; *c; ++c)
        if (*c != '\r')
            putchar(*c);
    putchar('\n');
}

static BOOL CALLBACK print_control(HWND control, LPARAM unused)
{
    (void)unused;
    wchar_t class_name[256];
    if (!IsWindowVisible(control) || !GetClassNameW(control, class_name, 256) ||
        _wcsicmp(class_name, wanted_class) != 0)
        return TRUE;
    /* GetWindowText would not ask a control of another process; the
     * message does. */
    static wchar_t text[TEXT_MOST];
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(control, WM_GETTEXT, TEXT_MOST, (LPARAM)text, SMTO_ABORTIFHUNG,
                             10000, &length) ||
        length == 0)
        return TRUE;
    text[length < TEXT_MOST ? length : TEXT_MOST - 1] = L'\0';
    print_utf8(text);
    return TRUE;
}

int wmain(int argc, wchar_t** argv)
{
    if (argc != 3)
    {
        fputs("usage: control_text.exe TITLE CLASS\n", stderr);
        return 2;
    }
    _setmode(_fileno(stdout), _O_BINARY);
    HWND window = FindWindowW(NULL, argv[1]);
    if (!window || !IsWindowVisible(window))
    {
        fputs("control_text.exe: no window with that title\n", stderr);
        return 1;
    }
    wanted_class = argv[2];
    EnumChildWindows(window, print_control, 0);
    return 0;
}
