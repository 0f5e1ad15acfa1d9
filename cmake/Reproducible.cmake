# The same sources built in any folder, under any umask, give the same bytes:
# the package's build ids hash the unstripped programs, debugging data and
# all, so no folder of the build may reach them, and installed folders get
# fixed modes. Times come from SOURCE_DATE_EPOCH, which the package's
# settings take from the changelog unless it is set.
include(GNUInstallDirs)

# Later maps win with GCC and the longer one with clang: either way the build
# folder, which is often inside the source folder, is named by its own map.
# The link names them too: with link-time optimisation, the debugging data of
# the code generated there records the folder the link ran in.
if(CMAKE_CXX_COMPILER_ID MATCHES "^(GNU|Clang)$")
  set(prefix_maps -ffile-prefix-map=${PROJECT_SOURCE_DIR}=. -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
  add_compile_options(${prefix_maps})
  add_link_options(${prefix_maps})
endif()

# moc names the header it reads by a path relative to its output, which
# climbs out of the build folder into the sources and so differs from one
# pair of folders to the next; through the include path the header is named
# by its folder, which the maps above cover.
set(CMAKE_AUTOMOC_PATH_PREFIX ON)

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# zelqua_install_gzipped(SOURCE DESTINATION [install() options...]):
# compresses a file as Debian wants documentation and manual pages, with
# neither its name nor its time stored, and installs the result under the
# file's own name with .gz added.
function(zelqua_install_gzipped source destination)
  cmake_path(GET source FILENAME name)
  string(MAKE_C_IDENTIFIER "${destination}/${name}" id)
  set(copy ${PROJECT_BINARY_DIR}/gzipped/${id}/${name})
  configure_file(${source} ${copy} COPYONLY)
  add_custom_command(OUTPUT ${copy}.gz
    COMMAND gzip -n -9 -k -f ${copy}
    DEPENDS ${copy}
    VERBATIM)
  add_custom_target(gzip_${id} ALL DEPENDS ${copy}.gz)
  install(FILES ${copy}.gz DESTINATION ${destination} ${ARGN})
endfunction()
