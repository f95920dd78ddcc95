#pragma once

#include "engine/render/renderer/Renderer.h"

class InteractiveCloth;
class Mesh;

// Draws the interactive cloth on its game object from the cloth's current render arrays. The cloth is simulated in
// world space, so the renderer's world matrix is the identity and its bounds are the cloth's vertices. Before it
// draws it brings the cloth's render mesh up to date (InteractiveCloth::UpdateClothMesh) and hands the simulated
// vertex count back to 0. With "pause when not visible" on, the cloth sleeps while no camera sees it.
class ClothRenderer : public Renderer {
    TAVRO_DECLARE_OBJECT_CLASS(ClothRenderer, Renderer, 161, false)

    ClothRenderer(MemLabelId label, ObjectCreationMode mode);
    ~ClothRenderer() override;

    void Reset() override;
    void UpdateTransformInfo() override;
    void Render(int subsetIndex, const VertexChannelBindings& channels) override;
    void RendererBecameVisible() override;
    void RendererBecameInvisible() override;

    bool GetPauseWhenNotVisible() const { return m_PauseWhenNotVisible; }
    void SetPauseWhenNotVisible(bool pause);
    // The mesh the last draw filled (null before the first); for tests.
    Mesh* GetDrawnMesh() const { return m_DrawnMesh; }

    static const char* GetTypeString() { return "ClothRenderer"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

private:
    InteractiveCloth* GetCloth() const;
    // Fills the drawn mesh from the cloth; false when there is nothing to draw.
    bool FillMesh();

    bool m_PauseWhenNotVisible = true;
    bool m_PausedByVisibility = false;
    Mesh* m_DrawnMesh = nullptr;
};

// The stored form's transfer functions (the body is instantiated in ClothRenderer.cpp).
void RegisterClothRendererTransfer();
