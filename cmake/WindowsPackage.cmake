# `cpack` packs what `cmake --install` lays out into zelqua-1.1-win64.zip (or
# -win32): one folder holding the executables, the README and the licence.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(zelqua_windows win64)
else()
  set(zelqua_windows win32)
endif()

install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME zelqua)
set(ZELQUA_ZIP_NAME zelqua-${PROJECT_VERSION}-${zelqua_windows})
set(CPACK_PACKAGE_FILE_NAME ${ZELQUA_ZIP_NAME})
set(CPACK_STRIP_FILES ON)

include(CPack)
