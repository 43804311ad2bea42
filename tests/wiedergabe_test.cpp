// A session recorded on the board (Optionen::aufnahme) plays again on the
// headless display (Wiedergabe) to the same board at every step and the same
// transcript, and a program that does not repeat it is stopped at its first
// step that differs, with the region.
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include <pixeltafel/Pixeltafel.h>
#include <pixeltafel/Sitzung.h>
#include <pixeltafel/Testuhr.h>
#include <pixeltafel/Warten.h>
#include <pixeltafel/Wiedergabe.h>
#include <pixeltafel/tk/Kopflos.h>

namespace {

using namespace pixeltafel;
using pixeltafel::tk::Taste;

// What a program "prints": its lines, in order, from any of its threads.
struct Protokoll {
  std::mutex m;
  std::vector<std::string> zeilen;
  void Zeile(std::string z) {
    std::lock_guard<std::mutex> l(m);
    zeilen.push_back(std::move(z));
  }
  std::vector<std::string> Alle() {
    std::lock_guard<std::mutex> l(m);
    return zeilen;
  }
  bool Hat(const std::string& z) {
    std::lock_guard<std::mutex> l(m);
    for (const auto& s : zeilen) {
      if (s == z) return true;
    }
    return false;
  }
};

// The arrow keys turn the dot; Space lets the program go on where it waits.
struct Lenkung : TastaturInterface {
  explicit Lenkung(Protokoll& p) : protokoll(p) {}
  void TasteGedrueckt(const std::string& t) override {
    // Space comes while the program runs: its listener's line would race
    // with the program's own, in the session as in its replay.
    if (t != "Space") protokoll.Zeile("key " + t);
    std::lock_guard<std::mutex> l(m);
    if (t == "Left") dx = -1, dy = 0;
    if (t == "Right") dx = 1, dy = 0;
    if (t == "Up") dx = 0, dy = -1;
    if (t == "Down") dx = 0, dy = 1;
    if (t == "Space") weiter = true;
    cv.notify_all();
  }
  Protokoll& protokoll;
  std::mutex m;
  std::condition_variable_any cv;
  int dx = 1, dy = 0;
  bool weiter = false;
};

// A loop as a learner writes one: a dot leaves a trail, the arrow keys turn
// it, the clock's reading is written at the top every step, and after its
// eighth step it waits for Space, as a game waits for a key before its next
// round. `schritt` is how far a dot moves in a step.
void Spur(Pixeltafel& pt, Protokoll& p, int64_t schritt) {
  auto lenkung = std::make_shared<Lenkung>(p);
  pt.WillTasteninfo(lenkung);
  pt.StarteUhr();
  int64_t x = 50, y = 100;
  for (int n = 1;; ++n) {
    {
      std::lock_guard<std::mutex> l(lenkung->m);
      x += lenkung->dx * schritt;
      y += lenkung->dy * schritt;
    }
    pt.NeuerPunkt(x, y);
    const int64_t uhr = pt.LeseUhr();
    pt.NeuerText(10 + (n % 5) * 70, 20, std::to_string(uhr));
    p.Zeile("step " + std::to_string(n) + " at " + std::to_string(x) + "," + std::to_string(y) + " after " +
            std::to_string(uhr));
    if (n == 8) {
      p.Zeile("waiting");
      std::unique_lock<std::mutex> l(lenkung->m);
      WartenMitHalt(lenkung->cv, l, pt.Ende(), [&] { return lenkung->weiter; });
      p.Zeile("on");
    }
    pt.Pause(20);
  }
}

std::string Lesen(const std::filesystem::path& pfad) {
  std::ifstream ein(pfad, std::ios::binary);
  std::stringstream s;
  s << ein.rdbuf();
  return s.str();
}

class SitzungWiedergeben : public ::testing::Test {
 protected:
  // Plays the program in a session with its input (the test's hand on the
  // keys), recorded into `pfad`, and keeps its last board and transcript.
  void SetUp() override {
    auto uhr = std::make_shared<Testuhr>();
    uhr->Steuern();
    auto kopflos = std::make_shared<tk::Kopflos>();
    Optionen optionen;
    optionen.titel = "Spur";
    optionen.aufnahme = pfad.string();
    optionen.saat = 7;
    kopflos->Starten([&](Pixeltafel& pt) { Spur(pt, gespielt, 4); }, uhr, optionen);
    ASSERT_TRUE(uhr->WarteBisGehalten()) << "the program did not come to its first pause";
    kopflos->Taste(Taste::Down);  // while the program is held at a pause
    kopflos->Abwarten();
    ASSERT_TRUE(uhr->Takte(3));
    kopflos->Taste(Taste::Right);
    kopflos->Taste(Taste::F12);  // a mark
    kopflos->Abwarten();
    ASSERT_TRUE(uhr->Takte(3));  // at the seventh pause
    // The program runs its eighth step and waits for Space: that key comes
    // while it runs, not at a pause.
    uhr->Freigeben();
    ASSERT_TRUE(tk::Kopflos::BedingungAbwarten([&] { return gespielt.Hat("waiting"); }))
        << "the program did not come to its wait";
    uhr->Steuern();
    kopflos->Taste(Taste::Space);
    ASSERT_TRUE(uhr->WarteBisGehalten()) << "the program did not go on after Space";
    kopflos->Taste(Taste::Up);
    kopflos->Abwarten();
    ASSERT_TRUE(uhr->Takte(2));
    kopflos->Tafel().Mal->MatrixKopieren(*brett);
    kopflos->Ausschalten();
  }
  void TearDown() override { std::filesystem::remove(pfad); }

  const std::filesystem::path pfad =
      std::filesystem::temp_directory_path() /
      (std::string("wiedergabe_test_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
       ".txt");
  Protokoll gespielt;
  std::unique_ptr<Matrix> brett = std::make_unique<Matrix>();
};

TEST_F(SitzungWiedergeben, GleichesBrettBeiJedemSchrittUndGleichesProtokoll) {
  const std::string text = Lesen(pfad);
  // The file: the title, the seed, the steps, the input where it came.
  EXPECT_EQ(text.rfind("pixeltafel-sitzung 2\ntitel \"Spur\"\nzufall 7\n", 0), 0u) << text;
  EXPECT_NE(text.find("\nweiter\ntaste druecken Space "), std::string::npos) << text;
  EXPECT_NE(text.find("\nmarke\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nschliessen\nende\n"), std::string::npos) << text;

  Protokoll wieder;
  Wiedergabe wiedergabe([&](Pixeltafel& pt) { Spur(pt, wieder, 4); }, Wiedergabe::Datei(pfad.string()));
  ASSERT_TRUE(wiedergabe.BisZumEnde()) << wiedergabe.Abweichung();
  EXPECT_EQ(wiedergabe.Schritte(), 10u);
  EXPECT_EQ(wieder.Alle(), gespielt.Alle());
  auto nachher = std::make_unique<Matrix>();
  wiedergabe.Mal().MatrixKopieren(*nachher);
  for (int64_t x = 0; x < kBreite; ++x) {
    for (int64_t y = 0; y < kHoehe; ++y) {
      ASSERT_EQ(nachher->Punkte[x][y], brett->Punkte[x][y]) << "cell (" << x << ", " << y << ")";
    }
  }
  // Not a blank board that matched a blank board.
  EXPECT_TRUE(brett->Punkte[54][104]);
  EXPECT_FALSE(brett->Punkte[54][103]);
}

TEST_F(SitzungWiedergeben, BisZurMarkeHaeltNachDemSchrittMitIhr) {
  Protokoll wieder;
  Wiedergabe wiedergabe([&](Pixeltafel& pt) { Spur(pt, wieder, 4); }, Wiedergabe::Datei(pfad.string()));
  ASSERT_TRUE(wiedergabe.BisZurMarke()) << wiedergabe.Abweichung();
  EXPECT_EQ(wiedergabe.Schritte(), 5u);    // F12 came at the fourth pause
  EXPECT_FALSE(wiedergabe.BisZurMarke());  // no second mark: played to the end
  EXPECT_EQ(wiedergabe.Abweichung(), "");
}

TEST_F(SitzungWiedergeben, EinAndererLaufHaeltAmErstenSchrittDerAbweicht) {
  Protokoll wieder;
  // One cell further each step: the dot of the first step already stands
  // elsewhere.
  Wiedergabe wiedergabe([&](Pixeltafel& pt) { Spur(pt, wieder, 5); }, Wiedergabe::Datei(pfad.string()));
  EXPECT_FALSE(wiedergabe.BisZumEnde());
  EXPECT_EQ(wiedergabe.Abweichung(), "step 1: the board differs in columns 0 to 79, rows 100 to 199");
  EXPECT_EQ(wiedergabe.Schritte(), 0u);
}

TEST_F(SitzungWiedergeben, EineFehlerhafteDateiWirdNichtGespielt) {
  std::string text = Lesen(pfad);
  text.resize(text.size() - 5);  // "ende" cut off
  std::ofstream(pfad, std::ios::binary | std::ios::trunc) << text;
  try {
    Wiedergabe::Datei(pfad.string());
    ADD_FAILURE() << "a cut-off session was read";
  } catch (const sitzung::Lesefehler& f) {
    EXPECT_NE(std::string(f.what()).find("the file is cut off"), std::string::npos) << f.what();
  }
  EXPECT_THROW(Wiedergabe::Datei((pfad.parent_path() / "nicht_da" / "x.txt").string()), std::runtime_error);
}

}  // namespace
