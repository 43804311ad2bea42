// The figure's jump as the game's two threads share it: its counter and
// whether it runs.
#pragma once

#include <atomic>
#include <concepts>
#include <cstdint>
#include <optional>
#include <utility>

namespace fasshupf {

/// The jump: a counter that starts at 0 and grows by 2 per tick, and whether a
/// jump runs. Both live in one atomic word, so every reader sees a counter and
/// a flag that belong together, and a jump begins in a single store: a tick
/// can never find the new jump running with the last jump's counter (which
/// stays at 140) and end it at once with the figure in the air.
///
/// Threads and who may write when:
/// - UI event thread (key and tap handlers): Beginnen, only while no jump runs
///   (the handler has seen !Laeuft()). It lifts the figure first, then makes
///   the jump visible: a set-up's Zuruecksetzen in between still sees no jump
///   and leaves the lifted figure alone, and the jump that then begins carries
///   it back down. The other way round, Zuruecksetzen could land a figure that
///   is not yet lifted and end the jump, and the lift would then leave it in
///   the air for good.
/// - User task: Schritt and Stoppen (the tick) only while a jump runs, and
///   Zuruecksetzen (the set-up). While a jump runs the handlers keep off, so
///   then the user task is the only writer. Zuruecksetzen lands the figure
///   while the jump still runs, so that no handler begins a new jump (and
///   lifts the figure) before the old one is undone.
/// - Any thread: Laeuft, Zaehler, Schuetzt.
class Sprung {
 public:
  /// Counter up to which a running jump protects the figure from barrels.
  static constexpr int64_t kSchutzBis = 116;

  /// Begins a jump: calls `anheben` (which lifts the figure), then the jump
  /// runs with counter 0. Only while no jump runs.
  template <std::invocable F>
  void Beginnen(F&& anheben) {
    std::forward<F>(anheben)();
    stand_.store(kLaeuft);
  }

  /// The tick's step: while a jump runs, counter + 2, and the new counter;
  /// otherwise nothing, and no value.
  std::optional<int64_t> Schritt();

  /// Ends the running jump; its counter stays.
  void Stoppen();

  /// The set-up's reset: if a jump runs, calls `landen` (which puts the
  /// figure back on the ground) and then ends the jump; the counter goes to
  /// 0 either way. A jump that a handler begins during this call is kept.
  template <std::invocable F>
  void Zuruecksetzen(F&& landen) {
    if (Laeuft()) {
      std::forward<F>(landen)();
      stand_.store(0);
    } else {
      // Counter to 0, and the flag as it is: a handler may begin a jump right
      // now, and its counter is 0 already.
      stand_.fetch_and(kLaeuft);
    }
  }

  bool Laeuft() const;
  int64_t Zaehler() const;
  /// A jump runs and its counter is at most kSchutzBis.
  bool Schuetzt() const;

 private:
  // The word: counter * 2, plus kLaeuft while a jump runs.
  static constexpr int64_t kLaeuft = 1;
  static constexpr int64_t kEinsImZaehler = 2;
  std::atomic<int64_t> stand_{0};
};

}  // namespace fasshupf
