#pragma once

// Root reads and searches any folder, whatever its mode. A test that needs
// a folder to refuse its listing takes, for the calling thread only, the
// two capabilities that override file modes out of its effective set; they
// stay permitted, so the destructor can put them back.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

class FileModesEnforced
{
public:
    FileModesEnforced()
    {
        if (syscall(SYS_capget, &header_, saved_) != 0)
            return;
        __user_cap_data_struct lowered[_LINUX_CAPABILITY_U32S_3] = {saved_[0], saved_[1]};
        for (unsigned capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
            lowered[CAP_TO_INDEX(capability)].effective &= ~CAP_TO_MASK(capability);
        enforced_ = syscall(SYS_capset, &header_, lowered) == 0;
    }

    ~FileModesEnforced()
    {
        if (enforced_)
            syscall(SYS_capset, &header_, saved_);
    }

    FileModesEnforced(const FileModesEnforced&) = delete;
    FileModesEnforced& operator=(const FileModesEnforced&) = delete;

    // False where this thread may not change its capabilities.
    bool enforced() const { return enforced_; }

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[_LINUX_CAPABILITY_U32S_3]{};
    bool enforced_ = false;
};
