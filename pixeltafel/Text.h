// Text in the built-in 6 x 8 bitmap font.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include <pixeltafel/Punkt.h>

namespace pixeltafel {

/// One glyph: six column values, left column first; bit k of a value marks
/// glyph row k (row 0 on top) as black.
using Glyphe = std::array<uint8_t, 6>;

/// The 96 glyphs for the codes 32..127, indexed by code - 32. Read only.
extern const std::array<Glyphe, 96> font;

/// A text shape. The string is a sequence of bytes: byte n occupies columns
/// X + 7n .. X + 7n + 5 in rows Y - 8 .. Y - 1; bytes outside 32..127 draw as
/// a blank glyph. The hit box is deliberately not the drawn area: columns X
/// to X + width (7 per byte 32..127, 2 per other byte), rows Y to Y + 8.
class Text : public Punkt {
 public:
  /// The string to show. (C++ forbids a member named like its class, so the
  /// text field is called Inhalt.)
  std::string Inhalt;

  Text(int64_t x, int64_t y, std::string s) : Punkt(x, y), Inhalt(std::move(s)) {}

  bool IstEnthalten(int64_t x, int64_t y) const override;
  void Zeichnen(Matrix& punkte) const override;
  /// The glyph boxes: columns X .. X + 7n - 2, rows Y - 8 .. Y - 1; none for
  /// an empty string.
  bool Bedeckt(Flaeche& flaeche) const override;
  /// "Text: X Y " followed by the string unchanged.
  std::string String() const;
  /// The hit box width (see above).
  int64_t Textlaenge() const;
  /// The drawn width in cells: Textbreite(Inhalt).
  int64_t Breite() const;
};

/// How many board columns `s` covers when drawn: its glyph boxes from the
/// first column of the first to the last column of the last, 7n - 1 for n
/// bytes (every byte, printable or not, takes 7 columns), 0 when empty. A
/// text centred on column c starts at c - Textbreite(s) / 2.
int64_t Textbreite(const std::string& s);

std::shared_ptr<pixeltafel::Text> NewText(int64_t x, int64_t y, std::string s);

}  // namespace pixeltafel
