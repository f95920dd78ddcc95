#pragma once

#include <cstdint>

#include "engine/core/math/AABB.h"
#include "engine/render/renderer/Renderer.h"

class InteractiveCloth;
class VBO;

// Draws the interactive cloth on its game object from a vertex buffer of its own. The cloth is simulated in world
// space, so the renderer's world matrix is the identity and its bounds enclose the cloth's particles.
//
// The buffer is made when the renderer is loaded (AwakeFromLoad) and refilled at a draw only when the cloth has new
// results from the kit, when the shader asks for a channel the buffer lacks, or when the device lost its copy; a
// refill first takes the cloth's new results (UpdateClothData: the cloth's render data, the bounds, the new-data
// count back to 0). A transform update takes new results too, so that the bounds of a cloth no camera draws still
// follow it (else a cloth that left the view would be culled at its old place for good); the next draw refills. With "pause when not visible" on, the cloth sleeps while no camera sees it. Main thread only.
class ClothRenderer : public Renderer {
    TAVRO_DECLARE_OBJECT_CLASS(ClothRenderer, Renderer, 161, false)

    ClothRenderer(MemLabelId label, ObjectCreationMode mode);
    ~ClothRenderer() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    void UpdateTransformInfo() override;
    void Render(int subsetIndex, const VertexChannelBindings& channels) override;
    void RendererBecameVisible() override;
    void RendererBecameInvisible() override;

    bool GetPauseWhenNotVisible() const { return m_PauseWhenNotVisible; }
    // The vertex buffer and the channels it holds now (null and 0 before the first fill).
    VBO* GetVBO() const { return m_VBO; }
    uint32_t GetBufferChannels() const { return m_BufferChannels; }

    static const char* GetTypeString() { return "ClothRenderer"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

private:
    InteractiveCloth* GetCloth() const;
    // Takes the cloth's new render data and recomputes the bounds around its particles.
    void UpdateClothData();
    // Refills the buffer with the requested channels the cloth has.
    void UpdateVBO(uint32_t requestedChannels);

    bool m_PauseWhenNotVisible = true;
    // This renderer raised the cloth's pause count and owes it one release.
    bool m_PausedByVisibility = false;
    // The next transform update takes the cloth's render data first.
    bool m_DataPending = true;
    // Data was taken since the buffer was last filled.
    bool m_BufferStale = false;
    VBO* m_VBO = nullptr;
    uint32_t m_BufferChannels = 0;
    AABB m_Bounds; // zero centre and extents until the first data
};

// The stored form's transfer functions (the body is instantiated in ClothRenderer.cpp).
void RegisterClothRendererTransfer();
