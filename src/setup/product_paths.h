#pragma once

// Names the installation and removal steps put on disk. Each is appended to
// a folder after a backslash.
constexpr char kProductFolderName[] = "QELVARO-102";
constexpr char kExecutableName[] = "QELVARO-102.exe";
constexpr char kSettingsFileName[] = "QELVARO-102.txt";
constexpr char kShortcutName[] = "QELVARO(102).lnk";

// Removal works on this folder, whatever folder the installation chose.
constexpr char kFixedProductFolder[] = "c:\\Program Files\\QELVARO-102";
