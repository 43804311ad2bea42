/*
 * Gives the time in two forms: the steady clock with real sleeps, and a virtual time that moves
 * only through calls on it. In virtual time, sleeping for a duration moves the clock on without
 * blocking, while sleeping until a moment blocks until other calls have moved it that far. One
 * mutex guards that time and its step.
 */
#include <pixeltafel/Zeitgeber.h>

#include <pixeltafel/Saettigung.h>
#include <pixeltafel/Warten.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace pixeltafel {

using std::chrono::nanoseconds;

Zeitgeber::~Zeitgeber() = default;

namespace {

class Systemuhr final : public Zeitgeber {
 public:
  nanoseconds Jetzt() override {
    return std::chrono::duration_cast<nanoseconds>(std::chrono::steady_clock::now().time_since_epoch());
  }

  void Schlafen(nanoseconds dauer, std::stop_token halt) override { SchlafenMitHalt(std::move(halt), dauer); }

  void SchlafenBis(nanoseconds zeitpunkt, std::stop_token halt) override {
    Schlafen(Abstand(Jetzt(), zeitpunkt), std::move(halt));
  }
};

}  // namespace

std::shared_ptr<Zeitgeber> Systemzeit() { return std::make_shared<Systemuhr>(); }

nanoseconds Testzeit::Jetzt() {
  std::lock_guard<std::mutex> sperre(sperre_);
  // Read before the step is added: at 100 ns with a step of 10 ns, this call returns 100, the next
  // 110.
  const nanoseconds jetzt = jetzt_;
  if (schritt_ > nanoseconds::zero()) {
    jetzt_ = Spaeter(jetzt_, schritt_);
    geaendert_.notify_all();
  }
  return jetzt;
}

void Testzeit::Schlafen(nanoseconds dauer, std::stop_token halt) {
  // A stop requested beforehand leaves the time unmoved.
  if (halt.stop_requested() || dauer <= nanoseconds::zero()) return;
  Vorstellen(dauer);
}

void Testzeit::SchlafenBis(nanoseconds zeitpunkt, std::stop_token halt) {
  std::unique_lock<std::mutex> sperre(sperre_);
  // A deadline at the end of time is never reached: a task that computed
  // its next deadline from a clock already there sleeps instead of spinning.
  if (zeitpunkt == nanoseconds::max()) {
    WartenMitHalt(geaendert_, sperre, std::move(halt), [] { return false; });
    return;
  }
  // The wait releases the lock while it sleeps, so that Vorstellen can move the time.
  WartenMitHalt(geaendert_, sperre, std::move(halt), [&] { return jetzt_ >= zeitpunkt; });
}

void Testzeit::Vorstellen(nanoseconds dauer) {
  if (dauer <= nanoseconds::zero()) return;  // monotonic: never backwards
  std::lock_guard<std::mutex> sperre(sperre_);
  jetzt_ = Spaeter(jetzt_, dauer);
  geaendert_.notify_all();
}

void Testzeit::SetzeSchritt(nanoseconds schritt) {
  std::lock_guard<std::mutex> sperre(sperre_);
  // Zero turns off the advance in Jetzt.
  schritt_ = schritt < nanoseconds::zero() ? nanoseconds::zero() : schritt;
}

}  // namespace pixeltafel
