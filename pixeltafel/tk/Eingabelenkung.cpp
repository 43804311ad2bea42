// Gesture, focus and key routing: raw input from the display becomes the
// surface's events (queued for the UI event thread) under the input lock.
#include <algorithm>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include <pixeltafel/tk/Eingabefeld.h>
#include <pixeltafel/tk/FensterInnen.h>

namespace pixeltafel::tk {

namespace {

// How many held keys the window remembers the route of. A hand holds far
// fewer; the bound only matters to a display that loses releases.
constexpr size_t kGehalteneTasten = 32;

size_t Index(Maustaste t) {
  const auto i = static_cast<size_t>(t);
  return i < 3 ? i : 2;
}

bool IstKuerzeltaste(Taste t) {
  return t == Taste::LeftControl || t == Taste::RightControl || t == Taste::LeftAlt || t == Taste::RightAlt ||
         t == Taste::LeftSuper || t == Taste::RightSuper;
}

}  // namespace

// Requires `eingabe`. Focus events go through the queue like every other
// event, so the surface sees them in order.
void Fenster::Innen::FokusSetzen(Fokus neu, const std::shared_ptr<Leinwandobjekt>& flaeche) {
  if (neu == fokus) return;
  if (fokus == Fokus::Flaeche) AnFlaeche(flaeche, "focus lost", [](Leinwandobjekt& l) { l.FocusLost(); });
  fokus = neu;
  if (neu == Fokus::Flaeche) AnFlaeche(flaeche, "focus gained", [](Leinwandobjekt& l) { l.FocusGained(); });
}

// Requires `eingabe`. Whether a key event belongs to the entry: a press
// goes where the focus is now, its auto-repeats and its release go where
// it went. Routing a release by the focus instead would hand the entry's
// editor the press of the Tab (and Shift) that leaves it and the board
// its release, and the editor would hold them down from then on.
bool Fenster::Innen::FuerDasFeld(int kennung, Tastenaktion aktion, const std::optional<std::string>& name) {
  auto t = std::find_if(gehalteneTasten.begin(), gehalteneTasten.end(),
                        [kennung](const auto& g) { return g.kennung == kennung; });
  if (aktion == Tastenaktion::Druck) {
    const bool feld = fokus == Fokus::Eingabe;
    std::string brett = feld || !name ? std::string() : *name;
    if (t != gehalteneTasten.end()) {
      // Pressed again: its release was lost.
      t->feld = feld;
      t->name = std::move(brett);
    } else {
      if (gehalteneTasten.size() >= kGehalteneTasten) gehalteneTasten.erase(gehalteneTasten.begin());
      gehalteneTasten.push_back({kennung, feld, std::move(brett)});
    }
    return feld;
  }
  // A key already held when the window got the keyboard: the focus decides.
  if (t == gehalteneTasten.end()) return fokus == Fokus::Eingabe;
  const bool feld = t->feld;
  if (aktion == Tastenaktion::Los) gehalteneTasten.erase(t);
  return feld;
}

void Fenster::Innen::ZeigerMerken(float x, float y, Bereich bereich) {
  zeigerBekannt = true;
  zeigerBereich = bereich;
  zeiger = {x, y};
  zeigerDraussen = false;
}

void Fenster::SetzeTastenhaken(std::function<void(const std::string&)> haken) {
  std::lock_guard<std::mutex> sperre(innen_->eingabe);
  innen_->haken = std::move(haken);
}

Fokus Fenster::AktuellerFokus() const {
  std::lock_guard<std::mutex> sperre(innen_->eingabe);
  return innen_->fokus;
}

std::optional<PunktEreignis> Fenster::ZeigerUeberFlaeche() const {
  const auto& in = *innen_;
  std::lock_guard<std::mutex> sperre(in.eingabe);
  if (!in.zeigerBekannt || in.zeigerDraussen || in.zeigerBereich != Bereich::Flaeche) return std::nullopt;
  return in.zeiger;
}

bool Fenster::TasteGehalten(std::string_view name) const {
  const auto& in = *innen_;
  if (name.empty()) return false;
  std::lock_guard<std::mutex> sperre(in.eingabe);
  return std::any_of(in.gehalteneTasten.begin(), in.gehalteneTasten.end(),
                     [name](const auto& g) { return g.name == name; });
}

void Fenster::SetzeMithoerer(std::function<void(const sitzung::Ereignis&)> mithoerer) {
  innen_->mithoerer = std::move(mithoerer);
}

namespace {

// The session file keeps the model's numbers for buttons, areas and key
// actions (pixeltafel/Sitzung.h).
static_assert(static_cast<int>(Maustaste::Mitte) == 2 && static_cast<int>(Bereich::Leiste) == 2 &&
                  static_cast<int>(Tastenaktion::Los) == 2,
              "the session file's numbers");

sitzung::Ereignis Gehoert(sitzung::Art art, float x = 0, float y = 0, Bereich bereich = Bereich::Flaeche,
                          Maustaste taste = Maustaste::Primaer) {
  sitzung::Ereignis e;
  e.art = art;
  e.x = x;
  e.y = y;
  e.bereich = static_cast<uint8_t>(bereich);
  e.knopf = static_cast<uint8_t>(taste);
  return e;
}

}  // namespace

void Fenster::BildschirmtastenSetzen(std::vector<std::string> namen) {
  auto& in = *innen_;
  {
    std::lock_guard<std::mutex> sperre(in.bildschirmtastenSperre);
    in.bildschirmtasten = std::move(namen);
    ++in.bildschirmtastenStand;
  }
  in.Wecker()();
}

std::pair<uint64_t, std::vector<std::string>> Fenster::Bildschirmtasten() const {
  const auto& in = *innen_;
  std::lock_guard<std::mutex> sperre(in.bildschirmtastenSperre);
  return {in.bildschirmtastenStand.load(), in.bildschirmtasten};
}

uint64_t Fenster::BildschirmtastenStand() const { return innen_->bildschirmtastenStand.load(); }

void Fenster::MausGedrueckt(Maustaste taste, float x, float y, Bereich bereich) {
  if (innen_->mithoerer) innen_->mithoerer(Gehoert(sitzung::Art::Druecken, x, y, bereich, taste));
  auto& in = *innen_;
  std::lock_guard<std::mutex> sperre(in.eingabe);
  const size_t i = Index(taste);
  in.gehalten[i] = true;
  in.gedruecktUeberFlaeche[i] = bereich == Bereich::Flaeche;
  in.ZeigerMerken(x, y, bereich);
  const Fokus neu = bereich == Bereich::Flaeche   ? Fokus::Flaeche
                    : bereich == Bereich::Eingabe ? Fokus::Eingabe
                                                  : Fokus::Nichts;
  in.FokusSetzen(neu, inhalt_.flaeche);
}

void Fenster::MausLosgelassen(Maustaste taste, float x, float y, Bereich bereich) {
  if (innen_->mithoerer) innen_->mithoerer(Gehoert(sitzung::Art::Loslassen, x, y, bereich, taste));
  auto& in = *innen_;
  std::lock_guard<std::mutex> sperre(in.eingabe);
  const size_t i = Index(taste);
  const bool gedruecktUeberFlaeche = in.gedruecktUeberFlaeche[i];
  in.gehalten[i] = false;
  in.gedruecktUeberFlaeche[i] = false;
  in.ZeigerMerken(x, y, bereich);
  const auto& flaeche = inhalt_.flaeche;
  if (bereich == Bereich::Flaeche) in.FokusSetzen(Fokus::Flaeche, flaeche);
  // Any release ends a drag gesture with one drag end. The primary tap
  // follows whenever the release is over the board and either its button
  // went down there or it ends a drag (one that began off the board
  // included): that tap is what brings the surface back from dragging. A
  // secondary tap is a click without a drag.
  const bool warZiehen = in.ziehen;
  if (warZiehen) {
    in.ziehen = false;
    in.AnFlaeche(flaeche, "drag end", [](Leinwandobjekt& l) { l.DragEnd(); });
  }
  if (bereich != Bereich::Flaeche || !(gedruecktUeberFlaeche || warZiehen)) return;
  const PunktEreignis pe{x, y};
  if (taste == Maustaste::Primaer) in.AnFlaeche(flaeche, "tap", [pe](Leinwandobjekt& l) { l.Tapped(pe); });
  if (taste == Maustaste::Sekundaer && !warZiehen) {
    in.AnFlaeche(flaeche, "secondary tap", [pe](Leinwandobjekt& l) { l.TappedSecondary(pe); });
  }
}

void Fenster::MausBewegt(float x, float y, Bereich bereich) {
  if (innen_->mithoerer) innen_->mithoerer(Gehoert(sitzung::Art::Bewegen, x, y, bereich));
  auto& in = *innen_;
  std::lock_guard<std::mutex> sperre(in.eingabe);
  const bool gehalten = in.gehalten[0] || in.gehalten[1] || in.gehalten[2];
  // A drag belongs to the board when the move starts there, that is when the
  // pointer's previous position was over it; from then on every move counts,
  // wherever it goes.
  if (gehalten && !in.ziehen && in.zeigerBekannt && in.zeigerBereich == Bereich::Flaeche) in.ziehen = true;
  if (gehalten && in.ziehen) {
    const PunktEreignis pe{x, y};
    in.AnFlaeche(inhalt_.flaeche, "drag", [pe](Leinwandobjekt& l) { l.Dragged(pe); });
  }
  in.ZeigerMerken(x, y, bereich);
}

void Fenster::MausVerlassen() {
  if (innen_->mithoerer) innen_->mithoerer(Gehoert(sitzung::Art::Verlassen));
  auto& in = *innen_;
  std::lock_guard<std::mutex> sperre(in.eingabe);
  // The gesture rules keep the last position (a press may be followed by a
  // leave before the first move of a drag); only the pointer's reading ends.
  in.zeigerDraussen = true;
}

void Fenster::TastaturVerloren() {
  if (innen_->mithoerer) innen_->mithoerer(Gehoert(sitzung::Art::TastaturWeg));
  auto& in = *innen_;
  std::lock_guard<std::mutex> sperre(in.eingabe);
  for (auto& g : in.gehalteneTasten) g.name.clear();
}

void Fenster::RadGedreht(float dx, float dy, Bereich bereich) {
  if (innen_->mithoerer) innen_->mithoerer(Gehoert(sitzung::Art::Rad, dx, dy, bereich));
  // Delivered at once on the calling thread (the window loop's; a page's
  // image thread), so the wheel zooms even while a listener blocks the queue.
  if (bereich != Bereich::Flaeche || !inhalt_.flaeche) return;
  inhalt_.flaeche->Scrolled(RadEreignis{dx, dy});
}

bool Fenster::TasteGemeldet(Taste taste, Tastenaktion aktion, unsigned modifikatoren,
                            std::string_view zeichen, int kennung) {
  if (innen_->mithoerer) {
    sitzung::Ereignis e = Gehoert(sitzung::Art::Taste);
    e.aktion = static_cast<uint8_t>(aktion);
    e.name = Kennwort(taste);
    e.modifikatoren = modifikatoren;
    e.kennung = kennung;
    e.text = zeichen;
    innen_->mithoerer(e);
  }
  const auto name = Tastenname(taste, zeichen);
  const bool akkord = (modifikatoren & (kControl | kAlt | kSuper)) != 0;
  const bool tab = taste == Taste::Tab;
  const bool shiftEinfg = (modifikatoren & kShift) && (taste == Taste::Delete || taste == Taste::Insert);
  // Keys the toolkit keeps for itself when no widget has the focus: focus
  // moves, shortcuts and the clipboard's Shift+Delete / Shift+Insert.
  const bool vorbehalten = tab || akkord || IstKuerzeltaste(taste) || shiftEinfg;

  auto& in = *innen_;
  std::lock_guard<std::mutex> sperre(in.eingabe);
  const auto& flaeche = inhalt_.flaeche;
  const bool feld = in.FuerDasFeld(kennung, aktion, name);
  // The entry's keys reach neither the surface nor the hook, with the focus
  // where it may be by now; the board's keys follow the focus within the
  // board (and reach nothing while the entry has it).
  const Fokus ziel = feld ? Fokus::Eingabe : in.fokus;
  switch (ziel) {
    case Fokus::Flaeche:
      if (!name) break;
      if (aktion == Tastenaktion::Druck) {
        in.AnFlaeche(flaeche, "key down", [n = *name](Leinwandobjekt& l) { l.KeyDown(n); });
      }
      if (aktion == Tastenaktion::Los) {
        in.AnFlaeche(flaeche, "key up", [n = *name](Leinwandobjekt& l) { l.KeyUp(n); });
      } else if (!vorbehalten) {
        in.AnFlaeche(flaeche, "typed key", [n = *name](Leinwandobjekt& l) { l.TypedKey(n); });
      }
      break;
    case Fokus::Nichts:
      if (aktion != Tastenaktion::Los && name && !vorbehalten && in.haken) {
        in.schlange->Einreihen("typed-key hook", [haken = in.haken, n = *name] { haken(n); });
      }
      break;
    case Fokus::Eingabe:
      break;  // the display edits the entry and reports it through Eingetippt
  }
  if (tab && !akkord && aktion != Tastenaktion::Los) {
    // Only two objects take the focus: the entry and the surface.
    Fokus neu = Fokus::Eingabe;
    if (in.fokus == Fokus::Eingabe) neu = Fokus::Flaeche;
    if (in.fokus == Fokus::Nichts && (modifikatoren & kShift)) neu = Fokus::Flaeche;
    in.FokusSetzen(neu, flaeche);
  }
  return feld;
}

void Fenster::Eingetippt(const std::string& text) {
  if (innen_->mithoerer) {
    sitzung::Ereignis e = Gehoert(sitzung::Art::Eintippen);
    e.text = text;
    innen_->mithoerer(e);
  }
  const auto feld = inhalt_.zoomfeld;
  if (!feld || !feld->Eingetippt(text)) return;
  // The edit happened here, its handler runs later on the UI event thread.
  // If the text has changed again by then (a later edit, which brings its
  // own call, or a handler's write-back), this call is stale: running it
  // would act on a text the entry no longer shows.
  innen_->schlange->Einreihen("zoom entry", [feld, text] {
    if (feld->Text() == text) feld->Aendern(text);
  });
}

}  // namespace pixeltafel::tk
