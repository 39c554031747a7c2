# Windows-only settings (MinGW-w64 cross build, see tools/build-windows.sh).

enable_language(RC)

# No MinGW runtime DLL beside the program: libgcc, libstdc++ and winpthread
# are linked in. The tests are linked the same way so that wine needs
# nothing but its own DLLs.
string(APPEND CMAKE_EXE_LINKER_FLAGS " -static")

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
set(CMAKE_RC_FLAGS "${CMAKE_RC_FLAGS} -I${CMAKE_SOURCE_DIR}/resources")

# The shipped program carries no symbols.
target_link_options(insQELVARO PRIVATE $<$<CONFIG:Release,MinSizeRel>:-s>)
