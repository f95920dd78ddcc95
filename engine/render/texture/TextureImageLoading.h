#pragma once

#include <cstddef>
#include <cstdint>

class Texture2D;

// Loads PNG or JPEG bytes into a texture (JPEG first, then PNG): the texture takes the image's size and format
// (RGB24 for JPEG, ARGB32 for PNG) and keeps its mip-map setting; then its mip chain is rebuilt and it uploads.
// Bytes that neither decoder accepts give the 8x8 error image (a red question mark on white); that counts as a load
// too, so the result is true either way and the stand-in itself is the visible sign. The libraries' own messages
// stay silent, so nothing is logged.
bool LoadMemoryImageIntoTexture(Texture2D& texture, const uint8_t* data, size_t size, bool makeNonReadable);

// One decoder each into the texture, as LoadMemoryImageIntoTexture tries them: false (the texture untouched unless
// the decoder had already asked it for storage) for bytes that are not such an image. The texture is re-initialised
// only when the image's size or format differs from it (or it has no pixel memory), keeping its mip-map setting.
bool LoadJPEGIntoTexture(Texture2D& texture, const uint8_t* data, size_t size);
bool LoadPNGIntoTexture(Texture2D& texture, const uint8_t* data, size_t size);

// The 8x8 RGB24 error image, rows in memory order (row 0 first).
const uint8_t* GetErrorImageRGB24();

// Installs the texture module's decoder behind the web requests' seam (engine/render/ImageTexture.h).
void InstallImageTextureLoader();
