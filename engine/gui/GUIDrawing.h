#pragma once

#include "engine/core/math/ColorRGBA32.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"

class Font;
class Material;
class Texture;
class TextMeshGenerator;

// Textured rectangles and text of the immediate-mode GUI. Drawing happens in the local coordinates of the current
// clip (the projection of the clip state maps them to pixels, view and world matrices are the identity) and is cut to
// the clip rectangle in the shaders: the blend, blit and clip-text materials multiply by the clip texture, a 16 x 16
// alpha texture opaque inside a one-pixel frame, which they reach through the eye-space position and the device's
// matrix "_GUIClipTextureMatrix". Main thread, repaint events only.

class Texture2D;
struct ColorRGBAf;
namespace Tincture {
class PropertySheet;
}

// Makes the clip rectangle (local coordinates) the one the clip texture's matrix maps onto the opaque inside:
// points of it go to 0.0625..0.9375 (a width or height of 0 or less gives an infinite scale on that axis).
void SetGUIClipRect(const Rectf& rect);
const Rectf& GetGUIClipRect();

// A plain white texture, for fills in a colour (selection bands, the cursor); made on first use.
Texture* GetGUIWhiteTexture();
// Draws `texture` (null: the error "DrawGUITexture: texture is null" and nothing drawn) over `rect`, its edges
// rounded to whole pixels, with `left`, `right`, `top`, `bottom` border pixels kept unscaled at the edges (nine
// slices; borders are not clamped), `sourceRect` in normalised texture coordinates (v up), tinted by `color`, with
// every pass of `material` (null: the plain GUI texture material, which does not clip).
void DrawGUITexture(const Rectf& rect, Texture* texture, const Rectf& sourceRect, int left, int right, int top,
                    int bottom, ColorRGBA32 color, Material* material = nullptr);
// The whole texture: the source rectangle (0, 0, 1, 1).
void DrawGUITexture(const Rectf& rect, Texture* texture, int left, int right, int top, int bottom, ColorRGBA32 color,
                    Material* material = nullptr);
// The whole texture with the blend material (clipped): each colour channel 255 above 1, else max(0, c) x 255
// rounded; the borders truncated to whole pixels. Style backgrounds and images draw with it.
void DrawClippedGUITexture(const Rectf& rect, Texture* texture, const ColorRGBAf& color, float left, float right,
                           float top, float bottom);
// A GUI colour as 32 bits, by DrawClippedGUITexture's rule (styles convert their text colours so too).
ColorRGBA32 GUIColorToRGBA32(const ColorRGBAf& color);
// Draws a cached text layout with its origin at `origin`, using the font's texture and the clip-text material.
void DrawGUIText(TextMeshGenerator& layout, Vector2f origin, Font* font);

// The materials made from the built-in GUI shaders, created on first use: the plain texture material
// ("Internal-GUITexture.shader", DrawGUITexture without a material), the blend material
// ("Internal-GUITextureClip.shader"), the blit material ("Internal-GUITextureBlit.shader", GUI.DrawTexture without
// alpha blending) and the clip-text material ("Internal-GUITextureClipText.shader", style text). The last three
// make sure the clip texture exists.
Material* LoadGUITextureMaterial();
Material* GetGUIBlendMaterial();
Material* GetGUIBlitMaterial();
Material* GetGUIClipTextMaterial();
// Puts the texture on the sheet as "_MainTex" with scale (1, 1) and offset (0, 0); a 2D texture whose size is not
// a power of two gets the share of its GPU texture its pixels fill as its UV scale.
void SetGUITextureOnMaterial(Tincture::PropertySheet& sheet, Texture* texture);
// Creates the clip texture once and installs it in the global properties as "_GUIClipTexture", its matrix the
// device's "_GUIClipTextureMatrix" applied to the eye-space position.
void InitGUIClipTexture();
Texture2D* GetGUIClipTexture();
// A code-made texture (hide flags 13) of the size and format whose pixels the function fills, rows outer, columns
// inner, the pixel address advancing by the format's bytes per pixel; with `mipMaps` the mip maps are rebuilt, then
// the image is uploaded.
using GUIPixelFunction = void (*)(Texture2D* texture, uint8_t* pixel, int x, int y, int width, int height);
Texture2D* CreateTextureFromPixelFunction(int width, int height, int format, GUIPixelFunction function, bool mipMaps);
// The shader source of one built-in GUI shader by its resource name; empty for an unknown name.
const char* GetBuiltinGUIShaderSource(const char* name);
// Frees the materials, the white texture and the clip texture (module shut-down and tests that replace the device).
void CleanupGUIDrawing();

// Counts the quads handed to the device since the last reset (for tests of culling and clipping).
int GetGUIDrawnQuadCount();
void ResetGUIDrawnQuadCount();
