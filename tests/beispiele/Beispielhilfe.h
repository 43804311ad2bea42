// Runs an example on a headless board, in virtual time whose ticks the test
// hands out, and reads back what it shows.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <pixeltafel/Malflaeche.h>
#include <pixeltafel/Pixeltafel.h>
#include <pixeltafel/Testuhr.h>
#include <pixeltafel/Verschiebbar.h>
#include <pixeltafel/tk/Kopflos.h>

#include "hilfen/Raster.h"

namespace beispielhilfe {

/// One example's run function on its own headless board. Every Pause of the
/// example waits for the test: Takte(n) lets n of them pass and returns once
/// the example waits at the next one. The board closes with the object.
class Brett {
 public:
  explicit Brett(void (*programm)(pixeltafel::Pixeltafel&))
      : kopflos(std::make_shared<pixeltafel::tk::Kopflos>()), zeit(std::make_shared<pixeltafel::Testuhr>()) {
    zeit->Steuern();
    kopflos->Starten(programm, zeit);
  }
  ~Brett() { kopflos->Ausschalten(); }
  Brett(const Brett&) = delete;
  Brett& operator=(const Brett&) = delete;

  /// For an example that sets its board up and returns.
  void WartenAufProgramm() { kopflos->WartenAufProgramm(); }
  /// For an example that runs on: waits until it waits at its first Pause.
  bool WartenAufPause() { return zeit->WarteBisGehalten(); }
  /// Lets `n` of the example's pauses pass.
  bool Takte(int n) { return zeit->Takte(n); }

  /// A drag as the real window delivers it: the press at (vonX, vonY), a
  /// first move of one cell (where the drag starts and fixes the grab
  /// offset), a move to (nachX, nachY) and the release there. Returns once
  /// the example has handled all of it.
  void Ziehen(float vonX, float vonY, float nachX, float nachY) {
    using pixeltafel::tk::Maustaste;
    kopflos->Druecken(Maustaste::Primaer, vonX, vonY);
    kopflos->Bewegen(vonX + 1, vonY + 1);
    kopflos->Bewegen(nachX, nachY);
    kopflos->Loslassen(Maustaste::Primaer, nachX, nachY);
    kopflos->Abwarten();
  }

  pixeltafel::Malflaeche& Mal() { return *kopflos->Tafel().Mal; }

  /// The region at (x0, y0) of the board as it is now, against `ascii`.
  ::testing::AssertionResult Zeigt(int64_t x0, int64_t y0, const std::vector<std::string>& ascii) {
    return hilfen::GleichesBild(Mal().MatrixKopie(), x0, y0, ascii);
  }

  /// The position of the shape registered under `name` (by any listener),
  /// or (-1, -1) when there is none.
  std::pair<int64_t, int64_t> Position(const std::string& name) {
    for (const auto& v : Mal().Klickbar()) {
      if (v->Name != name) continue;
      auto sperre = Mal().Sperren();  // a drag may move it on the UI event thread
      return {v->Objekt->GetX(), v->Objekt->GetY()};
    }
    return {-1, -1};
  }

  std::shared_ptr<pixeltafel::tk::Kopflos> kopflos;
  std::shared_ptr<pixeltafel::Testuhr> zeit;
};

}  // namespace beispielhilfe
