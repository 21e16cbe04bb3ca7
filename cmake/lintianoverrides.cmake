# Installs the lintian overrides of the package, run by `cmake --install`
# once the program is in place. An override of a misspelt word in the
# program holds only where the word is in the program: an optimised build may
# fold a text it only compares against into instructions, and lintian then
# calls the override mismatched. Such an override is left out; every other
# line goes as it is.
#   SOURCE   packaging/lintian-overrides
#   PROGRAM  the installed program
#   DEST     the overrides file to write
file(STRINGS "${SOURCE}" lines)
set(kept "")
foreach(line IN LISTS lines)
  if(line MATCHES "spelling-error-in-binary ([^ ]+) ")
    # As lintian reads the program: the word standing alone in a string.
    file(STRINGS "${PROGRAM}" found REGEX "(^|[^A-Za-z])${CMAKE_MATCH_1}([^A-Za-z]|$)" LIMIT_COUNT 1)
    if(NOT found)
      continue()
    endif()
  endif()
  string(APPEND kept "${line}\n")
endforeach()
get_filename_component(folder "${DEST}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
file(WRITE "${DEST}" "${kept}")
message(STATUS "Installing: ${DEST}")
