// The public test helpers (pixeltafel/Pruefen.h) as a program's test meets
// them: the picture comparison's answer and its side-by-side failure text,
// bad pictures and regions, where a registered shape stands, and the box
// around a drawing.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pixeltafel/Kreis.h>
#include <pixeltafel/Malflaeche.h>
#include <pixeltafel/MausInterface.h>
#include <pixeltafel/Pruefen.h>
#include <pixeltafel/Rechteck.h>
#include <pixeltafel/Text.h>

namespace {

using namespace pixeltafel;
using namespace pixeltafel::pruefen;
// Both ends of the coordinate range. A region that starts at kMax has its far edge outside
// int64_t, so the cases using it check that the helpers still answer where start plus size does
// not fit.
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

// A board with a 4 x 3 rectangle outline over columns 10..14, rows 20..23.
std::shared_ptr<Malflaeche> MitRechteck() {
  auto mal = NewMalflaeche();
  mal->Hinzu(NewRechteck(10, 20, 4, 3));
  return mal;
}

TEST(Pruefen, GleichesBildAntwortetUndZeigtDenUnterschied) {
  struct Fall {
    const char* was;
    int64_t x0, y0;
    std::vector<std::string> bild;
    bool gleich;
    // It is looked up as a substring, and an empty string is found in every message, so a case
    // with "" checks the yes or no alone.
    std::string meldung;  // a piece of the failure text
  };
  // In the first case the picture's column 1, row 1 is cell (10, 20), the rectangle's corner, so a
  // white row and column before it are compared too. The second expects black at column 13 of row
  // 21 where the board has it at 14. That makes two differing cells, (13, 21) and (14, 21), and
  // hence two carets.
  const Fall faelle[] = {
      {"the corner", 9, 19, {"......", ".#####", ".#...#"}, true, ""},
      {"one cell off",
       9,
       19,
       {"......", ".#####", ".#..#."},
       false,
       "2 cell(s) differ in the region at (9, 19)\n"
       "     expected   actual\n"
       "  19 ......   ......\n"
       "  20 .#####   .#####\n"
       "  21 .#..#.   .#...#  <\n"
       "                  ^^\n"},
      {"off the board is white", -2, -2, {"##", ".."}, false, "  -2 ##   ..  <"},
      {"rows of two lengths", 0, 0, {"...", ".."}, false, "the picture's rows differ in length"},
      {"other characters", 0, 0, {".x."}, false, "may only hold '#' and '.': \".x.\""},
      {"far away", kMax, kMax, {"..", ".."}, true, ""},
      {"far away, with a black cell expected", kMax - 1, kMax, {"#"}, false, "1 cell(s) differ"},
      {"far before", kMin, kMin, {"."}, true, ""},
      {"an empty picture", 5, 5, {}, true, ""},
  };
  const auto mal = MitRechteck();
  for (const auto& fall : faelle) {
    const auto antwort = GleichesBild(*mal, fall.x0, fall.y0, fall.bild);
    EXPECT_EQ(static_cast<bool>(antwort), fall.gleich) << fall.was << "\n" << antwort.message();
    EXPECT_NE(std::string(antwort.message()).find(fall.meldung), std::string::npos)
        << fall.was << ": the message is\n"
        << antwort.message();
  }
}

TEST(Pruefen, AusschnittZeigtDieZellen) {
  const auto mal = MitRechteck();
  // Row 22 meets only the right edge at column 14, the third of columns 12 to 15. Row 23 is the
  // bottom edge, black up to column 14, and row 24 lies below the shape.
  EXPECT_EQ(Ausschnitt(*Jetzt(*mal), 12, 22, 4, 3), (std::vector<std::string>{"..#.", "###.", "...."}));
  // A negative width gives no rows at all, not five empty ones.
  EXPECT_TRUE(Ausschnitt(*Jetzt(*mal), 0, 0, -3, 5).empty());
  // The second column would be kMax + 1; it still has to come out as a white cell.
  EXPECT_EQ(Ausschnitt(*Jetzt(*mal), kMax, 0, 2, 1), (std::vector<std::string>{".."}));
}

TEST(Pruefen, StelleEinerBenanntenForm) {
  auto mal = NewMalflaeche();
  auto a = std::make_shared<MausAdapter>();
  auto b = std::make_shared<MausAdapter>();
  mal->NeuesRechteckInteraktiv(a, "kasten", 30, 40, 5, 5);
  mal->NeuerKreisInteraktiv(b, "ball", 100, 200, 4);
  EXPECT_EQ(Stelle(*mal, "kasten"), (Zeigerstelle{30, 40}));
  EXPECT_EQ(Stelle(*mal, "ball"), (Zeigerstelle{100, 200}));
  mal->VerschiebeObjektNach(b.get(), "ball", 120, 210);
  // The answer follows the move and is not the point given at registration.
  EXPECT_EQ(Stelle(*mal, "ball"), (Zeigerstelle{120, 210}));
  // A second "kasten" of another listener: the one registered last.
  mal->NeuesRechteckInteraktiv(b, "kasten", 60, 70, 5, 5);
  EXPECT_EQ(Stelle(*mal, "kasten"), (Zeigerstelle{60, 70}));
  EXPECT_EQ(Stelle(*mal, "fehlt"), std::nullopt);
  mal->LoescheObjekt(b.get(), "ball");
  // A deleted shape answers like a name that was never registered.
  EXPECT_EQ(Stelle(*mal, "ball"), std::nullopt);
}

TEST(Pruefen, UmrissEinerZeichnung) {
  const auto mal = MitRechteck();
  struct Fall {
    const char* was;
    int64_t x0, y0, breite, hoehe;
    std::optional<Rahmen> umriss;
  };
  // Columns 10 to 14 and rows 20 to 23 make a box of 5 by 4; cut at column 12, three columns
  // remain. The region from kMin with size kMax ends at -1, just short of column 0, so it finds
  // nothing.
  const Fall faelle[] = {
      {"the whole board", 0, 0, kBreite, kHoehe, Rahmen{10, 20, 5, 4}},
      {"the rectangle's right part", 12, 0, 100, 100, Rahmen{12, 20, 3, 4}},
      {"inside the outline", 11, 21, 3, 2, std::nullopt},
      {"a negative size", 0, 0, -5, 100, std::nullopt},
      {"beyond every edge", -1000, -1000, kMax, kMax, Rahmen{10, 20, 5, 4}},
      {"from far before, ending before the board", kMin, kMin, kMax, kMax, std::nullopt},
      {"far away", kMax, kMax, kMax, kMax, std::nullopt},
  };
  for (const auto& fall : faelle) {
    EXPECT_EQ(Umriss(*mal, fall.x0, fall.y0, fall.breite, fall.hoehe), fall.umriss) << fall.was;
  }
  // A text's letters: centred under a point is a question of this box.
  auto text = NewMalflaeche();
  text->Hinzu(NewText(100, 50, "Hallo"));
  const auto box = Umriss(*text, 0, 0, kBreite, kHoehe);
  // Stops the test when no box was found, because the lines below dereference it.
  ASSERT_TRUE(box);
  // The letters stand in rows y - 8 to y - 3, from column x on.
  EXPECT_GE(box->x, 100);
  // With y = 50 the rows are 42 to 47. Row plus height is one past the last row, hence the bound
  // of 48.
  EXPECT_GE(box->y, 42);
  EXPECT_LE(box->y + box->hoehe, 48);
}

}  // namespace
