// Pong: the paddles follow the keys held down at each step (and the pointer),
// the ball bounces off a paddle that meets it, and one that gets past is a
// point for the other side.
#include <memory>
#include <string>

#include <pixeltafel/Text.h>

#include "beispiele/Beispielhilfe.h"

void pong(pixeltafel::Pixeltafel& pt);  // examples/pong.cpp

namespace {

using pixeltafel::tk::Taste;
using Stelle = std::pair<int64_t, int64_t>;

// The score as the board shows it, and where.
struct Stand {
  std::string text;
  int64_t x = -1;
};

Stand StandAufDemBrett(beispielhilfe::Brett& brett) {
  for (const auto& v : brett.Mal().Klickbar()) {
    if (v->Name != "stand") continue;
    auto sperre = brett.Mal().Sperren();
    const auto* t = dynamic_cast<const pixeltafel::Text*>(v->Objekt.get());
    if (t) return {t->Inhalt, t->X};
  }
  return {};
}

TEST(Pong, SchlaegerFolgenDenGehaltenenTasten) {
  beispielhilfe::Brett brett(pong);
  ASSERT_TRUE(brett.WartenAufPause());  // after the first step
  EXPECT_EQ(brett.kopflos->StatusText(), "W/S gegen Up/Down");
  EXPECT_EQ(brett.Position("links"), Stelle(10, 225));
  EXPECT_EQ(brett.Position("rechts"), Stelle(386, 225));

  // Both players at once: W held on the left, Down on the right.
  brett.kopflos->Taste(Taste::Zeichen, 0, "w", false);
  brett.kopflos->Taste(Taste::Down, 0, {}, false);
  ASSERT_TRUE(brett.Takte(3));
  EXPECT_EQ(brett.Position("links"), Stelle(10, 207)) << "6 cells up per step";
  EXPECT_EQ(brett.Position("rechts"), Stelle(386, 243));

  // Released, a paddle stops; the other goes on.
  brett.kopflos->TasteLoslassen(Taste::Zeichen, 0, "w");
  ASSERT_TRUE(brett.Takte(2));
  EXPECT_EQ(brett.Position("links"), Stelle(10, 207));
  EXPECT_EQ(brett.Position("rechts"), Stelle(386, 255));

  // Held long, it stops at the bottom of the field (rows 448 .. 497).
  ASSERT_TRUE(brett.Takte(60));
  EXPECT_EQ(brett.Position("rechts"), Stelle(386, 448));
  brett.kopflos->TasteLoslassen(Taste::Down);

  // The window losing the keyboard releases what was held.
  brett.kopflos->Taste(Taste::Up, 0, {}, false);
  ASSERT_TRUE(brett.Takte(1));
  EXPECT_EQ(brett.Position("rechts"), Stelle(386, 442));
  brett.kopflos->TastaturWeg();
  ASSERT_TRUE(brett.Takte(2));
  EXPECT_EQ(brett.Position("rechts"), Stelle(386, 442));
}

TEST(Pong, EinBallAmSchlaegerVorbeiIstEinPunkt) {
  beispielhilfe::Brett brett(pong);
  ASSERT_TRUE(brett.WartenAufPause());
  EXPECT_EQ(StandAufDemBrett(brett).text, "0 : 0");
  // Nobody plays: the ball flies right, passes the right paddle and reaches
  // the frame at the 65th step.
  int schritte = 1;
  while (StandAufDemBrett(brett).text == "0 : 0" && schritte < 100) {
    ASSERT_TRUE(brett.Takte(1));
    ++schritte;
  }
  EXPECT_EQ(schritte, 65);
  const Stand stand = StandAufDemBrett(brett);
  EXPECT_EQ(stand.text, "1 : 0");
  EXPECT_EQ(stand.x, 200 - 34 / 2) << "centred on column 200 (5 glyphs, 34 columns)";
  EXPECT_EQ(brett.Position("ball"), Stelle(197, 247)) << "served again from the middle";
  // Drawn at the top, centred: "1" in columns 183 .. 188.
  EXPECT_TRUE(brett.Zeigt(182, 12,
                          {
                              "..##....",  // row 12
                              ".#.#....", "...#....", "...#....", "...#....",
                              ".######.",  // row 17
                          }));
}

TEST(Pong, DerZeigerFuehrtDenRechtenSchlaegerZumBall) {
  beispielhilfe::Brett brett(pong);
  ASSERT_TRUE(brett.WartenAufPause());
  // Over the left half the pointer moves nothing.
  brett.kopflos->Bewegen(100, 100);
  ASSERT_TRUE(brett.Takte(1));
  EXPECT_EQ(brett.Position("rechts"), Stelle(386, 225));
  // Over the right half, the paddle's middle row follows the pointer's. At
  // each step the pointer stands where the ball is: it comes back.
  int64_t rechtsAm = 0;
  for (int n = 0; n < 80; ++n) {
    const Stelle ball = brett.Position("ball");
    rechtsAm = std::max(rechtsAm, ball.first);
    brett.kopflos->Bewegen(300, static_cast<float>(ball.second + 3));
    ASSERT_TRUE(brett.Takte(1));
  }
  EXPECT_EQ(StandAufDemBrett(brett).text, "0 : 0");
  EXPECT_EQ(rechtsAm + 6, 386) << "the ball turned at the paddle's left column";
  EXPECT_LT(brett.Position("ball").first, rechtsAm) << "and flies left again";
}

}  // namespace
