# The documents beside the programs. Every installation gets the licence and
# the changelog as they stand in the repository. Debian's own forms of them,
# the licence in the machine-readable copyright format and the changelog in
# Debian's, are made here for the Debian package alone: they are installed
# only as its component `debian` (cmake/DebianPackage.cmake), which a plain
# `cmake --install` leaves out.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/CHANGELOG.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT documents)

file(READ ${PROJECT_SOURCE_DIR}/LICENSE license_text)
if(NOT license_text MATCHES "\nCopyright \\(c\\) ([^\n]+)\n\n(.*)$")
  message(FATAL_ERROR "LICENSE: expected a 'Copyright (c)' line followed by the licence's terms")
endif()
set(copyright_holders "${CMAKE_MATCH_1}")
string(STRIP "${CMAKE_MATCH_2}" license_terms)
# Each line of a license text is indented by one blank, and an empty line is
# written as a lone full stop.
string(REPLACE "\n\n" "\n.\n" license_terms "${license_terms}")
string(REPLACE "\n" "\n " license_terms "${license_terms}")

set(copyright_file ${PROJECT_BINARY_DIR}/debian/copyright)
file(WRITE ${copyright_file} "\
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Zelqua

Files: *
Copyright: ${copyright_holders}
License: Expat
 ${license_terms}
")

install(FILES ${copyright_file} DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT debian EXCLUDE_FROM_ALL)
zelqua_install_gzipped(${ZELQUA_DEBIAN_CHANGELOG} ${CMAKE_INSTALL_DOCDIR} COMPONENT debian EXCLUDE_FROM_ALL)
