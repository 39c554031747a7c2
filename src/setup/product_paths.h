#pragma once

// Names the installation and removal steps put on disk, each written once.
// The log lines splice them in as literals ("Directory " QELVARO_FOLDER_NAME
// " created \r\n"), so that a line still reads in the code as the text it
// writes.
#define QELVARO_FOLDER_NAME "QELVARO-102"
#define QELVARO_EXECUTABLE_NAME QELVARO_FOLDER_NAME ".exe"
#define QELVARO_SETTINGS_FILE_NAME QELVARO_FOLDER_NAME ".txt"
// The product as the log lines of the shortcut steps name it.
#define QELVARO_PRODUCT_TITLE "QELVARO (1.0.2)"

// Each is appended to a folder after a backslash.
constexpr char kProductFolderName[] = QELVARO_FOLDER_NAME;
constexpr char kExecutableName[] = QELVARO_EXECUTABLE_NAME;
constexpr char kSettingsFileName[] = QELVARO_SETTINGS_FILE_NAME;
constexpr char kShortcutName[] = "QELVARO(102).lnk";

// Removal works on this folder, whatever folder the installation chose.
constexpr char kFixedProductFolder[] = "c:\\Program Files\\" QELVARO_FOLDER_NAME;
