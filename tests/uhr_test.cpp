// The board's clock on virtual time, and the virtual clock itself.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <future>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <pixeltafel/Pixeltafel.h>
#include <pixeltafel/Testuhr.h>
#include <pixeltafel/Warten.h>
#include <pixeltafel/tk/Kopflos.h>

namespace {

using namespace pixeltafel;
using namespace std::chrono_literals;

// The clock task writes the label on its own thread: wait (real time,
// bounded) until it shows `text`.
::testing::AssertionResult UhrZeigt(tk::Kopflos& k, const std::string& text) {
  if (tk::Kopflos::BedingungAbwarten([&] { return k.UhrText() == text; }, 10s))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "label shows " << k.UhrText() << ", expected " << text;
}

class UhrTest : public ::testing::Test {
 protected:
  UhrTest() {
    k->Starten([](Pixeltafel&) {}, zeit);
  }
  ~UhrTest() override { k->Ausschalten(); }

  Pixeltafel& pt() { return k->Tafel(); }

  std::shared_ptr<Testzeit> zeit = std::make_shared<Testzeit>();
  std::shared_ptr<tk::Kopflos> k = std::make_shared<tk::Kopflos>();
};

TEST_F(UhrTest, BeschriftungZeigtSekundenModulo10000) {
  EXPECT_FALSE(pt().TimerLaeuft());
  pt().StarteUhr();
  EXPECT_TRUE(pt().TimerLaeuft());
  struct Schritt {
    std::chrono::nanoseconds vor;
    const char* text;
  };
  const Schritt schritte[] = {
      {0s, "0000"}, {7s, "0007"}, {116s, "0123"}, {12222s, "2345"}, {7655s, "0000"}, {1000001s, "0001"},
  };
  for (const auto& s : schritte) {
    zeit->Vorstellen(s.vor);
    EXPECT_TRUE(UhrZeigt(*k, s.text));
  }
}

TEST_F(UhrTest, LeseUhrSchneidetAbUndDieBeschriftungFolgtInnerhalbEinesTakts) {
  pt().StarteUhr();
  zeit->Vorstellen(1999900us);
  EXPECT_EQ(pt().LeseUhr(), 1999);
  EXPECT_TRUE(UhrZeigt(*k, "0001"));
  zeit->Vorstellen(100us);  // 2 s: the task sleeps until its 400 ms are up
  EXPECT_EQ(pt().LeseUhr(), 2000);
  zeit->Vorstellen(400ms);
  EXPECT_TRUE(UhrZeigt(*k, "0002"));
  EXPECT_TRUE(pt().TimerLaeuft());  // reading does not stop it
}

TEST_F(UhrTest, ZweiterStartMeldetSichUndBehaeltDieStartzeit) {
  pt().StarteUhr();
  zeit->Vorstellen(5s);
  testing::internal::CaptureStdout();
  pt().StarteUhr();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Versuch laufenden Timer zu starten\n");
  EXPECT_EQ(pt().LeseUhr(), 5000);
}

TEST_F(UhrTest, AnhaltenBehaeltBeschriftungUndStartzeit) {
  pt().StarteUhr();
  zeit->Vorstellen(3s);
  ASSERT_TRUE(UhrZeigt(*k, "0003"));
  EXPECT_EQ(pt().StoppeUhr(), 3000);
  EXPECT_FALSE(pt().TimerLaeuft());
  zeit->Vorstellen(5s);
  EXPECT_EQ(pt().LeseUhr(), 8000);
  EXPECT_EQ(pt().StoppeUhr(), 8000);  // stopping again: still the time since the start
  EXPECT_EQ(k->UhrText(), "0003");

  // A new start counts from now; its first pass writes at once.
  testing::internal::CaptureStdout();
  pt().StarteUhr();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_TRUE(UhrZeigt(*k, "0000"));
  zeit->Vorstellen(1s);
  EXPECT_TRUE(UhrZeigt(*k, "0001"));
}

// Virtual time that counts the tasks asleep in it: every clock task sleeps
// there between its passes, and while time stands still none wakes.
class Schlafzaehler : public Testzeit {
 public:
  void SchlafenBis(std::chrono::nanoseconds zeitpunkt, std::stop_token halt) override {
    ++schlafend;
    Testzeit::SchlafenBis(zeitpunkt, std::move(halt));
    --schlafend;
  }
  std::atomic<int> schlafend{0};
};

// Every clock task writes the same label (they all count from the one start
// time), so the label cannot tell a second writer. What tells it is how many
// clock tasks are asleep after the restarts: each restart must have ended
// the task before it, so once the last one has made its first pass and fallen
// asleep, it is the only one, and with time standing still no other comes.
TEST(Uhr, SchnellerNeustartLaesstNurEineUhraufgabeLaufen) {
  const auto zeit = std::make_shared<Schlafzaehler>();
  tk::Kopflos k;
  k.Starten([](Pixeltafel&) {}, zeit);
  Pixeltafel& pt = k.Tafel();
  for (int i = 0; i < 50; ++i) {
    pt.StarteUhr();
    pt.StoppeUhr();
  }
  pt.StarteUhr();
  ASSERT_TRUE(tk::Kopflos::BedingungAbwarten([&] { return zeit->schlafend.load() > 0; }, 10s))
      << "the clock task never fell asleep";
  EXPECT_EQ(zeit->schlafend.load(), 1) << "clock tasks of earlier starts are still alive";
  zeit->Vorstellen(9s);
  EXPECT_TRUE(UhrZeigt(k, "0009"));
  k.Ausschalten();
}

// The clock at the end of time: pauses and clock readings as large as an
// int64 allows, on virtual time. Every deadline the clock task computes from
// such a time saturates instead of overflowing (the sanitizer builds abort on
// a signed overflow), and a deadline at the end of time is never reached, so
// the task sleeps there instead of spinning.
TEST(UhrAmEndeDerZeit, GroesstePausenUndZeitenLaufenNichtUeber) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  // INT64_MAX ms saturate to 9223372036854 ms; INT64_MAX ns is 9223372036 s.
  struct Fall {
    const char* name;
    std::vector<int64_t> pausenVorDemStart;
    std::vector<int64_t> pausenDanach;
    std::chrono::nanoseconds schrittProAbfrage;
    int64_t leseUhr;
    const char* beschriftung;
  };
  const Fall faelle[] = {
      {"one largest pause", {}, {kMax}, 0ns, 9223372036854, "2036"},
      {"time runs into its end", {}, {kMax, kMax, kMax - 1}, 0ns, 9223372036854, "2036"},
      {"started just before the end", {kMax}, {kMax}, 0ns, 0, "0000"},
      {"negative pauses take no time", {}, {kMin, -1, 0}, 0ns, 0, "0000"},
      {"every reading jumps to the end", {}, {}, std::chrono::nanoseconds::max(), 9223372036854, "2036"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    auto zeit = std::make_shared<Testzeit>();
    tk::Kopflos k;
    k.Starten([](Pixeltafel&) {}, zeit);
    Pixeltafel& pt = k.Tafel();
    for (const int64_t ms : f.pausenVorDemStart) pt.Pause(ms);
    zeit->SetzeSchritt(f.schrittProAbfrage);
    pt.StarteUhr();
    for (const int64_t ms : f.pausenDanach) pt.Pause(ms);
    EXPECT_TRUE(UhrZeigt(k, f.beschriftung));
    zeit->SetzeSchritt(0ns);
    EXPECT_EQ(pt.LeseUhr(), f.leseUhr);
    EXPECT_TRUE(pt.TimerLaeuft());
    k.Ausschalten();  // joins the clock task: its last deadline has been computed
  }
}

// The same on the system clock: the largest pause sleeps (it does not
// overflow into a wait that ends at once) until closing the board ends it.
TEST(UhrAmEndeDerZeit, GroesstePauseAufDerSystemuhrEndetMitDemFenster) {
  // The system clock, reporting each sleep it is asked for.
  struct Beobachtet : Zeitgeber {
    std::shared_ptr<Zeitgeber> echt = Systemzeit();
    std::mutex m;
    std::condition_variable cv;
    std::vector<std::chrono::nanoseconds> schlaefe;
    std::chrono::nanoseconds Jetzt() override { return echt->Jetzt(); }
    void Schlafen(std::chrono::nanoseconds dauer, std::stop_token halt) override {
      {
        std::lock_guard<std::mutex> l(m);
        schlaefe.push_back(dauer);
        cv.notify_all();
      }
      echt->Schlafen(dauer, std::move(halt));
    }
    void SchlafenBis(std::chrono::nanoseconds zeitpunkt, std::stop_token halt) override {
      echt->SchlafenBis(zeitpunkt, std::move(halt));
    }
  };
  auto zeit = std::make_shared<Beobachtet>();
  std::atomic<bool> geschlossen{false};
  tk::Kopflos k;
  k.Starten(
      [&](Pixeltafel& pt) {
        pt.StarteUhr();
        try {
          pt.Pause(std::numeric_limits<int64_t>::max());
        } catch (const TafelGeschlossen&) {
          geschlossen = true;
          throw;
        }
      },
      zeit);
  {
    std::unique_lock<std::mutex> l(zeit->m);
    ASSERT_TRUE(zeit->cv.wait_for(l, 10s, [&] { return !zeit->schlaefe.empty(); }))
        << "the program never went to sleep";
    EXPECT_GE(zeit->schlaefe.front(), 9223372036854000000ns);
  }
  EXPECT_TRUE(k.BedingungAbwarten([] { return true; }, std::chrono::milliseconds::max()));
  k.Ausschalten();
  k.WartenAufProgramm();
  EXPECT_TRUE(geschlossen) << "the pause ended by the close, not by itself";
}

// Waits with the longest time limits: the limit saturates on its way into the
// standard library's clock arithmetic.
TEST(UhrAmEndeDerZeit, WartenMitDenLaengstenFristen) {
  std::mutex m;
  std::condition_variable_any cv;
  std::unique_lock<std::mutex> l(m);
  EXPECT_TRUE(WartenMitHalt(cv, l, {}, std::chrono::nanoseconds::max(), [] { return true; }));
  EXPECT_TRUE(WartenMitHalt(cv, l, {}, std::chrono::hours::max(), [] { return true; }));
  std::stop_source halt;
  halt.request_stop();
  EXPECT_FALSE(
      WartenMitHalt(cv, l, halt.get_token(), std::chrono::milliseconds::max(), [] { return false; }));
}

// A test that leaves the test clock's hold set and closes the board: the
// program waits in its reading of the time inside StarteUhr, holding the
// board's clock lock, which the closing takes too. Closing ends the hold.
TEST(UhrTestuhr, GehalteneZeitablesungEndetMitDemFenster) {
  auto uhr = std::make_shared<Testuhr>();
  uhr->HalteJetzt();
  tk::Kopflos k;
  k.Starten(
      [](Pixeltafel& pt) {
        pt.StarteUhr();
        for (;;) pt.Pause(20);
      },
      uhr);
  ASSERT_TRUE(uhr->WarteBisGehalten());
  auto beenden = std::async(std::launch::async, [&] { k.Ausschalten(); });
  const bool beendet = beenden.wait_for(10s) == std::future_status::ready;
  // Released by hand when closing hangs, so that the failure is reported
  // instead of the test never ending.
  if (!beendet) uhr->HalteLos();
  EXPECT_TRUE(beendet) << "closing the board waited for the held reading of the time";
  beenden.get();
  EXPECT_TRUE(k.Tafel().Abbruch() == std::nullopt);
  // A clock whose board has closed holds nothing any more: its waits for the
  // program answer at once, not after their patience has run out.
  auto spaeter =
      std::async(std::launch::async, [&] { return std::pair(uhr->WarteBisGehalten(), uhr->Takte(1)); });
  ASSERT_EQ(spaeter.wait_for(Testuhr::kGeduld / 2), std::future_status::ready)
      << "the clock's waits for the program went on after its board had closed";
  EXPECT_EQ(spaeter.get(), std::pair(false, false));
}

TEST(Testzeit, SchlafenStelltVorUndWecktWartende) {
  Testzeit zeit;
  EXPECT_EQ(zeit.Jetzt(), 0ns);
  std::thread wartender([&] { zeit.SchlafenBis(1s, {}); });
  zeit.Schlafen(400ms, {});
  zeit.Schlafen(600ms, {});
  wartender.join();  // woken by the second sleep
  EXPECT_EQ(zeit.Jetzt(), 1s);
  zeit.Schlafen(-5s, {});  // never backwards
  zeit.Vorstellen(-5s);
  EXPECT_EQ(zeit.Jetzt(), 1s);
}

TEST(Testzeit, WartenEndetMitDemHaltezeichen) {
  Testzeit zeit;
  std::stop_source halt;
  std::thread wartender([&] { zeit.SchlafenBis(1h, halt.get_token()); });
  halt.request_stop();
  wartender.join();
  EXPECT_EQ(zeit.Jetzt(), 0ns);
  zeit.Schlafen(1s, halt.get_token());  // a stopped sleeper does not move time
  EXPECT_EQ(zeit.Jetzt(), 0ns);
}

TEST(Testzeit, SchrittProAbfrageUndSaettigung) {
  Testzeit zeit(3ms);
  EXPECT_EQ(zeit.Jetzt(), 0ms);
  EXPECT_EQ(zeit.Jetzt(), 3ms);
  zeit.SetzeSchritt(0ns);
  EXPECT_EQ(zeit.Jetzt(), 6ms);
  EXPECT_EQ(zeit.Jetzt(), 6ms);
  zeit.Vorstellen(std::chrono::nanoseconds::max());
  zeit.Vorstellen(1h);
  EXPECT_EQ(zeit.Jetzt(), std::chrono::nanoseconds::max());
}

TEST(Systemzeit, SchlafenEndetMitDemHaltezeichen) {
  auto zeit = Systemzeit();
  std::stop_source halt;
  const auto vorher = zeit->Jetzt();
  std::thread schlaefer([&] { zeit->Schlafen(std::chrono::nanoseconds::max(), halt.get_token()); });
  halt.request_stop();
  schlaefer.join();  // would take centuries without the stop
  zeit->Schlafen(-1s, {});
  zeit->SchlafenBis(std::chrono::nanoseconds::min(), {});
  EXPECT_GE(zeit->Jetzt(), vorher);
}

}  // namespace
