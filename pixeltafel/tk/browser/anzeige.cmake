# The display in a web page: the GLFW display's window side, toolbar,
# pictures and key tables on GLFW's Emscripten port and WebGL 2, with a frame
# called by the browser and an image thread of its own. The standard display
# of a browser build; what it links comes with the build
# (cmake/pixeltafelBrowser.cmake) and with the web kit.
if(NOT EMSCRIPTEN)
  return()
endif()
include(${CMAKE_CURRENT_LIST_DIR}/../glfw/gemeinsam.cmake)
pixeltafel_anzeige(browser STANDARD
  QUELLEN BrowserAnzeige.cpp Bildfaden.cpp Vorwaermen.cpp Seitenaufrufe.cpp Standard.cpp)
target_sources(pixeltafel_browser PRIVATE ${pixeltafel_glfw_gemeinsam})
target_link_libraries(pixeltafel_browser PUBLIC PixeltafelExtern::seite PRIVATE PixeltafelExtern::imgui)
