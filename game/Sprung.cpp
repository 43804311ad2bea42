/*
 * Each operation works on one atomic word, with the running flag in bit 0 below the counter.
 */
#include "game/Sprung.h"

namespace fasshupf {

std::optional<int64_t> Sprung::Schritt() {
  int64_t s = stand_.load();
  do {
    if ((s & kLaeuft) == 0) return std::nullopt;
  } while (!stand_.compare_exchange_weak(s, s + 2 * kEinsImZaehler));
  // s is still the old word: 21 is running at 10, giving 12.
  return s / kEinsImZaehler + 2;
}

void Sprung::Stoppen() { stand_.fetch_and(~kLaeuft); }

bool Sprung::Laeuft() const { return (stand_.load() & kLaeuft) != 0; }

int64_t Sprung::Zaehler() const { return stand_.load() / kEinsImZaehler; }

bool Sprung::Schuetzt() const {
  const int64_t s = stand_.load();
  return (s & kLaeuft) != 0 && s / kEinsImZaehler <= kSchutzBis;
}

}  // namespace fasshupf
