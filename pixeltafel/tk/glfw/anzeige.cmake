# The real display: a desktop window on GLFW 3.3, OpenGL 3.2 core and
# Dear ImGui 1.86. The standard display of a desktop build, unless it is
# configured without (PIXELTAFEL_GLFW=OFF).
if(EMSCRIPTEN OR NOT PIXELTAFEL_GLFW)
  return()
endif()
include(${CMAKE_CURRENT_LIST_DIR}/abhaengigkeiten.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/gemeinsam.cmake)
pixeltafel_anzeige(glfw STANDARD
  ABHAENGIGKEITEN abhaengigkeiten.cmake
  PC_REQUIRES "imgui glfw3 >= 3.3 opengl glx"
  QUELLEN GlfwAnzeige.cpp Standard.cpp)
target_sources(pixeltafel_glfw PRIVATE ${pixeltafel_glfw_gemeinsam})
# A static library: these reach the program's link line, in this order, also
# from the installed package (whose configuration finds them the same way).
target_link_libraries(pixeltafel_glfw
  PRIVATE PixeltafelExtern::imgui PixeltafelExtern::glfw OpenGL::GL ${CMAKE_DL_LIBS})
