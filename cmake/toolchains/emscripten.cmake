# Builds for WebAssembly with Debian's emscripten; node runs the programs:
#   cmake --preset wasm
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# The query reports a conversion error by an exception, which emscripten
# leaves uncaught unless asked.
string(APPEND CMAKE_CXX_FLAGS_INIT " -fexceptions")
# Every program here is run by node as a command: the module sits inside the
# .js, as node 20 cannot fetch a local .wasm; files and standard streams are
# the machine's own; memory grows with the longest line; and the program's
# exit status is node's. A program for a browser turns these off (=0).
string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT
  " -fexceptions -sSINGLE_FILE=1 -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1")
# emcc's JavaScript optimizer needs acorn, which Debian keeps among its node
# modules: every link of the tree is told where, however the build is started.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
