// Turns a fuzzer's bytes into the arguments of the shape targets. Small
// values, board-sized values and the extremes all turn up often; a raw
// 64-bit number is read as 8 bytes, little-endian, so that the entries of
// formen.dict land as whole numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace fuzz {

/// Reads the input front to back; past its end every value is 0.
struct Leser {
  const uint8_t* d;
  size_t n;

  uint8_t Byte() {
    if (n == 0) return 0;
    --n;
    return *d++;
  }

  int64_t Zahl() {
    switch (Byte() % 6) {
      case 0:
        return static_cast<int8_t>(Byte());
      case 1:
        return static_cast<int16_t>(Byte() | (Byte() << 8)) % 700;
      case 2:
        return std::numeric_limits<int64_t>::min() + Byte();
      case 3:
        return std::numeric_limits<int64_t>::max() - Byte();
      case 4:
        return (int64_t{1} << 20) + static_cast<int8_t>(Byte());
      default: {
        uint64_t v = 0;
        for (int i = 0; i < 8; ++i) v |= uint64_t{Byte()} << (8 * i);
        int64_t s;
        std::memcpy(&s, &v, sizeof s);
        return s;
      }
    }
  }

  /// A string of up to 23 arbitrary bytes.
  std::string Zeichen() {
    std::string s(Byte() % 24, ' ');
    for (char& c : s) c = static_cast<char>(Byte());
    return s;
  }
};

}  // namespace fuzz
