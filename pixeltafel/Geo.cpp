/*
 * Joins numbers by putting the separator before each one; it starts empty, so the prefix meets the
 * first directly.
 */
#include <pixeltafel/Geo.h>

namespace pixeltafel::geo {

std::string Textform(std::string_view praefix, std::initializer_list<int64_t> zahlen) {
  std::string text(praefix);
  const char* trenner = "";
  for (int64_t z : zahlen) {
    text += trenner;
    text += std::to_string(z);
    trenner = " ";
  }
  return text;
}

}  // namespace pixeltafel::geo
