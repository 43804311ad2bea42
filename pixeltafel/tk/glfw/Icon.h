// The window icon: the runner sprite as grey pixel art.
#pragma once

#include <cstdint>
#include <vector>

namespace pixeltafel::tk::glfw {

/// Width and height of the icon in pixels.
inline constexpr int kIconGroesse = 200;

/// The icon as groesse x groesse RGBA pixels (8 bits each, row after row, top
/// row first): the 12 x 12 runner sprite, each sprite cell a square of
/// groesse / 12 grey pixels, centred on a transparent ground. Sizes below 12
/// give a transparent image.
std::vector<uint8_t> IconPixel(int groesse = kIconGroesse);

}  // namespace pixeltafel::tk::glfw
