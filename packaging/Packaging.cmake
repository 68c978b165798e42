# Installing and packaging Calendar: its Windows resources, where the program
# and its month pictures go, the desktop entry, the AppStream data, the icons
# and the Debian package. Included from the top CMakeLists.txt after the
# Calendar target and assets/ (which sets ZELVO_ART_DIR and friends).
include(GNUInstallDirs)

# The month pictures sit beside the program, which looks for them there.
add_dependencies(Calendar zelvo_month_pictures)

if(WIN32)
  # Icon and version information in Calendar.exe; both the resource script
  # (packaging/VersionedFiles.cmake) and icon.ico are generated.
  set(zelvo_rc ${ZELVO_RC_FILE})
  target_sources(Calendar PRIVATE ${zelvo_rc})
  set_property(SOURCE ${zelvo_rc} APPEND PROPERTY INCLUDE_DIRECTORIES ${ZELVO_ART_DIR})
  set_property(SOURCE ${zelvo_rc} APPEND PROPERTY OBJECT_DEPENDS ${ZELVO_ART_DIR}/icon.ico)
  add_dependencies(Calendar zelvo_artwork)

  install(TARGETS Calendar RUNTIME DESTINATION .)
  install(TARGETS zelvo_program LIBRARY DESTINATION . RUNTIME DESTINATION .)
  install(FILES ${ZELVO_MONTH_PICTURES} DESTINATION .)
  return()
endif()

# The program and its pictures live in a folder of their own; the command on
# the path is a relative link to it. Qt finds the program's folder through the
# link (from /proc/self/exe), so the pictures are found too.
set(ZELVO_PROGRAM_DIR lib/zelvo-calendar)
install(TARGETS Calendar RUNTIME DESTINATION ${ZELVO_PROGRAM_DIR})
# The program library in its folder beside the program, which loads it from
# there (CMakeLists.txt). Not executable: it is loaded, never run.
install(TARGETS zelvo_program LIBRARY DESTINATION ${ZELVO_PROGRAM_DIR}/${ZELVO_PROGRAM_LIBRARY_DIR}
        PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(FILES ${ZELVO_MONTH_PICTURES} DESTINATION ${ZELVO_PROGRAM_DIR})
install(CODE "
  set(zelvo_bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  file(MAKE_DIRECTORY \"\${zelvo_bin}\")
  message(STATUS \"Installing: \${zelvo_bin}/zelvo-calendar\")
  file(CREATE_LINK ../${ZELVO_PROGRAM_DIR}/Calendar \"\${zelvo_bin}/zelvo-calendar\" SYMBOLIC)
")

install(FILES ${CMAKE_CURRENT_LIST_DIR}/zelvo-calendar.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${ZELVO_METAINFO_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size IN LISTS ZELVO_ICON_SIZES)
  install(FILES ${ZELVO_ART_DIR}/icon${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME zelvo-calendar.png)
endforeach()
install(FILES ${ZELVO_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# cpack -G DEB (run from the build folder) makes zelvo-calendar_1.0.0_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zelvo-calendar)
set(CPACK_PACKAGE_VENDOR "Zelvo Software")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Zelvo Calendar developers <calendar@zelvo.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "month calendar for the Hijri and Gregorian calendars")
# Lines of at most 80 characters, for dpkg's and apt's terminal output.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Zelvo Calendar shows a month of the Hijri or the Gregorian calendar as a grid\n"
    "of six weeks, each day with its number in both calendars, in Arabic and\n"
    "English. It marks the holiday periods of the Hijri year and shows a picture\n"
    "for every month.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://zelvo.example/calendar)
# Libraries from dpkg-shlibdeps; Qt's platform plugins are loaded at run time,
# so they are named here; the fonts give the Arabic and Latin faces.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-core, fonts-liberation2")

# Every Debian package carries its copyright and a compressed changelog in
# /usr/share/doc/<package>; gzip -n leaves out the time stamp, so the bytes
# depend on the text alone.
set(zelvo_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME})
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${PROJECT_BINARY_DIR}/packaging/changelog @ONLY)
find_program(ZELVO_GZIP gzip REQUIRED)
execute_process(COMMAND ${ZELVO_GZIP} -9nc ${PROJECT_BINARY_DIR}/packaging/changelog
                OUTPUT_FILE ${PROJECT_BINARY_DIR}/packaging/changelog.gz COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${PROJECT_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${zelvo_doc_dir})
include(CPack)
