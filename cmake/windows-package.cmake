# What a person on Windows installs: a portable zip (the program, a short
# read-me for its users, LICENSE) and an installer made with NSIS
# (packaging/windows/tolvane.nsi), both built with the program:
# build-windows/Kestrun-Tolvane-<version>.zip and
# build-windows/Kestrun-Tolvane-<version>.exe.
set(TOLVANE_ZIP ${CMAKE_BINARY_DIR}/Kestrun-Tolvane-${PROJECT_VERSION}.zip)
set(TOLVANE_INSTALLER ${CMAKE_BINARY_DIR}/Kestrun-Tolvane-${PROJECT_VERSION}.exe)
set(ZIP_DIR ${CMAKE_BINARY_DIR}/package/Kestrun-Tolvane)
# The read-me with Windows' line ends, for any editor there, and the version filled in.
set(USER_README ${CMAKE_BINARY_DIR}/generated/README.txt)
configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/README.txt ${USER_README} @ONLY NEWLINE_STYLE CRLF)
# Both carry the program stripped (0.6 MB, not 13 with its debugging information).
set(SHIPPED_EXE ${ZIP_DIR}/tolvane.exe)
add_custom_command(
  OUTPUT ${TOLVANE_ZIP} ${SHIPPED_EXE}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${ZIP_DIR}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ZIP_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:tolvane> ${USER_README} ${CMAKE_SOURCE_DIR}/LICENSE ${ZIP_DIR}
  COMMAND ${CMAKE_STRIP} --strip-all ${SHIPPED_EXE}
  COMMAND ${CMAKE_COMMAND} -E chdir ${CMAKE_BINARY_DIR}/package ${CMAKE_COMMAND} -E tar cf ${TOLVANE_ZIP} --format=zip
          Kestrun-Tolvane
  DEPENDS tolvane ${USER_README} ${CMAKE_SOURCE_DIR}/LICENSE
  COMMENT "Packing the portable zip"
  VERBATIM)
set(PACKAGES ${TOLVANE_ZIP})

find_program(MAKENSIS makensis)
if(MAKENSIS)
  # The version, its four numbers and the copyright come from here, as the program's own resources take them.
  add_custom_command(
    OUTPUT ${TOLVANE_INSTALLER}
    COMMAND ${MAKENSIS} -V2 -DVERSION=${PROJECT_VERSION} -DFILE_VERSION=${TOLVANE_FILE_VERSION}
            "-DCOMPANY=${TOLVANE_COMPANY}" "-DCOPYRIGHT=${TOLVANE_COPYRIGHT}" -DEXE=${SHIPPED_EXE}
            -DREADME=${USER_README} -DLICENSE=${CMAKE_SOURCE_DIR}/LICENSE -DICON=${TOLVANE_ICO}
            -DOUTFILE=${TOLVANE_INSTALLER} ${CMAKE_SOURCE_DIR}/packaging/windows/tolvane.nsi
    DEPENDS ${SHIPPED_EXE} ${TOLVANE_ICO} ${CMAKE_SOURCE_DIR}/packaging/windows/tolvane.nsi
            ${CMAKE_SOURCE_DIR}/packaging/windows/runningcopy.nsh ${USER_README} ${CMAKE_SOURCE_DIR}/LICENSE
    COMMENT "Making the installer with NSIS"
    VERBATIM)
  list(APPEND PACKAGES ${TOLVANE_INSTALLER})
else()
  message(STATUS "makensis not found (Debian: nsis): the installer is not made")
endif()
add_custom_target(tolvane_packages ALL DEPENDS ${PACKAGES})
