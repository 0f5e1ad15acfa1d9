# CHANGELOG.md is the one place a release is written down. From it come the
# changelog that Debian wants in the package, the <releases> of the AppStream
# data and the date that makes the package reproducible; a top entry that
# does not match the project's version stops the configure.
#
# Sets ZELQUA_MAINTAINER, ZELQUA_RELEASE_EPOCH (the top release's day, in
# seconds since 1970, for SOURCE_DATE_EPOCH), ZELQUA_APPSTREAM_RELEASES (XML)
# and ZELQUA_DEBIAN_CHANGELOG (the path of the generated file).

include(${CMAKE_CURRENT_LIST_DIR}/CalendarDate.cmake)

# Zelqua has no address of its own to publish: the default host is one
# reserved never to exist (.invalid), and whoever packs it names themselves.
set(ZELQUA_MAINTAINER "Zelqua developers <zelqua@packages.invalid>" CACHE STRING
    "The Debian package's maintainer and changelog signature: Name <address>")
set(changelog_source ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog_source})

function(zelqua_xml_escape text out)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# A release's list items, each with its lines joined by LF, come back in
# `items`; a Markdown code span loses its backticks, which neither output
# shows.
function(zelqua_append_release debian_var appstream_var version date items)
  zelqua_split_date(${version} ${date} release)
  zelqua_rfc2822_date(${release_year} ${release_month} ${release_day} trailer_date)

  set(debian "zelqua (${version}) unstable; urgency=medium\n\n")
  set(appstream "    <release version=\"${version}\" date=\"${date}\">\n      <description>\n        <ul>\n")
  foreach(item IN LISTS items)
    string(REPLACE "`" "" item "${item}")
    string(REPLACE "\n" "\n    " debian_item "${item}")
    string(APPEND debian "  * ${debian_item}\n")
    string(REPLACE "\n" " " appstream_item "${item}")
    zelqua_xml_escape("${appstream_item}" appstream_item)
    string(APPEND appstream "          <li>${appstream_item}</li>\n")
  endforeach()
  string(APPEND debian "\n -- ${ZELQUA_MAINTAINER}  ${trailer_date}\n\n")
  string(APPEND appstream "        </ul>\n      </description>\n    </release>\n")

  set(${debian_var} "${${debian_var}}${debian}" PARENT_SCOPE)
  set(${appstream_var} "${${appstream_var}}${appstream}" PARENT_SCOPE)
endfunction()

# Lines are read one by one; a list item runs on over lines indented by two
# blanks. Semicolons and brackets would be taken for list syntax, so the file
# may not use them.
file(READ ${changelog_source} changelog_text)
if(changelog_text MATCHES "[][;]")
  message(FATAL_ERROR "CHANGELOG.md: semicolons and square brackets cannot be read here; reword them")
endif()
string(REPLACE "\n" ";" changelog_lines "${changelog_text}")

set(debian_changelog "")
set(ZELQUA_APPSTREAM_RELEASES "")
set(version "")
set(items "")
set(item "")
foreach(line IN LISTS changelog_lines)
  if(line MATCHES "^## ([^ ]+) - (.*)$")
    if(item)
      list(APPEND items "${item}")
    endif()
    if(version)
      zelqua_append_release(debian_changelog ZELQUA_APPSTREAM_RELEASES ${version} ${date} "${items}")
    else()
      set(top_version ${CMAKE_MATCH_1})
      set(top_date ${CMAKE_MATCH_2})
    endif()
    set(version ${CMAKE_MATCH_1})
    set(date ${CMAKE_MATCH_2})
    set(items "")
    set(item "")
  elseif(version AND line MATCHES "^- (.*)$")
    if(item)
      list(APPEND items "${item}")
    endif()
    set(item "${CMAKE_MATCH_1}")
  elseif(item AND line MATCHES "^  +(.*)$")
    string(APPEND item "\n${CMAKE_MATCH_1}")
  endif()
endforeach()
if(item)
  list(APPEND items "${item}")
endif()
if(NOT version)
  message(FATAL_ERROR "CHANGELOG.md: no release heading of the form '## VERSION - YYYY-MM-DD'")
endif()
zelqua_append_release(debian_changelog ZELQUA_APPSTREAM_RELEASES ${version} ${date} "${items}")

if(NOT top_version STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "CHANGELOG.md's newest release is ${top_version}, the project is ${PROJECT_VERSION}")
endif()
zelqua_split_date(${top_version} ${top_date} top)
zelqua_days_since_epoch(${top_year} ${top_month} ${top_day} top_days)
math(EXPR ZELQUA_RELEASE_EPOCH "${top_days} * 86400")

set(ZELQUA_DEBIAN_CHANGELOG ${PROJECT_BINARY_DIR}/debian/changelog)
string(STRIP "${debian_changelog}" debian_changelog)
file(WRITE ${ZELQUA_DEBIAN_CHANGELOG} "${debian_changelog}\n")
string(STRIP "${ZELQUA_APPSTREAM_RELEASES}" ZELQUA_APPSTREAM_RELEASES)
