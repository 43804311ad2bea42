#include <pixeltafel/tk/Mitschnitt.h>

#include <algorithm>
#include <cstdio>
#include <utility>

#include <pixeltafel/Malflaeche.h>
#include <pixeltafel/Matrix.h>
#include <pixeltafel/tk/Bilddatei.h>

namespace pixeltafel::tk {

std::unique_ptr<Mitschnitt> Mitschnitt::Oeffnen(const std::string& pfad, std::string_view titel,
                                                unsigned saat, std::chrono::nanoseconds anfang) {
  std::ofstream datei = ZumSchreiben(pfad);
  if (!datei) {
    std::fprintf(stderr, "Pixeltafel: the session cannot be recorded into \"%s\"\n", pfad.c_str());
    return nullptr;
  }
  std::unique_ptr<Mitschnitt> m(new Mitschnitt(std::move(datei), anfang));
  sitzung::Ereignis zufall;
  zufall.art = sitzung::Art::Zufall;
  zufall.saat = saat;
  std::lock_guard<std::mutex> sperre(m->sperre_);
  m->schreiben(m->schreiber_.Anfang(titel) + m->schreiber_.Zeile(zufall));
  return m;
}

Mitschnitt::Mitschnitt(std::ofstream datei, std::chrono::nanoseconds anfang)
    : datei_(std::move(datei)), anfang_(anfang) {}

Mitschnitt::~Mitschnitt() { Beenden(); }

void Mitschnitt::NutzerIstHier() {
  std::lock_guard<std::mutex> sperre(sperre_);
  nutzer_ = std::this_thread::get_id();
}

void Mitschnitt::Zeit(std::chrono::nanoseconds jetzt) {
  std::lock_guard<std::mutex> sperre(sperre_);
  if (!offen_ || nutzer_ != std::this_thread::get_id()) return;
  sitzung::Ereignis e;
  e.art = sitzung::Art::Zeit;
  // From the session's start, and never backwards, whatever the clock given
  // does (a test's clock may be set back).
  letzte_ = std::max(letzte_, jetzt - anfang_);
  e.ns = letzte_.count();
  schreiben(schreiber_.Zeile(e));
}

void Mitschnitt::Schritt(int64_t ms, const Malflaeche& mal) {
  if (ms <= 0) return;  // a pause of nothing holds no step (as on the test clock)
  {
    std::lock_guard<std::mutex> sperre(sperre_);
    if (!offen_ || nutzer_ != std::this_thread::get_id()) return;
  }
  // Copied and summed before the session lock is taken: the board lock is
  // not taken under it.
  const auto bild = std::make_unique<Matrix>();
  mal.MatrixKopieren(*bild);
  sitzung::Ereignis e;
  e.art = sitzung::Art::Schritt;
  e.ms = ms;
  e.summen = sitzung::Summen(*bild);
  std::lock_guard<std::mutex> sperre(sperre_);
  if (!offen_) return;
  schreiben(schreiber_.Zeile(e));
  laeuft_ = false;
}

void Mitschnitt::PauseEnde() {
  std::lock_guard<std::mutex> sperre(sperre_);
  if (nutzer_ != std::this_thread::get_id()) return;
  laeuft_ = true;
  weiterGeschrieben_ = false;
}

void Mitschnitt::Melden(const sitzung::Ereignis& e) {
  std::lock_guard<std::mutex> sperre(sperre_);
  if (!offen_) return;
  // Input that comes while the program runs is handed over after the pause
  // in the replay, the rest while the program is held in it.
  // The close too: what the program did after its last pause shows in the
  // window's last picture, and the replay lets it do so.
  const bool vonAussen = sitzung::IstEingabe(e.art) || e.art == sitzung::Art::Schliessen;
  if (vonAussen && laeuft_ && !weiterGeschrieben_) {
    sitzung::Ereignis weiter;
    weiter.art = sitzung::Art::Weiter;
    schreiben(schreiber_.Zeile(weiter));
    weiterGeschrieben_ = true;
  }
  schreiben(schreiber_.Zeile(e));
}

void Mitschnitt::Beenden() {
  std::lock_guard<std::mutex> sperre(sperre_);
  if (!offen_) return;
  schreiben(schreiber_.Schluss());
  datei_.close();
  offen_ = false;
}

void Mitschnitt::schreiben(const std::string& zeile) {
  // The stream's buffer collects the lines; a step costs no system call.
  datei_.write(zeile.data(), static_cast<std::streamsize>(zeile.size()));
}

Mitschnittzeit::Mitschnittzeit(std::shared_ptr<Zeitgeber> zeit, std::shared_ptr<Mitschnitt> mitschnitt)
    : zeit_(std::move(zeit)), mitschnitt_(std::move(mitschnitt)) {}

std::chrono::nanoseconds Mitschnittzeit::Jetzt() {
  const auto jetzt = zeit_->Jetzt();
  mitschnitt_->Zeit(jetzt);
  return jetzt;
}

void Mitschnittzeit::Schlafen(std::chrono::nanoseconds dauer, std::stop_token halt) {
  zeit_->Schlafen(dauer, std::move(halt));
}

void Mitschnittzeit::SchlafenBis(std::chrono::nanoseconds zeitpunkt, std::stop_token halt) {
  zeit_->SchlafenBis(zeitpunkt, std::move(halt));
}

}  // namespace pixeltafel::tk
