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
# This display's dependency file (pixeltafel_anzeige's ABHAENGIGKEITEN):
# included by its anzeige.cmake, where a missing one stops the configuration,
# and by the installed package's configuration for its components glfw and
# pixeltafel, which sets PIXELTAFEL_EXTERN_WEICH: there a missing one leaves
# PIXELTAFEL_EXTERN_FEHLT saying what is missing, and no target defined.

if(TARGET PixeltafelExtern::imgui)
  return()
endif()
set(PIXELTAFEL_EXTERN_FEHLT "")
if(PIXELTAFEL_EXTERN_WEICH)
  set(_pixeltafel_pflicht QUIET)
else()
  set(_pixeltafel_pflicht REQUIRED)
endif()

find_package(OpenGL ${_pixeltafel_pflicht})
if(NOT OpenGL_FOUND)
  list(APPEND PIXELTAFEL_EXTERN_FEHLT "OpenGL")
endif()

find_package(glfw3 3.3 CONFIG QUIET)
if(TARGET glfw)
  set(_pixeltafel_glfw glfw)
else()
  find_package(PkgConfig ${_pixeltafel_pflicht})
  if(PKG_CONFIG_FOUND)
    pkg_check_modules(PIXELTAFEL_GLFW3 ${_pixeltafel_pflicht} IMPORTED_TARGET glfw3>=3.3)
  endif()
  if(TARGET PkgConfig::PIXELTAFEL_GLFW3)
    set(_pixeltafel_glfw PkgConfig::PIXELTAFEL_GLFW3)
  else()
    list(APPEND PIXELTAFEL_EXTERN_FEHLT "GLFW 3.3 (CMake package glfw3, or pkg-config's glfw3)")
  endif()
endif()

find_package(imgui CONFIG QUIET)
if(TARGET imgui::imgui)
  set(_pixeltafel_imgui imgui::imgui)
  get_target_property(_pixeltafel_imgui_kopf imgui::imgui INTERFACE_INCLUDE_DIRECTORIES)
else()
  find_package(PkgConfig ${_pixeltafel_pflicht})
  if(PKG_CONFIG_FOUND)
    pkg_check_modules(PIXELTAFEL_IMGUI ${_pixeltafel_pflicht} IMPORTED_TARGET imgui)
  endif()
  if(TARGET PkgConfig::PIXELTAFEL_IMGUI)
    set(_pixeltafel_imgui PkgConfig::PIXELTAFEL_IMGUI)
    set(_pixeltafel_imgui_kopf ${PIXELTAFEL_IMGUI_INCLUDE_DIRS})
  else()
    list(APPEND PIXELTAFEL_EXTERN_FEHLT "Dear ImGui (CMake package imgui, or pkg-config's imgui)")
  endif()
endif()
if(DEFINED _pixeltafel_imgui)
  find_path(PIXELTAFEL_IMGUI_BACKENDS imgui_impl_glfw.h
    HINTS ${_pixeltafel_imgui_kopf}
    PATH_SUFFIXES backends imgui/backends imgui)
  if(NOT PIXELTAFEL_IMGUI_BACKENDS)
    set(_pixeltafel_text "Dear ImGui's GLFW backend header imgui_impl_glfw.h (looked beside imgui.h and in its backends folder under: ${_pixeltafel_imgui_kopf})")
    if(NOT PIXELTAFEL_EXTERN_WEICH)
      message(FATAL_ERROR "Not found: ${_pixeltafel_text}")
    endif()
    list(APPEND PIXELTAFEL_EXTERN_FEHLT "${_pixeltafel_text}")
  endif()
endif()

if(NOT PIXELTAFEL_EXTERN_FEHLT)
  add_library(PixeltafelExtern::glfw INTERFACE IMPORTED)
  target_link_libraries(PixeltafelExtern::glfw INTERFACE ${_pixeltafel_glfw})
  add_library(PixeltafelExtern::imgui INTERFACE IMPORTED)
  # Static link order: ImGui's backends before GLFW, GLFW before OpenGL.
  target_link_libraries(PixeltafelExtern::imgui INTERFACE ${_pixeltafel_imgui} PixeltafelExtern::glfw OpenGL::GL)
  target_include_directories(PixeltafelExtern::imgui INTERFACE ${PIXELTAFEL_IMGUI_BACKENDS})
endif()
unset(_pixeltafel_pflicht)
unset(_pixeltafel_glfw)
unset(_pixeltafel_imgui)
unset(_pixeltafel_imgui_kopf)
unset(_pixeltafel_text)
