// A brute-force model of what the built-in shapes draw, and its comparison
// with the library, for the property test (grenzen_test.cpp) and the fuzz
// target (fuzz/grenzen_fuzz.cpp) alike.
//
// The model asks, for each board cell on its own, whether the shape's
// definition puts it on black: no walk, no clipping loop, only the rules of
// the shapes' headers and Geo.h, written down apart from the library's
// drawing code so that a slip in one shows against the other. The rule for
// extreme values (Geo.h): every position a shape computes from its fields
// (an end point, a centre) is the exact, unbounded sum clamped to
// +-kReichweite; cells that could lie on the board are never changed by it.
//
// Header only and free of gtest, so the fuzz target can use it as it is.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include <pixeltafel/Ausdehnung.h>
#include <pixeltafel/Kreis.h>
#include <pixeltafel/Linie.h>
#include <pixeltafel/Malflaeche.h>
#include <pixeltafel/Punkt.h>
#include <pixeltafel/Rechteck.h>
#include <pixeltafel/Text.h>

namespace hilfen {

/// The kinds of shape a case draws. `LinieEnden` is the surface's
/// NeueLinie(x, y, x2, y2), the end-point form; `Linie` is NewLinie(x, y, b, h).
enum class Art { Punkt, Kreis, Linie, LinieEnden, Rechteck, Text };
inline constexpr int kArten = 6;

/// One shape: its kind, up to four numbers in the order of its constructor
/// (unused ones are 0) and, for a text, its string.
struct Fall {
  Art art = Art::Punkt;
  int64_t a = 0, b = 0, c = 0, d = 0;
  std::string text;
};

namespace vorbild {

using pixeltafel::kReichweite;
inline constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
inline constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

inline int64_t Klemme(int64_t v) { return std::clamp(v, -kReichweite, kReichweite); }

/// The exact a + b, clamped: a sum beyond the int64 range is beyond the
/// limit as well.
inline int64_t Ende(int64_t a, int64_t b) {
  if (b > 0 && a > kMax - b) return kReichweite;
  if (b < 0 && a < kMin - b) return -kReichweite;
  return Klemme(a + b);
}

inline int64_t Betrag(int64_t v) { return v < 0 ? -v : v; }
inline int64_t Vorzeichen(int64_t v) { return (v > 0) - (v < 0); }

/// The midpoint circle around the clamped centre: for an octant offset
/// (u, v), u <= v, it sets the row v nearest the true circle in column u,
/// 4u^2 + (2v-1)^2 <= 4R^2 < 4u^2 + (2v+1)^2, except in column 0, which
/// starts at v = R. Every offset of a board cell from a clamped centre is
/// below 2^21, so from R = 2^23 on the right-hand inequality fails for all
/// of them: no cell, and the squares below stay far from overflow.
inline bool KreisSetzt(int64_t x, int64_t y, int64_t r, int64_t cx, int64_t cy) {
  if (r < 0 || r >= (int64_t{1} << 23)) return false;
  const int64_t dx = Betrag(cx - Ende(x, r));
  const int64_t dy = Betrag(cy - Ende(y, r));
  const int64_t u = std::min(dx, dy);
  const int64_t v = std::max(dx, dy);
  if (u == 0) return v == r;
  const int64_t rr = 4 * r * r;
  return u <= v && 4 * u * u + (2 * v - 1) * (2 * v - 1) <= rr && rr < 4 * u * u + (2 * v + 1) * (2 * v + 1);
}

/// The line from (xs, ys) to (xe, ye), both within the limit: one cell per
/// step i = 0..F of the fast axis (x when |dx| > |dy|, else y), the slow
/// axis moved by the k-th diagonal step once i*S exceeds F/2 + (k-1)*F,
/// where F and S are the fast and slow distances.
inline bool LinieSetzt(int64_t xs, int64_t ys, int64_t xe, int64_t ye, int64_t cx, int64_t cy) {
  const int64_t dx = xe - xs;
  const int64_t dy = ye - ys;
  const bool xSchnell = Betrag(dx) > Betrag(dy);
  const int64_t f = xSchnell ? Betrag(dx) : Betrag(dy);
  const int64_t s = xSchnell ? Betrag(dy) : Betrag(dx);
  if (f == 0) return cx == xs && cy == ys;
  const int64_t i = xSchnell ? (cx - xs) * Vorzeichen(dx) : (cy - ys) * Vorzeichen(dy);
  if (i < 0 || i > f) return false;
  const int64_t ueber = i * s - f / 2;
  const int64_t k = ueber > 0 ? (ueber + f - 1) / f : 0;
  return xSchnell ? cy == ys + Vorzeichen(dy) * k : cx == xs + Vorzeichen(dx) * k;
}

/// Outline over columns x1..x2 and rows y1..y2: horizontal edges only for
/// b >= 0, vertical ones only for h >= 0.
inline bool RechteckSetzt(int64_t x, int64_t y, int64_t b, int64_t h, int64_t cx, int64_t cy) {
  const int64_t x1 = Klemme(x), x2 = Ende(x, b);
  const int64_t y1 = Klemme(y), y2 = Ende(y, h);
  const bool waagerecht = b >= 0 && x1 <= cx && cx <= x2 && (cy == y1 || cy == y2);
  const bool senkrecht = h >= 0 && y1 <= cy && cy <= y2 && (cx == x1 || cx == x2);
  return waagerecht || senkrecht;
}

/// Byte n in columns x + 7n .. x + 7n + 5, glyph row k in board row y - 8 + k.
inline bool TextSetzt(int64_t x, int64_t y, const std::string& s, int64_t cx, int64_t cy) {
  if (y < cy + 1 || y > cy + 8 || cx < x) return false;
  const int64_t zeile = cy - y + 8;
  // cx >= x: the true distance is at most 399 + 2^63, exact in uint64.
  const uint64_t abstand = static_cast<uint64_t>(cx) - static_cast<uint64_t>(x);
  const uint64_t n = abstand / 7;
  const uint64_t spalte = abstand % 7;
  if (n >= s.size() || spalte == 6) return false;
  const auto ch = static_cast<unsigned char>(s[n]);
  const unsigned glyphe = ch < 32 || ch > 127 ? 0u : ch - 32u;
  return (pixeltafel::font[glyphe][spalte] >> zeile) & 1u;
}

inline bool Setzt(const Fall& f, int64_t cx, int64_t cy) {
  switch (f.art) {
    case Art::Punkt:
      return cx == f.a && cy == f.b;
    case Art::Kreis:
      return KreisSetzt(f.a, f.b, f.c, cx, cy);
    case Art::Linie:
      return LinieSetzt(Klemme(f.a), Klemme(f.b), Ende(f.a, f.c), Ende(f.b, f.d), cx, cy);
    case Art::LinieEnden:
      return LinieSetzt(Klemme(f.a), Klemme(f.b), Klemme(f.c), Klemme(f.d), cx, cy);
    case Art::Rechteck:
      return RechteckSetzt(f.a, f.b, f.c, f.d, cx, cy);
    case Art::Text:
      return TextSetzt(f.a, f.b, f.text, cx, cy);
  }
  return false;
}

}  // namespace vorbild

/// How a case reads in a failure message: the shape's text form, or the
/// call that made it.
inline std::string Beschreibung(const Fall& f) {
  using pixeltafel::geo::Textform;
  switch (f.art) {
    case Art::Punkt:
      return Textform("Punkt: ", {f.a, f.b});
    case Art::Kreis:
      return pixeltafel::Kreis(f.a, f.b, f.c).String();
    case Art::Linie:
      return pixeltafel::Linie(f.a, f.b, f.c, f.d).String();
    case Art::LinieEnden:
      return Textform("NeueLinie ", {f.a, f.b, f.c, f.d});
    case Art::Rechteck:
      return pixeltafel::Rechteck(f.a, f.b, f.c, f.d).String();
    case Art::Text:
      return pixeltafel::Text(f.a, f.b, f.text).String();
  }
  return {};
}

/// The library's shape for a case. The end-point line is made by a fresh
/// surface's NeueLinie, which also draws it into `bild`; every other shape
/// is drawn into `bild` by its own Zeichnen.
inline std::shared_ptr<pixeltafel::Geo> Zeichne(const Fall& f, pixeltafel::Matrix& bild) {
  using namespace pixeltafel;
  std::shared_ptr<Geo> form;
  switch (f.art) {
    case Art::Punkt:
      form = NewPunkt(f.a, f.b);
      break;
    case Art::Kreis:
      form = NewKreis(f.a, f.b, f.c);
      break;
    case Art::Linie:
      form = NewLinie(f.a, f.b, f.c, f.d);
      break;
    case Art::LinieEnden: {
      auto mal = NewMalflaeche();
      mal->NeueLinie(f.a, f.b, f.c, f.d);
      bild = mal->MatrixKopie();
      return mal->Objekte().front();
    }
    case Art::Rechteck:
      form = NewRechteck(f.a, f.b, f.c, f.d);
      break;
    case Art::Text:
      form = NewText(f.a, f.b, f.text);
      break;
  }
  form->Zeichnen(bild);
  return form;
}

/// What a comparison found: "" when all agrees, else a message that names
/// the case and the first cells that are wrong; and how many cells the
/// model sets (a test made of blank pictures would prove little).
struct Befund {
  std::string Fehler;
  int64_t Schwarz = 0;
};

/// Draws the case by the library and by the model and compares every board
/// cell; also checks that every cell the library sets lies in the area the
/// shape reports (Ausdehnung). Needs a background that is all white.
inline Befund Vergleiche(const Fall& f) {
  using namespace pixeltafel;
  auto bild = std::make_unique<Matrix>();
  const std::shared_ptr<Geo> form = Zeichne(f, *bild);
  const auto* ausdehnung = dynamic_cast<const Ausdehnung*>(form.get());
  // A built-in shape must report its area: "anywhere" counts as none.
  Flaeche flaeche;
  if (!ausdehnung || !ausdehnung->Bedeckt(flaeche)) flaeche.Anzahl = 0;
  std::string fehler;
  int64_t abweichend = 0;
  int64_t schwarz = 0;
  for (int64_t x = 0; x < kBreite; ++x) {
    for (int64_t y = 0; y < kHoehe; ++y) {
      const bool ist = bild->Punkte[x][y];
      const bool soll = vorbild::Setzt(f, x, y);
      schwarz += soll ? 1 : 0;
      if (ist == soll && (!ist || flaeche.Enthaelt(x, y))) continue;
      if (++abweichend > 8) continue;
      fehler += "\n  (" + std::to_string(x) + ", " + std::to_string(y) + "): ";
      if (ist != soll) {
        fehler += ist ? "drawn, but not in the model" : "in the model, but not drawn";
      } else {
        fehler += "drawn outside the area the shape reports";
      }
    }
  }
  if (abweichend == 0) return {{}, schwarz};
  return {Beschreibung(f) + ": " + std::to_string(abweichend) + " cells wrong" + fehler, schwarz};
}

}  // namespace hilfen
