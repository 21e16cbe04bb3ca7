# Where `cmake --install` puts the program and what a desktop needs to list,
# show and document it (XDG places under the prefix).
include(GNUInstallDirs)
set(TOLVANE_APP_ID example.kestrun.Tolvane)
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

# Manual pages are kept compressed.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/tolvane.1.gz
  COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/packaging/tolvane.1 > ${CMAKE_BINARY_DIR}/tolvane.1.gz
  DEPENDS packaging/tolvane.1 VERBATIM)
add_custom_target(manpage ALL DEPENDS ${CMAKE_BINARY_DIR}/tolvane.1.gz)
install(FILES ${CMAKE_BINARY_DIR}/tolvane.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The licence where Debian looks for it, and the autostart entry only as an
# example: starting with the session is the person's choice.
install(FILES LICENSE DESTINATION ${TOLVANE_DOCDIR} RENAME copyright)
install(FILES packaging/tolvane-autostart.desktop DESTINATION ${TOLVANE_DOCDIR}/examples)
