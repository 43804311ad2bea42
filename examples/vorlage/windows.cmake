# The preset windows' toolchain: the Windows kit's own (mingw-w64.cmake), in
# the folder that the environment variable PIXELTAFEL_WINDOWS names, with the
# kit as the place to find pixeltafel in. It is a file here rather than the
# kit's path in CMakePresets.json so that a wrong PIXELTAFEL_WINDOWS is told
# in words, and a relative one is taken from this project's folder.
# (CMake reads this file more than once: it only sets and checks.)
set(_kit_var "$ENV{PIXELTAFEL_WINDOWS}")
set(_kit_hilfe "PIXELTAFEL_WINDOWS must name the folder where you unpacked the Windows kit "
  "pixeltafel-VERSION-win64-mingw.zip, the one that holds mingw-w64.cmake, for example:\n"
  "  unzip pixeltafel-VERSION-win64-mingw.zip -d $HOME\n"
  "  PIXELTAFEL_WINDOWS=$HOME/pixeltafel-VERSION-win64-mingw cmake --preset windows\n")
string(CONCAT _kit_hilfe ${_kit_hilfe})
if(_kit_var STREQUAL "")
  message(FATAL_ERROR "PIXELTAFEL_WINDOWS is not set. ${_kit_hilfe}")
endif()
# A relative path counts from this project's folder, wherever cmake was
# started.
cmake_path(ABSOLUTE_PATH _kit_var BASE_DIRECTORY "${CMAKE_CURRENT_LIST_DIR}" NORMALIZE OUTPUT_VARIABLE _kit)
string(REGEX REPLACE "(.)/$" "\\1" _kit "${_kit}")
if(_kit STREQUAL _kit_var)
  set(_kit_gesehen "PIXELTAFEL_WINDOWS is '${_kit_var}'")
else()
  set(_kit_gesehen "PIXELTAFEL_WINDOWS is '${_kit_var}', taken from this project's folder: ${_kit}")
endif()
if(NOT EXISTS "${_kit}")
  message(FATAL_ERROR "${_kit_gesehen}: there is no such file or folder. ${_kit_hilfe}")
elseif(NOT IS_DIRECTORY "${_kit}")
  if(_kit MATCHES "\\.zip$")
    message(FATAL_ERROR "${_kit_gesehen}: that is the zip itself, not the folder unpacked from it. ${_kit_hilfe}")
  endif()
  message(FATAL_ERROR "${_kit_gesehen}: that is a file, not a folder. ${_kit_hilfe}")
elseif(NOT EXISTS "${_kit}/mingw-w64.cmake")
  # Unpacked one level too high (the folder that holds the kit's folder), or
  # not the kit at all: say what is there.
  file(GLOB _kit_innen RELATIVE "${_kit}" "${_kit}/*/mingw-w64.cmake")
  if(_kit_innen)
    list(GET _kit_innen 0 _kit_innen)
    cmake_path(GET _kit_innen PARENT_PATH _kit_innen)
    message(FATAL_ERROR "${_kit_gesehen}: the kit is in the folder ${_kit}/${_kit_innen} inside it; "
      "point PIXELTAFEL_WINDOWS there. ${_kit_hilfe}")
  endif()
  file(GLOB _kit_innen RELATIVE "${_kit}" "${_kit}/*")
  list(SORT _kit_innen)
  list(LENGTH _kit_innen _kit_zahl)
  if(_kit_zahl GREATER 12)
    list(SUBLIST _kit_innen 0 12 _kit_innen)
    list(APPEND _kit_innen "...")
  endif()
  list(JOIN _kit_innen ", " _kit_innen)
  if(_kit_innen STREQUAL "")
    set(_kit_innen "nothing")
  endif()
  message(FATAL_ERROR "${_kit_gesehen}: that folder has no mingw-w64.cmake, so it is not the kit "
    "(it holds ${_kit_innen}). ${_kit_hilfe}")
endif()

list(APPEND CMAKE_PREFIX_PATH "${_kit}")
list(REMOVE_DUPLICATES CMAKE_PREFIX_PATH)
include("${_kit}/mingw-w64.cmake")
