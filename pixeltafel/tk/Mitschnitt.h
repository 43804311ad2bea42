// The board's session recording: everything that enters the program from
// outside, written to a session file (pixeltafel/Sitzung.h) as it happens,
// so that the headless display can play the session again. Started by
// Optionen::aufnahme (the real window takes PIXELTAFEL_AUFNAHME). Internal
// to the library (the board).
#pragma once

#include <chrono>
#include <cstdint>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>

#include <pixeltafel/Sitzung.h>
#include <pixeltafel/Zeitgeber.h>
#include <pixeltafel/tk/Tasten.h>

namespace pixeltafel {
class Malflaeche;
}

namespace pixeltafel::tk {

/// The key whose press marks a moment of a recorded session (docs/guide.md).
inline constexpr Taste kMarkentaste = Taste::F12;

/// One session file being written. Its lock (the session lock,
/// docs/architecture.md) guards the file, the writer's state and which task
/// is the program's; it is a leaf: the board's picture for a step is copied
/// and summed before it is taken. Any thread; only the program's task (the
/// user task) writes steps and time readings.
class Mitschnitt {
 public:
  /// Makes the file at `pfad` and writes its first lines; nullptr, and one
  /// line on stderr, when it cannot be made. `anfang` is the clock's reading
  /// that the session's times count from.
  static std::unique_ptr<Mitschnitt> Oeffnen(const std::string& pfad, std::string_view titel, unsigned saat,
                                             std::chrono::nanoseconds anfang);
  ~Mitschnitt();
  Mitschnitt(const Mitschnitt&) = delete;
  Mitschnitt& operator=(const Mitschnitt&) = delete;

  /// The calling thread is the program's task from now on.
  void NutzerIstHier();
  /// A reading of the clock: kept when the program's task made it.
  void Zeit(std::chrono::nanoseconds jetzt);
  /// The program begins a Pause of `ms` (> 0): the board's picture now
  /// closes the step. Only from the program's task.
  void Schritt(int64_t ms, const Malflaeche& mal);
  /// The program's Pause has ended; input from now on comes while it runs.
  void PauseEnde();
  /// Input, the zoom, a mark, the close: from whichever thread it reaches
  /// the board on.
  void Melden(const sitzung::Ereignis& e);
  /// Writes the last line and closes the file; later calls write nothing.
  void Beenden();

 private:
  Mitschnitt(std::ofstream datei, std::chrono::nanoseconds anfang);
  void schreiben(const std::string& zeile);  // under sperre_

  std::mutex sperre_;
  std::ofstream datei_;
  sitzung::Schreiber schreiber_;
  const std::chrono::nanoseconds anfang_;
  std::chrono::nanoseconds letzte_{0};
  std::thread::id nutzer_;
  bool offen_ = true;
  // Whether the program runs (between two pauses), and whether input that
  // came while it ran has had its "weiter" line in this step.
  bool laeuft_ = true;
  bool weiterGeschrieben_ = false;
};

/// The board's clock while a session is recorded: the clock given, whose
/// readings by the program's task are written to the session.
class Mitschnittzeit : public Zeitgeber {
 public:
  Mitschnittzeit(std::shared_ptr<Zeitgeber> zeit, std::shared_ptr<Mitschnitt> mitschnitt);
  std::chrono::nanoseconds Jetzt() override;
  void Schlafen(std::chrono::nanoseconds dauer, std::stop_token halt) override;
  void SchlafenBis(std::chrono::nanoseconds zeitpunkt, std::stop_token halt) override;

 private:
  const std::shared_ptr<Zeitgeber> zeit_;
  const std::shared_ptr<Mitschnitt> mitschnitt_;
};

}  // namespace pixeltafel::tk
