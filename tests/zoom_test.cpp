// The zoom entry and the wheel, through a headless board: accepted values,
// rejected texts with their immediate write-back, the one-decimal nesting,
// the keyword steps at the limits, and what reaches the raster.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <regex>
#include <string>
#include <thread>

#include <hilfen/Raster.h>
#include <pixeltafel/Pixeltafel.h>
#include <pixeltafel/tk/Eingabefeld.h>
#include <pixeltafel/tk/Kopflos.h>
#include <pixeltafel/tk/Raster.h>

namespace {

using namespace pixeltafel;

class ZoomTest : public ::testing::Test {
 protected:
  ZoomTest() {
    k->Starten([](Pixeltafel&) {}, std::make_shared<Testzeit>());
  }
  ~ZoomTest() override { k->Ausschalten(); }

  // Types `text` over the entry's whole text and waits for the handler.
  void Tippen(const std::string& text) {
    k->Eintippen(text);
    k->Abwarten();
  }
  float Zoom() { return k->Tafel().Zoom(); }
  bool RasterMarkiert() { return k->Fensterobjekt().HoleInhalt().raster->Markiert(); }

  std::shared_ptr<tk::Kopflos> k = std::make_shared<tk::Kopflos>();
};

TEST_F(ZoomTest, AnfangszustandLeeresFeldMitPlatzhalter) {
  EXPECT_EQ(k->FeldText(), "");
  EXPECT_EQ(k->Fensterobjekt().HoleInhalt().zoomfeld->Platzhalter(), "1.0");
  EXPECT_FLOAT_EQ(Zoom(), 1.0f);
  EXPECT_FLOAT_EQ(k->Tafel().Mal->Zoom(), 1.0f);
}

TEST_F(ZoomTest, EingetippteTexte) {
  struct Fall {
    const char* vorher;  // typed first (nullptr: the empty start)
    const char* text;
    float zoom;
    const char* feld;
  };
  const Fall faelle[] = {
      {nullptr, "2", 2.0f, "2.0"},
      // The one-decimal write-back re-enters the handler and wins.
      {nullptr, "1.25", 1.2f, "1.2"},
      {nullptr, "1.35", 1.4f, "1.4"},  // 1.35f lies just above 1.35
      {"1.0", "1.02", 1.0f, "1.0"},
      {nullptr, "0.1", 0.1f, "0.1"},
      {nullptr, "29.9", 29.9f, "29.9"},
      {nullptr, "29.99", 29.99f, "30.0"},  // accepted; its write-back 30.0 is then rejected
      {nullptr, "+2", 2.0f, "2.0"},
      {nullptr, "2e0", 2.0f, "2.0"},
      {nullptr, ".5", 0.5f, "0.5"},
      {nullptr, "3.", 3.0f, "3.0"},
      {nullptr, "0002.50", 2.5f, "2.5"},
      // Rejected: the entry shows the zoom in force again at once.
      {nullptr, "30", 1.0f, "1.0"},
      {nullptr, "0.09", 1.0f, "1.0"},
      {nullptr, "-1", 1.0f, "1.0"},
      {nullptr, "abc", 1.0f, "1.0"},
      {nullptr, "1,5", 1.0f, "1.0"},
      {nullptr, "NaN", 1.0f, "1.0"},
      {nullptr, "inf", 1.0f, "1.0"},
      {nullptr, "0x2", 1.0f, "1.0"},
      {nullptr, " 2", 1.0f, "1.0"},
      {nullptr, "2 ", 1.0f, "1.0"},
      {nullptr, "e5", 1.0f, "1.0"},
      {nullptr, "2e", 1.0f, "1.0"},
      {nullptr, ".", 1.0f, "1.0"},
      {nullptr, "1e999", 1.0f, "1.0"},
      {nullptr, "plusminus", 1.0f, "1.0"},
      {"2", "", 2.0f, "2.0"},  // everything deleted
      {"2", "2.0x", 2.0f, "2.0"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(std::string("typed '") + f.text + "'");
    tk::Kopflos einzeln;
    einzeln.Starten([](Pixeltafel&) {}, std::make_shared<Testzeit>());
    if (f.vorher) einzeln.Eintippen(f.vorher);
    einzeln.Abwarten();
    einzeln.Eintippen(f.text);
    einzeln.Abwarten();
    EXPECT_FLOAT_EQ(einzeln.Tafel().Zoom(), f.zoom);
    EXPECT_FLOAT_EQ(einzeln.Tafel().Mal->Zoom(), f.zoom);
    EXPECT_EQ(einzeln.FeldText(), f.feld);
  }
}

// Typing faster than the handlers run: the handler of "1.0" finds "1.02"
// already in the entry and stands aside; the one of "1.02" decides.
TEST_F(ZoomTest, SchnellesTippenEndetBeimAngezeigtenWert) {
  k->Eintippen("1.0");
  k->Eintippen("1.02");
  k->Abwarten();
  EXPECT_FLOAT_EQ(Zoom(), 1.0f);
  EXPECT_EQ(k->FeldText(), "1.0");
}

TEST_F(ZoomTest, RadSchrittUndGrenzen) {
  struct Fall {
    const char* start;
    int rasten;  // positive: away from the user
    float dx;
    float zoom;
    const char* feld;
  };
  const Fall faelle[] = {
      {"1.0", 3, 0, 0.7f, "0.7"},     {"1.0", -2, 0, 1.2f, "1.2"},
      {"1.0", 0, 10, 1.1f, "1.1"},     // a horizontal wheel steps up
      {"29.9", -1, 0, 29.9f, "29.9"},  // 29.9f + 0.1f is 30 in float
      {"0.1", 1, 0, 0.1f, "0.1"},      // would be 0
      {"0.2", 1, 0, 0.1f, "0.1"},     {"0.2", 2, 0, 0.1f, "0.1"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(std::string("from ") + f.start + " notches " + std::to_string(f.rasten));
    tk::Kopflos einzeln;
    einzeln.Starten([](Pixeltafel&) {}, std::make_shared<Testzeit>());
    einzeln.Eintippen(f.start);
    einzeln.Abwarten();
    einzeln.Rad(f.rasten, 200, 250, f.dx);  // on the calling thread: no Abwarten needed
    EXPECT_FLOAT_EQ(einzeln.Tafel().Zoom(), f.zoom);
    EXPECT_EQ(einzeln.FeldText(), f.feld);
  }
}

// Many notches at once end where as many single notches end, and every
// notch past a limit costs nothing: the zoom handler runs for the steps that
// reach the limit, and once more to find it there. (Each handler call here is
// counted; past a bound the count throws, ending the turn.)
TEST(ZoomRad, VieleRastenEndenWieEinzelneUndKostenAnDerGrenzeNichts) {
  struct Fall {
    const char* start;
    int rasten;
    float y;  // 530: over the toolbar
  };
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  const Fall faelle[] = {
      {"1.0", kMax, 250}, {"1.0", kMin, 250}, {"1.0", kMin + 1, 250}, {"29.9", kMin, 250}, {"0.1", kMax, 250},
      {"29.7", -5, 250},  {"0.3", 7, 250},    {"1.0", 5, 250},        {"1.0", -5, 250},    {"1.0", kMax, 530},
  };
  struct Zuviele {};
  constexpr int kHoechstensAufrufe = 1000;  // 0.1 to 29.9 is 298 steps, two calls each
  for (const auto& f : faelle) {
    SCOPED_TRACE(std::string("from ") + f.start + " notches " + std::to_string(f.rasten) + " at y " +
                 std::to_string(f.y));
    // Single notches: 400 reach either limit from anywhere.
    tk::Kopflos einzeln;
    einzeln.Starten([](Pixeltafel&) {}, std::make_shared<Testzeit>());
    einzeln.Eintippen(f.start);
    einzeln.Abwarten();
    const int richtung = f.rasten > 0 ? 1 : -1;
    for (int i = 0; i < 400 && i < std::abs(static_cast<int64_t>(f.rasten)); ++i)
      einzeln.Rad(richtung, 200, f.y);

    tk::Kopflos ganz;
    ganz.Starten([](Pixeltafel&) {}, std::make_shared<Testzeit>());
    ganz.Eintippen(f.start);
    ganz.Abwarten();
    int aufrufe = 0;
    Pixeltafel& tafel = ganz.Tafel();
    ganz.Fensterobjekt().HoleInhalt().zoomfeld->SetzeAenderung([&](const std::string& s) {
      if (++aufrufe > kHoechstensAufrufe) throw Zuviele{};
      tafel.ZoomAendern(s);
    });
    try {
      ganz.Rad(f.rasten, 200, f.y);
    } catch (const Zuviele&) {
      ADD_FAILURE() << "the zoom handler ran more than " << kHoechstensAufrufe << " times";
    }
    EXPECT_FLOAT_EQ(ganz.Tafel().Zoom(), einzeln.Tafel().Zoom());
    EXPECT_EQ(ganz.FeldText(), einzeln.FeldText());
  }
}

TEST_F(ZoomTest, RadUeberDerLeisteZoomtNicht) {
  k->Rad(3, 200, 530);
  EXPECT_FLOAT_EQ(Zoom(), 1.0f);
  EXPECT_EQ(k->FeldText(), "");
}

TEST_F(ZoomTest, AngenommenerZoomErneuertDasBild) {
  k->Bild();
  ASSERT_FALSE(RasterMarkiert());
  Tippen("2");
  EXPECT_TRUE(RasterMarkiert());
  // Cells of 2 x 2 pixels: the frame's top row and left column are 2 thick.
  EXPECT_TRUE(hilfen::GleichesGrauBild(k->Bild(), tk::kInhaltBreite, tk::kFlaecheHoehe, 0, 0,
                                       {
                                           "#####",
                                           "#####",
                                           "##...",
                                           "##...",
                                       }));
}

TEST_F(ZoomTest, AbgelehnterSchrittOhneTextaenderungErneuertNichts) {
  Tippen("29.9");
  k->Bild();
  k->Rad(-1);  // "plus" rejected, the entry already shows 29.9
  EXPECT_FALSE(RasterMarkiert());
  EXPECT_FLOAT_EQ(Zoom(), 29.9f);
}

// The wheel (this thread) and typed text (the UI event thread) run the
// handler at the same time; it is serialised, and at rest the entry shows
// the zoom in force.
TEST_F(ZoomTest, RadUndTippenGleichzeitig) {
  std::thread tipper([&] {
    for (int i = 0; i < 200; ++i) k->Eintippen(i % 2 ? "2.5" : "1.5");
  });
  for (int i = 0; i < 200; ++i) k->Rad(i % 3 ? 1 : -1);
  tipper.join();
  k->Abwarten();
  // The entry shows one decimal, and that very value is the zoom (a wheel
  // step's write-back re-enters the handler and is taken as typed).
  const std::string feld = k->FeldText();
  ASSERT_TRUE(std::regex_match(feld, std::regex("[0-9]+\\.[0-9]"))) << feld;
  EXPECT_FLOAT_EQ(std::stof(feld), Zoom());
  EXPECT_FLOAT_EQ(k->Tafel().Mal->Zoom(), Zoom());
}

}  // namespace
