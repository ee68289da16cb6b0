// Procedural head-and-shoulders portraits, shaded as if lit from the left.
#pragma once

#include <QImage>

namespace tools {

enum class PortraitStyle {
    GreyOnDark,     // greyscale on a dark studio background
    ColourOutdoors, // colour, before trees, a lawn and a sky
};

// Renders a portrait filling a width x height image, supersampled for smooth edges; `zoom`
// above 1 frames the head more tightly.
QImage renderPortrait(int width, int height, PortraitStyle style, double zoom = 1.0);

} // namespace tools
