// The one rule for where a UTF-8 character starts and how long it is, for
// every place that cuts, steps through or checks text byte by byte.
#pragma once

#include <cstddef>
#include <string_view>

namespace pixeltafel {

/// The length in bytes (1 to 4) of the well-formed UTF-8 character that
/// starts at s[i]; 0 when none starts there: at a follower byte (10xxxxxx),
/// at a lead byte UTF-8 never uses (C0, C1, F5 to FF), at a sequence cut off
/// by the end of `s` or by a byte that is no follower, at an overlong form
/// (a value written with more bytes than it needs), at a surrogate (U+D800
/// to U+DFFF) or at a value beyond U+10FFFF; and for i >= s.size().
size_t Utf8Laenge(std::string_view s, size_t i = 0);

}  // namespace pixeltafel
