# Where `cmake --install` puts the program and what a desktop needs to list,
# show and document it (XDG places under the prefix).
include(GNUInstallDirs)
set(TOLVANE_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/tolvane)

install(TARGETS tolvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES packaging/${TOLVANE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/${TOLVANE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES resources/icons/tolvane-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${TOLVANE_APP_ID}.png)
endforeach()
install(FILES resources/icons/tolvane.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${TOLVANE_APP_ID}.svg)

# Manual pages are kept compressed. The page is compressed when the build
# folder is configured, not by a build target, so that installing needs no
# more than the program: `./run.sh` builds only that. Editing the page
# configures the folder again at the next build.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/packaging/tolvane.1)
execute_process(COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/packaging/tolvane.1 OUTPUT_FILE ${CMAKE_BINARY_DIR}/tolvane.1.gz
  COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${CMAKE_BINARY_DIR}/tolvane.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The licence where Debian looks for it, and the autostart entry only as an
# example: starting with the session is the person's choice.
install(FILES LICENSE DESTINATION ${TOLVANE_DOCDIR} RENAME copyright)
install(FILES packaging/tolvane-autostart.desktop DESTINATION ${TOLVANE_DOCDIR}/examples)
