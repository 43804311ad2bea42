// Time stamps at each hand-over from input to the frame that answers it, for
// a benchmark build only (CMake option PIXELTAFEL_ZEITMARKEN, off by default;
// otherwise every mark compiles to nothing). Each mark keeps the first time it
// is reached in a frame; a frame that had input and a repaint request keeps
// its marks, in microseconds after the input, and the display prints their
// median and 90th percentile when its loop ends. With the environment
// variable PIXELTAFEL_ZEITMARKEN_DATEI set to a file name it also writes every
// kept frame there, one line each: the input's time on the steady clock in
// nanoseconds (the clock a measuring process reads too, so its samples can be
// matched with the frames), then each mark in microseconds after it (-1: not
// reached), in the order below:
//
//   Eingabe     the first input callback of the frame (window-loop thread)
//   Eingereiht  its event queued for the UI event thread
//   Angenommen  the UI event thread has taken a job
//   Geweckt     a listener's repaint reached the display (Wecken)
//   Erledigt    the UI event thread has finished a job
//   Abgewartet  the frame's wait for the listeners (AbwartenVorDemFrame) ended
//   Bild        the board image is made
//   Hochgeladen its changed rows are uploaded
//   Leiste      the toolbar is ready (kept, or laid out and drawn again)
//   LeisteNeu   the toolbar was laid out and drawn again (not in every frame:
//               the count of frames that reached a mark follows it)
//   Gezeichnet  the frame's quads are drawn
//   Getauscht   the buffers are swapped
#pragma once

#ifdef PIXELTAFEL_ZEITMARKEN

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace pixeltafel::tk::zeitmarken {

enum Marke : int {
  Eingabe,
  Eingereiht,
  Angenommen,
  Geweckt,
  Erledigt,
  Abgewartet,
  Bild,
  Hochgeladen,
  Leiste,
  LeisteNeu,
  Gezeichnet,
  Getauscht,
  kAnzahl
};

inline constexpr std::array<const char*, kAnzahl> kNamen = {
    "Eingabe", "Eingereiht",  "Angenommen", "Geweckt",   "Erledigt",   "Abgewartet",
    "Bild",    "Hochgeladen", "Leiste",     "LeisteNeu", "Gezeichnet", "Getauscht"};

constexpr int kFrames = 4096;

// Trivially destructible, so no destructor runs at exit while a task may
// still set a mark.
struct Stand {
  // Nanoseconds of the steady clock; 0: not reached in this frame.
  std::array<std::atomic<int64_t>, kAnzahl> zeit{};
  // The frames kept, window-loop thread only; -1: not reached.
  std::array<std::array<int32_t, kAnzahl>, kFrames> frames{};
  std::array<int64_t, kFrames> eingaben{};
  int anzahl = 0;
};
inline Stand stand;

inline int64_t Jetzt() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

inline void Setzen(Marke m) {
  int64_t nichts = 0;
  stand.zeit[m].compare_exchange_strong(nichts, Jetzt());
}

// Starts the next frame's marks; also for a frame the loop did without (the
// input changed nothing).
inline void OhneFrame() {
  for (auto& z : stand.zeit) z.store(0);
}

// After the swap, on the drawing thread: keeps the frame's marks when it
// answered input with a repaint, and starts the next frame.
inline void FrameFertig() {
  Setzen(Getauscht);
  const int64_t eingabe = stand.zeit[Eingabe].load();
  if (eingabe != 0 && stand.zeit[Geweckt].load() != 0 && stand.anzahl < kFrames) {
    stand.eingaben[static_cast<size_t>(stand.anzahl)] = eingabe;
    auto& f = stand.frames[static_cast<size_t>(stand.anzahl++)];
    for (int i = 0; i < kAnzahl; ++i) {
      const int64_t t = stand.zeit[static_cast<size_t>(i)].load();
      f[static_cast<size_t>(i)] = t == 0 ? -1 : static_cast<int32_t>((t - eingabe) / 1000);
    }
  }
  OhneFrame();
}

// One line on stderr: per mark the median and 90th percentile over the frames
// kept, in microseconds after the input.
inline void Melden() {
  std::fprintf(stderr,
               "Zeitmarken: %d frames answering input; us after the input, median/p90:", stand.anzahl);
  for (int i = 1; i < kAnzahl; ++i) {
    std::vector<int32_t> werte;
    for (int n = 0; n < stand.anzahl; ++n) {
      const int32_t w = stand.frames[static_cast<size_t>(n)][static_cast<size_t>(i)];
      if (w >= 0) werte.push_back(w);
    }
    if (werte.empty()) continue;
    std::sort(werte.begin(), werte.end());
    std::fprintf(stderr, " %s %d/%d", kNamen[static_cast<size_t>(i)], werte[werte.size() / 2],
                 werte[std::min(werte.size() - 1, werte.size() * 9 / 10)]);
    if (static_cast<int>(werte.size()) < stand.anzahl) std::fprintf(stderr, " (%zu)", werte.size());
  }
  std::fprintf(stderr, "\n");
  const char* name = std::getenv("PIXELTAFEL_ZEITMARKEN_DATEI");
  if (name == nullptr || *name == '\0') return;
  std::FILE* datei = std::fopen(name, "w");
  if (datei == nullptr) return;
  for (int n = 0; n < stand.anzahl; ++n) {
    std::fprintf(datei, "%lld", static_cast<long long>(stand.eingaben[static_cast<size_t>(n)]));
    for (int i = 1; i < kAnzahl; ++i) {
      std::fprintf(datei, " %d", stand.frames[static_cast<size_t>(n)][static_cast<size_t>(i)]);
    }
    std::fprintf(datei, "\n");
  }
  std::fclose(datei);
}

}  // namespace pixeltafel::tk::zeitmarken

#define PIXELTAFEL_ZEITMARKE(m) ::pixeltafel::tk::zeitmarken::Setzen(::pixeltafel::tk::zeitmarken::m)
#define PIXELTAFEL_ZEITMARKEN_FRAME() ::pixeltafel::tk::zeitmarken::FrameFertig()
#define PIXELTAFEL_ZEITMARKEN_OHNE_FRAME() ::pixeltafel::tk::zeitmarken::OhneFrame()
#define PIXELTAFEL_ZEITMARKEN_MELDEN() ::pixeltafel::tk::zeitmarken::Melden()

#else

#define PIXELTAFEL_ZEITMARKE(m) static_cast<void>(0)
#define PIXELTAFEL_ZEITMARKEN_FRAME() static_cast<void>(0)
#define PIXELTAFEL_ZEITMARKEN_OHNE_FRAME() static_cast<void>(0)
#define PIXELTAFEL_ZEITMARKEN_MELDEN() static_cast<void>(0)

#endif
