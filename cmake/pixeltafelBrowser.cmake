# The browser build with Emscripten (Debian 12's emscripten 3.1.6): the board's
# programs as web pages. Included by the project when the toolchain is
# Emscripten's (preset browser, scripts/browser.sh). Defines:
#   PixeltafelExtern::imgui  Dear ImGui 1.86 with its GLFW and OpenGL 3
#                            backends in their OpenGL ES 3 mode (WebGL 2), built
#                            here from the unpacked sources in
#                            PIXELTAFEL_IMGUI_QUELLEN (Debian's source package)
#   GIF::GIF                 giflib 5.2.1 (the board's GIF recordings), built
#                            here from the unpacked sources in
#                            PIXELTAFEL_GIFLIB_QUELLEN (Debian's source package)
#   PixeltafelExtern::seite  what every page links: GLFW's port, WebGL 2,
#                            the threads, the memory, the toolbar's font
#   pixeltafel_seiten(folder...)  a page for each program built in the folders
#   pixeltafel_seite(target)      the page of one program
# Every program lands in PIXELTAFEL_SEITEN (build/browser/seiten) beside its
# page: NAME.html, NAME.js, NAME.wasm, NAME.worker.js, NAME.data; the folder
# has the pages' service worker (dienst.js) and, beside each file a browser
# fetches, its compressed copies NAME.gz and NAME.br.

# Threads are pthreads on shared memory: every object is built for it. The
# board's waits end by exceptions (TafelGeschlossen), so they are caught:
# WebAssembly's own exceptions, not Emscripten's emulation, which routes every
# call that may throw through JavaScript (several times slower, and slow
# again on each thread's first calls while its JavaScript warms up).
add_compile_options(-pthread -fwasm-exceptions)
add_link_options(-pthread -fwasm-exceptions)
# What libc++ 13 lacks of C++20 and the library uses (stop tokens, jthread,
# floating-point charconv), before the standard library's own headers.
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/pixeltafel/tk/browser/ergaenzung)
# The same for a program built against the installed web kit, through the
# library's lowest layer, which links this: its objects are built and linked
# the same way, and its includes of <stop_token> and <charconv> find the
# additions.
add_library(pixeltafel_wasm INTERFACE)
set_target_properties(pixeltafel_wasm PROPERTIES EXPORT_NAME extern_wasm)
target_compile_options(pixeltafel_wasm INTERFACE -pthread -fwasm-exceptions)
target_link_options(pixeltafel_wasm INTERFACE -pthread -fwasm-exceptions)
target_include_directories(pixeltafel_wasm SYSTEM BEFORE INTERFACE
  $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/pixeltafel/tk/browser/ergaenzung>
  $<INSTALL_INTERFACE:${pixeltafel_kopfordner}/ergaenzung>)

set(PIXELTAFEL_SEITEN ${PROJECT_BINARY_DIR}/seiten)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PIXELTAFEL_SEITEN})
set(CMAKE_EXECUTABLE_SUFFIX ".js")

set(PIXELTAFEL_IMGUI_QUELLEN "" CACHE PATH "Unpacked Dear ImGui 1.86 sources (scripts/browser.sh fetches Debian's)")
if(NOT EXISTS "${PIXELTAFEL_IMGUI_QUELLEN}/imgui.h")
  message(FATAL_ERROR "PIXELTAFEL_IMGUI_QUELLEN='${PIXELTAFEL_IMGUI_QUELLEN}' has no imgui.h: "
    "scripts/browser.sh fetches Dear ImGui's sources and passes them")
endif()
set(_imgui ${PIXELTAFEL_IMGUI_QUELLEN})
add_library(pixeltafel_imgui STATIC
  ${_imgui}/imgui.cpp
  ${_imgui}/imgui_draw.cpp
  ${_imgui}/imgui_tables.cpp
  ${_imgui}/imgui_widgets.cpp
  ${_imgui}/backends/imgui_impl_glfw.cpp
  ${_imgui}/backends/imgui_impl_opengl3.cpp)
target_include_directories(pixeltafel_imgui SYSTEM PUBLIC $<BUILD_INTERFACE:${_imgui}> $<BUILD_INTERFACE:${_imgui}/backends>)
set_target_properties(pixeltafel_imgui PROPERTIES EXPORT_NAME extern_imgui)
# Without it the OpenGL 3 backend would take WebGL 1 (OpenGL ES 2).
target_compile_definitions(pixeltafel_imgui PUBLIC IMGUI_IMPL_OPENGL_ES3)
set_target_properties(pixeltafel_imgui PROPERTIES COMPILE_WARNING_AS_ERROR OFF)
target_compile_options(pixeltafel_imgui PRIVATE -w)  # not our code
add_library(PixeltafelExtern::imgui ALIAS pixeltafel_imgui)
unset(_imgui)

# Debian's Python, which has what the build's and the tests' scripts import
# (fonttools, selenium).
set(PIXELTAFEL_BROWSER_PYTHON /usr/bin/python3 CACHE FILEPATH "The Python that has fonttools and selenium (Debian's)")

set(PIXELTAFEL_GIFLIB_QUELLEN "" CACHE PATH "Unpacked giflib 5.2.1 sources (scripts/browser.sh fetches Debian's)")
if(NOT EXISTS "${PIXELTAFEL_GIFLIB_QUELLEN}/gif_lib.h")
  message(FATAL_ERROR "PIXELTAFEL_GIFLIB_QUELLEN='${PIXELTAFEL_GIFLIB_QUELLEN}' has no gif_lib.h: "
    "scripts/browser.sh fetches giflib's sources and passes them")
endif()
# The library as the Windows build's prefix has it (cmake/giflib), for the
# pages' threads and memory like everything else here.
enable_language(C)
set(GIFLIB_SOURCE_DIR ${PIXELTAFEL_GIFLIB_QUELLEN} CACHE PATH "" FORCE)
add_subdirectory(${PROJECT_SOURCE_DIR}/cmake/giflib ${PROJECT_BINARY_DIR}/giflib EXCLUDE_FROM_ALL)
add_library(GIF::GIF ALIAS gif)
set_target_properties(gif PROPERTIES EXPORT_NAME extern_gif)

add_library(pixeltafel_seite INTERFACE)
add_library(PixeltafelExtern::seite ALIAS pixeltafel_seite)
set_target_properties(pixeltafel_seite PROPERTIES EXPORT_NAME extern_seite)
# The page's scripts and the toolbar's font: from this tree when the project
# builds, from the web kit's folder (PIXELTAFEL_WEB_ORDNER, below the
# installation's prefix, beside the kit's archives: Emscripten's system root
# has no share/) when a program builds against the kit.
set(PIXELTAFEL_WEB_ORDNER ${CMAKE_INSTALL_LIBDIR}/pixeltafel-web/seite)
function(_pixeltafel_seitendatei quelle name)
  set(_pixeltafel_datei "$<BUILD_INTERFACE:${quelle}>$<INSTALL_INTERFACE:$<INSTALL_PREFIX>/${PIXELTAFEL_WEB_ORDNER}/${name}>"
    PARENT_SCOPE)
endfunction()
target_link_options(pixeltafel_seite INTERFACE
  -sUSE_GLFW=3
  -sMIN_WEBGL_VERSION=2
  -sMAX_WEBGL_VERSION=2
  -sENVIRONMENT=web,worker
  # A worker for each thread every page starts at once: the UI event thread,
  # the user task and the display's image thread. Each worker loads the
  # program's script, in parallel with the program's start, which waits for
  # none of them (the threads start once theirs is there). The workers for
  # the clock task (two for a moment when the clock restarts) are made after
  # the first frame (BrowserAnzeige.cpp); a thread beyond those (a
  # recording's writer, a program's own) gets one made for it, a little later.
  -sPTHREAD_POOL_SIZE=3
  -sPTHREAD_POOL_DELAY_LOAD=1
  # The default 16 MB do not hold the main stack (5 MB) and these threads'
  # stacks (2 MB each) beside the heap.
  -sINITIAL_MEMORY=64MB
  )
foreach(skript seite.js beruehrung.js tasten.js)
  _pixeltafel_seitendatei(${PROJECT_SOURCE_DIR}/pixeltafel/tk/browser/${skript} ${skript})
  target_link_options(pixeltafel_seite INTERFACE "SHELL:--js-library ${_pixeltafel_datei}")
  # A page links again when the page's own scripts change.
  set_property(TARGET pixeltafel_seite APPEND PROPERTY INTERFACE_LINK_DEPENDS ${_pixeltafel_datei})
endforeach()
# The toolbar's font, where the library looks for it on Linux, in the page's
# file system: the toolbar looks as on the desktop. ImGui loads a font's
# Basic Latin and Latin-1 glyphs (U+0020-U+00FF) and no others, so the page
# carries only those (fonttools' subsetter, made at configure time): 17 KB
# instead of 740. Without fonttools the whole font goes in.
set(_schrift /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
if(EXISTS ${_schrift})
  set(_teil ${PROJECT_BINARY_DIR}/schrift/DejaVuSans.ttf)
  if(NOT EXISTS ${_teil})
    file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/schrift)
    execute_process(
      COMMAND ${PIXELTAFEL_BROWSER_PYTHON} -m fontTools.subset ${_schrift} --unicodes=U+0020-00FF --no-hinting
              --layout-features= --drop-tables+=MATH,GDEF,GPOS,GSUB --output-file=${_teil}
      RESULT_VARIABLE _ergebnis OUTPUT_QUIET ERROR_QUIET)
    if(NOT _ergebnis EQUAL 0)
      file(REMOVE ${_teil})
    endif()
  endif()
  if(NOT EXISTS ${_teil})
    message(WARNING "No fonttools (python3-fonttools): the pages carry the whole toolbar font")
    set(_teil ${_schrift})
  endif()
  # The web kit installs it as werkzeugleiste.ttf: a part of the font, not
  # the file of Debian's font package.
  set(PIXELTAFEL_SEITE_SCHRIFT ${_teil})
  _pixeltafel_seitendatei(${_teil} werkzeugleiste.ttf)
  target_link_options(pixeltafel_seite INTERFACE "SHELL:--preload-file ${_pixeltafel_datei}@${_schrift}")
  unset(_teil)
  unset(_ergebnis)
else()
  message(WARNING "${_schrift} is missing (fonts-dejavu-core): the pages' toolbar uses ImGui's own font")
endif()
unset(_schrift)

# The page of program `ziel` (NAME.html beside its files). A program whose
# target has the property PIXELTAFEL_SEITE_MANIFEST (a web app manifest in
# the pages folder, with PIXELTAFEL_SEITE_SYMBOLE, its icons there) can be
# installed: its page links the manifest, and the service worker keeps both.
# PIXELTAFEL_SEITE_TASTEN (a list of key names, or NONE) are the on-screen
# keys a phone shows until the program names its own.
set(PIXELTAFEL_SEITE_VORLAGEN ${PROJECT_SOURCE_DIR}/pixeltafel/tk/browser)
include(${PROJECT_SOURCE_DIR}/cmake/pixeltafelSeite.cmake)
function(pixeltafel_seite ziel)
  get_target_property(tasten ${ziel} PIXELTAFEL_SEITE_TASTEN)
  if(NOT tasten)
    set(tasten "")
  endif()
  pixeltafel_seite_tasten("${tasten}")
  get_target_property(manifest ${ziel} PIXELTAFEL_SEITE_MANIFEST)
  get_target_property(symbole ${ziel} PIXELTAFEL_SEITE_SYMBOLE)
  if(NOT manifest)
    set(manifest "")
    set(symbole "")
  endif()
  pixeltafel_seite_schreiben(${ziel} ${PIXELTAFEL_SEITEN} ${ziel} "${manifest}" "${symbole}")
  set_property(GLOBAL APPEND PROPERTY PIXELTAFEL_SEITEN_ZIELE ${ziel})
endfunction()

# After every page is known (at the end of the project's folder): the
# service worker, whose version is a hash of the pages' files, and the
# compressed copies (NAME.gz, NAME.br) that a server sends a browser that
# takes them, made after every build of a page.
find_program(PIXELTAFEL_GZIP gzip)
find_program(PIXELTAFEL_BROTLI brotli)
foreach(packer GZIP BROTLI)
  if(NOT PIXELTAFEL_${packer})
    string(TOLOWER ${packer} name)
    message(STATUS "No ${name}: the pages get no ${name} copies")
  endif()
endforeach()
function(_pixeltafel_seiten_packen)
  get_property(ziele GLOBAL PROPERTY PIXELTAFEL_SEITEN_ZIELE)
  add_custom_target(pixeltafel_seiten_packen ALL
    COMMAND ${CMAKE_COMMAND} -DORDNER=${PIXELTAFEL_SEITEN}
            -DDIENST=${PROJECT_SOURCE_DIR}/pixeltafel/tk/browser/dienst.js
            -DGZIP=${PIXELTAFEL_GZIP} -DBROTLI=${PIXELTAFEL_BROTLI}
            -P ${PROJECT_SOURCE_DIR}/cmake/pixeltafelSeitenPacken.cmake
    COMMENT "The pages' service worker and compressed copies"
    VERBATIM)
  add_dependencies(pixeltafel_seiten_packen ${ziele})
endfunction()

# A page for each program that the folders (already added) build, and an
# index of them: a new example becomes a page by being there.
function(pixeltafel_seiten)
  set(links "")
  foreach(ordner IN LISTS ARGN)
    get_property(ziele DIRECTORY ${ordner} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(ziel IN LISTS ziele)
      get_target_property(art ${ziel} TYPE)
      get_target_property(ausgenommen ${ziel} EXCLUDE_FROM_ALL)
      if(art STREQUAL "EXECUTABLE" AND NOT ausgenommen)
        pixeltafel_seite(${ziel})
        string(APPEND links "<li><a href=\"${ziel}.html\">${ziel}</a></li>\n")
      endif()
    endforeach()
  endforeach()
  file(WRITE ${PIXELTAFEL_SEITEN}/index.html
    "<!doctype html>\n<html lang=\"de\">\n<head><meta charset=\"utf-8\"><title>Pixeltafel</title><link rel=\"icon\" href=\"data:,\"></head>\n"
    "<body>\n<h1>Pixeltafel</h1>\n<ul>\n${links}</ul>\n</body>\n</html>\n")
  cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL _pixeltafel_seiten_packen)
endfunction()
