#include "hilfen/Raster.h"

#include <algorithm>
#include <sstream>
#include <utility>

namespace hilfen {

namespace {

// Expected and actual grids side by side; a '^' line under each row marks
// the columns that differ, so a one-cell slip is easy to spot.
::testing::AssertionResult Vergleichen(const std::vector<std::string>& soll,
                                       const std::vector<std::string>& ist, int64_t x0, int64_t y0) {
  size_t fehler = 0;
  for (size_t r = 0; r < soll.size(); ++r) {
    for (size_t c = 0; c < soll[r].size(); ++c) {
      if (soll[r][c] != ist[r][c]) ++fehler;
    }
  }
  if (fehler == 0) return ::testing::AssertionSuccess();
  const size_t breite = soll.empty() ? 0 : soll[0].size();
  std::ostringstream aus;
  aus << fehler << " cell(s) differ in the region at (" << x0 << ", " << y0 << ")\n";
  aus << "     " << std::string("expected").append(breite > 8 ? breite - 8 : 0, ' ') << "   actual\n";
  for (size_t r = 0; r < soll.size(); ++r) {
    std::string marke(breite, ' ');
    bool anders = false;
    for (size_t c = 0; c < breite; ++c) {
      if (soll[r][c] != ist[r][c]) {
        marke[c] = '^';
        anders = true;
      }
    }
    aus.width(4);
    aus << (y0 + static_cast<int64_t>(r)) << " " << soll[r] << "   " << ist[r] << (anders ? "  <" : "")
        << "\n";
    if (anders) aus << "     " << std::string(breite, ' ') << "   " << marke << "\n";
  }
  return ::testing::AssertionFailure() << aus.str();
}

::testing::AssertionResult FormPruefen(const std::vector<std::string>& ascii) {
  for (const auto& zeile : ascii) {
    if (zeile.size() != ascii[0].size()) {
      return ::testing::AssertionFailure() << "golden raster rows differ in length";
    }
    if (zeile.find_first_not_of("#.") != std::string::npos) {
      return ::testing::AssertionFailure() << "golden raster may only hold '#' and '.': " << zeile;
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace

std::vector<std::string> Ausschnitt(const pixeltafel::Matrix& m, int64_t x0, int64_t y0, int breite,
                                    int hoehe) {
  std::vector<std::string> zeilen(static_cast<size_t>(std::max(hoehe, 0)),
                                  std::string(std::max(breite, 0), '.'));
  for (int r = 0; r < hoehe; ++r) {
    for (int c = 0; c < breite; ++c) {
      const int64_t x = x0 + c;
      const int64_t y = y0 + r;
      if (x >= 0 && x < pixeltafel::kBreite && y >= 0 && y < pixeltafel::kHoehe && m.Punkte[x][y]) {
        zeilen[r][c] = '#';
      }
    }
  }
  return zeilen;
}

::testing::AssertionResult GleichesBild(const pixeltafel::Matrix& m, int64_t x0, int64_t y0,
                                        const std::vector<std::string>& ascii) {
  if (auto form = FormPruefen(ascii); !form) return form;
  if (ascii.empty()) return ::testing::AssertionSuccess();
  return Vergleichen(ascii,
                     Ausschnitt(m, x0, y0, static_cast<int>(ascii[0].size()), static_cast<int>(ascii.size())),
                     x0, y0);
}

::testing::AssertionResult GleichesGrauBild(const uint16_t* bild, int w, int h, int x0, int y0,
                                            const std::vector<std::string>& ascii) {
  if (auto form = FormPruefen(ascii); !form) return form;
  if (ascii.empty()) return ::testing::AssertionSuccess();
  std::vector<std::string> ist(ascii.size(), std::string(ascii[0].size(), ' '));
  for (size_t r = 0; r < ascii.size(); ++r) {
    for (size_t c = 0; c < ascii[0].size(); ++c) {
      const int x = x0 + static_cast<int>(c);
      const int y = y0 + static_cast<int>(r);
      if (x < 0 || x >= w || y < 0 || y >= h) {
        return ::testing::AssertionFailure()
               << "golden raster reaches outside the " << w << " x " << h << " image";
      }
      const uint16_t v = bild[static_cast<size_t>(y) * w + x];
      ist[r][c] = v == pixeltafel::kSchwarz ? '#' : (v == pixeltafel::kWeiss ? '.' : '?');
    }
  }
  return Vergleichen(ascii, ist, x0, y0);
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
    std::lock_guard<std::mutex> l(sperre_);
    aufrufe_.push_back(zeile);
  }
  if (nachAufruf) nachAufruf(zeile);
}

bool Aufnahme::MitMausAngeklickt(const std::string& name, int64_t x, int64_t y) {
  aufnehmen("Angeklickt " + name + " " + std::to_string(x) + " " + std::to_string(y));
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
  return std::exchange(aufrufe_, {});
}

}  // namespace hilfen
