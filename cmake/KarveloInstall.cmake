# What `cmake --install` puts below the prefix: the two programs, the data
# they read at run time, the desktop integration, the manual pages and the
# licence. Packages (cmake/KarveloPackage.cmake) are made from the same rules.
include(GNUInstallDirs)

set(pkg ${PROJECT_SOURCE_DIR}/packaging)
set(gen ${PROJECT_BINARY_DIR}/packaging)

install(TARGETS karvelo kvf RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# kvf init-demo installs data/demo; the schema is there for administrators
# (the programs carry their own copy).
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/demo ${PROJECT_SOURCE_DIR}/data/schema
        DESTINATION ${KARVELO_DATA_INSTALL_DIR})

install(FILES ${pkg}/${KARVELO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${pkg}/${KARVELO_APP_ID}.mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME ${KARVELO_APP_ID}.xml)
install(FILES ${pkg}/${KARVELO_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
configure_file(${pkg}/${KARVELO_APP_ID}.metainfo.xml.in ${gen}/${KARVELO_APP_ID}.metainfo.xml @ONLY)
install(FILES ${gen}/${KARVELO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Manual pages and the change log, compressed as Debian wants them: best
# compression, no name or time stamp in the gzip header.
function(karvelo_gzip in out)
  configure_file(${in} ${out} @ONLY)
  execute_process(COMMAND gzip -9nc ${out} OUTPUT_FILE ${out}.gz RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "gzip ${out} failed: ${rc}")
  endif()
endfunction()
foreach(page kvf.1 karvelo.1)
  karvelo_gzip(${pkg}/${page}.in ${gen}/${page})
  install(FILES ${gen}/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

# The licence in the machine-readable form Debian reads.
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE license_lines)
set(KARVELO_LICENSE_TEXT "")
foreach(line IN LISTS license_lines)
  if(line STREQUAL "")
    string(APPEND KARVELO_LICENSE_TEXT " .\n")
  else()
    string(APPEND KARVELO_LICENSE_TEXT " ${line}\n")
  endif()
endforeach()
configure_file(${pkg}/copyright.in ${gen}/copyright @ONLY)
install(FILES ${gen}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/karvelo)
# The change log dates the release in RFC 2822 form.
execute_process(COMMAND env LC_ALL=C date -u -d ${KARVELO_RELEASE_DATE} "+%a, %d %b %Y 12:00:00 +0000"
                OUTPUT_VARIABLE KARVELO_RELEASE_DATE_RFC OUTPUT_STRIP_TRAILING_WHITESPACE)
karvelo_gzip(${pkg}/changelog.in ${gen}/changelog)
install(FILES ${gen}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/karvelo)
install(FILES ${PROJECT_SOURCE_DIR}/docs/kvf.md ${PROJECT_SOURCE_DIR}/docs/reports.md
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/karvelo)
