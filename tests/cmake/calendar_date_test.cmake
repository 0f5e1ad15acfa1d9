# Run by `cmake -P`: the changelog's dates turned into days since 1970 and
# into the trailer dates of Debian's changelog, across the turns of months,
# leap days (2000 had one, 1900 did not) and the years before 1970.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/CalendarDate.cmake)

set(cases
  "1970-01-01|0|Thu, 01 Jan 1970 00:00:00 +0000"
  "1969-12-31|-1|Wed, 31 Dec 1969 00:00:00 +0000"
  "1900-02-28|-25509|Wed, 28 Feb 1900 00:00:00 +0000"
  "1900-03-01|-25508|Thu, 01 Mar 1900 00:00:00 +0000"
  "2000-02-29|11016|Tue, 29 Feb 2000 00:00:00 +0000"
  "2000-03-01|11017|Wed, 01 Mar 2000 00:00:00 +0000"
  "2024-01-05|19727|Fri, 05 Jan 2024 00:00:00 +0000"
  "2026-12-15|20802|Tue, 15 Dec 2026 00:00:00 +0000"
  "2100-12-31|47846|Fri, 31 Dec 2100 00:00:00 +0000"
)
set(failures 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 date)
  list(GET fields 1 expected_days)
  list(GET fields 2 expected_trailer)
  zelqua_split_date(test ${date} d)
  zelqua_days_since_epoch(${d_year} ${d_month} ${d_day} days)
  zelqua_rfc2822_date(${d_year} ${d_month} ${d_day} trailer)
  if(NOT days EQUAL expected_days OR NOT trailer STREQUAL expected_trailer)
    message(SEND_ERROR "${date}: got ${days} days, '${trailer}'; expected ${expected_days}, '${expected_trailer}'")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures} dates wrong")
endif()
message(STATUS "calendar dates: all right")
