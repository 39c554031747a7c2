# Windows-only settings (MinGW-w64 cross build, see tools/build-windows.sh).

enable_language(RC)

# No MinGW runtime DLL beside any program built on the platform layer (the
# program and its tests): libgcc, libstdc++ and winpthread are linked in, so
# that wine needs nothing but its own DLLs.
target_link_options(qelvaro_platform INTERFACE -static)

# The shell's special folders.
target_link_libraries(qelvaro_platform PUBLIC shell32)

# Icon and manifest. The 64-bit test build embeds a manifest that names
# its own architecture: a 64-bit process asking for the x86 common
# controls is refused by Windows' side-by-side loader.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                 ${CMAKE_SOURCE_DIR}/resources/insQELVARO.manifest)
    file(READ ${CMAKE_SOURCE_DIR}/resources/insQELVARO.manifest _qelvaro_manifest)
    string(REPLACE "processorArchitecture=\"x86\"" "processorArchitecture=\"amd64\""
           _qelvaro_manifest "${_qelvaro_manifest}")
    # file(READ) drops the carriage returns; they go back on.
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/insQELVARO-amd64.manifest
         CONTENT "${_qelvaro_manifest}" @ONLY NEWLINE_STYLE CRLF)
    file(WRITE ${CMAKE_BINARY_DIR}/insQELVARO-amd64.rc
         "#define QELVARO_MANIFEST \"${CMAKE_BINARY_DIR}/insQELVARO-amd64.manifest\"\n"
         "#include \"${CMAKE_SOURCE_DIR}/resources/insQELVARO.rc\"\n")
    target_sources(insQELVARO PRIVATE ${CMAKE_BINARY_DIR}/insQELVARO-amd64.rc)
    set_property(SOURCE ${CMAKE_BINARY_DIR}/insQELVARO-amd64.rc APPEND PROPERTY
                 OBJECT_DEPENDS ${CMAKE_SOURCE_DIR}/resources/insQELVARO.rc
                                ${CMAKE_SOURCE_DIR}/resources/insQELVARO.manifest
                                ${CMAKE_SOURCE_DIR}/resources/application_icon.ico)
else()
    target_sources(insQELVARO PRIVATE resources/insQELVARO.rc)
    set_property(SOURCE resources/insQELVARO.rc APPEND PROPERTY
                 OBJECT_DEPENDS ${CMAKE_SOURCE_DIR}/resources/insQELVARO.manifest
                                ${CMAKE_SOURCE_DIR}/resources/application_icon.ico)
endif()
# windres finds the icon and the manifest through the include path.
target_include_directories(insQELVARO PRIVATE resources)

# --- Size ----------------------------------------------------------------------
# The yardstick for the program's size: one empty frame on the same toolkit,
# built the same way.
add_executable(bare_frame WIN32 bench/bare_frame.cpp)
target_link_libraries(bare_frame PRIVATE qelvaro_toolkit qelvaro_warnings)
target_link_options(bare_frame PRIVATE -static)

# Built for size, like the toolkit (tools/build-windows.sh): every function
# and datum in a section of its own, and the link keeps only the sections
# something reaches. The shipped program carries no symbols.
foreach(_qelvaro_target IN ITEMS qelvaro_texts qelvaro_shell_link qelvaro_platform
                                 qelvaro_wizard insQELVARO bare_frame)
    target_compile_options(${_qelvaro_target} PRIVATE -ffunction-sections -fdata-sections)
endforeach()
# The linker's map says where the bytes go (bench/windows_size.py).
foreach(_qelvaro_target IN ITEMS insQELVARO bare_frame)
    target_link_options(${_qelvaro_target} PRIVATE -Wl,--gc-sections
                        -Wl,-Map=${CMAKE_BINARY_DIR}/${_qelvaro_target}.map
                        $<$<CONFIG:Release,MinSizeRel>:-s>)
endforeach()

# --- The road ------------------------------------------------------------------
# The shipped 32-bit program, driven under wine as a user drives it.
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    enable_testing()
    add_subdirectory(tests/windows/road)
endif()
