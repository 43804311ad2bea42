# Configures a preset's build folder, sourced by the scripts that build:
#
#   source scripts/preset.sh
#   preset_konfigurieren default        # cmake --preset default, quietly
#
# The presets build with Ninja; a folder that an earlier generator (Unix
# Makefiles, before the presets took Ninja) made is configured afresh rather
# than refused.
preset_konfigurieren() {
  local name="$1" cache="build/$1/CMakeCache.txt" frisch=()
  if [[ -f "$cache" ]] && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$cache"; then
    echo "build/$1 was made by another generator: configuring it afresh for Ninja"
    frisch=(--fresh)
  fi
  cmake --preset "$name" "${frisch[@]}" >/dev/null
}
