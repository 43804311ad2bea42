// The start rendezvous: a channel of bool with no buffer.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <stop_token>

namespace fasshupf {

/// A zero-capacity hand-over between threads. Senden returns only once a
/// receiver has taken the value; Empfangen waits until a sender offers one.
/// Any number of senders and receivers may meet here; each value is taken
/// exactly once, in the order the senders got their turn.
///
/// Both waits watch a stop token (the board's Ende()): when it is requested
/// they give up and throw pixeltafel::TafelGeschlossen, so that a handler or
/// the user task waiting here when the window closes ends cleanly. A sender
/// that gives up withdraws its value; it is never delivered later.
///
/// The channel's own mutex is held only inside these calls and released while
/// waiting, so no caller holds a lock across the rendezvous.
class Kanal {
 public:
  void Senden(bool wert, std::stop_token halt);
  bool Empfangen(std::stop_token halt);

  /// For tests: waits until exactly `anzahl` callers wait here (a sender
  /// whose value is offered or waits for the slot, a receiver that waits for
  /// a value), at most `frist`; whether they do. What a caller does once it
  /// waits can then be checked without guessing how long it takes to get
  /// there.
  bool WartenBisWartende(int anzahl, std::chrono::milliseconds frist);

 private:
  // Waits on geaendert_ until `bedingung` holds or `halt` is requested,
  // counted among the callers that wait; whether it holds.
  template <typename Bedingung>
  bool warten(std::unique_lock<std::mutex>& lock, std::stop_token& halt, Bedingung bedingung);

  std::mutex sperre_;
  std::condition_variable_any geaendert_;
  bool voll_ = false;       // a value waits in the slot
  bool wert_ = false;       // the value in the slot
  uint64_t angeboten_ = 0;  // values put into the slot so far
  uint64_t genommen_ = 0;   // values taken out of the slot so far
  int wartende_ = 0;        // callers inside a wait
};

}  // namespace fasshupf
