// Test helpers shared by the library and game tests: golden rasters written as
// ASCII art, and a listener that records what the board tells it.
//
// Golden rasters: one string per row, '#' for a black cell or pixel, '.' for
// a white one. On a mismatch the helpers print the expected and the actual
// grid side by side, with the differing cells marked, so a failing test shows
// the picture instead of a coordinate (pixeltafel::pruefen::Vergleichen).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <pixeltafel/Matrix.h>
#include <pixeltafel/MausInterface.h>
#include <pixeltafel/Pruefen.h>
#include <pixeltafel/TastaturInterface.h>

namespace hilfen {

/// Region against ASCII picture, and the region as a picture: the public
/// test helpers (pixeltafel/Pruefen.h), which programs' tests use too.
using pixeltafel::pruefen::Ausschnitt;
using pixeltafel::pruefen::GleichesBild;

/// The same for a w x h grey image stored row after row (bild[y * w + x]);
/// 0 is '#', 65535 is '.', any other value shows as '?' and never matches.
::testing::AssertionResult GleichesGrauBild(const uint16_t* bild, int w, int h, int x0, int y0,
                                            const std::vector<std::string>& ascii);
inline ::testing::AssertionResult GleichesGrauBild(const std::vector<uint16_t>& bild, int w, int h, int x0,
                                                   int y0, const std::vector<std::string>& ascii) {
  return GleichesGrauBild(bild.data(), w, h, x0, y0, ascii);
}

/// Two whole matrices, cell by cell: success, or a failure that says how
/// many cells differ and names the first ten with their colour in `ist`.
::testing::AssertionResult GleicheZellen(const pixeltafel::Matrix& ist, const pixeltafel::Matrix& soll);

/// The black cells of `m`, as (x, y) pairs in column order.
std::vector<std::pair<int64_t, int64_t>> SchwarzeZellen(const pixeltafel::Matrix& m);

/// A mouse and key listener that records every call as one line:
///   "Angeklickt NAME X Y", "Losgelassen NAME X Y", "Verschoben NAME X Y",
///   "Taste TEXT".
/// The answers of the three mouse calls are set by the public fields (true by
/// default). `nachAufruf`, when set, runs after a call has been recorded
/// (without the recorder's lock), e.g. to call surface operations from inside
/// a listener as the game does. Safe to use from several threads.
class Aufnahme : public pixeltafel::MausInterface, public pixeltafel::TastaturInterface {
 public:
  bool MitMausAngeklickt(const std::string& name, int64_t x, int64_t y) override;
  bool MitMausLosgelassen(const std::string& name, int64_t x, int64_t y) override;
  bool MitMausVerschoben(const std::string& name, int64_t x, int64_t y) override;
  void TasteGedrueckt(const std::string& text) override;

  /// A copy of the recorded lines, oldest first.
  std::vector<std::string> Aufrufe() const;
  /// Returns the recorded lines and forgets them.
  std::vector<std::string> Abholen();

  /// Answers of the mouse calls (read at every call; set before use).
  bool antwortAngeklickt = true;
  bool antwortLosgelassen = true;
  bool antwortVerschoben = true;
  /// Runs after each recorded call with the recorded line.
  std::function<void(const std::string& zeile)> nachAufruf;

 private:
  void aufnehmen(std::string zeile);
  mutable std::mutex sperre_;
  std::vector<std::string> aufrufe_;
};

/// A shape name made of a prefix and a number ("k" and 3 give "k3"). (Not
/// "k" + std::to_string(n): g++ 12 warns falsely about that form at -O2.)
inline std::string Name(std::string_view vorsatz, int64_t n) {
  std::string name(vorsatz);
  name += std::to_string(n);
  return name;
}

}  // namespace hilfen
