#include <pixeltafel/tk/Sekundenuhr.h>

#include <iostream>
#include <utility>

#include <pixeltafel/Saettigung.h>
#include <pixeltafel/tk/Knopf.h>
#include <pixeltafel/tk/Plattform.h>
#include <pixeltafel/tk/Statustext.h>

namespace pixeltafel::tk {

using std::chrono::nanoseconds;

Sekundenuhr::Sekundenuhr(std::shared_ptr<Knopf> label, std::shared_ptr<Zeitgeber> zeit)
    : label_(std::move(label)), zeit_(std::move(zeit)) {}

Sekundenuhr::~Sekundenuhr() { Schliessen(); }

void Sekundenuhr::Starten() {
  std::jthread alt;
  {
    std::lock_guard<std::mutex> sperre(sperre_);
    if (laeuft_) {
      std::cout << "Versuch laufenden Timer zu starten" << std::endl;
      return;
    }
    startzeit_ = zeit_->Jetzt();
    laeuft_ = true;
    // A task of an earlier start may still be asleep: it is stopped and
    // joined below, so at most one clock task ever writes the label.
    alt = std::move(task_);
    if (!geschlossen_) task_ = std::jthread([this](std::stop_token halt) { laufen(std::move(halt)); });
  }
  // `alt` requests its stop and joins here, outside the lock it may wait for.
}

void Sekundenuhr::laufen(std::stop_token halt) {
  FadenBenennen("tafel-uhr");
  for (;;) {
    nanoseconds durchgang;
    {
      std::lock_guard<std::mutex> sperre(sperre_);
      if (!laeuft_ || halt.stop_requested()) return;
      durchgang = zeit_->Jetzt();
      const auto sekunden = std::chrono::duration_cast<std::chrono::seconds>(Abstand(startzeit_, durchgang));
      label_->SetzeText(Uhrtext(sekunden.count()));
    }
    zeit_->SchlafenBis(Spaeter(durchgang, kTakt), halt);
  }
}

int64_t Sekundenuhr::millisekunden() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Abstand(startzeit_, zeit_->Jetzt())).count();
}

int64_t Sekundenuhr::Lesen() {
  std::lock_guard<std::mutex> sperre(sperre_);
  return millisekunden();
}

int64_t Sekundenuhr::Stoppen() {
  std::lock_guard<std::mutex> sperre(sperre_);
  laeuft_ = false;
  task_.request_stop();  // ends its wait now instead of within kTakt
  return millisekunden();
}

bool Sekundenuhr::Laeuft() const {
  std::lock_guard<std::mutex> sperre(sperre_);
  return laeuft_;
}

void Sekundenuhr::Schliessen() {
  std::jthread task;
  {
    std::lock_guard<std::mutex> sperre(sperre_);
    geschlossen_ = true;
    task = std::move(task_);
  }
  // Stopped and joined here, outside the lock: the task only waits on its
  // stop token.
}

}  // namespace pixeltafel::tk
