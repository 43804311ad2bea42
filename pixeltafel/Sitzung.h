// A recorded session: everything that entered a program on the board from
// outside (input, readings of the time), placed by the program's own
// progress, with the board's checksums at each step, so that a replay on the
// headless display can repeat the session exactly and name the first step
// where it does not. This file is the session file's reader and writer; the
// format is documented in docs/guide.md ("A bug you saw becomes a test").
//
//   pixeltafel-sitzung 2
//   titel "Fasshupf"
//   zufall 2364018811
//   schritt 20 0:1f0c33a2,5:0b3d9e41 0
//   taste druecken Up 0 111 ""
//   schritt 20 5:77c01d5e 83012
//   ende
//
// Needs the standard library only (it is part of pixeltafel::kern); the
// board feeds it and replays it (tafel, kopflos). Plain values, no locking.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <pixeltafel/Matrix.h>

namespace pixeltafel::sitzung {

/// The format's version, the number on a file's first line. A file with a
/// larger one is refused with a message, never read in part.
inline constexpr int kVersion = 2;
/// The first line's word before the version.
inline constexpr std::string_view kKennung = "pixeltafel-sitzung";

/// The board is checked in tiles, so that a replay that differs can say where:
/// 5 x 5 tiles of 80 columns x 100 rows.
inline constexpr int kKachelnX = 5;
inline constexpr int kKachelnY = 5;
inline constexpr int kKacheln = kKachelnX * kKachelnY;
inline constexpr int64_t kKachelBreite = kBreite / kKachelnX;
inline constexpr int64_t kKachelHoehe = kHoehe / kKachelnY;
static_assert(kKachelBreite * kKachelnX == kBreite && kKachelHoehe * kKachelnY == kHoehe,
              "the tiles cover the board without a rest");

/// One 32-bit checksum per tile, row of tiles after row of tiles (tile k
/// covers columns 80 (k % 5) .. 80 (k % 5) + 79 and rows 100 (k / 5) .. 100
/// (k / 5) + 99).
using Pruefsummen = std::array<uint32_t, kKacheln>;

/// The checksums of a picture. Costs one pass over its 200,000 cells.
Pruefsummen Summen(const Matrix& m);

/// "columns 80 to 159, rows 100 to 199": where tile `kachel` lies, for a
/// message. Any int; one that names no tile gives "no tile".
std::string Region(int kachel);

/// What an event is. The pointer's buttons, areas and the key actions are
/// the window model's (tk::Maustaste, tk::Bereich, tk::Tastenaktion), kept
/// here as their numbers so that this file needs no part of the window.
enum class Art : uint8_t {
  Zufall,       // the seed the board gave the C library's rand(): saat
  Schritt,      // the program began a Pause: ms, the board's checksums
  Weiter,       // the Pause before ended: input after this came while the program ran
  Zeit,         // the program read the time: ns
  Druecken,     // a pointer button went down: knopf, x, y, bereich
  Loslassen,    // ... and up again
  Bewegen,      // the pointer moved: x, y, bereich
  Verlassen,    // the pointer left the window
  TastaturWeg,  // another window took the keyboard
  Rad,          // the wheel turned: x (dx), y (dy), bereich
  Taste,        // a key: aktion, name, modifikatoren, kennung, text (its character)
  Eintippen,    // the entry's text became text
  Zoom,         // the board's zoom became x (a check, like the checksums)
  Marke,        // the user marked this moment (a picture in the generated test)
  Fertig,       // the run function returned
  Schliessen,   // the window was closed
};

/// Whether an event is input the board handed on (Druecken to Eintippen).
constexpr bool IstEingabe(Art art) { return art >= Art::Druecken && art <= Art::Eintippen; }

struct Ereignis {
  Art art = Art::Marke;
  int64_t ms = 0;       // Schritt: the Pause's length
  int64_t ns = 0;       // Zeit: the reading, from the session's start
  uint32_t saat = 0;    // Zufall
  uint8_t knopf = 0;    // Druecken, Loslassen: 0 primary, 1 secondary, 2 middle
  uint8_t bereich = 0;  // 0 board area, 1 entry, 2 the rest of the window
  uint8_t aktion = 0;   // Taste: 0 press, 1 auto-repeat, 2 release
  float x = 0;
  float y = 0;
  unsigned modifikatoren = 0;  // Taste: shift 1, control 2, alt 4, super 8
  int kennung = 0;             // Taste: the physical key, in the display's terms
  std::string name;            // Taste: the key's name in the toolkit ("Up", "Zeichen", ...)
  std::string text;            // Taste: its character; Eintippen: the entry's text
  Pruefsummen summen{};        // Schritt: the whole board's, whatever the file wrote
  bool operator==(const Ereignis&) const = default;
};

struct Sitzung {
  std::string titel;
  std::vector<Ereignis> ereignisse;
  bool operator==(const Sitzung&) const = default;
};

/// A file that is not a whole session of a version this library reads.
/// what() is "line N: ..." with the line (from 1) where reading stopped.
class Lesefehler : public std::runtime_error {
 public:
  Lesefehler(int zeile, const std::string& text);
  int Zeile() const { return zeile_; }

 private:
  int zeile_;
};

/// Reads a whole session file's text. Throws Lesefehler for anything but a
/// whole session: an empty or cut-off file (one without its last line
/// "ende"), an unknown or newer version, an unknown event, a missing, extra
/// or out-of-range field, a time that runs backwards. Never reads a part.
Sitzung Lesen(std::string_view text);

/// Writes a session line by line, as it happens: the first line, then one
/// line per event, then the last. A step writes only the tiles that changed
/// since the step before (all of them at the first), so a board that stands
/// still costs a few bytes a step.
class Schreiber {
 public:
  /// The version line and the title.
  std::string Anfang(std::string_view titel) const;
  /// One event's line, with its line feed.
  std::string Zeile(const Ereignis& e);
  /// The last line, "ende" (after a reading that still waited for its line).
  std::string Schluss();

 private:
  std::string ZeileOhneZeit(const Ereignis& e);

  Pruefsummen letzte_{};
  std::optional<int64_t> zeit_;  // a reading not yet written
  int64_t erwartet_ = 0;         // when the next reading is expected: the last one plus the pauses since
  bool ersterSchritt_ = true;
};

/// A whole session as one text (Anfang, the lines, Schluss).
std::string Schreiben(const Sitzung& s);

}  // namespace pixeltafel::sitzung
