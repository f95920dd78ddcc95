#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/object/managers/GameManager.h"
#include "engine/render/camera/RenderManager.h"

// The scene's light haloes (manager-context slot 19): lights that draw a halo register one (position, colour, size,
// layer bit) and the manager draws them as camera-facing glow cones when a camera's render reaches queue 3000.
// Lights reach it through the light's effect hooks (installed with the class). Main thread only.
class HaloManager : public LevelGameManager, public Renderable {
    TAVRO_DECLARE_OBJECT_CLASS(HaloManager, LevelGameManager, 127, false)

    struct Halo {
        Vector3f position;
        uint8_t color[4] = {0, 0, 0, 255};
        float size = 1.0f;
        int handle = 0;
        uint32_t layers = 1;
    };
    // A vertex of the halo strip: position, colour (RGBA bytes), one texture coordinate.
    struct HaloVertex {
        float x, y, z;
        uint8_t color[4];
        float u, v;
    };
    static constexpr int kMaxHaloes = 3120;
    static constexpr int kVerticesPerHalo = 21;

    HaloManager(MemLabelId label, ObjectCreationMode mode);
    ~HaloManager() override;

    static void InitializeClass();
    static void CleanupClass();

    void Reset() override {}
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void RenderRenderable(const CullResults& results) override;

    int AddHalo();
    void UpdateHalo(int handle, const Vector3f& position, const uint8_t color[4], float size, uint32_t layers);
    void DeleteHalo(int handle);
    const std::vector<Halo>& GetHaloes() const { return m_Haloes; }

    static const char* GetTypeString() { return "HaloManager"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) { Super::Transfer(transfer); }

    // The strip for a camera (world-to-camera matrix, culling mask); answers the number of haloes written.
    int BuildHaloVertices(const Matrix4x4f& worldToCamera, uint32_t cullingMask, std::vector<HaloVertex>& out) const;

private:
    std::vector<Halo> m_Haloes;
    bool m_Registered = false;
};

// The scene's halo manager, or null.
HaloManager* GetHaloManager();
