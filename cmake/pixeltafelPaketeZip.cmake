# Read by CPack before it packs the Windows zips (CPACK_PROJECT_CONFIG_FILE).
# A zip unpacks into one folder, and an archive names that folder after
# CPACK_PACKAGE_FILE_NAME, the same for every component packed in one run.
# So each run packs one component, the game by default, the kit with
# -D CPACK_COMPONENTS_ALL=entwicklung (cpack --preset kit), and the folder
# takes the name of its zip.
list(LENGTH CPACK_COMPONENTS_ALL _pixeltafel_anzahl)
if(NOT _pixeltafel_anzahl EQUAL 1)
  message(FATAL_ERROR "The Windows zips are packed one per run (-D CPACK_COMPONENTS_ALL=spiel or entwicklung), not ${CPACK_COMPONENTS_ALL}")
endif()
string(TOUPPER "${CPACK_COMPONENTS_ALL}" _pixeltafel_teil)
set(CPACK_PACKAGE_FILE_NAME "${CPACK_ARCHIVE_${_pixeltafel_teil}_FILE_NAME}")
