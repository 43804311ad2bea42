// The measuring side of bench/latenz.sh: an X client that presses a key with
// XTest and polls a few pixels of a window with XGetImage until they change,
// and so measures the time from the key reaching the X server to the
// answering picture being there (key-to-pixels), as a player would see it.
//
//   latenz_messer WINDOW-ID spiel|nackt|block|zug SAMPLES [PHASE-MS [POLL-US]]
//
// spiel, nackt and block: the program answers a key in the 12 x 12 pixels at
// (70, 66) of the window's content: the game's runner jumps there (it stands at x 70 on the ground,
// rows 80 to 91, and the key lifts it 14 rows at once; the jump then rises
// to row 54 and comes back), the bare program (bench/nackt, "taste") swaps
// its image, which differs in every pixel. With block (bench/latenz/ereignis,
// "block") the keys are Right and Left in turns, which move a 12 x 12
// rectangle off those pixels and back.
//
// zug measures a drag instead (pointer-to-pixels): it presses the primary
// button on the pen (the circle at (200, 250) of bench/latenz/ereignis "zug",
// or anywhere in bench/nackt "zug"), starts the drag with a first small
// move, and then moves the pointer in steps of 10 pixels along rows 14
// pixels apart, each step polling the 7 x 7 pixels round its target until
// they change: the pen and its line arrive there. Before each press it waits until
// the program is ready: the game playing with its runner on the ground, the
// rows above it empty (after a game over, Down starts the next game), then a random time below PHASE-MS
// (default 40), so that the keys fall on every phase of the frames and ticks. Between two polls it sleeps
// POLL-US microseconds (default 200), so that it does not take a core from
// the program it measures.
//
// Prints one line "probe: MS T0 T1 TV" per answered key or step: MS the time
// in milliseconds; T0 when the input was sent, T1 when the poll that saw the
// change began, TV when the poll before it (which saw none) began, each on
// the steady clock in nanoseconds (the clock the programs' time stamps
// read: the change reached the window between TV and T1's poll). Then "verpasst: N" (keys
// that changed nothing within 500 ms, retried: the game ignores a key in
// the tick that ends it) and "abfrage: US" (the median time of one poll).
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using Uhr = std::chrono::steady_clock;

// The pixels that answer Up, in window coordinates (one per board cell at zoom 1).
constexpr int kX = 70, kY = 66, kW = 12, kH = 12;
// The runner's place on the ground, and the top of its jump.
constexpr int kBodenY = 80;
constexpr int kGipfelY = 54;
// A corner of the game's "Neues Spiel" button, black only after a game.
constexpr int kKnopfX = 217, kKnopfY = 9;
// How long a key may take: below the X server's usual auto-repeat delay
// (660 ms), so that a repeat is never taken for the answer to the press.
constexpr auto kFrist = std::chrono::milliseconds(500);
// How long the runner must stand before a key: its jump ends two ticks after
// it has landed, and a key before that is ignored.
constexpr auto kStehen = std::chrono::milliseconds(200);
constexpr auto kBereitFrist = std::chrono::seconds(10);
// A program with no tick is quiet this long after an answer (block, zug).
constexpr auto kRuhe = std::chrono::milliseconds(25);

struct Messer {
  Display* dpy = nullptr;
  Window win = 0;
  std::vector<double> abfragen;  // microseconds per poll

  // The region's pixels as bytes (nullopt-free: an empty vector when the
  // window cannot be read, for example while it is unmapped).
  std::vector<char> Lesen(int x, int y, int w, int h) {
    const auto t0 = Uhr::now();
    XImage* bild =
        XGetImage(dpy, win, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h), AllPlanes, ZPixmap);
    abfragen.push_back(std::chrono::duration<double, std::micro>(Uhr::now() - t0).count());
    if (bild == nullptr) return {};
    std::vector<char> daten;
    for (int j = 0; j < h; ++j) {
      for (int i = 0; i < w; ++i) {
        const unsigned long p = XGetPixel(bild, i, j) & 0xFFFFFF;
        daten.push_back(p == 0xFFFFFF ? '.' : p == 0 ? '#' : '?');
      }
    }
    XDestroyImage(bild);
    return daten;
  }

  // The window's top-left corner on the root window, for the pointer's moves.
  void Zeigen(int x, int y) {
    int rx = 0, ry = 0;
    Window kind = 0;
    XTranslateCoordinates(dpy, win, DefaultRootWindow(dpy), x, y, &rx, &ry, &kind);
    XTestFakeMotionEvent(dpy, DefaultScreen(dpy), rx, ry, CurrentTime);
    XFlush(dpy);
  }

  void Knopf(bool druck) {
    XTestFakeButtonEvent(dpy, 1, druck ? True : False, CurrentTime);
    XFlush(dpy);
  }

  bool Weiss(int x, int y, int w, int h) {
    const auto d = Lesen(x, y, w, h);
    return !d.empty() && std::all_of(d.begin(), d.end(), [](char c) { return c == '.'; });
  }

  void Taste(KeySym sym, bool druck) {
    XTestFakeKeyEvent(dpy, XKeysymToKeycode(dpy, sym), druck ? True : False, CurrentTime);
    XFlush(dpy);
  }

  // The game: playing, runner on the ground for kStehen. False after
  // kBereitFrist.
  bool SpielBereit() {
    const auto ende = Uhr::now() + kBereitFrist;
    auto neustart = Uhr::now();
    auto steht = ende;  // since when the runner stands
    while (Uhr::now() < ende) {
      if (!Weiss(kKnopfX, kKnopfY, 1, 1)) {
        // After a game: Down starts the next one (and does nothing in play).
        if (Uhr::now() >= neustart) {
          Taste(XK_Down, true);
          Taste(XK_Down, false);
          neustart = Uhr::now() + std::chrono::milliseconds(500);
        }
        steht = ende;
      } else if (Weiss(kX, kGipfelY, kW, kBodenY - kGipfelY) && !Weiss(kX, kBodenY, kW, kH)) {
        if (steht == ende) steht = Uhr::now();
        if (Uhr::now() - steht >= kStehen) return true;
      } else {
        steht = ende;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
};

void Nutzung() {
  std::fprintf(stderr, "usage: latenz_messer WINDOW-ID spiel|nackt|block|zug SAMPLES [PHASE-MS [POLL-US]]\n");
  std::exit(2);
}

long Zahl(const char* text, int basis = 10) {
  char* ende = nullptr;
  const long wert = std::strtol(text, &ende, basis);
  if (ende == text || *ende != '\0' || wert < 0) Nutzung();
  return wert;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || argc > 6) Nutzung();
  const std::string art = argv[2];
  if (art != "spiel" && art != "nackt" && art != "block" && art != "zug") Nutzung();
  const bool spiel = art == "spiel";
  const bool block = art == "block";
  const bool zug = art == "zug";
  const long proben = Zahl(argv[3]);
  const long phaseMs = argc > 4 ? Zahl(argv[4]) : 40;
  const long pollUs = argc > 5 ? Zahl(argv[5]) : 200;

  Messer m;
  m.dpy = XOpenDisplay(nullptr);
  if (m.dpy == nullptr) {
    std::fprintf(stderr, "latenz_messer: no X display\n");
    return 1;
  }
  int ereignis = 0, fehler = 0, haupt = 0, neben = 0;
  if (!XTestQueryExtension(m.dpy, &ereignis, &fehler, &haupt, &neben)) {
    std::fprintf(stderr, "latenz_messer: the X server has no XTEST\n");
    return 1;
  }
  m.win = static_cast<Window>(Zahl(argv[1], 0));

  std::mt19937 zufall(std::random_device{}());
  std::uniform_int_distribution<long> phase(0, std::max(0L, phaseMs * 1000 - 1));
  long verpasst = 0;
  // The drag: the button goes down on the pen, a first move of one pixel
  // starts the drag (the board only selects the pen then), and each step
  // goes on along the rows from there.
  constexpr int kStiftX = 200, kStiftY = 250, kSchritt = 10, kZeile = 14, kRand = 30, kOben = 60;
  int zx = kStiftX + 1, zy = kStiftY, richtung = 1;
  if (zug) {
    m.Zeigen(kStiftX, kStiftY);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    m.Knopf(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    m.Zeigen(zx, zy);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // The first row begins at the left margin, off the pen's first place.
    zx = kRand - kSchritt;
    zy = kOben;
    m.Zeigen(zx, zy);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  long taste = 0;
  for (long n = 0; n < proben;) {
    if (spiel && !m.SpielBereit()) {
      std::fprintf(stderr, "latenz_messer: the game never came back to a runner on the ground\n");
      return 1;
    }
    // Without a tick the last answer's frame, and the one the key's release
    // asks for, are over after a frame interval: a sample that fell into
    // the pacing of the frame before would measure that instead.
    if (block || zug) std::this_thread::sleep_for(kRuhe);
    std::this_thread::sleep_for(std::chrono::microseconds(phase(zufall)));
    int ox = kX, oy = kY, ow = kW, oh = kH;
    if (zug) {
      // The next step: along the row, or down at its end (boustrophedon).
      if (zx + richtung * kSchritt < kRand || zx + richtung * kSchritt > kRand + 34 * kSchritt) {
        zy += kZeile;
        richtung = -richtung;
      } else {
        zx += richtung * kSchritt;
      }
      if (zy > 470) {
        std::fprintf(stderr, "latenz_messer: no room left for more steps of the drag\n");
        return 1;
      }
      ox = zx - 3, oy = zy - 3, ow = 7, oh = 7;
    }
    const auto vorher = m.Lesen(ox, oy, ow, oh);
    if (vorher.empty()) {
      std::fprintf(stderr, "latenz_messer: cannot read the window\n");
      return 1;
    }
    // The time the key is sent; XGetImage is a round trip behind it, so
    // every poll sees the server after it has taken the key.
    const KeySym sym = block ? (taste % 2 == 0 ? XK_Right : XK_Left) : XK_Up;
    const auto t0 = Uhr::now();
    if (zug) {
      m.Zeigen(zx, zy);
    } else {
      m.Taste(sym, true);
    }
    bool anders = false;
    auto t1 = t0, beginn = t0, zuvor = t0;
    while (Uhr::now() - t0 < kFrist) {
      zuvor = beginn;
      beginn = Uhr::now();
      const auto jetzt = m.Lesen(ox, oy, ow, oh);
      t1 = Uhr::now();
      if (!jetzt.empty() && jetzt != vorher) {
        anders = true;
        break;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(pollUs));
    }
    if (!zug) m.Taste(sym, false);
    if (!anders) {
      if (++verpasst > proben) {
        std::fprintf(stderr, "latenz_messer: %ld keys changed nothing (has the window the focus?)\n",
                     verpasst);
        return 1;
      }
      continue;
    }
    const auto ns = [](Uhr::time_point t) {
      return static_cast<long long>(
          std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count());
    };
    std::printf("probe: %.3f %lld %lld %lld\n", std::chrono::duration<double, std::milli>(t1 - t0).count(),
                ns(t0), ns(beginn), ns(zuvor));
    std::fflush(stdout);
    ++n;
    ++taste;
  }
  if (zug) m.Knopf(false);
  std::printf("verpasst: %ld\nabfrage: %.0f\n", verpasst, Median(m.abfragen));
  XCloseDisplay(m.dpy);
  return 0;
}
