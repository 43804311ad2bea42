/*
 * Turns a session into text and back, and computes the tile checksums its steps carry. Lesen
 * splits the text into lines, and a Zeilenleser consumes each event's fields from left to right,
 * throwing Lesefehler with the line number at the first problem. Schreiber goes the other way and
 * holds a time reading back until it sees the next event. Both directions track the expected time
 * and the last checksums as they go, so events must be handled in order, and a change to one
 * side's bookkeeping or field order needs the same change on the other.
 */
#include <pixeltafel/Sitzung.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <locale>
#include <optional>
#include <sstream>
#include <system_error>

#include <pixeltafel/Utf8.h>

namespace pixeltafel::sitzung {

namespace {

// Odd, so multiplying by it modulo 2^64 maps different inputs to different results and loses
// nothing.
constexpr uint64_t kFaktor = 0x9E3779B97F4A7C15ull;

// Mixes the next word w into the running sum h. The result depends on the order of the words. With
// h and w both 0 it stays 0, so a tile with no black cell ends with the checksum 0.
uint64_t Einmischen(uint64_t h, uint64_t w) {
  // The rotation carries the high bytes' cells down into the bits the next
  // products spread, so every cell of a tile reaches every bit of its sum.
  return (((h << 23) | (h >> 41)) ^ w) * kFaktor;
}

// Folds the 64-bit sum to 32 bits. A product carries bits only upwards, so the shifts bring the
// high half down before and after it. Changing a constant here or in Einmischen makes the
// checksums in existing files disagree with newly computed ones.
uint32_t Abschluss(uint64_t h) {
  h ^= h >> 31;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 29;
  return static_cast<uint32_t>(h ^ (h >> 32));
}

// The names the file uses for the window model's numbers, by number.
constexpr std::string_view kKnoepfe[] = {"primaer", "sekundaer", "mitte"};
// Auswahl returns a word's index and ZeileOhneZeit looks the word up by that index, so reordering
// one of these arrays changes what existing files mean.
constexpr std::string_view kBereiche[] = {"flaeche", "eingabe", "leiste"};
constexpr std::string_view kAktionen[] = {"druecken", "wiederholen", "loslassen"};

// One row serves both directions: Name searches by art when writing, Lesen by name when reading.
struct Artname {
  Art art;
  std::string_view name;
};
constexpr Artname kArten[] = {
    {Art::Zufall, "zufall"},
    {Art::Schritt, "schritt"},
    {Art::Weiter, "weiter"},
    {Art::Zeit, "zeit"},
    {Art::Druecken, "druecken"},
    {Art::Loslassen, "loslassen"},
    {Art::Bewegen, "bewegen"},
    {Art::Verlassen, "verlassen"},
    {Art::TastaturWeg, "tastatur-weg"},
    {Art::Rad, "rad"},
    {Art::Taste, "taste"},
    {Art::Eintippen, "eintippen"},
    {Art::Zoom, "zoom"},
    {Art::Marke, "marke"},
    {Art::Fertig, "fertig"},
    {Art::Schliessen, "schliessen"},
};
// This compares counts, so it catches a missing row only while Schliessen stays the last
// enumerator and the values run from 0 without gaps.
static_assert(std::size(kArten) == static_cast<size_t>(Art::Schliessen) + 1, "every kind has its name");

std::string_view Name(Art art) {
  for (const auto& a : kArten) {
    if (a.art == art) return a.name;
  }
  // Not a word of the table, so Lesen would refuse such a line as an unknown event.
  return "?";
}

// A float as the shortest text that reads back as the same float, in the C
// locale whatever the program set.
std::string Kommazahl(float f) {
  std::ostringstream aus;
  aus.imbue(std::locale::classic());
  // Nine significant digits are enough to tell any two floats apart: 0.1f is written as
  // 0.100000001, while 1.5f stays 1.5 because trailing zeros are dropped.
  aus.precision(9);
  aus << f;
  return aus.str();
}

// A string in double quotes: printable UTF-8 stays as it is, so a file shows
// "ä"; quote, backslash, control bytes and bytes that start no well-formed
// character become escapes, so a value never breaks its line.
std::string Zitat(std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string z = "\"";
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    const size_t n = Utf8Laenge(s, i);
    if (b == '"' || b == '\\') {
      z += '\\';
      z += static_cast<char>(b);
    } else if (b == '\n') {
      z += "\\n";
    } else if (n == 0 || b < 0x20 || b == 0x7F) {
      // Exactly two digits, as the reader expects: a tab (9) becomes \x09. After a malformed byte
      // the scan goes on at the very next byte, so a valid character behind it is kept.
      z += "\\x";
      z += kHex[b >> 4];
      z += kHex[b & 15];
    } else {
      z.append(s.substr(i, n));
      i += n;
      continue;
    }
    ++i;
  }
  z += '"';
  return z;
}

// The toolkit names its keys in printable ASCII ("Up", "KP_Add", "+").
bool Wortzeichen(char c) { return c > ' ' && c < 0x7F && c != '"'; }

// A key's name as one word of the line: the toolkit's names are words
// already; anything else a caller might hand over keeps its line intact.
std::string Wortform(std::string_view name) {
  // An empty word would leave two blanks in a row, which Wort refuses when the line is read back.
  if (name.empty()) return "?";
  std::string w(name);
  for (char& c : w) {
    // This can't be undone: "Page Up" becomes "Page?Up", and a character of several bytes gives
    // one '?' per byte.
    if (!Wortzeichen(c)) c = '?';
  }
  return w;
}

// --- Reading -----------------------------------------------------------------------

class Zeilenleser {
 public:
  // The line is viewed, not copied, so the text given to Lesen must outlive the reader and the
  // words that Wort returns.
  Zeilenleser(std::string_view zeile, int nummer) : rest_(zeile), nummer_(nummer) {}

  // Being noreturn lets Auswahl end in a call to this without a return value.
  [[noreturn]] void Fehler(const std::string& text) const { throw Lesefehler(nummer_, text); }

  bool AmEnde() const { return rest_.empty(); }

  // The next word: up to the next blank. A field is separated by exactly one.
  std::string_view Wort(const char* was) {
    if (rest_.empty()) Fehler(std::string("missing ") + was);
    if (rest_.front() == ' ') Fehler(std::string("two blanks before ") + was);
    const size_t ende = rest_.find(' ');
    std::string_view w = rest_.substr(0, ende);
    rest_ = ende == std::string_view::npos ? std::string_view{} : rest_.substr(ende + 1);
    // Cutting off a final blank leaves rest_ as empty as a proper end of line does, so it has to
    // be caught here, while ende still tells the two apart.
    if (ende != std::string_view::npos && rest_.empty()) Fehler("a blank at the end of the line");
    return w;
  }

  // Reads the next word as a number within the two bounds, both included. from_chars takes no
  // leading blank or plus sign and reports overflow. Comparing p with the word's end refuses
  // "12x", where parsing stops at the x.
  template <typename Zahl>
  Zahl Ganzzahl(const char* was, Zahl kleinste, Zahl groesste) {
    const std::string_view w = Wort(was);
    Zahl z{};
    const auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), z);
    if (ec != std::errc{} || p != w.data() + w.size() || w.empty() || z < kleinste || z > groesste) {
      Fehler(std::string(was) + " must be a whole number from " + std::to_string(kleinste) + " to " +
             std::to_string(groesste) + ", not \"" + std::string(w) + "\"");
    }
    return z;
  }

  float Kommazahl(const char* was) {
    const std::string w(Wort(was));
    std::istringstream ein(w);
    ein.imbue(std::locale::classic());
    float f = 0;
    // Extraction that uses up the word sets the end-of-file flag. For "1.5x" it stops before the x
    // and the flag stays clear, which the check below takes as an error.
    ein >> f;
    // A value a window could deliver: finite, and no larger than any
    // screen's coordinates or wheel steps by far.
    if (w.empty() || ein.fail() || !ein.eof() || !std::isfinite(f) || std::fabs(f) > 1e7f) {
      Fehler(std::string(was) + " must be a number from -1e7 to 1e7, not \"" + w + "\"");
    }
    return f;
  }

  template <size_t N>
  uint8_t Auswahl(const char* was, const std::string_view (&namen)[N]) {
    const std::string_view w = Wort(was);
    for (size_t i = 0; i < N; ++i) {
      if (namen[i] == w) return static_cast<uint8_t>(i);
    }
    std::string liste;
    for (const auto n : namen) liste += (liste.empty() ? "" : ", ") + std::string(n);
    Fehler(std::string(was) + " must be one of " + liste + ", not \"" + std::string(w) + "\"");
  }

  // Reads a quoted field and undoes the escapes of the free function of the same name. Wort can't
  // be used for it, since the text may contain blanks.
  std::string Zitat(const char* was) {
    if (rest_.empty()) Fehler(std::string("missing ") + was);
    if (rest_.front() != '"') Fehler(std::string(was) + " must be in double quotes");
    std::string s;
    size_t i = 1;
    for (;;) {
      if (i >= rest_.size()) Fehler(std::string(was) + " has no closing quote");
      const char c = rest_[i++];
      if (c == '"') break;
      if (c != '\\') {
        s += c;
        continue;
      }
      if (i >= rest_.size()) Fehler(std::string(was) + " ends in a lone backslash");
      const char e = rest_[i++];
      if (e == '"' || e == '\\') {
        s += e;
      } else if (e == 'n') {
        s += '\n';
      } else if (e == 'x') {
        // Near the end of the line this view can be shorter than two characters, hence the size
        // check. In \x4" parsing stops at the quote after one digit and is refused as well.
        const std::string_view hex = rest_.substr(i, 2);
        unsigned wert = 0;
        const auto [p, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), wert, 16);
        if (hex.size() != 2 || ec != std::errc{} || p != hex.data() + 2) {
          Fehler(std::string(was) + ": \\x needs two hex digits");
        }
        s += static_cast<char>(wert);
        i += 2;
      } else {
        Fehler(std::string(was) + ": unknown escape \\" + std::string(1, e));
      }
    }
    rest_ = rest_.substr(i);
    // Leaves rest_ as Wort does: empty, or at the first character of the next field. A lone blank
    // after the closing quote is refused.
    if (!rest_.empty()) {
      if (rest_.front() != ' ' || rest_.size() == 1) Fehler(std::string("a blank expected after ") + was);
      rest_ = rest_.substr(1);
    }
    return s;
  }

  void Schluss() {
    if (!rest_.empty()) Fehler("more fields than the event has: \"" + std::string(rest_) + "\"");
  }

 private:
  std::string_view rest_;
  int nummer_;
};

// Overwrites in summen just the tiles the field lists; the others keep the value of the step
// before. "3:1f,7:0" changes tiles 3 and 7, and "-" changes none.
void SummenLesen(Zeilenleser& z, Pruefsummen& summen, bool erster) {
  const std::string_view feld = z.Wort("the board's checksums");
  std::array<bool, kKacheln> gesehen{};
  int anzahl = 0;
  if (feld != "-") {
    // The <= makes a trailing comma an error: in "3:1f," i reaches 5, the field's size, and the
    // empty piece found there is refused. After a regular last piece i is one past the size and
    // the loop ends.
    for (size_t i = 0; i <= feld.size();) {
      size_t ende = feld.find(',', i);
      if (ende == std::string_view::npos) ende = feld.size();
      const std::string_view stueck = feld.substr(i, ende - i);
      const size_t doppelpunkt = stueck.find(':');
      int kachel = -1;
      uint32_t summe = 0;
      bool gut = doppelpunkt != std::string_view::npos && doppelpunkt > 0;
      if (gut) {
        const char* trenner = stueck.data() + doppelpunkt;
        const char* hexEnde = stueck.data() + stueck.size();
        const auto [p1, e1] = std::from_chars(stueck.data(), trenner, kachel);
        const auto [p2, e2] = std::from_chars(trenner + 1, hexEnde, summe, 16);
        // The length limit also refuses nine digits with leading zeros, such as 3:000000001, whose
        // value would fit into 32 bits.
        gut = e1 == std::errc{} && p1 == trenner && kachel >= 0 && kachel < kKacheln && e2 == std::errc{} &&
              p2 == hexEnde && hexEnde - trenner - 1 <= 8;
      }
      if (!gut)
        z.Fehler("a checksum must be TILE:HEX (a tile 0 to 24, up to 8 hex digits), not \"" +
                 std::string(stueck) + "\"");
      if (gesehen[kachel]) z.Fehler("tile " + std::to_string(kachel) + " twice");
      gesehen[kachel] = true;
      ++anzahl;
      summen[kachel] = summe;
      i = ende + 1;
    }
  }
  // The first step has no earlier sums to inherit, so a tile left out would silently count as 0.
  if (erster && anzahl != kKacheln) z.Fehler("the first step must give the checksums of all 25 tiles");
}

}  // namespace

// Walks the board column by column, since a column's cells are contiguous, and feeds each tile's
// part of it to that tile's own sum, eight cells per word. Tiles are numbered row by row from the
// top left, which Region reverses.
Pruefsummen Summen(const Matrix& m) {
  std::array<uint64_t, kKacheln> h{};
  for (int64_t x = 0; x < kBreite; ++x) {
    const int kx = static_cast<int>(x / kKachelBreite);
    for (int ky = 0; ky < kKachelnY; ++ky) {
      const bool* spalte = &m.Punkte[x][ky * kKachelHoehe];
      uint64_t& hk = h[ky * kKachelnX + kx];
      int64_t y = 0;
      for (; y + 8 <= kKachelHoehe; y += 8) {
        uint64_t w;
        std::memcpy(&w, spalte + y, sizeof w);
        hk = Einmischen(hk, w);
      }
      // The remaining cells, fewer than eight, padded with zeros. If the tile's height is a
      // multiple of eight, nothing is copied but the zero word is still mixed in; skipping it
      // would change the sums.
      uint64_t w = 0;
      std::memcpy(&w, spalte + y, static_cast<size_t>(kKachelHoehe - y));
      hk = Einmischen(hk, w);
    }
  }
  Pruefsummen s;
  for (int k = 0; k < kKacheln; ++k) s[k] = Abschluss(h[k]);
  return s;
}

std::string Region(int kachel) {
  if (kachel < 0 || kachel >= kKacheln) return "no tile";
  const int64_t x = (kachel % kKachelnX) * kKachelBreite;
  const int64_t y = (kachel / kKachelnX) * kKachelHoehe;
  return "columns " + std::to_string(x) + " to " + std::to_string(x + kKachelBreite - 1) + ", rows " +
         std::to_string(y) + " to " + std::to_string(y + kKachelHoehe - 1);
}

Lesefehler::Lesefehler(int zeile, const std::string& text)
    : std::runtime_error("line " + std::to_string(zeile) + ": " + text), zeile_(zeile) {}

Sitzung Lesen(std::string_view text) {
  Sitzung s;
  int nummer = 0;
  bool kopf = false;
  bool titel = false;
  bool ende = false;
  bool schritt = false;
  // The board's sums as of the latest step. A step's event receives a full copy, so callers find
  // 25 sums in it even where the line lists only changes.
  Pruefsummen summen{};
  std::optional<int64_t> letzteZeit;
  // From version 2 on a reading is written as its offset from the time it
  // was expected at: the reading before plus the pauses since.
  int version = kVersion;
  int64_t erwartet = 0;
  const auto zeitLesen = [&](Zeilenleser& z) {
    Ereignis e;
    e.art = Art::Zeit;
    if (version < 2) {
      e.ns = z.Ganzzahl<int64_t>("the time", 0, INT64_MAX);
    } else {
      // erwartet is at least 0, so these bounds keep the sum below between 0 and INT64_MAX without
      // overflow. With 500 expected, an offset of -20 gives 480.
      const int64_t abstand = z.Ganzzahl<int64_t>("the time's offset", -erwartet, INT64_MAX - erwartet);
      e.ns = erwartet + abstand;
    }
    // Compared with the last reading, not with the expected time: a reading may come earlier than
    // the pauses suggest, but not before the one preceding it.
    if (letzteZeit && e.ns < *letzteZeit) z.Fehler("the time runs backwards");
    letzteZeit = e.ns;
    erwartet = e.ns;
    return e;
  };
  size_t pos = 0;
  while (pos < text.size()) {
    size_t zeilenende = text.find('\n', pos);
    if (zeilenende == std::string_view::npos) zeilenende = text.size();
    std::string_view zeile = text.substr(pos, zeilenende - pos);
    pos = zeilenende + 1;
    // Counted before blank lines and comments are skipped, so the number in an error matches what
    // an editor shows.
    ++nummer;
    if (!zeile.empty() && zeile.back() == '\r') zeile.remove_suffix(1);  // a Windows editor's line end
    // Blank lines and comments are for people who edit a file by hand.
    if (zeile.empty() || zeile.front() == '#') continue;
    Zeilenleser z(zeile, nummer);
    if (ende) z.Fehler("an event after \"ende\"");
    if (!kopf) {
      if (z.Wort("the version line") != kKennung) {
        z.Fehler("not a session file: the first line must be \"" + std::string(kKennung) + " " +
                 std::to_string(kVersion) + "\"");
      }
      version = z.Ganzzahl<int>("the version", 1, 1'000'000);
      if (version > kVersion) {
        z.Fehler("the session's version " + std::to_string(version) + " is newer than this library reads (" +
                 std::to_string(kVersion) + "): update pixeltafel");
      }
      z.Schluss();
      kopf = true;
      continue;
    }
    const std::string_view wort = z.Wort("an event");
    if (wort == "titel") {
      if (titel || !s.ereignisse.empty()) z.Fehler("\"titel\" belongs once, right after the version line");
      s.titel = z.Zitat("the title");
      z.Schluss();
      titel = true;
      continue;
    }
    // Reading goes on after this line, so comments and blank lines may still follow, but another
    // event is refused.
    if (wort == "ende") {
      z.Schluss();
      ende = true;
      continue;
    }
    Ereignis e;
    bool bekannt = false;
    for (const auto& a : kArten) {
      if (a.name == wort) {
        e.art = a.art;
        bekannt = true;
      }
    }
    if (!bekannt) z.Fehler("unknown event \"" + std::string(wort) + "\"");
    switch (e.art) {
      case Art::Zufall:
        e.saat = z.Ganzzahl<uint32_t>("the seed", 0, UINT32_MAX);
        break;
      case Art::Schritt:
        // The upper limit keeps the pause in nanoseconds, computed below, within int64.
        e.ms = z.Ganzzahl<int64_t>("the pause's length", 0, INT64_MAX / 1'000'000);
        SummenLesen(z, summen, !schritt);
        e.summen = summen;
        schritt = true;
        // The reading right before a step shares its line: the program's
        // usual "read the clock, draw, pause" costs one line a step.
        if (version >= 2 && !z.AmEnde()) s.ereignisse.push_back(zeitLesen(z));
        // Must follow the shared reading, which moves erwartet first. With 0 expected, "schritt 16
        // - 500" stores a reading of 500 ahead of the step and then expects 16,000,500.
        erwartet = e.ms * 1'000'000 > INT64_MAX - erwartet ? INT64_MAX : erwartet + e.ms * 1'000'000;
        break;
      case Art::Zeit:
        e = zeitLesen(z);
        break;
      case Art::Druecken:
      case Art::Loslassen:
        e.knopf = z.Auswahl("the button", kKnoepfe);
        [[fallthrough]];
      case Art::Bewegen:
      case Art::Rad:
        e.x = z.Kommazahl("x");
        e.y = z.Kommazahl("y");
        e.bereich = z.Auswahl("the area", kBereiche);
        break;
      case Art::Taste:
        e.aktion = z.Auswahl("the key action", kAktionen);
        e.name = std::string(z.Wort("the key"));
        for (const char c : e.name) {
          if (!Wortzeichen(c)) z.Fehler("the key's name must be printable ASCII without quotes");
        }
        // Four bits, matching the mask with 15 that the writer applies.
        e.modifikatoren = z.Ganzzahl<unsigned>("the modifiers", 0, 15);
        e.kennung = z.Ganzzahl<int>("the key's code", INT32_MIN, INT32_MAX);
        e.text = z.Zitat("the key's character");
        break;
      case Art::Eintippen:
        e.text = z.Zitat("the entry's text");
        break;
      case Art::Zoom:
        e.x = z.Kommazahl("the zoom");
        break;
      case Art::Verlassen:
      case Art::TastaturWeg:
      case Art::Weiter:
      case Art::Marke:
      case Art::Fertig:
      case Art::Schliessen:
        break;
    }
    z.Schluss();
    s.ereignisse.push_back(std::move(e));
  }
  if (!kopf) {
    throw Lesefehler(nummer + 1, "empty: a session file starts with \"" + std::string(kKennung) + " " +
                                     std::to_string(kVersion) + "\"");
  }
  // The closing word is what tells a complete recording from one that stopped between two lines.
  if (!ende) throw Lesefehler(nummer + 1, "the file is cut off: its last line \"ende\" is missing");
  return s;
}

std::string Schreiber::Anfang(std::string_view titel) const {
  return std::string(kKennung) + " " + std::to_string(kVersion) + "\ntitel " + Zitat(titel) + "\n";
}

// Returns the text that is due now, which may be empty, one line or two. A first reading gives
// nothing; a second one releases the first; an event other than a step gets the held reading on a
// line before its own.
std::string Schreiber::Zeile(const Ereignis& e) {
  // A reading waits for the next line: a step takes it on its own line.
  std::string vorher;
  if (zeit_) {
    const int64_t abstand = *zeit_ - erwartet_;
    // Has to happen before ZeileOhneZeit adds a step's pause, because Lesen applies the two in
    // that order.
    erwartet_ = *zeit_;
    zeit_.reset();
    if (e.art == Art::Schritt) {
      std::string z = ZeileOhneZeit(e);
      // Goes in before the final newline: an offset of 500 turns "schritt 16 -" into "schritt 16 -
      // 500".
      z.insert(z.size() - 1, " " + std::to_string(abstand));
      return z;
    }
    vorher = "zeit " + std::to_string(abstand) + "\n";
  }
  if (e.art == Art::Zeit) {
    zeit_ = e.ns;
    return vorher;
  }
  return vorher + ZeileOhneZeit(e);
}

std::string Schreiber::ZeileOhneZeit(const Ereignis& e) {
  std::string z(Name(e.art));
  // An index outside the array falls back to its first name, so the line keeps its number of
  // fields and stays readable.
  const auto wahl = [](const auto& namen, uint8_t i) { return i < std::size(namen) ? namen[i] : namen[0]; };
  switch (e.art) {
    case Art::Zufall:
      z += " " + std::to_string(e.saat);
      break;
    case Art::Schritt: {
      z += " " + std::to_string(e.ms) + " ";
      std::string liste;
      for (int k = 0; k < kKacheln; ++k) {
        // The first step lists the full set, which SummenLesen demands; later ones list only tiles
        // that differ from letzte_.
        if (!ersterSchritt_ && e.summen[k] == letzte_[k]) continue;
        char hex[9];
        // A 32-bit sum has at most eight hex digits. to_chars adds no terminating zero, so the
        // text is built from the range up to p.
        const auto [p, ec] = std::to_chars(hex, hex + 8, e.summen[k], 16);
        liste += (liste.empty() ? "" : ",") + std::to_string(k) + ":" + std::string(hex, p);
      }
      z += liste.empty() ? "-" : liste;
      letzte_ = e.summen;
      ersterSchritt_ = false;
      // Clamped before multiplying, and tested against the remaining room before adding, so
      // neither operation overflows; the expected time stops at INT64_MAX.
      const int64_t pause = std::clamp<int64_t>(e.ms, 0, INT64_MAX / 1'000'000) * 1'000'000;
      erwartet_ = pause > INT64_MAX - erwartet_ ? INT64_MAX : erwartet_ + pause;
      break;
    }
    case Art::Zeit:  // (written by Zeile, with the line after it)
      break;
    case Art::Druecken:
    case Art::Loslassen:
      z += " " + std::string(wahl(kKnoepfe, e.knopf));
      [[fallthrough]];
    case Art::Bewegen:
    case Art::Rad:
      z += " " + Kommazahl(e.x) + " " + Kommazahl(e.y) + " " + std::string(wahl(kBereiche, e.bereich));
      break;
    case Art::Taste:
      z += " " + std::string(wahl(kAktionen, e.aktion)) + " " + Wortform(e.name) + " " +
           std::to_string(e.modifikatoren & 15u) + " " + std::to_string(e.kennung) + " " + Zitat(e.text);
      break;
    case Art::Eintippen:
      z += " " + Zitat(e.text);
      break;
    case Art::Zoom:
      z += " " + Kommazahl(e.x);
      break;
    case Art::Verlassen:
    case Art::TastaturWeg:
    case Art::Weiter:
    case Art::Marke:
    case Art::Fertig:
    case Art::Schliessen:
      break;
  }
  return z + "\n";
}

// Call this last: it releases a reading still held back, which would otherwise be lost, and writes
// the closing line without which Lesen refuses the file.
std::string Schreiber::Schluss() {
  std::string z;
  if (zeit_) z = "zeit " + std::to_string(*zeit_ - erwartet_) + "\n";
  zeit_.reset();
  return z + "ende\n";
}

// Uses a fresh Schreiber, so the expected time and the checksums start over with each session, as
// they do in Lesen.
std::string Schreiben(const Sitzung& s) {
  Schreiber w;
  std::string text = w.Anfang(s.titel);
  for (const auto& e : s.ereignisse) text += w.Zeile(e);
  return text + w.Schluss();
}

}  // namespace pixeltafel::sitzung
