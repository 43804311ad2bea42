// What keeping a picture costs the program: a change of the board while a GIF
// recording runs (the copy of the matrix for the frame, and waiting for the
// writer when it falls behind) against the same change unrecorded, and one
// PNG of the board.
//
// The board is headless with virtual time; each change is 20 ms after the
// last (a game at 50 frames a second), so each one becomes a frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include <pixeltafel/Pixeltafel.h>
#include <pixeltafel/Zeitgeber.h>
#include <pixeltafel/tk/Kopflos.h>

namespace {

using namespace pixeltafel;
namespace fs = std::filesystem;

struct Tafel {
  Tafel() {
    kopflos->Starten([](Pixeltafel&) {}, zeit);
    pfad = (fs::temp_directory_path() / "pixeltafel_bild_bench.gif").string();
  }
  ~Tafel() {
    kopflos->Ausschalten();
    std::error_code egal;
    fs::remove(pfad, egal);
  }
  Pixeltafel& pt() { return kopflos->Tafel(); }

  std::shared_ptr<Testzeit> zeit = std::make_shared<Testzeit>();
  std::shared_ptr<tk::Kopflos> kopflos = std::make_shared<tk::Kopflos>();
  std::string pfad;
};

// One change: a short line somewhere on the board; the shape list is emptied
// now and then, so every change stays the same size.
void Aendern(Pixeltafel& pt, int64_t i) {
  if (i % 1000 == 0) pt.Abwischen();
  const int64_t x = (i * 37) % 380 + 10;
  const int64_t y = (i * 53) % 480 + 10;
  pt.NeueLinie(x, y, x + 10, y + 5);
}

// Argument 1: recording; 0: the same without.
void Aenderung(benchmark::State& st) {
  Tafel t;
  const bool aufnahme = st.range(0) != 0;
  if (aufnahme && !t.pt().StarteAufnahme(t.pfad)) st.SkipWithError("no recording");
  int64_t i = 0;
  for (auto _ : st) {
    t.zeit->Vorstellen(std::chrono::milliseconds(20));
    Aendern(t.pt(), ++i);
  }
  if (aufnahme) t.pt().BeendeAufnahme();
}
BENCHMARK(Aenderung)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void PngSpeichern(benchmark::State& st) {
  Tafel t;
  for (int64_t i = 1; i < 200; ++i) Aendern(t.pt(), i);
  const std::string pfad = (fs::temp_directory_path() / "pixeltafel_bild_bench.png").string();
  for (auto _ : st) {
    if (!t.pt().SpeichereBild(pfad)) st.SkipWithError("not written");
  }
  std::error_code egal;
  fs::remove(pfad, egal);
}
BENCHMARK(PngSpeichern)->Unit(benchmark::kMillisecond);

}  // namespace
