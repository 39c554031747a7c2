#pragma once

#include <cstddef>

// The tool's executable, embedded by the build (application_image.S).
extern "C" const unsigned char qelvaroApplicationImage[];
extern "C" const unsigned char qelvaroApplicationImageEnd[];

inline std::size_t ApplicationImageSize()
{
    return static_cast<std::size_t>(qelvaroApplicationImageEnd - qelvaroApplicationImage);
}
