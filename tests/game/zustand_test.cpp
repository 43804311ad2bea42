// The state the game's two threads share, on its own: the jump, begun by the
// input handlers and carried on by the tick, and the game over, which the
// game loop enters and a restart handler ends.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "game/Spiel.h"
#include "game/Spielende.h"
#include "game/Sprung.h"

namespace {

using fasshupf::Spielende;
using fasshupf::Sprung;

// What a tick's step answered, as text.
std::string Gesehen(std::optional<int64_t> n) { return n ? std::to_string(*n) : "kein Sprung"; }

// A jump run to its end: its counter stays at 140.
void GanzerSprung(Sprung& s) {
  s.Beginnen([] {});
  // 70 steps end a jump; the bound makes one that never ends a failure, not a hang.
  for (int schritte = 0; auto n = s.Schritt(); ++schritte) {
    if (schritte > 1000) {
      ADD_FAILURE() << "the jump did not end";
      return;
    }
    if (*n > 139) s.Stoppen();
  }
}

TEST(SpielSprung, ZaehltInZweiernSchuetztBis116UndBehaeltDenZaehler) {
  Sprung s;
  EXPECT_FALSE(s.Laeuft());
  EXPECT_FALSE(s.Schuetzt());
  EXPECT_EQ(s.Schritt(), std::nullopt);
  EXPECT_EQ(s.Zaehler(), 0);
  int anheben = 0;
  s.Beginnen([&] { ++anheben; });
  EXPECT_EQ(anheben, 1);
  EXPECT_TRUE(s.Laeuft());
  EXPECT_TRUE(s.Schuetzt());
  for (int64_t erwartet = 2; erwartet <= 140; erwartet += 2) {
    ASSERT_EQ(s.Schritt(), erwartet);
    EXPECT_EQ(s.Zaehler(), erwartet);
    EXPECT_EQ(s.Schuetzt(), erwartet <= 116) << "counter " << erwartet;
  }
  s.Stoppen();
  EXPECT_FALSE(s.Laeuft());
  EXPECT_FALSE(s.Schuetzt());
  // A tick without a jump changes nothing.
  EXPECT_EQ(s.Schritt(), std::nullopt);
  EXPECT_EQ(s.Zaehler(), 140);
}

// What the user task sees when it looks at the jump while a handler begins
// one: between the lift and the jump's start nothing of the new jump shows,
// and once it shows, its counter is 0, whatever the last jump left.
TEST(SpielSprung, WasDerNutzerTaskWaehrendDesBeginnensSieht) {
  struct Fall {
    const char* was;
    std::function<std::string(Sprung&)> zwischen;  // runs between lift and start
    std::string gesehen;
  };
  const std::vector<Fall> faelle = {
      // The old counter (140) must not be continued: 142 would end the new
      // jump at once, with the figure in the air.
      {"a tick", [](Sprung& s) { return Gesehen(s.Schritt()); }, "kein Sprung"},
      // The set-up must leave the lifted figure alone: the jump that begins
      // next carries it down. Were the figure landed here, the jump would go
      // on from the ground and end 14 cells below it.
      {"the set-up's reset",
       [](Sprung& s) {
         std::string r = "nicht gelandet";
         s.Zuruecksetzen([&] { r = "gelandet"; });
         return r;
       },
       "nicht gelandet"},
  };
  for (const auto& f : faelle) {
    Sprung s;
    GanzerSprung(s);
    ASSERT_EQ(s.Zaehler(), 140);
    std::string gesehen;
    s.Beginnen([&] { gesehen = f.zwischen(s); });
    EXPECT_EQ(gesehen, f.gesehen) << f.was;
    EXPECT_TRUE(s.Laeuft()) << f.was;
    EXPECT_EQ(s.Zaehler(), 0) << f.was;
    EXPECT_EQ(s.Schritt(), 2) << f.was << ": the new jump counts from 0";
  }
}

// The set-up's reset: a running jump is landed while it still runs (so the
// handlers keep off until it is undone), then ended; the counter goes to 0.
TEST(SpielSprung, ZuruecksetzenLandetNurEinenLaufendenSprung) {
  struct Fall {
    const char* was;
    std::function<void(Sprung&)> vorher;
    bool gelandet;
  };
  const std::vector<Fall> faelle = {
      {"no jump yet", [](Sprung&) {}, false},
      {"a jump that ended at 140", GanzerSprung, false},
      {"a jump at counter 50",
       [](Sprung& s) {
         s.Beginnen([] {});
         for (int i = 0; i < 25; ++i) s.Schritt();
       },
       true},
      {"a jump begun just now", [](Sprung& s) { s.Beginnen([] {}); }, true},
  };
  for (const auto& f : faelle) {
    Sprung s;
    f.vorher(s);
    bool gelandet = false;
    bool laeuftBeimLanden = false;
    s.Zuruecksetzen([&] {
      gelandet = true;
      laeuftBeimLanden = s.Laeuft();
    });
    EXPECT_EQ(gelandet, f.gelandet) << f.was;
    if (gelandet) {
      EXPECT_TRUE(laeuftBeimLanden) << f.was << ": a handler could begin a jump during the landing";
    }
    EXPECT_FALSE(s.Laeuft()) << f.was;
    EXPECT_EQ(s.Zaehler(), 0) << f.was;
  }
}

// A handler begins jump after jump as soon as none runs, while the user task
// ticks, and sets up a game now and then and whenever no jump runs. Every jump counts 2, 4, ... from its
// start, and every lift is undone: by the jump's own way down, or by the
// set-up's landing.
TEST(SpielSprung, HandlerUndNutzerTaskNebeneinander) {
  constexpr int kSpruenge = 300;
  Sprung s;
  std::atomic<int64_t> y{fasshupf::BASIS};
  std::atomic<bool> fertig{false};
  // Each side waits for the other; past this bound a fault fails the test
  // instead of hanging it.
  const auto frist = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  std::atomic<bool> abbruch{false};
  std::thread handler([&] {
    for (int i = 0; i < kSpruenge && !abbruch; ++i) {
      while (s.Laeuft() && !abbruch) std::this_thread::yield();
      s.Beginnen([&] { y -= 14; });
    }
    fertig = true;
  });

  int enden = 0;
  int64_t vorher = 0;
  std::vector<std::string> fehler;
  const auto aufbau = [&] {
    s.Zuruecksetzen([&] {
      y = fasshupf::BASIS;
      ++enden;
    });
    vorher = 0;
  };
  for (uint64_t runde = 0; !(fertig && !s.Laeuft()); ++runde) {
    if (std::chrono::steady_clock::now() > frist) {
      abbruch = true;
      ADD_FAILURE() << "handler and user task did not finish " << kSpruenge << " jumps within 30 s";
      break;
    }
    if (runde % 97 == 96) {
      aufbau();
    } else if (const auto n = s.Schritt()) {
      if (*n != vorher + 2 && *n != 2) fehler.push_back(std::to_string(vorher) + " -> " + std::to_string(*n));
      vorher = *n;
      y += fasshupf::SprungDy(*n);
      if (*n > 139) {
        s.Stoppen();
        ++enden;
        vorher = 0;
      }
    } else {
      // No jump runs, so the handler is about to begin one: a set-up now
      // meets it halfway.
      aufbau();
    }
  }
  handler.join();
  EXPECT_EQ(fehler, std::vector<std::string>{}) << "steps of the counter";
  EXPECT_EQ(enden, kSpruenge);
  EXPECT_EQ(y.load(), fasshupf::BASIS);
}

// A restart takes the number of the game over it is for, hands over, and
// then clears the flag. What the user task did in between decides: the flag
// stays set only when a later game over has begun, which must wait for a
// restart of its own (the handlers send only while the flag is set).
TEST(Spielende, NeustartHebtNurDasSpielendeAufDasErNeuStartet) {
  enum Schritt { Aufbau, Ende };
  struct Fall {
    const char* was;
    std::vector<Schritt> zwischen;  // the user task's steps during the hand-over
    bool bleibt;
  };
  const std::vector<Fall> faelle = {
      {"the user task has not gone on yet", {}, false},
      {"the next game is being set up", {Aufbau}, false},
      {"the next game is over already", {Aufbau, Ende}, true},
      {"two more games are over", {Aufbau, Ende, Aufbau, Ende}, true},
      {"the game after the next is being set up", {Aufbau, Ende, Aufbau}, false},
  };
  for (const auto& f : faelle) {
    Spielende e;
    EXPECT_FALSE(e.Besteht()) << f.was;
    e.Eintreten();
    ASSERT_TRUE(e.Besteht()) << f.was;
    const uint64_t welches = e.Nummer();
    for (Schritt schritt : f.zwischen) {
      if (schritt == Aufbau) {
        e.Zuruecksetzen();
      } else {
        e.Eintreten();
      }
    }
    e.Aufheben(welches);
    EXPECT_EQ(e.Besteht(), f.bleibt) << f.was;
    // The game over that holds now is ended by its own restart.
    e.Aufheben(e.Nummer());
    EXPECT_FALSE(e.Besteht()) << f.was;
  }
}

}  // namespace
