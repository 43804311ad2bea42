// The window model's state, shared by its files: the window's life and its
// content (Fenster.cpp), the UI event queue and its thread
// (Ereignisschlange.cpp), gesture, focus and key routing (Eingabelenkung.cpp)
// and the display's wait before a frame (VorDemFrame.cpp). Its two locks, the
// input lock `eingabe` and the UI queue's mutex, are described in
// docs/architecture.md (Locks).
#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <pixeltafel/tk/Anzeige.h>
#include <pixeltafel/tk/Fenster.h>

namespace pixeltafel::tk {

// The UI event queue. Shared between the window and its thread, so that a
// thread left behind on a blocked handler never touches a destroyed window.
struct Warteschlange {
  std::mutex m;
  std::condition_variable cv;
  // Each job with what it delivers, for the report of a listener's fault.
  struct Auftrag {
    const char* was;
    std::function<void()> f;
  };
  std::deque<Auftrag> auftraege;
  // Written under `m`; atomic so that a display can read them without it.
  std::atomic<uint64_t> eingereiht{0};
  std::atomic<uint64_t> erledigt{0};
  // The count of queued events that a display's bounded wait before a
  // frame gave up on: until they are handled, the next frames do not wait.
  uint64_t aufgegeben = 0;
  bool halt = false;
  bool beendet = false;
  // Set when the window has closed: listeners then unwind on purpose (the
  // board's waits throw), which is no fault.
  bool schliesst = false;
  std::thread::id faden;

  // Queues a job, unless the window is closed (late input is dropped).
  void Einreihen(const char* was, std::function<void()> auftrag);
  // The UI event thread's body: runs the jobs one at a time until halted.
  void Abarbeiten();

 private:
  // Writes one line on stderr about a listener's fault, unless the window
  // has closed.
  void Melden(const char* was, const char* warum);
};

struct Fenster::Innen {
  std::weak_ptr<Anzeige> anzeige;
  const std::shared_ptr<Warteschlange> schlange = std::make_shared<Warteschlange>();
  std::thread faden;
  bool gelaufen = false;
  std::atomic<bool> geschlossen{false};
  std::atomic<int> breite{0};
  std::atomic<int> hoehe{0};

  mutable std::mutex eingabe;
  Fokus fokus = Fokus::Nichts;
  std::array<bool, 3> gehalten{};
  std::array<bool, 3> gedruecktUeberFlaeche{};
  bool ziehen = false;
  bool zeigerBekannt = false;
  Bereich zeigerBereich = Bereich::Leiste;
  PunktEreignis zeiger{};       // where it is, when known
  bool zeigerDraussen = false;  // it has left the window since
  std::function<void(const std::string&)> haken;
  std::function<void()> beimSchliessen;
  // The keys held down, by the display's key id, each with whether its
  // press went to the entry (its auto-repeats and its release follow it)
  // and, for a named key held on the board, its name.
  struct Gehalten {
    int kennung;
    bool feld;
    std::string name;  // empty: not held on the board
  };
  std::vector<Gehalten> gehalteneTasten;
  // The on-screen keys the program named, and how many times it did.
  mutable std::mutex bildschirmtastenSperre;
  std::vector<std::string> bildschirmtasten;
  std::atomic<uint64_t> bildschirmtastenStand{0};

  std::function<void()> Wecker() const {
    return [w = anzeige] {
      if (auto a = w.lock()) a->Wecken();
    };
  }

  // Queues a call on the surface, if there is one.
  template <typename F>
  void AnFlaeche(const std::shared_ptr<Leinwandobjekt>& flaeche, const char* was, F f) {
    if (!flaeche) return;
    schlange->Einreihen(was, [flaeche, f = std::move(f)] { f(*flaeche); });
  }

  // Routing (Eingabelenkung.cpp); each requires `eingabe`.
  void FokusSetzen(Fokus neu, const std::shared_ptr<Leinwandobjekt>& flaeche);
  bool FuerDasFeld(int kennung, Tastenaktion aktion, const std::optional<std::string>& name);
  void ZeigerMerken(float x, float y, Bereich bereich);

  // Starts the UI event thread (Ereignisschlange.cpp).
  void Starten();
  // Ends the UI event thread: drops what is still queued, waits a bounded
  // time for the running handler and leaves it behind if it does not return.
  void Anhalten();
};

}  // namespace pixeltafel::tk
