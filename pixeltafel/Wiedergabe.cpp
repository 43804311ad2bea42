#include <pixeltafel/Wiedergabe.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include <pixeltafel/Testuhr.h>
#include <pixeltafel/Warten.h>
#include <pixeltafel/tk/Fenster.h>
#include <pixeltafel/tk/Tasten.h>

namespace pixeltafel {

namespace {

using sitzung::Art;
using sitzung::Ereignis;

// Virtual time, whose readings by the program's task are the session's,
// one after another, and which holds that task at each of its pauses until
// the replay lets it pass.
class Wiedergabeuhr : public Testzeit {
 public:
  explicit Wiedergabeuhr(std::vector<int64_t> zeiten) : zeiten_(std::move(zeiten)) {}

  void NutzerIst(std::thread::id id) {
    nutzer_.store(id);
    warten::beobachtet.store(id);
  }

  std::chrono::nanoseconds Jetzt() override {
    if (std::this_thread::get_id() != nutzer_.load()) return Testzeit::Jetzt();
    std::lock_guard<std::mutex> sperre(sperre_);
    const size_t i = gelesen_++;
    // Beyond the session's readings the last one stays: the step that read
    // more than the session had is named by the count.
    if (zeiten_.empty()) return {};
    return std::chrono::nanoseconds(zeiten_[std::min(i, zeiten_.size() - 1)]);
  }

  void Schlafen(std::chrono::nanoseconds dauer, std::stop_token halt) override {
    if (std::this_thread::get_id() == nutzer_.load() && dauer > std::chrono::nanoseconds::zero()) {
      std::unique_lock<std::mutex> sperre(sperre_);
      ++angekommen_;
      imPause_ = true;
      cv_.notify_all();
      WartenMitHalt(cv_, sperre, halt, [&] { return frei_ > 0; });
      imPause_ = false;
      if (frei_ > 0) --frei_;
    }
    Testzeit::Schlafen(dauer, std::move(halt));
  }

  /// Lets the task held at its pause go on.
  void Loslassen() {
    std::lock_guard<std::mutex> sperre(sperre_);
    ++frei_;
    cv_.notify_all();
  }
  /// Waits until the task has come to more than `n` pauses, for at most
  /// `frist`: on the clock's own condition, since a step of a long session
  /// takes microseconds.
  bool WarteAufPause(uint64_t n, std::chrono::milliseconds frist) {
    std::unique_lock<std::mutex> sperre(sperre_);
    return cv_.wait_for(sperre, frist, [&] { return angekommen_ > n; });
  }
  /// The pauses the task has come to.
  uint64_t Angekommen() {
    std::lock_guard<std::mutex> sperre(sperre_);
    return angekommen_;
  }
  /// Whether the task is held at a pause, or let go and not yet on its way.
  bool ImPause() {
    std::lock_guard<std::mutex> sperre(sperre_);
    return imPause_;
  }
  size_t Gelesen() {
    std::lock_guard<std::mutex> sperre(sperre_);
    return gelesen_;
  }

 private:
  std::atomic<std::thread::id> nutzer_{};
  std::mutex sperre_;
  std::condition_variable_any cv_;
  const std::vector<int64_t> zeiten_;
  size_t gelesen_ = 0;
  uint64_t angekommen_ = 0;
  uint64_t frei_ = 0;
  bool imPause_ = false;
};

std::vector<int64_t> Zeiten(const sitzung::Sitzung& s) {
  std::vector<int64_t> z;
  for (const auto& e : s.ereignisse) {
    if (e.art == Art::Zeit) z.push_back(e.ns);
  }
  return z;
}

// Input as the display would have delivered it to the window model.
void Einspeisen(tk::Fenster& f, const Ereignis& e) {
  const auto knopf = static_cast<tk::Maustaste>(e.knopf);
  const auto bereich = static_cast<tk::Bereich>(e.bereich);
  switch (e.art) {
    case Art::Druecken:
      f.MausGedrueckt(knopf, e.x, e.y, bereich);
      break;
    case Art::Loslassen:
      f.MausLosgelassen(knopf, e.x, e.y, bereich);
      break;
    case Art::Bewegen:
      f.MausBewegt(e.x, e.y, bereich);
      break;
    case Art::Verlassen:
      f.MausVerlassen();
      break;
    case Art::TastaturWeg:
      f.TastaturVerloren();
      break;
    case Art::Rad:
      f.RadGedreht(e.x, e.y, bereich);
      break;
    case Art::Taste:
      f.TasteGemeldet(tk::TasteMitKennwort(e.name), static_cast<tk::Tastenaktion>(e.aktion), e.modifikatoren,
                      e.text, e.kennung);
      break;
    case Art::Eintippen:
      f.Eingetippt(e.text);
      break;
    default:
      break;  // no input
  }
}

}  // namespace

struct Wiedergabe::Innen {
  sitzung::Sitzung sitzung;
  std::shared_ptr<Wiedergabeuhr> uhr;
  std::shared_ptr<tk::Kopflos> kopflos = std::make_shared<tk::Kopflos>();
  std::atomic<bool> zurueck{false};  // the run function has returned

  size_t pos = 0;  // the next event of the session
  uint64_t schritte = 0;
  size_t zeiten = 0;  // the readings of the time the session has made by pos
  std::optional<float> zoom;
  bool zuEnde = false;
  std::string abweichung;
  bool brettVergleichen = true;

  bool Abweichen(std::string text) {
    abweichung = "step " + std::to_string(schritte + 1) + ": " + std::move(text);
    zuEnde = true;
    return false;
  }

  // Until every input handed over so far has been handled; bounded, for a
  // listener that waits for something the session does not give.
  bool Erledigt() {
    auto& f = kopflos->Fensterobjekt();
    const uint64_t bis = f.Eingereiht();
    if (f.Erledigt(bis)) return true;
    if (tk::Kopflos::BedingungAbwarten([&] { return f.Erledigt(bis); }, Testuhr::kGeduld)) return true;
    return Abweichen("a listener did not return");
  }

  // The program's task is at rest: held at its next pause, waiting for
  // something in a wait of the library's (a key to go on, say), or its run
  // function has returned.
  bool Ruhig() {
    // A pause's own wait counts as a wait too, until the task is on its way.
    return uhr->Angekommen() > schritte || (warten::blockiert.load() > 0 && !uhr->ImPause()) ||
           zurueck.load();
  }

  // The board, the time and the zoom where the program is held now, against
  // the session's step `e`.
  bool Vergleichen(const Ereignis& e) {
    if (brettVergleichen) {
      const auto bild = std::make_unique<Matrix>();
      kopflos->Tafel().Mal->MatrixKopieren(*bild);
      const sitzung::Pruefsummen jetzt = sitzung::Summen(*bild);
      for (int k = 0; k < sitzung::kKacheln; ++k) {
        if (jetzt[k] != e.summen[k]) return Abweichen("the board differs in " + sitzung::Region(k));
      }
    }
    const size_t gelesen = uhr->Gelesen();
    if (gelesen != zeiten) {
      return Abweichen("the program has read the time " + std::to_string(gelesen) + " times, the session " +
                       std::to_string(zeiten));
    }
    if (zoom && kopflos->Tafel().Zoom() != *zoom) {
      std::ostringstream text;
      text << "the zoom is " << kopflos->Tafel().Zoom() << ", the session's " << *zoom;
      return Abweichen(text.str());
    }
    return true;
  }

  // Plays the session's events up to its next step: the input that came
  // while the program was held at its pause before it is handed over and
  // handled; then the program goes on, and the input that came while it ran
  // is handed over each time it is at rest; at its next pause the board is
  // compared. False at the end, at a mark (`marke` set) and at a
  // difference.
  bool Schritt(bool* marke) {
    if (zuEnde) return false;
    const auto& ereignisse = sitzung.ereignisse;
    const bool gehalten = schritte > 0;  // at the pause that ended the last step
    bool laeuft = !gehalten;
    bool geschlossen = false;
    for (; pos < ereignisse.size(); ++pos) {
      const Ereignis& e = ereignisse[pos];
      if (e.art == Art::Schritt) break;
      if (e.art == Art::Schliessen) {
        geschlossen = true;
        ++pos;
        break;
      }
      switch (e.art) {
        case Art::Zeit:
          ++zeiten;
          break;
        case Art::Weiter:
          if (!laeuft) {
            if (!Erledigt()) return false;
            uhr->Loslassen();
            laeuft = true;
          }
          break;
        case Art::Zoom:
          zoom = e.x;
          break;
        case Art::Marke:
          if (marke) *marke = true;
          break;
        case Art::Fertig:
          if (!tk::Kopflos::BedingungAbwarten([&] { return zurueck.load(); }, Testuhr::kGeduld)) {
            return Abweichen("the run function did not return");
          }
          break;
        default:
          if (laeuft) {
            if (!tk::Kopflos::BedingungAbwarten([&] { return Ruhig(); }, Testuhr::kGeduld)) {
              return Abweichen("the program did not come to rest for the input that came while it ran");
            }
            Einspeisen(kopflos->Fensterobjekt(), e);
            if (!Erledigt()) return false;
          } else {
            Einspeisen(kopflos->Fensterobjekt(), e);
          }
      }
    }
    if (!Erledigt()) return false;
    if (pos >= ereignisse.size() || geschlossen) {
      // The program ran on after its last pause until the window closed:
      // it does here until it is at rest.
      if (laeuft && gehalten && !tk::Kopflos::BedingungAbwarten([&] { return Ruhig(); }, Testuhr::kGeduld)) {
        return Abweichen("the program did not come to rest before the window closed");
      }
      if (!Erledigt()) return false;
      if (geschlossen) kopflos->Ausschalten();
      zuEnde = true;
      return false;
    }
    if (!laeuft) uhr->Loslassen();
    if (!uhr->WarteAufPause(schritte, Testuhr::kGeduld)) {
      return Abweichen("the program did not come to its pause");
    }
    if (!Erledigt() || !Vergleichen(ereignisse[pos])) return false;
    ++pos;
    ++schritte;
    return true;
  }
};

sitzung::Sitzung Wiedergabe::Datei(const std::string& pfad) {
  const std::u8string u8(pfad.begin(), pfad.end());
  std::ifstream datei(std::filesystem::path(u8), std::ios::binary);
  if (!datei) throw std::runtime_error("the session file \"" + pfad + "\" cannot be read");
  const std::string text((std::istreambuf_iterator<char>(datei)), std::istreambuf_iterator<char>());
  return sitzung::Lesen(text);
}

Wiedergabe::Wiedergabe(std::function<void(Pixeltafel&)> programm, sitzung::Sitzung sitzung)
    : innen_(std::make_unique<Innen>()) {
  auto& in = *innen_;
  in.sitzung = std::move(sitzung);
  in.uhr = std::make_shared<Wiedergabeuhr>(Zeiten(in.sitzung));
  Optionen optionen;
  optionen.titel = in.sitzung.titel;
  for (const auto& e : in.sitzung.ereignisse) {
    if (e.art == Art::Zufall) optionen.saat = e.saat;
  }
  in.kopflos->Starten(
      [&in, programm = std::move(programm)](Pixeltafel& pt) {
        in.uhr->NutzerIst(std::this_thread::get_id());
        if (programm) programm(pt);
        in.zurueck = true;
      },
      in.uhr, std::move(optionen));
}

Wiedergabe::~Wiedergabe() { innen_->kopflos->Ausschalten(); }

bool Wiedergabe::BisZurMarke() {
  bool marke = false;
  while (!marke) {
    if (!innen_->Schritt(&marke)) return marke && innen_->abweichung.empty();
  }
  return true;
}

bool Wiedergabe::BisZumEnde() {
  while (innen_->Schritt(nullptr)) {
  }
  return innen_->abweichung.empty();
}

void Wiedergabe::BrettNichtVergleichen() { innen_->brettVergleichen = false; }
const std::string& Wiedergabe::Abweichung() const { return innen_->abweichung; }
uint64_t Wiedergabe::Schritte() const { return innen_->schritte; }
tk::Kopflos& Wiedergabe::Anzeige() { return *innen_->kopflos; }
Malflaeche& Wiedergabe::Mal() { return *innen_->kopflos->Tafel().Mal; }

}  // namespace pixeltafel
