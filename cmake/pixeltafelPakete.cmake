# The packages, made by CPack from two install components:
#   spiel        the game. On Debian the package fasshupf: the program, its
#                desktop entry, icon and manual page. On Windows a zip: the
#                program, a read-me and the licence texts of the libraries
#                linked into it.
#   entwicklung  the library's development files, on Debian the package
#                libpixeltafel-dev: headers, static libraries, CMake package,
#                the guide, the examples and the template. On Windows a zip,
#                the kit: the same with GLFW, Dear ImGui, giflib and
#                GoogleTest beside the library, a read-me, the licence texts
#                and the toolchain file.
#   web          from the browser build: the web kit, the Debian package
#                libpixeltafel-web-dev (Architecture all: WebAssembly is the
#                same on every machine), installed into Emscripten's system
#                root (cmake/pixeltafelWeb.cmake); with the guide and the
#                template.
#
#   cpack --preset deb     # after the default build: build/default/pakete/
#   cpack --preset zip     # after the windows build: build/windows/pakete/
#   cpack --preset kit     # the same for the kit's zip (one zip per run)
#   cpack --preset web     # after the browser build: build/browser/pakete/
#
# Texts that are not code live in packaging/: the project's copyright
# statement, the Debian changelog, the manual page, the Windows read-mes.

set(PIXELTAFEL_BETREUER "pixeltafel maintainers <maintainers@pixeltafel.example>"
  CACHE STRING "The packages' maintainer, as \"Name <address>\"")
set(pixeltafel_pakettexte ${PROJECT_SOURCE_DIR}/packaging)
set(pixeltafel_paketdateien ${PROJECT_BINARY_DIR}/paketdateien)
file(READ ${pixeltafel_pakettexte}/copyright PIXELTAFEL_COPYRIGHT)

# The Debian copyright file of the package that installed DATEI (the file
# itself, or a library found for linking), into VARIABLE; empty when dpkg
# knows no such file. Licence texts come from there rather than being copied
# into this repository, so they are always those of what was really linked.
function(pixeltafel_debian_copyright datei variable)
  set(${variable} "" PARENT_SCOPE)
  get_filename_component(datei "${datei}" REALPATH)
  execute_process(COMMAND dpkg-query -S "${datei}" OUTPUT_VARIABLE treffer
    RESULT_VARIABLE rc ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT rc EQUAL 0)
    return()
  endif()
  # "package[:arch]: /path"
  string(REGEX REPLACE "[:,].*" "" paket "${treffer}")
  if(EXISTS /usr/share/doc/${paket}/copyright)
    set(${variable} /usr/share/doc/${paket}/copyright PARENT_SCOPE)
  endif()
endfunction()

# Copies a text file with Windows line ends (Notepad before Windows 10 shows
# a file with bare line feeds as one line).
function(pixeltafel_text_fuer_windows quelle ziel)
  file(READ "${quelle}" text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE "${ziel}" "${text}")
endfunction()

# A Debian package's documents in ZIEL (its /usr/share/doc/PAKET): the
# copyright file TEXT and the changelog, compressed as Debian wants it (gzip
# -9, no name or time stamp in the header).
function(pixeltafel_deb_dokumente teil paket ziel text)
  configure_file(${pixeltafel_pakettexte}/changelog.in ${pixeltafel_paketdateien}/changelog @ONLY)
  execute_process(COMMAND gzip -9nc ${pixeltafel_paketdateien}/changelog
    OUTPUT_FILE ${pixeltafel_paketdateien}/changelog.gz)
  file(WRITE ${pixeltafel_paketdateien}/${paket}/copyright "${text}")
  install(FILES ${pixeltafel_paketdateien}/${paket}/copyright ${pixeltafel_paketdateien}/changelog.gz
    DESTINATION ${ziel} COMPONENT ${teil})
endfunction()

# Appends to VARIABLE the sentence SATZ ("The library pixeltafel contains
# X, compiled in") and the copyright file of the Debian package that ships
# DATEI (a warning for PAKET when dpkg knows none).
function(pixeltafel_enthaelt datei satz paket variable)
  pixeltafel_debian_copyright("${datei}" herkunft)
  if(NOT herkunft)
    message(WARNING "No copyright file for ${datei}: the package ${paket} will lack it")
    return()
  endif()
  file(READ "${herkunft}" herkunft_text)
  set(${variable} "${${variable}}\n${satz}; this is\nthe copyright file of the Debian package that ships it (${herkunft}).\n\n${herkunft_text}" PARENT_SCOPE)
endfunction()

# The guide as the packages ship it: its title names the version it
# describes.
file(READ ${PROJECT_SOURCE_DIR}/docs/guide.md pixeltafel_guide)
string(REGEX REPLACE "^# Guide\n" "# Guide to pixeltafel ${PROJECT_VERSION}\n" pixeltafel_guide "${pixeltafel_guide}")
file(WRITE ${pixeltafel_paketdateien}/guide.md "${pixeltafel_guide}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/guide.md)

# What a learner reads and copies, beside the headers, into the folder ZIEL of
# the component TEIL: the guide, the examples it quotes (each one file, and a
# CMakeLists.txt that builds every one of them, or a copy of one, against the
# installed package) and the template for a program of one's own (without a
# build folder that a try in place left there).
function(pixeltafel_lernstoff ziel teil)
  file(GLOB beispiele ${PROJECT_SOURCE_DIR}/examples/*.cpp)
  install(FILES ${pixeltafel_paketdateien}/guide.md DESTINATION ${ziel} COMPONENT ${teil})
  install(FILES ${beispiele} ${PROJECT_SOURCE_DIR}/examples/CMakeLists.txt DESTINATION ${ziel}/examples
    COMPONENT ${teil})
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/vorlage DESTINATION ${ziel}/examples COMPONENT ${teil}
    PATTERN build EXCLUDE)
endfunction()

set(CPACK_PACKAGE_NAME pixeltafel)
set(CPACK_PACKAGE_VENDOR "the pixeltafel authors")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# Folders made while staging get 755 whatever the umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/pakete)

if(WIN32)
  # --- Windows: two zips -------------------------------------------------------
  #   fasshupf-VERSION-win64.zip          the game (component spiel)
  #   pixeltafel-VERSION-win64-mingw.zip  the kit (component entwicklung): the
  #       library for programs built with a mingw-w64 GCC, on Windows or cross
  #       on Linux, with what it needs (GLFW, Dear ImGui, giflib) and
  #       GoogleTest (the template's test) beside it, the guide, the examples,
  #       the template, a read-me, the licence texts and the toolchain file
  #       this build used.
  set(PIXELTAFEL_GLFW_VERSION "${glfw3_VERSION}")
  set(PIXELTAFEL_IMGUI_VERSION "${imgui_VERSION}")
  # (Debian's mingw-w64 GCC gives its minor version as 0: the major alone.)
  string(REGEX MATCH "^[0-9]+" PIXELTAFEL_GCC_VERSION "${CMAKE_CXX_COMPILER_VERSION}")
  find_package(GTest CONFIG QUIET)  # the kit's, for its read-me's version too

  # The licence texts, as licenses/NAME.txt with Windows line ends: GLFW's,
  # ImGui's, giflib's and GoogleTest's own files, which
  # scripts/windows-deps.sh puts into the prefix from the sources it built;
  # stb_image_write's, compiled into the library from Debian's header; the
  # runtime pieces the toolchain links statically into a program (-static:
  # CRT start-up and additions, winpthreads, libgcc, libstdc++) by the Debian
  # packages that ship them; the project's own statement.
  find_file(PIXELTAFEL_LIZENZ_GLFW LICENSE.md PATH_SUFFIXES share/licenses/glfw3 NO_DEFAULT_PATH
    PATHS ${CMAKE_PREFIX_PATH} NO_CMAKE_FIND_ROOT_PATH)
  find_file(PIXELTAFEL_LIZENZ_IMGUI LICENSE.txt PATH_SUFFIXES share/licenses/imgui NO_DEFAULT_PATH
    PATHS ${CMAKE_PREFIX_PATH} NO_CMAKE_FIND_ROOT_PATH)
  find_file(PIXELTAFEL_LIZENZ_GIFLIB COPYING PATH_SUFFIXES share/licenses/giflib NO_DEFAULT_PATH
    PATHS ${CMAKE_PREFIX_PATH} NO_CMAKE_FIND_ROOT_PATH)
  find_file(PIXELTAFEL_LIZENZ_GTEST LICENSE PATH_SUFFIXES share/licenses/googletest NO_DEFAULT_PATH
    PATHS ${CMAKE_PREFIX_PATH} NO_CMAKE_FIND_ROOT_PATH)
  pixeltafel_debian_copyright("${PIXELTAFEL_STB}/stb_image_write.h" lizenz_stb)
  set(lizenz_pixeltafel ${pixeltafel_pakettexte}/copyright)
  set(lizenzen pixeltafel lizenz_pixeltafel GLFW PIXELTAFEL_LIZENZ_GLFW Dear-ImGui PIXELTAFEL_LIZENZ_IMGUI
    giflib PIXELTAFEL_LIZENZ_GIFLIB stb lizenz_stb GoogleTest PIXELTAFEL_LIZENZ_GTEST)
  foreach(teil mingw-w64-runtime:libwinpthread.a GCC-runtime:libstdc++.a)
    string(REPLACE ":" ";" teil "${teil}")
    list(GET teil 0 name)
    list(GET teil 1 bibliothek)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${bibliothek}
      OUTPUT_VARIABLE pfad OUTPUT_STRIP_TRAILING_WHITESPACE)
    pixeltafel_debian_copyright("${pfad}" lizenz_${name})
    list(APPEND lizenzen ${name} lizenz_${name})
  endforeach()
  # GCC's copyright file refers to the GPL in Debian's common-licenses.
  set(lizenz_GPL-3 /usr/share/common-licenses/GPL-3)
  list(APPEND lizenzen GPL-3 lizenz_GPL-3)
  # Which zip gets which: the game's names what is linked into fasshupf.exe
  # (the project's statement stands in its read-me); the kit's, what it holds
  # and what a program built with it contains.
  set(lizenzen_spiel GLFW Dear-ImGui giflib stb mingw-w64-runtime GCC-runtime GPL-3)
  set(lizenzen_entwicklung pixeltafel ${lizenzen_spiel} GoogleTest)
  set(teile entwicklung)
  if(PIXELTAFEL_GAME)
    list(APPEND teile spiel)
  endif()
  while(lizenzen)
    list(POP_FRONT lizenzen name variable)
    if(${variable} AND EXISTS "${${variable}}")
      pixeltafel_text_fuer_windows("${${variable}}" ${pixeltafel_paketdateien}/licenses/${name}.txt)
      foreach(teil IN LISTS teile)
        if(name IN_LIST lizenzen_${teil})
          install(FILES ${pixeltafel_paketdateien}/licenses/${name}.txt DESTINATION licenses COMPONENT ${teil})
        endif()
      endforeach()
    else()
      message(WARNING "No licence text found for ${name}: the Windows zips will lack licenses/${name}.txt")
    endif()
  endwhile()

  # Each zip's read-me, with Windows line ends (the game's at its top, the
  # kit's as README.txt too).
  foreach(teil IN LISTS teile)
    if(teil STREQUAL spiel)
      set(vorlage README-windows.txt.in)
    else()
      set(vorlage README-windows-kit.txt.in)
    endif()
    configure_file(${pixeltafel_pakettexte}/${vorlage} ${pixeltafel_paketdateien}/${teil}/README-lf.txt @ONLY)
    pixeltafel_text_fuer_windows(${pixeltafel_paketdateien}/${teil}/README-lf.txt
      ${pixeltafel_paketdateien}/${teil}/README.txt)
    install(FILES ${pixeltafel_paketdateien}/${teil}/README.txt DESTINATION . COMPONENT ${teil})
  endforeach()

  # The kit: beside the library's headers, static libraries and CMake package
  # (installed by CMakeLists.txt), the libraries this build linked from the
  # prefix, each with its headers and CMake package, which the kit's package
  # finds there (pixeltafelConfig.cmake: PIXELTAFEL_MITGELIEFERT).
  foreach(paket glfw3 imgui GTest)
    if(NOT ${paket}_DIR OR NOT EXISTS "${${paket}_DIR}")
      message(WARNING "No CMake package ${paket} found: the Windows kit will lack it")
      continue()
    endif()
    get_filename_component(herkunft "${${paket}_DIR}/../../.." ABSOLUTE)
    install(DIRECTORY ${${paket}_DIR} DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake COMPONENT entwicklung)
    if(paket STREQUAL glfw3)
      install(DIRECTORY ${herkunft}/include/GLFW DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT entwicklung)
      set(ziele glfw)
    elseif(paket STREQUAL imgui)
      file(GLOB koepfe ${herkunft}/include/im*.h)
      install(FILES ${koepfe} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT entwicklung)
      set(ziele imgui::imgui)
    else()
      install(DIRECTORY ${herkunft}/include/gtest ${herkunft}/include/gmock
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT entwicklung)
      set(ziele GTest::gtest GTest::gtest_main GTest::gmock GTest::gmock_main)
    endif()
    foreach(ziel IN LISTS ziele)
      install(FILES $<TARGET_FILE:${ziel}> DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT entwicklung)
    endforeach()
  endforeach()
  # giflib, as CMake's FindGIF finds it: the header and the library.
  install(FILES ${GIF_INCLUDE_DIR}/gif_lib.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT entwicklung)
  install(FILES ${GIF_LIBRARY} DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT entwicklung)
  pixeltafel_lernstoff(doc entwicklung)
  # The toolchain file this build used, for cross-building on Linux against
  # the kit, with a head of its own instead of the one for this project's
  # build.
  file(READ ${PROJECT_SOURCE_DIR}/cmake/toolchains/mingw-w64.cmake toolchain)
  string(REGEX REPLACE "^(#[^\n]*\n)+\n" "" toolchain "${toolchain}")
  string(REPLACE "the prefix built by scripts/windows-deps.sh" "the kit" toolchain "${toolchain}")
  file(WRITE ${pixeltafel_paketdateien}/mingw-w64.cmake
    "# Cross-compiles for 64-bit Windows on Debian with mingw-w64\n"
    "# (g++-mingw-w64-x86-64-posix: posix thread model, so std::thread and\n"
    "# std::mutex work), and runs the results with Wine. The kit was built with\n"
    "# it. A program's build against the kit unpacked in KIT:\n"
    "#\n"
    "#   cmake -B build/windows --toolchain KIT/mingw-w64.cmake -DCMAKE_PREFIX_PATH=KIT\n"
    "#\n"
    "# (On Windows itself no toolchain file is needed: see README.txt.) CMake\n"
    "# reads this file more than once, so everything here is safe to repeat.\n\n${toolchain}")
  install(FILES ${pixeltafel_paketdateien}/mingw-w64.cmake DESTINATION . COMPONENT entwicklung)

  set(CPACK_GENERATOR ZIP)
  set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
  # Each zip unpacks into a folder of its own name; one zip per cpack run
  # (cmake/pixeltafelPaketeZip.cmake), the game's unless told otherwise.
  list(GET teile -1 CPACK_COMPONENTS_ALL)
  set(CPACK_ARCHIVE_SPIEL_FILE_NAME fasshupf-${PROJECT_VERSION}-win64)
  set(CPACK_ARCHIVE_ENTWICKLUNG_FILE_NAME pixeltafel-${PROJECT_VERSION}-win64-mingw)
  set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
  set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/pixeltafelPaketeZip.cmake)
elseif(EMSCRIPTEN)
  # --- The web kit: libpixeltafel-web-dev --------------------------------------
  set(paket libpixeltafel-web-dev)
  set(text "${PIXELTAFEL_COPYRIGHT}")
  pixeltafel_enthaelt("${PIXELTAFEL_STB}/stb_image_write.h"
    "The library pixeltafel contains stb_image_write.h, compiled in" ${paket} text)
  # Dear ImGui and giflib, built from Debian's source packages into the kit's
  # static libraries: their Debian copyright files come with the sources.
  foreach(teil "Dear ImGui|${PIXELTAFEL_IMGUI_QUELLEN}" "giflib|${PIXELTAFEL_GIFLIB_QUELLEN}")
    string(REPLACE "|" ";" teil "${teil}")
    list(GET teil 0 name)
    list(GET teil 1 ordner)
    file(READ ${ordner}/debian/copyright herkunft_text)
    string(APPEND text "\nThe kit contains ${name}, built from Debian's source package; this is its\n"
      "copyright file (debian/copyright).\n\n${herkunft_text}")
  endforeach()
  # Every page carries the toolbar's font (its Latin part).
  pixeltafel_enthaelt(/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
    "Every page the kit makes contains the font DejaVu Sans (its Latin part)" ${paket} text)
  set(pixeltafel_doku /usr/share/doc/${paket})
  pixeltafel_deb_dokumente(web ${paket} ${pixeltafel_doku} "${text}")
  # The guide and the template, beside the kit as beside the desktop's.
  install(FILES ${pixeltafel_paketdateien}/guide.md DESTINATION ${pixeltafel_doku} COMPONENT web)
  install(DIRECTORY examples/vorlage DESTINATION ${pixeltafel_doku}/examples COMPONENT web)
  install(FILES ${pixeltafel_pakettexte}/libpixeltafel-web-dev.lintian-overrides
    DESTINATION /usr/share/lintian/overrides RENAME ${paket} COMPONENT web)

  set(CPACK_GENERATOR DEB)
  set(CPACK_DEB_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENTS_ALL web)
  set(CPACK_PACKAGING_INSTALL_PREFIX ${EMSCRIPTEN_SYSROOT})
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SOURCE pixeltafel)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PIXELTAFEL_BETREUER}")
  set(CPACK_DEBIAN_WEB_PACKAGE_NAME ${paket})
  set(CPACK_DEBIAN_WEB_PACKAGE_ARCHITECTURE all)
  set(CPACK_DEBIAN_WEB_PACKAGE_SECTION libdevel)
  # The kit is built with Debian 12's Emscripten and lies in its system root;
  # gzip makes the pages' compressed copies, brotli their smaller ones,
  # python3 a page's icons from a program's PNG.
  set(CPACK_DEBIAN_WEB_PACKAGE_DEPENDS "emscripten (>= 3.1.6~), emscripten (<< 3.1.7~), cmake (>= 3.25), python3")
  set(CPACK_DEBIAN_WEB_PACKAGE_RECOMMENDS "brotli, libpixeltafel-dev")
  set(CPACK_DEBIAN_WEB_DESCRIPTION "pixel board library for C++20 - web kit (Emscripten)
The pixel board library built with Emscripten for web pages: static
WebAssembly libraries (with Dear ImGui and giflib), the headers, the page's
template and scripts (touch, the zoom keyboard, the service worker that
makes the page work offline and without special server headers), and a
CMake package that `emcmake cmake` finds with no path given.
.
pixeltafel_seite(program) makes a program one folder of static files that
plays from any static host. The guide and the template for a program of
one's own are in /usr/share/doc/libpixeltafel-web-dev.")
else()
  # --- Debian: fasshupf and libpixeltafel-dev ---------------------------------
  set(pixeltafel_deb_spiel fasshupf)
  set(pixeltafel_deb_entwicklung libpixeltafel-dev)

  # Each package's documents: copyright and changelog.
  set(teile entwicklung)
  if(PIXELTAFEL_GAME)
    list(APPEND teile spiel)
  endif()
  foreach(teil IN LISTS teile)
    set(paket ${pixeltafel_deb_${teil}})
    set(text "${PIXELTAFEL_COPYRIGHT}")
    if(teil STREQUAL spiel)
      # The program contains the static libraries it links (Debian ships
      # Dear ImGui as one); every shared one is a package it depends on.
      foreach(bibliothek IN LISTS PIXELTAFEL_IMGUI_LINK_LIBRARIES)
        if(NOT bibliothek MATCHES "\\.a$")
          continue()
        endif()
        get_filename_component(name "${bibliothek}" NAME)
        pixeltafel_enthaelt("${bibliothek}" "The program fasshupf contains ${name}, linked statically" ${paket} text)
      endforeach()
    endif()
    # The board's library, and so every program built on it, contains
    # stb_image_write (its PNG pictures), compiled in from Debian's header.
    pixeltafel_enthaelt("${PIXELTAFEL_STB}/stb_image_write.h"
      "The library pixeltafel contains stb_image_write.h, compiled in" ${paket} text)
    pixeltafel_deb_dokumente(${teil} ${paket} ${CMAKE_INSTALL_DATAROOTDIR}/doc/${paket} "${text}")
  endforeach()

  pixeltafel_lernstoff(${CMAKE_INSTALL_DATAROOTDIR}/doc/${pixeltafel_deb_entwicklung} entwicklung)

  if(PIXELTAFEL_GAME)
    install(FILES resources/fasshupf.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT spiel)
    # The runner as grey pixel art, 200 x 200 (resources/icon_erzeugen.sh).
    install(FILES resources/fasshupf.png DESTINATION ${CMAKE_INSTALL_DATADIR}/pixmaps COMPONENT spiel)
    configure_file(${pixeltafel_pakettexte}/fasshupf.6.in ${pixeltafel_paketdateien}/fasshupf.6 @ONLY)
    execute_process(COMMAND gzip -9nc ${pixeltafel_paketdateien}/fasshupf.6
      OUTPUT_FILE ${pixeltafel_paketdateien}/fasshupf.6.gz)
    install(FILES ${pixeltafel_paketdateien}/fasshupf.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT spiel)
  endif()

  set(CPACK_GENERATOR DEB)
  set(CPACK_DEB_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENTS_ALL ${teile})
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SOURCE pixeltafel)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PIXELTAFEL_BETREUER}")
  # Programs without symbols, static libraries without debug information, as
  # Debian's own packages ship them.
  set(CPACK_PIXELTAFEL_STRIP "${CMAKE_STRIP}")
  set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/pixeltafelPaketeStrip.cmake)

  set(CPACK_DEBIAN_SPIEL_PACKAGE_NAME ${pixeltafel_deb_spiel})
  set(CPACK_DEBIAN_SPIEL_PACKAGE_SECTION games)
  set(CPACK_DEBIAN_SPIEL_PACKAGE_SHLIBDEPS ON)
  # The toolbar's font; without it the toolbar falls back to ImGui's own.
  set(CPACK_DEBIAN_SPIEL_PACKAGE_RECOMMENDS fonts-dejavu-core)
  set(CPACK_DEBIAN_SPIEL_DESCRIPTION "barrel-jump game on a black-and-white pixel board
Jump over the barrels that roll in from the right: Left and Right step the
runner, Up or a tap jumps. The score is the time survived in milliseconds;
every seven seconds one more barrel joins.
.
The board is 400 x 500 cells, shown at a zoom the player picks with the
wheel or the toolbar's zoom field.")

  set(CPACK_DEBIAN_ENTWICKLUNG_PACKAGE_NAME ${pixeltafel_deb_entwicklung})
  set(CPACK_DEBIAN_ENTWICKLUNG_PACKAGE_SECTION libdevel)
  # What the CMake package's configuration finds (the display's dependency file, and
  # giflib for the board's GIF recordings):
  # GLFW's CMake package, ImGui through pkg-config, and OpenGL (GL/gl.h, and
  # libOpenGL with libGLX or else libGL).
  set(CPACK_DEBIAN_ENTWICKLUNG_PACKAGE_DEPENDS
    "libglfw3-dev (>= 3.3), libimgui-dev (>= 1.86), libgif-dev (>= 5), libgl-dev, libopengl-dev, libglx-dev, pkgconf | pkg-config")
  # The template's test (examples/vorlage) is a GoogleTest program.
  set(CPACK_DEBIAN_ENTWICKLUNG_PACKAGE_RECOMMENDS libgtest-dev)
  set(CPACK_DEBIAN_ENTWICKLUNG_DESCRIPTION "pixel board library for C++20 - development files
pixeltafel gives a program one window: a 400 x 500 board of black-and-white
cells at a zoom the user picks, and a toolbar with a seconds clock, a status
text and a zoom field. A program draws points, circles, lines, rectangles and
text into the board, registers named shapes whose listeners answer taps and
drags, and receives the names of pressed keys.
.
This package holds the headers, the static libraries and the CMake package:
find_package(pixeltafel) and the targets pixeltafel::pixeltafel (the real
window) and pixeltafel::kopflos (a headless display for a program's tests;
find_package(pixeltafel COMPONENTS kopflos) needs no window library). The
guide, the examples and a template for a program of one's own are in
/usr/share/doc/libpixeltafel-dev.")
endif()

include(CPack)
