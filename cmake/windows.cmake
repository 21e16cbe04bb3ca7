# The program on Windows: the model and the program as on Linux, Windows'
# own calls and services underneath (src/platform/windows), drawn by Win32
# (src/platform/win32). Linked static, so that tolvane.exe needs only
# Windows' own DLLs: no C++ or thread runtime beside it.
add_link_options(-static)
target_link_libraries(tolvane_windows PUBLIC shell32 advapi32 user32)

# The Win32 backend is its own piece of work; the program is built once it is there.
if(EXISTS ${CMAKE_SOURCE_DIR}/src/platform/win32/win32backend.h)
  file(GLOB WIN32_SOURCES CONFIGURE_DEPENDS src/platform/win32/*.cpp)
  add_library(tolvane_win32 STATIC ${WIN32_SOURCES})
  target_link_libraries(tolvane_win32 PUBLIC tolvane_windows tolvane_pictures tolvane_vcl comctl32 comdlg32 gdi32)
  add_dependencies(tolvane_win32 tolvane_layers)

  add_executable(tolvane WIN32 src/shell/winmain.cpp)
  target_link_options(tolvane PRIVATE -Wl,--gc-sections)
  target_link_libraries(tolvane PRIVATE tolvane_app tolvane_win32 tolvane_windows tolvane_winmodel tolvane_pictures
                                        tolvane_vcl tolvane_services tolvane_rtl)
else()
  message(STATUS "No Win32 backend yet (src/platform/win32/win32backend.h): tolvane.exe is not built")
endif()
