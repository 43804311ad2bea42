// Named shapes: the box goes where it is dragged, the stone refuses to be
// picked up, and the circle is let go only inside the target.
#include "beispiele/Beispielhilfe.h"

void formen(pixeltafel::Pixeltafel& pt);  // examples/formen.cpp

namespace {

using Stelle = std::pair<int64_t, int64_t>;

TEST(Formen, DerKastenGehtMit) {
  beispielhilfe::Brett brett(formen);
  brett.WartenAufProgramm();
  EXPECT_EQ(brett.kopflos->StatusText(), "Zieh die Formen!");
  // Grabbed 11 cells right of and below its corner (40, 40).
  brett.Ziehen(50, 50, 81, 71);
  EXPECT_EQ(brett.Position("kasten"), Stelle(70, 60));
  EXPECT_EQ(brett.kopflos->StatusText(), "kasten 70 60");
  // The corner is now at (70, 60); where it was, the board is white.
  EXPECT_TRUE(brett.Zeigt(68, 58, {".......", ".......", "..#####", "..#....", "..#...."}));
  EXPECT_TRUE(brett.Zeigt(38, 38, {".....", ".....", "....."}));
}

TEST(Formen, DerSteinBleibtLiegen) {
  beispielhilfe::Brett brett(formen);
  brett.WartenAufProgramm();
  const auto vorher = brett.Mal().MatrixKopie();
  brett.Ziehen(170, 45, 300, 200);
  EXPECT_EQ(brett.Position("stein"), Stelle(160, 40));
  EXPECT_EQ(brett.kopflos->StatusText(), "Der Stein bleibt liegen");
  EXPECT_EQ(hilfen::SchwarzeZellen(brett.Mal().MatrixKopie()), hilfen::SchwarzeZellen(vorher));
}

// The circle (radius 20, its square's corner at (40, 300)) grabbed at its
// centre and dropped with its corner at `ziel`: inside the target
// (250..350 x 290..390) it stays there, otherwise it is back at (40, 300).
struct Wurf {
  const char* name;
  Stelle ziel;
  Stelle danach;
  const char* status;
};

class Kreis : public ::testing::TestWithParam<Wurf> {};

TEST_P(Kreis, LiegtNurImZiel) {
  const Wurf& w = GetParam();
  beispielhilfe::Brett brett(formen);
  brett.WartenAufProgramm();
  // Grabbed at (60, 320); the drag starts at (61, 321): offset (21, 21).
  brett.Ziehen(60, 320, static_cast<float>(w.ziel.first + 21), static_cast<float>(w.ziel.second + 21));
  EXPECT_EQ(brett.Position("kreis"), w.danach);
  EXPECT_EQ(brett.kopflos->StatusText(), w.status);
  // The board shows it where it is: the top cell of the circle.
  EXPECT_TRUE(brett.Mal().Zelle(w.danach.first + 20, w.danach.second));
}

INSTANTIATE_TEST_SUITE_P(
    Formen, Kreis,
    ::testing::Values(Wurf{"MittenImZiel", {280, 320}, {280, 320}, "kreis 280 320"},
                      Wurf{"InDerEcke", {250, 290}, {250, 290}, "kreis 250 290"},
                      Wurf{"InDerAnderenEcke", {310, 350}, {310, 350}, "kreis 310 350"},
                      Wurf{"EineZelleZuWeitRechts", {311, 320}, {40, 300}, "Nur ins Ziel!"},
                      Wurf{"EineZelleZuHoch", {280, 289}, {40, 300}, "Nur ins Ziel!"},
                      Wurf{"Daneben", {100, 100}, {40, 300}, "Nur ins Ziel!"}),
    [](const ::testing::TestParamInfo<Wurf>& wurf) { return std::string(wurf.param.name); });

}  // namespace
