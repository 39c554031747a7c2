# Writes the stand-in for the tool's executable, exactly as long as the real
# one (3,011,072 bytes), so that builds without the real tool embed and
# install a file of the right size. With TOOL, the stand-in is that program
# with filler bytes after its last section, which Windows never loads; without
# it, the filler alone.
# Usage: cmake -DOUTPUT=<file> [-DTOOL=<program>] -P make_standin_image.cmake
set(image_size 3011072)
set(pattern "QELVARO stand-in")          # 16 bytes
set(filler_size ${image_size})
if(TOOL)
    file(SIZE "${TOOL}" tool_size)
    if(tool_size GREATER image_size)
        message(FATAL_ERROR "${TOOL} is ${tool_size} bytes, more than ${image_size}")
    endif()
    math(EXPR filler_size "${image_size} - ${tool_size}")
    file(COPY_FILE "${TOOL}" "${OUTPUT}.part")
else()
    file(WRITE "${OUTPUT}.part" "")
endif()
math(EXPR count "${filler_size} / 16 + 1")
string(REPEAT "${pattern}" ${count} filler)
string(SUBSTRING "${filler}" 0 ${filler_size} filler)
file(APPEND "${OUTPUT}.part" "${filler}")
file(SIZE "${OUTPUT}.part" written)
if(NOT written EQUAL image_size)
    message(FATAL_ERROR "${OUTPUT}: ${written} bytes, expected ${image_size}")
endif()
file(RENAME "${OUTPUT}.part" "${OUTPUT}")
