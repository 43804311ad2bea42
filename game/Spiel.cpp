#include "game/Spiel.h"

#include <chrono>

#include <pixeltafel/Pixeltafel.h>

#include "game/Zeile.h"

namespace fasshupf {

namespace {

// Level rule: one more barrel every 7,000 ms of the board clock.
constexpr int64_t kLevelMs = 7000;
// Barrels stand on the ground line: their 13-cell box covers rows 79..91.
constexpr int64_t kFassY = 79;
// A jump starts with a lift of 14 cells; a step moves the figure 6.
constexpr int64_t kSprungHoehe = 14;
constexpr int64_t kSchritt = 6;
// How often the start wall is drawn and timed for the speed calibration.
constexpr int kWandMessungen = 5;

int64_t MikrosSeit(pixeltafel::Pixeltafel& pt, std::chrono::nanoseconds t0) {
  return std::chrono::duration_cast<std::chrono::microseconds>(pt.Zeit().Jetzt() - t0).count();
}

}  // namespace

int64_t PauseAusWandzeit(int64_t mikros) {
  const int64_t p = mikros / 180;
  return p == 0 ? 3 : p;
}

int64_t SprungDy(int64_t n) {
  if (n <= 60 && n % 10 == 0) return -2;
  if (72 <= n && n <= 136 && (n % 5 == 0 || n % 5 == 1)) return 2;
  return 0;
}

int64_t NeuesFassX(int64_t L, int64_t xErstes, int64_t xDrittes) {
  const int64_t h = (L / 2) * 14;
  return L % 2 == 1 ? xErstes + h + 514 : xDrittes + h + 500;
}

Spiel::Spiel(pixeltafel::Pixeltafel& board) : pt(board), tmp(std::make_shared<TMP>()) {}

std::shared_ptr<Man> Spiel::Figur() const {
  std::lock_guard lock(manSperre_);
  return man_;
}

void Spiel::SetzeFigur(std::shared_ptr<Man> m) {
  std::lock_guard lock(manSperre_);
  man_ = std::move(m);
}

std::shared_ptr<Spiel> NewSpiel(pixeltafel::Pixeltafel& board) {
  auto s = std::make_shared<Spiel>(board);
  board.WillTasteninfo(s);
  // On the start screen this is the only registered shape: a tap anywhere on
  // the board reaches the game.
  board.NeuesRechteckInteraktiv(s, "feld", -1, -1, 600, 800);
  // The calibration below times the board's drawing: in a web page only once
  // the browser runs that code at full speed. A key pressed meanwhile reaches
  // the listener above and starts the game once the calibration is done.
  board.AufwaermenAbwarten();
  // The speed follows how long this machine takes to draw the wall. One
  // timing of half a millisecond is spoilt for good by a single pre-emption
  // on a busy machine, so the same wall is drawn and timed several times and
  // the quickest counts: a pre-emption only ever makes a drawing slower. The
  // repeats draw the same cells again, so the start screen looks the same.
  int64_t wand = -1;
  int64_t frisch = 0;
  for (int i = 0; i < kWandMessungen; ++i) {
    const std::chrono::nanoseconds t0 = board.Zeit().Jetzt();
    board.TextZeigen("Taste druecken");
    s->mauer(0, 30);
    const int64_t d = MikrosSeit(board, t0);
    // Deliberately a fresh reading, not the stored pause.
    const int64_t d2 = MikrosSeit(board, t0);
    if (wand < 0 || d < wand) {
      wand = d;
      frisch = d2;
    }
  }
  s->pause = PauseAusWandzeit(wand);
  Zeile("Zeit: ", frisch / 180);
  s->start.Empfangen(board.Ende());
  board.TextZeigen("Fasshupf");
  board.Abwischen();
  board.NeueLinie(0, 92, 400, 92);
  // From now on every reset of the matrix shows the ground line.
  board.SetzeHintergrund();
  return s;
}

void doLauf(pixeltafel::Pixeltafel& board) {
  auto s = NewSpiel(board);
  s->Spielen();
}

void Spiel::mauer(int64_t starty, int64_t anzahl) {
  for (int64_t j = 0; j < anzahl; ++j) {
    for (int64_t i = 0; i < 20; ++i) {
      pt.NeuesRechteck(20 * i, starty + 20 * j, 20, 10);
      pt.NeuesRechteck(20 * i - 10, starty + 20 * j + 10, 20, 10);
    }
  }
}

void Spiel::Spielen() {
  Zeile("Spielstart");
  for (;;) {
    Init();
    anpfiff();
    // Tested before each tick: the tick that sets ko runs to its end, wait
    // included.
    while (!spielende_.Besteht() && !ko_) {
      takt();
      pt.Pause(pause + 10);
    }
    spielEnde();
  }
}

void Spiel::anpfiff() {
  running_ = true;
  Zeile(" faesser: ", faesser.size(), "  m:", *Figur());
  pt.StarteUhr();
}

void Spiel::takt() {
  pt.StoppeZeichnen();
  for (auto& f : faesser) f->Bewegen();
  ko_ = CheckKollision();
  if (const auto n = sprung_.Schritt()) {
    if (const int64_t dy = SprungDy(*n); dy != 0) Figur()->Verschieben(0, dy);
    if (*n > 139) sprung_.Stoppen();
    // Once the counter passes 114 the figure is low enough to be hit again.
    if (*n > 114 && !ko_) ko_ = CheckKollision();
  }
  const int64_t t = pt.LeseUhr();
  // At most one barrel per tick, however far the clock is ahead.
  if (t / kLevelMs > level) {
    const int64_t L = ++level;
    const int64_t x = NeuesFassX(L, faesser[0]->posx, faesser[2]->posx);
    faesser.push_back(NewFass(x, kFassY, pt));
  }
  pt.StarteZeichnen();
}

void Spiel::spielEnde() {
  spielende_.Eintreten();
  running_ = false;
  punkte = pt.StoppeUhr();
  // A tie keeps the record and its text.
  if (rekord < punkte) {
    rekord = punkte;
    pt.LoescheObjekt(this, "Anzeige");
    pt.NeuerTextInteraktiv(shared_from_this(), "Anzeige", 10, 18, "Rekord: " + std::to_string(rekord));
  }
  // "x" surrounds the other two and comes last, so every tap inside the
  // button reaches the game under the name "x".
  pt.NeuesRechteckInteraktiv(shared_from_this(), "x2", 219, 11, 82, 22);
  pt.NeuerTextInteraktiv(shared_from_this(), "x3", 224, 27, "Neues Spiel");
  pt.NeuesRechteckInteraktiv(shared_from_this(), "x", 217, 9, 86, 26);
  Zeile("chan ende: ", spielende_.Besteht());
  start.Empfangen(pt.Ende());
  // The handler clears the flag only after its own send, so this may read either.
  Zeile("chan received ende: ", spielende_.Besteht());
}

void Spiel::Init() {
  pt.Abwischen();
  pt.StoppeZeichnen();
  SetzeFigur(NewMan(70, BASIS, pt));
  faesser.clear();
  faesser.push_back(NewFass(500, kFassY, pt));
  faesser.push_back(NewFass(700, kFassY, pt));
  faesser.push_back(NewFass(714, kFassY, pt));
  pt.NeuesRechteckInteraktiv(shared_from_this(), "feld", -1, -1, 600, 800);
  pt.NeuerTextInteraktiv(shared_from_this(), "Anzeige", 10, 18, "Rekord: " + std::to_string(rekord));
  Figur()->Zeichnen();
  pt.StarteZeichnen();
  Reset();
}

void Spiel::Reset() {
  punkte = 0;
  spielende_.Zuruecksetzen();
  ko_ = false;
  level = 0;
  // A key handler may begin a jump right now (ko is already false): only a
  // jump that ran before this call is undone, one begun during it goes on.
  sprung_.Zuruecksetzen([this] {
    auto m = Figur();
    m->Verschieben(0, BASIS - m->GetY());
  });
}

bool Spiel::CheckKollision() {
  // A jump protects the figure until its counter passes 116.
  if (sprung_.Schuetzt()) return false;
  auto m = Figur();
  for (auto& f : faesser) {
    if (f->Kollidiert(*m)) return true;
  }
  return false;
}

void Spiel::sprungBeginnen(Man& m) {
  sprung_.Beginnen([&m] { m.Verschieben(0, -kSprungHoehe); });
}

void Spiel::ersterStart(const char* zeile) {
  gestartet_ = true;
  Zeile(zeile);
  try {
    start.Senden(true, pt.Ende());
  } catch (const pixeltafel::TafelGeschlossen&) {
    // The window closed while the user task had not yet taken the start.
  }
}

void Spiel::TasteGedrueckt(const std::string& s) {
  Zeile("Hopser Taste: ", s);
  if (spielende_.Besteht()) {
    NeuStartBeginnen();
    return;
  }
  if (!gestartet_) {
    ersterStart("Taste vor chan");
    return;
  }
  if (sprung_.Laeuft() || ko_) return;
  const auto m = Figur();
  if (!m) return;
  if (s == "Left" && m->GetX() > 8) {
    m->Verschieben(-kSchritt, 0);
    Zeile("man: ", *m);
  } else if (s == "Right") {
    m->Verschieben(kSchritt, 0);
    Zeile("man: ", *m);
  } else if (s == "Up") {
    sprungBeginnen(*m);
  }
}

bool Spiel::MitMausAngeklickt(const std::string& name, int64_t /*x*/, int64_t /*y*/) {
  if (!gestartet_) {
    ersterStart("Maus vor chan start");
    return false;
  }
  if (spielende_.Besteht()) {
    if (name == "x") NeuStartBeginnen();
    return false;
  }
  if (sprung_.Laeuft() || !running_) return false;
  // A tap jumps even in the last tick of a game, after ko was set.
  if (const auto m = Figur()) sprungBeginnen(*m);
  return false;
}

bool Spiel::MitMausLosgelassen(const std::string& /*name*/, int64_t /*x*/, int64_t /*y*/) { return false; }

bool Spiel::MitMausVerschoben(const std::string& name, int64_t x, int64_t y) {
  Zeile("Spiel Verschoben ", name, " ", x, " ", y);
  return false;
}

void Spiel::NeuStartBeginnen() {
  // The game over this restart is for; the flag is cleared for it alone.
  const uint64_t welches = spielende_.Nummer();
  pt.LoescheObjekt(this, "x");
  pt.LoescheObjekt(this, "x2");
  pt.LoescheObjekt(this, "x3");
  Zeile("vor chan ende");
  Zeile("chan1 <-");
  try {
    start.Senden(true, pt.Ende());
  } catch (const pixeltafel::TafelGeschlossen&) {
    return;
  }
  Zeile("chan2 <-");
  // Cleared only after the hand-over, when the user task may already have
  // played and ended the next game: Aufheben leaves a later game over alone.
  spielende_.Aufheben(welches);
}

}  // namespace fasshupf
