// Keeping a picture of the board: the PNG of one moment and the GIF recording,
// each read back with a decoder of its own (stb_image, giflib's reader) and
// compared cell by cell with the board.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gif_lib.h>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb_image.h>

#include <hilfen/Raster.h>
#include <pixeltafel/Pixeltafel.h>
#include <pixeltafel/tk/Fenster.h>
#include <pixeltafel/tk/Kopflos.h>

namespace {

using namespace pixeltafel;
using namespace std::chrono_literals;
using hilfen::GleicheZellen;
namespace fs = std::filesystem;

std::vector<unsigned char> Lesen(const fs::path& pfad) {
  std::ifstream datei(pfad, std::ios::binary);
  return {std::istreambuf_iterator<char>(datei), std::istreambuf_iterator<char>()};
}

// A picture read from a file, as cells: black pixels are black cells.
// `fehler` says what did not fit the board's picture.
struct Gelesen {
  std::unique_ptr<Matrix> bild = std::make_unique<Matrix>();
  std::string fehler;
};

Gelesen PngLesen(const fs::path& pfad) {
  Gelesen g;
  const auto bytes = Lesen(pfad);
  int b = 0, h = 0, kanaele = 0;
  stbi_uc* pixel = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &b, &h, &kanaele, 1);
  if (!pixel) {
    g.fehler = std::string("not a PNG: ") + stbi_failure_reason();
    return g;
  }
  if (b != kBreite || h != kHoehe || kanaele != 1) {
    g.fehler =
        "size " + std::to_string(b) + "x" + std::to_string(h) + ", channels " + std::to_string(kanaele);
  } else {
    for (int y = 0; y < h && g.fehler.empty(); ++y) {
      for (int x = 0; x < b; ++x) {
        const stbi_uc p = pixel[y * b + x];
        if (p != 0 && p != 255) g.fehler = "grey pixel at " + std::to_string(x) + "," + std::to_string(y);
        g.bild->Punkte[x][y] = p == 0;
      }
    }
  }
  stbi_image_free(pixel);
  return g;
}

// A GIF read back: the picture after each frame, and each frame's delay.
struct Film {
  std::vector<Matrix> bilder;
  std::vector<int> verzoegerungen;  // hundredths of a second
  bool schleife = false;            // the looping block is there
  std::string fehler;
};

struct Lesepuffer {
  std::vector<unsigned char> bytes;
  size_t stelle = 0;
};

int GifLesen(GifFileType* gif, GifByteType* ziel, int n) {
  auto& p = *static_cast<Lesepuffer*>(gif->UserData);
  const size_t k = std::min(static_cast<size_t>(n), p.bytes.size() - p.stelle);
  std::memcpy(ziel, p.bytes.data() + p.stelle, k);
  p.stelle += k;
  return static_cast<int>(k);
}

Film FilmLesen(const fs::path& pfad) {
  Film film;
  Lesepuffer puffer{Lesen(pfad)};
  int fehler = 0;
  GifFileType* gif = DGifOpen(&puffer, GifLesen, &fehler);
  if (!gif) {
    film.fehler = std::string("not a GIF: ") + GifErrorString(fehler);
    return film;
  }
  if (DGifSlurp(gif) == GIF_ERROR) {
    film.fehler = std::string("damaged GIF: ") + GifErrorString(gif->Error);
  } else if (gif->SWidth != kBreite || gif->SHeight != kHoehe || !gif->SColorMap ||
             gif->SColorMap->ColorCount != 2) {
    film.fehler = "screen " + std::to_string(gif->SWidth) + "x" + std::to_string(gif->SHeight);
  }
  auto bild = std::make_unique<Matrix>();
  for (int i = 0; i < gif->ImageCount && film.fehler.empty(); ++i) {
    const SavedImage& s = gif->SavedImages[i];
    const GifImageDesc& d = s.ImageDesc;
    const ColorMapObject* farben = d.ColorMap ? d.ColorMap : gif->SColorMap;
    if (d.Left < 0 || d.Top < 0 || d.Left + d.Width > kBreite || d.Top + d.Height > kHoehe) {
      film.fehler = "frame " + std::to_string(i) + " leaves the screen";
      break;
    }
    for (int y = 0; y < d.Height; ++y) {
      for (int x = 0; x < d.Width; ++x) {
        const GifColorType& c = farben->Colors[s.RasterBits[y * d.Width + x]];
        bild->Punkte[d.Left + x][d.Top + y] = c.Red == 0 && c.Green == 0 && c.Blue == 0;
      }
    }
    GraphicsControlBlock steuer{};
    if (DGifSavedExtensionToGCB(gif, i, &steuer) == GIF_ERROR) film.fehler = "frame without delay";
    film.verzoegerungen.push_back(steuer.DelayTime);
    film.bilder.push_back(*bild);
    for (int e = 0; e + 1 < s.ExtensionBlockCount; ++e) {
      const ExtensionBlock& b = s.ExtensionBlocks[e];
      if (b.Function == APPLICATION_EXT_FUNC_CODE && b.ByteCount == 11 &&
          std::memcmp(b.Bytes, "NETSCAPE2.0", 11) == 0)
        film.schleife = true;
    }
  }
  DGifCloseFile(gif, &fehler);
  return film;
}

// Cells as the window shows them at zoom 1: with the frame around them.
std::unique_ptr<Matrix> MitRahmen(const Matrix& zellen) {
  auto m = std::make_unique<Matrix>(zellen);
  for (int64_t x = 0; x < kBreite; ++x) m->Punkte[x][0] = m->Punkte[x][kHoehe - 1] = true;
  for (int64_t y = 0; y < kHoehe; ++y) m->Punkte[0][y] = m->Punkte[kBreite - 1][y] = true;
  return m;
}

// The board's matrix as the window shows it at zoom 1.
std::unique_ptr<Matrix> Erwartet(const Pixeltafel& pt) { return MitRahmen(pt.Mal->MatrixKopie()); }

// What the window shows now, as cells: the headless display's picture of the
// board area at zoom 1 (made again, as a frame would be, only where the board
// asked for a repaint), black pixels as black cells.
std::unique_ptr<Matrix> Fensterzellen(tk::Kopflos& k) {
  const std::vector<uint16_t> bild = k.Bild();
  auto m = std::make_unique<Matrix>();
  for (int64_t x = 0; x < kBreite; ++x) {
    for (int64_t y = 0; y < kHoehe; ++y) {
      m->Punkte[x][y] = bild[static_cast<size_t>(y) * tk::kInhaltBreite + static_cast<size_t>(x)] == kSchwarz;
    }
  }
  return m;
}

class BildTest : public ::testing::Test {
 protected:
  BildTest() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    ordner = fs::temp_directory_path() / ("pixeltafel_bild_" + std::string(info->name()));
    fs::remove_all(ordner);
    fs::create_directories(ordner);
    k->Starten([](Pixeltafel&) {}, zeit);
  }
  ~BildTest() override {
    k->Ausschalten();
    std::error_code egal;
    fs::remove_all(ordner, egal);
  }
  Pixeltafel& pt() { return k->Tafel(); }
  std::string Datei(const std::string& name) const { return (ordner / name).string(); }

  fs::path ordner;
  std::shared_ptr<Testzeit> zeit = std::make_shared<Testzeit>();
  std::shared_ptr<tk::Kopflos> k = std::make_shared<tk::Kopflos>();
  std::shared_ptr<hilfen::Aufnahme> hoerer = std::make_shared<hilfen::Aufnahme>();
};

// A small drawing in the board's top-left corner, so that the corner's
// golden raster shows shape and frame together, and shapes of every kind
// elsewhere for the whole-board comparison.
void Zeichnen(Pixeltafel& pt, const std::shared_ptr<MausInterface>& hoerer) {
  pt.NeuesRechteck(2, 2, 3, 2);
  pt.NeueLinie(20, 480, 390, 30);
  pt.NeuerKreisInteraktiv(hoerer, "k", 200, 250, 60);
  pt.NeuerTextInteraktiv(hoerer, "t", 40, 100, "Tafel");
  pt.NeuerPunktInteraktiv(hoerer, "p", 398, 498);
}

TEST_F(BildTest, PngZeigtDieTafelMitIhremRahmen) {
  Zeichnen(pt(), hoerer);
  ASSERT_TRUE(pt().SpeichereBild(Datei("tafel.png")));

  const Gelesen png = PngLesen(Datei("tafel.png"));
  ASSERT_EQ(png.fehler, "");
  EXPECT_TRUE(hilfen::GleichesBild(*png.bild, 0, 0,
                                   {"#######",  //
                                    "#......",  //
                                    "#.####.",  //
                                    "#.#..#.",  //
                                    "#.####.",  //
                                    "#......"}));
  EXPECT_TRUE(hilfen::GleichesBild(*png.bild, 396, 496, {"...#", "...#", "..##", "####"}));
  EXPECT_TRUE(GleicheZellen(*png.bild, *Erwartet(pt())));
}

// While drawing is off (StoppeZeichnen until StarteZeichnen) the window goes
// on showing the last picture drawn until something repaints the board. A
// saved picture and a recording's first frame show what the window shows;
// the cells and the matrix copy are the board's matrix, which is the
// background alone until drawing is on again.
TEST_F(BildTest, BeiAusgeschaltetemZeichnenZeigtJedesBildWasDasFensterZeigt) {
  Zeichnen(pt(), hoerer);
  const auto gezeichnet = Erwartet(pt());
  ASSERT_TRUE(GleicheZellen(*Fensterzellen(*k), *gezeichnet));
  pt().StoppeZeichnen();
  pt().NeuerKreisInteraktiv(hoerer, "spaeter", 300, 100, 20);  // the lists change only
  ASSERT_TRUE(GleicheZellen(*Fensterzellen(*k), *gezeichnet)) << "the window shows the drawing";

  ASSERT_TRUE(pt().SpeichereBild(Datei("aus.png")));
  const Gelesen png = PngLesen(Datei("aus.png"));
  ASSERT_EQ(png.fehler, "");
  EXPECT_TRUE(GleicheZellen(*png.bild, *gezeichnet)) << "the saved picture";
  ASSERT_TRUE(pt().StarteAufnahme(Datei("aus.gif")));

  const auto hintergrund = MitRahmen(*std::make_unique<Matrix>());
  EXPECT_FALSE(pt().Mal->Zelle(260, 250)) << "a cell of the drawn circle";
  EXPECT_TRUE(GleicheZellen(*Erwartet(pt()), *hintergrund)) << "the matrix copy";

  // A repaint while drawing is off shows the background alone, in the window,
  // the recording and every picture taken then.
  zeit->Vorstellen(100ms);
  pt().Mal->Repaint();
  EXPECT_TRUE(GleicheZellen(*Fensterzellen(*k), *hintergrund)) << "the window after a repaint";
  ASSERT_TRUE(pt().SpeichereBild(Datei("neu.png")));
  EXPECT_TRUE(GleicheZellen(*PngLesen(Datei("neu.png")).bild, *hintergrund)) << "after a repaint";

  // Drawing on: everything, with the circle added meanwhile, everywhere.
  zeit->Vorstellen(100ms);
  pt().StarteZeichnen();
  EXPECT_TRUE(pt().Mal->Zelle(260, 250));
  EXPECT_TRUE(pt().Mal->Zelle(320, 100));
  const auto alles = Erwartet(pt());
  EXPECT_TRUE(GleicheZellen(*Fensterzellen(*k), *alles)) << "the window with drawing on";
  ASSERT_TRUE(pt().SpeichereBild(Datei("an.png")));
  EXPECT_TRUE(GleicheZellen(*PngLesen(Datei("an.png")).bild, *alles)) << "the saved picture with drawing on";

  zeit->Vorstellen(100ms);
  ASSERT_TRUE(pt().BeendeAufnahme());
  const Film film = FilmLesen(Datei("aus.gif"));
  ASSERT_EQ(film.fehler, "");
  ASSERT_EQ(film.bilder.size(), 3u);
  EXPECT_TRUE(GleicheZellen(film.bilder[0], *gezeichnet)) << "the recording's first frame";
  EXPECT_TRUE(GleicheZellen(film.bilder[1], *hintergrund)) << "the frame of the repaint";
  EXPECT_TRUE(GleicheZellen(film.bilder[2], *alles)) << "the frame of drawing on";
}

// A path that cannot be written gives false, for a picture and for a
// recording alike, and leaves the board as it was.
TEST_F(BildTest, UnschreibbarerPfadGibtFalse) {
  pt().NeuesRechteck(10, 10, 5, 5);
  const std::string fehlt = (ordner / "fehlt" / "bild").string();
  for (const std::string& pfad : {std::string(), ordner.string(), fehlt}) {
    SCOPED_TRACE("path \"" + pfad + "\"");
    EXPECT_FALSE(pt().SpeichereBild(pfad));
    EXPECT_FALSE(pt().StarteAufnahme(pfad));
    EXPECT_FALSE(pt().AufnahmeLaeuft());
    EXPECT_FALSE(pt().BeendeAufnahme());
  }
  EXPECT_FALSE(fs::exists(ordner / "fehlt"));
  EXPECT_TRUE(pt().Mal->Zelle(10, 10));
}

// A second start while one runs is refused and does not disturb it; an end
// without a start does nothing.
TEST_F(BildTest, AufnahmeStartUndEndeNurPaarweise) {
  EXPECT_FALSE(pt().BeendeAufnahme());
  ASSERT_TRUE(pt().StarteAufnahme(Datei("a.gif")));
  EXPECT_FALSE(pt().StarteAufnahme(Datei("b.gif")));
  EXPECT_FALSE(fs::exists(ordner / "b.gif"));
  EXPECT_TRUE(pt().AufnahmeLaeuft());
  zeit->Vorstellen(100ms);
  pt().NeuesRechteck(10, 10, 5, 5);
  zeit->Vorstellen(100ms);
  EXPECT_TRUE(pt().BeendeAufnahme());
  EXPECT_FALSE(pt().AufnahmeLaeuft());
  EXPECT_FALSE(pt().BeendeAufnahme());

  const Film film = FilmLesen(Datei("a.gif"));
  ASSERT_EQ(film.fehler, "");
  EXPECT_EQ(film.verzoegerungen, (std::vector<int>{10, 10}));
  // And the board records again afterwards, into a new file.
  EXPECT_TRUE(pt().StarteAufnahme(Datei("b.gif")));
  EXPECT_TRUE(pt().BeendeAufnahme());
  EXPECT_EQ(FilmLesen(Datei("b.gif")).fehler, "");
}

// Each change of the picture becomes a frame that lasts until the next one,
// by the board's clock; a change that leaves the picture as it was adds no
// frame, and a picture replaced within a hundredth of a second never shows.
TEST_F(BildTest, GifHatEinBildJeAenderungMitIhrerDauer) {
  std::vector<std::unique_ptr<Matrix>> soll;
  ASSERT_TRUE(pt().StarteAufnahme(Datei("film.gif")));
  soll.push_back(Erwartet(pt()));  // 0 ms: the empty board
  zeit->Vorstellen(50ms);
  pt().NeuesRechteck(10, 10, 30, 20);
  soll.push_back(Erwartet(pt()));  // 50 ms
  zeit->Vorstellen(120ms);
  pt().NeueLinie(0, 0, 399, 499);  // 170 ms: replaced 3 ms later
  zeit->Vorstellen(3ms);
  pt().NeuerKreisInteraktiv(hoerer, "k", 300, 100, 40);
  soll.push_back(Erwartet(pt()));  // 173 ms
  zeit->Vorstellen(30ms);
  pt().NeuesRechteck(10, 10, 30, 20);  // the same cells again: no frame
  zeit->Vorstellen(170ms);
  pt().LoescheObjekt(hoerer.get(), "k");
  soll.push_back(Erwartet(pt()));  // 373 ms
  zeit->Vorstellen(1000ms);
  ASSERT_TRUE(pt().BeendeAufnahme());  // 1373 ms

  const Film film = FilmLesen(Datei("film.gif"));
  ASSERT_EQ(film.fehler, "");
  EXPECT_TRUE(film.schleife);
  // 173 ms round to 17 hundredths, 373 ms to 37: the delays add up to the
  // recording's length.
  EXPECT_EQ(film.verzoegerungen, (std::vector<int>{5, 12, 20, 100}));
  ASSERT_EQ(film.bilder.size(), soll.size());
  for (size_t i = 0; i < soll.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    EXPECT_TRUE(GleicheZellen(film.bilder[i], *soll[i]));
  }
}

// Delays are whole hundredths: a picture changed every 15 ms alternates 2 and
// 1, so that the film keeps the board's pace instead of drifting.
TEST_F(BildTest, VerzoegerungenHaltenSchrittMitDerUhr) {
  ASSERT_TRUE(pt().StarteAufnahme(Datei("takt.gif")));
  for (int64_t i = 0; i < 3; ++i) {
    zeit->Vorstellen(15ms);
    pt().NeuesRechteck(10 + 20 * i, 10, 10, 10);
  }
  zeit->Vorstellen(15ms);
  ASSERT_TRUE(pt().BeendeAufnahme());

  const Film film = FilmLesen(Datei("takt.gif"));
  ASSERT_EQ(film.fehler, "");
  EXPECT_EQ(film.verzoegerungen, (std::vector<int>{2, 1, 2, 1}));
}

// A picture that stays longer than one frame's delay can say (655.35 s) goes
// on in further frames; the file's delays still add up to the time it stood.
TEST_F(BildTest, LangesStehenbleibenUeberschreitetKeineVerzoegerung) {
  ASSERT_TRUE(pt().StarteAufnahme(Datei("lang.gif")));
  pt().NeuesRechteck(10, 10, 30, 20);
  zeit->Vorstellen(1500s);
  pt().NeuesRechteck(50, 50, 30, 20);
  zeit->Vorstellen(10ms);
  ASSERT_TRUE(pt().BeendeAufnahme());

  const Film film = FilmLesen(Datei("lang.gif"));
  ASSERT_EQ(film.fehler, "");
  EXPECT_EQ(film.verzoegerungen, (std::vector<int>{65535, 65535, 18930, 1}));
  ASSERT_FALSE(film.bilder.empty());
  EXPECT_TRUE(GleicheZellen(film.bilder.back(), *Erwartet(pt())));
}

// A clock that jumps to the end of time (a test's virtual clock can) gives a
// film whose picture lasts a day, and the recording ends.
TEST_F(BildTest, EinUhrsprungAnsEndeDerZeitEndetDieAufnahme) {
  ASSERT_TRUE(pt().StarteAufnahme(Datei("sprung.gif")));
  pt().NeuesRechteck(10, 10, 30, 20);
  zeit->Vorstellen(std::chrono::nanoseconds::max());
  ASSERT_TRUE(pt().BeendeAufnahme());

  const Film film = FilmLesen(Datei("sprung.gif"));
  ASSERT_EQ(film.fehler, "");
  int64_t summe = 0;
  for (int v : film.verzoegerungen) summe += v;
  EXPECT_EQ(summe, 100 * 60 * 60 * 24);
}

// A recording left running ends with the window, as a whole file.
TEST_F(BildTest, SchliessenBeendetDieAufnahme) {
  ASSERT_TRUE(pt().StarteAufnahme(Datei("offen.gif")));
  zeit->Vorstellen(40ms);
  pt().NeuesRechteck(10, 10, 30, 20);
  const auto soll = Erwartet(pt());
  zeit->Vorstellen(60ms);
  k->Ausschalten();

  const Film film = FilmLesen(Datei("offen.gif"));
  ASSERT_EQ(film.fehler, "");
  EXPECT_EQ(film.verzoegerungen, (std::vector<int>{4, 6}));
  ASSERT_EQ(film.bilder.size(), 2u);
  EXPECT_TRUE(GleicheZellen(film.bilder.back(), *soll));
}

// Threads that draw at once while the board records: every frame in the file
// is a picture the board had (each shape drawn whole or not at all), and
// the last is the board's last.
TEST_F(BildTest, AufnahmeUnterGleichzeitigemZeichnen) {
  zeit->SetzeSchritt(1ms);  // every reading of the clock moves it on
  ASSERT_TRUE(pt().StarteAufnahme(Datei("viele.gif")));
  constexpr int kJeFaden = 60;
  std::vector<std::thread> faeden;
  for (int f = 0; f < 2; ++f) {
    faeden.emplace_back([this, f] {
      for (int i = 0; i < kJeFaden; ++i) pt().NeuesRechteck(20 + 180 * f, 20 + 7 * i, 150, 3);
    });
  }
  for (auto& t : faeden) t.join();
  ASSERT_TRUE(pt().BeendeAufnahme());

  const Film film = FilmLesen(Datei("viele.gif"));
  ASSERT_EQ(film.fehler, "");
  ASSERT_FALSE(film.bilder.empty());
  for (size_t i = 0; i < film.bilder.size(); ++i) {
    const Matrix& b = film.bilder[i];
    for (int f = 0; f < 2; ++f) {
      for (int r = 0; r < kJeFaden; ++r) {
        // A rectangle's top-left and bottom-right corners come together.
        ASSERT_EQ(b.Punkte[20 + 180 * f][20 + 7 * r], b.Punkte[170 + 180 * f][23 + 7 * r])
            << "frame " << i << " shows half a rectangle";
      }
    }
  }
  EXPECT_TRUE(GleicheZellen(film.bilder.back(), *Erwartet(pt())));
}

}  // namespace
