#pragma once

// What liblnk's lnkinfo prints for a link, taken apart: the tests read
// every link back with it, as a reader independent of the writer.

#include <map>
#include <set>
#include <string>

struct LnkinfoReport
{
    std::string output;                         // all of it, for failure messages
    int exitStatus = -1;                        // 127: lnkinfo is not installed
    std::set<std::string> contains;             // "Contains a description string"
    std::map<std::string, std::string> values;  // "Local path" -> "c:\..."
    std::string messages;                       // headings and errors

    // The value printed under key, or "<not printed>".
    std::string Value(const std::string& key) const;
};

// lnkinfo prints "\tContains ..." for the strings present and
// "\t<name>\t\t: <value>" for values. Only values of the link's own block
// count: a shell item list repeats some names.
LnkinfoReport ParseLnkinfoReport(const std::string& output, int exitStatus);

#ifndef _WIN32
// Runs lnkinfo on a link of this machine (under wine the tests run it on
// the host instead).
LnkinfoReport RunLnkinfo(const std::string& hostPath);
#endif

// text in single quotes for /bin/sh.
std::string ShellQuoted(const std::string& text);
