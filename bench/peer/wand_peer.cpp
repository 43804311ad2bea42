// The start screen's 1,200-brick wall drawn three ways into a 400 x 500
// one-byte-per-cell picture: through the board surface (drawing on, one
// refresh mark per brick), by pixman as a plain fill of the outlines' boxes,
// and by cairo as non-antialiased rectangles. Every benchmark first checks
// that all three set exactly the same cells.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pixman.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <pixeltafel/Malflaeche.h>
#include <pixeltafel/tk/Raster.h>

#include "../Verhaeltnis.h"

namespace {

using namespace pixeltafel;

struct Ziegel {
  int x, y;  // top-left; 21 x 11 cells (Breite 20, Hoehe 10)
};

std::vector<Ziegel> Ziegelsteine() {
  std::vector<Ziegel> z;
  for (int j = 0; j < 30; ++j) {
    for (int i = 0; i < 20; ++i) {
      z.push_back({20 * i, 20 * j});
      z.push_back({20 * i - 10, 20 * j + 10});
    }
  }
  return z;
}

// The outline of a brick as four boxes: two rows and two columns, clipped
// to the picture beforehand (pixman's fill does not clip reliably: boxes
// reaching past the right edge spill into other rows).
std::vector<pixman_box32_t> Kaesten() {
  std::vector<pixman_box32_t> k;
  auto dazu = [&](int x1, int y1, int x2, int y2) {
    x1 = std::max(x1, 0), y1 = std::max(y1, 0), x2 = std::min(x2, 400), y2 = std::min(y2, 500);
    if (x1 < x2 && y1 < y2) k.push_back({x1, y1, x2, y2});
  };
  for (auto [x, y] : Ziegelsteine()) {
    dazu(x, y, x + 21, y + 1);
    dazu(x, y + 10, x + 21, y + 11);
    dazu(x, y, x + 1, y + 11);
    dazu(x + 20, y, x + 21, y + 11);
  }
  return k;
}

std::shared_ptr<Malflaeche> Flaeche() {
  auto mal = NewMalflaeche();
  mal->SetzeRaster(std::make_shared<tk::Raster>([](int, int, int, int) { return kWeiss; }));
  return mal;
}

void MauerPixeltafel(Malflaeche& mal) {
  for (auto [x, y] : Ziegelsteine()) mal.NeuesRechteck(x, y, 20, 10);
}

struct PixmanBild {
  std::vector<uint32_t> speicher = std::vector<uint32_t>(400 * 500 / 4);
  pixman_image_t* bild = pixman_image_create_bits(PIXMAN_a8, 400, 500, speicher.data(), 400);
  ~PixmanBild() { pixman_image_unref(bild); }
  const uint8_t* Zelle(int x, int y) const {
    return reinterpret_cast<const uint8_t*>(speicher.data()) + y * 400 + x;
  }
};

void MauerPixman(PixmanBild& p, const std::vector<pixman_box32_t>& kaesten) {
  const pixman_color_t voll = {0, 0, 0, 0xffff};
  pixman_image_fill_boxes(PIXMAN_OP_SRC, p.bild, &voll, static_cast<int>(kaesten.size()), kaesten.data());
}

struct CairoBild {
  cairo_surface_t* flaeche = cairo_image_surface_create(CAIRO_FORMAT_A8, 400, 500);
  cairo_t* cr = cairo_create(flaeche);
  CairoBild() { cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE); }
  ~CairoBild() {
    cairo_destroy(cr);
    cairo_surface_destroy(flaeche);
  }
  void Leeren() {
    cairo_surface_flush(flaeche);
    std::memset(cairo_image_surface_get_data(flaeche), 0,
                static_cast<size_t>(cairo_image_surface_get_stride(flaeche)) * 500);
    cairo_surface_mark_dirty(flaeche);
  }
  bool Zelle(int x, int y) {
    cairo_surface_flush(flaeche);
    return cairo_image_surface_get_data(flaeche)[y * cairo_image_surface_get_stride(flaeche) + x] != 0;
  }
};

void MauerCairo(CairoBild& c, const std::vector<pixman_box32_t>& kaesten) {
  for (const auto& k : kaesten) cairo_rectangle(c.cr, k.x1, k.y1, k.x2 - k.x1, k.y2 - k.y1);
  cairo_fill(c.cr);
}

// All three must set exactly the same cells.
bool GleicheZellen() {
  auto mal = Flaeche();
  MauerPixeltafel(*mal);
  const Matrix m = mal->MatrixKopie();
  PixmanBild p;
  MauerPixman(p, Kaesten());
  CairoBild c;
  c.Leeren();
  MauerCairo(c, Kaesten());
  for (int y = 0; y < 500; ++y) {
    for (int x = 0; x < 400; ++x) {
      const bool soll = m.Punkte[x][y];
      if ((*p.Zelle(x, y) != 0) != soll || c.Zelle(x, y) != soll) {
        std::fprintf(stderr, "cell (%d, %d): pixeltafel %d, pixman %d, cairo %d\n", x, y, soll,
                     *p.Zelle(x, y) != 0, c.Zelle(x, y));
        return false;
      }
    }
  }
  return true;
}

bool Geprueft(benchmark::State& st) {
  static const bool gleich = GleicheZellen();
  if (!gleich) st.SkipWithError("pixeltafel, pixman and cairo set different cells");
  return gleich;
}

void Mauer_Pixeltafel(benchmark::State& st) {
  if (!Geprueft(st)) return;
  for (auto _ : st) {
    st.PauseTiming();
    auto mal = Flaeche();
    st.ResumeTiming();
    MauerPixeltafel(*mal);
  }
}
BENCHMARK(Mauer_Pixeltafel);

void Mauer_Pixman(benchmark::State& st) {
  if (!Geprueft(st)) return;
  const auto kaesten = Kaesten();
  PixmanBild p;
  for (auto _ : st) {
    st.PauseTiming();
    std::fill(p.speicher.begin(), p.speicher.end(), 0u);
    st.ResumeTiming();
    MauerPixman(p, kaesten);
    benchmark::DoNotOptimize(p.speicher.data());
  }
}
BENCHMARK(Mauer_Pixman);

void Mauer_Cairo(benchmark::State& st) {
  if (!Geprueft(st)) return;
  const auto kaesten = Kaesten();
  CairoBild c;
  for (auto _ : st) {
    st.PauseTiming();
    c.Leeren();
    st.ResumeTiming();
    MauerCairo(c, kaesten);
  }
}
BENCHMARK(Mauer_Cairo);

// The wall against the pixman box fill, alternately in every iteration; the
// fresh surface and the cleared image are made outside the timed parts.
void Mauer_gegen_Pixman(benchmark::State& st) {
  if (!Geprueft(st)) return;
  using Uhr = std::chrono::steady_clock;
  const auto kaesten = Kaesten();
  PixmanBild p;
  std::vector<double> ta, tb, q;
  for (auto _ : st) {
    auto mal = Flaeche();
    std::fill(p.speicher.begin(), p.speicher.end(), 0u);
    const auto t0 = Uhr::now();
    MauerPixeltafel(*mal);
    const auto t1 = Uhr::now();
    MauerPixman(p, kaesten);
    const auto t2 = Uhr::now();
    benchmark::DoNotOptimize(p.speicher.data());
    ta.push_back(std::chrono::duration<double, std::nano>(t1 - t0).count());
    tb.push_back(std::chrono::duration<double, std::nano>(t2 - t1).count());
    q.push_back(ta.back() / tb.back());
  }
  st.counters["ns_arbeit"] = bank::Median(ta);
  st.counters["ns_grenze"] = bank::Median(tb);
  st.counters["verhaeltnis"] = bank::Median(q);
}
BENCHMARK(Mauer_gegen_Pixman);

}  // namespace
