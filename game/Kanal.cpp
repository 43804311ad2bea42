#include "game/Kanal.h"

#include <pixeltafel/Pixeltafel.h>
#include <pixeltafel/Warten.h>

namespace fasshupf {

template <typename Bedingung>
bool Kanal::warten(std::unique_lock<std::mutex>& lock, std::stop_token& halt, Bedingung bedingung) {
  if (bedingung()) return true;
  ++wartende_;
  geaendert_.notify_all();
  const bool erfuellt = pixeltafel::WartenMitHalt(geaendert_, lock, halt, bedingung);
  --wartende_;
  geaendert_.notify_all();
  return erfuellt;
}

bool Kanal::WartenBisWartende(int anzahl, std::chrono::milliseconds frist) {
  std::unique_lock lock(sperre_);
  return geaendert_.wait_for(lock, frist, [&] { return wartende_ == anzahl; });
}

void Kanal::Senden(bool wert, std::stop_token halt) {
  std::unique_lock lock(sperre_);
  // One value at a time: wait until an earlier sender's value has been taken.
  if (!warten(lock, halt, [this] { return !voll_; })) throw pixeltafel::TafelGeschlossen{};
  voll_ = true;
  wert_ = wert;
  const uint64_t meiner = ++angeboten_;
  geaendert_.notify_all();
  // Values are taken in slot order, so ours is gone once genommen_ reaches it.
  if (!warten(lock, halt, [this, meiner] { return genommen_ >= meiner; })) {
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
  if (!warten(lock, halt, [this] { return voll_; })) throw pixeltafel::TafelGeschlossen{};
  voll_ = false;
  ++genommen_;
  geaendert_.notify_all();
  return wert_;
}

}  // namespace fasshupf
