# What a Windows user gets, made from one folder: the two programs, stripped,
# README.txt and LICENSE.txt. The target `zip` packs the folder as the
# portable zip, zelqua-VERSION-win64.zip (or -win32); `msi` builds the
# installer, zelqua-VERSION-win64.msi, with wixl. Both land in package/.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(ZELQUA_WINDOWS win64)
  set(zelqua_msi_arch x64)
else()
  set(ZELQUA_WINDOWS win32)
  set(zelqua_msi_arch x86)
endif()
set(ZELQUA_PACKAGE_NAME zelqua-${PROJECT_VERSION}-${ZELQUA_WINDOWS})
set(ZELQUA_PACKAGE_DIR ${PROJECT_BINARY_DIR}/package)
set(folder ${ZELQUA_PACKAGE_DIR}/${ZELQUA_PACKAGE_NAME})

# Texts as Notepad reads them everywhere: CRLF line ends, and README.txt's
# Chinese behind a UTF-8 byte-order mark.
string(ASCII 239 187 191 utf8_bom)
file(READ ${PROJECT_SOURCE_DIR}/win/package/README.txt readme)
file(CONFIGURE OUTPUT ${folder}/README.txt CONTENT "${utf8_bom}${readme}" @ONLY NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${folder}/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/win/package/README.txt)

set(programs ${folder}/zelqua.exe ${folder}/zelqua-query.exe)
add_custom_command(OUTPUT ${programs}
  COMMAND ${CMAKE_STRIP} -o ${folder}/zelqua.exe $<TARGET_FILE:zelqua>
  COMMAND ${CMAKE_STRIP} -o ${folder}/zelqua-query.exe $<TARGET_FILE:zelqua-query>
  DEPENDS zelqua zelqua-query
  COMMENT "Stripping the programs for the Windows packages"
  VERBATIM)
set(members README.txt LICENSE.txt zelqua.exe zelqua-query.exe)
list(TRANSFORM members PREPEND ${ZELQUA_PACKAGE_NAME}/ OUTPUT_VARIABLE zip_members)

# The members' time is SOURCE_DATE_EPOCH's, or else the newest release's day.
set(epoch "$ENV{SOURCE_DATE_EPOCH}")
if(epoch STREQUAL "")
  set(ENV{SOURCE_DATE_EPOCH} ${ZELQUA_RELEASE_EPOCH})
endif()
string(TIMESTAMP zip_time "%Y-%m-%d %H:%M:%S UTC" UTC)
set(ENV{SOURCE_DATE_EPOCH} "${epoch}")

set(zip ${ZELQUA_PACKAGE_DIR}/${ZELQUA_PACKAGE_NAME}.zip)
add_custom_command(OUTPUT ${zip}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${zip}
  COMMAND ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip "--mtime=${zip_time}"
          ${zip_members}
  WORKING_DIRECTORY ${ZELQUA_PACKAGE_DIR}
  DEPENDS ${programs} ${folder}/README.txt ${folder}/LICENSE.txt
  COMMENT "Packing ${ZELQUA_PACKAGE_NAME}.zip"
  VERBATIM)
add_custom_target(zip ALL DEPENDS ${zip})

# wixl finds its files by paths relative to where it runs. Each version gets
# a ProductCode of its own, made from the version and the processor.
find_program(ZELQUA_WIXL wixl REQUIRED)
set(msi ${ZELQUA_PACKAGE_DIR}/${ZELQUA_PACKAGE_NAME}.msi)
set(wxs ${PROJECT_SOURCE_DIR}/win/package/zelqua.wxs)
file(RELATIVE_PATH icon ${ZELQUA_PACKAGE_DIR} ${PROJECT_SOURCE_DIR}/res/zelqua.ico)
string(UUID product_code NAMESPACE 9C1E5A4B-0F43-4E55-9D2C-6E0B7A1F3C28
       NAME ${ZELQUA_PACKAGE_NAME} TYPE SHA1 UPPER)
# The message of the launch condition that refuses Windows before 7 SP1 is
# Chinese, which wixl cannot write (msitools 0.101 crashes on any text beyond
# ASCII): msibuild turns the database to the Chinese code page, 936, and puts
# the message in after it.
find_program(ZELQUA_MSIBUILD msibuild REQUIRED)
set(too_old_message "Zelqua 需要 Windows 7 SP1 或更新版本的 Windows。")
set(chinese_codepage ${CMAKE_CURRENT_BINARY_DIR}/msi-codepage/_ForceCodepage.idt)
file(WRITE ${chinese_codepage} "\r\n\r\n936\t_ForceCodepage\r\n")
add_custom_command(OUTPUT ${msi}
  COMMAND ${ZELQUA_WIXL} --arch ${zelqua_msi_arch} -D Version=${PROJECT_VERSION}
          -D ProductCode=${product_code} -D Folder=${ZELQUA_PACKAGE_NAME} -D Icon=${icon}
          -o ${msi}.part ${wxs}
  COMMAND ${ZELQUA_MSIBUILD} ${msi}.part -i ${chinese_codepage}
          -q "UPDATE LaunchCondition SET Description='${too_old_message}' WHERE Description='Windows 7 SP1'"
  COMMAND ${CMAKE_COMMAND} -E rename ${msi}.part ${msi}
  WORKING_DIRECTORY ${ZELQUA_PACKAGE_DIR}
  DEPENDS ${programs} ${folder}/README.txt ${folder}/LICENSE.txt ${wxs}
          ${PROJECT_SOURCE_DIR}/res/zelqua.ico
  COMMENT "Building the installer ${ZELQUA_PACKAGE_NAME}.msi"
  VERBATIM)
add_custom_target(msi ALL DEPENDS ${msi})

install(FILES ${folder}/README.txt ${folder}/LICENSE.txt DESTINATION .)
