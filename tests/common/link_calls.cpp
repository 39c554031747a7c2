/*
 * Builds once the table of ways to spoil a valid LinkCall. Each entry nulls or empties one string
 * or makes one number negative, and each matches a condition in CreateShellLink's argument check.
 */
#include "link_calls.h"

const std::vector<InvalidLinkCall>& InvalidLinkCalls()
{
    // A function-local static, so every caller shares one vector. The last entry spoils two fields
    // to show that a negative index is refused even with no icon path.
    static const std::vector<InvalidLinkCall> calls = {
        {"null target", [](LinkCall& c) { c.target = nullptr; }},
        {"empty target", [](LinkCall& c) { c.target = ""; }},
        {"null arguments", [](LinkCall& c) { c.arguments = nullptr; }},
        {"null link path", [](LinkCall& c) { c.link = nullptr; }},
        {"empty link path", [](LinkCall& c) { c.link = ""; }},
        {"null description", [](LinkCall& c) { c.description = nullptr; }},
        {"negative show command", [](LinkCall& c) { c.showCommand = -1; }},
        {"null working directory", [](LinkCall& c) { c.workingDirectory = nullptr; }},
        {"null icon path", [](LinkCall& c) { c.iconPath = nullptr; }},
        {"negative icon index", [](LinkCall& c) { c.iconIndex = -1; }},
        {"negative icon index, no icon path",
         [](LinkCall& c) { c.iconIndex = -1, c.iconPath = ""; }},
    };
    return calls;
}
