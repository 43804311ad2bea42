// Time and sleep, injectable so programs on the board can be tested fast.
#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stop_token>
#include <utility>

namespace pixeltafel {

/// The board's source of monotonic time and of sleep. The real one is the
/// system's steady clock; tests use Testzeit.
class Zeitgeber {
 public:
  virtual ~Zeitgeber();
  /// Monotonic time since an arbitrary origin.
  virtual std::chrono::nanoseconds Jetzt() = 0;
  /// The calling task sleeps `dauer`; returns early when `halt` is requested.
  virtual void Schlafen(std::chrono::nanoseconds dauer, std::stop_token halt) = 0;
  /// The calling task sleeps until Jetzt() >= zeitpunkt, a time on this
  /// clock, or until `halt` is requested.
  /// Deadlines are computed saturating (Spaeter, Saettigung.h): one that
  /// lands at nanoseconds::max(), the end of time, is never reached.
  virtual void SchlafenBis(std::chrono::nanoseconds zeitpunkt, std::stop_token halt) = 0;
  /// The former name of SchlafenBis.
  [[deprecated("use SchlafenBis")]] void WartenBis(std::chrono::nanoseconds zeitpunkt, std::stop_token halt) {
    SchlafenBis(zeitpunkt, std::move(halt));
  }
};

/// The system's steady clock and real sleep.
std::shared_ptr<Zeitgeber> Systemzeit();

/// A virtual clock for tests. Time stands still until Schlafen or Vorstellen
/// moves it on, so a game's Pause costs no real time. Optionally every
/// Jetzt() advances the clock by a fixed step (to simulate work that takes
/// time). Thread-safe.
class Testzeit : public Zeitgeber {
 public:
  explicit Testzeit(std::chrono::nanoseconds schrittProAbfrage = {}) : schritt_(schrittProAbfrage) {}

  std::chrono::nanoseconds Jetzt() override;
  /// Advances the virtual clock by `dauer` at once (waking SchlafenBis).
  void Schlafen(std::chrono::nanoseconds dauer, std::stop_token halt) override;
  void SchlafenBis(std::chrono::nanoseconds zeitpunkt, std::stop_token halt) override;

  /// Moves the virtual clock on by `dauer`.
  void Vorstellen(std::chrono::nanoseconds dauer);
  /// Sets the step Jetzt() advances by.
  void SetzeSchritt(std::chrono::nanoseconds schritt);

 private:
  std::mutex sperre_;
  std::condition_variable_any geaendert_;
  std::chrono::nanoseconds jetzt_{0};
  std::chrono::nanoseconds schritt_;
};

}  // namespace pixeltafel
