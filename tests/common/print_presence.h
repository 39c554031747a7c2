#pragma once

// How GoogleTest names a PathPresence in a failure, beside the type so that
// it is found.

#include "platform.h"

#include <ostream>

inline void PrintTo(PathPresence presence, std::ostream* out)
{
    const char* const names[] = {"Nothing", "Folder", "NotFolder", "CannotTell"};
    *out << names[static_cast<int>(presence)];
}
