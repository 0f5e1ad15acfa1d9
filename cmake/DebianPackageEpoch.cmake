# Read by cpack before it packs: time stamps in the package come from
# SOURCE_DATE_EPOCH, and without one from the newest release's day, as Debian's
# own tools take it from the changelog.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} ${CPACK_ZELQUA_RELEASE_EPOCH})
endif()
