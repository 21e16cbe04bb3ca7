# The tests of the Windows build, run as Windows programs under wine (the
# toolchain file names scripts/wine-run as the emulator): every portable test
# (tests/unit: the model, the program and the headless backend) and the tests
# of Windows' own layer. The Linux layer's tests (tests/linuxlayer) stay Linux's.
file(GLOB PORTABLE_TESTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/unit/*_test.cpp)
file(GLOB WINDOWS_TESTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/windows/*_test.cpp)

# Small programs the tests start for real: an argument recorder, a later start.
file(GLOB WINDOWS_TOOL_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/windows/tools/*.cpp)
set(WINDOWS_TOOLS)
foreach(src IN LISTS WINDOWS_TOOL_SOURCES)
  get_filename_component(tool ${src} NAME_WE)
  add_executable(${tool} ${src})
  target_link_libraries(${tool} PRIVATE tolvane_windows)
  list(APPEND WINDOWS_TOOLS ${tool})
endforeach()

add_executable(unit_tests ${PORTABLE_TESTS} ${WINDOWS_TESTS} ${CMAKE_CURRENT_SOURCE_DIR}/windows/regconfig.cpp
                          ${CMAKE_CURRENT_SOURCE_DIR}/windows/main.cpp)
target_link_libraries(unit_tests PRIVATE tolvane_app tolvane_headless tolvane_windows tolvane_winmodel tolvane_pictures
                                         tolvane_formreader GTest::gtest)
target_include_directories(unit_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
# The source tree as wine's drive Z: shows it.
target_compile_definitions(unit_tests PRIVATE TOLVANE_TOOLS_DIR="Z:${CMAKE_CURRENT_BINARY_DIR}"
                                              TOLVANE_FORMS_DIR="Z:${CMAKE_SOURCE_DIR}/resources/forms"
                                              TOLVANE_PICTURES_DIR="Z:${CMAKE_SOURCE_DIR}/resources")
if(WINDOWS_TOOLS)
  add_dependencies(unit_tests ${WINDOWS_TOOLS})
endif()
# Listed when ctest runs, not at build time: building needs no wine.
gtest_discover_tests(unit_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 PROPERTIES TIMEOUT 300 LABELS "fast;windows")

# The Win32 backend's peers, its text boundary and its tray: the backend's
# windows are made for real, so the program runs on a display of its own, in
# a prefix of its own (see scripts/wine-run-display), all its tests in one run.
file(GLOB WIN32_TESTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/win32/*_test.cpp)
# With the program's resources: its manifest decides which controls and
# boxes the system draws, and at what scale.
add_executable(win32_tests ${WIN32_TESTS} ${CMAKE_CURRENT_SOURCE_DIR}/windows/main.cpp
                           $<TARGET_OBJECTS:tolvane_resources>)
target_link_libraries(win32_tests PRIVATE tolvane_win32 tolvane_winmodel GTest::gtest)
add_test(NAME win32.backend COMMAND ${CMAKE_SOURCE_DIR}/scripts/wine-run-display $<TARGET_FILE:win32_tests>)
set_tests_properties(win32.backend PROPERTIES TIMEOUT 300 LABELS "fast;windows" RESOURCE_LOCK wine-display)

# Only Windows' own DLLs imported: the runtimes are linked in.
find_program(PYTHON3 python3 REQUIRED)
find_program(MINGW_OBJDUMP x86_64-w64-mingw32-objdump REQUIRED)
set(WINDOWS_PROGRAMS $<TARGET_FILE:unit_tests> $<TARGET_FILE:resources_check> $<TARGET_FILE:win32_tests>
                     $<TARGET_FILE:tolvane>)
foreach(tool IN LISTS WINDOWS_TOOLS)
  list(APPEND WINDOWS_PROGRAMS $<TARGET_FILE:${tool}>)
endforeach()
add_test(NAME windows.imports COMMAND ${PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/windows/test_imports.py ${MINGW_OBJDUMP}
                                      ${WINDOWS_PROGRAMS})
set_tests_properties(windows.imports PROPERTIES TIMEOUT 60 LABELS "fast;windows")

# What the exe carries: icon, manifest, version.
add_executable(resources_check ${CMAKE_CURRENT_SOURCE_DIR}/windows/resources_check.cpp)
target_link_libraries(resources_check PRIVATE tolvane_windows version)
target_compile_definitions(resources_check PRIVATE TOLVANE_VERSION_MAJOR=${PROJECT_VERSION_MAJOR}
                                                   TOLVANE_VERSION_MINOR=${TOLVANE_VERSION_MINOR})
add_test(NAME windows.resources COMMAND resources_check Z:$<TARGET_FILE:tolvane>)
set_tests_properties(windows.resources PROPERTIES TIMEOUT 60 LABELS "fast;windows")

# End to end: the real tolvane.exe under wine on a display of its own, in a
# prefix of its own (a prefix's windows stay on the display its server first
# used).
file(GLOB WINE_E2E CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/windows/e2e/test_*.py)
foreach(script IN LISTS WINE_E2E)
  get_filename_component(name ${script} NAME_WE)
  add_test(NAME wine_e2e.${name} COMMAND ${PYTHON3} ${script} ${CMAKE_SOURCE_DIR}/scripts/wine-run
                                         $<TARGET_FILE:tolvane> ${CMAKE_BINARY_DIR}/wineprefix-e2e
                                         $<TARGET_FILE:recorder>)
  set_tests_properties(wine_e2e.${name} PROPERTIES TIMEOUT 600 LABELS windows RESOURCE_LOCK wineprefix-e2e)
endforeach()

# The portable zip and the installer, installed and uninstalled under wine in
# a prefix of their own (the test writes the settings key and the Run key),
# also over a running copy of the program and over one that will not end
# (stubborn.exe).
if(TARGET tolvane_packages AND MAKENSIS)
  add_test(NAME windows.installer
    COMMAND ${PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/windows/test_installer.py ${CMAKE_SOURCE_DIR}/scripts/wine-run
            ${TOLVANE_ZIP} ${TOLVANE_INSTALLER} ${CMAKE_BINARY_DIR}/wineprefix-installer $<TARGET_FILE:stubborn>)
  set_tests_properties(windows.installer PROPERTIES TIMEOUT 600 LABELS windows)
endif()
