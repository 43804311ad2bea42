// The session file (Sitzung.h): what is written reads back as it was, the
// board's checksums tell tiles apart, and a file that is not a whole session
// is refused with its line, never read in part.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <pixeltafel/Sitzung.h>

namespace {

using namespace pixeltafel;
using namespace pixeltafel::sitzung;

// Events made field by field: designated initialisers would leave the
// strings to a warning each.
Ereignis Nur(Art art) {
  // All fields but the kind keep their defaults. The helpers below set just the fields their kind
  // uses, so that an event read back can equal the one made here.
  Ereignis e;
  e.art = art;
  return e;
}
// The event holds the sums of all tiles, also where the written line names only those that
// changed; reading has to fill in the rest from the step before.
Ereignis Schritt(int64_t ms, const Pruefsummen& summen) {
  Ereignis e = Nur(Art::Schritt);
  e.ms = ms;
  e.summen = summen;
  return e;
}
// A reading is held as nanoseconds from the session's start, whatever form the file gives it.
Ereignis Zeit(int64_t ns) {
  Ereignis e = Nur(Art::Zeit);
  e.ns = ns;
  return e;
}
Ereignis Zeiger(Art art, uint8_t knopf, float x, float y, uint8_t bereich) {
  Ereignis e = Nur(art);
  e.knopf = knopf;
  e.x = x;
  e.y = y;
  e.bereich = bereich;
  return e;
}
// The key's character goes into the same field as the text of an Eintippen event; the kind tells
// the two apart.
Ereignis Taste(uint8_t aktion, std::string name, unsigned modifikatoren, int kennung, std::string zeichen) {
  Ereignis e = Nur(Art::Taste);
  e.aktion = aktion;
  e.name = std::move(name);
  e.modifikatoren = modifikatoren;
  e.kennung = kennung;
  e.text = std::move(zeichen);
  return e;
}
Ereignis Text(std::string text) {
  Ereignis e = Nur(Art::Eintippen);
  e.text = std::move(text);
  return e;
}
// The factor travels in x, the field that pointer events use for their column.
Ereignis Zoom(float z) {
  Ereignis e = Nur(Art::Zoom);
  e.x = z;
  return e;
}

// Gives every tile a sum of its own, so that a mix-up of two tiles shows. With start 0x10, tile 5
// gets 0x05050515 and tile 24 gets 0x18181828.
Pruefsummen Folge(uint32_t start) {
  Pruefsummen s;
  for (int k = 0; k < kKacheln; ++k) s[k] = start + static_cast<uint32_t>(k) * 0x01010101u;
  return s;
}

// One event of every kind, with the values that are easy to get wrong in a
// text: fractions, negatives, large numbers, quotes, backslashes, line feeds,
// control bytes, UTF-8 and bytes that are no UTF-8.
Sitzung JedeArt() {
  // The order of events matters: readings may not run backwards, and each step is written relative
  // to the one before it.
  Sitzung s;
  s.titel = "Mein \"Spiel\" \xc3\xa4 \\ \n";
  auto& e = s.ereignisse;
  Ereignis zufall = Nur(Art::Zufall);
  // The largest seed the reader accepts; one more is refused in the table of faulty files below.
  zufall.saat = 4'294'967'295u;
  e.push_back(zufall);
  e.push_back(Zeit(0));
  e.push_back(Schritt(20, Folge(7)));
  e.push_back(Nur(Art::Weiter));
  e.push_back(Zeit(123'456'789'012));
  e.push_back(Zeiger(Art::Druecken, 0, 120.5f, 80.25f, 0));
  // Neither number has an exact short decimal form, so the text must carry enough digits to give
  // back the same float.
  e.push_back(Zeiger(Art::Bewegen, 0, 0.1f, -3.3333333f, 2));
  e.push_back(Zeiger(Art::Loslassen, 1, 404.f, 545.f, 1));
  e.push_back(Zeiger(Art::Druecken, 2, 1e-3f, 9999999.f, 0));
  e.push_back(Zeiger(Art::Rad, 0, -0.5f, 10.f, 0));
  e.push_back(Nur(Art::Verlassen));
  e.push_back(Nur(Art::TastaturWeg));
  auto summen = Folge(7);
  // A sum of 0 must be written as a change and not taken for "unchanged"; the one for tile 24
  // needs all eight hex digits.
  summen[3] = 0;
  summen[24] = 0xFFFFFFFFu;
  e.push_back(Schritt(0, summen));
  e.push_back(Schritt(1'000'000, summen));  // a board that stood still
  e.push_back(Taste(0, "Up", 0, 111, ""));
  e.push_back(Taste(1, "Zeichen", 15, -1, "\xc3\xa4"));
  e.push_back(Taste(2, "Zeichen", 1, 38, "\""));
  // The text ends in a real backslash followed by x41. If the writer left that backslash
  // unescaped, the reader would turn the four characters into "A".
  e.push_back(Text("1,5\t\x01\x7f\xff\xc3 \\x41"));
  e.push_back(Zoom(2.3f));
  e.push_back(Nur(Art::Marke));
  e.push_back(Nur(Art::Fertig));
  e.push_back(Nur(Art::Schliessen));
  return s;
}

TEST(Sitzung, JedeArtVonEreignisKommtGleichZurueck) {
  const Sitzung s = JedeArt();
  const std::string text = Schreiben(s);
  // Compares the events themselves, since a writer and reader that lost the same field could still
  // agree on the text.
  EXPECT_EQ(Lesen(text), s) << text;
  // Written once more from what was read: the same text.
  EXPECT_EQ(Schreiben(Lesen(text)), text);
}

TEST(Sitzung, EineZeileJeEreignisLesbarFuerMenschen) {
  Sitzung s;
  s.titel = "Fasshupf";
  auto summen = Folge(0x10);
  s.ereignisse.push_back(Zeit(0));
  s.ereignisse.push_back(Schritt(20, summen));
  s.ereignisse.push_back(Taste(0, "Up", 0, 111, ""));
  // The reading before was 0 and one pause of 20 ms followed, so 20000000 was due and the offset
  // is 83012. A step comes next, so it goes on that step's line.
  s.ereignisse.push_back(Zeit(20'083'012));
  summen[5] = 0xabc;
  s.ereignisse.push_back(Schritt(20, summen));
  s.ereignisse.push_back(Schritt(20, summen));
  // Since the reading of 20083012 two pauses of 20 ms have passed, so 60083012 was due and the
  // offset is -83012. No step follows directly, so it gets its own line, as do the next two:
  // 61000000 - 60000000 = 1000000, and 61999999 - 61000000 = 999999.
  s.ereignisse.push_back(Zeit(60'000'000));
  s.ereignisse.push_back(Zeit(61'000'000));
  s.ereignisse.push_back(Zeiger(Art::Druecken, 0, 120.5f, 80, 0));
  s.ereignisse.push_back(Zeit(59'999'999 + 2'000'000));
  const std::string text = Schreiben(s);
  // Only the first step gives every tile; a later one the tiles that changed,
  // and "-" when none did. A reading is its offset from the reading before
  // plus the pauses since, on the line of the step that follows it.
  const std::string erwartet =
      "pixeltafel-sitzung 2\n"
      "titel \"Fasshupf\"\n"
      "schritt 20 0:10,1:1010111,2:2020212,3:3030313,4:4040414,5:5050515,6:6060616,7:7070717,"
      "8:8080818,9:9090919,10:a0a0a1a,11:b0b0b1b,12:c0c0c1c,13:d0d0d1d,14:e0e0e1e,15:f0f0f1f,"
      "16:10101020,17:11111121,18:12121222,19:13131323,20:14141424,21:15151525,22:16161626,"
      "23:17171727,24:18181828 0\n"
      "taste druecken Up 0 111 \"\"\n"
      "schritt 20 5:abc 83012\n"
      "schritt 20 -\n"
      "zeit -83012\n"
      "zeit 1000000\n"
      "druecken primaer 120.5 80 flaeche\n"
      "zeit 999999\n"
      "ende\n";
  EXPECT_EQ(text, erwartet);
  EXPECT_EQ(Lesen(text), s);
}

TEST(Sitzung, DieErsteFassungBleibtLesbar) {
  // Readings as times from the session's start, each on its own line.
  const Sitzung s = Lesen(
      "pixeltafel-sitzung 1\n"
      "zeit 5\n"
      "schritt 20 0:0,1:0,2:0,3:0,4:0,5:0,6:0,7:0,8:0,9:0,10:0,11:0,12:0,13:0,14:0,15:0,16:0,17:0,18:0,19:0,"
      "20:0,21:0,22:0,23:0,24:0\n"
      "zeit 7\n"
      "ende\n");
  // Stops here on a wrong count, since the lines below index into the events.
  ASSERT_EQ(s.ereignisse.size(), 3u);
  EXPECT_EQ(s.ereignisse[0], Zeit(5));
  EXPECT_EQ(s.ereignisse[2], Zeit(7));
}

TEST(Sitzung, KommentareLeerzeilenUndWindowsZeilenenden) {
  const std::string text =
      "pixeltafel-sitzung 1\r\n"
      "# by hand: the second tap was added\r\n"
      "\r\n"
      "druecken primaer 1 2 flaeche\r\n"
      "ende";  // the last line feed may be missing
  const Sitzung s = Lesen(text);
  // Comment and blank lines make no event, and the carriage returns must not end up in the last
  // field of a line.
  ASSERT_EQ(s.ereignisse.size(), 1u);
  EXPECT_EQ(s.ereignisse[0].x, 1.f);
  // The title line is optional; without it the title is empty.
  EXPECT_EQ(s.titel, "");
}

TEST(Sitzung, EineAbgeschnitteneDateiWirdNieTeilweiseGelesen) {
  const std::string text = Schreiben(JedeArt());
  // Cut anywhere before its last line is whole ("ende", with or without its
  // line feed), the file is refused.
  for (size_t laenge = 0; laenge + 1 < text.size(); ++laenge) {
    EXPECT_THROW(Lesen(text.substr(0, laenge)), Lesefehler) << "cut after " << laenge << " bytes";
  }
  EXPECT_NO_THROW(Lesen(text.substr(0, text.size() - 1)));
}

TEST(Sitzung, FehlerhafteDateienNennenIhreZeile) {
  const std::string kopf = "pixeltafel-sitzung 2\n";
  const std::string kopf1 = "pixeltafel-sitzung 1\n";
  // A later step may name single tiles only once a first step has given all 25. This one has no
  // time field, so it is valid under both headers.
  const std::string schritt1 =
      "schritt 20 0:0,1:0,2:0,3:0,4:0,5:0,6:0,7:0,8:0,9:0,10:0,11:0,12:0,13:0,14:0,15:0,16:0,17:0,18:0,19:0,"
      "20:0,21:0,22:0,23:0,24:0\n";
  // The offset's lower limit keeps the reading from falling below 0: after one pause of 20 ms it
  // is -20000000. Its upper limit keeps the sum within int64_t: after a reading of
  // 9223372036854775807 nothing above 0 is left. A step's third field is a time in version 2 but
  // one field too many in version 1.
  const struct {
    std::string text;
    int zeile;
    std::string meldung;
  } faelle[] = {
      {"", 1, "line 1: empty: a session file starts with \"pixeltafel-sitzung 2\""},
      {"\n\n# nothing\n", 4, "line 4: empty"},
      {"pixeltafel-sitzung 3\nende\n", 1,
       "line 1: the session's version 3 is newer than this library reads (2): update pixeltafel"},
      {"GIF89a\n", 1, "line 1: not a session file"},
      {"pixeltafel-sitzung eins\n", 1, "line 1: the version must be a whole number"},
      {kopf + schritt1, 3, "line 3: the file is cut off: its last line \"ende\" is missing"},
      {kopf + "sprung 3\nende\n", 2, "line 2: unknown event \"sprung\""},
      {kopf + "druecken primaer 1 2\nende\n", 2, "line 2: missing the area"},
      {kopf + "druecken links 1 2 flaeche\nende\n", 2,
       "line 2: the button must be one of primaer, sekundaer, mitte, not \"links\""},
      {kopf + "bewegen nan 2 flaeche\nende\n", 2, "line 2: x must be a number from -1e7 to 1e7, not \"nan\""},
      {kopf + "bewegen 1,5 2 flaeche\nende\n", 2, "line 2: x must be a number"},
      {kopf + "rad 0 1e9 flaeche\nende\n", 2, "line 2: y must be a number"},
      {kopf + "bewegen 1  2 flaeche\nende\n", 2, "line 2: two blanks before y"},
      {kopf + "verlassen \nende\n", 2, "line 2: a blank at the end of the line"},
      {kopf + "verlassen jetzt\nende\n", 2, "line 2: more fields than the event has: \"jetzt\""},
      {kopf1 + "zeit 5\nzeit 3\nende\n", 3, "line 3: the time runs backwards"},
      {kopf1 + "zeit -1\nende\n", 2, "line 2: the time must be a whole number from 0"},
      {kopf1 + schritt1 + "schritt 20 - 5\nende\n", 3, "line 3: more fields than the event has: \"5\""},
      {kopf + "zeit 5\nzeit -1\nende\n", 3, "line 3: the time runs backwards"},
      {kopf + "zeit -1\nende\n", 2, "line 2: the time's offset must be a whole number from 0"},
      {kopf + schritt1 + "zeit -20000001\nende\n", 3,
       "line 3: the time's offset must be a whole number from -20000000"},
      {kopf + "zeit 9223372036854775807\nzeit 1\nende\n", 3,
       "line 3: the time's offset must be a whole number from -9223372036854775807 to 0"},
      {kopf + schritt1 + "schritt 20 - 1 2\nende\n", 3, "line 3: more fields than the event has: \"2\""},
      {kopf + schritt1 + "schritt 20 - x\nende\n", 3, "line 3: the time's offset must be a whole number"},
      {kopf + "schritt 20 0:0\nende\n", 2, "line 2: the first step must give the checksums of all 25 tiles"},
      {kopf + schritt1 + "schritt 20 25:0\nende\n", 3, "line 3: a checksum must be TILE:HEX"},
      {kopf + schritt1 + "schritt 20 3:123456789\nende\n", 3, "line 3: a checksum must be TILE:HEX"},
      {kopf + schritt1 + "schritt 20 3:1,3:2\nende\n", 3, "line 3: tile 3 twice"},
      {kopf + schritt1 + "schritt 20 3:1,\nende\n", 3, "line 3: a checksum must be TILE:HEX"},
      {kopf + "taste druecken Up 16 1 \"\"\nende\n", 2,
       "line 2: the modifiers must be a whole number from 0 to 15"},
      {kopf + "taste druecken Up 0 1 \"a\nende\n", 2, "line 2: the key's character has no closing quote"},
      {kopf + "taste druecken Up 0 1 a\nende\n", 2, "line 2: the key's character must be in double quotes"},
      {kopf + "taste druecken \x01\xc3\xa4 0 1 \"\"\nende\n", 2,
       "line 2: the key's name must be printable ASCII"},
      {kopf + "eintippen \"\\q\"\nende\n", 2, "line 2: the entry's text: unknown escape \\q"},
      {kopf + "eintippen \"\\x4\"\nende\n", 2, "line 2: the entry's text: \\x needs two hex digits"},
      {kopf + "eintippen \"a\"b\nende\n", 2, "line 2: a blank expected after the entry's text"},
      {kopf + "marke\ntitel \"x\"\nende\n", 3, "line 3: \"titel\" belongs once"},
      {kopf + "ende\nmarke\n", 3, "line 3: an event after \"ende\""},
      {kopf + "zoom\nende\n", 2, "line 2: missing the zoom"},
      {kopf + "zufall 4294967296\nende\n", 2, "line 2: the seed must be a whole number from 0 to 4294967295"},
  };
  for (const auto& f : faelle) {
    try {
      Lesen(f.text);
      // Reached only when Lesen returned. The failure is not fatal, so the remaining cases still
      // run.
      ADD_FAILURE() << "read without an error:\n" << f.text;
    } catch (const Lesefehler& fehler) {
      EXPECT_EQ(fehler.Zeile(), f.zeile) << f.text;
      // Searching backwards from position 0 can match only at the very start, so this tests for a
      // prefix and leaves the rest of the message open.
      EXPECT_EQ(std::string(fehler.what()).rfind(f.meldung, 0), 0u)
          << "message: " << fehler.what() << "\nexpected it to start with: " << f.meldung;
    }
  }
}

TEST(Sitzung, JedeZelleZaehltInIhrerKachelUndNurDort) {
  auto m = std::make_unique<Matrix>();
  // The sums of an empty board are the baseline: a tile counts as touched when its sum differs
  // from this one.
  const Pruefsummen weiss = Summen(*m);
  const struct {
    int64_t x, y;
    int kachel;
  } faelle[] = {
      {0, 0, 0},    {79, 99, 0},    {80, 0, 1},     {0, 100, 5},  {399, 0, 4},
      {85, 150, 6}, {200, 250, 12}, {399, 499, 24}, {0, 499, 20}, {7, 96, 0},
  };
  for (const auto& f : faelle) {
    m->Punkte[f.x][f.y] = true;
    const Pruefsummen s = Summen(*m);
    // The cell is cleared before the checks, so that each case starts from the white board again.
    m->Punkte[f.x][f.y] = false;
    for (int k = 0; k < kKacheln; ++k) {
      EXPECT_EQ(s[k] != weiss[k], k == f.kachel) << "cell (" << f.x << ", " << f.y << "), tile " << k;
    }
  }
  // Two pictures with as many black cells, in places that differ, differ.
  m->Punkte[1][2] = true;
  const Pruefsummen a = Summen(*m);
  m->Punkte[1][2] = false;
  m->Punkte[2][1] = true;
  // Cells (1, 2) and (2, 1) both lie in tile 0, so a sum that merely counted black cells would be
  // the same for both.
  EXPECT_NE(Summen(*m)[0], a[0]);
  EXPECT_EQ(Region(6), "columns 80 to 159, rows 100 to 199");
  EXPECT_EQ(Region(24), "columns 320 to 399, rows 400 to 499");
  // The last tile is 24; a number past it gets a text and not a region.
  EXPECT_EQ(Region(25), "no tile");
}

}  // namespace
