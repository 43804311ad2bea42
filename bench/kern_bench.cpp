// The board's hot paths against their physical limits:
//  - the full rebuild of a game scene against a 200,000-byte memcpy,
//  - the 1,200-brick wall of the start screen through a fresh surface,
//  - raster generation at zoom 1 and 2 against filling the same image.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <pixeltafel/Kreis.h>
#include <pixeltafel/Linie.h>
#include <pixeltafel/Malflaeche.h>
#include <pixeltafel/Rechteck.h>
#include <pixeltafel/Text.h>
#include <pixeltafel/tk/Raster.h>

#include "Verhaeltnis.h"

namespace {

using namespace pixeltafel;

class Stumm : public MausInterface {
 public:
  bool MitMausAngeklickt(const std::string&, int64_t, int64_t) override { return true; }
  bool MitMausLosgelassen(const std::string&, int64_t, int64_t) override { return true; }
  bool MitMausVerschoben(const std::string&, int64_t, int64_t) override { return true; }
};

// What the game has on the board during play: the runner's 63 points, three
// barrels (a circle of radius 6 and two spokes each), the record text and the
// invisible field that catches every tap.
std::shared_ptr<Malflaeche> Spielszene() {
  auto mal = NewMalflaeche();
  auto hoerer = std::make_shared<Stumm>();
  mal->SetZeichnen(false);
  for (int i = 0; i < 63; ++i)
    mal->NeuerPunktInteraktiv(hoerer, "man" + std::to_string(i), 20 + i % 12, 70 + i / 6);
  for (int f = 0; f < 3; ++f) {
    const int64_t x = 150 + 80 * f;
    mal->NeuerKreisInteraktiv(hoerer, "fass" + std::to_string(f), x, 79, 6);
    mal->NeueLinieInteraktiv(hoerer, "s1_" + std::to_string(f), x + 3, 82, x + 9, 88);
    mal->NeueLinieInteraktiv(hoerer, "s2_" + std::to_string(f), x + 9, 82, x + 3, 88);
  }
  mal->NeuerTextInteraktiv(hoerer, "rekord", 2, 12, "Rekord: 0");
  mal->NeuesRechteckInteraktiv(hoerer, "feld", -1, -1, 600, 800);
  mal->SetZeichnen(true);
  return mal;
}

void Neuaufbau_Szene(benchmark::State& st) {
  auto mal = Spielszene();
  for (auto _ : st) mal->NeuZeichen();
}
BENCHMARK(Neuaufbau_Szene);

void Grenze_Memcpy200000(benchmark::State& st) {
  std::vector<char> a(200000, 1), b(200000);
  for (auto _ : st) {
    std::memcpy(b.data(), a.data(), a.size());
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(Grenze_Memcpy200000);

void Neuaufbau_gegen_Memcpy(benchmark::State& st) {
  auto mal = Spielszene();
  std::vector<char> a(200000, 1), b(200000);
  bank::Verhaeltnis(
      st, [&] { mal->NeuZeichen(); },
      [&] {
        std::memcpy(b.data(), a.data(), a.size());
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
      },
      32);
}
BENCHMARK(Neuaufbau_gegen_Memcpy);

// The start screen's wall: 1,200 plain rectangles, drawing on.
void Mauer(Malflaeche& mal) {
  for (int64_t j = 0; j < 30; ++j) {
    for (int64_t i = 0; i < 20; ++i) {
      mal.NeuesRechteck(20 * i, 20 * j, 20, 10);
      mal.NeuesRechteck(20 * i - 10, 20 * j + 10, 20, 10);
    }
  }
}

void Mauer_1200(benchmark::State& st) {
  for (auto _ : st) {
    st.PauseTiming();
    auto mal = NewMalflaeche();
    auto raster =
        std::make_shared<tk::Raster>([&](int x, int y, int w, int h) { return mal->zeichnen(x, y, w, h); });
    mal->SetzeRaster(raster);
    st.ResumeTiming();
    Mauer(*mal);
    benchmark::DoNotOptimize(mal.get());
  }
}
BENCHMARK(Mauer_1200);

void Bild(benchmark::State& st, float zoom) {
  auto mal = Spielszene();
  mal->SetzeZoom(zoom);
  std::vector<uint16_t> bild(408 * 508);
  for (auto _ : st) {
    mal->BildErzeugen(408, 508, bild.data());
    benchmark::DoNotOptimize(bild.data());
  }
}
BENCHMARK_CAPTURE(Bild, zoom1, 1.0f);
BENCHMARK_CAPTURE(Bild, zoom2, 2.0f);

void Grenze_Fuellen(benchmark::State& st) {
  std::vector<uint16_t> bild(408 * 508);
  uint16_t v = 0;
  for (auto _ : st) {
    std::fill(bild.begin(), bild.end(), v++);
    benchmark::DoNotOptimize(bild.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(Grenze_Fuellen);

void Bild_gegen_Fuellen(benchmark::State& st, float zoom) {
  auto mal = Spielszene();
  mal->SetzeZoom(zoom);
  std::vector<uint16_t> bild(408 * 508), ziel(408 * 508);
  uint16_t v = 0;
  bank::Verhaeltnis(
      st,
      [&] {
        mal->BildErzeugen(408, 508, bild.data());
        benchmark::DoNotOptimize(bild.data());
      },
      [&] {
        std::fill(ziel.begin(), ziel.end(), v++);
        benchmark::DoNotOptimize(ziel.data());
        benchmark::ClobberMemory();
      },
      8);
}
BENCHMARK_CAPTURE(Bild_gegen_Fuellen, zoom1, 1.0f);
BENCHMARK_CAPTURE(Bild_gegen_Fuellen, zoom2, 2.0f);

}  // namespace
