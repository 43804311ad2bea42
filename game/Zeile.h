// Diagnostic lines on standard output.
//
// Every line the game writes has one form: its operands in order, each turned
// into text (integers in decimal, truth values as true or false, a figure by
// its String() text), joined by exactly one blank, ended by a line feed. An
// operand's own blanks stay, so Zeile("Zeit: ", 5) writes "Zeit:  5".
//
// Lines come from the UI event thread (the input handlers, TMP) and from the
// user task (the game loop, the sprite picture). Each line is built first and
// then written whole under one lock and flushed at once, so lines never
// interleave and a reader of the pipe sees each one as soon as it exists.
#pragma once

#include <concepts>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>

namespace fasshupf {

/// Sends every later line to `aus` (nullptr: back to std::cout). For tests
/// and benchmarks; the stream must outlive every line written to it.
void SetzeAusgabe(std::ostream* aus);

/// Writes `zeile` and a line feed as one unit and flushes.
void ZeileSchreiben(std::string_view zeile);

namespace zeile {
inline std::string Text(std::string_view s) { return std::string(s); }
inline std::string Text(const char* s) { return std::string(s); }
inline std::string Text(bool b) { return b ? "true" : "false"; }
template <std::integral T>
requires(!std::same_as<T, bool> && !std::same_as<T, char>) std::string Text(T v) { return std::to_string(v); }
/// Anything with a String() text form (the figures).
template <typename T>
requires requires(const T& t) {
  { t.String() } -> std::convertible_to<std::string>;
}
std::string Text(const T& t) { return t.String(); }
}  // namespace zeile

/// One diagnostic line in the line form.
template <typename... T>
void Zeile(const T&... operanden) {
  std::string zeile;
  bool erstes = true;
  ((zeile += (erstes ? "" : " "), zeile += zeile::Text(operanden), erstes = false), ...);
  ZeileSchreiben(zeile);
}

}  // namespace fasshupf
