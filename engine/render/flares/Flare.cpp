/*
 * Moves the flare asset's data in and out of storage and drops what was derived from it after a
 * load. Transfer copies the runtime data into stored forms, hands those to the transfer function
 * and copies them back, so a load replaces the data and a save leaves it as it was. AwakeFromLoad
 * then makes the drawing code measure the texture again.
 */
#include "engine/render/flares/Flare.h"

#include <vector>

#include "engine/core/object/base/ClassIDs.h"
#include "engine/core/object/base/ClassRegistration.h"
#include "engine/serialize/ObjectTransferRegistry.h"
#include "engine/shaders/SavedProperties.h"

// The lights name the class by this ID without seeing it.
static_assert(Flare::kClassID == kFlareClassID);

namespace {

// Gives a bare instance ID the shape of an object pointer, so TransferPPtr can read and replace it
// while FlareData keeps only the integer.
struct FlareTextureReference {
    int32_t instanceID = 0;
    int32_t GetInstanceID() const { return instanceID; }
    void SetInstanceID(int32_t id) { instanceID = id; }
    static const char* GetTypeString() { return "PPtr<Texture>"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) { transfer.TransferPPtr(*this); }
};

// One element as stored: the image, its place on the axis, its size and colour, then the four switches.
struct StoredFlareElement {
    FlareElement element;
    static const char* GetTypeString() { return "FlareElement"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(element.imageIndex, "m_ImageIndex");
        transfer.Transfer(element.position, "m_Position");
        transfer.Transfer(element.size, "m_Size");
        ColorValue color{element.color.r, element.color.g, element.color.b, element.color.a};
        transfer.Transfer(color, "m_Color");
        element.color = ColorRGBAf(color.r, color.g, color.b, color.a);
        transfer.Transfer(element.useLightColor, "m_UseLightColor");
        transfer.Transfer(element.rotate, "m_Rotate");
        transfer.Transfer(element.zoom, "m_Zoom");
        transfer.Transfer(element.fade, "m_Fade");
        transfer.Align();
    }
};

} // namespace

Flare::Flare(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}

Flare::~Flare() = default;

// The -1 is a marker: RenderFlares refills both values when it sees a negative halfTexelX, and
// BuildFlareVertices takes it as no inset.
void Flare::AwakeFromLoad(AwakeFromLoadMode mode) {
    Super::AwakeFromLoad(mode);
    // A loaded texture may differ from the one the cached half-texel size was taken from.
    m_Data.halfTexelX = m_Data.halfTexelY = -1.0f;
}

template <class TransferFunction> void Flare::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    FlareTextureReference texture{m_Data.texture};
    transfer.Transfer(texture, "m_FlareTexture");
    m_Data.texture = texture.instanceID;
    transfer.Transfer(m_Data.textureLayout, "m_TextureLayout");
    transfer.Transfer(m_Data.useFog, "m_UseFog");
    transfer.Align();
    std::vector<StoredFlareElement> elements;
    elements.reserve(m_Data.elements.size());
    for (const FlareElement& element : m_Data.elements)
        elements.push_back(StoredFlareElement{element});
    transfer.Transfer(elements, "m_Elements");
    // Cleared before the copy back, or a load would append to the elements already there.
    m_Data.elements.clear();
    for (const StoredFlareElement& stored : elements)
        m_Data.elements.push_back(stored.element);
}

void RegisterFlareAssetClass() {
    RegisterClassCallbacksFor<Flare>();
}

// Transfer's body is defined in this source only, so its instantiations have to start from here.
void RegisterFlareAssetTransfer() {
    RegisterObjectTransfer<Flare>();
}
