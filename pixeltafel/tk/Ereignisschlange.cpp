// The window's UI event queue and its thread: every listener runs here, one
// job at a time, in arrival order.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

#include <pixeltafel/tk/Ausnahmetext.h>
#include <pixeltafel/tk/FensterInnen.h>
#include <pixeltafel/tk/Fertigmeldung.h>
#include <pixeltafel/tk/Plattform.h>
#include <pixeltafel/tk/Zeitmarken.h>

namespace pixeltafel::tk {

// The waiters are woken after the lock is released, so that the woken
// thread finds it free instead of going to sleep again on it at once.
void Warteschlange::Einreihen(const char* was, std::function<void()> auftrag) {
  {
    std::lock_guard<std::mutex> sperre(m);
    if (halt) return;  // the window is closed: late input is dropped
    auftraege.push_back({was, std::move(auftrag)});
    ++eingereiht;
    PIXELTAFEL_ZEITMARKE(Eingereiht);
  }
  cv.notify_all();
}

void Warteschlange::Melden(const char* was, const char* warum) {
  {
    std::lock_guard<std::mutex> sperre(m);
    if (schliesst) return;
  }
  std::fprintf(stderr, "Pixeltafel: the %s handler threw (%s); the next event is delivered\n", was, warum);
}

void Warteschlange::Abarbeiten() {
  {
    std::lock_guard<std::mutex> sperre(m);
    faden = std::this_thread::get_id();
  }
  for (;;) {
    Auftrag auftrag;
    {
      std::unique_lock<std::mutex> sperre(m);
      cv.wait(sperre, [&] { return halt || !auftraege.empty(); });
      if (halt) break;
      auftrag = std::move(auftraege.front());
      auftraege.pop_front();
    }
    PIXELTAFEL_ZEITMARKE(Angenommen);
    // One listener's fault must not stop the delivery of later events; it
    // is reported, never swallowed. A listener that waited on the closed
    // board ends with an exception on purpose.
    try {
      auftrag.f();
    } catch (...) {
      Melden(auftrag.was, Ausnahmetext(std::current_exception()).c_str());
    }
    auftrag.f = nullptr;  // release what the job holds before it counts as done
    {
      std::lock_guard<std::mutex> sperre(m);
      ++erledigt;
      PIXELTAFEL_ZEITMARKE(Erledigt);
    }
    cv.notify_all();
  }
  std::lock_guard<std::mutex> sperre(m);
  beendet = true;
  cv.notify_all();
}

void Fenster::Innen::Starten() {
  faden = std::thread([schlange = schlange] {
    FadenBenennen("tafel-ui");
    schlange->Abarbeiten();
  });
}

void Fenster::Innen::Anhalten() {
  if (!faden.joinable()) return;
  std::unique_lock<std::mutex> sperre(schlange->m);
  schlange->halt = true;
  schlange->auftraege.clear();
  schlange->erledigt = schlange->eingereiht.load();
  schlange->cv.notify_all();
  const bool fertig = schlange->cv.wait_for(sperre, kAbschiedsfrist, [&] { return schlange->beendet; });
  sperre.unlock();
  if (fertig) {
    faden.join();
  } else {
    faden.detach();
  }
}

void Fenster::Abwarten() {
  auto& s = *innen_->schlange;
  std::unique_lock<std::mutex> sperre(s.m);
  // On the UI event thread itself this would wait for its own return.
  if (s.faden == std::this_thread::get_id()) return;
  const uint64_t ziel = s.eingereiht;
  s.cv.wait(sperre, [&] { return s.erledigt >= ziel || s.halt; });
}

}  // namespace pixeltafel::tk
