# The generators the build runs: formgen (a form's members from its
# description), picgen (pictures into pixel data), readergen (the tests'
# description reader) and, for Windows, icogen (the program's icon file).
# Each is named to the rest of the build by a command (TOLVANE_FORMGEN, ...)
# and what a step running it depends on (TOLVANE_FORMGEN_DEPENDS, ...).
#
# Built for the build machine they are programs of this build. A cross build
# (Windows) cannot run what it compiles, so it configures this same tree a
# second time for the build machine with TOLVANE_TOOLS_ONLY, builds the
# generators there and runs those.

# The description language: its parser and what each class accepts, for
# formgen and the tests' reader; the program reads no description.
add_library(tolvane_dfm STATIC tools/dfmreader.cpp tools/formschema.cpp)
target_include_directories(tolvane_dfm PUBLIC tools src)

if(NOT CMAKE_CROSSCOMPILING)
  find_package(Qt6 REQUIRED COMPONENTS Gui)
  add_executable(picgen tools/picgen.cpp src/platform/vcl/xpm.cpp)
  target_include_directories(picgen PRIVATE src)
  target_link_libraries(picgen PRIVATE Qt6::Gui)
  add_executable(formgen tools/formgen.cpp)
  target_link_libraries(formgen PRIVATE tolvane_dfm)
  if(TOLVANE_TESTS OR TOLVANE_TOOLS_ONLY)
    add_executable(readergen tools/readergen.cpp)
    target_link_libraries(readergen PRIVATE tolvane_dfm)
  endif()
  if(TOLVANE_TOOLS_ONLY)
    # The Windows program's icon file.
    add_executable(icogen tools/icogen.cpp)
  endif()
  foreach(tool picgen formgen readergen)
    string(TOUPPER ${tool} name)
    set(TOLVANE_${name} $<TARGET_FILE:${tool}>)
    set(TOLVANE_${name}_DEPENDS ${tool})
  endforeach()
  return()
endif()

include(ExternalProject)
set(HOST_TOOLS_DIR ${CMAKE_BINARY_DIR}/host-tools)
foreach(tool picgen formgen readergen icogen)
  string(TOUPPER ${tool} name)
  set(TOLVANE_${name} ${HOST_TOOLS_DIR}/${tool})
  set(TOLVANE_${name}_DEPENDS ${HOST_TOOLS_DIR}/${tool})
endforeach()
# Always built: a no-op when nothing changed, and a change to a generator's
# source then reaches the files it makes.
ExternalProject_Add(host_tools
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${HOST_TOOLS_DIR}
  CMAKE_ARGS -DTOLVANE_TOOLS_ONLY=ON -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER}
  BUILD_COMMAND ${CMAKE_COMMAND} --build ${HOST_TOOLS_DIR} --target picgen formgen readergen icogen
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${TOLVANE_PICGEN} ${TOLVANE_FORMGEN} ${TOLVANE_READERGEN} ${TOLVANE_ICOGEN})
