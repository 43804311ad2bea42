// Checks for a program's tests with GoogleTest, on the board that the
// headless display (tk/Kopflos.h) runs: a region of the board compared with a
// picture drawn as ASCII art, and where a shape stands. Header only: the
// test links GoogleTest, as it does anyway.
//
//   using namespace pixeltafel::pruefen;
//   auto& mal = *kopflos->Tafel().Mal;
//   EXPECT_TRUE(GleichesBild(mal, 150, 220, {"####",
//                                            "#...",
//                                            "#..."}));
//   EXPECT_EQ(Stelle(mal, "punkt"), (Zeigerstelle{160, 280}));
//   auto gruss = Umriss(mal, 0, 190, 400, 10);   // the black cells' box
//
// A picture is one string per row, top to bottom, all of one length: '#' for
// a black cell, '.' for a white one. On a mismatch the failure shows the
// expected and the actual picture side by side, a '^' under each cell that
// differs, so a failing test shows the picture instead of a coordinate.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <pixeltafel/Malflaeche.h>
#include <pixeltafel/Matrix.h>
#include <pixeltafel/Pixeltafel.h>

namespace pixeltafel {

/// How GoogleTest shows a board cell in a failure: "(x, y)".
inline void PrintTo(const Zeigerstelle& z, std::ostream* aus) { *aus << "(" << z.x << ", " << z.y << ")"; }

namespace pruefen {

/// The region of `m` with its top-left cell at (x0, y0), `breite` x `hoehe`
/// cells, as a picture. Cells off the board show as white; a size of 0 or
/// less gives an empty picture (no rows).
inline std::vector<std::string> Ausschnitt(const Matrix& m, int64_t x0, int64_t y0, int breite, int hoehe) {
  if (breite <= 0 || hoehe <= 0) return {};
  std::vector<std::string> zeilen(static_cast<size_t>(hoehe), std::string(static_cast<size_t>(breite), '.'));
  if (x0 >= kBreite || y0 >= kHoehe) return zeilen;  // (and x0 + c cannot overflow below)
  for (int r = 0; r < hoehe; ++r) {
    for (int c = 0; c < breite; ++c) {
      const int64_t x = x0 + c;
      const int64_t y = y0 + r;
      if (AufDemBrett(x, y) && m.Punkte[x][y]) zeilen[r][c] = '#';
    }
  }
  return zeilen;
}

/// The board now, from the surface (copied on the heap: a matrix is 200 KB).
inline std::unique_ptr<Matrix> Jetzt(const Malflaeche& mal) {
  auto m = std::make_unique<Matrix>();
  mal.MatrixKopieren(*m);
  return m;
}

/// Compares the picture `soll` with `ist`, the region whose top-left cell is
/// (x0, y0): success, or a failure with both side by side. `soll` must hold
/// only '#' and '.' in rows of one length, and `ist` must be as large.
inline ::testing::AssertionResult Vergleichen(const std::vector<std::string>& soll,
                                              const std::vector<std::string>& ist, int64_t x0, int64_t y0) {
  const size_t breite = soll.empty() ? 0 : soll[0].size();
  for (const auto& zeile : soll) {
    if (zeile.size() != breite) return ::testing::AssertionFailure() << "the picture's rows differ in length";
    if (zeile.find_first_not_of("#.") != std::string::npos) {
      return ::testing::AssertionFailure() << "a picture may only hold '#' and '.': \"" << zeile << "\"";
    }
  }
  if (ist.size() != soll.size() ||
      std::any_of(ist.begin(), ist.end(), [&](const std::string& z) { return z.size() != breite; })) {
    return ::testing::AssertionFailure() << "the region compared is not as large as the picture";
  }
  size_t fehler = 0;
  for (size_t r = 0; r < soll.size(); ++r) {
    for (size_t c = 0; c < breite; ++c) fehler += soll[r][c] != ist[r][c];
  }
  if (fehler == 0) return ::testing::AssertionSuccess();
  std::ostringstream aus;
  aus << fehler << " cell(s) differ in the region at (" << x0 << ", " << y0 << ")\n";
  aus << "     " << std::string("expected").append(breite > 8 ? breite - 8 : 0, ' ') << "   actual\n";
  for (size_t r = 0; r < soll.size(); ++r) {
    std::string marke(breite, ' ');
    for (size_t c = 0; c < breite; ++c) {
      if (soll[r][c] != ist[r][c]) marke[c] = '^';
    }
    const bool anders = marke.find('^') != std::string::npos;
    aus.width(4);
    // The row's number on the board (the region's first row plus r, where
    // that is a number at all).
    const int64_t rest = std::numeric_limits<int64_t>::max() - std::max<int64_t>(y0, 0);
    aus << (static_cast<int64_t>(r) <= rest ? y0 + static_cast<int64_t>(r)
                                            : std::numeric_limits<int64_t>::max())
        << " " << soll[r] << "   " << ist[r] << (anders ? "  <" : "") << "\n";
    if (anders) aus << "     " << std::string(breite, ' ') << "   " << marke << "\n";
  }
  return ::testing::AssertionFailure() << aus.str();
}

/// Whether the region of `m` with its top-left cell at (x0, y0) shows the
/// picture `soll` (as large as the picture; cells off the board are white).
inline ::testing::AssertionResult GleichesBild(const Matrix& m, int64_t x0, int64_t y0,
                                               const std::vector<std::string>& soll) {
  const int breite = soll.empty() ? 0 : static_cast<int>(soll[0].size());
  return Vergleichen(soll, Ausschnitt(m, x0, y0, breite, static_cast<int>(soll.size())), x0, y0);
}
/// The same on the surface's board as it is now.
inline ::testing::AssertionResult GleichesBild(const Malflaeche& mal, int64_t x0, int64_t y0,
                                               const std::vector<std::string>& soll) {
  return GleichesBild(*Jetzt(mal), x0, y0, soll);
}

/// Where the registered shape `name` stands: its anchor (GetX, GetY), whoever
/// its listener is; the one registered last when several share the name.
/// Nothing when no registered shape has that name.
inline std::optional<Zeigerstelle> Stelle(const Malflaeche& mal, const std::string& name) {
  const auto klickbar = mal.Klickbar();
  for (auto it = klickbar.rbegin(); it != klickbar.rend(); ++it) {
    if ((*it)->Name == name) {
      auto sperre = mal.Sperren();  // the shape's position is board state
      return Zeigerstelle{(*it)->Objekt->GetX(), (*it)->Objekt->GetY()};
    }
  }
  return std::nullopt;
}

/// A rectangle of cells: its top-left cell and its size.
struct Rahmen {
  int64_t x = 0;
  int64_t y = 0;
  int64_t breite = 0;
  int64_t hoehe = 0;
  bool operator==(const Rahmen&) const = default;
};
inline void PrintTo(const Rahmen& r, std::ostream* aus) {
  *aus << "(" << r.x << ", " << r.y << ") " << r.breite << " x " << r.hoehe;
}

/// The smallest rectangle that holds every black cell of the region of `m`
/// with its top-left cell at (x0, y0), `breite` x `hoehe` cells: where a
/// drawing stands, e.g. whether a text is centred. Nothing when the region
/// has no black cell.
inline std::optional<Rahmen> Umriss(const Matrix& m, int64_t x0, int64_t y0, int64_t breite, int64_t hoehe) {
  // The region's end a + n, but at most `grenze`, without overflowing.
  const auto ende = [](int64_t a, int64_t n, int64_t grenze) -> int64_t {
    if (n <= 0 || a >= grenze) return std::min(a, grenze);
    const uint64_t bisGrenze = static_cast<uint64_t>(grenze) - static_cast<uint64_t>(a);
    return static_cast<uint64_t>(n) >= bisGrenze ? grenze : a + n;
  };
  const int64_t links = std::max<int64_t>(x0, 0), oben = std::max<int64_t>(y0, 0);
  const int64_t rechts = ende(x0, breite, kBreite), unten = ende(y0, hoehe, kHoehe);
  int64_t minX = kBreite, minY = kHoehe, maxX = -1, maxY = -1;
  for (int64_t x = links; x < rechts; ++x) {
    for (int64_t y = oben; y < unten; ++y) {
      if (!m.Punkte[x][y]) continue;
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
  }
  if (maxX < 0) return std::nullopt;
  return Rahmen{minX, minY, maxX - minX + 1, maxY - minY + 1};
}
/// The same on the surface's board as it is now.
inline std::optional<Rahmen> Umriss(const Malflaeche& mal, int64_t x0, int64_t y0, int64_t breite,
                                    int64_t hoehe) {
  return Umriss(*Jetzt(mal), x0, y0, breite, hoehe);
}

}  // namespace pruefen
}  // namespace pixeltafel
