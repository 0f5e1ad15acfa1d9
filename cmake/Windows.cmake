# Settings every Windows executable shares. Windows has no package manager to
# bring the compiler's runtime along, so each .exe carries its own and imports
# nothing but Windows' own DLLs.
add_link_options(-static -static-libgcc -static-libstdc++)

# Windows 7 SP1 is the floor of every program: the headers refuse what it
# lacks, and the PE headers say so (subsystem and OS version 6.1) instead of
# the linker's older defaults. What newer Windows does better is looked up at
# run time (win/newer_windows.h).
add_compile_definitions(_WIN32_WINNT=0x0601 WINVER=0x0601)
add_link_options(LINKER:--major-subsystem-version,6,--minor-subsystem-version,1
                 LINKER:--major-os-version,6,--minor-os-version,1)

# Address-space layout randomisation and a non-executable data section, and on
# 64-bit Windows the full 64-bit range for the randomised base.
add_link_options(LINKER:--dynamicbase LINKER:--nxcompat)
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  add_link_options(LINKER:--high-entropy-va)
endif()

# CTest runs the programs under Wine, in a prefix of the build tree's own that
# the wine_prefix fixture creates for each test run and removes after. A 64-bit
# Wine runs 32-bit programs only with its 32-bit Windows DLLs beside it (WoW64,
# or wine32 from the i386 architecture); where they are missing, a 32-bit
# tree's programs are checked, not run, unless asked.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(zelqua_wine_default ON)
else()
  file(GLOB zelqua_wine_32_bit_dlls /usr/lib/*/wine/i386-windows/kernel32.dll
       /usr/lib/wine/i386-windows/kernel32.dll)
  if(zelqua_wine_32_bit_dlls)
    set(zelqua_wine_default ON)
  else()
    set(zelqua_wine_default OFF)
    message(STATUS "The 32-bit programs are checked, not run: Wine has no 32-bit Windows DLLs here")
  endif()
endif()
option(ZELQUA_RUN_IN_WINE "Run the tests' Windows programs under Wine" ${zelqua_wine_default})
if(ZELQUA_RUN_IN_WINE)
  set(ZELQUA_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
  set(CMAKE_CROSSCOMPILING_EMULATOR
    bash ${CMAKE_SOURCE_DIR}/scripts/wine.sh run ${ZELQUA_WINE_PREFIX})
endif()

# Windows programs are unpacked from a zip and run from where they lie: the
# executables sit at the top of the folder, beside the README.
set(CMAKE_INSTALL_BINDIR .)
