# The page of a program on the board, shared by this project's browser build
# (cmake/pixeltafelBrowser.cmake) and the installed web kit's package
# configuration (cmake/pixeltafelWebConfig.cmake.in), which both include it
# after setting PIXELTAFEL_SEITE_VORLAGEN, the folder that holds the page
# template Seite.html.in.
#
#   pixeltafel_seite_schreiben(ziel ordner titel manifest symbole [favicon])
#
# writes ORDNER/ZIEL.html, the page that loads the program ZIEL (ZIEL.js,
# .wasm, .worker.js, .data beside it), titled TITEL. MANIFEST (a web app
# manifest in ORDNER, or "") makes it installable, with SYMBOLE (its icons
# there, a list) kept by the service worker too. FAVICON (a file in ORDNER)
# is the page's icon in the browser's tab; without it the page fetches none
# (a program may set its own at run time).
#
#   pixeltafel_seite_tasten(tasten)
#
# sets SEITE_TASTEN, the on-screen keys that a page shows on a phone until
# its program names its own, from the list TASTEN of key names as the key
# listeners hear them ("Left", "W", "Space"); "" for the default (the arrow
# keys and Space), NONE for none. Call it before pixeltafel_seite_schreiben.
function(pixeltafel_seite_tasten tasten)
  if(tasten STREQUAL "")
    set(SEITE_TASTEN "" PARENT_SCOPE)
    return()
  endif()
  if(tasten STREQUAL "NONE")
    set(tasten "")
  endif()
  # The names go into an HTML attribute: only what key names are made of.
  foreach(name IN LISTS tasten)
    if(NOT name MATCHES "^([A-Za-z0-9_]+|[-',./*`;+=\\]|\\[|\\])$")
      message(FATAL_ERROR "pixeltafel_seite: \"${name}\" is no key's name: name the keys as the key "
        "listeners hear them (Left, Right, Up, Down, Space, W, 5, ...)")
    endif()
  endforeach()
  list(JOIN tasten " " namen)
  set(SEITE_TASTEN " data-tasten=\"${namen}\"" PARENT_SCOPE)
endfunction()

function(pixeltafel_seite_schreiben ziel ordner titel manifest symbole)
  set(SEITE_NAME ${ziel})
  set(SEITE_TITEL ${titel})
  set(SEITE_SYMBOL "data:,")
  if(ARGC GREATER 5)
    set(SEITE_SYMBOL ${ARGV5})
  endif()
  set(SEITE_KOPF "")
  set(dateien ${ziel}.html ${ziel}.js ${ziel}.wasm ${ziel}.worker.js ${ziel}.data)
  if(manifest)
    # Safari takes the home screen's icon from the page, not the manifest.
    list(GET symbole 0 erstes)
    string(CONCAT SEITE_KOPF "<link rel=\"manifest\" href=\"${manifest}\">\n"
      "<meta name=\"theme-color\" content=\"#808080\">\n<link rel=\"apple-touch-icon\" href=\"${erstes}\">\n")
    list(APPEND dateien ${manifest} ${symbole})
  endif()
  list(TRANSFORM dateien PREPEND "\"")
  list(TRANSFORM dateien APPEND "\"")
  list(JOIN dateien ", " SEITE_DATEIEN)
  set(SEITE_DATEIEN "[${SEITE_DATEIEN}]")
  configure_file(${PIXELTAFEL_SEITE_VORLAGEN}/Seite.html.in ${ordner}/${ziel}.html @ONLY)
endfunction()
