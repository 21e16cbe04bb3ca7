# Checks which layer each source file includes, so that a wrong-way include
# fails the build with the file and line, the way a compiler reports errors.
# Run as a script: cmake -DSOURCE_DIR=... -DSTAMP=... -P checklayers.cmake
#
# Each layer may include what its allowed_ list below names, nothing else
# (its namespace in brackets):
#   rtl        the run-time library: text, errors, basic types (rtl)
#   win        the Win32 calls and records the design makes, declared (win)
#   services   what the program asks of the operating system (sys)
#   vcl        the class-library model and the window-system interface (vcl)
#   program    the design's forms and commands: shell/ settings/ launch/
#              dock/ windows/, and the form code generated from resources/
#   winmodel   the win calls that the model's window system and services
#              carry out on every platform: the tray, the cursor, the
#              foreground window, Sleep; and the services' shell requests,
#              which every platform makes through its win calls (win)
#   linux      the win calls and the services on Linux (lnx; win for the
#              win calls it defines)
#   windows    the win calls and the services on Windows, over the real API
#   win32      the window system on Windows, drawn with Win32
#   qt         the window system on Linux, drawn with Qt (vcl::qt)
#   headless   the window system and services for tests (vcl::headless)
# The program entries (src/shell/main.cpp on Linux, src/shell/winmain.cpp on
# Windows) put the layers together and may include any of them. Outside
# linux/, qt/, windows/ and win32/ only the C++ standard library comes in with
# <...>: a POSIX, X11, Qt or Windows header there is the same fault.
#
# Windows' headers define many of the model's names as macros (PostMessage,
# REG_SZ, HKEY_CURRENT_USER, WM_*, NIM_*, ERROR_*, ...). In windows/, win32/
# and winmain.cpp they therefore come last: after a Windows header (<x.h>, or
# the wrapper platform/windows/winapi.h) a file includes no header of ours,
# and a header of ours includes none (whatever includes it would have ours
# after it). The wrapper itself is the one header that includes them.
cmake_minimum_required(VERSION 3.25)

set(allowed_rtl      rtl)
set(allowed_win      rtl win)
set(allowed_services services)
set(allowed_vcl      rtl vcl)
set(allowed_program  rtl win services vcl program)
set(allowed_winmodel rtl win services vcl winmodel)
set(allowed_linux    rtl win services vcl winmodel linux)
set(allowed_windows  rtl win services vcl winmodel windows)
set(allowed_win32    rtl win services vcl windows win32)
set(allowed_qt       rtl win services vcl linux qt)
set(allowed_headless rtl win services vcl headless)
set(system_headers_allowed linux qt windows win32)
set(windows_headers_last windows win32)
set(entries shell/main.cpp shell/winmain.cpp)
set(windows_wrapper platform/windows/winapi.h)

# The layer of a path relative to src/ ("" when it is in none).
function(layer_of path out)
  if(path MATCHES "^platform/(rtl|win|services|vcl|winmodel|linux|qt|headless|windows|win32)/")
    set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
  elseif(path MATCHES "^(shell|settings|launch|dock|windows|forms)/")
    set(${out} program PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}/src ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp)
list(SORT sources)
set(faults "")
foreach(source IN LISTS sources)
  layer_of(${source} layer)
  set(entry FALSE)
  if(source IN_LIST entries)
    set(entry TRUE)
  elseif(layer STREQUAL "")
    string(APPEND faults "src/${source}:1: error: this file is in no layer; put it into one of the folders that cmake/checklayers.cmake lists\n")
    continue()
  endif()
  set(headers_last FALSE)
  if(layer IN_LIST windows_headers_last OR source STREQUAL "shell/winmain.cpp")
    set(headers_last TRUE)
  endif()
  set(windows_seen "")
  file(STRINGS ${SOURCE_DIR}/src/${source} lines)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    # Windows' headers last (see above).
    if(headers_last AND NOT source STREQUAL windows_wrapper)
      set(windows_header "")
      if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*<([^>]+\\.h)>")
        set(windows_header "<${CMAKE_MATCH_1}>")
      elseif(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"(${windows_wrapper})\"")
        set(windows_header "\"${CMAKE_MATCH_1}\"")
      elseif(windows_seen AND line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
        string(APPEND faults "src/${source}:${number}: error: includes \"${CMAKE_MATCH_1}\" after Windows' ${windows_seen}, whose macros break our names; include Windows' headers last\n")
      endif()
      if(windows_header AND source MATCHES "\\.h$")
        string(APPEND faults "src/${source}:${number}: error: a header includes Windows' ${windows_header}; its macros would reach every file that includes this one: include it in the .cpp, last\n")
      elseif(windows_header AND NOT windows_seen)
        set(windows_seen ${windows_header})
      endif()
    endif()
    if(entry)
      continue() # an entry includes what it puts together
    endif()
    if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
      set(included ${CMAKE_MATCH_1})
      layer_of(${included} target)
      if(target STREQUAL "")
        # Not named from src/: the compiler looks beside the including file
        # first. A file of ours found there is judged by its own layer; a
        # name that leaves src/ or finds no file is a system header.
        get_filename_component(folder ${source} DIRECTORY)
        cmake_path(SET resolved NORMALIZE "${folder}/${included}")
        if(NOT resolved MATCHES "^\\.\\./" AND EXISTS ${SOURCE_DIR}/src/${resolved})
          layer_of(${resolved} target)
        endif()
        if(target STREQUAL "")
          if(NOT layer IN_LIST system_headers_allowed)
            list(JOIN system_headers_allowed ", " may)
            string(APPEND faults "src/${source}:${number}: error: layer ${layer} is portable and includes \"${included}\", which is no file of ours: a system header; only ${may} include those\n")
          endif()
          continue()
        endif()
      endif()
      if(NOT target IN_LIST allowed_${layer})
        list(JOIN allowed_${layer} ", " may)
        string(APPEND faults "src/${source}:${number}: error: layer ${layer} includes \"${included}\" of layer ${target}; it may include only ${may}\n")
      endif()
    elseif(line MATCHES "^[ \t]*#[ \t]*include[ \t]*<([^>]+)>")
      set(included ${CMAKE_MATCH_1})
      if(NOT layer IN_LIST system_headers_allowed AND (included MATCHES "[./]" OR included MATCHES "^Q"))
        list(JOIN system_headers_allowed ", " may)
        string(APPEND faults "src/${source}:${number}: error: layer ${layer} is portable and includes <${included}>; only ${may} include system headers\n")
      endif()
    endif()
  endforeach()
endforeach()

if(NOT faults STREQUAL "")
  # Unwrapped, one line per fault, so that editors jump to each.
  message(NOTICE "${faults}")
  message(FATAL_ERROR "includes against the layers; the rules are at the top of cmake/checklayers.cmake")
endif()
file(TOUCH ${STAMP})
