# Cross-compiles for IBM Z Linux, a big-endian processor, with Debian's
# g++-s390x-linux-gnu:
#   cmake --preset s390x
set(ZELQUA_CROSS_ARCH s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu.cmake)
