# The version of everything this build makes (the Debian packages, the zips,
# the CMake package, the guide's title), included before project(): it grows
# with each commit, so that a rebuilt package is a newer one to apt and a
# learner's build folder sees the library change.
#
#   PIXELTAFEL_VERSION   MAJOR.MINOR.PATCH.N
#
# MAJOR.MINOR.PATCH is the base below, or the newest tag vMAJOR.MINOR.PATCH
# before the commit; N counts the commits since that tag (git describe), or,
# with no tag, the commits of the whole history. Outside a git checkout (an
# unpacked source archive) N is 0. The build configures itself again when
# the checkout's HEAD moves (a commit, a merge, a checkout).
set(_pixeltafel_basis 0.1.0)
set(PIXELTAFEL_VERSION ${_pixeltafel_basis}.0)
find_program(PIXELTAFEL_GIT git)
if(PIXELTAFEL_GIT)
  execute_process(COMMAND ${PIXELTAFEL_GIT} rev-parse --absolute-git-dir
    WORKING_DIRECTORY ${CMAKE_CURRENT_LIST_DIR}/.. OUTPUT_VARIABLE _pixeltafel_gitordner
    RESULT_VARIABLE _pixeltafel_rc OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
if(PIXELTAFEL_GIT AND _pixeltafel_rc EQUAL 0)
  execute_process(COMMAND ${PIXELTAFEL_GIT} describe --tags --long --match "v[0-9]*.[0-9]*.[0-9]*"
    WORKING_DIRECTORY ${CMAKE_CURRENT_LIST_DIR}/.. OUTPUT_VARIABLE _pixeltafel_beschreibung
    RESULT_VARIABLE _pixeltafel_rc OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(_pixeltafel_rc EQUAL 0 AND _pixeltafel_beschreibung MATCHES "^v([0-9]+\\.[0-9]+\\.[0-9]+)-([0-9]+)-g")
    set(PIXELTAFEL_VERSION ${CMAKE_MATCH_1}.${CMAKE_MATCH_2})
  else()
    execute_process(COMMAND ${PIXELTAFEL_GIT} rev-list --count HEAD
      WORKING_DIRECTORY ${CMAKE_CURRENT_LIST_DIR}/.. OUTPUT_VARIABLE _pixeltafel_anzahl
      RESULT_VARIABLE _pixeltafel_rc OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(_pixeltafel_rc EQUAL 0 AND _pixeltafel_anzahl MATCHES "^[0-9]+$")
      set(PIXELTAFEL_VERSION ${_pixeltafel_basis}.${_pixeltafel_anzahl})
    endif()
  endif()
  # HEAD's log gains a line at every move of HEAD (in a worktree, its own).
  if(EXISTS ${_pixeltafel_gitordner}/logs/HEAD)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_pixeltafel_gitordner}/logs/HEAD)
  endif()
endif()
unset(_pixeltafel_basis)
unset(_pixeltafel_gitordner)
unset(_pixeltafel_beschreibung)
unset(_pixeltafel_anzahl)
unset(_pixeltafel_rc)
