# `cpack` turns what `cmake --install` lays out into a Debian package under
# /usr. Its library dependencies are read off the binaries; what the program
# only loads at run time has to be named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zelqua)
set(CPACK_PACKAGE_CONTACT "${ZELQUA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tells whether a year is a leap year")
set(CPACK_PACKAGE_DESCRIPTION [=[
Zelqua is a small desktop utility with a single window in Simplified
Chinese. Type a year, press 查询 (Query), and one coloured line answers
whether it is a leap year. The calendar rule is the Gregorian one carried
two steps further: years divisible by 3200 are common years, and years
divisible by 172800 are leap years again.

The package also holds zelqua-query, the same query on the command line.]=])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# What every installation holds, less the licence and changelog as the
# repository has them, and with Debian's own files: its forms of those two
# (cmake/Documents.cmake) and what lintian is told, which only this package
# installs.
set(CPACK_INSTALL_CMAKE_PROJECTS
    ${PROJECT_BINARY_DIR} ${PROJECT_NAME} Unspecified /
    ${PROJECT_BINARY_DIR} ${PROJECT_NAME} debian /)

# `strip` leaves the compilers' notes in .comment, which Debian's own
# packaging tools remove as well.
foreach(program IN ITEMS zelqua zelqua-query)
  if(TARGET ${program})
    install(CODE "
      if(CMAKE_INSTALL_DO_STRIP)
        execute_process(
          COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment
                  \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${program}\"
          COMMAND_ERROR_IS_FATAL ANY)
      endif()")
  endif()
endforeach()

file(READ ${CMAKE_CURRENT_LIST_DIR}/zelqua.lintian-overrides lintian_overrides)
if(ZELQUA_APPSTREAM_VERSION VERSION_GREATER_EQUAL 1.0)
  string(APPEND lintian_overrides [=[
# AppStream 1.0 warns that the description names no homepage, and lintian
# passes the warning on. Zelqua has no web site, and a made-up address would
# be worse than none; the project's own test of the description lets this one
# warning through and no other.
zelqua: appstream-metadata-validation-failed
]=])
endif()
file(CONFIGURE OUTPUT zelqua.lintian-overrides CONTENT "${lintian_overrides}" @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/zelqua.lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME zelqua
        COMPONENT debian EXCLUDE_FROM_ALL)

# The same sources give the same package: every time stamp is set to
# SOURCE_DATE_EPOCH, which is the newest release's day from the changelog
# unless the environment sets it, and dpkg-deb packs the result again with
# fixed modes and both members in xz.
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_ZELQUA_RELEASE_EPOCH ${ZELQUA_RELEASE_EPOCH})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/DebianPackageEpoch.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/DebianPackageRepack.cmake)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window's faces come from these font packages, Qt picks its platform
# plugin at start-up and reads its own texts in Chinese (the error box's
# buttons) from qt6-translations-l10n: none of them is a linked library that
# shlibdeps can see.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-wine, fonts-arphic-uming, qt6-qpa-plugins, qt6-translations-l10n")

include(CPack)

