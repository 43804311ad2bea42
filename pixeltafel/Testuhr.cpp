/*
 * Stops the program's thread inside its own Jetzt or Schlafen call until the test lets it go on,
 * then leaves the virtual time to Testzeit. Both threads share the state under sperre_ and wake
 * each other through cv_: the program sets gehalten_ when it stops, Takte adds to frei_, and a
 * passing pause uses up one and raises durch_.
 */
#include <pixeltafel/Testuhr.h>

#include <pixeltafel/Warten.h>

namespace pixeltafel {

void Testuhr::Steuern() {
  std::lock_guard l(sperre_);
  gesteuert_ = true;
}

void Testuhr::Freigeben() {
  std::lock_guard l(sperre_);
  gesteuert_ = false;
  cv_.notify_all();
}

bool Testuhr::WarteBisGehalten() {
  std::unique_lock l(sperre_);
  return WartenMitHalt(cv_, l, ende_, kGeduld, [&] { return gehalten_; });
}

bool Testuhr::Takte(int n) {
  std::unique_lock l(sperre_);
  const uint64_t schritte = n > 0 ? static_cast<uint64_t>(n) : 0;
  const uint64_t ziel = durch_ + schritte;
  frei_ += schritte;
  cv_.notify_all();
  // The count alone would be met while the last step still runs. With durch_ at 1 and n at 3, this
  // waits for 4 and for the program to stop again.
  return WartenMitHalt(cv_, l, ende_, kGeduld, [&] { return durch_ >= ziel && gehalten_; });
}

uint64_t Testuhr::Durch() {
  std::lock_guard l(sperre_);
  return durch_;
}

void Testuhr::HalteJetzt() {
  std::lock_guard l(sperre_);
  jetztHalten_ = true;
}

void Testuhr::HalteLos() {
  std::lock_guard l(sperre_);
  jetztHalten_ = false;
  cv_.notify_all();
}

void Testuhr::NutzerIstHier(std::stop_token ende) {
  std::lock_guard l(sperre_);
  nutzer_ = std::this_thread::get_id();
  ende_ = std::move(ende);
}

void Testuhr::NutzerIstWeg() {
  std::lock_guard l(sperre_);
  if (istNutzer()) nutzer_ = std::thread::id();
}

std::chrono::nanoseconds Testuhr::Jetzt() {
  {
    std::unique_lock l(sperre_);
    if (jetztHalten_ && istNutzer()) {
      gehalten_ = true;
      cv_.notify_all();
      // The caller may hold the board's clock lock, which closing takes.
      WartenMitHalt(cv_, l, ende_, [&] { return !jetztHalten_; });
      gehalten_ = false;
    }
  }
  return Testzeit::Jetzt();
}

void Testuhr::Schlafen(std::chrono::nanoseconds dauer, std::stop_token halt) {
  {
    std::unique_lock l(sperre_);
    if (gesteuert_ && istNutzer()) {
      gehalten_ = true;
      cv_.notify_all();
      // The board's closing ends the wait too: Pause then throws.
      WartenMitHalt(cv_, l, halt, [&] { return frei_ > 0 || !gesteuert_; });
      gehalten_ = false;
      // The wait can also end through halt or Freigeben with frei_ at 0, where the unsigned count
      // would wrap.
      if (frei_ > 0) --frei_;
      ++durch_;
      cv_.notify_all();
    }
  }
  Testzeit::Schlafen(dauer, halt);
}

}  // namespace pixeltafel
