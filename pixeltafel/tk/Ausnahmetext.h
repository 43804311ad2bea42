// What the library says of an exception that a program's code let escape: a
// listener's, or the run function's. Internal to the library.
#pragma once

#include <exception>
#include <string>

namespace pixeltafel::tk {

/// what() of the exception `e`, or "an exception of unknown type" for one not
/// derived from std::exception (and for no exception at all).
inline std::string Ausnahmetext(std::exception_ptr e) {
  try {
    if (e) std::rethrow_exception(e);
  } catch (const std::exception& ausnahme) {
    return ausnahme.what();
  } catch (...) {
  }
  return "an exception of unknown type";
}

}  // namespace pixeltafel::tk
