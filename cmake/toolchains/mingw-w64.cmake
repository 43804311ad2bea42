# Cross-compiles for 64-bit Windows with Debian's mingw-w64 (posix thread
# model, so std::thread and std::mutex work) and runs the results under Wine.
#
#   cmake -S . -B build/windows \
#         -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64.cmake \
#         -DCMAKE_PREFIX_PATH=<prefix from scripts/windows-deps.sh>
#
# CMake reads this file more than once (once per language and for every
# try_compile), so everything here must be safe to repeat.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${MINGW_TRIPLET}-windres)

# Libraries, headers and packages must come from the Windows side only: the
# host's /usr has Linux builds of GLFW, ImGui and GoogleTest that would link
# into nothing but errors. The mingw sysroot is one root; every prefix in
# CMAKE_PREFIX_PATH becomes a root as well, because CMake leaves a search path
# that lies inside a root as it is instead of re-rooting it below the sysroot.
# That is how the prefix built by scripts/windows-deps.sh gets found.
set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLET})
list(APPEND CMAKE_FIND_ROOT_PATH ${CMAKE_PREFIX_PATH})
if(DEFINED ENV{CMAKE_PREFIX_PATH})
  string(REPLACE ":" ";" _mingw_env_prefixes "$ENV{CMAKE_PREFIX_PATH}")
  list(APPEND CMAKE_FIND_ROOT_PATH ${_mingw_env_prefixes})
endif()
list(REMOVE_DUPLICATES CMAKE_FIND_ROOT_PATH)

# Build tools (code generators, Wine, ...) are host programs.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Link the GCC, C++ and winpthread runtimes statically: an .exe then imports
# only DLLs that every Windows has, and can be copied anywhere as it is.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")

# ctest and add_custom_command run Windows programs through this. Pass
# -DCMAKE_CROSSCOMPILING_EMULATOR=... for another runner, or an empty value
# to build without running anything. Set WINEDEBUG=-all to keep Wine quiet.
find_program(MINGW_WINE_EXECUTABLE NAMES wine wine64
             DOC "Wine, to run the cross-built programs")
if(MINGW_WINE_EXECUTABLE)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${MINGW_WINE_EXECUTABLE}"
      CACHE STRING "Runs the cross-built Windows programs on this machine")
endif()
