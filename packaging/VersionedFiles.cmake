# The files that carry the program's version, made from their templates so
# that project(VERSION) stays the only place the version is written:
#   Calendar.rc                    the Windows version resource
#   org.zelvo.Calendar.metainfo.xml the AppStream data (its newest release)
#
# Included from the top CMakeLists.txt, before the tests and the packaging
# rules that read the files; sets ZELVO_RC_FILE and ZELVO_METAINFO_FILE.
# The tests also run it as a script to try other versions:
#   cmake -DVERSION=2.5.3 -DOUT=<folder> -P packaging/VersionedFiles.cmake

function(zelvo_versioned_files version out)
  if(NOT version MATCHES "^([0-9]+)\\.([0-9]+)(\\.([0-9]+))?(\\.([0-9]+))?$")
    message(FATAL_ERROR "version '${version}' is not MAJOR.MINOR[.PATCH[.TWEAK]]")
  endif()
  set(parts "${CMAKE_MATCH_1}" "${CMAKE_MATCH_2}" "${CMAKE_MATCH_4}" "${CMAKE_MATCH_6}")
  set(numbers)
  foreach(part IN LISTS parts)
    if(part STREQUAL "") # a missing patch or tweak number
      set(part 0)
    endif()
    # Each of the four numbers of a Windows version resource is 16 bits wide.
    if(part GREATER 65535)
      message(FATAL_ERROR "version '${version}': ${part} does not fit a Windows version number (at most 65535)")
    endif()
    math(EXPR part "${part}") # drops leading zeros
    list(APPEND numbers ${part})
  endforeach()
  list(GET numbers 0 major)
  list(GET numbers 1 minor)
  # FileVersion and ProductVersion read MAJOR.MINOR with the minor number in
  # two digits, as Windows programs of this kind have always shown it: "1.00".
  if(minor GREATER 99)
    message(FATAL_ERROR "version '${version}': the minor number ${minor} does not fit the two digits of \"${major}.MM\"")
  endif()
  if(minor LESS 10)
    set(minor "0${minor}")
  endif()
  set(ZELVO_VERSION ${version})
  string(JOIN "," ZELVO_RC_VERSION ${numbers})
  set(ZELVO_RC_VERSION_TEXT "${major}.${minor}")

  set(here ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
  configure_file(${here}/Calendar.rc.in ${out}/Calendar.rc @ONLY)
  configure_file(${here}/org.zelvo.Calendar.metainfo.xml.in ${out}/org.zelvo.Calendar.metainfo.xml @ONLY)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  if(NOT DEFINED VERSION OR NOT DEFINED OUT)
    message(FATAL_ERROR "usage: cmake -DVERSION=<version> -DOUT=<folder> -P VersionedFiles.cmake")
  endif()
  zelvo_versioned_files(${VERSION} ${OUT})
else()
  zelvo_versioned_files(${PROJECT_VERSION} ${PROJECT_BINARY_DIR}/packaging)
  set(ZELVO_RC_FILE ${PROJECT_BINARY_DIR}/packaging/Calendar.rc)
  set(ZELVO_METAINFO_FILE ${PROJECT_BINARY_DIR}/packaging/org.zelvo.Calendar.metainfo.xml)
endif()
