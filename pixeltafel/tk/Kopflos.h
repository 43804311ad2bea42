// The headless display: a board with no window, driven by a program's tests.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <pixeltafel/tk/Anzeige.h>
#include <pixeltafel/tk/Fenster.h>
#include <pixeltafel/tk/Tasten.h>

namespace pixeltafel {
class Pixeltafel;
class Zeitgeber;
}  // namespace pixeltafel

namespace pixeltafel::tk {

/// Runs a program written on the board without any display, so that the
/// program's own tests can drive it: inject taps, drags, wheel steps, keys and
/// entry text exactly as the real window would deliver them (same gesture,
/// focus and routing rules), then read the board, the raster and the labels.
///
///   auto kopflos = std::make_shared<tk::Kopflos>();
///   kopflos->Starten(meinProgramm, std::make_shared<Testuhr>());
///   kopflos->WartenAufProgramm();   // it has drawn and returned
///   kopflos->Tippen(120, 80);       // reaches the shape's listener
///   kopflos->Abwarten();            // every injected event handled
///   EXPECT_TRUE(kopflos->Tafel().Mal->Zelle(120, 80));
///   kopflos->Ausschalten();         // closes; a program still running ends
///                                   // at its next Pause
///
/// Coordinates are toolkit units of the content, laid out as the real
/// window's at its standard size (tk/Aufteilung.h): the board area starts at
/// (0, 0) and is 408 x 508, the zoom entry spans (340, 516) to (404, 545).
/// All calls are made from the test's thread. Every call that needs the
/// board or its program (all but Starten, Ausschalten, BedingungAbwarten and Weckrufe)
/// throws std::logic_error before Starten.
///
/// The board it starts gets a display of its own (`Schirm`), held by this
/// object and, while they run, by the board's loop and any thread waking the
/// window (the window itself holds its display weakly): a thread the board
/// left behind (a program that never pauses) may still wake it after this
/// object is gone. This object also holds the board NewPixeltafel returned,
/// and drops it when it is destroyed.
class Kopflos : public Anzeige {
 public:
  Kopflos();
  ~Kopflos() override;

  /// Starts NewPixeltafel(f) on a thread of its own (which becomes the
  /// window-loop thread) and returns once the board exists; once per object
  /// (a second call throws std::logic_error). `zeit` replaces
  /// the system clock: a Testzeit, or a Testuhr (pixeltafel/Testuhr.h) that
  /// holds the run function at its pauses for the test.
  void Starten(std::function<void(Pixeltafel&)> f, std::shared_ptr<Zeitgeber> zeit = nullptr);
  /// Closes the window and waits until NewPixeltafel has returned.
  void Ausschalten();
  /// The former name of Ausschalten.
  [[deprecated("use Ausschalten")]] void Beenden() { Ausschalten(); }

  Pixeltafel& Tafel();
  tk::Fenster& Fensterobjekt();
  /// Whether the run function threw, and its text (Pixeltafel::Abbruch()).
  /// Set once WartenAufProgramm() has returned for a run function that threw;
  /// the headless board never ends the process for it.
  std::optional<std::string> Abbruch();

  // --- Input -----------------------------------------------------------------------
  /// Primary press and release at (x, y).
  void Tippen(float x, float y, Maustaste taste = Maustaste::Primaer);
  /// Press at `von`, `schritte` moves along the straight path to `nach`,
  /// release at `nach`.
  void Ziehen(float vonX, float vonY, float nachX, float nachY, int schritte = 4,
              Maustaste taste = Maustaste::Primaer);
  void Druecken(Maustaste taste, float x, float y);
  void Bewegen(float x, float y);
  void Loslassen(Maustaste taste, float x, float y);
  /// Wheel notches at (x, y): positive away from the user. Ends as as many
  /// single notches end; those past a zoom limit cost nothing.
  void Rad(int rasten, float x = 200, float y = 250, float dx = 0);
  /// A key press (and, with `loslassen`, its release; without, TasteLoslassen()
  /// releases it later).
  void Taste(tk::Taste taste, unsigned modifikatoren = 0, std::string_view zeichen = {},
             bool loslassen = true);
  /// The pointer leaves the window.
  void Verlassen();
  /// Another window takes the keyboard (keys held now count as released).
  void TastaturWeg();
  /// An auto-repeat of a held key.
  void Wiederholen(tk::Taste taste, unsigned modifikatoren = 0, std::string_view zeichen = {});
  /// The release of a key pressed with Taste(..., false).
  void TasteLoslassen(tk::Taste taste, unsigned modifikatoren = 0, std::string_view zeichen = {});
  /// A click into the zoom entry (focuses it).
  void KlickInsFeld();
  /// A click on a gap of the toolbar (clears focus).
  void KlickInDieLeiste();
  /// The entry's text becomes `text`, as if typed or pasted over it (the
  /// focus is not changed; KlickInsFeld first for that). The zoom handler
  /// runs on the UI event thread: Abwarten() before reading its effect.
  void Eintippen(const std::string& text);

  /// Waits until every event injected so far has been handled. A listener
  /// that blocks (waiting for the program) makes this wait too.
  void Abwarten();

  /// Waits until the run function has returned (or ended because the board
  /// closed). For programs that do their drawing and return.
  void WartenAufProgramm();

  /// Waits until `bedingung()` holds, checking it every millisecond, for at
  /// most `frist`; returns whether it held. For programs that run on (a game
  /// loop): wait for the state a test wants to look at. Needs no board: it
  /// also bounds a test's waits before the start and after the end.
  static bool BedingungAbwarten(const std::function<bool()>& bedingung,
                                std::chrono::milliseconds frist = std::chrono::seconds(5));
  /// The former name of BedingungAbwarten.
  [[deprecated("use BedingungAbwarten")]] static bool WartenBis(
      const std::function<bool()>& bedingung, std::chrono::milliseconds frist = std::chrono::seconds(5)) {
    return BedingungAbwarten(bedingung, frist);
  }

  // --- Reading -----------------------------------------------------------------------
  /// The board area's raster as it would be painted now: w x h, row after row.
  std::vector<uint16_t> Bild(int w = kInhaltBreite, int h = kFlaecheHoehe);
  std::string UhrText();
  std::string StatusText();
  std::string FeldText();
  /// Number of frames requested since the start (refresh marks coalesce).
  uint64_t Weckrufe() const;

  // --- Anzeige ---------------------------------------------------------------------------
  /// The same display state as the board's; for a board made with this
  /// object itself as its display (NewPixeltafel(f, {kopflos})).
  void Laufen(Fenster& fenster) override;
  void Wecken() override;
  void Schliessen() override;

 private:
  struct Innen;
  struct Schirm;
  std::unique_ptr<Innen> innen_;
};

}  // namespace pixeltafel::tk
