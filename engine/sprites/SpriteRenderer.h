#pragma once

#include <cstdint>

#include "engine/core/math/ColorRGBAf.h"
#include "engine/core/object/base/PPtr.h"
#include "engine/render/renderer/Renderer.h"

class Sprite;
struct SpriteVertex;
class SpriteRenderer;
struct RenderObjectData;

// One sprite renderer's draw in a batch, as the render loop hands it over.
struct SpriteBatchEntry {
    float worldMatrix[16];
    SpriteRenderer* renderer = nullptr;
    int subsetIndex = 0;
    int transformType = 0;
};

// Draws one sprite's mesh with a tint (the colour of every vertex), through the default sprite material unless
// another is assigned. The render loop sets the world matrix and calls Render; the sprite's texture reaches the
// shader through the renderer's property block ("_MainTex" and "_MainTex_TexelSize"). The world matrix keeps the
// whole scale (a sprite's quad needs no normal fix-up beyond normalisation). Main thread only.
class SpriteRenderer : public Renderer {
    TAVRO_DECLARE_OBJECT_CLASS(SpriteRenderer, Renderer, 212, false)

    SpriteRenderer(MemLabelId label, ObjectCreationMode mode);
    ~SpriteRenderer() override;

    static void InitializeClass();
    static void CleanupClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void ResetToFit() override;
    void UpdateTransformInfo() override;
    void UpdateLocalAABB() override;
    void Render(int subsetIndex, const VertexChannelBindings& channels) override;

    void SetSprite(PPtr<Sprite> sprite);
    PPtr<Sprite> GetSprite() const { return m_Sprite; }
    const ColorRGBAf& GetColor() const { return m_Color; }
    void SetColor(const ColorRGBAf& color) { m_Color = color; }
    // Writes the sprite texture's properties into the property block; a sprite that does not resolve leaves the
    // block as it was.
    void UpdatePropertyBlock();
    // Index and vertex counts of the sprite's mesh; (0, 0) without a sprite or without indices.
    void GetGeometryCounts(int& indexCount, int& vertexCount);
    // The sprite's vertex and index arrays; both null without a sprite or without indices.
    void GetGeometryData(const SpriteVertex*& vertices, const uint16_t*& indices);

    // Draws the entries in device batches of at most 2048 indices (a larger sprite alone), transformed on the CPU;
    // entries without a sprite are passed over. A batch the device refuses is drawn entry by entry instead.
    static void RenderMultipleSprites(const SpriteBatchEntry* entries, size_t count,
                                      const VertexChannelBindings& channels);
    // The render loop's drawing of a run of sprite renderers that share a pass, material and property block
    // (installed with SetRendererRunDraw by the class initialisation): one alone through Render, more through
    // RenderMultipleSprites when the device can batch them.
    static void RenderRun(const RenderObjectData* const* objects, size_t count, const VertexChannelBindings& channels);

    // The material new sprite renderers get on reset: the built-in "Sprites-Default.mat", loaded once the engine's
    // graphics are up (null until then, or when the resources do not hold it, as the built player data does not:
    // nothing in the game makes a sprite renderer without a material of its own).
    static Material* GetDefaultSpriteMaterial();
    static void LoadDefaultSpriteMaterial();

    template <class TransferFunction> void Transfer(TransferFunction& transfer);

private:
    PPtr<Sprite> m_Sprite;
    ColorRGBAf m_Color{1.0f, 1.0f, 1.0f, 1.0f};
};

// Registers SpriteRenderer (class 212) with its class callbacks and stored form; the sprite module's class list
// calls it.
void RegisterSpriteRendererClass();

// The animation binding that lets object-reference curves on "m_Sprite" switch a renderer's sprite (custom binding
// type 23 for class 212). Registered by the class initialisation once the binding cache exists; unregistering
// leaves a binding someone else put in the slot alone.
void RegisterSpriteRendererAnimationBinding();
void UnregisterSpriteRendererAnimationBinding();
