# Cross build for Windows with Debian's MinGW-w64: 32-bit, the shipped
# program (toolchain-mingw-x86_64.cmake reuses this file for the 64-bit
# twin that runs the tests under wine64). The -posix compilers: their
# libstdc++ has std::thread and std::mutex, which GCC 12's win32 thread
# model lacks; winpthread is linked statically (cmake/windows.cmake).
set(CMAKE_SYSTEM_NAME Windows)
if(NOT QELVARO_MINGW_TRIPLET)
    set(QELVARO_MINGW_TRIPLET i686-w64-mingw32)
    set(CMAKE_SYSTEM_PROCESSOR x86)
endif()

set(CMAKE_C_COMPILER ${QELVARO_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QELVARO_MINGW_TRIPLET}-g++-posix)
set(CMAKE_ASM_COMPILER ${QELVARO_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_RC_COMPILER ${QELVARO_MINGW_TRIPLET}-windres)

# The toolkit and GoogleTest prefixes come in through -DCMAKE_FIND_ROOT_PATH.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${QELVARO_MINGW_TRIPLET})
list(REMOVE_DUPLICATES CMAKE_FIND_ROOT_PATH)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
