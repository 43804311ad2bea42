// The greeting: its texts and frame, and the clock it starts.
#include <chrono>

#include "beispiele/Beispielhilfe.h"

void gruss(pixeltafel::Pixeltafel& pt);  // examples/gruss.cpp

namespace {

using namespace std::chrono_literals;

TEST(Gruss, ZeigtDenGrussInStatuszeileUndRahmen) {
  beispielhilfe::Brett brett(gruss);
  brett.WartenAufProgramm();
  EXPECT_EQ(brett.kopflos->StatusText(), "Hallo, Welt!");
  // The frame's top-left corner at (148, 238); "Ha" from (158, 246), the
  // letters' rows 246 to 253 (the text's y, 254, is the row below them).
  EXPECT_TRUE(brett.Zeigt(148, 238,
                          {
                              "########################",  // 238: the frame's top edge
                              "#.......................",
                              "#.......................",
                              "#.......................",
                              "#.......................",
                              "#.......................",
                              "#.......................",
                              "#.......................",
                              "#.........#....#........",  // 246
                              "#.........#....#...##...",
                              "#.........######.....#..",
                              "#.........#....#...###..",
                              "#.........#....#.##..#..",
                              "#.........#....#..####..",
                              "#.......................",
                              "#.......................",  // 253
                              "#.......................",
                          }));
  // The frame's far corner at (248, 262).
  EXPECT_TRUE(brett.Zeigt(246, 260, {"..#..", "..#..", "###..", "....."}));
}

TEST(Gruss, DieUhrZaehltSekunden) {
  beispielhilfe::Brett brett(gruss);
  brett.WartenAufProgramm();
  auto& k = *brett.kopflos;
  EXPECT_EQ(k.UhrText(), "0000");
  // The label shows whole seconds; it is rewritten every 400 ms.
  brett.zeit->Vorstellen(2999ms);
  ASSERT_TRUE(k.BedingungAbwarten([&] { return k.UhrText() == "0002"; }));
  EXPECT_EQ(k.Tafel().LeseUhr(), 2999);
  brett.zeit->Vorstellen(401ms);
  ASSERT_TRUE(k.BedingungAbwarten([&] { return k.UhrText() == "0003"; }));
  EXPECT_EQ(k.Tafel().LeseUhr(), 3400);
}

}  // namespace
