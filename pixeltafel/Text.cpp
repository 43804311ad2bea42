#include <pixeltafel/Text.h>

#include <algorithm>
#include <string>

namespace pixeltafel {

// Column values, left column first; bit k is glyph row k (row 0 on top).
const std::array<Glyphe, 96> font = {{
    {{0, 0, 0, 0, 0, 0}},          // 32 space
    {{47, 0, 0, 0, 0, 0}},         // 33 !
    {{3, 0, 3, 0, 0, 0}},          // 34 "
    {{18, 63, 18, 18, 63, 18}},    // 35 #
    {{46, 42, 127, 42, 58, 0}},    // 36 $
    {{35, 19, 8, 4, 50, 49}},      // 37 %
    {{16, 42, 37, 42, 16, 32}},    // 38 &
    {{2, 1, 0, 0, 0, 0}},          // 39 '
    {{30, 33, 0, 0, 0, 0}},        // 40 (
    {{33, 30, 0, 0, 0, 0}},        // 41 )
    {{8, 42, 28, 42, 8, 8}},       // 42 *
    {{8, 8, 62, 8, 8, 8}},         // 43 +
    {{128, 96, 0, 0, 0, 0}},       // 44 ,
    {{8, 8, 8, 8, 8, 0}},          // 45 -
    {{48, 48, 0, 0, 0, 0}},        // 46 .
    {{32, 16, 8, 4, 2, 0}},        // 47 /
    {{30, 49, 41, 37, 35, 30}},    // 48 0
    {{34, 33, 63, 32, 32, 32}},    // 49 1
    {{50, 41, 41, 41, 41, 38}},    // 50 2
    {{18, 33, 33, 37, 37, 26}},    // 51 3
    {{24, 20, 18, 63, 16, 16}},    // 52 4
    {{23, 37, 37, 37, 37, 25}},    // 53 5
    {{30, 37, 37, 37, 37, 24}},    // 54 6
    {{1, 1, 49, 9, 5, 3}},         // 55 7
    {{26, 37, 37, 37, 37, 26}},    // 56 8
    {{6, 41, 41, 41, 41, 30}},     // 57 9
    {{36, 0, 0, 0, 0, 0}},         // 58 :
    {{128, 100, 0, 0, 0, 0}},      // 59 ;
    {{8, 20, 34, 0, 0, 0}},        // 60 <
    {{20, 20, 20, 20, 20, 0}},     // 61 =
    {{34, 20, 8, 0, 0, 0}},        // 62 >
    {{2, 1, 1, 41, 5, 2}},         // 63 ?
    {{30, 33, 45, 43, 45, 14}},    // 64 @
    {{62, 9, 9, 9, 9, 62}},        // 65 A
    {{63, 37, 37, 37, 37, 26}},    // 66 B
    {{30, 33, 33, 33, 33, 18}},    // 67 C
    {{63, 33, 33, 33, 18, 12}},    // 68 D
    {{63, 37, 37, 37, 37, 33}},    // 69 E
    {{63, 5, 5, 5, 5, 1}},         // 70 F
    {{30, 33, 33, 33, 41, 26}},    // 71 G
    {{63, 4, 4, 4, 4, 63}},        // 72 H
    {{33, 33, 63, 33, 33, 33}},    // 73 I
    {{16, 32, 32, 32, 32, 31}},    // 74 J
    {{63, 4, 12, 10, 17, 32}},     // 75 K
    {{63, 32, 32, 32, 32, 32}},    // 76 L
    {{63, 2, 4, 4, 2, 63}},        // 77 M
    {{63, 2, 4, 8, 16, 63}},       // 78 N
    {{30, 33, 33, 33, 33, 30}},    // 79 O
    {{63, 9, 9, 9, 9, 6}},         // 80 P
    {{30, 33, 41, 49, 33, 30}},    // 81 Q
    {{63, 9, 9, 9, 25, 38}},       // 82 R
    {{18, 37, 37, 37, 37, 24}},    // 83 S
    {{1, 1, 1, 63, 1, 1}},         // 84 T
    {{31, 32, 32, 32, 32, 31}},    // 85 U
    {{15, 16, 32, 32, 16, 15}},    // 86 V
    {{31, 32, 16, 16, 32, 31}},    // 87 W
    {{33, 18, 12, 12, 18, 33}},    // 88 X
    {{1, 2, 12, 56, 4, 2}},        // 89 Y
    {{33, 49, 41, 37, 35, 33}},    // 90 Z
    {{63, 33, 0, 0, 0, 0}},        // 91 [
    {{2, 4, 8, 16, 32, 0}},        // 92 backslash
    {{33, 63, 0, 0, 0, 0}},        // 93 ]
    {{4, 2, 63, 2, 4, 0}},         // 94 ^
    {{64, 64, 64, 64, 64, 64}},    // 95 _
    {{1, 2, 0, 0, 0, 0}},          // 96 `
    {{16, 48, 42, 42, 60, 0}},     // 97 a
    {{63, 36, 36, 36, 24, 0}},     // 98 b
    {{12, 20, 34, 34, 0, 0}},      // 99 c
    {{24, 36, 36, 36, 63, 0}},     // 100 d
    {{28, 44, 42, 42, 36, 0}},     // 101 e
    {{62, 5, 1, 0, 0, 0}},         // 102 f
    {{24, 40, 164, 164, 124, 0}},  // 103 g
    {{63, 4, 4, 12, 48, 0}},       // 104 h
    {{36, 61, 32, 0, 0, 0}},       // 105 i
    {{32, 64, 64, 61, 0, 0}},      // 106 j
    {{63, 12, 18, 32, 0, 0}},      // 107 k
    {{31, 32, 32, 0, 0, 0}},       // 108 l
    {{62, 2, 60, 2, 60, 0}},       // 109 m
    {{62, 2, 2, 2, 60, 0}},        // 110 n
    {{12, 20, 34, 50, 12, 0}},     // 111 o
    {{252, 36, 36, 36, 24, 0}},    // 112 p
    {{24, 36, 36, 36, 252, 128}},  // 113 q
    {{60, 4, 2, 2, 0, 0}},         // 114 r
    {{36, 44, 42, 42, 16, 0}},     // 115 s
    {{2, 31, 34, 32, 0, 0}},       // 116 t
    {{30, 32, 32, 32, 30, 0}},     // 117 u
    {{6, 24, 32, 24, 6, 0}},       // 118 v
    {{30, 48, 28, 48, 14, 0}},     // 119 w
    {{34, 20, 8, 20, 34, 0}},      // 120 x
    {{12, 16, 160, 160, 124, 0}},  // 121 y
    {{34, 50, 42, 38, 34, 34}},    // 122 z
    {{12, 63, 33, 0, 0, 0}},       // 123 {
    {{63, 0, 0, 0, 0, 0}},         // 124 |
    {{33, 63, 12, 0, 0, 0}},       // 125 }
    {{2, 1, 2, 1, 0, 0}},          // 126 ~
    {{0, 0, 0, 0, 0, 0}},          // 127 DEL
}};

namespace {

// Every glyph is 6 columns wide; with the gap after it a byte takes 7.
constexpr int64_t kSchritt = 7;

// The number of bytes drawn: all of them (a longer string than 2^40 bytes
// cannot exist; the cap keeps 7 * n within range).
int64_t anzahl(const std::string& s) {
  return static_cast<int64_t>(std::min<uint64_t>(s.size(), uint64_t{1} << 40));
}

inline const Glyphe& glypheVon(unsigned char ch) {
  // Bytes below 32 and from 128 up have no glyph: they draw as a blank.
  const unsigned idx = ch < 32 || ch - 32u >= font.size() ? 0u : ch - 32u;
  return font[idx];
}

}  // namespace

void Text::Zeichnen(Matrix& punkte) const {
  // Y is clamped like every derived position; that is exact for any row
  // that could lie on the board.
  const int64_t oben = geo::Klemmen(Y) - 8;  // board row of glyph row 0
  if (oben > kHoehe - 1 || oben + 7 < 0 || X > kBreite - 1) return;
  // Byte i occupies columns X + 7i .. X + 7i + 5. The glyph columns are
  // computed from the anchor itself, not from a clamped one, so that a long
  // text anchored far to the left still shows its later bytes in the right
  // place. Only the bytes that can touch columns 0..399 are visited.
  const int64_t n = anzahl(Inhalt);
  int64_t erstes = 0;
  if (X < -5) {
    const int64_t abstand = -(X + 5);  // in range for every X
    erstes = abstand / kSchritt + (abstand % kSchritt != 0 ? 1 : 0);
  }
  const auto* bytes = reinterpret_cast<const unsigned char*>(Inhalt.data());
  for (int64_t i = erstes; i < n; ++i) {
    // From the first visited byte on, links lies between -5 and 406: no
    // overflow.
    const int64_t links = X + kSchritt * i;
    if (links > kBreite - 1) break;
    const Glyphe& g = glypheVon(bytes[i]);
    for (int64_t pos = 0; pos < 6; ++pos) {
      const unsigned spalte = g[static_cast<size_t>(pos)];
      if (spalte == 0) continue;
      for (int64_t zeile = 0; zeile < 8; ++zeile) {
        if (spalte & (1u << zeile)) punkte.setzePunkt(links + pos, oben + zeile);
      }
    }
  }
}

bool Text::Bedeckt(Flaeche& flaeche) const {
  if (!EigenerTyp(*this)) return false;
  const int64_t breite = Breite();
  if (breite > 0) {
    // Rows from the clamped anchor, as drawn; columns X to the last one the
    // glyphs set.
    const int64_t oben = geo::Klemmen(Y) - 8;
    flaeche.Dazu(geo::Klemmen(X), geo::KlemmSumme(X, breite - 1), oben, oben + 7);
  }
  return true;
}

int64_t Text::Textlaenge() const {
  int64_t delta = 0;
  for (const char c : Inhalt) {
    const auto ch = static_cast<unsigned char>(c);
    delta = geo::Summe(delta, ch >= 32 && ch <= 127 ? kSchritt : 2);
  }
  return delta;
}

int64_t Textbreite(const std::string& s) {
  const int64_t n = anzahl(s);
  return n == 0 ? 0 : kSchritt * n - 1;
}

int64_t Text::Breite() const { return Textbreite(Inhalt); }

bool Text::IstEnthalten(int64_t x, int64_t y) const {
  x = geo::Klemmen(x);
  y = geo::Klemmen(y);
  return geo::Klemmen(X) <= x && x <= geo::KlemmSumme(X, Textlaenge()) && geo::Klemmen(Y) <= y &&
         y <= geo::KlemmSumme(Y, 8);
}

std::string Text::String() const { return geo::Textform("Text: ", {X, Y}) + " " + Inhalt; }

std::shared_ptr<pixeltafel::Text> NewText(int64_t x, int64_t y, std::string s) {
  return std::make_shared<pixeltafel::Text>(x, y, std::move(s));
}

}  // namespace pixeltafel
