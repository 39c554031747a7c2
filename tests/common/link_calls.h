#pragma once

// Calls of CreateShellLink that both writers, the native one and the
// shell's, must refuse with kInvalidArgument and without touching the disk.

#include <vector>

#include "shell_link.h"

// One call, by default a valid one; nullptr stands for a null argument.
struct LinkCall
{
    const char* target = "c:\\Program Files\\Qelvaro\\qelvaro.exe";
    const char* arguments = "--start";
    const char* link = "c:\\links\\Qelvaro.lnk";
    const char* description = "Qelvaro";
    int showCommand = kShowNormal;
    const char* workingDirectory = "c:\\Program Files\\Qelvaro";
    const char* iconPath = "c:\\Program Files\\Qelvaro\\qelvaro.exe";
    int iconIndex = 0;

    HRESULT Run() const
    {
        return CreateShellLink(target, arguments, link, description, showCommand,
                               workingDirectory, iconPath, iconIndex);
    }
};

// What makes a valid call invalid.
struct InvalidLinkCall
{
    const char* what;
    void (*spoil)(LinkCall& call);
};

const std::vector<InvalidLinkCall>& InvalidLinkCalls();
