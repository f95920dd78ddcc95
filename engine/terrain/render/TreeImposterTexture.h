#pragma once

#include <vector>

#include "engine/core/math/Matrix4x4.h"

class Camera;
class GameObject;
class RenderTexture;
class TreeDatabase;

// The pictures far trees are cut from: one render texture ("Tree Imposter Texture", 256 texels high) holding, side
// by side, every tree prototype as seen from the current camera's pitch and yaw, rendered by a hidden orthographic
// camera ("Imposter Camera", culling mask 0, disabled) with the prototypes' imposter materials. Each prototype's
// strip is proportional to its aspect (capped at 1) with one free texel on each side. The pictures are rendered
// again only when the camera turns by 0.1 degree or more in pitch or yaw, or the texture lost its device surfaces.
// Without render-texture support the object is disabled for life (no camera, texture or areas). One per tree
// renderer; main thread only.
class TreeImposterTexture {
public:
    struct Area {
        float x = 0, y = 0, width = 0, height = 0;
    };

    explicit TreeImposterTexture(TreeDatabase& database);
    ~TreeImposterTexture();
    TreeImposterTexture(const TreeImposterTexture&) = delete;
    TreeImposterTexture& operator=(const TreeImposterTexture&) = delete;

    // True when the render texture was replaced (users must take the new one).
    bool UpdateImposters(Camera& camera);
    // (1 - cos(pitch), squash weight); a level camera gives (0, 0.1), one looking straight down (1, 1).
    void GetBillboardParams(float& first, float& second) const;

    bool IsEnabled() const { return m_UseImposters; }
    RenderTexture* GetTexture() const { return m_ImposterTexture; }
    const std::vector<Area>& GetAreas() const { return m_Areas; }
    const Matrix4x4f& GetCameraToWorld() const { return m_CameraToWorld; }
    Camera* GetImposterCamera() const { return m_ImposterCamera; }
    float GetLastPitch() const { return m_LastPitch; }
    float GetLastYaw() const { return m_LastYaw; }

    // The texture width and the areas for the given aspects (pure; the constructor uses it).
    static int ComputeLayout(const std::vector<float>& aspects, std::vector<Area>& areas);
    // The same billboard values for a pitch in radians.
    static void BillboardParamsForPitch(float pitch, float& first, float& second);

private:
    void RenderImposterCamera();
    void RenderPrototype(const Area& area, int prototype);
    static RenderTexture* CreateImposterRenderTexture(int width, int height);

    TreeDatabase* m_Database;
    std::vector<Area> m_Areas;
    Camera* m_ImposterCamera = nullptr;
    GameObject* m_CameraObject = nullptr;
    RenderTexture* m_ImposterTexture = nullptr;
    bool m_UseImposters = false;
    float m_LastPitch;
    float m_LastYaw;
    int m_TextureHeight = 256;
    int m_MaxTextureWidth = 2048;
    Matrix4x4f m_CameraToWorld;
};
