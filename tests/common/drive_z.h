#pragma once

// A host path as the program names it when no other drive holds it: on
// wine's z:, which maps the host's root.

#include <string>

inline std::string OnDriveZ(const std::string& hostPath)
{
    std::string path = "z:" + hostPath;
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}
