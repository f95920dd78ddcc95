#pragma once

#include <cstddef>
#include <cstdint>

class Object;

// What web requests ask of the texture module: a new Texture2D made from image bytes (made from code, awake mode 4;
// PNG first, then JPEG, else the 8x8 error image; with markNonReadable its pixels are not kept; without readAllowed
// script code may not read its pixels). The texture module installs the function; until then nothing is made.
using LoadImageIntoNewTextureFunction = Object* (*)(const uint8_t* data, size_t size, bool markNonReadable,
                                                    bool readAllowed);
void SetLoadImageIntoNewTextureFunction(LoadImageIntoNewTextureFunction function);
// Null (with an error logged) while no texture module is installed.
Object* LoadImageIntoNewTexture(const uint8_t* data, size_t size, bool markNonReadable, bool readAllowed);

// The process-wide permission to read the screen back (Texture2D.ReadPixels); set at start, cleared once a texture
// was made from data that script code may not read.
bool IsScreenReadAllowed();
void SetScreenReadAllowed(bool allowed);
