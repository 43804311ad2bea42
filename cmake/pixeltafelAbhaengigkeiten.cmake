# Finds what the real display needs, as it is installed where the library is
# built or used, and defines two imported targets for it:
#   PixeltafelExtern::glfw   GLFW 3.3
#   PixeltafelExtern::imgui  Dear ImGui with its GLFW and OpenGL 3 backends
#                            (links PixeltafelExtern::glfw and OpenGL)
# CMake config packages come first (glfw3 and imgui, as vcpkg, Conan and the
# Windows cross build install them, the backend headers beside imgui.h);
# pkg-config is the fallback (Debian: glfw3, imgui with a backends/ folder).
# Wherever the backend headers are, their folder is on the include path, so
# the code includes them as <imgui_impl_glfw.h>.
# Included by the project and by the installed package's configuration.

if(TARGET PixeltafelExtern::imgui)
  return()
endif()

find_package(OpenGL REQUIRED)

add_library(PixeltafelExtern::glfw INTERFACE IMPORTED)
find_package(glfw3 3.3 CONFIG QUIET)
if(TARGET glfw)
  target_link_libraries(PixeltafelExtern::glfw INTERFACE glfw)
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(PIXELTAFEL_GLFW3 REQUIRED IMPORTED_TARGET glfw3>=3.3)
  target_link_libraries(PixeltafelExtern::glfw INTERFACE PkgConfig::PIXELTAFEL_GLFW3)
endif()

add_library(PixeltafelExtern::imgui INTERFACE IMPORTED)
find_package(imgui CONFIG QUIET)
if(TARGET imgui::imgui)
  set(_pixeltafel_imgui imgui::imgui)
  get_target_property(_pixeltafel_imgui_kopf imgui::imgui INTERFACE_INCLUDE_DIRECTORIES)
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(PIXELTAFEL_IMGUI REQUIRED IMPORTED_TARGET imgui)
  set(_pixeltafel_imgui PkgConfig::PIXELTAFEL_IMGUI)
  set(_pixeltafel_imgui_kopf ${PIXELTAFEL_IMGUI_INCLUDE_DIRS})
endif()
find_path(PIXELTAFEL_IMGUI_BACKENDS imgui_impl_glfw.h
  HINTS ${_pixeltafel_imgui_kopf}
  PATH_SUFFIXES backends imgui/backends imgui)
if(NOT PIXELTAFEL_IMGUI_BACKENDS)
  message(FATAL_ERROR "Dear ImGui's GLFW backend header imgui_impl_glfw.h was not found "
    "(looked beside imgui.h and in its backends folder under: ${_pixeltafel_imgui_kopf})")
endif()
# Static link order: ImGui's backends before GLFW, GLFW before OpenGL.
target_link_libraries(PixeltafelExtern::imgui INTERFACE ${_pixeltafel_imgui} PixeltafelExtern::glfw OpenGL::GL)
target_include_directories(PixeltafelExtern::imgui INTERFACE ${PIXELTAFEL_IMGUI_BACKENDS})
unset(_pixeltafel_imgui)
unset(_pixeltafel_imgui_kopf)
