#pragma once

// Mounts that make a file-system call fail for real: the tests run as root,
// and root ignores file modes. Each returns false where this machine allows
// no mount, so the caller can skip with a reason.

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include <sys/mount.h>

inline bool RunsInCi()
{
    const char* ci = std::getenv("CI");
    return ci && std::strcmp(ci, "true") == 0;
}

// For a GoogleTest body whose proof needs what this machine refused: a
// mount, or root giving up its file rights. A local run skips with the
// reason; in CI the proof may not go missing while the run stays green.
#define SKIP_UNLESS_CI(reason)                                                 \
    do                                                                         \
    {                                                                          \
        if (RunsInCi())                                                        \
            FAIL() << (reason) << ", and CI=true needs this proof";            \
        else                                                                   \
            GTEST_SKIP() << (reason);                                          \
    } while (0)

// A small tmpfs over folder.
inline bool MountTmpfs(std::vector<std::filesystem::path>& mounts,
                       const std::filesystem::path& folder, const char* options)
{
    std::filesystem::create_directories(folder);
    if (mount("tmpfs", folder.c_str(), "tmpfs", 0, options) != 0)
        return false;
    mounts.push_back(folder);
    return true;
}

// folder, bound onto itself: everything in it stays writable, but a mount
// point cannot be removed.
inline bool MountOnItself(std::vector<std::filesystem::path>& mounts,
                          const std::filesystem::path& folder)
{
    std::filesystem::create_directories(folder);
    if (mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0)
        return false;
    mounts.push_back(folder);
    return true;
}

// folder, bound onto itself read-only: not even root can write there.
inline bool MountReadOnly(std::vector<std::filesystem::path>& mounts,
                          const std::filesystem::path& folder)
{
    return MountOnItself(mounts, folder) &&
           mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY,
                 nullptr) == 0;
}

// Last first, and before the temporary home goes, so that its removal
// stays off the mounts.
inline void UndoMounts(std::vector<std::filesystem::path>& mounts)
{
    for (auto folder = mounts.rbegin(); folder != mounts.rend(); ++folder)
        umount2(folder->c_str(), MNT_DETACH);
    mounts.clear();
}
