// The browser display's warm-up, on its image thread in the time it has
// nothing to make: a browser first runs a page's code as it compiled it for a
// quick start and compiles it for speed in the background, once it has run a
// while; a program's first timings would measure that (the game's wall, from
// which it sets its ticks, took many times as long on a fresh profile's first
// visit as on a reload). So after the first frame the image thread runs the
// board's drawing code on a surface of its own, in short steps between the
// images it makes, until a pass over it takes as long as the ones before.
// The program is not held back: its run function starts at once. The
// compiled code is the page's, whichever thread made the browser compile it.
//
// A program that times its drawing waits for the warm-up's end
// (AufwaermenAbwarten) and times right after it: so the end also waits for
// the rest of the page's start, which takes the processor too (the workers
// for later threads loading, the service worker fetching and keeping the
// page's files: seite.js), and the warm-up is over only once both are done.
// The service worker had been registered when the page was first idle,
// which on a first visit came just as the program timed its drawing.
//
// The picture is no program's: every kind of shape the board draws (plain
// and registered rectangles, lines of every slope, points, circles, text),
// moved, removed, drawn with drawing off and rebuilt, wiped, and the image of
// it made whole and in part, at zoom 1 and zoomed.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <emscripten/threading.h>

#include <pixeltafel/Kreis.h>
#include <pixeltafel/Malflaeche.h>
#include <pixeltafel/MausInterface.h>
#include <pixeltafel/Punkt.h>
#include <pixeltafel/Text.h>
#include <pixeltafel/Warten.h>
#include <pixeltafel/tk/browser/BrowserInnen.h>

namespace pixeltafel::tk {

namespace {

using browser::Uhr;

// How long it compiles at most, and how many passes in a row none a tenth
// faster than the fastest show that the browser compiles nothing more.
constexpr auto kVorwaermFrist = std::chrono::milliseconds(1500);
constexpr int kGleicheDurchgaenge = 5;
// How long a waiting program waits at most for the first frame, before the
// warm-up has even begun.
constexpr auto kErsterFrameFrist = std::chrono::seconds(2);

// Registered shapes' listener: the shapes take no part in any gesture.
class Niemand : public MausAdapter {};

// The steps of one pass, each a few hundred shapes or one image: between two
// steps the image thread makes the program's images.
enum Teil : int {
  kRechtecke,  // plain rectangles of every size, also beyond the board's edges
  kLinien,     // plain lines of every slope from the middle, and points
  kRundes,     // circles, and text in every character the font has
  kBild,       // the whole image at zoom 1
  kBewegt,     // registered shapes, moved and removed with drawing off, rebuilt; the image in part
  kGezoomt,    // the whole image zoomed, then wiped and made again
  kSchritte
};

const std::string& Alphabet() {
  static const std::string text = [] {
    std::string t;
    for (char c = ' '; c <= '~'; ++c) t += c;
    return t;
  }();
  return text;
}

}  // namespace

namespace browser {

Vorwaermer::Stand Vorwaermer::Schritt(bool seiteGestartet) {
  if (uebersetzt_) return seiteGestartet ? Stand::kFertig : Stand::kWarten;
  const auto anfang = Uhr::now();
  if (ende_ == Uhr::time_point{}) ende_ = anfang + kVorwaermFrist;
  machen(schritt_);
  durchgang_ += Uhr::now() - anfang;
  if (++schritt_ < kSchritte) return Stand::kWeiter;
  // Five passes in a row none of which was a tenth faster than the fastest
  // before it: the browser compiles nothing more for speed. (A slower pass
  // is the machine's load, the image thread's own work or the page's start,
  // and says nothing.)
  const auto d = durchgang_;
  const bool schneller = bester_.count() == 0 || d * 10 < bester_ * 9;
  ohneGewinn_ = schneller ? 0 : ohneGewinn_ + 1;
  bester_ = bester_.count() == 0 ? d : std::min(bester_, d);
  schritt_ = 0;
  durchgang_ = {};
  uebersetzt_ = ohneGewinn_ >= kGleicheDurchgaenge || Uhr::now() >= ende_;
  return Stand::kWeiter;
}

void Vorwaermer::machen(int schritt) {
  switch (schritt) {
    case kRechtecke:
      mal_ = NewMalflaeche();
      for (int64_t j = -1; j <= kHoehe / 20; ++j) {
        for (int64_t i = -1; i <= kBreite / 20; ++i) {
          mal_->NeuesRechteck(20 * i + (j & 7), 20 * j + (i & 7), 1 + (i * 7 + j * 3) % 23,
                              1 + (i * 3 + j * 7) % 23);
        }
      }
      break;
    case kLinien:
      for (int64_t k = 0; k <= kBreite; k += 20) {
        mal_->NeueLinie(kBreite / 2, kHoehe / 2, k, 0);
        mal_->NeueLinie(kBreite / 2, kHoehe / 2, kBreite - k, kHoehe - 1);
      }
      for (int64_t k = 0; k <= kHoehe; k += 20) {
        mal_->NeueLinie(kBreite / 2, kHoehe / 2, 0, kHoehe - k);
        mal_->NeueLinie(kBreite / 2, kHoehe / 2, kBreite - 1, k);
        mal_->Hinzu(NewPunkt(k % kBreite, k));
      }
      break;
    case kRundes:
      for (int64_t r = 1; r <= 60; r += 3) mal_->Hinzu(NewKreis(7 * r, 9 * r, r));
      for (int64_t y = 10; y < kHoehe; y += 200) mal_->Hinzu(NewText(y % 30, y, Alphabet()));
      break;
    case kBild:
      bild_.resize(static_cast<size_t>(kInhaltBreite) * kFlaecheHoehe);
      mal_->BildAktualisieren(kInhaltBreite, kFlaecheHoehe, bild_.data(), true);
      break;
    case kBewegt: {
      const auto niemand = std::make_shared<Niemand>();
      mal_->SetZeichnen(false);
      for (int64_t k = 0; k < 8; ++k) {
        mal_->NeuesRechteckInteraktiv(niemand, "r", 40 * k, 10, 12, 12);
        mal_->NeuerKreisInteraktiv(niemand, "k", 40 * k, 60, 6);
        mal_->NeueLinieInteraktiv(niemand, "l", 40 * k, 100, 40 * k + 30, 130);
        mal_->NeuerPunktInteraktiv(niemand, "p", 40 * k, 150);
        mal_->NeuerTextInteraktiv(niemand, "t", 40 * k, 170, "Ab");
      }
      for (int64_t k = 0; k < 16; ++k) {
        for (const char* name : {"r", "k", "l", "p", "t"})
          mal_->VerschiebeObjektNach(niemand.get(), name, 3 * k, 5 * k);
      }
      for (int k = 0; k < 4; ++k) mal_->LoescheObjekt(niemand.get(), "r");
      mal_->SetZeichnen(true);
      mal_->BildAktualisieren(kInhaltBreite, kFlaecheHoehe, bild_.data(), false);
      break;
    }
    case kGezoomt:
      mal_->SetzeZoom(2.5f);
      mal_->BildAktualisieren(kInhaltBreite, kFlaecheHoehe, bild_.data(), true);
      mal_->SetzeZoom(1.0f);
      mal_->Abwischen();
      mal_->BildAktualisieren(kInhaltBreite, kFlaecheHoehe, bild_.data(), false);
      mal_.reset();
      break;
    default:
      break;
  }
}

}  // namespace browser

using Innen = BrowserAnzeige::Innen;

bool Innen::Vorwaermen() {
  if (vorgewaermt || gezeichnet.load() == 0 || verborgen.load()) return false;
  if (!vorwaermer) vorwaermer = std::make_unique<browser::Vorwaermer>();
  switch (vorwaermer->Schritt(seiteGestartet.load())) {
    case browser::Vorwaermer::Stand::kWeiter:
      return true;
    case browser::Vorwaermer::Stand::kWarten:
      return false;  // SeiteGestartet wakes the image thread
    case browser::Vorwaermer::Stand::kFertig:
      break;
  }
  vorwaermer.reset();
  vorgewaermt = true;
  {
    std::lock_guard<std::mutex> sperre(aufwaermSperre);
    aufgewaermt = true;
  }
  aufwaermCv.notify_all();
  return false;
}

void Innen::SeiteGestartet() {
  seiteGestartet.store(true);
  Aufwecken();
}

void BrowserAnzeige::AufwaermenAbwarten(std::stop_token halt) {
  Innen& in = *innen_;
  if (emscripten_is_main_runtime_thread()) return;  // it must never wait
  std::unique_lock<std::mutex> sperre(in.aufwaermSperre);
  // A closing board is seen within the wait's slice (Warten.h).
  WartenMitHalt(in.aufwaermCv, sperre, std::move(halt), kErsterFrameFrist + kVorwaermFrist,
                [&in] { return in.aufgewaermt || in.schliessen.load(); });
}

}  // namespace pixeltafel::tk
