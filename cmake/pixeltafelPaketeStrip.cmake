# Run by CPack after it has installed a package's files into its staging
# folder, before it packs them: strips them as Debian's dh_strip does.
# Programs lose their symbols, static libraries their debug information; both
# lose the compiler's .comment and .note sections. (CMake's own stripping
# would leave those sections and skip static libraries.)
set(abschnitte --remove-section=.comment --remove-section=.note)
file(GLOB_RECURSE dateien LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(datei IN LISTS dateien)
  if(IS_SYMLINK "${datei}")
    continue()
  endif()
  if(datei MATCHES "\\.a$")
    set(art --strip-debug --enable-deterministic-archives)
  else()
    file(READ "${datei}" kopf LIMIT 4 HEX)
    if(NOT kopf STREQUAL "7f454c46")  # ELF
      continue()
    endif()
    set(art --strip-all)
  endif()
  execute_process(COMMAND "${CPACK_PIXELTAFEL_STRIP}" ${art} ${abschnitte} "${datei}" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${CPACK_PIXELTAFEL_STRIP} failed on ${datei}")
  endif()
endforeach()
