#include "game/Kanal.h"

#include <pixeltafel/Pixeltafel.h>
#include <pixeltafel/Warten.h>

namespace fasshupf {

void Kanal::Senden(bool wert, std::stop_token halt) {
  std::unique_lock lock(sperre_);
  // One value at a time: wait until an earlier sender's value has been taken.
  if (!pixeltafel::WartenMitHalt(geaendert_, lock, halt, [this] { return !voll_; }))
    throw pixeltafel::TafelGeschlossen{};
  voll_ = true;
  wert_ = wert;
  const uint64_t meiner = ++angeboten_;
  geaendert_.notify_all();
  // Values are taken in slot order, so ours is gone once genommen_ reaches it.
  if (!pixeltafel::WartenMitHalt(geaendert_, lock, halt, [this, meiner] { return genommen_ >= meiner; })) {
    // Nobody took it: withdraw it, so a later receiver does not see a start
    // that nobody is waiting for any more.
    voll_ = false;
    --angeboten_;
    geaendert_.notify_all();
    throw pixeltafel::TafelGeschlossen{};
  }
}

bool Kanal::Empfangen(std::stop_token halt) {
  std::unique_lock lock(sperre_);
  if (!pixeltafel::WartenMitHalt(geaendert_, lock, halt, [this] { return voll_; }))
    throw pixeltafel::TafelGeschlossen{};
  voll_ = false;
  ++genommen_;
  geaendert_.notify_all();
  return wert_;
}

}  // namespace fasshupf
