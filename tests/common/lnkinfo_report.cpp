/*
 * Turns lnkinfo's printed text into an LnkinfoReport and, off Windows, gets that text by running
 * lnkinfo through a shell pipe. Untabbed lines are headings or messages, and each one decides
 * whether the link-information block is open. Tabbed lines without a colon are presence notes, and
 * tabbed key-value lines are kept only inside that block.
 */
#include "lnkinfo_report.h"

#include <cstdio>
#include <sstream>

#ifndef _WIN32
#include <sys/wait.h>
#endif

std::string LnkinfoReport::Value(const std::string& key) const
{
    const auto found = values.find(key);
    return found == values.end() ? "<not printed>" : found->second;
}

LnkinfoReport ParseLnkinfoReport(const std::string& output, int exitStatus)
{
    LnkinfoReport report;
    report.output = output;
    report.exitStatus = exitStatus;
    std::istringstream lines(output);
    std::string line;
    bool linkInformation = false;
    while (std::getline(lines, line))
    {
        if (line.empty() || line[0] != '\t')
        {
            linkInformation = line == "Link information:";
            report.messages += line + "\n";
            continue;
        }
        const std::string text = line.substr(line.find_first_not_of('\t'));
        const std::string::size_type colon = text.find(':');
        if (colon == std::string::npos)
        {
            report.contains.insert(text);
            continue;
        }
        if (!linkInformation)
            continue;
        std::string key = text.substr(0, colon);
        // The split is at the first colon, so a value such as "c:\x" keeps its own colons. Tabs
        // and spaces before the colon are trimmed, and so is one space after it.
        key.erase(key.find_last_not_of("\t ") + 1);
        std::string value = text.substr(colon + 1);
        if (!value.empty() && value[0] == ' ')
            value.erase(0, 1);
        // A key repeated within the block keeps its last value.
        report.values[key] = value;
    }
    return report;
}

#ifndef _WIN32
LnkinfoReport RunLnkinfo(const std::string& hostPath)
{
    // 2>&1 sends lnkinfo's errors into the output, where they land in messages.
    FILE* pipe = popen(("lnkinfo " + ShellQuoted(hostPath) + " 2>&1").c_str(), "r");
    if (!pipe)
        return ParseLnkinfoReport("", -1);
    std::string output;
    char buffer[4096];
    std::size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, count);
    const int status = pclose(pipe);
    // Death by a signal gives -1, the same as a pipe that never opened.
    return ParseLnkinfoReport(output, WIFEXITED(status) ? WEXITSTATUS(status) : -1);
}
#endif

std::string ShellQuoted(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}
