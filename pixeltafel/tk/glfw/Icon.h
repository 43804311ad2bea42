// The window icon: the runner sprite as grey pixel art.
#pragma once

#include <cstdint>
#include <vector>

namespace pixeltafel::tk::glfw {

/// Width and height of the icon in pixels.
inline constexpr int kIconGroesse = 200;

/// The icon as kIconGroesse x kIconGroesse RGBA pixels (8 bits each, row
/// after row, top row first): the 12 x 12 runner sprite, each sprite cell a
/// square of grey pixels, centred on a transparent ground.
std::vector<uint8_t> IconPixel();

}  // namespace pixeltafel::tk::glfw
