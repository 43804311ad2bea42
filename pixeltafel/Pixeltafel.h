// The board: one window with the board area and the toolbar, the clock, the
// status text, the zoom, and the drawing operations of its surface. The one
// include a program needs: it brings every shape and both listeners along.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include <pixeltafel/Kreis.h>
#include <pixeltafel/Linie.h>
#include <pixeltafel/Malflaeche.h>
#include <pixeltafel/MausInterface.h>
#include <pixeltafel/Punkt.h>
#include <pixeltafel/Rechteck.h>
#include <pixeltafel/TastaturInterface.h>
#include <pixeltafel/Text.h>
#include <pixeltafel/Verschiebbar.h>
#include <pixeltafel/Zeitgeber.h>

namespace pixeltafel {

namespace tk {
class Anzeige;
class Fenster;
class Knopf;
class Eingabefeld;
}  // namespace tk

/// Thrown by Pause (and by waits that watch Ende()) in the user task once the
/// window has been closed, so that the program's task unwinds and ends. The
/// board catches it around the run function.
struct TafelGeschlossen : std::exception {
  const char* what() const noexcept override { return "the board window was closed"; }
};

/// Options of NewPixeltafel(f, optionen).
struct Optionen {
  /// The display that shows the board (required): tk::Kopflos in a test,
  /// tk::GlfwAnzeige for a real window.
  std::shared_ptr<tk::Anzeige> anzeige;
  /// Time and sleep; nullptr uses the system clock.
  std::shared_ptr<Zeitgeber> zeit;
  /// The window's title (in a web page, the page's title): the program's own
  /// name. An empty one gives the default.
  std::string titel = "Pixeltafel";
  /// Records the session into this file (UTF-8 path): every input the board
  /// hands on and every reading of its clock by the run function, step by
  /// step, for the headless display to play again (docs/guide.md, "A bug
  /// you saw becomes a test"). Empty: no recording (the real window's
  /// NewPixeltafel(f) then takes the environment's PIXELTAFEL_AUFNAHME). A
  /// file that cannot be made is reported on stderr, and the program runs
  /// unrecorded.
  std::string aufnahme{};
  /// The seed the board gives rand() at its start; none: the wall-clock
  /// time, so that each run differs. A recorded session keeps the seed used.
  std::optional<unsigned> saat{};
};

/// A board cell, as Pixeltafel::Zeiger() reports the pointer's.
struct Zeigerstelle {
  int64_t x = 0;
  int64_t y = 0;
  bool operator==(const Zeigerstelle&) const = default;
};

/// The board. Created by NewPixeltafel and shared: it lives while its caller,
/// the user task it started or a headless display holds it.
///
/// Threads: every operation here may be called from any thread, among them
/// those the board runs itself (the window loop, the UI event thread with the
/// listeners, the user task with the run function, the clock task; all of
/// them: docs/architecture.md, "Threads"). The clock's state has its own
/// small lock (tk/Sekundenuhr.h); everything on the board area is guarded by
/// the surface's board lock (see Malflaeche.h).
class Pixeltafel {
 public:
  /// The board's drawing surface.
  const std::shared_ptr<Malflaeche> Mal;
  /// The board's window.
  const std::shared_ptr<tk::Fenster> Fenster;
  /// The clock label (left) and the status label (centre) of the toolbar.
  const std::shared_ptr<tk::Knopf> LabelTime;
  const std::shared_ptr<tk::Knopf> LabelText;

  // --- Clock (toolbar, seconds; readings in ms) ---------------------------------
  /// Starts the clock, or prints "Versuch laufenden Timer zu starten" if it runs.
  void StarteUhr();
  /// Milliseconds since the last StarteUhr; the clock keeps running.
  int64_t LeseUhr();
  /// Stops the clock (the label keeps its text) and returns LeseUhr().
  int64_t StoppeUhr();
  bool TimerLaeuft() const;

  /// Shows at most the first 23 bytes of `t` as the status text. A UTF-8
  /// character that the cut would split is left out whole ("ä" never shows
  /// as half a character); other bytes are kept as they are.
  void TextZeigen(const std::string& t);

  /// Drawing off: the matrix becomes a background copy, no repaint.
  void StoppeZeichnen();
  /// Drawing on: full rebuild and repaint.
  void StarteZeichnen();

  /// The calling task sleeps `ms` milliseconds. After the window has closed it
  /// throws TafelGeschlossen instead.
  void Pause(int64_t ms);

  /// Always "String PT ".
  std::string String() const;

  /// The board's zoom factor (0.1 up to below 30; 1 at start).
  float Zoom() const;
  /// The zoom entry's change handler: a number from 0.1 up to below 30, or
  /// "plus" / "minus" (one 0.1 step), is accepted; anything else is replaced
  /// by the current zoom in the entry.
  void ZoomAendern(const std::string& s);

  /// Whether the run function ended with an exception other than
  /// TafelGeschlossen, and which: its what(), or its type ("an exception of
  /// type int") for one not derived from std::exception. Empty while it runs and
  /// after a normal end. See NewPixeltafel for what follows such an end.
  std::optional<std::string> Abbruch() const;

  /// The board's time source (monotonic time and sleep).
  Zeitgeber& Zeit() const { return *zeit_; }
  /// Requested when the window closes; waits in programs on the board can
  /// watch it to end promptly.
  std::stop_token Ende() const { return ende_.get_token(); }

  // --- Keeping a picture -------------------------------------------------------------
  /// Saves the board as a PNG file at `pfad` (UTF-8): 400 x 500 pixels, one
  /// per cell, as the window shows the board at zoom 1 (with its frame). In a
  /// web page the file is also offered to the user as a download. Returns
  /// whether the file was written; a path that cannot be written gives false.
  bool SpeichereBild(const std::string& pfad);
  /// Starts recording the board into an animated GIF at `pfad` (UTF-8): a
  /// frame each time the picture changes, shown for as long as it stayed on
  /// the board by the board's clock (Zeit()), looping. The file is written as
  /// the recording runs. False when a recording runs already or the file
  /// cannot be made.
  bool StarteAufnahme(const std::string& pfad);
  /// Ends the recording: the last picture lasts until now, and the file is
  /// closed (in a web page then offered as a download). Whether the whole
  /// file was written; false when no recording ran. A recording still running
  /// when the window closes is ended the same way.
  bool BeendeAufnahme();
  /// Whether a recording runs.
  bool AufnahmeLaeuft() const;

  // --- Forwarded to the surface unchanged ----------------------------------------
  void Abwischen();
  /// A plain rectangle outline over columns x .. x + b and rows y .. y + h.
  void NeuesRechteck(int64_t x, int64_t y, int64_t b, int64_t h);
  /// A plain line between two END POINTS, (x, y) and (x2, y2). Beware: the
  /// shape's own constructor NewLinie(x, y, b, h) takes a start point and a
  /// width and height (the deltas) instead, like NewRechteck.
  void NeueLinie(int64_t x, int64_t y, int64_t x2, int64_t y2);
  void NeuerKreisInteraktiv(std::shared_ptr<MausInterface> quelle, const std::string& name, int64_t x,
                            int64_t y, int64_t r);
  void NeuesRechteckInteraktiv(std::shared_ptr<MausInterface> quelle, const std::string& name, int64_t x,
                               int64_t y, int64_t b, int64_t h);
  void NeueLinieInteraktiv(std::shared_ptr<MausInterface> quelle, const std::string& name, int64_t x,
                           int64_t y, int64_t x2, int64_t y2);
  void NeuerTextInteraktiv(std::shared_ptr<MausInterface> quelle, const std::string& name, int64_t x,
                           int64_t y, const std::string& text);
  void NeuerPunktInteraktiv(std::shared_ptr<MausInterface> quelle, const std::string& name, int64_t x,
                            int64_t y);
  void VerschiebeObjektNach(const MausInterface* quelle, const std::string& name, int64_t x, int64_t y);
  void LoescheObjekt(const MausInterface* m, const std::string& s);
  void WillTasteninfo(std::shared_ptr<TastaturInterface> o);
  /// Makes the current picture the background that every rebuild and wipe
  /// starts from. The background belongs to the PROCESS, not to this board,
  /// and it only ever gains black cells: a second board made later in the
  /// same process (a second test in one test program) starts with it.
  void SetzeHintergrund();

  // --- Added beside the operations above: plain shapes, pointer, held keys ---------
  /// A plain circle: (x, y) is the top-left corner of its square, r the
  /// radius; the centre is (x + r, y + r). Mal->Hinzu(NewKreis(x, y, r)).
  void NeuerKreis(int64_t x, int64_t y, int64_t r);
  /// A plain text in the built-in 6 x 8 font, above row y: capitals in rows
  /// y - 8 to y - 3, tails (g, p, ...) down to y - 1.
  /// Mal->Hinzu(NewText(x, y, text)). Textbreite(text) is how many columns it
  /// covers.
  void NeuerText(int64_t x, int64_t y, const std::string& text);
  /// A plain point: the one cell (x, y). Mal->Hinzu(NewPunkt(x, y)).
  void NeuerPunkt(int64_t x, int64_t y);
  /// The board cell under the pointer now, with the zoom taken into account;
  /// nothing while the pointer is off the board's cells (over the toolbar,
  /// outside the window, or not yet seen). Any thread.
  std::optional<Zeigerstelle> Zeiger() const;
  /// Whether the key `taste` is held down now: the name as the key listeners
  /// hear it ("Up", "W", "Space", ...). A key counts from its press to its
  /// release, whatever has the focus, unless its press went to the zoom
  /// entry; when the window loses the keyboard to another window, every key
  /// counts as released until its next press. Any thread.
  bool Gedrueckt(const std::string& taste) const;
  /// The keys a phone or tablet shows under the board in a web page, where
  /// there is no keyboard: each sends its key's press, auto-repeats and
  /// release, as a keyboard does, so that key listeners and Gedrueckt work
  /// there too. Named as the key listeners hear them ("Left", "W", "Space");
  /// at most eight, in the order given; a name that no key has is left out
  /// (and said on stderr). Without a call the page shows the arrow keys and
  /// Space (or what its build named); an empty list shows none. Elsewhere it
  /// changes nothing. Any thread.
  void Bildschirmtasten(const std::vector<std::string>& namen);
  /// Waits until the board's drawing code runs at its full speed, for a few
  /// seconds at most, or until the window closes. Only a web page has
  /// anything to wait for: its browser compiles the page's code for speed
  /// only once it has run a while, which the page's display makes happen
  /// after its first frame (pixeltafel/tk/browser/README.md); a native
  /// program's code is compiled before it starts, and the call returns at
  /// once. A program that times its own drawing at its start (a speed
  /// calibration) calls it first; others need not. From the user task or a
  /// program's own thread, not from a listener.
  void AufwaermenAbwarten();
  // ----------------------------------------------------------------------------------

  /// Internal: reports the exception `e` that ends the run function on stderr
  /// and records it for Abbruch(); only the first call counts. The user task
  /// calls it; the headless display calls it before, so that a test that has
  /// seen the run function end finds the record.
  void lauffunktionWarf(std::exception_ptr e);

  struct Bau;  // construction access (NewPixeltafel)
  Pixeltafel(Bau, std::shared_ptr<Malflaeche> mal, std::shared_ptr<tk::Fenster> fenster,
             std::shared_ptr<tk::Knopf> uhr, std::shared_ptr<tk::Knopf> text,
             std::shared_ptr<tk::Eingabefeld> zoomfeld, std::shared_ptr<Zeitgeber> zeit);
  ~Pixeltafel();

 private:
  friend std::shared_ptr<Pixeltafel> NewPixeltafel(std::function<void(Pixeltafel&)>, Optionen);
  struct Innen;  // clock, recording, user task, zoom handler state
  const std::shared_ptr<tk::Eingabefeld> zoomfeld_;
  const std::shared_ptr<Zeitgeber> zeit_;
  std::stop_source ende_;
  std::unique_ptr<Innen> innen_;
};

/// Builds the window and its board, starts `f(board)` on the user task, and
/// runs the window loop on the calling thread until the window is closed.
/// Then it stops the board's tasks (the user task ends at its next Pause or at
/// any wait that watches Ende(); a task that does not is left behind) and
/// returns the board. Call it once, from the main thread. An empty `f` is a
/// program that does nothing.
///
/// A run function that throws (anything but TafelGeschlossen) is reported at
/// once on stderr as "Pixeltafel: the run function threw (<what>)"; the
/// window stays, with what was drawn, until the user closes it. Then this
/// form ends the process with exit code 1 instead of returning, so a program
/// needs no code of its own in main for it.
///
/// This form opens the build's standard display: link pixeltafel::pixeltafel.
/// On the desktop that is a real window (GLFW, OpenGL 3.2, Dear ImGui); in a
/// browser build it is the page's canvas, where this call never returns and
/// the user task stays, asleep, after a run function that returns
/// (pixeltafel/tk/browser/README.md).
std::shared_ptr<Pixeltafel> NewPixeltafel(std::function<void(Pixeltafel&)> f);
/// The same with the window titled `titel` (Optionen::titel) instead of
/// "Pixeltafel": NewPixeltafel(Programm, "Snake").
std::shared_ptr<Pixeltafel> NewPixeltafel(std::function<void(Pixeltafel&)> f, std::string titel);

/// The same on the display and clock given in `optionen` (the headless display
/// and virtual time of a test). Needs no window library. Without a display
/// there is nothing to show the board on: it returns nullptr at once and
/// never runs `f`. A run function that throws is reported the same way, but
/// this form always returns: the caller reads the board's Abbruch().
std::shared_ptr<Pixeltafel> NewPixeltafel(std::function<void(Pixeltafel&)> f, Optionen optionen);

}  // namespace pixeltafel
