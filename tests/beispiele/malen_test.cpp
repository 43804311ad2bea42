// Painting: the pen's trail, a dot for a tap, a new page on Space, and the
// picture (B) and the film (F ... F) of the page.
#include <filesystem>
#include <fstream>

#include <pixeltafel/tk/Tasten.h>

#include "beispiele/Beispielhilfe.h"

void malen(pixeltafel::Pixeltafel& pt);  // examples/malen.cpp

namespace {

using pixeltafel::tk::Taste;

// The pen, a circle of radius 3, centred on (200, 250) on a new page.
const std::vector<std::string> kStift = {
    "..###..",  //
    ".#...#.",  //
    "#.....#",  //
    "#.....#",  //
    "#.....#",  //
    ".#...#.",  //
    "..###..",
};

TEST(Malen, DerStiftZiehtEineLinieHinterSichHer) {
  beispielhilfe::Brett brett(malen);
  brett.WartenAufProgramm();
  EXPECT_TRUE(brett.Zeigt(197, 247, kStift));

  // Press on the pen; the first move starts the drag (the grab offset is
  // fixed there, (4, 3) from the pen's corner); then 30 to the right, and 30
  // down.
  auto& k = *brett.kopflos;
  k.Druecken(pixeltafel::tk::Maustaste::Primaer, 200, 250);
  k.Bewegen(201, 250);
  k.Bewegen(231, 250);
  k.Bewegen(231, 280);
  k.Loslassen(pixeltafel::tk::Maustaste::Primaer, 231, 280);
  k.Abwarten();

  EXPECT_EQ(brett.Position("stift"), std::make_pair(int64_t{227}, int64_t{277}));
  // The old pen is gone; the line starts at its centre ...
  EXPECT_TRUE(brett.Zeigt(195, 246,
                          {
                              "...........",
                              "...........",
                              "...........",
                              "...........",
                              ".....######",  // 250
                              "...........",
                              "...........",
                              "...........",
                              "...........",
                          }));
  // ... turns the corner at (230, 250) ...
  for (int64_t x = 200; x <= 230; ++x) EXPECT_TRUE(brett.Mal().Zelle(x, 250)) << "x " << x;
  EXPECT_TRUE(brett.Zeigt(228, 248, {".....", ".....", "###..", "..#..", "..#.."}));
  // ... and runs down into the pen, now centred on (230, 280).
  for (int64_t y = 250; y <= 280; ++y) EXPECT_TRUE(brett.Mal().Zelle(230, y)) << "y " << y;
  EXPECT_TRUE(brett.Zeigt(226, 275,
                          {
                              "....#....",
                              "....#....",
                              "...###...",
                              "..#.#.#..",
                              ".#..#..#.",
                              ".#..#..#.",  // 280
                              ".#.....#.",
                              "..#...#..",
                              "...###...",
                              ".........",
                          }));
}

TEST(Malen, EinTippenMachtEinenPunkt) {
  beispielhilfe::Brett brett(malen);
  brett.WartenAufProgramm();
  brett.kopflos->Tippen(199, 251);
  brett.kopflos->Abwarten();
  EXPECT_TRUE(brett.Zeigt(197, 247,
                          {
                              "..###..",
                              ".#...#.",
                              "#.....#",
                              "#..#..#",  // the dot at the pen's centre
                              "#.....#",
                              ".#...#.",
                              "..###..",
                          }));
}

TEST(Malen, NebenDemStiftMaltNichts) {
  beispielhilfe::Brett brett(malen);
  brett.WartenAufProgramm();
  const auto vorher = hilfen::SchwarzeZellen(brett.Mal().MatrixKopie());
  brett.kopflos->Ziehen(100, 100, 150, 150);
  brett.kopflos->Abwarten();
  EXPECT_EQ(hilfen::SchwarzeZellen(brett.Mal().MatrixKopie()), vorher);
}

TEST(Malen, DieLeertasteSchlaegtEinNeuesBlattAuf) {
  beispielhilfe::Brett brett(malen);
  brett.WartenAufProgramm();
  const auto leer = hilfen::SchwarzeZellen(brett.Mal().MatrixKopie());
  brett.Ziehen(200, 250, 300, 350);
  ASSERT_NE(brett.Position("stift"), std::make_pair(int64_t{197}, int64_t{247}));

  brett.kopflos->Taste(Taste::Space);
  brett.kopflos->Abwarten();
  // The same page as at the start: the pen back in the middle, no line.
  EXPECT_EQ(brett.Position("stift"), std::make_pair(int64_t{197}, int64_t{247}));
  EXPECT_EQ(hilfen::SchwarzeZellen(brett.Mal().MatrixKopie()), leer);
  EXPECT_EQ(brett.Mal().Klickbar().size(), 1u);
  EXPECT_EQ(brett.Mal().Objekte().size(), 1u);  // the hint at the bottom
  EXPECT_EQ(brett.kopflos->StatusText(), "Zieh den Stift!");
}

// The files land in the program's working folder; the test gives it one of
// its own.
TEST(Malen, BSpeichertDasBildUndFNimmtEinenFilmAuf) {
  namespace fs = std::filesystem;
  const fs::path vorher = fs::current_path();
  const fs::path ordner = fs::temp_directory_path() / "pixeltafel_malen_test";
  fs::remove_all(ordner);
  fs::create_directories(ordner);
  fs::current_path(ordner);
  const auto anfang = [](const fs::path& p, size_t n) {
    std::ifstream datei(p, std::ios::binary);
    std::string s(n, '\0');
    datei.read(s.data(), static_cast<std::streamsize>(n));
    return s;
  };
  {
    beispielhilfe::Brett brett(malen);
    brett.WartenAufProgramm();
    auto& k = *brett.kopflos;
    k.Taste(Taste::Zeichen, 0, "b");
    k.Abwarten();
    EXPECT_EQ(k.StatusText(), "Bild: malen.png");
    EXPECT_EQ(anfang("malen.png", 8), "\x89PNG\r\n\x1a\n");

    k.Taste(Taste::Zeichen, 0, "f");
    k.Abwarten();
    EXPECT_EQ(k.StatusText(), "Film läuft (F: Ende)");
    brett.Ziehen(200, 250, 300, 350);
    k.Taste(Taste::Zeichen, 0, "f");
    k.Abwarten();
    EXPECT_EQ(k.StatusText(), "Film: malen.gif");
    EXPECT_EQ(anfang("malen.gif", 6), "GIF89a");
  }
  fs::current_path(vorher);
  fs::remove_all(ordner);
}

}  // namespace
