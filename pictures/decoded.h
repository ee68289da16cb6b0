// The pictures as the build decoded them (decode_pictures): every image of every file, in the
// order of the asset table and, within a file, of its images.
#pragma once

#include "assets.h"

#include <cstddef>
#include <cstdint>

namespace pictures::decoded {

struct Frame {
    assets::Asset asset;
    int width, height;
    bool alpha;                  // premultiplied ARGB where true, else opaque RGB (0xffRRGGBB)
    int bits;                    // an icon's image: the bits a pixel has in the file; else 0
    const std::uint32_t* pixels; // row after row
};

extern const Frame frames[];
extern const std::size_t frameCount;

} // namespace pictures::decoded
