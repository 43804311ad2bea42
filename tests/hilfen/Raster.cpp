/*
 * Turns images and matrices into test results that can be read as text, and records listener calls
 * as lines. A grey image is first translated into characters and then compared as a picture, while
 * two matrices are compared directly. The listener callbacks all pass through aufnehmen, which
 * shares the list and its mutex with Aufrufe and Abholen.
 */
#include "hilfen/Raster.h"

#include <algorithm>
#include <sstream>
#include <utility>

namespace hilfen {

::testing::AssertionResult GleichesGrauBild(const uint16_t* bild, int w, int h, int x0, int y0,
                                            const std::vector<std::string>& ascii) {
  // Must come before ascii[0] is read; an empty picture matches without touching the image.
  if (ascii.empty()) return ::testing::AssertionSuccess();
  std::vector<std::string> ist(ascii.size(), std::string(ascii[0].size(), ' '));
  for (size_t r = 0; r < ascii.size(); ++r) {
    for (size_t c = 0; c < ascii[0].size(); ++c) {
      const int x = x0 + static_cast<int>(c);
      const int y = y0 + static_cast<int>(r);
      // Checked before the pixel is read: with w = 4 and x0 = 2, column c = 2 gives x = 4 and
      // fails here.
      if (x < 0 || x >= w || y < 0 || y >= h) {
        return ::testing::AssertionFailure()
               << "golden raster reaches outside the " << w << " x " << h << " image";
      }
      const uint16_t v = bild[static_cast<size_t>(y) * w + x];
      ist[r][c] = v == pixeltafel::kSchwarz ? '#' : (v == pixeltafel::kWeiss ? '.' : '?');
    }
  }
  return pixeltafel::pruefen::Vergleichen(ascii, ist, x0, y0);
}

::testing::AssertionResult GleicheZellen(const pixeltafel::Matrix& ist, const pixeltafel::Matrix& soll) {
  std::string abweichungen;
  int anzahl = 0;
  for (int64_t x = 0; x < pixeltafel::kBreite; ++x) {
    for (int64_t y = 0; y < pixeltafel::kHoehe; ++y) {
      if (ist.Punkte[x][y] == soll.Punkte[x][y]) continue;
      // Counting goes on past ten, so 25 differing cells report 25 but list ten.
      if (++anzahl <= 10) {
        abweichungen += " (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                        (ist.Punkte[x][y] ? "black" : "white") + ";";
      }
    }
  }
  if (anzahl == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << anzahl << " cells differ, first:" << abweichungen;
}

std::vector<std::pair<int64_t, int64_t>> SchwarzeZellen(const pixeltafel::Matrix& m) {
  std::vector<std::pair<int64_t, int64_t>> zellen;
  for (int64_t x = 0; x < pixeltafel::kBreite; ++x) {
    for (int64_t y = 0; y < pixeltafel::kHoehe; ++y) {
      if (m.Punkte[x][y]) zellen.emplace_back(x, y);
    }
  }
  return zellen;
}

void Aufnahme::aufnehmen(std::string zeile) {
  {
    // The lock ends with this block because std::mutex is not recursive: a nachAufruf that calls
    // Aufrufe or causes another recorded call would otherwise deadlock.
    std::lock_guard<std::mutex> l(sperre_);
    aufrufe_.push_back(zeile);
  }
  if (nachAufruf) nachAufruf(zeile);
}

bool Aufnahme::MitMausAngeklickt(const std::string& name, int64_t x, int64_t y) {
  aufnehmen("Angeklickt " + name + " " + std::to_string(x) + " " + std::to_string(y));
  // Read after nachAufruf has run, so that callback can still change the answer to this very call.
  return antwortAngeklickt;
}

bool Aufnahme::MitMausLosgelassen(const std::string& name, int64_t x, int64_t y) {
  aufnehmen("Losgelassen " + name + " " + std::to_string(x) + " " + std::to_string(y));
  return antwortLosgelassen;
}

bool Aufnahme::MitMausVerschoben(const std::string& name, int64_t x, int64_t y) {
  aufnehmen("Verschoben " + name + " " + std::to_string(x) + " " + std::to_string(y));
  return antwortVerschoben;
}

void Aufnahme::TasteGedrueckt(const std::string& text) { aufnehmen("Taste " + text); }

std::vector<std::string> Aufnahme::Aufrufe() const {
  std::lock_guard<std::mutex> l(sperre_);
  return aufrufe_;
}

std::vector<std::string> Aufnahme::Abholen() {
  std::lock_guard<std::mutex> l(sperre_);
  // Taking and emptying under one lock means a line recorded concurrently lands in this result or
  // the next, never in both.
  return std::exchange(aufrufe_, {});
}

}  // namespace hilfen
