// The toolbar's seconds clock: its start time, whether it runs, and the task
// that rewrites its label while it runs. Internal to the library (the board).
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>

#include <pixeltafel/Zeitgeber.h>

namespace pixeltafel::tk {

class Knopf;

/// The clock behind Pixeltafel's StarteUhr, LeseUhr, StoppeUhr and
/// TimerLaeuft. Its lock (the clock lock, docs/architecture.md) guards the
/// start time, the running flag and the task; the label is written under it,
/// so it never changes after Stoppen has returned. Any thread.
class Sekundenuhr {
 public:
  /// How often the task rewrites the label.
  static constexpr std::chrono::milliseconds kTakt{400};

  Sekundenuhr(std::shared_ptr<Knopf> label, std::shared_ptr<Zeitgeber> zeit);
  ~Sekundenuhr();
  Sekundenuhr(const Sekundenuhr&) = delete;
  Sekundenuhr& operator=(const Sekundenuhr&) = delete;

  /// Starts the clock from now and its task (the first label at once); prints
  /// "Versuch laufenden Timer zu starten" instead while it runs.
  void Starten();
  /// Milliseconds since the last Starten.
  int64_t Lesen();
  /// Stops the clock (the label keeps its text; the task ends now) and
  /// returns Lesen().
  int64_t Stoppen();
  bool Laeuft() const;
  /// The window has closed: the task is stopped and joined, and a later
  /// Starten starts the clock but no task.
  void Schliessen();

 private:
  void laufen(std::stop_token halt);
  // Milliseconds from the start to now; the lock is held.
  int64_t millisekunden();

  const std::shared_ptr<Knopf> label_;
  const std::shared_ptr<Zeitgeber> zeit_;
  mutable std::mutex sperre_;
  bool laeuft_ = false;
  std::chrono::nanoseconds startzeit_{0};
  bool geschlossen_ = false;
  // Last, so that it is stopped and joined before the rest goes.
  std::jthread task_;
};

}  // namespace pixeltafel::tk
