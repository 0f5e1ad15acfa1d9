# Cross-compiles for 64-bit Windows with Debian's MinGW-w64:
#   cmake -S . -B build/win64 --toolchain cmake/toolchains/mingw-w64-x86_64.cmake
set(ZELQUA_MINGW_ARCH x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
