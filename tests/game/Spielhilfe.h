// Helpers of the game's tests: a capture of the game's diagnostic lines and a
// headless board to run the game on, in virtual time whose ticks the test
// hands out one by one (pixeltafel/Testuhr.h).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <thread>
#include <vector>

#include <pixeltafel/Malflaeche.h>
#include <pixeltafel/Matrix.h>
#include <pixeltafel/Pixeltafel.h>
#include <pixeltafel/Testuhr.h>
#include <pixeltafel/Text.h>
#include <pixeltafel/Verschiebbar.h>
#include <pixeltafel/Warten.h>
#include <pixeltafel/Zeitgeber.h>
#include <pixeltafel/tk/Kopflos.h>

#include "game/Figuren.h"
#include "game/Spiel.h"
#include "game/Zeile.h"

namespace spielhilfe {

using namespace std::chrono_literals;

/// How long a test waits for something that should happen at once.
inline constexpr auto kGeduld = pixeltafel::Testuhr::kGeduld;

/// Collects the game's lines (the game writes each line whole and flushes),
/// so a test can wait for a line and compare the whole transcript.
class Mitschrift : private std::streambuf {
 public:
  Mitschrift() : aus_(this) { fasshupf::SetzeAusgabe(&aus_); }
  ~Mitschrift() override { fasshupf::SetzeAusgabe(nullptr); }

  std::vector<std::string> Zeilen() const {
    std::lock_guard l(sperre_);
    return zeilen_;
  }
  /// Forgets every line so far.
  void Leeren() {
    std::lock_guard l(sperre_);
    zeilen_.clear();
  }
  /// How often `zeile` has been written so far.
  int Anzahl(const std::string& zeile) const {
    std::lock_guard l(sperre_);
    return static_cast<int>(std::count(zeilen_.begin(), zeilen_.end(), zeile));
  }
  /// Waits until `zeile` has been written `anzahl` times in all.
  bool WarteAuf(const std::string& zeile, int anzahl = 1) {
    std::unique_lock l(sperre_);
    return neu_.wait_for(l, kGeduld,
                         [&] { return std::count(zeilen_.begin(), zeilen_.end(), zeile) >= anzahl; });
  }
  /// Waits until a line that begins with `anfang` exists.
  bool WarteAufAnfang(const std::string& anfang) {
    std::unique_lock l(sperre_);
    return neu_.wait_for(l, kGeduld, [&] {
      return std::any_of(zeilen_.begin(), zeilen_.end(),
                         [&](const std::string& z) { return z.starts_with(anfang); });
    });
  }

 private:
  int_type overflow(int_type c) override {
    if (c != traits_type::eof()) zeichen(static_cast<char>(c));
    return c;
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    for (std::streamsize i = 0; i < n; ++i) zeichen(s[i]);
    return n;
  }
  void zeichen(char c) {
    std::lock_guard l(sperre_);
    if (c == '\n') {
      zeilen_.push_back(std::move(offen_));
      offen_.clear();
      neu_.notify_all();
    } else {
      offen_ += c;
    }
  }

  std::ostream aus_;
  mutable std::mutex sperre_;
  std::condition_variable neu_;
  std::string offen_;
  std::vector<std::string> zeilen_;
};

/// Sets the process-wide background to all white (an earlier test of the
/// process may have made its ground line the background).
inline void WeisserHintergrund() {
  auto leer = std::make_unique<pixeltafel::Matrix>();
  leer->SetzeHintergrund();
}

/// A headless board for one test. Either the game runs on it as the program
/// does (Starten with doLauf-like run functions), or the run function returns
/// at once and the test itself plays the user task (Leer()).
class Brett {
 public:
  Brett()
      : kopflos(std::make_shared<pixeltafel::tk::Kopflos>()), zeit(std::make_shared<pixeltafel::Testuhr>()) {
    WeisserHintergrund();
    fasshupf::idcount = 0;
  }
  ~Brett() {
    kopflos->Ausschalten();
    // The game's listeners hold the game, the game holds the board: nothing
    // further to release.
  }

  /// A board whose run function returns at once.
  pixeltafel::Pixeltafel& Leer() {
    kopflos->Starten([](pixeltafel::Pixeltafel&) {}, zeit);
    return kopflos->Tafel();
  }

  /// Runs the program's game (NewSpiel, then Spielen) on the user task; the
  /// game object becomes available once NewSpiel has returned.
  void Programm() {
    kopflos->Starten(
        [this](pixeltafel::Pixeltafel& pt) {
          auto s = fasshupf::NewSpiel(pt);
          spielVersprechen_.set_value(s);
          s->Spielen();
        },
        zeit);
  }
  /// The game made by Programm(), waiting for the first start if need be.
  std::shared_ptr<fasshupf::Spiel> Spiel() {
    if (!spiel_) {
      auto f = spielVersprechen_.get_future();
      if (f.wait_for(kGeduld) != std::future_status::ready) return nullptr;
      spiel_ = f.get();
    }
    return spiel_;
  }

  pixeltafel::Pixeltafel& Tafel() { return kopflos->Tafel(); }
  pixeltafel::Malflaeche& Mal() { return *kopflos->Tafel().Mal; }

  std::shared_ptr<pixeltafel::tk::Kopflos> kopflos;
  std::shared_ptr<pixeltafel::Testuhr> zeit;

 private:
  std::promise<std::shared_ptr<fasshupf::Spiel>> spielVersprechen_;
  std::shared_ptr<fasshupf::Spiel> spiel_;
};

/// The registered records with listener `m` and name `name`, oldest first.
inline std::vector<std::shared_ptr<pixeltafel::Verschiebbar>> Records(pixeltafel::Malflaeche& mal,
                                                                      const pixeltafel::MausInterface* m,
                                                                      const std::string& name) {
  std::vector<std::shared_ptr<pixeltafel::Verschiebbar>> r;
  for (auto& v : mal.Klickbar()) {
    if (v->Passt(m, name)) r.push_back(v);
  }
  return r;
}

/// The names of all records with the game as listener, oldest first.
inline std::vector<std::string> SpielNamen(pixeltafel::Malflaeche& mal, const fasshupf::Spiel& s) {
  std::vector<std::string> r;
  for (auto& v : mal.Klickbar()) {
    if (v->Empfaenger.get() == static_cast<const pixeltafel::MausInterface*>(&s)) r.push_back(v->Name);
  }
  return r;
}

/// The sprite picture as lesenLokal prints it (12 lines).
inline std::vector<std::string> Laeuferbild() {
  return {"    XXXX",  "    XXXX  XX", "     XX   X", " XXXXXXXXX", " X XXXXXX", " X XXXXXX",
          "XX XXXXXX", "   XXXXXX",    "    X  X",    "   XX  X",   " XXX   X",  " X     XXX"};
}

}  // namespace spielhilfe
