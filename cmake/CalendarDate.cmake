# Calendar arithmetic for the changelog's dates, which CMake cannot parse:
# string(TIMESTAMP) only formats the present time.

# Days from 1970-01-01 to a date of the proleptic Gregorian calendar, by the
# usual shift of the year to start in March so that leap days fall last.
function(zelqua_days_since_epoch year month day out)
  if(month LESS_EQUAL 2)
    math(EXPR year "${year} - 1")
    math(EXPR month "${month} + 9")
  else()
    math(EXPR month "${month} - 3")
  endif()
  math(EXPR era "${year} / 400")
  math(EXPR year_of_era "${year} - ${era} * 400")
  math(EXPR day_of_year "(153 * ${month} + 2) / 5 + ${day} - 1")
  math(EXPR day_of_era "${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year}")
  math(EXPR days "${era} * 146097 + ${day_of_era} - 719468")
  set(${out} ${days} PARENT_SCOPE)
endfunction()

# Sets <prefix>_year, _month and _day from a release's YYYY-MM-DD.
function(zelqua_split_date version date prefix)
  if(NOT date MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
    message(FATAL_ERROR "CHANGELOG.md: release ${version} has no date of the form YYYY-MM-DD")
  endif()
  math(EXPR year "${CMAKE_MATCH_1}")
  math(EXPR month "${CMAKE_MATCH_2}")
  math(EXPR day "${CMAKE_MATCH_3}")
  set(${prefix}_year ${year} PARENT_SCOPE)
  set(${prefix}_month ${month} PARENT_SCOPE)
  set(${prefix}_day ${day} PARENT_SCOPE)
endfunction()

# "Tue, 15 Dec 2026 00:00:00 +0000", as Debian's changelog trailer has it.
function(zelqua_rfc2822_date year month day out)
  zelqua_days_since_epoch(${year} ${month} ${day} days)
  math(EXPR weekday "((${days} + 4) % 7 + 7) % 7")
  math(EXPR month_index "${month} - 1")
  set(weekdays Sun Mon Tue Wed Thu Fri Sat)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(GET weekdays ${weekday} weekday_name)
  list(GET months ${month_index} month_name)
  if(day LESS 10)
    set(day "0${day}")
  endif()
  set(${out} "${weekday_name}, ${day} ${month_name} ${year} 00:00:00 +0000" PARENT_SCOPE)
endfunction()
