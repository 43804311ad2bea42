// The test clock: virtual time whose ticks a test hands out one by one, so
// that a program that runs on (a game loop, an animation) can be tested step
// by step. Part of the headless display (link pixeltafel::kopflos).
//
// A program that runs on never returns from its run function; it loops and
// pauses:
//
//   void Programm(Pixeltafel& pt) {
//     for (;;) {
//       ...one step: move the ball, draw...
//       pt.Pause(20);
//     }
//   }
//
// Started on the headless display with a Testuhr that steers, every Pause of
// the program waits for the test. Between two pauses nothing of the program
// runs, so the test looks at the board, or injects keys and taps, exactly
// between two steps of its choice:
//
//   auto uhr = std::make_shared<pixeltafel::Testuhr>();
//   uhr->Steuern();                          // hold every Pause from now on
//   auto kopflos = std::make_shared<pixeltafel::tk::Kopflos>();
//   kopflos->Starten(Programm, uhr);
//   ASSERT_TRUE(uhr->WarteBisGehalten());    // at its first Pause
//   ...look at the board after step 1...
//   ASSERT_TRUE(uhr->Takte(3));              // three more steps
//   ...look at it after step 4...
//   kopflos->Ausschalten();                  // its Pause throws: it ends
//
// Time is virtual as in Testzeit: each Pause that passes moves the clock on
// by its length and costs no real time, so LeseUhr() reads 60 after three
// pauses of 20 ms. Only the program's own task (the user task) is held; the
// headless display tells the clock which task that is (NutzerIstHier, for a
// task started some other way).
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <stop_token>
#include <thread>

#include <pixeltafel/Zeitgeber.h>

namespace pixeltafel {

/// Virtual time (Testzeit) that can hold the program's task at each Pause
/// until the test lets it pass. Thread-safe.
class Testuhr : public Testzeit {
 public:
  /// How long WarteBisGehalten and Takte wait for the program before they
  /// give up and answer false.
  static constexpr std::chrono::seconds kGeduld{10};

  using Testzeit::Testzeit;

  /// From now on every Pause of the program (of more than 0 ms) waits until
  /// Takte() lets it pass.
  void Steuern();
  /// Lets pauses pass freely again (and releases one that waits now).
  void Freigeben();
  /// Waits until the program waits at a Pause (or at its time reading, see
  /// HalteJetzt). False if it does not within kGeduld, or once the board
  /// has closed.
  bool WarteBisGehalten();
  /// Lets `n` pauses pass and waits until the program waits at the next one.
  /// False if it does not within kGeduld (it ended, or waits elsewhere), or
  /// once the board has closed.
  bool Takte(int n = 1);
  /// How many pauses have passed while steered.
  uint64_t Durch();

  /// Holds the program's next reading of the time (Jetzt(), LeseUhr) until
  /// HalteLos(): for a program that measures something before its first
  /// Pause.
  void HalteJetzt();
  void HalteLos();

  /// Marks the calling thread as the program's task, the one that is held,
  /// and takes the board's Ende(): every wait of this clock ends when the
  /// board closes, the held task's included (it may hold a lock of the board
  /// that closing takes). The headless display calls it at the start of the
  /// run function; call it yourself only for a program run some other way.
  void NutzerIstHier(std::stop_token ende = {});
  /// The calling thread is no longer the program's task (its run function
  /// has returned); a later thread with the same id is not held.
  void NutzerIstWeg();

  std::chrono::nanoseconds Jetzt() override;
  void Schlafen(std::chrono::nanoseconds dauer, std::stop_token halt) override;

 private:
  bool istNutzer() const { return nutzer_ == std::this_thread::get_id(); }

  std::mutex sperre_;
  std::condition_variable_any cv_;
  std::thread::id nutzer_;
  std::stop_token ende_;  // the board's: stopped when it closes
  bool gesteuert_ = false;
  bool jetztHalten_ = false;
  bool gehalten_ = false;
  uint64_t frei_ = 0;
  uint64_t durch_ = 0;
};

}  // namespace pixeltafel
