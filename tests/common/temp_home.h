#pragma once

// A throwaway HOME and wine prefix, so that no test touches the real ones.
// The prefix has c:\Program Files, the desktop and the Start Menu folder.

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>
#include <string>

#ifdef _WIN32
// The Windows build takes its folders from the shell; a test there still
// gets its private tree, and the variables it sets change nothing.
#include <direct.h>
#include <io.h>
inline int setenv(const char* name, const char* value, int) { return _putenv_s(name, value); }
inline int unsetenv(const char* name) { return _putenv_s(name, ""); }
inline char* mkdtemp(char* pattern)
{
    return _mktemp(pattern) != nullptr && _mkdir(pattern) == 0 ? pattern : nullptr;
}
#endif

class TempHome
{
public:
    TempHome()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "qelvaro-XXXXXX").string();
        root = mkdtemp(pattern.data());
        for (const char* name : {"HOME", "WINEPREFIX", "XDG_CONFIG_HOME", "USER", "LOGNAME"})
        {
            const char* value = std::getenv(name);
            saved.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
        }
        setenv("HOME", home().string().c_str(), 1);
        setenv("WINEPREFIX", prefix().string().c_str(), 1);
        setenv("USER", "tester", 1);
        setenv("LOGNAME", "tester", 1);
        unsetenv("XDG_CONFIG_HOME");
        std::filesystem::create_directories(programFiles());
        std::filesystem::create_directories(desktop());
        std::filesystem::create_directories(startMenu());
    }

    ~TempHome()
    {
        for (const auto& [name, value] : saved)
        {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    std::filesystem::path home() const { return root / "home"; }
    std::filesystem::path prefix() const { return root / "prefix"; }
    std::filesystem::path driveC() const { return prefix() / "drive_c"; }
    std::filesystem::path programFiles() const { return driveC() / "Program Files"; }
    std::filesystem::path desktop() const { return home() / "Desktop"; }
    std::filesystem::path startMenu() const
    {
        return driveC() / "users" / "tester" / "AppData" / "Roaming" / "Microsoft" / "Windows" /
               "Start Menu";
    }

    std::filesystem::path root;

private:
    struct Saved
    {
        std::string name;
        std::optional<std::string> value;
    };
    std::vector<Saved> saved;
};
