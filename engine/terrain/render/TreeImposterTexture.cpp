/*
 * Renders every tree prototype into its own strip of one shared texture, seen from the main
 * camera's direction. The constructor lays out the strips and makes the texture and a hidden
 * camera; UpdateImposters then compares the main camera's angles with those of the last rendering
 * and redraws all strips when they differ enough. The hidden camera is shared state: each
 * RenderPrototype call changes its position, viewport and clear flags, so UpdateImposters sets
 * viewport and clear flags anew before it clears the texture.
 */
#include "engine/terrain/render/TreeImposterTexture.h"

#include "engine/render/loop/RenderUtilities.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/math/Quaternion.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/gameobject/AddComponent.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/core/transform/Transform.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/camera/RenderManager.h"
#include "engine/render/loop/RenderUtilities.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/mesh/MeshBatching.h"
#include "engine/render/texture/RenderTexture.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/terrain/TreeDatabase.h"
#include "engine/terrain/render/TerrainPropertyID.h"

namespace {

// In radians, like the angles it is compared with; equals 0.1 degree.
constexpr float kImposterTurnThreshold = 0.0017453292f;
constexpr float kImposterPi = 3.14159265358979f;

// Brings an angle in radians into the range from -pi to pi, so that two directions on either side
// of a full turn count as close: a difference of 6.28 becomes about -0.003.
float WrapAngle(float angle) {
    const float twoPi = 2 * kImposterPi;
    float wrapped = angle - std::floor(angle / twoPi) * twoPi;
    if (wrapped > kImposterPi)
        wrapped -= twoPi;
    return wrapped;
}

bool LinearColorSpace() {
    return GetActiveColorSpace() == kLinearColorSpace;
}

} // namespace

namespace {
// A prototype's strip aspect: capped at 1; a negative or NaN aspect (a mesh of no height) gets no strip.
float StripAspect(float aspect) {
    return aspect >= 0 ? std::min(aspect, 1.0f) : 0.0f;
}
} // namespace

// Works in texels first: each strip asks for 256 times its aspect plus 1, and the sum is turned
// into a power-of-two width. The areas are fractions of that width, so they stay valid whichever
// power is chosen.
int TreeImposterTexture::ComputeLayout(const std::vector<float>& aspects, std::vector<Area>& areas) {
    areas.clear();
    float sum = 0;
    for (float aspect : aspects)
        sum += 256 * StripAspect(aspect) + 1;
    const uint64_t e = uint64_t(sum + 0.5f);
    uint64_t p = 1;
    while (p < e)
        p *= 2;
    // Picks the nearer power of two, the larger one on a tie, and at most 2048. Aspects 0.5 and 1
    // sum to 386, which lies 130 above 256 and 126 below 512, so the width is 512. A single aspect
    // of 1 sums to 257 and gets 256.
    int width = int(std::min<uint64_t>(e - p / 2 < p - e ? p / 2 : p, 2048));
    // Without prototypes the sum is 0 and the choice above gives 0; a texture needs at least one
    // texel.
    width = std::max(width, 1);
    const float texel = 1.0f / float(width);
    float t = 0;
    for (float aspect : aspects) {
        // The share leaves out the extra texel, so the strips end slightly before the right edge.
        // For aspects 0.5 and 1 the shares are 128/386 and 256/386, about 0.33 and 0.66. The area
        // is then narrowed by one texel on each side, while t moves on by the full share.
        const float l = 256 * StripAspect(aspect) / sum;
        areas.push_back(Area{t + texel, 0, l - 2 * texel, 1});
        t += l;
    }
    return width;
}

RenderTexture* TreeImposterTexture::CreateImposterRenderTexture(int width, int height) {
    auto* texture = dynamic_cast<RenderTexture*>(
        Object::Produce(RenderTexture::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
    if (texture == nullptr)
        return nullptr;
    texture->Reset();
    texture->SetHideFlags(kDontSave);
    texture->SetWidth(width);
    texture->SetHeight(height);
    texture->SetColorFormat(0);
    texture->SetDepthFormat(1);
    texture->SetSRGB(LinearColorSpace());
    texture->SetName("Tree Imposter Texture");
    const int renderer = GetGfxDevice().GetRenderer();
    texture->SetMipMap(renderer != kGfxRendererOpenGLES20 && renderer != kGfxRendererOpenGLES30);
    texture->GetSettings().m_MipBias = -1;
    texture->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return texture;
}

// Infinite angles mean that nothing has been rendered yet; UpdateImposters tests for them and
// GetBillboardParams has no useful pitch until its first rendering.
TreeImposterTexture::TreeImposterTexture(TreeDatabase& database)
    : m_Database(&database), m_LastPitch(std::numeric_limits<float>::infinity()),
      m_LastYaw(std::numeric_limits<float>::infinity()) {
    m_CameraToWorld.SetIdentity();
    if (!GetDeviceCaps().hasRenderToTexture)
        return;
    m_UseImposters = true;
    std::vector<float> aspects;
    for (const TreeDatabase::Prototype& prototype : database.GetPrototypes())
        aspects.push_back(prototype.treeAspectRatio);
    const int width = std::min(ComputeLayout(aspects, m_Areas), m_MaxTextureWidth);
    m_ImposterTexture = CreateImposterRenderTexture(width, m_TextureHeight);
    m_CameraObject = CreateGameObjectWithHideFlags("Imposter Camera", true, kHideAndDontSave, {"Camera"});
    m_ImposterCamera = m_CameraObject != nullptr ? m_CameraObject->QueryComponent<Camera>() : nullptr;
    if (m_ImposterCamera != nullptr) {
        m_ImposterCamera->SetTargetTexture(m_ImposterTexture);
        m_ImposterCamera->SetClearFlags(Camera::kSolidColor);
        // Alpha 0 marks the texels that no tree covers.
        m_ImposterCamera->SetBackgroundColor(ColorRGBAf(0.2f, 0.2f, 0.2f, 0));
        m_ImposterCamera->SetOrthographic(true);
        m_ImposterCamera->SetCullingMask(0);
        m_ImposterCamera->SetEnabled(false);
    }
}

// The camera goes before the texture it renders into.
TreeImposterTexture::~TreeImposterTexture() {
    if (m_CameraObject != nullptr)
        DestroyObjectImmediate(m_CameraObject);
    if (m_ImposterTexture != nullptr) {
        // The last imposter draw leaves the texture as the active target.
        if (RenderTexture::GetActive() == m_ImposterTexture)
            RenderTexture::SetActive(nullptr);
        DestroySingleObject(m_ImposterTexture);
    }
}

// Takes radians. A pitch above 90 degrees is read as a negative one, so 350 degrees (looking
// slightly up) counts as -10 and gives about 0.015 for the first value.
void TreeImposterTexture::BillboardParamsForPitch(float pitch, float& first, float& second) {
    float degrees = pitch * 180 / kImposterPi;
    if (degrees > 90)
        degrees -= 360;
    first = 1 - std::cos(degrees * kImposterPi / 180);
    const float a = std::fabs(degrees);
    float v = 0;
    // The second value rises smoothly from 40 to 90 degrees, equally for looking up and down, and
    // never falls below 0.1. At 65 degrees t is 0.5 and the value 0.5; at 40 degrees the curve
    // gives 0, so 0.1 is used.
    if (a >= 40) {
        const float t = std::min(std::max((a - 40) / 50, 0.0f), 1.0f);
        v = 3 * t * t - 2 * t * t * t;
    }
    second = v > 0.1f ? v : 0.1f;
}

void TreeImposterTexture::GetBillboardParams(float& first, float& second) const {
    BillboardParamsForPitch(m_LastPitch, first, second);
}

bool TreeImposterTexture::UpdateImposters(Camera& camera) {
    if (!m_UseImposters || m_ImposterCamera == nullptr || m_ImposterTexture == nullptr)
        return false;
    bool replaced = false;
    // The sRGB setting is fixed when the texture is made, so a change of colour space needs a new
    // texture of the same size. The camera is pointed at the new one and the active target is
    // cleared before the old one is destroyed.
    if (m_ImposterTexture->GetSRGB() != LinearColorSpace()) {
        RenderTexture* texture =
            CreateImposterRenderTexture(m_ImposterTexture->GetDataWidth(), m_ImposterTexture->GetDataHeight());
        m_ImposterCamera->SetTargetTexture(texture);
        if (RenderTexture::GetActive() == m_ImposterTexture)
            RenderTexture::SetActive(nullptr);
        DestroySingleObject(m_ImposterTexture);
        m_ImposterTexture = texture;
        replaced = true;
    }
    Transform* cameraTransform =
        camera.GetGameObject() != nullptr ? camera.GetGameObject()->QueryComponent<Transform>() : nullptr;
    const Vector3f euler =
        cameraTransform != nullptr ? QuaternionToEuler(cameraTransform->GetRotation()) : Vector3f(0, 0, 0);
    const float x = euler.x, y = euler.y;
    const float inf = std::numeric_limits<float>::infinity();
    // Compares with the angles of the last rendering, not of the last frame, so slow turns add up:
    // at 0.06 degree per frame the second frame reaches 0.12 and redraws. Returning replaced still
    // reports a new texture if nothing is drawn.
    if (m_ImposterTexture->IsCreated() && m_LastPitch != inf &&
        std::fabs(WrapAngle(x - m_LastPitch)) < kImposterTurnThreshold && m_LastYaw != inf &&
        std::fabs(WrapAngle(y - m_LastYaw)) < kImposterTurnThreshold)
        return replaced;
    m_LastPitch = x;
    m_LastYaw = y;
    Transform* imposterTransform = m_CameraObject->QueryComponent<Transform>();
    // The Euler angles are in radians here while the setter takes degrees. Roll is left at 0, so
    // the trees stand upright in the pictures even when the main camera is tilted.
    imposterTransform->SetLocalEulerAngles(Vector3f(x * 57.2957763671875f, y * 57.2957763671875f, 0));
    m_CameraToWorld = m_ImposterCamera->GetInverseWorldToCameraMatrix();

    RenderManager& manager = GetRenderManager();
    Camera* previous = manager.GetCurrentCamera();
    // The last RenderPrototype call left the camera on one strip with clearing off. Full viewport
    // and solid colour are needed for this first render, which wipes the whole texture before any
    // strip is drawn.
    m_ImposterCamera->SetNormalizedViewportRect(CameraRect{0, 0, 1, 1});
    m_ImposterCamera->SetClearFlags(Camera::kSolidColor);
    RenderImposterCamera();
    for (size_t i = 0; i < m_Areas.size() && i < m_Database->GetPrototypes().size(); ++i)
        RenderPrototype(m_Areas[i], int(i));
    manager.SetCurrentCamera(previous);
    return replaced;
}

void TreeImposterTexture::RenderImposterCamera() {
    // A render on request like any other (so the canvas UI's on-demand update runs before it), without putting the
    // device state back: the caller restores the current camera itself. The camera's empty culling mask keeps the
    // scene out of the picture.
    m_ImposterCamera->RenderWithShader(Camera::kRenderFlagSetupTarget | Camera::kRenderFlagNoRestore, nullptr, "");
}

// Draws one prototype at the world origin and moves the camera around it. A prototype without
// imposter materials or a live mesh leaves its strip in the background colour.
void TreeImposterTexture::RenderPrototype(const Area& area, int index) {
    const TreeDatabase::Prototype& prototype = m_Database->GetPrototypes()[size_t(index)];
    Mesh* mesh = dynamic_object_cast<Mesh>(Object::IDToPointer(prototype.mesh));
    if (prototype.imposterMaterials.empty() || mesh == nullptr)
        return;
    const float H = prototype.treeHeight, width = prototype.treeWidth, top = prototype.treeVisibleHeight;
    Transform* transform = m_CameraObject->QueryComponent<Transform>();
    const Vector3f middle(0, top - H / 2, 0);
    // Aims at the middle of the tree's height and steps back against the view direction, far
    // enough to stay outside the tree. With H = 10, width = 4 and top = 9 the camera looks at
    // height 4 from 28 units away.
    transform->SetPosition(middle + RotateVectorByQuat(transform->GetRotation(), Vector3f(0, 0, -2 * (H + width))));
    // Clearing must be off from here on, so that the strips already drawn stay.
    m_ImposterCamera->SetClearFlags(Camera::kDontClear);
    m_ImposterCamera->SetNormalizedViewportRect(CameraRect{area.x, area.y, area.width, area.height});
    m_ImposterCamera->SetAspect(std::min(prototype.treeAspectRatio, 1.0f));
    // The orthographic size is half the height of the view. A tree 10 high and 12 wide gets 6, so
    // with the aspect capped at 1 the view spans 12 units both ways and the width still fits.
    m_ImposterCamera->SetOrthographicSize(std::max(H, width) / 2);
    // Target, viewport and matrices of this strip; nothing is cleared or drawn.
    RenderImposterCamera();
    static TerrainPropertyID colorIDName{"_Color"};
    const int32_t colorID = colorIDName.Get();
    static TerrainPropertyID cutoffIDName{"_HalfOverCutoff"};
    const int32_t cutoffID = cutoffIDName.Get();
    static TerrainPropertyID bendIDName{"_TerrainEngineBendTree"};
    const int32_t bendID = bendIDName.Get();
    Matrix4x4f identity;
    identity.SetIdentity();
    for (size_t i = 0; i < prototype.imposterMaterials.size(); ++i) {
        Material* material = dynamic_object_cast<Material>(Object::IDToPointer(prototype.imposterMaterials[i]));
        if (material == nullptr)
            continue;
        // Colour and cut-off factor come from the arrays that SetTreePrototypeMaterial filled
        // under the same index; a missing entry leaves the material's own value.
        if (i < prototype.sourceMaterialColors.size()) {
            const ColorRGBAf& c = prototype.sourceMaterialColors[i];
            material->SetColor(colorID, ColorValue{c.r, c.g, c.b, c.a});
        }
        if (i < prototype.inverseAlphaCutoff.size())
            material->SetFloat(cutoffID, prototype.inverseAlphaCutoff[i]);
        material->SetMatrix(bendID, identity.m_Data);
        // A mesh with fewer sub-meshes than materials draws only the sub-meshes it has.
        if (i >= mesh->GetSubMeshCount())
            continue;
        // Only the passes the current quality level lets run, as for the mesh trees, so that a billboard shows
        // what the mesh shows (a soft-vegetation pass stays out while soft vegetation is off).
        for (int pass = 0; pass < material->GetPassCount(); ++pass) {
            if (!CheckShaderPassRequireOptions(pass, *material))
                continue;
            // A pass that cannot be set gives no channels and is skipped. Material i draws
            // sub-mesh i.
            if (const VertexChannelBindings* channels = material->SetPass(pass))
                DrawMeshWithPositionRotation(*channels, *mesh, Vector3f(0, 0, 0), Quaternionf(0, 0, 0, 1), int(i));
        }
    }
}
