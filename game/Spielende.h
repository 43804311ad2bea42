// Whether the last game is over and waits for a restart, shared by the game
// loop and the restart handler.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

namespace fasshupf {

/// The game-over flag, and a count of the game overs so far that lets a
/// restart clear the flag only for the game over it restarted.
///
/// Threads:
/// - User task: Eintreten (game over), Zuruecksetzen (the next game's set-up).
/// - UI event thread: the restart handler takes Nummer() before it hands the
///   user task the go-ahead, and calls Aufheben with it once the go-ahead was
///   taken. By then the user task may already have played the whole next game
///   and ended it (with virtual time, or when the handler's thread is held
///   up); clearing the flag then would leave that game over waiting for a
///   restart that no input can give any more, since the handlers send only
///   while the flag is set. So Aufheben clears it only while no later game
///   over has begun.
/// - Any thread: Besteht.
///
/// The lock makes the count and the flag change together; it is held only
/// inside these calls, never across the rendezvous.
class Spielende {
 public:
  /// A game is over: the flag is set and a new game over counted.
  void Eintreten();
  /// The next game is being set up: the flag is cleared.
  void Zuruecksetzen();
  /// The game over that holds now (or last held).
  uint64_t Nummer() const;
  /// Clears the flag if game over `nummer` is still the last one.
  void Aufheben(uint64_t nummer);
  /// A game is over and waits for a restart.
  bool Besteht() const;

 private:
  mutable std::mutex sperre_;  // guards spielEnden_, and ende_ changing with it
  uint64_t spielEnden_ = 0;
  std::atomic<bool> ende_{false};
};

}  // namespace fasshupf
