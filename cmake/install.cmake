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

# Manual pages and changelogs are kept compressed. They are compressed when
# the build folder is configured, not by a build target, so that installing
# needs no more than the program: `./run.sh` builds only that. Editing one of
# them configures the folder again at the next build.
foreach(text packaging/tolvane.1 packaging/changelog)
  get_filename_component(name ${text} NAME)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${text})
  execute_process(COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/${text} OUTPUT_FILE ${CMAKE_BINARY_DIR}/${name}.gz
    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
install(FILES ${CMAKE_BINARY_DIR}/tolvane.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Where Debian looks for them: the licence in its machine-readable format and
# the changelog, and the autostart entry only as an example: starting with
# the session is the person's choice.
install(FILES packaging/copyright ${CMAKE_BINARY_DIR}/changelog.gz DESTINATION ${TOLVANE_DOCDIR})
install(FILES packaging/tolvane-autostart.desktop DESTINATION ${TOLVANE_DOCDIR}/examples)
# What lintian reports of the package and is kept on purpose, each with why;
# the overrides of misspelt words only where the program holds them.
install(CODE "execute_process(COMMAND \"${CMAKE_COMMAND}\"
    -DSOURCE=${CMAKE_SOURCE_DIR}/packaging/lintian-overrides
    \"-DPROGRAM=\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/tolvane\"
    \"-DDEST=\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/lintian/overrides/tolvane\"
    -P ${CMAKE_SOURCE_DIR}/cmake/lintianoverrides.cmake COMMAND_ERROR_IS_FATAL ANY)")
