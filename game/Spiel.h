// The game object: start screen, speed calibration, the tick loop, score and
// record, and the game's answers to keys and taps.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <pixeltafel/MausInterface.h>
#include <pixeltafel/TastaturInterface.h>

#include "game/Fass.h"
#include "game/Figuren.h"
#include "game/Kanal.h"
#include "game/Man.h"
#include "game/Spielende.h"
#include "game/Sprung.h"

namespace pixeltafel {
class Pixeltafel;
}

namespace fasshupf {

/// y of the figure's top row while it stands on the ground (the ground line
/// lies at y 92, right below the figure's rows 80..91).
inline constexpr int64_t BASIS = 80;

/// The pause per tick for a wall drawn in `mikros` whole microseconds: one
/// millisecond per 180 µs, and 3 when that comes out as 0.
int64_t PauseAusWandzeit(int64_t mikros);

/// The figure's move in y at jump counter n (after the tick's +2): -2 up at
/// n <= 60 for multiples of 10, +2 down at 72 <= n <= 136 when n mod 5 is 0
/// or 1, else 0.
int64_t SprungDy(int64_t n);

/// x of the barrel the level rule adds at level L (1, 2, ...): for odd L the
/// first barrel's x + (L / 2) * 14 + 514, for even L the third's + (L / 2) * 14
/// + 500.
int64_t NeuesFassX(int64_t L, int64_t xErstes, int64_t xDrittes);

/// The game. One per process: NewSpiel makes it, doLauf keeps it.
///
/// Threads. The user task runs NewSpiel, Spielen and everything they call.
/// The UI event thread runs the listener operations (TasteGedrueckt,
/// MitMaus...) and NeuStartBeginnen. The two meet at the start rendezvous
/// `start`, and otherwise share only the jump (Sprung), the game-over flag
/// (Spielende), the flags gestartet_, running_ and ko_ (atomics), the figure
/// (`man`, swapped under its own small lock; the figure guards its position
/// itself) and the board, which guards its own state. The shared state is
/// private: the handlers and the loop change it through its operations, and
/// the rest of the program only reads it. No lock of the game is held while
/// a handler waits on `start`.
class Spiel : public pixeltafel::TastaturInterface,
              public pixeltafel::MausInterface,
              public std::enable_shared_from_this<Spiel> {
 public:
  /// Step 1 of NewSpiel only: the fields as after creation. Tests and
  /// benchmarks use it to drive a game without the start screen.
  explicit Spiel(pixeltafel::Pixeltafel& board);

  pixeltafel::Pixeltafel& pt;
  /// Score of the last finished game in ms (user task).
  int64_t punkte = 0;
  /// Best score of this process in ms (user task).
  int64_t rekord = 0;
  /// Neither set nor read by the game.
  bool init = false;
  /// Extra wait per tick in ms, from the speed calibration (user task).
  int64_t pause = 0;
  /// Barrels added in this game by the level rule (user task).
  int64_t level = 0;
  /// The barrels of the current game in creation order (user task).
  std::vector<std::shared_ptr<Fass>> faesser;
  /// The start rendezvous.
  Kanal start;
  /// Created with the game; nothing is registered with it.
  const std::shared_ptr<TMP> tmp;

  /// The player's figure, or none before the first game's set-up.
  std::shared_ptr<Man> Figur() const;
  void SetzeFigur(std::shared_ptr<Man> m);
  /// The figure's jump (begun by the handlers, advanced by the tick).
  const Sprung& Sprungstand() const { return sprung_; }
  /// The last game is over and the game waits for a restart.
  bool Vorbei() const { return spielende_.Besteht(); }
  /// The player has started the first game; set once.
  bool Gestartet() const { return gestartet_; }
  /// The tick loop of a game runs.
  bool Spielt() const { return running_; }
  /// The figure has touched a barrel in this game.
  bool Ko() const { return ko_; }

  /// The endless sequence of games; never returns (it ends by
  /// pixeltafel::TafelGeschlossen when the window closes).
  [[noreturn]] void Spielen();
  /// Sets up one game.
  void Init();
  /// What Spielen does between a game's set-up and its first tick: the tick
  /// loop runs from now on, the line with the barrels and the figure, the
  /// clock starts.
  void anpfiff();
  /// Clears the per-game state; a figure in a jump goes back to the ground.
  void Reset();
  /// Whether the figure touches a barrel; never during a jump up to counter 116.
  bool CheckKollision();
  /// Draws `anzahl` row pairs of bricks from y `starty` down.
  void mauer(int64_t starty, int64_t anzahl);

  /// One tick without its wait: drawing off, barrels roll, collision test,
  /// jump step, level rule, drawing on. Spielen waits pause + 10 ms after it.
  void takt();
  /// The game-over steps up to and including the wait for the next start.
  void spielEnde();

  // --- Input (UI event thread) -------------------------------------------------------
  void TasteGedrueckt(const std::string& s) override;
  bool MitMausAngeklickt(const std::string& name, int64_t x, int64_t y) override;
  bool MitMausLosgelassen(const std::string& name, int64_t x, int64_t y) override;
  bool MitMausVerschoben(const std::string& name, int64_t x, int64_t y) override;
  /// Removes the button and hands the user task the go-ahead for the next
  /// game; waits until the user task has taken it.
  void NeuStartBeginnen();

 private:
  void sprungBeginnen(Man& m);
  // The first start from the start screen: prints `zeile`, then hands the
  // user task the go-ahead (waiting until it takes it).
  void ersterStart(const char* zeile);

  std::atomic<bool> gestartet_{false};
  std::atomic<bool> running_{false};
  std::atomic<bool> ko_{false};
  Sprung sprung_;
  mutable std::mutex manSperre_;  // guards man_ (the pointer, not the figure)
  std::shared_ptr<Man> man_;
  Spielende spielende_;
};

/// Builds the start screen, calibrates the speed and returns after the first
/// start (user task).
std::shared_ptr<Spiel> NewSpiel(pixeltafel::Pixeltafel& board);

/// The run function of the program: NewSpiel, then Spielen.
void doLauf(pixeltafel::Pixeltafel& board);

}  // namespace fasshupf
