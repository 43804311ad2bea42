/*
 * Counts game overs under a lock, while reading the flag needs only the atomic.
 */
#include "game/Spielende.h"

namespace fasshupf {

void Spielende::Eintreten() {
  std::lock_guard lock(sperre_);
  ende_ = true;
  ++spielEnden_;
}

void Spielende::Zuruecksetzen() { ende_ = false; }

uint64_t Spielende::Nummer() const {
  std::lock_guard lock(sperre_);
  return spielEnden_;
}

void Spielende::Aufheben(uint64_t nummer) {
  std::lock_guard lock(sperre_);
  // A restart of game over 1 that arrives when the count is 2 leaves the flag set.
  if (spielEnden_ == nummer) ende_ = false;
}

bool Spielende::Besteht() const { return ende_; }

}  // namespace fasshupf
