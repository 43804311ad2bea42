#include <pixeltafel/Wiedergabe.h>

#include <atomic>
#include <chrono>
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
#include <pixeltafel/tk/Fenster.h>
#include <pixeltafel/tk/Tasten.h>

namespace pixeltafel {

namespace {

using sitzung::Art;
using sitzung::Ereignis;

// The test clock, but the program's task reads the session's times, one
// after another, and at the end of each of its pauses hands over the input
// that came while it ran.
class Wiedergabeuhr : public Testuhr {
 public:
  Wiedergabeuhr(std::vector<int64_t> zeiten, std::function<void()> nachDerPause)
      : zeiten_(std::move(zeiten)), nachDerPause_(std::move(nachDerPause)) {}

  void NutzerIst(std::thread::id id) { nutzer_.store(id); }

  std::chrono::nanoseconds Jetzt() override {
    if (std::this_thread::get_id() != nutzer_.load()) return Testuhr::Jetzt();
    std::lock_guard<std::mutex> sperre(sperre_);
    const size_t i = gelesen_++;
    // Beyond the session's readings the last one stays: the step that read
    // more than the session had is named by the count.
    if (zeiten_.empty()) return {};
    return std::chrono::nanoseconds(zeiten_[std::min(i, zeiten_.size() - 1)]);
  }

  void Schlafen(std::chrono::nanoseconds dauer, std::stop_token halt) override {
    Testuhr::Schlafen(dauer, halt);
    if (std::this_thread::get_id() == nutzer_.load() && !halt.stop_requested()) nachDerPause_();
  }

  size_t Gelesen() {
    std::lock_guard<std::mutex> sperre(sperre_);
    return gelesen_;
  }

 private:
  std::atomic<std::thread::id> nutzer_{};
  std::mutex sperre_;
  const std::vector<int64_t> zeiten_;
  size_t gelesen_ = 0;
  const std::function<void()> nachDerPause_;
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
  bool gehalten = false;  // the program has come to its first pause
  bool zuEnde = false;
  std::string abweichung;

  // Input that came while the program ran: handed over by its task as its
  // pause ends.
  std::mutex nachherSperre;
  std::vector<Ereignis> nachher;

  void NachDerPause() {
    std::vector<Ereignis> jetzt;
    {
      std::lock_guard<std::mutex> sperre(nachherSperre);
      jetzt.swap(nachher);
    }
    for (const auto& e : jetzt) Einspeisen(kopflos->Fensterobjekt(), e);
  }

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
    if (tk::Kopflos::WartenBis([&] { return f.Erledigt(bis); }, Testuhr::kGeduld)) return true;
    return Abweichen("a listener did not return");
  }

  // The board, the time and the zoom where the program is held now, against
  // the session's step `e`.
  bool Vergleichen(const Ereignis& e) {
    const auto bild = std::make_unique<Matrix>();
    kopflos->Tafel().Mal->MatrixKopieren(*bild);
    const sitzung::Pruefsummen jetzt = sitzung::Summen(*bild);
    for (int k = 0; k < sitzung::kKacheln; ++k) {
      if (jetzt[k] != e.summen[k]) return Abweichen("the board differs in " + sitzung::Region(k));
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

  // Plays the session's events up to its next step and lets the program run
  // to that step's pause. False at the end, at a mark (`marke` set) and at a
  // difference.
  bool Schritt(bool* marke) {
    if (zuEnde) return false;
    const auto& ereignisse = sitzung.ereignisse;
    bool laeuft = !gehalten;  // before the first pause the program runs
    std::vector<Ereignis> spaeter;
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
          laeuft = true;
          break;
        case Art::Zoom:
          zoom = e.x;
          break;
        case Art::Marke:
          if (marke) *marke = true;
          break;
        case Art::Fertig:
          if (!tk::Kopflos::WartenBis([&] { return zurueck.load(); }, Testuhr::kGeduld)) {
            return Abweichen("the run function did not return");
          }
          break;
        default:
          // Before the first pause every input is handed over at once; later
          // ones that came while the program ran wait for its pause's end.
          if (laeuft && gehalten) {
            spaeter.push_back(e);
          } else {
            Einspeisen(kopflos->Fensterobjekt(), e);
          }
      }
    }
    if (!Erledigt()) return false;
    if (pos >= ereignisse.size() || geschlossen) {
      // The rest came after the program's last pause: it ran.
      for (const auto& e : spaeter) Einspeisen(kopflos->Fensterobjekt(), e);
      if (!Erledigt()) return false;
      if (geschlossen) kopflos->Beenden();
      zuEnde = true;
      return false;
    }
    {
      std::lock_guard<std::mutex> sperre(nachherSperre);
      nachher = std::move(spaeter);
    }
    const bool da = gehalten ? uhr->Takte(1) : uhr->WarteBisGehalten();
    if (!da) return Abweichen("the program did not come to its pause");
    gehalten = true;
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
  in.uhr = std::make_shared<Wiedergabeuhr>(Zeiten(in.sitzung), [&in] { in.NachDerPause(); });
  in.uhr->Steuern();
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

Wiedergabe::~Wiedergabe() { innen_->kopflos->Beenden(); }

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

const std::string& Wiedergabe::Abweichung() const { return innen_->abweichung; }
uint64_t Wiedergabe::Schritte() const { return innen_->schritte; }
tk::Kopflos& Wiedergabe::Anzeige() { return *innen_->kopflos; }
Malflaeche& Wiedergabe::Mal() { return *innen_->kopflos->Tafel().Mal; }

}  // namespace pixeltafel
