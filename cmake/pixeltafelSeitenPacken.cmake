# Run after the pages are built (cmake -P, target pixeltafel_seiten_packen):
#   -DORDNER=pages folder -DDIENST=dienst.js source [-DGZIP=gzip] [-DBROTLI=brotli]
# Writes ORDNER/dienst.js, the service worker, with a version that is a hash
# of the pages' files: a new build gets a new cache and its pages drop the old
# one. Then beside each file a browser fetches that compresses (the pages,
# their scripts, programs and data, the manifests), with GZIP a gzip copy
# NAME.gz and with BROTLI a Brotli copy NAME.br. Both tools give a copy its
# file's modification time, so a copy whose time differs from its file's is
# made again.
foreach(noetig ORDNER DIENST)
  if(NOT ${noetig})
    message(FATAL_ERROR "pixeltafelSeitenPacken: ${noetig} is not set")
  endif()
endforeach()

file(GLOB dateien RELATIVE ${ORDNER} ${ORDNER}/*)
list(FILTER dateien EXCLUDE REGEX "\\.(gz|br)$|^dienst\\.js$")
list(SORT dateien)
set(summen "")
foreach(datei IN LISTS dateien)
  if(NOT IS_DIRECTORY ${ORDNER}/${datei})
    file(SHA256 ${ORDNER}/${datei} summe)
    string(APPEND summen "${datei} ${summe}\n")
  endif()
endforeach()
string(SHA256 SEITEN_VERSION "${summen}")
string(SUBSTRING ${SEITEN_VERSION} 0 16 SEITEN_VERSION)
configure_file(${DIENST} ${ORDNER}/dienst.js @ONLY)

list(APPEND dateien dienst.js)
list(FILTER dateien INCLUDE REGEX "\\.(html|js|wasm|data|webmanifest)$")
# The copy `pfad`.`endung`, made by the command in the further arguments
# (which writes it beside its file) unless it is there with its file's time.
function(kopie pfad endung)
  file(TIMESTAMP ${pfad} zeit "%s" UTC)
  if(EXISTS ${pfad}.${endung})
    file(TIMESTAMP ${pfad}.${endung} kopiezeit "%s" UTC)
    if(zeit STREQUAL kopiezeit)
      return()
    endif()
  endif()
  execute_process(COMMAND ${ARGN} ${pfad} COMMAND_ERROR_IS_FATAL ANY)
endfunction()

foreach(datei IN LISTS dateien)
  # Without its tool a copy goes (an old one would be sent for the new file).
  if(GZIP)
    kopie(${ORDNER}/${datei} gz ${GZIP} -9 -n -k -f)
  else()
    file(REMOVE ${ORDNER}/${datei}.gz)
  endif()
  if(BROTLI)
    kopie(${ORDNER}/${datei} br ${BROTLI} -q 11 -f -k)
  else()
    file(REMOVE ${ORDNER}/${datei}.br)
  endif()
endforeach()
