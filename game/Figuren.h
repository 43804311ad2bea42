// The sprite table, the built-in runner sprite and its parser, the id counter
// of all figures and the logging listener TMP.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <pixeltafel/MausInterface.h>
#include <pixeltafel/TastaturInterface.h>

namespace fasshupf {

/// Sprite size in cells (rows and columns).
inline constexpr int kSpriteGroesse = 12;

/// A 12 x 12 sprite, indexed [row][column]; true is a set cell. Drawn at
/// (posx, posy), cell [r][c] is board point (posx + c, posy + r).
using Sprite = std::array<std::array<bool, kSpriteGroesse>, kSpriteGroesse>;

/// The next figure id. Every NewMan and NewFass takes its value as the new
/// figure's id and then adds 1; it is never reset, so shape names stay unique
/// across games. Used only on the user task (figures are made only there).
extern int64_t idcount;

/// The built-in sprite text of the runner, 13 lines (a comment line first).
extern const std::array<std::string_view, 13> kManText;

/// Parses sprite text: a line of at least two bytes that begins with "//" is
/// skipped; every other line fills the next row. A line is read as UTF-8
/// (an invalid byte counts as one character), and a character's column is its
/// byte offset. A character other than a blank sets its cell; rows and columns
/// beyond 11 set nothing. Prints the picture: per row line one "X" for each
/// set cell and a blank for everything else.
Sprite spriteLesen(std::span<const std::string_view> zeilen);

/// Parses the built-in runner (kManText), printing its picture.
Sprite lesenLokal();

/// The same parse without the picture: for the runner's icon, which must
/// not add lines to the program's output.
Sprite spriteZellen(std::span<const std::string_view> zeilen);
Sprite laeuferZellen();

/// The sprite table.
struct Figuren {
  std::map<std::string, Sprite> figuren;
  /// Created false; nothing reads or changes it.
  bool initialisiert = false;

  /// The sprite of that name, or none.
  std::optional<Sprite> Gib(const std::string& name) const;
};

/// A table holding the one entry "man" = lesenLokal() (so the picture is
/// printed once per table).
Figuren NewFiguren();

/// The listener of the figures' shapes: it prints a line for every event and
/// does nothing else; its mouse answers are false, so a figure is never
/// dragged. Called on the UI event thread; it touches only the output.
class TMP : public pixeltafel::MausInterface, public pixeltafel::TastaturInterface {
 public:
  bool MitMausAngeklickt(const std::string& name, int64_t x, int64_t y) override;
  bool MitMausLosgelassen(const std::string& name, int64_t x, int64_t y) override;
  bool MitMausVerschoben(const std::string& name, int64_t x, int64_t y) override;
  void TasteGedrueckt(const std::string& s) override;
};

/// The listener with which every Man registers its points. It is never
/// destroyed: a task the board left behind at exit may still use it.
extern const std::shared_ptr<TMP>& tmp;

}  // namespace fasshupf
