// The window model: layout, focus, key routing, gesture recognition and the
// UI event thread. It knows no window system; a display (Anzeige) feeds it
// raw input and renders what it holds.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <pixeltafel/Leinwand.h>
#include <pixeltafel/Sitzung.h>
#include <pixeltafel/tk/Tasten.h>

namespace pixeltafel::tk {

class Anzeige;
class Eingabefeld;
class Knopf;
class Raster;

/// What has the keyboard focus.
enum class Fokus : uint8_t { Nichts, Eingabe, Flaeche };

/// Where a pointer event happened: over the board area, over the entry, or
/// anywhere else in the window (the toolbar's labels and gaps). The page's
/// touch script (tk/browser/beruehrung.js) receives these as numbers and
/// tests for 1, the entry: keep the values.
enum class Bereich : uint8_t { Flaeche = 0, Eingabe = 1, Leiste = 2 };

enum class Maustaste : uint8_t { Primaer, Sekundaer, Mitte };

/// Window content size in toolkit units, and the toolbar's share of it. The
/// board area is the rest: 408 x (549 - 37 - 4) = 408 x 508.
inline constexpr int kInhaltBreite = 408;
inline constexpr int kInhaltHoehe = 549;
inline constexpr int kLeisteHoehe = 37;
inline constexpr int kAbstand = 4;

/// The board area's height in a content `inhaltHoehe` units high: all of it
/// above the toolbar row and the gap over that row; none in a content no
/// higher than those two.
constexpr int FlaecheHoeheBei(int inhaltHoehe) {
  return inhaltHoehe > kLeisteHoehe + kAbstand ? inhaltHoehe - kLeisteHoehe - kAbstand : 0;
}
inline constexpr int kFlaecheHoehe = FlaecheHoeheBei(kInhaltHoehe);

/// The window's content: the board area (raster, painted; surface, receiving
/// events) above the toolbar row [clock | spacer | status | spacer | "Zoom:" |
/// entry].
struct Inhalt {
  std::shared_ptr<Raster> raster;
  std::shared_ptr<Leinwandobjekt> flaeche;
  std::shared_ptr<Knopf> uhr;
  std::shared_ptr<Knopf> status;
  std::shared_ptr<Knopf> zoomLabel;
  std::shared_ptr<Eingabefeld> zoomfeld;
};

/// One window.
///
/// Threads. Raw input comes from the display, on the thread that delivers it:
/// the window-loop thread, except a web page's wheel (its display's image
/// thread) and a test's input on the headless display (the test's thread).
/// Taps, drags, drag ends, keys and the entry's typed-text handler are queued
/// and run one at a time, in arrival order, on the window's UI event thread;
/// wheel steps run at once on the thread that delivers them. A handler that
/// blocks holds up only later queued events, never painting or the wheel.
///
/// Faults. An exception that escapes a handler on the UI event thread (a
/// listener of the surface, the typed-key hook, the zoom entry's change
/// handler) is reported as one line on stderr, naming the handler and the
/// exception's what(), and the thread goes on with the next event. After the
/// window has closed nothing is reported: listeners that waited on the board
/// then unwind on purpose.
///
/// Gestures (toolkit units, measured from the board area's top-left):
/// - a press and release of the primary button over the board is a tap (at
///   the release position), whether the pointer moved or not; of the
///   secondary button, without a drag in between, a secondary tap;
/// - the first move with any button held that starts over the board begins a
///   drag: that move and every later one until the release give a drag event,
///   also outside the board; the release gives one drag end, followed by the
///   tap when it is the primary button over the board;
/// - a press or release of any button over the board focuses the surface; a
///   press on the entry focuses the entry; a press elsewhere clears focus.
///
/// Keys: Tab / Shift+Tab move the focus between entry and surface (from
/// nothing, Tab goes to the entry and Shift+Tab to the surface). With the
/// surface focused, every named key press reaches KeyDown. With nothing
/// focused, presses and auto-repeats reach the typed-key hook, except Tab,
/// chords with Control, Alt or Super (and those keys themselves), and
/// Shift+Delete / Shift+Insert. With the entry focused, keys belong to the
/// entry (the display edits its text and reports it with Eingetippt).
///
/// A key press is routed by the focus at that moment; the auto-repeats and
/// the release of the same key go where the press went, whatever the focus
/// is by then. So the Tab and Shift that leave the entry are released in
/// the entry's editor too (it would otherwise hold them down), and a key
/// pressed in the entry never reaches the board after a click elsewhere.
class Fenster {
 public:
  Fenster(std::string titel, std::shared_ptr<Anzeige> anzeige);
  ~Fenster();
  Fenster(const Fenster&) = delete;
  Fenster& operator=(const Fenster&) = delete;

  const std::string& Titel() const { return titel_; }
  void SetzeInhalt(Inhalt inhalt);
  const Inhalt& HoleInhalt() const { return inhalt_; }
  /// Installs the typed-key hook of the window's canvas.
  void SetzeTastenhaken(std::function<void(const std::string&)> haken);
  /// Hears every raw input below, as it arrives and before the model acts
  /// on it, on the thread that delivers it: the board's session recording.
  /// Set before the loop runs; without one, an input costs one test more.
  void SetzeMithoerer(std::function<void(const sitzung::Ereignis&)> mithoerer);
  /// Resizes the content area (toolkit units).
  void InhaltGroesse(int breite, int hoehe);
  int Breite() const;
  int Hoehe() const;
  /// Asks for a new picture of the board area (the raster's image) at the
  /// next frame. The toolbar needs no request: its labels and entry ask for
  /// a frame themselves when their texts change.
  void Refresh();

  /// Starts the UI event thread, runs the display's loop on the calling
  /// thread until the window is closed, then stops the UI event thread
  /// (waiting a bounded time for a handler that is still running).
  void ZeigenUndLaufen();
  /// Closes the window from any thread.
  void Schliessen();
  /// Runs `f` on the window-loop thread as soon as the display's loop has
  /// ended, before the UI event thread is stopped: the board wakes its waits
  /// there, so that a handler blocked on the board can still end in time.
  void BeimSchliessen(std::function<void()> f);
  bool Geschlossen() const;

  Fokus AktuellerFokus() const;

  /// Where the pointer is over the board area now (toolkit units, from the
  /// area's top-left), or nothing while it is over the toolbar, outside the
  /// window or not yet seen. Any thread.
  std::optional<PunktEreignis> ZeigerUeberFlaeche() const;
  /// Whether the named key (a name as the key listeners hear it) is held down
  /// on the board now: pressed, not yet released, and its press did not go to
  /// the entry. Any thread.
  bool TasteGehalten(std::string_view name) const;

  /// The keys a touch screen without a keyboard shows under the board (a web
  /// page on a phone), by the names the key listeners hear, and the display
  /// is woken to show them. Any thread.
  void BildschirmtastenSetzen(std::vector<std::string> namen);
  /// The keys set last, and how many times they were set: 0 while never
  /// (the display shows its own choice then). Any thread.
  std::pair<uint64_t, std::vector<std::string>> Bildschirmtasten() const;
  /// How many times they were set, without a lock (a frame's look whether
  /// they changed). Any thread.
  uint64_t BildschirmtastenStand() const;

  // --- Raw input from the display (the thread that delivers it: see above) -------
  void MausGedrueckt(Maustaste taste, float x, float y, Bereich bereich);
  void MausLosgelassen(Maustaste taste, float x, float y, Bereich bereich);
  void MausBewegt(float x, float y, Bereich bereich);
  /// The pointer has left the window.
  void MausVerlassen();
  /// The window has lost the keyboard to another window: releases made there
  /// never reach this one, so no key counts as held on the board any more
  /// (until its next press). Their routes stay, so a release that does come
  /// still goes where its press went.
  void TastaturVerloren();
  /// dy in wheel units: positive away from the user, kEinheitenProRaste per
  /// notch.
  void RadGedreht(float dx, float dy, Bereich bereich);
  /// A key event. `kennung` names the physical key in the display's own
  /// terms (the same for its press, auto-repeats and release; any int).
  /// Keys without a toolkit name (Taste::Unbekannt) are reported too: they
  /// reach no listener, but their route matters to the entry. Returns
  /// whether the event belongs to the entry: the display then hands it to
  /// its editor, and nothing of it reaches the surface or the hook.
  bool TasteGemeldet(Taste taste, Tastenaktion aktion, unsigned modifikatoren, std::string_view zeichen,
                     int kennung);
  /// The user edited the entry's text (typing, deleting, pasting). The text
  /// is stored at once; the change callback is queued and, when its turn
  /// comes, runs only if the entry still shows `text` (a later edit brings
  /// its own call).
  void Eingetippt(const std::string& text);

  /// The number of UI event jobs queued so far, and whether the first `bis`
  /// of them have been handled (all have, once the window has closed). A
  /// display that has just delivered input reads the first and, for a short
  /// while, waits on the second: a frame drawn before the listeners have
  /// answered would show their repaint a frame late. Any thread, no lock.
  uint64_t Eingereiht() const;
  bool Erledigt(uint64_t bis) const;

  /// Blocks until every event queued so far has been handled (for tests),
  /// or the window has closed. Waits as long as a listener blocks; returns
  /// at once on the UI event thread itself.
  void Abwarten();

  /// For the display, before it draws a frame (window-loop thread, no lock
  /// of its own held): waits until the UI event thread has handled every
  /// event queued so far, so that the frame shows what their listeners
  /// repainted (why: docs/architecture.md, "From input to the frame that
  /// answers it"). Waits at most `frist` (0: only looks), and not at all
  /// while the UI event thread is still busy with events an earlier call
  /// gave up on. Returns whether every event queued so far has been handled
  /// (also once the window has closed).
  bool AbwartenVorDemFrame(std::chrono::microseconds frist);

 private:
  struct Innen;
  const std::string titel_;
  Inhalt inhalt_;
  std::unique_ptr<Innen> innen_;
};

}  // namespace pixeltafel::tk
