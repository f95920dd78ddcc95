#pragma once

// Faces drawn into generated images: a word in the project's pixel font and/or a small picture made of shapes, so
// a button or an icon of the content says what it is without a drawn file.
//
//   {"size": [100, 64], "color": "#404850ff", "frame": "#4080e0ff", "frameWidth": 2,
//    "text": "HOME", "textColor": "#ffffffff", "icon": "house", "iconColor": "#4080e0ff"}
//
// The text ("\n" between lines) is drawn at the largest whole scale of the font that fits inside the frame with a
// margin (at most "textScale" times), each line centred; a text that does not fit at the font's own size is refused
// rather than cut. With both a text and an icon, the icon sits above the text (or left of it in an image more than
// twice as wide as high). Icons are drawn with 4 x 4 samples a pixel, so their edges blend into the fill.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/image/Image.h"

struct AssetMakeContext;
namespace ios {
struct JsonValue;
} // namespace ios

// The icon names a generated image may carry.
const std::vector<std::string>& DrawableIconNames();

// Whether a generated image description asks for a face (a non-empty text or an icon).
bool GeneratedImageHasFace(const ios::JsonValue& source);

// Draws the face members of `source` into the RGBA32 image (rows bottom-up) inside a frame of `frameWidth`.
// False with the reason in the context for an unknown icon, a character the font lacks or a text that does not fit.
bool DrawImageFace(AssetMakeContext& ctx, const ios::JsonValue& source, int frameWidth, Image& rgba);
