# Cross build for 64-bit Windows: the twin of the shipped program that runs
# the tests under wine64 (32-bit programs cannot run on this kernel).
set(QELVARO_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw-i686.cmake)
