#!/usr/bin/env bash
# Builds the libraries the Windows build needs into a prefix, from Debian
# bookworm's own source packages, cross-compiled with mingw-w64:
#   GLFW 3.3.8, Dear ImGui 1.86 (core + GLFW/OpenGL 3 backends), giflib 5.2.1
#   and GoogleTest, all static, Release, each with its CMake package (glfw3,
#   imgui, GTest; giflib as CMake's FindGIF finds it: gif_lib.h, libgif.a),
#   and each one's licence text in <prefix>/share/licenses/<name>/ (the
#   Windows zip ships those of the libraries linked into the game).
#
#   scripts/windows-deps.sh <prefix>
#   cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64.cmake \
#         -DCMAKE_PREFIX_PATH=<prefix>
#
# The prefix is a cache: a stamp in it names the versions and the hashes of the
# build recipe, and a second run with the same stamp does nothing. The sources
# come through apt with a configuration of our own beside the prefix
# (debian-quellen.sh), so the machine's apt setup is neither needed nor touched.
set -euo pipefail

GLFW_VERSION=3.3.8
IMGUI_VERSION=1.86
GIFLIB_VERSION=5.2.1
GTEST_VERSION=1.12.1   # what bookworm has
SUITE=bookworm

die() { echo "windows-deps: error: $*" >&2; exit 1; }
step() { echo "windows-deps: $*"; }

[[ $# -eq 1 && -n "$1" ]] || die "usage: $0 <prefix>"
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(dirname "$here")
toolchain="$root/cmake/toolchains/mingw-w64.cmake"
imgui_cmake="$root/cmake/imgui/CMakeLists.txt"
giflib_cmake="$root/cmake/giflib/CMakeLists.txt"
[[ -f "$toolchain" && -f "$imgui_cmake" && -f "$giflib_cmake" ]] ||
  die "missing $toolchain, $imgui_cmake or $giflib_cmake"

mkdir -p "$1"
prefix=$(cd "$1" && pwd)
stamp="$prefix/.windows-deps-stamp"

# Everything that decides what ends up in the prefix goes into the key.
key="glfw=$GLFW_VERSION imgui=$IMGUI_VERSION giflib=$GIFLIB_VERSION gtest=$GTEST_VERSION suite=$SUITE $(
  cat "${BASH_SOURCE[0]}" "$here/debian-quellen.sh" "$toolchain" "$imgui_cmake" "$giflib_cmake" |
    sha256sum | cut -c1-16)"
if [[ -f "$stamp" && "$(cat "$stamp")" == "$key" ]]; then
  step "up to date: $prefix"
  exit 0
fi

# Only ever wipe a prefix this script made (stamp or unfinished marker) or an
# empty one; a typo like /usr must not be emptied.
if [[ -n "$(ls -A "$prefix")" && ! -f "$stamp" && ! -f "$prefix/.windows-deps-partial" ]]; then
  die "$prefix is not empty and was not made by this script; pick another prefix"
fi

# --- tools -------------------------------------------------------------------
need=(cmake make dpkg-dev debian-archive-keyring
      g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine wine64)
missing=()
for p in "${need[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [[ ${#missing[@]} -gt 0 ]]; then
  step "installing ${missing[*]}"
  sudo=""
  [[ $(id -u) -ne 0 ]] && sudo="sudo"
  $sudo apt-get update -qq || die "apt-get update failed"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null || die "could not install ${missing[*]}"
fi

# --- sources -----------------------------------------------------------------
work="$prefix.work"
rm -rf "$work"
"$here/debian-quellen.sh" "$work" glfw3 imgui giflib googletest

# Runs a step quietly into a log; on failure shows the end of that log.
run() {
  local name=$1; shift
  if ! "$@" > "$work/log/$name.log" 2>&1; then
    tail -n 30 "$work/log/$name.log" >&2
    die "$name failed (full log: $work/log/$name.log)"
  fi
}

# The unpacked folder is <package>-<upstream version>[+ds]; anything else
# means bookworm moved on and the recipe here needs a look.
find_src() {
  local dir=("$work/src/$1-$2"*/)
  [[ -d "${dir[0]}" ]] || die "Debian $SUITE no longer has $1 $2 (got: $(cd "$work/src" && ls -d -- */))"
  echo "${dir[0]%/}"
}
glfw_src=$(find_src glfw3 "$GLFW_VERSION")
imgui_src=$(find_src imgui "$IMGUI_VERSION")
giflib_src=$(find_src giflib "$GIFLIB_VERSION")
gtest_src=$(find_src googletest "$GTEST_VERSION")

# --- build -------------------------------------------------------------------
rm -rf "$prefix"
mkdir -p "$prefix"
touch "$prefix/.windows-deps-partial"

cmake_build() {
  local name=$1 src=$2; shift 2
  step "building $name"
  run "$name-configure" cmake -S "$src" -B "$work/build/$name" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@"
  run "$name-build" cmake --build "$work/build/$name" --parallel "$(nproc)"
  run "$name-install" cmake --install "$work/build/$name"
}

cmake_build glfw "$glfw_src" \
  -DGLFW_BUILD_EXAMPLES=OFF -DGLFW_BUILD_TESTS=OFF -DGLFW_BUILD_DOCS=OFF -DGLFW_INSTALL=ON
cmake_build imgui "$root/cmake/imgui" -DIMGUI_SOURCE_DIR="$imgui_src"
cmake_build giflib "$root/cmake/giflib" -DGIFLIB_SOURCE_DIR="$giflib_src"
cmake_build googletest "$gtest_src" -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON

# The licence texts as the sources ship them.
copy_licence() {
  [[ -f "$2/$3" ]] || die "$1 has no licence file $3 in $2"
  mkdir -p "$prefix/share/licenses/$1"
  cp "$2/$3" "$prefix/share/licenses/$1/"
}
copy_licence glfw3 "$glfw_src" LICENSE.md
copy_licence imgui "$imgui_src" LICENSE.txt
copy_licence giflib "$giflib_src" COPYING
copy_licence googletest "$gtest_src" LICENSE

rm -f "$prefix/.windows-deps-partial"
echo "$key" > "$stamp"
rm -rf "$work"
step "done: $prefix"
