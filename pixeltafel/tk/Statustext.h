// The texts of the toolbar's two labels: the status text's cut and the
// clock's four digits. Internal to the library (the board).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace pixeltafel::tk {

/// How many bytes of a status text the label shows.
inline constexpr size_t kStatusLaenge = 23;

/// The first `grenze` bytes of `text`, less a UTF-8 character that the cut
/// would split: the label would show its first bytes as a stray "?". Only a
/// character the text has whole (Utf8.h) is dropped; bytes that are no
/// character in the text itself are kept as they came.
std::string_view ZeichengenauKuerzen(std::string_view text, size_t grenze = kStatusLaenge);

/// The clock label for `sekunden`: "000" followed by the seconds, its last
/// four characters (seconds modulo 10000 for counts from 0).
std::string Uhrtext(int64_t sekunden);

}  // namespace pixeltafel::tk
