// A virtual clock whose ticks a test hands out one by one, so that a program
// that runs on (a game loop, an animation) is driven step by step between two
// of its pauses.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <stop_token>
#include <thread>

#include <pixeltafel/Warten.h>
#include <pixeltafel/Zeitgeber.h>

namespace hilfen {

/// How long a test waits for something that should happen at once.
inline constexpr std::chrono::seconds kGeduld{10};

/// A virtual clock (Testzeit) that can hold the program's task at its Pause:
/// once Steuern() is on, every sleep of the user task waits until the test
/// lets it pass, so the test injects input between two ticks of its choice.
/// It can also hold the user task's first reading of the time (the game's
/// speed calibration starts with one).
class Taktzeit : public pixeltafel::Testzeit {
 public:
  using Testzeit::Testzeit;

  /// Called by the run function on the user task.
  void NutzerIstHier() {
    std::lock_guard l(sperre_);
    nutzer_ = std::this_thread::get_id();
  }
  /// Holds every later sleep of the user task until Takte() lets it pass.
  void Steuern() {
    std::lock_guard l(sperre_);
    gesteuert_ = true;
  }
  /// Lets sleeps pass freely again.
  void Freigeben() {
    std::lock_guard l(sperre_);
    gesteuert_ = false;
    cv_.notify_all();
  }
  /// Holds the user task's next reading of the time until HalteLos().
  void HalteJetzt() {
    std::lock_guard l(sperre_);
    jetztHalten_ = true;
  }
  void HalteLos() {
    std::lock_guard l(sperre_);
    jetztHalten_ = false;
    cv_.notify_all();
  }
  /// Waits until the user task is held (at a sleep or at its time reading).
  bool WarteBisGehalten() {
    std::unique_lock l(sperre_);
    return cv_.wait_for(l, kGeduld, [&] { return gehalten_; });
  }
  /// Lets `n` sleeps pass and waits until the user task is held at the next
  /// one. False on timeout (the task went elsewhere, e.g. to a game over).
  bool Takte(int n) {
    std::unique_lock l(sperre_);
    const uint64_t ziel = durch_ + static_cast<uint64_t>(n);
    frei_ += static_cast<uint64_t>(n);
    cv_.notify_all();
    return cv_.wait_for(l, kGeduld, [&] { return durch_ >= ziel && gehalten_; });
  }
  /// Sleeps the user task has finished so far while controlled.
  uint64_t Durch() {
    std::lock_guard l(sperre_);
    return durch_;
  }

  std::chrono::nanoseconds Jetzt() override {
    {
      std::unique_lock l(sperre_);
      if (jetztHalten_ && std::this_thread::get_id() == nutzer_) {
        gehalten_ = true;
        cv_.notify_all();
        cv_.wait(l, [&] { return !jetztHalten_; });
        gehalten_ = false;
      }
    }
    return Testzeit::Jetzt();
  }

  void Schlafen(std::chrono::nanoseconds dauer, std::stop_token halt) override {
    {
      std::unique_lock l(sperre_);
      if (gesteuert_ && std::this_thread::get_id() == nutzer_) {
        gehalten_ = true;
        cv_.notify_all();
        pixeltafel::WartenMitHalt(cv_, l, halt, [&] { return frei_ > 0 || !gesteuert_; });
        gehalten_ = false;
        if (frei_ > 0) --frei_;
        ++durch_;
        cv_.notify_all();
      }
    }
    Testzeit::Schlafen(dauer, halt);
  }

 private:
  std::mutex sperre_;
  std::condition_variable_any cv_;
  std::thread::id nutzer_;
  bool gesteuert_ = false;
  bool jetztHalten_ = false;
  bool gehalten_ = false;
  uint64_t frei_ = 0;
  uint64_t durch_ = 0;
};

}  // namespace hilfen
