# What every display on GLFW shares, this folder's and the browser's: the
# window side (input callbacks, frame), the key tables, the pictures, the
# toolbar.
set(pixeltafel_glfw_gemeinsam
  ${CMAKE_CURRENT_LIST_DIR}/GlfwFenster.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GlfwEingabe.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Bildflaeche.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Leiste.cpp)
