// The game's per-tick work and an arrow key against the physical floor of a
// tick: copying the 200,000-byte background once (a tick copies it at least
// twice, at drawing off and at the rebuild).
//
// The game runs on a headless board with virtual time; the benchmark thread
// plays the user task (ticks) or the UI event thread (keys) itself.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <ostream>
#include <vector>

#include <pixeltafel/Matrix.h>
#include <pixeltafel/Pixeltafel.h>
#include <pixeltafel/Zeitgeber.h>
#include <pixeltafel/tk/Fenster.h>
#include <pixeltafel/tk/Kopflos.h>
#include <pixeltafel/tk/Raster.h>

#include "Verhaeltnis.h"

#include "game/Fass.h"
#include "game/Spiel.h"
#include "game/Zeile.h"

namespace {

// A game set up as Spielen sets it up, with `faesser` barrels, and the
// diagnostic lines going nowhere.
struct Spielstand {
  explicit Spielstand(int faesser) : kopflos(std::make_shared<pixeltafel::tk::Kopflos>()), nichts(nullptr) {
    fasshupf::SetzeAusgabe(&nichts);
    kopflos->Starten([](pixeltafel::Pixeltafel&) {}, std::make_shared<pixeltafel::Testzeit>());
    auto& pt = kopflos->Tafel();
    // The program's background: the ground line.
    pt.Abwischen();
    pt.NeueLinie(0, 92, 400, 92);
    pt.SetzeHintergrund();
    spiel = std::make_shared<fasshupf::Spiel>(pt);
    spiel->pause = 3;
    // The first start, as a key on the start screen gives it.
    pt.WillTasteninfo(spiel);
    kopflos->Taste(pixeltafel::tk::Taste::Space);
    spiel->start.Empfangen(pt.Ende());
    kopflos->Abwarten();
    spiel->Init();
    spiel->anpfiff();
    // Extra barrels spread over the board, as the level rule would add them.
    for (int i = 3; i < faesser; ++i) {
      spiel->faesser.push_back(fasshupf::NewFass(120 + 60 * i, 79, pt));
    }
  }
  ~Spielstand() {
    kopflos->Ausschalten();
    fasshupf::SetzeAusgabe(nullptr);
  }

  std::shared_ptr<pixeltafel::tk::Kopflos> kopflos;
  std::ostream nichts;
  std::shared_ptr<fasshupf::Spiel> spiel;
};

void BM_Hintergrundkopie(benchmark::State& state) {
  auto quelle = std::make_unique<pixeltafel::Matrix>();
  auto ziel = std::make_unique<pixeltafel::Matrix>();
  quelle->setzePunkt(3, 4);
  for (auto _ : state) {
    std::memcpy(ziel.get(), quelle.get(), sizeof(pixeltafel::Matrix));
    benchmark::DoNotOptimize(ziel->Punkte[3][4]);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * int64_t{sizeof(pixeltafel::Matrix)});
}
BENCHMARK(BM_Hintergrundkopie);

// One tick of a 6-barrel game without its wait: drawing off, six barrels roll
// (circle moved, spokes replaced), collision test, level rule, drawing on with
// the full rebuild.
void BM_TaktSechsFaesser(benchmark::State& state) {
  Spielstand stand(6);
  auto& s = *stand.spiel;
  // A tick sets ko before it reads it: the ticks go on whatever the barrels
  // hit.
  for (auto _ : state) s.takt();
  state.counters["faesser"] = static_cast<double>(s.faesser.size());
}
BENCHMARK(BM_TaktSechsFaesser)->Unit(benchmark::kMicrosecond);

// What a frame of a playing game costs the program: one tick, then the
// board image (408 x 508 at zoom 1) brought up to date as the display does
// it, only the rows that changed. Against the least a frame that shows a
// changing image must do: write every pixel of it once.
void BM_TaktUndBildGegenFuellen(benchmark::State& state) {
  Spielstand stand(6);
  auto& s = *stand.spiel;
  const auto raster = stand.kopflos->Fensterobjekt().HoleInhalt().raster;
  std::vector<uint16_t> bild, ziel(408 * 508);
  raster->Erzeugen(408, 508, bild);
  uint16_t v = 0;
  bank::Verhaeltnis(
      state,
      [&] {
        s.takt();
        benchmark::DoNotOptimize(raster->Erzeugen(408, 508, bild));
      },
      [&] {
        std::fill(ziel.begin(), ziel.end(), v++);
        benchmark::DoNotOptimize(ziel.data());
        benchmark::ClobberMemory();
      },
      8);
}
BENCHMARK(BM_TaktUndBildGegenFuellen)->Unit(benchmark::kMicrosecond);

// One arrow key between ticks: drawing is on, so each of the figure's 63
// points is moved with a full rebuild of its own.
void BM_PfeiltasteZwischenTakten(benchmark::State& state) {
  Spielstand stand(6);
  auto& s = *stand.spiel;
  s.takt();
  bool rechts = true;
  for (auto _ : state) {
    s.TasteGedrueckt(rechts ? "Right" : "Left");
    rechts = !rechts;
  }
}
BENCHMARK(BM_PfeiltasteZwischenTakten)->Unit(benchmark::kMicrosecond);

}  // namespace
