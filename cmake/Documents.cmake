# What Debian wants in /usr/share/doc/zelqua, made from the repository's own
# files: the licence in the machine-readable copyright format, its text taken
# from LICENSE, and the changelog made from CHANGELOG.md.
include(GNUInstallDirs)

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

set(ZELQUA_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/zelqua)
install(FILES ${copyright_file} DESTINATION ${ZELQUA_DOC_DIR})
zelqua_install_gzipped(${ZELQUA_DEBIAN_CHANGELOG} ${ZELQUA_DOC_DIR})
