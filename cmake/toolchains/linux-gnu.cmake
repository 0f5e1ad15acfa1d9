# What the Linux cross toolchain files share; each sets ZELQUA_CROSS_ARCH to
# its processor first. Debian's cross compilers bring their own C library
# under /usr/ARCH-linux-gnu, so no foreign architecture is needed.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${ZELQUA_CROSS_ARCH})

set(CMAKE_C_COMPILER ${ZELQUA_CROSS_ARCH}-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER ${ZELQUA_CROSS_ARCH}-linux-gnu-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${ZELQUA_CROSS_ARCH}-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
