// The stored form of procedural materials and their inputs, with the side effects the bodies have on the material.
#include <type_traits>

#include "engine/render/material/ProceduralMaterial.h"
#include "engine/render/material/ProceduralTexture.h"
#include "engine/render/material/SubstanceArchive.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/serialize/BinaryReadTransfer.h"
#include "engine/serialize/BinaryWriteTransfer.h"
#include "engine/serialize/ObjectTransferRegistry.h"
#include "engine/serialize/PPtrRemapTransfer.h"
#include "engine/serialize/TypeTreeTransfer.h"

// The material base's body lives with the shader classes (engine/shaders/ShaderClasses.cpp), instantiated there.
extern template void Material::Transfer(BinaryReadTransfer&);
extern template void Material::Transfer(BinaryWriteTransfer&);
extern template void Material::Transfer(PPtrRemapTransfer&);
extern template void Material::Transfer(TypeTreeTransfer&);

// The call order is the stored layout, here and in the other Transfer bodies, and the strings are
// the field names. Moving or renaming a call changes the stored form.
template <class TransferFunction> void SubstanceValue::Transfer(TransferFunction& transfer) {
    transfer.Transfer(scalar[0], "scalar[0]");
    transfer.Transfer(scalar[1], "scalar[1]");
    transfer.Transfer(scalar[2], "scalar[2]");
    transfer.Transfer(scalar[3], "scalar[3]");
    transfer.Transfer(texture, "texture");
}

template <class TransferFunction> void SubstanceEnumItem::Transfer(TransferFunction& transfer) {
    transfer.Transfer(value, "value");
    transfer.Transfer(text, "text");
}

template <class TransferFunction> void SubstanceInput::Transfer(TransferFunction& transfer) {
    transfer.Transfer(name, "name");
    transfer.Transfer(label, "label");
    transfer.Transfer(group, "group");
    transfer.Transfer(type, "type");
    transfer.Transfer(value, "value");
    transfer.Transfer(internalType, "internalType");
    transfer.Transfer(internalIndex, "internalIndex");
    transfer.Transfer(internalIdentifier, "internalIdentifier");
    transfer.Transfer(componentLabels, "componentLabels");
    transfer.Transfer(minimum, "minimum");
    transfer.Transfer(maximum, "maximum");
    transfer.Transfer(step, "step");
    transfer.Transfer(flags, "flags");
    transfer.Transfer(alteredTexturesUID, "alteredTexturesUID");
    transfer.Transfer(enumValues, "enumValues");
    // Whatever was stored, a freshly read input counts as not yet sent to the kit. Other transfers
    // leave the flags untouched, because this branch is compiled only for the binary read.
    if constexpr (std::is_same_v<TransferFunction, BinaryReadTransfer>)
        flags = (flags & ~(kSubstanceInputReadMark | kSubstanceInputSendToKit)) | kSubstanceInputSendToKit;
}

namespace {

// The 16-byte hash is one "Hash128" node holding "bytes[0]" to "bytes[15]".
struct StoredHash128 {
    // Points at the owner's array, which must have at least 16 bytes and outlive the transfer.
    // Reading writes straight into it, with nothing to copy back.
    uint8_t* bytes;
    static const char* GetTypeString() { return "Hash128"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        static const char* const kNames[16] = {"bytes[0]", "bytes[1]", "bytes[2]",  "bytes[3]",  "bytes[4]",  "bytes[5]",
                                               "bytes[6]", "bytes[7]", "bytes[8]",  "bytes[9]",  "bytes[10]", "bytes[11]",
                                               "bytes[12]", "bytes[13]", "bytes[14]", "bytes[15]"};
        for (int i = 0; i < 16; ++i)
            transfer.Transfer(bytes[i], kNames[i]);
    }
};

} // namespace

// One body serves reading, writing, remapping and type trees, so statements outside the read
// branch also change the material in memory when it is merely written.
template <class TransferFunction> void ProceduralMaterial::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_Width, "m_Width");
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_GenerateMipmaps, "m_GenerateMipmaps");
    // The bool before this takes less than a full alignment unit, so the position is padded before
    // the texture array.
    transfer.Align();
    transfer.Transfer(m_Textures, "m_Textures");
    transfer.Transfer(m_Flags, "m_Flags");
    if constexpr (std::is_same_v<TransferFunction, BinaryReadTransfer>) {
        // Old files say whether to generate at load in bit 0x1; the stored behaviour below replaces it.
        m_LoadingBehavior = int32_t(m_Flags & kFlagStoredLoadingBehavior);
        // Flags read as 0x5 give behaviour 1 and leave 0x4. This has to stay ahead of the
        // m_LoadingBehavior transfer, or it would overwrite the stored value with the old bit.
        m_Flags &= ~kFlagStoredLoadingBehavior;
    }
    // Comes after the flags are transferred, so a write stores 0x10004 as it stands and leaves 0x4
    // in memory, while a read drops the bit from what it loaded.
    m_Flags &= ~kFlagInputChangedDeferred;
    transfer.Transfer(m_LoadingBehavior, "m_LoadingBehavior");
    transfer.Transfer(m_SubstancePackage, "m_SubstancePackage");
    transfer.Transfer(m_Inputs, "m_Inputs");
    transfer.Transfer(m_PrototypeName, "m_PrototypeName");
    // Runs after the transfer, so a write stores the empty name and only the material in memory
    // gains its own name. It also follows the base transfer at the top, which GetName may depend
    // on.
    if (m_PrototypeName.empty())
        m_PrototypeName = GetName();
    transfer.Transfer(m_AnimationUpdateRate, "m_AnimationUpdateRate");
    // A temporary view of m_Hash that gives the raw array a type name and named elements for the
    // transfer.
    StoredHash128 hash{m_Hash};
    transfer.Transfer(hash, "m_Hash");
}

template <class TransferFunction> void ProceduralTextureParameters::Transfer(TransferFunction& transfer) {
    transfer.Transfer(width, "width");
    transfer.Transfer(height, "height");
    transfer.Transfer(mipLevels, "mipLevels");
    transfer.Transfer(textureFormat, "textureFormat");
}

template <class TransferFunction> void ProceduralTexture::Transfer(TransferFunction& transfer) {
    // The texture base stores nothing of its own here: its usage mode and colour space come last.
    NamedObject::Transfer(transfer);
    transfer.Transfer(m_SubstanceMaterial, "m_SubstanceMaterial");
    transfer.Transfer(m_SubstanceTextureUID, "m_SubstanceTextureUID");
    transfer.Transfer(m_Type, "Type");
    transfer.Transfer(m_AlphaSource, "AlphaSource");
    transfer.Transfer(m_AlphaSourceUID, "m_AlphaSourceUID");
    transfer.Transfer(m_AlphaSourceIsGrayscale, "AlphaSourceIsGrayscale");
    transfer.Align();
    transfer.Transfer(m_Mipmaps, "m_Mipmaps");
    transfer.Transfer(m_Format, "Format");
    transfer.Transfer(m_TextureSettings, "m_TextureSettings");
    transfer.Transfer(m_BakedData, "m_BakedData");
    // The baked bytes can have any length, so the position is aligned again before the parameters.
    transfer.Align();
    transfer.Transfer(m_BakedParameters, "m_BakedParameters");
    transfer.Transfer(m_LightmapFormat, "m_LightmapFormat");
    transfer.Transfer(m_ColorSpace, "m_ColorSpace");
    // Formats above 3 fall back to 0: 5 becomes 0, while 3 is kept. The check follows the
    // transfer, so a write still stores the value held before it.
    if (m_Format > 3)
        m_Format = 0;
}

template <class TransferFunction> void SubstanceArchive::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    if constexpr (TransferFunction::IsReading()) {
        // Read into a local buffer so that the new bytes can be compared with the current ones.
        // Reading identical data again keeps what was linked from it.
        std::vector<uint8_t> bytes;
        transfer.Transfer(bytes, "m_PackageData");
        // Retiring comes before the swap, while m_Bytes still holds the old package. After the
        // swap the old bytes sit in the local vector and are freed at the end of this branch.
        if (bytes != m_Bytes)
            RetireLinkedData();
        m_Bytes.swap(bytes);
    } else {
        transfer.Transfer(m_Bytes, "m_PackageData");
    }
    transfer.Align();
}

// The Transfer bodies are templates defined in this file, so the registration stands below them,
// where they are visible to be instantiated. A class added here needs its body above.
void RegisterProceduralTransfers() {
    RegisterObjectTransfer<ProceduralMaterial>();
    RegisterObjectTransfer<ProceduralTexture>();
    RegisterObjectTransfer<SubstanceArchive>();
}
