// The browser display's warm-up, on the user task before the run function: a
// browser first runs a page's code as it compiled it for a quick start and
// compiles it for speed in the background, and a program's first timings
// would measure that (the game's wall, from which it sets its ticks, took up
// to 100 times as long on a fresh profile's first visit as on a reload). It
// starts after the first frame, whose own first run (the toolbar's font)
// would compete with it, and goes on until a pass over the drawing code
// takes as long as the one before.
#include <chrono>
#include <cstdint>
#include <vector>

#include <emscripten/threading.h>

#include <pixeltafel/Malflaeche.h>
#include <pixeltafel/tk/browser/BrowserInnen.h>

namespace pixeltafel::tk {

namespace {

using browser::Uhr;

// How long it waits for the first frame, how long it runs at most, and how
// many passes in a row must take as long as the fastest.
constexpr auto kErsterFrameFrist = std::chrono::seconds(2);
constexpr auto kVorwaermFrist = std::chrono::milliseconds(1500);
constexpr int kGleicheDurchgaenge = 5;

}  // namespace

void BrowserAnzeige::Vorwaermen() {
  auto& gezeichnet = innen_->gezeichnet;
  const auto frist = Uhr::now() + kErsterFrameFrist;
  while (gezeichnet.load() == 0 && !innen_->schliessen.load() && Uhr::now() < frist) {
    emscripten_futex_wait(&gezeichnet, 0, 50);
  }
  const auto ende = Uhr::now() + kVorwaermFrist;
  std::vector<uint16_t> bild(static_cast<size_t>(kInhaltBreite) * kFlaecheHoehe);
  Uhr::duration bester{0};  // none yet
  int gleich = 0;           // passes in a row that were neither faster nor slower
  while (gleich < kGleicheDurchgaenge && Uhr::now() < ende) {
    const auto anfang = Uhr::now();
    auto mal = NewMalflaeche();
    for (int64_t j = 0; j < 30; ++j) {
      for (int64_t i = 0; i < 20; ++i) {
        mal->NeuesRechteck(20 * i, 20 * j, 20, 10);
        mal->NeuesRechteck(20 * i - 10, 20 * j + 10, 20, 10);
      }
      mal->NeueLinie(0, 20 * j, 399, 20 * j + 5);
    }
    // The whole image, as the image thread makes a board's first.
    mal->BildAktualisieren(kInhaltBreite, kFlaecheHoehe, bild.data(), true);
    // Within a tenth below and a fifth above the fastest pass before it;
    // a faster one means the browser has just compiled more for speed.
    const auto d = Uhr::now() - anfang;
    const bool gleichSchnell = bester.count() > 0 && d * 10 >= bester * 9 && d * 5 <= bester * 6;
    gleich = gleichSchnell ? gleich + 1 : 0;
    if (bester.count() == 0 || d < bester) bester = d;
  }
}

}  // namespace pixeltafel::tk
