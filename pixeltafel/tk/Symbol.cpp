#include <pixeltafel/tk/Symbol.h>

#include <mutex>

#include "../intern/Dauerhaft.h"

namespace pixeltafel::tk {

namespace {

// Set by the program's main thread, read by the display when it opens a
// window; the lock covers a program that sets it from another thread.
struct Stand {
  std::mutex sperre;
  std::optional<Symbol> symbol;
};

}  // namespace

void SetzeProgrammsymbol(Symbol neu) {
  const bool passt = neu.breite > 0 && neu.hoehe > 0 &&
                     neu.rgba.size() == static_cast<size_t>(neu.breite) * static_cast<size_t>(neu.hoehe) * 4;
  if (!passt) return;
  auto& s = intern::Dauerhaft<Stand>();
  std::lock_guard<std::mutex> l(s.sperre);
  s.symbol = std::move(neu);
}

std::optional<Symbol> Programmsymbol() {
  auto& s = intern::Dauerhaft<Stand>();
  std::lock_guard<std::mutex> l(s.sperre);
  return s.symbol;
}

}  // namespace pixeltafel::tk
