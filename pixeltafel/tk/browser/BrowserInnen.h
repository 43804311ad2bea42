// The browser display's state, shared by its files: the display and its frame
// (BrowserAnzeige.cpp), the image thread and its hand-overs with the frame
// (Bildfaden.cpp), the image thread's warm-up (Vorwaermen.cpp) and the functions the page's
// scripts call (Seitenaufrufe.cpp). Which thread touches what is said by the
// two sections below; README.md says why there are two threads.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <pixeltafel/tk/Fenster.h>
#include <pixeltafel/tk/browser/BrowserAnzeige.h>
#include <pixeltafel/tk/glfw/GlfwFenster.h>

struct GLFWwindow;

namespace pixeltafel {
class Malflaeche;
}

namespace pixeltafel::tk {

namespace browser {

using Uhr = std::chrono::steady_clock;

// The warm-up's state, on the image thread (Vorwaermen.cpp says why, what
// it draws and when it is over).
class Vorwaermer {
 public:
  enum class Stand {
    kWeiter,  // more steps now
    kWarten,  // none: the rest of the page's start is not done yet
    kFertig,  // over
  };
  // One step; once the browser compiles nothing more, none, and over when
  // the rest of the page's start is done too (`seiteGestartet`: the
  // workers for later threads, the service worker).
  Stand Schritt(bool seiteGestartet);

 private:
  void machen(int schritt);

  std::shared_ptr<Malflaeche> mal_;
  std::vector<uint16_t> bild_;
  int schritt_ = 0;            // the next step of this pass
  Uhr::duration durchgang_{};  // this pass's steps so far
  Uhr::duration bester_{};     // the fastest pass; none yet
  int ohneGewinn_ = 0;         // passes in a row none a tenth faster than the fastest
  bool uebersetzt_ = false;    // the browser compiles nothing more for speed (or time is up)
  Uhr::time_point ende_{};     // set at the first step
};

// A wheel turn for the image thread.
struct Radereignis {
  float dx, dy;
  Bereich bereich;
};

}  // namespace browser

struct BrowserAnzeige::Innen : glfw::Anbindung {
  // --- Any thread ----------------------------------------------------------------
  // The image thread's futex word: every wake-up counts it up.
  std::atomic<uint32_t> weck{0};
  std::atomic<bool> schliessen{false};
  // Becomes 1 when the first frame has been drawn (a futex word).
  std::atomic<uint32_t> gezeichnet{0};
  // The rest of the page's start after the first frame, which a program's
  // timings must not see, is done (seite.js: the workers for the threads
  // started later have loaded, the service worker keeps the page's files).
  std::atomic<bool> seiteGestartet{false};
  // Set when the warm-up is over: the drawing code runs at its speed and
  // the page's start is done. AufwaermenAbwarten waits for it on
  // `aufwaermCv`, the library's one stop-aware wait (Warten.h).
  std::mutex aufwaermSperre;
  std::condition_variable_any aufwaermCv;
  bool aufgewaermt = false;  // under aufwaermSperre
  // The board area's size in units that the frame asks for.
  std::atomic<int> wunschBreite{kInhaltBreite};
  std::atomic<int> wunschHoehe{kFlaecheHoehe};
  // Wheel turns on their way to the image thread.
  std::mutex radSperre;
  std::vector<browser::Radereignis> radSchlange;
  // The image made last and whether the frame has taken it (`bildNeu` is
  // written under the lock; the frame reads it first without, to skip the
  // lock when there is nothing new).
  std::mutex uebergabeSperre;
  std::vector<uint16_t> fertig;
  int fertigBreite = 0;
  int fertigHoehe = 0;
  // The rows of `fertig` that differ from the image the frame took last.
  Zeilenband fertigBand;
  std::atomic<bool> bildNeu{false};
  // The image thread is making an image, and the number it has made (or
  // found nothing to make); `eilig`: the frame waits for the next one,
  // which is then made even before the frame took the last.
  std::atomic<bool> amMachen{false};
  std::atomic<uint32_t> gemacht{0};
  std::atomic<bool> eilig{false};
  // The browser's calls of the frame are paused (nothing to draw).
  std::atomic<bool> ruht{false};
  // The page is hidden (another tab, a phone's screen off): the image thread
  // makes no image, the frame draws nothing.
  std::atomic<bool> verborgen{false};

  // --- Main thread only ------------------------------------------------------------
  // The display whose page reports touch, pen and the viewport: set while it
  // is open. Defined beside the functions the page calls, so that a page that
  // opens a display links them.
  static Innen* offen;
  // The display itself, from Laufen on: the stack that held it is unwound,
  // and the frame and the image thread still use it.
  std::shared_ptr<BrowserAnzeige> selbst;
  Fenster* fenster = nullptr;
  GLFWwindow* win = nullptr;
  std::unique_ptr<glfw::GlfwFenster> seite;
  std::vector<uint16_t> vorne;                     // the image shown
  bool ganzHochladen = false;                      // an image was dropped: the next goes up whole
  std::vector<browser::Radereignis> radWartend;    // turns the queue did not take yet
  std::array<std::array<char, 8>, 256> zeichen{};  // the last `key` per key code
  uint64_t eingabeStand = 0;                       // the UI jobs queued at the last frame
  std::thread bildfaden;
  // What the zoom entry's input in the page was told last (beruehrung.js).
  std::string feldText;
  bool feldFokus = false;
  std::array<double, 4> feldRechteck{};
  bool feldBekannt = false;
  // How many times the program had named its on-screen keys when the page
  // was told last (tasten.js).
  uint64_t tastenStand = 0;
  // The size of `vorne` in units.
  int vorneBreite = 0;
  int vorneHoehe = 0;
  // The WebGL context is lost: the frame makes no GL call until it is back.
  bool kontextWeg = false;
  // The context came back empty: the next frame uploads the image shown,
  // whole, unless a newer one has come.
  bool nochmal = false;
  // The page was shown again: the frame draws nothing until the image thread
  // has made image number `zeigenZiel`, the board as it is now.
  bool aufZeigenWarten = false;
  uint32_t zeigenZiel = 0;

  // --- The image thread only ------------------------------------------------------
  // The warm-up while it runs, and whether it is over (Vorwaermen.cpp).
  std::unique_ptr<browser::Vorwaermer> vorwaermer;
  bool vorgewaermt = false;

  // --- The image thread and its hand-overs (Bildfaden.cpp) ---
  // Wakes the image thread (any thread).
  void Aufwecken();
  void Bildfaden();
  // Hands waiting wheel turns to the image thread, unless it holds the queue
  // right now (then the next frame does).
  void RaederWeitergeben();
  void Rad(float dx, float dy, Bereich bereich) override;
  const std::vector<uint16_t>* Bild(int w, int h, Zeilenband& band) override;
  // The number of the image that shows the board as it is now (compared
  // with `gemacht`), or 0 when the image made last does.
  uint32_t BildZiel() const;

  // --- The warm-up (Vorwaermen.cpp) ---
  // One step of it, on the image thread when it has nothing else to do,
  // from the first frame on while the page is shown; false when there is
  // none to do now (over, not yet, or waiting for the page's start).
  bool Vorwaermen();
  // The rest of the page's start is done (main thread; wakes the image
  // thread, which ends the warm-up).
  void SeiteGestartet();

  // --- The display and its frame (BrowserAnzeige.cpp) ---
  // Resumes the browser's calls of the frame, from any thread, if they are
  // paused (on the main thread at once, from elsewhere through its queue).
  void Weiter();
  const char* Tastenzeichen(int key, int scancode) override;
  void FeldSpiegeln();
  void TastenSpiegeln();
  void AufAntwortWarten();
  bool NachDemZeigen();
  void Pausieren();
  bool Ruhig();
  bool Oeffnen();
  void Abbauen();
};

}  // namespace pixeltafel::tk
