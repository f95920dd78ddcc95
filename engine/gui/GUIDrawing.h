#pragma once

#include "engine/core/math/ColorRGBA32.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"

class Font;
class Material;
class Texture;
class TextMeshGenerator;

// Textured rectangles and text of the immediate-mode GUI. Drawing happens in the local coordinates of the current
// clip (the projection of the clip state maps them to pixels) and is cut to the clip rectangle on the CPU, so the
// clip needs no texture or scissor state and holds under any render target. Main thread, repaint events only.

// The rectangle (local coordinates) outside which nothing is drawn.
void SetGUIClipRect(const Rectf& rect);
const Rectf& GetGUIClipRect();

// A plain white texture, for fills in a colour (selection bands, the cursor); made on first use.
Texture* GetGUIWhiteTexture();
// Draws `texture` (null: the error "DrawGUITexture: texture is null" and nothing drawn) over `rect` with `borders` pixels (left, right, top, bottom) kept unscaled at
// the edges, `sourceRect` in normalised texture coordinates (y up), tinted by `color`, with every pass of `material`
// (null: the blend material).
void DrawGUITexture(const Rectf& rect, Texture* texture, const Rectf& sourceRect, int left, int right, int top,
                    int bottom, ColorRGBA32 color, Material* material = nullptr);
// Draws a cached text layout with its origin at `origin`, using the font's texture.
void DrawGUIText(TextMeshGenerator& layout, Vector2f origin, Font* font);

// The materials made from the built-in GUI shaders ("Internal-GUITexture.shader", "Internal-GUITextureBlit.shader",
// "Internal-GUITextureClip.shader", "Internal-GUITextureClipText.shader"), created on first use.
Material* GetGUIBlendMaterial();
Material* GetGUIBlitMaterial();
Material* GetGUIClipMaterial();
Material* GetGUIClipTextMaterial();
// The shader source of one built-in GUI shader by its resource name; empty for an unknown name.
const char* GetBuiltinGUIShaderSource(const char* name);
// Frees the materials and the white texture (module shut-down and tests that replace the device).
void CleanupGUIDrawing();

// Counts the quads handed to the device since the last reset (for tests of culling and clipping).
int GetGUIDrawnQuadCount();
void ResetGUIDrawnQuadCount();
