// The browser display's image thread, a pthread, and its two hand-overs with
// the frame on the browser's main thread: it makes the board image (the
// board lock, which a game holds for a whole tick, must never be waited for
// on the main thread) and turns the wheel (the zoom handler takes the zoom
// handler lock and the board lock). Wheel turns come in through a queue that
// the main thread fills with try_lock; images go out through three buffers,
// taken with try_lock. The pacing: docs/architecture.md.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <vector>

#include <emscripten/threading.h>

#include <pixeltafel/tk/Raster.h>
#include <pixeltafel/tk/browser/BrowserInnen.h>

namespace pixeltafel::tk {

namespace {

using browser::Uhr;

// How long an image the frame has not taken stands before a newer one
// replaces it: half a frame at 60 Hz.
constexpr auto kErsetzenNach = std::chrono::microseconds(8'000);

}  // namespace

using Innen = BrowserAnzeige::Innen;

void Innen::Aufwecken() {
  weck.fetch_add(1, std::memory_order_acq_rel);
  emscripten_futex_wake(&weck, INT_MAX);
}

void Innen::RaederWeitergeben() {
  if (radWartend.empty() || !radSperre.try_lock()) return;
  radSchlange.insert(radSchlange.end(), radWartend.begin(), radWartend.end());
  radSperre.unlock();
  radWartend.clear();
  Aufwecken();
}

void Innen::Rad(float dx, float dy, Bereich bereich) {
  radWartend.push_back({dx, dy, bereich});
  RaederWeitergeben();
}

// The frame's side (main thread): takes the image made last, if there is one
// and the image thread does not hold it right now.
const std::vector<uint16_t>* Innen::Bild(int w, int h, Zeilenband& band) {
  if (w != wunschBreite.load() || h != wunschHoehe.load()) {
    wunschBreite.store(w);
    wunschHoehe.store(h);
    Aufwecken();
  }
  if (!bildNeu.load(std::memory_order_acquire) || !uebergabeSperre.try_lock()) {
    // After a lost context the texture is empty: the image shown goes up
    // again, whole.
    if (!nochmal || vorneBreite != w || vorneHoehe != h) return nullptr;
    nochmal = false;
    band = {0, h};
    return &vorne;
  }
  bildNeu.store(false);
  vorne.swap(fertig);
  band = fertigBand;
  vorneBreite = fertigBreite;
  vorneHoehe = fertigHoehe;
  const bool passt = fertigBreite == w && fertigHoehe == h;
  uebergabeSperre.unlock();
  nochmal = false;
  // The image thread waits for this take before it makes the next (a
  // mark that comes later wakes it itself).
  if (const auto& raster = fenster->HoleInhalt().raster; raster && raster->Markiert()) Aufwecken();
  // An image made for an earlier size is dropped; the one for this size is
  // on its way, and goes up whole.
  if (!passt) {
    ganzHochladen = true;
    return nullptr;
  }
  if (ganzHochladen) band = {0, h};
  ganzHochladen = false;
  return &vorne;
}

// The next image when the raster is marked, the one after when an image is
// in the making (it began before the mark); the one in the making when it
// cleared the mark. Later marks (a game's next tick) are not waited for.
uint32_t Innen::BildZiel() const {
  const auto& raster = fenster->HoleInhalt().raster;
  if (!raster) return 0;
  const uint32_t schon = gemacht.load();
  const bool imGange = amMachen.load();
  const bool markiert = raster->Markiert();
  if (!markiert && !imGange) return 0;
  return schon + (markiert && imGange ? 2 : 1);
}

// The thread itself: sleeps on the futex word until there is something to do.
// While the page is hidden it makes nothing (nobody would see it): the image
// it makes when the page is shown again is the board as it is then. From the
// first frame on, the warm-up (Vorwaermen.cpp) fills its idle time, a step
// at a time, until it is over.
void Innen::Bildfaden() {
  // The raster's image, always in the same vector (the raster then makes
  // only the rows that changed), and the copy on its way to the frame.
  std::vector<uint16_t> erzeugt;
  std::vector<uint16_t> hinten;
  std::vector<browser::Radereignis> raeder;
  int letzteBreite = -1, letzteHoehe = -1;
  auto letztesBild = Uhr::now() - kErsetzenNach;
  const auto& raster = fenster->HoleInhalt().raster;
  while (!schliessen.load()) {
    const uint32_t stand = weck.load(std::memory_order_acquire);
    {
      std::lock_guard<std::mutex> l(radSperre);
      raeder.swap(radSchlange);
    }
    for (const auto& r : raeder) fenster->RadGedreht(r.dx, r.dy, r.bereich);
    raeder.clear();

    double warten = INFINITY;  // milliseconds
    const int w = wunschBreite.load(), h = wunschHoehe.load();
    if (raster && !verborgen.load() && (raster->Markiert() || w != letzteBreite || h != letzteHoehe)) {
      // The next image when the frame has taken this one, at once when the
      // frame waits for it, and otherwise in place of one the frame has not
      // taken for half a frame: a change that comes just after an image
      // (a key after a game's tick) must not wait for the frame after next.
      const auto rest = letztesBild + kErsetzenNach - Uhr::now();
      if (!bildNeu.load(std::memory_order_acquire) || eilig.load(std::memory_order_acquire) ||
          rest.count() <= 0) {
        letztesBild = Uhr::now();
        amMachen.store(true);
        if (const Zeilenband band = raster->Erzeugen(w, h, erzeugt)) {
          hinten = erzeugt;
          // Marked new under the lock, where the frame takes it and clears
          // the mark: a mark set after the frame took this image would make
          // it take the one before, and keep it.
          std::lock_guard<std::mutex> l(uebergabeSperre);
          fertig.swap(hinten);
          // Images the frame has not taken yet: their changes add up; one of
          // another size makes the next whole.
          const bool ungenommen = bildNeu.load(std::memory_order_relaxed);
          if (!ungenommen) {
            fertigBand = band;
          } else if (fertigBreite != w || fertigHoehe != h) {
            fertigBand = {0, h};
          } else {
            fertigBand = {std::min(fertigBand.Von, band.Von), std::max(fertigBand.Bis, band.Bis)};
          }
          fertigBreite = w;
          fertigHoehe = h;
          bildNeu.store(true, std::memory_order_release);
        }
        gemacht.fetch_add(1);
        amMachen.store(false);
        Weiter();
        letzteBreite = w;
        letzteHoehe = h;
        continue;  // look again: more may have come meanwhile
      }
      warten = std::chrono::duration<double, std::milli>(rest).count();
    }
    // Nothing to make now: a step of the warm-up, if there is one to do,
    // then a look again.
    if (Vorwaermen()) continue;
    emscripten_futex_wait(&weck, stand, warten);
  }
}

}  // namespace pixeltafel::tk
