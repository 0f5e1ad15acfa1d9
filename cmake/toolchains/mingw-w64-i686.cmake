# Cross-compiles for 32-bit Windows with Debian's MinGW-w64:
#   cmake -S . -B build/win32 --toolchain cmake/toolchains/mingw-w64-i686.cmake
set(ZELQUA_MINGW_ARCH i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
