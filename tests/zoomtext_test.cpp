// What the zoom entry's text means (tk/Zoomtext.h): which texts are numbers,
// the steps of "plus" and "minus", the bounds, and the one-decimal write-back.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <pixeltafel/tk/Zoomtext.h>

namespace {

using pixeltafel::tk::ZoomAusText;
using pixeltafel::tk::ZoomText;

TEST(Zoomtext, WasDerTextVerlangt) {
  const struct {
    const char* text;
    float jetzt;
    std::optional<float> zoom;
  } faelle[] = {
      {"2", 1.0f, 2.0f},
      {"1.25", 1.0f, 1.25f},
      {"+2", 1.0f, 2.0f},
      {"2e0", 1.0f, 2.0f},
      {"2E+1", 1.0f, 20.0f},
      {"5e-1", 1.0f, 0.5f},
      {".5", 1.0f, 0.5f},
      {"3.", 1.0f, 3.0f},
      {"0002.50", 1.0f, 2.5f},
      {"0.1", 1.0f, 0.1f},
      {"29.99", 1.0f, 29.99f},
      // The bounds: from 0.1 up to below 30, checked before the value
      // becomes a float.
      {"30", 1.0f, std::nullopt},
      {"0.09", 1.0f, std::nullopt},
      {"0", 1.0f, std::nullopt},
      {"-1", 1.0f, std::nullopt},
      {"1e999", 1.0f, std::nullopt},
      // Not a decimal number as a whole.
      {"", 1.0f, std::nullopt},
      {"abc", 1.0f, std::nullopt},
      {"1,5", 1.0f, std::nullopt},
      {"NaN", 1.0f, std::nullopt},
      {"inf", 1.0f, std::nullopt},
      {"0x2", 1.0f, std::nullopt},
      {" 2", 1.0f, std::nullopt},
      {"2 ", 1.0f, std::nullopt},
      {"e5", 1.0f, std::nullopt},
      {"2e", 1.0f, std::nullopt},
      {"2e+", 1.0f, std::nullopt},
      {".", 1.0f, std::nullopt},
      {"+", 1.0f, std::nullopt},
      {"--2", 1.0f, std::nullopt},
      {"2.0x", 1.0f, std::nullopt},
      {"plusminus", 1.0f, std::nullopt},
      {"Plus", 1.0f, std::nullopt},
      // One step of 0.1, taken in float, within the bounds.
      {"plus", 1.0f, 1.1f},
      {"minus", 1.0f, 0.9f},
      {"minus", 0.2f, 0.1f},
      {"minus", 0.1f, std::nullopt},  // would be 0
      {"plus", 29.9f, std::nullopt},  // 29.9f + 0.1f is 30 in float
  };
  for (const auto& f : faelle) {
    const auto zoom = ZoomAusText(f.text, f.jetzt);
    ASSERT_EQ(zoom.has_value(), f.zoom.has_value()) << "'" << f.text << "' at " << f.jetzt;
    if (zoom) {
      EXPECT_FLOAT_EQ(*zoom, *f.zoom) << "'" << f.text << "' at " << f.jetzt;
    }
  }
}

// One decimal as "%.1f" writes it in the C locale: the float's exact value,
// rounded half to even.
TEST(Zoomtext, EineNachkommastelle) {
  const struct {
    float zoom;
    const char* text;
  } faelle[] = {{1.0f, "1.0"},    {1.25f, "1.2"}, {1.35f, "1.4"}, {0.1f, "0.1"},
                {29.99f, "30.0"}, {2.5f, "2.5"},  {0.05f, "0.1"}};
  for (const auto& f : faelle) EXPECT_EQ(ZoomText(f.zoom), f.text) << f.zoom;
}

}  // namespace
