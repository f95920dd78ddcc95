#pragma once

#include <cstdint>

#include "engine/core/math/ColorRGBAf.h"
#include "engine/core/object/PPtr.h"
#include "engine/render/renderer/Renderer.h"

class Sprite;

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

    // The material new sprite renderers get on reset: the built-in "Sprites-Default.mat", loaded once the engine's
    // graphics are up (null until then, or when the resources do not hold it).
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
