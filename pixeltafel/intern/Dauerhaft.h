// Process-wide state of the library, made on first use and never destroyed:
// a thread a board left behind (a program that never pauses) may still reach
// it while static destructors run at exit. One object per type `T`.
#pragma once

namespace pixeltafel::intern {

template <typename T>
T& Dauerhaft() {
  static T& t = *new T{};
  return t;
}

}  // namespace pixeltafel::intern
