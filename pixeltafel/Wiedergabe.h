// Plays a recorded session (pixeltafel/Sitzung.h) of a program again on the
// headless display, step by step on virtual time, and checks the board at
// every step against the session. Part of the headless display (link
// pixeltafel::kopflos).
//
//   auto sitzung = pixeltafel::Wiedergabe::Datei("sitzung.txt");
//   pixeltafel::Wiedergabe wiedergabe(Programm, sitzung);
//   ASSERT_TRUE(wiedergabe.BisZumEnde()) << wiedergabe.Abweichung();
//   EXPECT_TRUE(GleichesBild(wiedergabe.Mal(), 150, 220, {...}));
//
// The program gets the session's title and rand() seed, and its task reads
// the session's times. The input that came before a step of the program is
// handed over while the program is held at the pause before that step, and
// handled before it runs on; input that came while the program ran is handed
// over once its task is at rest again (in a wait of Warten.h, at its next
// pause, or returned). A program that gets its input and its time through
// the board so repeats the session; one that reads the system clock itself,
// or draws random numbers the board did not seed, may not, and then the
// replay stops at the first step whose board differs and says where.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <pixeltafel/Pixeltafel.h>
#include <pixeltafel/Sitzung.h>
#include <pixeltafel/tk/Kopflos.h>

namespace pixeltafel {

class Wiedergabe {
 public:
  /// Reads the session file at `pfad` (UTF-8). Throws sitzung::Lesefehler
  /// with the line for a file that is not a whole session, and
  /// std::runtime_error for one that cannot be read.
  static sitzung::Sitzung Datei(const std::string& pfad);

  /// Starts `programm` on a headless display of its own, for the session.
  Wiedergabe(std::function<void(Pixeltafel&)> programm, sitzung::Sitzung sitzung);
  /// Closes the board: a program still running ends at its next Pause.
  ~Wiedergabe();
  Wiedergabe(const Wiedergabe&) = delete;
  Wiedergabe& operator=(const Wiedergabe&) = delete;

  /// Plays on to the session's next mark ("marke") and stops there, with
  /// the board as it was at that moment. False when no mark is left (the
  /// session has then been played to its end) or the replay differs.
  bool BisZurMarke();
  /// Plays on to the session's end (its close, if it has one). True when
  /// every step matched.
  bool BisZumEnde();
  /// From now on the board is no longer compared with the session's: for a
  /// test made from a session, whose program is meant to change (a bug
  /// fixed) and whose pictures are its checks. The rest (the time's
  /// readings, the zoom, the program's rest) is still compared.
  void BrettNichtVergleichen();
  /// Empty while the replay matches; otherwise the first difference, with
  /// its step and, for the board, the region: "step 12: the board differs in
  /// columns 80 to 159, rows 100 to 199".
  const std::string& Abweichung() const;
  /// The pauses the program has passed so far.
  uint64_t Schritte() const;

  tk::Kopflos& Anzeige();
  Malflaeche& Mal();

 private:
  struct Innen;
  std::unique_ptr<Innen> innen_;
};

}  // namespace pixeltafel
