#include <pixeltafel/Zeitgeber.h>

#include <pixeltafel/Warten.h>

#include <chrono>
#include <condition_variable>
#include <limits>
#include <mutex>

namespace pixeltafel {

using std::chrono::nanoseconds;

Zeitgeber::~Zeitgeber() = default;

namespace {

// Longest wait handed to the standard library: about 31 years. Longer waits
// would overflow the clock arithmetic inside wait_for / wait_until.
constexpr nanoseconds kLaengsteWartezeit{1'000'000'000'000'000'000};

// a + b without signed overflow: the result saturates at the int64 limits.
nanoseconds Summe(nanoseconds a, nanoseconds b) {
  constexpr auto kMax = std::numeric_limits<nanoseconds::rep>::max();
  constexpr auto kMin = std::numeric_limits<nanoseconds::rep>::min();
  if (b.count() > 0 && a.count() > kMax - b.count()) return nanoseconds{kMax};
  if (b.count() < 0 && a.count() < kMin - b.count()) return nanoseconds{kMin};
  return a + b;
}

class Systemuhr final : public Zeitgeber {
 public:
  nanoseconds Jetzt() override {
    return std::chrono::duration_cast<nanoseconds>(std::chrono::steady_clock::now().time_since_epoch());
  }

  void Schlafen(nanoseconds dauer, std::stop_token halt) override {
    if (dauer <= nanoseconds::zero()) return;
    if (dauer > kLaengsteWartezeit) dauer = kLaengsteWartezeit;
    // Nobody notifies this variable: it only serves as an interruptible
    // sleep that the stop token ends early.
    std::mutex m;
    std::condition_variable_any cv;
    std::unique_lock<std::mutex> sperre(m);
    WartenMitHalt(cv, sperre, std::move(halt), dauer, [] { return false; });
  }

  void WartenBis(nanoseconds zeitpunkt, std::stop_token halt) override {
    Schlafen(Summe(zeitpunkt, -Jetzt()), std::move(halt));
  }
};

}  // namespace

std::shared_ptr<Zeitgeber> Systemzeit() { return std::make_shared<Systemuhr>(); }

nanoseconds Testzeit::Jetzt() {
  std::lock_guard<std::mutex> sperre(sperre_);
  const nanoseconds jetzt = jetzt_;
  if (schritt_ > nanoseconds::zero()) {
    jetzt_ = Summe(jetzt_, schritt_);
    geaendert_.notify_all();
  }
  return jetzt;
}

void Testzeit::Schlafen(nanoseconds dauer, std::stop_token halt) {
  if (halt.stop_requested() || dauer <= nanoseconds::zero()) return;
  Vorstellen(dauer);
}

void Testzeit::WartenBis(nanoseconds zeitpunkt, std::stop_token halt) {
  std::unique_lock<std::mutex> sperre(sperre_);
  WartenMitHalt(geaendert_, sperre, std::move(halt), [&] { return jetzt_ >= zeitpunkt; });
}

void Testzeit::Vorstellen(nanoseconds dauer) {
  if (dauer <= nanoseconds::zero()) return;  // monotonic: never backwards
  std::lock_guard<std::mutex> sperre(sperre_);
  jetzt_ = Summe(jetzt_, dauer);
  geaendert_.notify_all();
}

void Testzeit::SetzeSchritt(nanoseconds schritt) {
  std::lock_guard<std::mutex> sperre(sperre_);
  schritt_ = schritt < nanoseconds::zero() ? nanoseconds::zero() : schritt;
}

}  // namespace pixeltafel
