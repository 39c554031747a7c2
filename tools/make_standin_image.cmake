# Writes a deterministic stand-in for the tool's executable, exactly as long
# as the real one (3,011,072 bytes), so that builds without the real tool
# embed and install a file of the right size.
# Usage: cmake -DOUTPUT=<file> -P make_standin_image.cmake
set(pattern "QELVARO stand-in")          # 16 bytes
math(EXPR count "3011072 / 16")
string(REPEAT "${pattern}" ${count} content)
file(WRITE "${OUTPUT}" "${content}")
