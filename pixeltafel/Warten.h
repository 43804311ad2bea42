// Waiting on a condition variable until a predicate holds or a stop is
// requested, the one way every wait of the library and the game is written.
//
// The standard form, condition_variable_any::wait with a stop token,
// registers a stop callback for the wait. With libstdc++ 12 on a target
// without futexes (mingw-w64), destroying that callback while another thread
// runs it waits on a semaphore whose wake-up can be lost: the waiting thread
// then hangs for good, holding the caller's lock (seen under Wine as a test
// that never ended). There these waits watch the token in short slices
// instead, as they do where the standard library has no such waits at all
// (libc++ before 18, which Emscripten 3.1.6 brings); elsewhere they are the
// standard form.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <thread>
#include <version>

#include <pixeltafel/Saettigung.h>

// Waits in slices where the standard form is broken or missing.
#if defined(_WIN32) || !defined(__cpp_lib_jthread)
#define PIXELTAFEL_WARTEN_IN_SCHEIBEN 1
#endif

namespace pixeltafel {

namespace warten {
// How long a sliced wait sleeps before it looks at the stop token again:
// the longest delay between a stop and the wait's end.
inline constexpr std::chrono::milliseconds kBlick{20};
// The longest time limit handed to the standard library: about 31 years. It
// adds the limit to the clock's present inside wait_for, where a limit near
// the int64 range would overflow; a longer wait is as good as endless.
inline constexpr std::chrono::nanoseconds kLaengsteWartezeit{1'000'000'000'000'000'000};

// A session's replay (pixeltafel/Wiedergabe.h) hands input that came while
// the program ran over once the program's task waits for something: it
// watches that task's waits here. `beobachtet` is the task, `blockiert`
// whether it is in a wait now. Costs every wait one relaxed load.
inline std::atomic<std::thread::id> beobachtet{};
inline std::atomic<int> blockiert{0};

// Marks the watched task as waiting while it lives.
class Blockiert {
 public:
  Blockiert() : an_(std::this_thread::get_id() == beobachtet.load(std::memory_order_relaxed)) {
    if (an_) blockiert.fetch_add(1);
  }
  ~Blockiert() {
    if (an_) blockiert.fetch_sub(1);
  }
  Blockiert(const Blockiert&) = delete;
  Blockiert& operator=(const Blockiert&) = delete;

 private:
  const bool an_;
};
}  // namespace warten

/// Waits until p() holds or `halt` is stopped; returns p(). `lock` is held
/// whenever p() runs.
template <typename Lock, typename Praedikat>
bool WartenMitHalt(std::condition_variable_any& cv, Lock& lock, std::stop_token halt, Praedikat p) {
  if (p()) return true;
  const warten::Blockiert wartet;
#ifdef PIXELTAFEL_WARTEN_IN_SCHEIBEN
  while (!p()) {
    if (halt.stop_requested()) return p();
    cv.wait_for(lock, warten::kBlick);
  }
  return true;
#else
  return cv.wait(lock, std::move(halt), std::move(p));
#endif
}

/// The same with a time limit `dauer` from now; a limit beyond
/// warten::kLaengsteWartezeit is cut to it.
template <typename Lock, typename Rep, typename Period, typename Praedikat>
bool WartenMitHalt(std::condition_variable_any& cv, Lock& lock, std::stop_token halt,
                   std::chrono::duration<Rep, Period> dauer, Praedikat p) {
  const std::chrono::nanoseconds grenze = std::min(InNanosekunden(dauer), warten::kLaengsteWartezeit);
  if (p()) return true;
  const warten::Blockiert wartet;
#ifdef PIXELTAFEL_WARTEN_IN_SCHEIBEN
  const auto frist = Spaeter(std::chrono::steady_clock::now(), grenze);
  while (!p()) {
    const auto jetzt = std::chrono::steady_clock::now();
    if (halt.stop_requested() || jetzt >= frist) return p();
    cv.wait_until(lock, std::min(frist, Spaeter(jetzt, warten::kBlick)));
  }
  return true;
#else
  return cv.wait_for(lock, std::move(halt), grenze, std::move(p));
#endif
}

/// Sleeps `dauer` (cut to warten::kLaengsteWartezeit: without one, as good
/// as for good), or until `halt` is requested.
inline void SchlafenMitHalt(std::stop_token halt,
                            std::chrono::nanoseconds dauer = std::chrono::nanoseconds::max()) {
  if (dauer <= std::chrono::nanoseconds::zero()) return;
  std::mutex m;
  std::condition_variable_any cv;  // nobody notifies it: only the token ends the sleep early
  std::unique_lock<std::mutex> sperre(m);
  WartenMitHalt(cv, sperre, std::move(halt), dauer, [] { return false; });
}

}  // namespace pixeltafel
