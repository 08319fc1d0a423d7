# Packs the window description of Form1 at build time and embeds it in a static library,
# vcr_form1_description, which gives it as form1Description() (form1_description.h).
# The blob is packed again whenever a frame file or the packer (and so the layout) changes.
# Without all 36 frame files in frames/ the target is not made, and the rest still builds.

set(VCR_FRAMES_DIR ${PROJECT_SOURCE_DIR}/frames CACHE PATH "Folder of the 36 frame files Image1.jpg to Image36.jpg")
set(_vcr_frame_files "")
set(_vcr_missing_frames "")
foreach(k RANGE 1 36)
  set(_frame ${VCR_FRAMES_DIR}/Image${k}.jpg)
  list(APPEND _vcr_frame_files ${_frame})
  if(NOT EXISTS ${_frame})
    list(APPEND _vcr_missing_frames Image${k}.jpg)
  endif()
endforeach()

# Adding or removing a frame file touches the folder: configure again then.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VCR_FRAMES_DIR})

if(_vcr_missing_frames)
  list(LENGTH _vcr_missing_frames _count)
  list(GET _vcr_missing_frames 0 _first)
  message(WARNING
    "Form1's window description is not embedded: ${_count} of the 36 frame files are missing "
    "from ${VCR_FRAMES_DIR} (the first: ${_first}). "
    "The target vcr_form1_description is not defined; everything else builds.")
  return()
endif()

set(_vcr_blob ${CMAKE_CURRENT_BINARY_DIR}/form1_description.bin)
add_custom_command(
  OUTPUT ${_vcr_blob}
  COMMAND pack-description ${VCR_FRAMES_DIR} ${_vcr_blob}
  DEPENDS pack-description ${_vcr_frame_files}
  COMMENT "Packing the window description of Form1"
  VERBATIM)

set(VCR_FORM1_BLOB ${_vcr_blob})
configure_file(${CMAKE_CURRENT_LIST_DIR}/form1_description.S.in
               ${CMAKE_CURRENT_BINARY_DIR}/form1_description.S @ONLY)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/form1_description.S
                            PROPERTIES OBJECT_DEPENDS ${_vcr_blob})

add_library(vcr_form1_description STATIC
  ${CMAKE_CURRENT_BINARY_DIR}/form1_description.S
  ${PROJECT_SOURCE_DIR}/viewer/layout/form1_description.cpp
  ${_vcr_blob})
target_include_directories(vcr_form1_description PUBLIC ${PROJECT_SOURCE_DIR}/viewer/layout)
