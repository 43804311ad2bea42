// The run function's life on the board: the test clock holding it at its
// pauses, what a program or a listener throws, the board without a display,
// and closing the window under a program that pauses, waits or never pauses.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <hilfen/Raster.h>
#include <pixeltafel/Pixeltafel.h>
#include <pixeltafel/Testuhr.h>
#include <pixeltafel/Warten.h>
#include <pixeltafel/tk/Anzeige.h>
#include <pixeltafel/tk/Fenster.h>
#include <pixeltafel/tk/Kopflos.h>

namespace {

using namespace pixeltafel;
using namespace std::chrono_literals;

constexpr int W = tk::kInhaltBreite;
constexpr int H = tk::kFlaecheHoehe;

// How many threads the process has now: on Linux, where each is an entry of
// /proc/self/task; nothing elsewhere. A thread appears there as soon as its
// constructor has returned, so a task that should not exist is seen without
// waiting for it to do anything.
std::optional<size_t> Faeden() {
#ifdef __linux__
  size_t n = 0;
  for ([[maybe_unused]] const auto& eintrag : std::filesystem::directory_iterator("/proc/self/task")) ++n;
  return n;
#else
  return std::nullopt;
#endif
}

// A program that runs on, held at every Pause by the test clock: the test
// looks between two steps of its choice, and time moves by the pauses alone.
TEST(TafelTestuhr, HaeltDasProgrammAnJederPause) {
  auto uhr = std::make_shared<Testuhr>();
  uhr->Steuern();
  auto k = std::make_shared<tk::Kopflos>();
  std::atomic<int> listenerPausen{0};
  struct Hoerer : TastaturInterface {
    Pixeltafel* pt;
    std::atomic<int>* pausen;
    void TasteGedrueckt(const std::string&) override {
      pt->Pause(5);  // on the UI event thread: not held
      ++*pausen;
    }
  };
  k->Starten(
      [&](Pixeltafel& pt) {
        auto h = std::make_shared<Hoerer>();
        h->pt = &pt;
        h->pausen = &listenerPausen;
        pt.WillTasteninfo(h);
        for (int schritt = 1;; ++schritt) {
          pt.TextZeigen("Schritt " + std::to_string(schritt));
          pt.Pause(20);
        }
      },
      uhr);
  ASSERT_TRUE(uhr->WarteBisGehalten()) << "the program never reached its first Pause";
  EXPECT_EQ(k->StatusText(), "Schritt 1");
  ASSERT_TRUE(uhr->Takte(3));
  EXPECT_EQ(k->StatusText(), "Schritt 4");
  EXPECT_EQ(uhr->Durch(), 3u);
  EXPECT_EQ(k->Tafel().Zeit().Jetzt(), std::chrono::milliseconds(60));
  // Only the program's task is held: a listener's Pause passes.
  k->Taste(tk::Taste::Space);
  EXPECT_TRUE(tk::Kopflos::BedingungAbwarten([&] { return listenerPausen == 1; }))
      << "the listener's Pause was held";
  EXPECT_EQ(k->StatusText(), "Schritt 4");
  k->Ausschalten();
}

TEST(TafelPause, PauseSchlaeftAufDemZeitgeber) {
  auto zeit = std::make_shared<Testzeit>();
  std::atomic<bool> fertig{false};
  tk::Kopflos k;
  k.Starten(
      [&](Pixeltafel& pt) {
        pt.Pause(1500);
        pt.Pause(0);
        pt.Pause(-20);
        fertig = true;
      },
      zeit);
  ASSERT_TRUE(tk::Kopflos::BedingungAbwarten([&] { return fertig.load(); })) << "the program hangs in Pause";
  EXPECT_EQ(zeit->Jetzt(), 1500ms);
  k.Ausschalten();
}

// Closing ends NewPixeltafel although the program loops in Pause: the next
// Pause throws, the program unwinds, the board catches it.
TEST(TafelSchliessen, ProgrammInPauseEndet) {
  std::atomic<bool> pausiert{false};
  std::atomic<bool> abgewickelt{false};
  struct Wache {
    std::atomic<bool>& b;
    ~Wache() { b = true; }
  };
  tk::Kopflos k;
  k.Starten([&](Pixeltafel& pt) {
    Wache w{abgewickelt};
    for (;;) {
      pt.Pause(20);
      pausiert = true;
    }
  });
  ASSERT_TRUE(k.BedingungAbwarten([&] { return pausiert.load(); }))
      << "the program never came back from Pause";
  k.Ausschalten();
  // On a loaded machine the program may unwind only after the board's
  // bounded farewell wait has left it behind: it must still unwind.
  EXPECT_TRUE(k.BedingungAbwarten([&] { return abgewickelt.load(); }, 10s)) << "the program did not unwind";
  EXPECT_THROW(k.Tafel().Pause(1), TafelGeschlossen);
  EXPECT_TRUE(k.Tafel().Ende().stop_requested());
}

// The clock task ends with the window, and a start after closing starts no
// new task: the label no longer moves.
TEST(TafelSchliessen, UhrEndetMitDemFenster) {
  auto zeit = std::make_shared<Testzeit>();
  tk::Kopflos k;
  k.Starten([](Pixeltafel& pt) { pt.StarteUhr(); }, zeit);
  zeit->Vorstellen(3s);
  k.Ausschalten();
  Pixeltafel& pt = k.Tafel();
  const std::string label = k.UhrText();
  pt.StoppeUhr();
  const auto vorher = Faeden();
  pt.StarteUhr();
  EXPECT_EQ(Faeden(), vorher) << "a clock task was started after the window closed";
  EXPECT_TRUE(pt.TimerLaeuft());
  zeit->Vorstellen(5s);
  EXPECT_EQ(k.UhrText(), label);
  EXPECT_EQ(pt.LeseUhr(), 5000);
}

// A board needs a display: without one NewPixeltafel answers nullptr at once
// and never runs the program, in a debug build as in a release build.
TEST(TafelBau, OhneAnzeigeKeineTafel) {
  bool gelaufen = false;
  EXPECT_EQ(NewPixeltafel([&](Pixeltafel&) { gelaufen = true; }, Optionen{}), nullptr);
  EXPECT_FALSE(gelaufen);
}

// The window's title: the program's own name from the options, "Pixeltafel"
// when none (or an empty one) is given. The display reads it as it opens.
TEST(TafelTitel, AusDenOptionen) {
  struct Fall {
    std::optional<std::string> titel;
    std::string gezeigt;
  };
  const Fall faelle[] = {{std::nullopt, "Pixeltafel"}, {"Snake", "Snake"}, {"", "Pixeltafel"}};
  // A display that reads the title and closes at once.
  struct Titelleser : tk::Anzeige {
    void Laufen(tk::Fenster& f) override { gelesen = f.Titel(); }
    void Wecken() override {}
    void Schliessen() override {}
    std::string gelesen;
  };
  for (const auto& fall : faelle) {
    auto anzeige = std::make_shared<Titelleser>();
    Optionen optionen{anzeige, std::make_shared<Testzeit>()};
    if (fall.titel) optionen.titel = *fall.titel;
    auto tafel = NewPixeltafel([](Pixeltafel&) {}, optionen);
    ASSERT_TRUE(tafel);
    EXPECT_EQ(anzeige->gelesen, fall.gezeigt) << "titel " << fall.titel.value_or("(none)");
    EXPECT_EQ(tafel->Fenster->Titel(), fall.gezeigt);
  }
}

// What a program may throw, and the text the board reports it with.
struct Wurf {
  const char* name;
  std::function<void()> werfen;
  const char* text;
};
const Wurf kWuerfe[] = {
    {"std::exception", [] { throw std::runtime_error("kaputt"); }, "kaputt"},
    {"anything else, by its type", [] { throw 7; }, "an exception of type int"},
};

// A listener's exception does not stop the events after it, and it is not
// swallowed either: one line on stderr names the handler and the exception.
TEST(TafelFehler, AusnahmeEinesHoerersWirdGemeldetUndDasNaechsteEreignisKommtAn) {
  for (const Wurf& f : kWuerfe) {
    SCOPED_TRACE(f.name);
    auto hoerer = std::make_shared<hilfen::Aufnahme>();
    std::atomic<int> aufrufe{0};
    hoerer->nachAufruf = [&](const std::string&) {
      if (aufrufe++ == 0) f.werfen();
    };
    tk::Kopflos k;
    k.Starten([](Pixeltafel&) {});
    k.WartenAufProgramm();
    k.Tafel().NeuesRechteckInteraktiv(hoerer, "r", 0, 0, 50, 50);
    testing::internal::CaptureStderr();
    k.Tippen(10, 10);
    k.Tippen(20, 20);
    k.Abwarten();
    const std::string fehler = testing::internal::GetCapturedStderr();
    EXPECT_EQ(fehler, std::string("Pixeltafel: the tap handler threw (") + f.text +
                          "); the next event is delivered\n");
    // The throwing call ended the first tap; the second tap arrived whole.
    EXPECT_EQ(hoerer->Aufrufe(),
              (std::vector<std::string>{"Angeklickt r 0 0", "Angeklickt r 0 0", "Losgelassen r 0 0"}));
    k.Ausschalten();
  }
}

// A run function that throws is reported like a listener, once, on stderr;
// the board stays as it was drawn until it is closed, and the board keeps
// the record (what a program's NewPixeltafel(f) turns into exit code 1).
TEST(TafelFehler, AusnahmeDerLauffunktionWirdGemeldetUndDieTafelBleibt) {
  for (const Wurf& f : kWuerfe) {
    SCOPED_TRACE(f.name);
    tk::Kopflos k;
    testing::internal::CaptureStderr();
    k.Starten(
        [&](Pixeltafel& pt) {
          pt.NeuesRechteck(10, 10, 3, 2);
          pt.TextZeigen("vor dem Wurf");
          f.werfen();
        },
        std::make_shared<Testzeit>());
    k.WartenAufProgramm();
    const std::string fehler = testing::internal::GetCapturedStderr();
    EXPECT_EQ(fehler, std::string("Pixeltafel: the run function threw (") + f.text + ")\n");
    ASSERT_TRUE(k.Abbruch().has_value());
    EXPECT_EQ(*k.Abbruch(), f.text);
    // Still open and showing what was drawn; taps are still delivered.
    EXPECT_FALSE(k.Fensterobjekt().Geschlossen());
    EXPECT_TRUE(
        hilfen::GleichesGrauBild(k.Bild(), W, H, 9, 9, {"......", ".####.", ".#..#.", ".####.", "......"}));
    EXPECT_EQ(k.StatusText(), "vor dem Wurf");
    auto hoerer = std::make_shared<hilfen::Aufnahme>();
    k.Tafel().NeuesRechteckInteraktiv(hoerer, "r", 100, 100, 20, 20);
    k.Tippen(105, 105);
    k.Abwarten();
    EXPECT_EQ(hoerer->Aufrufe(), (std::vector<std::string>{"Angeklickt r 100 100", "Losgelassen r 100 100"}));
    k.Ausschalten();
    EXPECT_EQ(*k.Abbruch(), f.text) << "the record outlives the window";
  }
}

// Ending normally, or because the board closed under a Pause, is no fault.
TEST(TafelFehler, OhneAusnahmeKeinAbbruch) {
  tk::Kopflos k;
  testing::internal::CaptureStderr();
  k.Starten([](Pixeltafel& pt) {
    for (;;) pt.Pause(5);
  });
  EXPECT_FALSE(k.Abbruch().has_value());
  k.Ausschalten();
  k.WartenAufProgramm();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_FALSE(k.Abbruch().has_value());
}

// A listener that waits on something the program never delivers watches
// Ende() and gives up when the window closes.
TEST(TafelSchliessen, WartenderHoererEndetMitDemFenster) {
  auto hoerer = std::make_shared<hilfen::Aufnahme>();
  std::atomic<bool> aufgegeben{false};
  std::atomic<bool> wartet{false};
  tk::Kopflos k;
  k.Starten([](Pixeltafel&) {});
  Pixeltafel& pt = k.Tafel();
  hoerer->nachAufruf = [&](const std::string&) {
    std::mutex m;
    std::condition_variable_any cv;
    std::unique_lock<std::mutex> s(m);
    wartet = true;
    WartenMitHalt(cv, s, pt.Ende(), [] { return false; });
    aufgegeben = true;
    throw TafelGeschlossen{};
  };
  pt.NeuesRechteckInteraktiv(hoerer, "r", 0, 0, 50, 50);
  k.Tippen(10, 10);
  k.Tippen(11, 11);  // queued behind the waiting listener, then dropped
  ASSERT_TRUE(k.BedingungAbwarten([&] { return wartet.load(); })) << "the tap did not reach the listener";
  k.Ausschalten();
  // Woken by the close, not left behind for good: it gives up soon, also on a
  // machine that stalls a thread longer than the board's farewell wait.
  EXPECT_TRUE(k.BedingungAbwarten([&] { return aufgegeben.load(); })) << "the waiting listener was not woken";
  EXPECT_EQ(hoerer->Aufrufe().size(), 1u);
}

// A program that never pauses is left behind after a bounded wait; it keeps
// its board alive and may end later.
TEST(TafelSchliessen, ProgrammOhnePauseWirdZurueckgelassen) {
  auto halt = std::make_shared<std::atomic<bool>>(false);
  auto zuende = std::make_shared<std::atomic<bool>>(false);
  {
    tk::Kopflos k;
    k.Starten([halt, zuende](Pixeltafel& pt) {
      while (!*halt) std::this_thread::yield();
      pt.TextZeigen("noch da");
      *zuende = true;
    });
    k.Ausschalten();
    EXPECT_FALSE(*zuende);
  }
  *halt = true;
  EXPECT_TRUE(tk::Kopflos::BedingungAbwarten([&] { return zuende->load(); }))
      << "the program left behind did not end with its board";
}

// Threads the board left behind (a program that never pauses, and helpers
// of its own) may still wake the display after the headless display has been
// destroyed: the display they reach lives as long as they can reach it. Many
// threads on few cores, so that some are preempted between finding the
// display and waking it while it ends.
TEST(TafelSchliessen, ZurueckgelasseneFaedenWeckenNachDemEndeDerAnzeige) {
  constexpr int kRunden = 12;
  constexpr int kFaeden = 8;
  const auto bisSpaetestens = [](const std::function<bool()>& bedingung) {
    return tk::Kopflos::BedingungAbwarten(bedingung, 10s);
  };
  for (int runde = 0; runde < kRunden; ++runde) {
    SCOPED_TRACE("round " + std::to_string(runde));
    struct Stand {
      std::atomic<bool> halt{false};
      std::atomic<int> laufend{0};
      std::atomic<uint64_t> aufrufe{0};
      std::atomic<bool> fertig{false};
    };
    const auto stand = std::make_shared<Stand>();
    {
      tk::Kopflos k;
      k.Starten([stand](Pixeltafel& pt) {
        const auto haemmern = [&pt, stand] {
          ++stand->laufend;
          for (uint64_t n = 0; !stand->halt; ++n) {
            pt.TextZeigen(n % 2 ? "a" : "b");  // each change of text wakes the display
            ++stand->aufrufe;
          }
        };
        std::vector<std::thread> helfer;
        for (int i = 1; i < kFaeden; ++i) helfer.emplace_back(haemmern);
        haemmern();
        for (auto& h : helfer) h.join();
        stand->fertig = true;
      });
      ASSERT_TRUE(bisSpaetestens([&] { return stand->laufend == kFaeden; })) << "the threads did not start";
    }  // the display ends; the program is left behind, still calling
    const uint64_t beimEnde = stand->aufrufe;
    EXPECT_TRUE(bisSpaetestens([&] { return stand->aufrufe > beimEnde + 10000; }))
        << "the threads left behind stopped calling";
    stand->halt = true;
    ASSERT_TRUE(bisSpaetestens([&] { return stand->fertig.load(); })) << "the program did not end";
  }
}

}  // namespace

namespace {

// What a program's own test does: start it headless, wait for the program,
// then look at the board.
TEST(TafelKopflos, TestEinesProgrammsWartetAufDasProgramm) {
  auto k = std::make_shared<tk::Kopflos>();
  k->Starten(
      [](Pixeltafel& pt) {
        pt.Pause(50);  // virtual time: costs nothing
        pt.NeuesRechteck(10, 10, 5, 5);
      },
      std::make_shared<Testzeit>());
  k->WartenAufProgramm();
  EXPECT_TRUE(k->Tafel().Mal->Zelle(10, 10));
  EXPECT_TRUE(k->Tafel().Mal->Zelle(15, 15));
  k->Ausschalten();
}

TEST(TafelKopflos, BedingungAbwartenFuerEinProgrammDasWeiterlaeuft) {
  auto k = std::make_shared<tk::Kopflos>();
  std::atomic<int64_t> runden{0};
  k->Starten([&](Pixeltafel& pt) {
    for (;;) {
      pt.Pause(10);
      ++runden;
    }
  });
  EXPECT_TRUE(k->BedingungAbwarten([&] { return runden >= 3; }));
  EXPECT_FALSE(k->BedingungAbwarten([] { return false; }, std::chrono::milliseconds(5)));
  k->Ausschalten();  // the program ends at its next Pause
  k->WartenAufProgramm();
}

}  // namespace
