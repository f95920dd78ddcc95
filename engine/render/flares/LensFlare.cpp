/*
 * Keeps the flare manager's records and camera entries in step with two components. A LensFlare
 * owns at most one record through m_Handle, where -1 means none: enabling takes a handle,
 * disabling or destruction gives it back. In between, loading, setters and transform messages lead
 * to UpdateFlare, which rewrites the whole record from the component's fields. FlareLayer holds no
 * state and just adds or removes its object's camera.
 */
#include "engine/render/flares/LensFlare.h"

#include "engine/core/object/base/ClassRegistration.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/messages/MessageArgument.h"
#include "engine/core/object/messages/MessageHandler.h"
#include "engine/core/object/messages/Messages.h"
#include "engine/core/transform/Transform.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/flares/Flare.h"
#include "engine/render/flares/FlareManager.h"
#include "engine/serialize/ObjectTransferRegistry.h"
#include "engine/shaders/SavedProperties.h"

namespace {

// In files the flare reference is typed "PPtr<Flare>" and the ignored layers are a "BitField".
struct LensFlareAssetReference {
    int32_t instanceID = 0;
    int32_t GetInstanceID() const { return instanceID; }
    void SetInstanceID(int32_t id) { instanceID = id; }
    static const char* GetTypeString() { return "PPtr<Flare>"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) { transfer.TransferPPtr(*this); }
};

struct LensFlareLayerMask {
    uint32_t bits = 0;
    static const char* GetTypeString() { return "BitField"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.SetVersion(2);
        transfer.Transfer(bits, "m_Bits");
    }
};

void OnLensFlareTransformChanged(Object* receiver, int32_t, MessageArgument&) {
    static_cast<LensFlare*>(receiver)->UpdateFlare();
}

} // namespace

LensFlare::LensFlare(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}

// Covers destruction without a preceding RemoveFromManager, which would have set the handle to -1;
// otherwise the record would outlive its source.
LensFlare::~LensFlare() {
    if (m_Handle != -1)
        GetFlareManager().DeleteFlare(m_Handle);
}

void LensFlare::InitializeClass() {
    RegisterMessageHandler(kClassID, kOnTransformChanged, &OnLensFlareTransformChanged, kIntParameter);
}

void LensFlare::Reset() {
    Super::Reset();
    m_Color = ColorRGBAf(1, 1, 1, 0);
    m_Brightness = 1.0f;
    m_FadeSpeed = 3.0f;
    m_IgnoreLayers = 6;
    m_Directional = false;
}

void LensFlare::AwakeFromLoad(AwakeFromLoadMode mode) {
    Super::AwakeFromLoad(mode);
    // Without a handle there is no record to refresh yet: AddToManager writes the loaded values
    // later.
    if ((int(mode) & 1) == 0 && m_Handle != -1)
        UpdateFlare();
}

void LensFlare::AddToManager() {
    // The handle must be stored before UpdateFlare, which returns early while it is -1.
    m_Handle = GetFlareManager().AddFlare();
    UpdateFlare();
}

void LensFlare::RemoveFromManager() {
    if (m_Handle != -1)
        GetFlareManager().DeleteFlare(m_Handle);
    // Stops later setters, transform messages and the destructor from using the freed handle.
    m_Handle = -1;
}

void LensFlare::SetBrightness(float brightness) {
    m_Brightness = brightness;
    UpdateFlare();
}

void LensFlare::UpdateFlare() {
    GameObject* gameObject = GetGameObject();
    if (m_Handle == -1 || gameObject == nullptr)
        return;
    const Transform* transform = gameObject->GetTransform();
    Vector3f position;
    // For a directional flare the record's position field carries the object's forward axis, not a
    // point.
    if (transform != nullptr)
        position = m_Directional ? transform->TransformDirection(Vector3f(0, 0, 1)) : transform->GetPosition();
    const uint32_t layer = gameObject->GetLayer();
    // Layer 5 becomes bit 0x20; a layer of 32 or more gets no bit, since shifting a 32-bit value
    // that far is undefined.
    GetFlareManager().UpdateFlare(m_Handle, m_Flare, position, m_Directional, m_Brightness, m_Color, m_FadeSpeed,
                                  layer < 32 ? 1u << layer : 0u, m_IgnoreLayers);
}

template <class TransferFunction> void LensFlare::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    // One routine serves reading and writing, so each wrapper is filled from the member,
    // transferred, then copied back; without the copy back a loaded value would be lost.
    LensFlareAssetReference flare{m_Flare};
    transfer.Transfer(flare, "m_Flare");
    m_Flare = flare.instanceID;
    ColorValue color{m_Color.r, m_Color.g, m_Color.b, m_Color.a};
    transfer.Transfer(color, "m_Color");
    m_Color = ColorRGBAf(color.r, color.g, color.b, color.a);
    transfer.Transfer(m_Brightness, "m_Brightness");
    transfer.Transfer(m_FadeSpeed, "m_FadeSpeed");
    LensFlareLayerMask ignore{m_IgnoreLayers};
    transfer.Transfer(ignore, "m_IgnoreLayers");
    m_IgnoreLayers = ignore.bits;
    transfer.Transfer(m_Directional, "m_Directional");
    transfer.Align();
}

FlareLayer::~FlareLayer() = default;

void FlareLayer::AddToManager() {
    GameObject* gameObject = GetGameObject();
    GetFlareManager().AddCamera(gameObject != nullptr ? gameObject->QueryComponent<Camera>() : nullptr);
}

void FlareLayer::RemoveFromManager() {
    GameObject* gameObject = GetGameObject();
    // The visibility map is keyed by the camera pointer, so this lookup has to find the same
    // camera that AddToManager passed.
    GetFlareManager().RemoveCamera(gameObject != nullptr ? gameObject->QueryComponent<Camera>() : nullptr);
}

void RegisterFlareClasses() {
    RegisterFlareAssetClass();
    RegisterClassCallbacksFor<LensFlare>(&LensFlare::InitializeClass);
    // FlareLayer's class callback is the place where the lights' flare hooks get installed.
    RegisterClassCallbacksFor<FlareLayer>(&InstallLightFlareHooks);
}

void RegisterFlareTransfers() {
    RegisterFlareAssetTransfer();
    RegisterObjectTransfer<LensFlare>();
    // No fields of its own: stored as a plain behaviour, type name included.
    RegisterObjectTransfer<FlareLayer, Behaviour>();
}
