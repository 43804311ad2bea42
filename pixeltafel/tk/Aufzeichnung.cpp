/*
 * Feeds the board's picture to a GIF writer that encodes on its own thread. Starten opens it with
 * a first picture, BildGeaendert queues later ones, and Abschliessen takes it out and finishes the
 * file. laeuft_ follows aufnahme_, changed under sperre_ but read without it.
 */
#include <pixeltafel/tk/Aufzeichnung.h>

#include <chrono>
#include <utility>

#include <pixeltafel/Malflaeche.h>
#include <pixeltafel/Matrix.h>
#include <pixeltafel/tk/Bilddatei.h>
#include <pixeltafel/tk/Plattform.h>

namespace pixeltafel::tk {

Aufzeichnung::Aufzeichnung(std::shared_ptr<Zeitgeber> zeit) : zeit_(std::move(zeit)) {}

// Defined here because GifAufnahme is incomplete in the header.
Aufzeichnung::~Aufzeichnung() = default;

bool Aufzeichnung::Starten(const std::string& pfad, const Malflaeche& mal) {
  std::lock_guard<std::mutex> sperre(sperre_);
  if (aufnahme_) return false;
  const auto bild = std::make_unique<Matrix>();
  mal.BildKopieren(*bild);
  aufnahme_ = GifAufnahme::Oeffnen(pfad, *bild, zeit_->Jetzt());
  if (!aufnahme_) return false;
  laeuft_.store(true, std::memory_order_release);
  return true;
}

void Aufzeichnung::BildGeaendert(const Malflaeche& mal) {
  if (!laeuft_.load(std::memory_order_acquire)) return;
  std::lock_guard<std::mutex> sperre(sperre_);
  // Abschliessen may have taken the recording between the load above and the lock.
  if (!aufnahme_) return;
  std::unique_ptr<Matrix> bild = aufnahme_->Puffer();
  mal.BildKopieren(*bild);
  // Blocks while the writer's queue is full; sperre_ stays held, so Abschliessen waits too.
  aufnahme_->Bild(std::move(bild), zeit_->Jetzt());
}

bool Aufzeichnung::Abschliessen() {
  std::unique_ptr<GifAufnahme> aufnahme;
  std::chrono::nanoseconds ende{};
  {
    std::lock_guard<std::mutex> sperre(sperre_);
    aufnahme = std::move(aufnahme_);
    laeuft_.store(false, std::memory_order_release);
    // Read under the lock, so no queued frame is timed after the end.
    ende = zeit_->Jetzt();
  }
  if (!aufnahme) return false;
  // The rest of the encoding runs without the lock: drawing goes on.
  const bool ok = aufnahme->Abschliessen(ende);
  if (ok) DateiAnbieten(aufnahme->Pfad(), "image/gif");
  return ok;
}

bool Aufzeichnung::Laeuft() const { return laeuft_.load(std::memory_order_acquire); }

}  // namespace pixeltafel::tk
