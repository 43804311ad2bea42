// The balls: one step per pause, both shown at once, and a bounce before the
// frame.
#include <algorithm>
#include <map>

#include "beispiele/Beispielhilfe.h"

void ball(pixeltafel::Pixeltafel& pt);  // examples/ball.cpp

namespace {

using Stelle = std::pair<int64_t, int64_t>;

TEST(Ball, BeideBaelleZiehenJeSchrittWeiter) {
  beispielhilfe::Brett brett(ball);
  ASSERT_TRUE(brett.WartenAufPause());  // after the first step
  EXPECT_EQ(brett.kopflos->StatusText(), "Hui!");
  EXPECT_EQ(brett.Position("gross"), Stelle(43, 62));
  EXPECT_EQ(brett.Position("klein"), Stelle(295, 404));
  ASSERT_TRUE(brett.Takte(1));
  EXPECT_EQ(brett.Position("gross"), Stelle(46, 64));
  EXPECT_EQ(brett.Position("klein"), Stelle(290, 408));
  // The board shows both where they are now, and neither where it was: the
  // top cells of their circles.
  auto& mal = brett.Mal();
  EXPECT_TRUE(mal.Zelle(66, 64));
  EXPECT_TRUE(mal.Zelle(296, 408));
  EXPECT_FALSE(mal.Zelle(63, 62));
  EXPECT_FALSE(mal.Zelle(301, 404));
}

TEST(Ball, DerKleineSpringtVorDemRahmenZurueck) {
  beispielhilfe::Brett brett(ball);
  ASSERT_TRUE(brett.WartenAufPause());
  // Step n moves the small ball from (300, 400) by (-5, 4) while it can: its
  // square (13 cells) may not reach the frame in row 499 or column 0.
  std::map<int, Stelle> schritte;
  for (int n = 1; n <= 61; ++n) {
    if (n > 1) {
      ASSERT_TRUE(brett.Takte(1));
    }
    const Stelle p = brett.Position("klein");
    schritte[n] = p;
    EXPECT_GE(p.first, 1) << "step " << n;
    EXPECT_LE(p.first + 12, 398) << "step " << n;
    EXPECT_GE(p.second, 1) << "step " << n;
    EXPECT_LE(p.second + 12, 498) << "step " << n;
    if (n == 21) {
      // The lowest point: the circle's bottom in row 496, two rows above the
      // frame (row 499 is black on the screen only).
      EXPECT_TRUE(brett.Zeigt(194, 483,
                              {
                                  "...............",
                                  ".....#####.....",  // 484
                                  "....#.....#....", "...#.......#...", "..#.........#..", ".#...........#.",
                                  ".#...........#.", ".#...........#.", ".#...........#.", ".#...........#.",
                                  "..#.........#..", "...#.......#...", "....#.....#....",
                                  ".....#####.....",  // 496
                                  "...............", "...............",
                                  "...............",  // 499
                              }));
    }
  }
  // Down by 4 until row 484 (484 + 12 + 4 would reach the frame), then up.
  EXPECT_EQ(schritte[20].second, 480);
  EXPECT_EQ(schritte[21].second, 484);
  EXPECT_EQ(schritte[22].second, 480);
  EXPECT_EQ(schritte[23].second, 476);
  // Left by 5 until column 5 (5 - 5 would be the frame), then right.
  EXPECT_EQ(schritte[59].first, 5);
  EXPECT_EQ(schritte[60].first, 10);
  EXPECT_EQ(schritte[61].first, 15);
}

TEST(Ball, DerGrosseBleibtImRahmen) {
  beispielhilfe::Brett brett(ball);
  ASSERT_TRUE(brett.WartenAufPause());
  // From (40, 60) by (3, 2), radius 20: right until its square ends in
  // column 398, down until it ends in row 498, then back.
  std::map<int, Stelle> schritte;
  int64_t rechts = 0, unten = 0;
  for (int n = 1; n <= 201; ++n) {
    if (n > 1) {
      ASSERT_TRUE(brett.Takte(1));
    }
    schritte[n] = brett.Position("gross");
    rechts = std::max(rechts, schritte[n].first + 40);
    unten = std::max(unten, schritte[n].second + 40);
  }
  EXPECT_EQ(rechts, 398);
  EXPECT_EQ(unten, 498);
  EXPECT_EQ(schritte[106].first, 358);
  EXPECT_EQ(schritte[107].first, 355);
  EXPECT_EQ(schritte[199].second, 458);
  EXPECT_EQ(schritte[200].second, 456);
}

}  // namespace
