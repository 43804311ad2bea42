// The game's rules that need no board: the speed calibration, the jump
// table, the level rule's positions, the line form, the sprite parser and the
// start rendezvous.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <future>
#include <set>
#include <stop_token>
#include <string_view>
#include <thread>
#include <vector>

#include <pixeltafel/Pixeltafel.h>

#include "Spielhilfe.h"
#include "game/Figuren.h"
#include "game/Kanal.h"
#include "game/Spiel.h"
#include "game/Zeile.h"

namespace {

using namespace std::chrono_literals;
using fasshupf::Kanal;
using spielhilfe::Mitschrift;

// The pause is the wall time divided by 180 and rounded down, with 3 in place of a result of 0. So
// 539 µs gives 2, while 179 µs gives 3, more than the 1 that 180 µs gives. The pairs sit on both
// sides of each step.
TEST(Kalibrierung, EinMillisekundeJe180MikrosekundenUndDreiStattNull) {
  struct Fall {
    int64_t mikros;
    int64_t pause;
  };
  for (auto [mikros, pause] :
       std::vector<Fall>{{0, 3}, {179, 3}, {180, 1}, {359, 1}, {360, 2}, {539, 2}, {540, 3}, {18000, 100}}) {
    EXPECT_EQ(fasshupf::PauseAusWandzeit(mikros), pause) << mikros << " µs";
  }
}

// Adds up the table's steps as the game's ticks would. With the ground at 80 the jump starts at
// 66, six lifts bring it to 54 and thirteen descents back to 80. Lifts and descents must cancel
// out together with the initial 14, or the figure would end off the ground.
TEST(Sprung, HebtSechsmalUndSenktDreizehnmalInSiebzigTakten) {
  std::vector<int64_t> hoch, runter;
  int64_t y = fasshupf::BASIS - 14;  // the lift with which a jump starts
  int64_t yBei60 = 0;
  // The counter goes up by 2 per tick and is already 2 at the first step, so 70 ticks end at 140.
  for (int64_t n = 2; n <= 140; n += 2) {
    const int64_t dy = fasshupf::SprungDy(n);
    if (dy < 0) hoch.push_back(n);
    if (dy > 0) runter.push_back(n);
    y += dy;
    if (n == 60) yBei60 = y;
    // The last descent lands here. Counters 138 and 140 move nothing, so the height after the loop
    // must be the same.
    if (n == 136) {
      EXPECT_EQ(y, fasshupf::BASIS);
    }
  }
  EXPECT_EQ(hoch, (std::vector<int64_t>{10, 20, 30, 40, 50, 60}));
  EXPECT_EQ(runter, (std::vector<int64_t>{76, 80, 86, 90, 96, 100, 106, 110, 116, 120, 126, 130, 136}));
  EXPECT_EQ(yBei60, 54);
  EXPECT_EQ(y, fasshupf::BASIS);
}

// L / 2 is an integer division, so levels 2 and 3 both add a single 14: level 2 gives 282 + 14 +
// 500 = 796, level 3 gives 218 + 14 + 514 = 746.
TEST(Level, NeueFaesserLiegenHinterDemErstenOderDrittenFass) {
  // First barrel at 218, third at 282.
  struct Fall {
    int64_t L;
    int64_t x;
  };
  // Odd levels: first + (L / 2) * 14 + 514; even ones: third + (L / 2) * 14 + 500.
  for (auto [L, x] :
       std::vector<Fall>{{1, 732}, {2, 796}, {3, 746}, {4, 810}, {5, 760}, {6, 824}, {7, 774}}) {
    EXPECT_EQ(fasshupf::NeuesFassX(L, 218, 282), x) << "L = " << L;
  }
}

// An operand that is neither text, number nor bool: the line must show what its String() returns.
struct FesteFigur {
  std::string String() const { return "Man 70 80"; }
};

// The joining blank comes on top of blanks the operands bring along, hence two after "Zeit:". An
// empty operand still gets its separator, so "" and "a" give " a", and a single operand gets none.
TEST(Zeilenform, OperandenMitEinemLeerzeichenVerbunden) {
  Mitschrift m;
  fasshupf::Zeile("Zeit: ", int64_t{5});
  fasshupf::Zeile("Hopser Taste: ", std::string("Up"));
  fasshupf::Zeile(" faesser: ", size_t{3}, "  m:", FesteFigur{});
  fasshupf::Zeile("chan ende: ", true);
  fasshupf::Zeile("chan received ende: ", false);
  fasshupf::Zeile("Spiel Verschoben ", std::string("feld"), " ", int64_t{-1}, " ", int64_t{-1});
  fasshupf::Zeile("", "a");
  fasshupf::Zeile("Spielstart");
  EXPECT_EQ(m.Zeilen(), (std::vector<std::string>{
                            "Zeit:  5",
                            "Hopser Taste:  Up",
                            " faesser:  3   m: Man 70 80",
                            "chan ende:  true",
                            "chan received ende:  false",
                            "Spiel Verschoben  feld   -1   -1",
                            " a",
                            "Spielstart",
                        }));
}

// Both threads write different long prefixes, so a line torn by the other thread would lose its
// start, its end or the total count. The order of the lines is left open.
TEST(Zeilenform, ZeilenVonZweiThreadsBleibenGanz) {
  Mitschrift m;
  auto schreiben = [](const char* wer) {
    for (int i = 0; i < 2000; ++i) fasshupf::Zeile(wer, i, "Ende");
  };
  std::thread a(schreiben, "aaaaaaaaaaaaaaaa");
  std::thread b(schreiben, "bbbbbbbbbbbbbbbb");
  a.join();
  b.join();
  const auto zeilen = m.Zeilen();
  ASSERT_EQ(zeilen.size(), 4000u);
  for (const auto& z : zeilen) {
    ASSERT_TRUE(z.ends_with(" Ende")) << z;
    ASSERT_TRUE(z.starts_with("aaaaaaaaaaaaaaaa ") || z.starts_with("bbbbbbbbbbbbbbbb ")) << z;
  }
}

// --- Sprites ------------------------------------------------------------------------

std::vector<std::pair<int, int>> Gesetzt(const fasshupf::Sprite& s) {
  // Cells come out row by row, then by column, so lists compared with this result must be sorted
  // the same way.
  std::vector<std::pair<int, int>> r;
  for (int z = 0; z < fasshupf::kSpriteGroesse; ++z)
    for (int sp = 0; sp < fasshupf::kSpriteGroesse; ++sp)
      if (s[z][sp]) r.emplace_back(z, sp);
  return r;
}

// Parsing also prints the picture, one line per row, so the recorder has to exist before the
// sprite is read.
TEST(Sprite, EingebauterLaeuferHat63ZellenUndDruecktSeinBild) {
  Mitschrift m;
  const fasshupf::Sprite s = fasshupf::lesenLokal();
  EXPECT_EQ(Gesetzt(s).size(), 63u);
  EXPECT_EQ(m.Zeilen(), spielhilfe::Laeuferbild());
  // Row 0: columns 4 to 7; row 11: 1, 7, 8, 9.
  EXPECT_TRUE(s[0][4] && s[0][7] && !s[0][3] && !s[0][8]);
  EXPECT_TRUE(s[11][1] && s[11][7] && s[11][9] && !s[11][2]);
  // The table holds it as "man" and nothing else.
  const auto f = fasshupf::NewFiguren();
  // Must stop the test on failure, since the next line dereferences the result.
  ASSERT_TRUE(f.Gib("man").has_value());
  EXPECT_EQ(*f.Gib("man"), s);
  EXPECT_FALSE(f.Gib("Man").has_value());
  EXPECT_FALSE(f.initialisiert);
}

TEST(Sprite, KommentareZeilenUeberhangUndUtf8) {
  struct Fall {
    const char* was;
    std::vector<std::string_view> text;
    // Row and column, the column counted in bytes of the source line.
    std::vector<std::pair<int, int>> zellen;
    // The printed lines, one character per character of the text. After a multi-byte character
    // they are therefore shorter than the cell columns suggest: cells 0, 3, 4 and 8 print as
    // "XXXX".
    std::vector<std::string> bild;
  };
  const std::vector<Fall> faelle = {
      {"a lone slash is no comment", {"/", "x"}, {{0, 0}, {1, 0}}, {"X", "X"}},
      {"a long comment is skipped", {"//xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", "x"}, {{0, 0}}, {"X"}},
      {"a comment need not be first", {"x", "// x", " x"}, {{0, 0}, {1, 1}}, {"X", " X"}},
      {"an empty line is a row", {"", "x"}, {{1, 0}}, {"", "X"}},
      {"columns 12 and beyond print blanks",
       {"xxxxxxxxxxxxxx"},
       {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}, {0, 8}, {0, 9}, {0, 10}, {0, 11}},
       {"XXXXXXXXXXXX  "}},
      {"any non-blank sets a cell", {"\t.#"}, {{0, 0}, {0, 1}, {0, 2}}, {"XXX"}},
      // "ä" is two bytes: the "x" after it is in byte column 2.
      {"utf-8 columns are byte offsets", {"\xC3\xA4x"}, {{0, 0}, {0, 2}}, {"XX"}},
      // A stray continuation byte and a cut-off sequence: one character per byte.
      {"invalid bytes are one character each", {"\x80x\xE2\x82"}, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}, {"XXXX"}},
      // U+20AC takes three bytes, U+1F600 four.
      {"three and four byte characters",
       {"\xE2\x82\xAC"
        "x"
        "\xF0\x9F\x98\x80"
        "x"},
       {{0, 0}, {0, 3}, {0, 4}, {0, 8}},
       {"XXXX"}},
  };
  for (const auto& f : faelle) {
    // A new recorder for each case keeps the pictures of earlier cases out of the comparison.
    Mitschrift m;
    const auto s = fasshupf::spriteLesen(f.text);
    EXPECT_EQ(Gesetzt(s), f.zellen) << f.was;
    EXPECT_EQ(m.Zeilen(), f.bild) << f.was;
  }
}

// Twelve rows with two cells each make 24. The thirteenth is still printed at its full width of
// three, but as blanks.
TEST(Sprite, DreizehnteZeileSetztNichtsUndDrucktLeerzeichen) {
  std::vector<std::string_view> text(13, "x x");
  Mitschrift m;
  const auto s = fasshupf::spriteLesen(text);
  EXPECT_EQ(Gesetzt(s).size(), 24u);
  const auto bild = m.Zeilen();
  ASSERT_EQ(bild.size(), 13u);
  EXPECT_EQ(bild[11], "X X");
  EXPECT_EQ(bild[12], "   ");
}

// --- The start rendezvous ------------------------------------------------------------

// Each test waits until the callers it starts wait in the channel, then
// checks what they did: a send that returned without a receiver, or a
// receive that took a value nobody sent, never gets there.
constexpr auto kGeduld = 5s;

TEST(Kanal, SendenKehrtErstZurueckWennEmpfangenWurde) {
  Kanal k;
  std::stop_source ende;
  std::atomic<bool> gesendet{false};
  std::thread sender([&] {
    k.Senden(true, ende.get_token());
    gesendet = true;
  });
  // Once the sender is known to wait, the flag checked next cannot be set merely late. A failure
  // here must not leave the test, because destroying a thread that was not joined ends the
  // program.
  EXPECT_TRUE(k.WartenBisWartende(1, kGeduld)) << "a send must wait for its receiver";
  EXPECT_FALSE(gesendet);
  EXPECT_TRUE(k.Empfangen(ende.get_token()));
  // The flag is set after the send returns, possibly later than the receive here, so it is read
  // only after the join.
  sender.join();
  EXPECT_TRUE(gesendet);
}

TEST(Kanal, EmpfangenWartetAufEinenSender) {
  Kanal k;
  std::stop_source ende;
  // Needs a thread of its own: a deferred call would not run before get(), and no receiver would
  // ever be waiting.
  auto empfangen = std::async(std::launch::async, [&] { return k.Empfangen(ende.get_token()); });
  EXPECT_TRUE(k.WartenBisWartende(1, kGeduld)) << "a receive must wait for a sender";
  k.Senden(false, ende.get_token());
  EXPECT_FALSE(empfangen.get());
}

TEST(Kanal, SchliessenBeendetBeideSeitenUndNimmtDenWertZurueck) {
  {
    Kanal k;
    std::stop_source ende;
    // The future carries the exception to get(). Thrown out of a plain std::thread, it would end
    // the program.
    auto sender = std::async(std::launch::async, [&] { k.Senden(true, ende.get_token()); });
    // The value is offered and its sender waits for a taker: only now does
    // closing withdraw something.
    EXPECT_TRUE(k.WartenBisWartende(1, kGeduld));
    ende.request_stop();
    EXPECT_THROW(sender.get(), pixeltafel::TafelGeschlossen);
    // The withdrawn value is not delivered to a later receiver.
    std::stop_source spaeter;
    // Uses a fresh stop source, because with the one already stopped the receive would throw at
    // once and prove nothing about the value.
    auto empfaenger = std::async(std::launch::async, [&] { return k.Empfangen(spaeter.get_token()); });
    EXPECT_TRUE(k.WartenBisWartende(1, kGeduld)) << "the withdrawn value was taken";
    spaeter.request_stop();
    EXPECT_THROW(empfaenger.get(), pixeltafel::TafelGeschlossen);
  }
  {
    Kanal k;
    std::stop_source ende;
    // Stopped before either call: both must throw even though no partner ever comes.
    ende.request_stop();
    EXPECT_THROW(k.Empfangen(ende.get_token()), pixeltafel::TafelGeschlossen);
    EXPECT_THROW(k.Senden(true, ende.get_token()), pixeltafel::TafelGeschlossen);
  }
}

// Four senders with 200 values each alternate true and false, so 400 of the 800 are true. A value
// taken twice or lost would shift that count, leave a value over or block the loop.
TEST(Kanal, JederWertWirdGenauEinmalGenommen) {
  Kanal k;
  std::stop_source ende;
  constexpr int kSender = 4, kJe = 200;
  std::vector<std::thread> sender;
  for (int i = 0; i < kSender; ++i) {
    // The index is copied, since the loop changes it while the threads run.
    sender.emplace_back([&, i] {
      for (int n = 0; n < kJe; ++n) k.Senden((n + i) % 2 == 0, ende.get_token());
    });
  }
  int wahr = 0;
  // All values must be taken before the joins, as each send returns only once its value is
  // received.
  for (int n = 0; n < kSender * kJe; ++n) wahr += k.Empfangen(ende.get_token()) ? 1 : 0;
  for (auto& t : sender) t.join();
  EXPECT_EQ(wahr, kSender * kJe / 2);
  // Nothing is left over: a further receive finds no value.
  auto rest = std::async(std::launch::async, [&] { return k.Empfangen(ende.get_token()); });
  EXPECT_TRUE(k.WartenBisWartende(1, kGeduld)) << "a value was left over";
  // Releases the waiting receive; without the stop, get() would block for good.
  ende.request_stop();
  EXPECT_THROW(rest.get(), pixeltafel::TafelGeschlossen);
}

}  // namespace
