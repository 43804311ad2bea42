// Every built-in shape at any int64 coordinates and sizes, drawn by the
// library and by a brute-force model (hilfen/Formvorbild.h) that checks
// each board cell against the shape's definition with the clamping rules of
// Geo.h. The two pictures must be equal, and every cell drawn must lie in
// the area the shape reports for the surface's partial rebuild.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "hilfen/Formvorbild.h"

namespace {

using hilfen::Art;
using hilfen::Fall;
using hilfen::Vergleiche;
using pixeltafel::kReichweite;

constexpr int64_t kMin = hilfen::vorbild::kMin;
constexpr int64_t kMax = hilfen::vorbild::kMax;
constexpr int64_t k40 = int64_t{1} << 40;

// Values where the arithmetic turns: the int64 limits, the clamping limit,
// far beyond it, and the board's edges.
const std::vector<int64_t> kExtreme = {
    kMin, kMin + 1, -k40 - 1, -k40, -kReichweite - 1, -kReichweite, -kReichweite + 1, -1,  0,        1,
    399,  400,      499,      500,  kReichweite - 1,  kReichweite,  kReichweite + 1,  k40, kMax - 1, kMax};

// b - a, or `sonst` where the difference does not fit.
int64_t Abstand(int64_t a, int64_t b, int64_t sonst) {
  if (a < 0 ? b > kMax + a : b < kMin + a) return sonst;
  return b - a;
}

// Shapes that start far off the board and reach onto it, for every far
// value, in both directions and on both axes.
std::vector<Fall> Randfaelle() {
  std::vector<Fall> faelle;
  for (const int64_t fern : kExtreme) {
    // The end-point line from far away to (300, 250) and back, and upright.
    faelle.push_back({Art::LinieEnden, fern, 250, 300, 250, {}});
    faelle.push_back({Art::LinieEnden, 300, 250, fern, 250, {}});
    faelle.push_back({Art::LinieEnden, 200, fern, 200, 300, {}});
    faelle.push_back({Art::LinieEnden, fern, fern, 300, 200, {}});
    faelle.push_back({Art::LinieEnden, fern, 100, ~fern, 400, {}});  // ~fern = -fern - 1, the mirror
    // The same with deltas, where they fit; else the largest delta.
    faelle.push_back({Art::Linie, fern, 250, Abstand(fern, 300, kMax), 0, {}});
    faelle.push_back({Art::Linie, 120, fern, 5, Abstand(fern, 300, kMax), {}});
    faelle.push_back({Art::Linie, fern, fern, kMax, kMax, {}});
    faelle.push_back({Art::Linie, fern, fern, kMin, kMin, {}});
    // A circle whose centre lies on the board although its corner is far.
    faelle.push_back({Art::Kreis, fern, fern, Abstand(fern, 200, kMax), {}, {}});
    faelle.push_back({Art::Kreis, fern, 100, Abstand(fern, 250, kMax), {}, {}});
    faelle.push_back({Art::Kreis, 399, Abstand(fern, 250, kMax), fern, {}, {}});
    faelle.push_back({Art::Kreis, fern, fern, fern, {}, {}});
    // Rectangles from far off to the board, and of any extent.
    faelle.push_back({Art::Rechteck, fern, fern, Abstand(fern, 300, kMax), Abstand(fern, 400, kMax), {}});
    faelle.push_back({Art::Rechteck, 10, 20, fern, fern, {}});
    faelle.push_back({Art::Rechteck, fern, 30, kMax, 40, {}});
    faelle.push_back({Art::Rechteck, -1, -1, fern, 500, {}});
    faelle.push_back({Art::Punkt, fern, 0, {}, {}, {}});
    faelle.push_back({Art::Punkt, 399, fern, {}, {}, {}});
    faelle.push_back({Art::Text, fern, 8, {}, {}, "AB_gy"});
    faelle.push_back({Art::Text, 396, fern, {}, {}, "AB"});
    faelle.push_back({Art::Text, Abstand(3, fern, kMin), fern, {}, {}, "#"});
  }
  return faelle;
}

TEST(Grenzen, FormenVonWeitHerWieDefiniert) {
  for (const Fall& f : Randfaelle()) {
    const std::string fehler = Vergleiche(f).Fehler;
    EXPECT_TRUE(fehler.empty()) << fehler;
  }
}

// Random shapes: every argument is now a board value, now an extreme one,
// and sizes often reach from a far anchor onto the board.
class Zufall {
 public:
  explicit Zufall(uint64_t saat) : z_(saat) {}

  int64_t Bis(int64_t n) { return static_cast<int64_t>(z_() % static_cast<uint64_t>(n)); }

  int64_t Wert() {
    switch (Bis(12)) {
      case 0:
        return kExtreme[static_cast<size_t>(Bis(static_cast<int64_t>(kExtreme.size())))];
      case 1:
        return (Bis(2) == 0 ? kReichweite : -kReichweite) + Bis(7) - 3;
      case 2:
        return (Bis(2) == 0 ? k40 : -k40) + Bis(7) - 3;
      case 3:
        return Bis(2) == 0 ? kMin + Bis(4) : kMax - Bis(4);
      case 4:
        return static_cast<int64_t>(z_());
      default:
        return Bis(620) - 60;
    }
  }

  // A size from `anker`: random, small, or one that ends on the board.
  int64_t Groesse(int64_t anker, int64_t brett) {
    switch (Bis(4)) {
      case 0:
        return Wert();
      case 1:
        return Bis(41) - 20;
      default:
        return Abstand(anker, Bis(brett + 40) - 20, Wert());
    }
  }

  std::string Zeichen() {
    std::string s(static_cast<size_t>(Bis(12)), ' ');
    for (char& c : s) c = static_cast<char>(Bis(3) == 0 ? Bis(256) : 32 + Bis(96));
    return s;
  }

  Fall Form() {
    Fall f;
    f.art = static_cast<Art>(Bis(hilfen::kArten));
    f.a = Wert();
    f.b = Wert();
    switch (f.art) {
      case Art::Kreis:
        f.c = Groesse(f.a, pixeltafel::kBreite) / (Bis(2) + 1);
        break;
      case Art::Linie:
      case Art::Rechteck:
        f.c = Groesse(f.a, pixeltafel::kBreite);
        f.d = Groesse(f.b, pixeltafel::kHoehe);
        break;
      case Art::LinieEnden:
        f.c = Wert();
        f.d = Wert();
        break;
      case Art::Text:
        f.text = Zeichen();
        break;
      case Art::Punkt:
        break;
    }
    return f;
  }

 private:
  std::mt19937_64 z_;
};

TEST(Grenzen, ZufaelligeFormenWieDefiniert) {
  Zufall zufall(20261216);
  int fehler = 0;
  int sichtbar = 0;
  constexpr int kFaelle = 1000;
  for (int i = 0; i < kFaelle && fehler < 20; ++i) {
    const hilfen::Befund befund = Vergleiche(zufall.Form());
    if (!befund.Fehler.empty()) {
      ++fehler;
      ADD_FAILURE() << "case " << i << ": " << befund.Fehler;
    }
    sichtbar += befund.Schwarz > 0 ? 1 : 0;
  }
  // The cases must reach the board often enough to tell anything.
  EXPECT_GT(sichtbar, kFaelle / 4);
}

}  // namespace
