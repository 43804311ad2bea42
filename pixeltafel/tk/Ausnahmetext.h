// What the library says of an exception that a program's code let escape: a
// listener's, or the run function's. Internal to the library.
#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <typeinfo>

namespace pixeltafel::tk {

/// The type of the exception being handled, as a program names it; null
/// outside a handler, and for an exception that is no C++ one (in a page: a
/// JavaScript one, which a catch (...) there catches too).
inline const std::type_info* AusnahmeTyp() { return abi::__cxa_current_exception_type(); }

/// Names the exception being handled by its type, demangled: for one that
/// carries no text (not derived from std::exception), or whose handler for
/// std::exception was not taken (in a page, a typed handler on a thread of
/// the program does not match; see the browser display's README).
inline std::string AusnahmeNachTyp() {
  const std::type_info* typ = AusnahmeTyp();
  if (typ == nullptr) return "an exception that is no C++ one (in a page: a JavaScript exception)";
  int status = 0;
  const std::unique_ptr<char, decltype(&std::free)> name(
      abi::__cxa_demangle(typ->name(), nullptr, nullptr, &status), &std::free);
  return std::string("an exception of type ") + (status == 0 && name ? name.get() : typ->name());
}

/// what() of the exception `e`, or, for one not derived from std::exception,
/// its type ("an exception of type int"); "no exception" for none.
inline std::string Ausnahmetext(std::exception_ptr e) {
  if (!e) return "no exception";
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ausnahme) {
    return ausnahme.what();
  } catch (...) {
    return AusnahmeNachTyp();
  }
}

}  // namespace pixeltafel::tk
