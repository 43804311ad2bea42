// The skeleton of a new display (tk/vorlage) keeps the contract of
// tk/Anzeige.h as it stands, so that a display begun from it starts from one
// that runs: the board's program runs on it, Schliessen ends its loop, a
// close before the loop means no loop at all, and a wake-up after the end
// does nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include <pixeltafel/Pixeltafel.h>
#include <pixeltafel/tk/vorlage/VorlageAnzeige.h>

namespace {

using namespace pixeltafel;
using namespace std::chrono_literals;

constexpr auto kFrist = 10s;

// NewPixeltafel on the skeleton on a thread of its own; the future is ready
// when it has returned.
struct Lauf {
  std::shared_ptr<tk::VorlageAnzeige> anzeige = std::make_shared<tk::VorlageAnzeige>();
  std::promise<std::shared_ptr<Pixeltafel>> zurueck;
  std::future<std::shared_ptr<Pixeltafel>> ende = zurueck.get_future();
  std::thread faden;

  void Starten(std::function<void(Pixeltafel&)> f) {
    faden = std::thread([this, f = std::move(f)] {
      zurueck.set_value(NewPixeltafel(f, Optionen{anzeige, nullptr}));
    });
  }
  ~Lauf() {
    anzeige->Schliessen();
    if (faden.joinable()) faden.join();
  }
};

TEST(VorlageAnzeige, DasProgrammLaeuftUndSchliessenBeendetDieSchleife) {
  Lauf lauf;
  std::promise<void> gemalt;
  lauf.Starten([&](Pixeltafel& pt) {
    pt.NeuesRechteck(10, 10, 40, 20);  // asks the display for a frame
    pt.TextZeigen("bereit");
    gemalt.set_value();
  });
  ASSERT_EQ(gemalt.get_future().wait_for(kFrist), std::future_status::ready)
      << "the run function did not run on the skeleton display";
  EXPECT_EQ(lauf.ende.wait_for(100ms), std::future_status::timeout)
      << "the skeleton's loop ended before it was closed";
  lauf.anzeige->Schliessen();
  ASSERT_EQ(lauf.ende.wait_for(kFrist), std::future_status::ready)
      << "Schliessen did not end the skeleton's loop";
  auto tafel = lauf.ende.get();
  ASSERT_NE(tafel, nullptr);
  EXPECT_FALSE(tafel->Abbruch());
  lauf.anzeige->Wecken();  // after the end: nothing happens
}

TEST(VorlageAnzeige, GeschlossenVorDemLaufLaeuftKeineSchleife) {
  Lauf lauf;
  lauf.anzeige->Schliessen();
  lauf.Starten({});
  ASSERT_EQ(lauf.ende.wait_for(kFrist), std::future_status::ready)
      << "a skeleton closed before it ran still ran its loop";
}

}  // namespace
