# Installs the build into a fresh prefix and checks that the desktop finds
# the program there: the desktop entry, the icon in the hicolor theme under
# the name the entry gives, and, when PROGRAM is set, the program itself
# under the name the entry runs.
#
# cmake -DBUILD_DIR=... -DPREFIX=... -DICON_DIR=... -DDATADIR=share
#       -DBINDIR=bin [-DPROGRAM=bolvinet-vcr] -P check_install.cmake

set(problems "")
macro(problem text)
  string(APPEND problems "  ${text}\n")
endmacro()

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
  RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()

# Installed file -> the source it must be a copy of.
set(entry "${PREFIX}/${DATADIR}/applications/bolvinet-vcr.desktop")
set(copies
  "${entry}" "${ICON_DIR}/bolvinet-vcr.desktop"
  "${PREFIX}/${DATADIR}/icons/hicolor/16x16/apps/bolvinet-vcr.png" "${ICON_DIR}/bolvinet-vcr-16.png"
  "${PREFIX}/${DATADIR}/icons/hicolor/32x32/apps/bolvinet-vcr.png" "${ICON_DIR}/bolvinet-vcr-32.png")
while(copies)
  list(POP_FRONT copies installed source)
  if(NOT EXISTS "${installed}")
    problem("missing: ${installed}")
    continue()
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${installed}" "${source}"
    RESULT_VARIABLE differs)
  if(differs)
    problem("${installed} is not a copy of ${source}")
  endif()
endwhile()

# The names the entry uses must be the names installed.
if(EXISTS "${entry}")
  file(STRINGS "${entry}" icon_line REGEX "^Icon=")
  string(REGEX REPLACE "^Icon=" "" icon_name "${icon_line}")
  foreach(size 16x16 32x32)
    if(NOT EXISTS "${PREFIX}/${DATADIR}/icons/hicolor/${size}/apps/${icon_name}.png")
      problem("the entry's Icon=${icon_name} has no ${size} picture in the hicolor theme")
    endif()
  endforeach()
  if(PROGRAM)
    file(STRINGS "${entry}" exec_line REGEX "^Exec=")
    string(REGEX REPLACE "^Exec=([^ ]*).*" "\\1" exec_name "${exec_line}")
    if(NOT exec_name STREQUAL PROGRAM)
      problem("the entry runs '${exec_name}', the program is '${PROGRAM}'")
    endif()
    execute_process(COMMAND test -x "${PREFIX}/${BINDIR}/${PROGRAM}" RESULT_VARIABLE not_runnable)
    if(not_runnable)
      problem("no runnable ${PREFIX}/${BINDIR}/${PROGRAM}")
    endif()
  endif()
endif()

if(problems)
  message(FATAL_ERROR "The install into ${PREFIX} is not what a desktop needs:\n${problems}")
endif()
