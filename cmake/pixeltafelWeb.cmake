# The web kit's installation, from the browser build (included by the
# project's CMakeLists.txt after the public headers): the library for pages
# with the static libraries it needs beside it (Dear ImGui, giflib), the
# additions to libc++ that its headers need, the page's template, scripts,
# icons and packing script, and the CMake package with pixeltafel_seite().
# Installed into Emscripten's system root (the toolchain's default prefix),
# where `emcmake cmake` looks for packages; cpack makes the Debian package
# libpixeltafel-web-dev of it (cmake/pixeltafelPakete.cmake).

# The archives in a folder of their own too: giflib's libgif.a in the system
# root's lib/ would be any other program's -lgif.
# The displays this build has (CMakeLists.txt's list) go with them: they
# need nothing the kit does not bring, so there is no dependency file to
# install.
set(pixeltafel_web_anzeigen ${PIXELTAFEL_ANZEIGEN_INSTALLIERT})
list(TRANSFORM pixeltafel_web_anzeigen PREPEND pixeltafel_)
install(TARGETS pixeltafel_wasm pixeltafel_kern pixeltafel_tafel ${pixeltafel_web_anzeigen} pixeltafel
  pixeltafel_imgui gif pixeltafel_seite EXPORT pixeltafelWebTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}/pixeltafel-web COMPONENT web)
install(EXPORT pixeltafelWebTargets NAMESPACE pixeltafel:: DESTINATION ${pixeltafel_paketordner}
  COMPONENT web)
install(DIRECTORY pixeltafel/tk/browser/ergaenzung/ DESTINATION ${pixeltafel_kopfordner}/ergaenzung
  COMPONENT web)

# What makes a program a page (PIXELTAFEL_WEB_ORDNER, set beside the page's
# link options in cmake/pixeltafelBrowser.cmake), with the scripts that make
# a page's icons from a program's PNG.
set(pixeltafel_browser_quellen ${PROJECT_SOURCE_DIR}/pixeltafel/tk/browser)
install(FILES ${pixeltafel_browser_quellen}/Seite.html.in ${pixeltafel_browser_quellen}/Seite.webmanifest.in
  ${pixeltafel_browser_quellen}/dienst.js ${pixeltafel_browser_quellen}/seite.js
  ${pixeltafel_browser_quellen}/beruehrung.js ${pixeltafel_browser_quellen}/tasten.js
  ${PROJECT_SOURCE_DIR}/cmake/pixeltafelSeitenPacken.cmake
  DESTINATION ${PIXELTAFEL_WEB_ORDNER} COMPONENT web)
install(PROGRAMS ${PROJECT_SOURCE_DIR}/resources/symbol_skalieren.py ${PROJECT_SOURCE_DIR}/resources/png.py
  DESTINATION ${PIXELTAFEL_WEB_ORDNER} COMPONENT web)
if(PIXELTAFEL_SEITE_SCHRIFT)
  install(FILES ${PIXELTAFEL_SEITE_SCHRIFT} DESTINATION ${PIXELTAFEL_WEB_ORDNER} RENAME werkzeugleiste.ttf COMPONENT web)
endif()
# The board's own icon, for a page that brings none (resources/tafelsymbol.py).
set(pixeltafel_web_symbole "")
foreach(groesse 192 512)
  set(png ${PROJECT_BINARY_DIR}/webkit/pixeltafel-${groesse}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${PIXELTAFEL_BROWSER_PYTHON} ${PROJECT_SOURCE_DIR}/resources/tafelsymbol.py ${groesse} ${png}
    DEPENDS ${PROJECT_SOURCE_DIR}/resources/tafelsymbol.py ${PROJECT_SOURCE_DIR}/resources/png.py
    VERBATIM)
  list(APPEND pixeltafel_web_symbole ${png})
endforeach()
add_custom_target(pixeltafel_web_symbole ALL DEPENDS ${pixeltafel_web_symbole})
install(FILES ${pixeltafel_web_symbole} DESTINATION ${PIXELTAFEL_WEB_ORDNER} COMPONENT web)

include(CMakePackageConfigHelpers)
configure_package_config_file(cmake/pixeltafelWebConfig.cmake.in
  ${PROJECT_BINARY_DIR}/webkit/pixeltafelConfig.cmake
  INSTALL_DESTINATION ${pixeltafel_paketordner}
  PATH_VARS PIXELTAFEL_WEB_ORDNER)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/webkit/pixeltafelConfigVersion.cmake
  COMPATIBILITY SameMajorVersion ARCH_INDEPENDENT)
install(FILES ${PROJECT_BINARY_DIR}/webkit/pixeltafelConfig.cmake
  ${PROJECT_BINARY_DIR}/webkit/pixeltafelConfigVersion.cmake ${PROJECT_SOURCE_DIR}/cmake/pixeltafelSeite.cmake
  DESTINATION ${pixeltafel_paketordner} COMPONENT web)

include(cmake/pixeltafelPakete.cmake)
