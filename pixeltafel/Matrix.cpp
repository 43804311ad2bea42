#include <pixeltafel/Matrix.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>

#include "intern/Dauerhaft.h"

namespace pixeltafel {

namespace {

// The background lives for the whole process and is never destroyed
// (intern/Dauerhaft.h). Its own small mutex makes NewMatrix and SetzeHintergrund safe from any
// thread, independent of any surface's board lock.
struct Basis {
  std::mutex sperre;
  Matrix bild;
  std::atomic<uint64_t> stand{0};
};

Basis& basis() { return intern::Dauerhaft<Basis>(); }

}  // namespace

int64_t ZelleVon(float p, float zoom) noexcept {
  const float q = p / zoom;
  if (std::isnan(q)) return 0;
  // 2^63 is exact in float; anything at or beyond it saturates.
  constexpr float kGrenze = 9223372036854775808.0f;
  if (q >= kGrenze) return std::numeric_limits<int64_t>::max();
  if (q < -kGrenze) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(q);  // truncation toward zero
}

void Matrix::SetzeHintergrund() const {
  Basis& b = basis();
  std::lock_guard<std::mutex> l(b.sperre);
  if (&b.bild != this) std::memcpy(b.bild.Punkte, Punkte, sizeof(Punkte));
  b.stand.fetch_add(1, std::memory_order_release);
}

uint64_t BasisStand() noexcept { return basis().stand.load(std::memory_order_acquire); }

void BasisKopieren(Matrix& ziel) {
  Basis& b = basis();
  std::lock_guard<std::mutex> l(b.sperre);
  std::memcpy(ziel.Punkte, b.bild.Punkte, sizeof(ziel.Punkte));
}

std::shared_ptr<Matrix> NewMatrix() {
  auto m = std::make_shared<Matrix>();
  BasisKopieren(*m);
  return m;
}

}  // namespace pixeltafel
