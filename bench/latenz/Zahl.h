// The benchmark programs' numeric arguments (bench/latenz/spiel.cpp,
// bench/latenz/ereignis.cpp): milliseconds from 0 to 1000.
#pragma once

#include <cstdlib>

namespace latenz {

inline bool Zahl(const char* text, long& wert) {
  char* ende = nullptr;
  wert = std::strtol(text, &ende, 10);
  return ende != text && *ende == '\0' && wert >= 0 && wert <= 1000;
}

}  // namespace latenz
