# The program on Windows: the model and the program as on Linux, Windows'
# own calls and services underneath (src/platform/windows), drawn by Win32
# (src/platform/win32). Linked static, so that tolvane.exe needs only
# Windows' own DLLs: no C++ or thread runtime beside it.
add_link_options(-static)
target_link_libraries(tolvane_windows PUBLIC shell32 advapi32 user32)

# What tolvane.exe carries besides its code: its icon in every drawn size
# (from the PNG pictures drawn for the desktop, put together by icogen), a
# manifest (common controls 6, sharp at every display scale) and its version.
enable_language(RC)
set(ICON_PICTURES)
foreach(size 16 22 24 32 48 64 128 256)
  list(APPEND ICON_PICTURES ${CMAKE_SOURCE_DIR}/resources/icons/tolvane-${size}.png)
endforeach()
set(TOLVANE_ICO ${CMAKE_BINARY_DIR}/generated/tolvane.ico)
add_custom_command(
  OUTPUT ${TOLVANE_ICO}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND ${TOLVANE_ICOGEN} ${TOLVANE_ICO} ${ICON_PICTURES}
  DEPENDS ${TOLVANE_ICOGEN_DEPENDS} ${ICON_PICTURES}
  COMMENT "Putting the icon's sizes into tolvane.ico"
  VERBATIM)
# One version, project()'s: its text ("1.01") is what people read; the
# four numbers Windows compares are made from it ("1.01" is 1.1.0.0), for
# the program's resources and the installer's alike.
math(EXPR TOLVANE_VERSION_MINOR "${PROJECT_VERSION_MINOR}") # "01" is 1
set(TOLVANE_VERSION_COMMAS "${PROJECT_VERSION_MAJOR},${TOLVANE_VERSION_MINOR},0,0")
set(TOLVANE_FILE_VERSION "${PROJECT_VERSION_MAJOR}.${TOLVANE_VERSION_MINOR}.0.0")
# The holder of the copyright, as the package's copyright file names it.
file(STRINGS ${CMAKE_SOURCE_DIR}/packaging/copyright COPYRIGHT_LINE REGEX "^Copyright: " LIMIT_COUNT 1)
string(REGEX REPLACE "^Copyright: +" "" COPYRIGHT_LINE "${COPYRIGHT_LINE}")
string(REGEX REPLACE "^[0-9, -]+ +" "" TOLVANE_COMPANY "${COPYRIGHT_LINE}")
set(TOLVANE_COPYRIGHT "Copyright (C) ${COPYRIGHT_LINE}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/packaging/copyright)
set(TOLVANE_MANIFEST ${CMAKE_BINARY_DIR}/generated/tolvane.manifest)
configure_file(resources/windows/tolvane.manifest ${TOLVANE_MANIFEST} @ONLY)
configure_file(resources/windows/tolvane.rc.in ${CMAKE_BINARY_DIR}/generated/tolvane.rc @ONLY)
add_library(tolvane_resources OBJECT ${CMAKE_BINARY_DIR}/generated/tolvane.rc)
# The compiler's options are not the resource compiler's.
set_target_properties(tolvane_resources PROPERTIES COMPILE_OPTIONS "")
set_source_files_properties(${CMAKE_BINARY_DIR}/generated/tolvane.rc PROPERTIES OBJECT_DEPENDS
                            "${TOLVANE_ICO};${TOLVANE_MANIFEST}")

# The window system on Windows, and the program drawn by it.
file(GLOB WIN32_SOURCES CONFIGURE_DEPENDS src/platform/win32/*.cpp)
add_library(tolvane_win32 STATIC ${WIN32_SOURCES})
target_link_libraries(tolvane_win32 PUBLIC tolvane_windows tolvane_pictures tolvane_vcl comctl32 gdi32 uxtheme)
add_dependencies(tolvane_win32 tolvane_layers)

add_executable(tolvane WIN32 src/shell/winmain.cpp $<TARGET_OBJECTS:tolvane_resources>)
target_link_options(tolvane PRIVATE -Wl,--gc-sections)
target_link_libraries(tolvane PRIVATE tolvane_app tolvane_win32 tolvane_windows tolvane_winmodel tolvane_pictures
                                      tolvane_vcl tolvane_services tolvane_rtl ole32)
include(cmake/windows-package.cmake)
