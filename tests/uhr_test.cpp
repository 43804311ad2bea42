// The board's clock on virtual time, and the virtual clock itself.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include <pixeltafel/Pixeltafel.h>
#include <pixeltafel/tk/Kopflos.h>

namespace {

using namespace pixeltafel;
using namespace std::chrono_literals;

class UhrTest : public ::testing::Test {
 protected:
  UhrTest() {
    k->Starten([](Pixeltafel&) {}, zeit);
  }
  ~UhrTest() override { k->Beenden(); }

  Pixeltafel& pt() { return k->Tafel(); }

  // The clock task writes the label on its own thread: wait (real time,
  // bounded) until it shows `text`.
  ::testing::AssertionResult UhrZeigt(const std::string& text) {
    const auto frist = std::chrono::steady_clock::now() + 10s;
    while (k->UhrText() != text) {
      if (std::chrono::steady_clock::now() > frist) {
        return ::testing::AssertionFailure() << "label shows " << k->UhrText() << ", expected " << text;
      }
      std::this_thread::sleep_for(1ms);
    }
    return ::testing::AssertionSuccess();
  }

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
    EXPECT_TRUE(UhrZeigt(s.text));
  }
}

TEST_F(UhrTest, LeseUhrSchneidetAbUndDieBeschriftungFolgtInnerhalbEinesTakts) {
  pt().StarteUhr();
  zeit->Vorstellen(1999900us);
  EXPECT_EQ(pt().LeseUhr(), 1999);
  EXPECT_TRUE(UhrZeigt("0001"));
  zeit->Vorstellen(100us);  // 2 s: the task sleeps until its 400 ms are up
  EXPECT_EQ(pt().LeseUhr(), 2000);
  zeit->Vorstellen(400ms);
  EXPECT_TRUE(UhrZeigt("0002"));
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
  ASSERT_TRUE(UhrZeigt("0003"));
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
  EXPECT_TRUE(UhrZeigt("0000"));
  zeit->Vorstellen(1s);
  EXPECT_TRUE(UhrZeigt("0001"));
}

TEST_F(UhrTest, SchnellerNeustartLaesstNurEineUhraufgabeSchreiben) {
  for (int i = 0; i < 50; ++i) {
    pt().StarteUhr();
    pt().StoppeUhr();
  }
  pt().StarteUhr();
  zeit->Vorstellen(9s);
  EXPECT_TRUE(UhrZeigt("0009"));
}

TEST(Testzeit, SchlafenStelltVorUndWecktWartende) {
  Testzeit zeit;
  EXPECT_EQ(zeit.Jetzt(), 0ns);
  std::thread wartender([&] { zeit.WartenBis(1s, {}); });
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
  std::thread wartender([&] { zeit.WartenBis(1h, halt.get_token()); });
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
  zeit->WartenBis(std::chrono::nanoseconds::min(), {});
  EXPECT_GE(zeit->Jetzt(), vorher);
}

}  // namespace
