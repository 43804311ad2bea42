// The display's wait before a frame, for the listeners of the input it has
// just delivered (why: docs/architecture.md, "From input to the frame that
// answers it").
#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>

#include <pixeltafel/tk/FensterInnen.h>

namespace pixeltafel::tk {

namespace {

// How long a display's wait before a frame watches the handled count itself
// before it sleeps on the condition variable. A key's or a drag step's
// listener answers within a few dozen microseconds; a thread that went to
// sleep for it would take longer than that to be woken and scheduled again
// (more so on a virtual machine, whose idle processor is given back to the
// host), and the frame waits for exactly that wake-up. Watching costs the
// window-loop thread at most this long per input, and nothing at all while no
// input waits for its listener.
constexpr std::chrono::microseconds kHinsehen{500};

}  // namespace

uint64_t Fenster::Eingereiht() const { return innen_->schlange->eingereiht.load(std::memory_order_acquire); }

bool Fenster::Erledigt(uint64_t bis) const {
  // A closed window counts everything as done (Anhalten).
  return innen_->schlange->erledigt.load(std::memory_order_acquire) >= bis;
}

bool Fenster::AbwartenVorDemFrame(std::chrono::microseconds frist) {
  auto& s = *innen_->schlange;
  std::unique_lock<std::mutex> sperre(s.m);
  const uint64_t ziel = s.eingereiht;
  const auto fertig = [&] { return s.erledigt >= ziel || s.halt; };
  if (fertig()) return true;
  // Behind on what an earlier frame gave up on (a listener that blocks, or
  // more events than the thread keeps up with): waiting again would only
  // slow the window down. On the UI event thread itself it would wait for
  // its own return.
  if (s.erledigt < s.aufgegeben || s.faden == std::this_thread::get_id()) return false;
  // First without the lock, looking at the count the UI event thread writes
  // (its job done is the hand-over itself); then asleep until the bound.
  const auto ende = std::chrono::steady_clock::now() + std::max(frist, std::chrono::microseconds(0));
  const auto hinsehenBis = std::min(ende, std::chrono::steady_clock::now() + kHinsehen);
  sperre.unlock();
  while (s.erledigt.load(std::memory_order_acquire) < ziel &&
         std::chrono::steady_clock::now() < hinsehenBis) {
    std::this_thread::yield();
  }
  sperre.lock();
  if (s.cv.wait_until(sperre, ende, fertig)) return true;
  s.aufgegeben = ziel;
  return false;
}

}  // namespace pixeltafel::tk
