# What a distribution's hardened build gives every program, turned on in the
# project itself so that a plain `cmake` build, not only the package, is
# hardened: stack protector, FORTIFY, full RELRO with immediate binding, PIE,
# stack-clash protection and CET, each where the compiler and linker have it.
#
# Flags from the environment are honoured and, coming after ours, win: CMake
# reads CXXFLAGS and LDFLAGS by itself; CPPFLAGS, which it ignores, is read
# here the same way (on the first configure, then kept in the cache).
#
# Windows executables are PE, not ELF, and get their own flags elsewhere.
# WebAssembly modules are neither: their code and return addresses lie outside
# the memory the program can write, which is what these flags guard.
include(CheckCXXCompilerFlag)
include(CheckCXXSourceCompiles)
include(CheckLinkerFlag)

set(ZELQUA_CPPFLAGS "$ENV{CPPFLAGS}" CACHE STRING "Preprocessor flags, read from CPPFLAGS on the first configure")

set(hardening_flags "")
if(NOT WIN32 AND NOT EMSCRIPTEN AND CMAKE_CXX_COMPILER_ID MATCHES "^(GNU|Clang)$")
  # PIE, but from position-independent code that is -fPIC, not -fPIE: Qt is
  # built to bind its own symbols directly, and code made for PIE takes the
  # address of Qt's functions and data through copies in the executable,
  # which makes signal connections by member pointer fail and Qt crash at
  # start. The link step names -fPIC as well, since with link-time
  # optimisation the code is generated there.
  check_linker_flag(CXX "-pie" ZELQUA_HAS_PIE)
  if(ZELQUA_HAS_PIE)
    string(APPEND hardening_flags " -fPIC")
    set(CMAKE_EXE_LINKER_FLAGS "-fPIC -pie ${CMAKE_EXE_LINKER_FLAGS}")
  endif()

  # Each check compiles a small program, which is how an option that the
  # compiler accepts but the target lacks (CET off x86) is caught.
  foreach(flag IN ITEMS -fstack-protector-strong -fstack-clash-protection -fcf-protection)
    string(MAKE_C_IDENTIFIER "ZELQUA_HAS${flag}" has_flag)
    check_cxx_compiler_flag(${flag} ${has_flag})
    if(${has_flag})
      string(APPEND hardening_flags " ${flag}")
    endif()
  endforeach()

  check_linker_flag(CXX "-Wl,-z,relro,-z,now" ZELQUA_HAS_BIND_NOW)
  if(ZELQUA_HAS_BIND_NOW)
    set(CMAKE_EXE_LINKER_FLAGS "-Wl,-z,relro,-z,now ${CMAKE_EXE_LINKER_FLAGS}")
  endif()

  # FORTIFY needs the optimiser to see object sizes, and the sanitizers check
  # the same accesses themselves. A level set from outside (CPPFLAGS, CXXFLAGS,
  # or a compiler that defines it by default when optimising) is left as it is:
  # defining it twice with different levels is an error under -Werror.
  set(CMAKE_REQUIRED_FLAGS "-O2 ${CMAKE_CXX_FLAGS} ${ZELQUA_CPPFLAGS}")
  check_cxx_source_compiles([=[
#ifdef _FORTIFY_SOURCE
#error FORTIFY is already on
#endif
int main() {}
]=] ZELQUA_FORTIFY_LEFT_TO_US)
  unset(CMAKE_REQUIRED_FLAGS)
  if(ZELQUA_FORTIFY_LEFT_TO_US AND NOT ZELQUA_SANITIZE AND NOT ZELQUA_FUZZ)
    # A build of no type (a distribution's None) is optimised by the flags it
    # is given, or not at all.
    set(optimised_configs Release,RelWithDebInfo,MinSizeRel)
    if(CMAKE_CXX_FLAGS MATCHES "(^| )-O([1-9sz]|fast)( |$)")
      string(APPEND optimised_configs ",None")
    endif()
    add_compile_definitions($<$<CONFIG:${optimised_configs}>:_FORTIFY_SOURCE=2>)
  endif()
endif()
set(CMAKE_CXX_FLAGS "${hardening_flags} ${CMAKE_CXX_FLAGS} ${ZELQUA_CPPFLAGS}")
