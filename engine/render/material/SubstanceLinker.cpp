// Linking procedural materials through the kit: PackSubstances and the linker's UID-change callback.
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/log/Log.h"
#include "engine/core/memory/Allocation.h"
#include "engine/core/utility/StringUtilities.h"
#include "engine/render/material/ProceduralMaterial.h"
#include "engine/render/material/ProceduralTexture.h"
#include "engine/render/material/SubstanceArchive.h"
#include "engine/render/material/SubstanceSystem.h"
#include "platform/proctex/ProcTexKit.h"

namespace {

// The material whose assembly is being pushed; the linker's callback works on it. Two PackSubstances calls never
// overlap (callers hold the input-value lock).
ProceduralMaterial* s_PackingMaterial = nullptr;

// The linker's messages name no source file or line: they are about the material, not about this code.
void LogPackError(const char* message, const Object* context = nullptr) {
    // Without a context the message carries instance ID 0.
    DebugStringToFile(message, 0, "", 0, kError, context != nullptr ? context->GetInstanceID() : 0);
}

constexpr uint32_t kLinkerVersion = 65537;
constexpr uint32_t kLinkerPlatform = 19;

// Follows a UID change the linker reports while an assembly is pushed: kind 0 concerns outputs,
// kind 1 inputs. Textures are matched by the graph half and only the link half is rewritten, so a
// second change to the same output still finds its texture. With graph UID 0x10, a change to 0x25
// turns 0x0000001000000010 into 0x0000001000000025. One texture can match both as output and by
// its alpha source, hence two separate tests.
void OnSubstanceUIDCollision(ProcTexLinkerHandle*, uint32_t kind, uint32_t oldUID, uint32_t newUID) {
    ProceduralMaterial* material = s_PackingMaterial;
    if (material == nullptr)
        return;
    if (kind == 0) {
        for (ProceduralTexture* texture : material->GetTextures()) {
            if (texture == nullptr)
                continue;
            if (texture->GetGraphOutputUID() == oldUID)
                texture->SetSubstanceTextureUIDLow(newUID);
            if (texture->GetGraphAlphaSourceUID() == oldUID)
                texture->SetLinkedAlphaSourceUID(newUID);
        }
    } else if (kind == 1) {
        for (SubstanceInput& input : material->GetInputs())
            if (input.internalIdentifier == oldUID) {
                input.linkedIdentifier = newUID;
                break;
            }
    }
}

// Of the formats ComputeOutputFormat yields, 32 and 33 map to 7 and the 32-bit colour format falls
// to the default 0. ARGB also gets 0, as ShuffleOutputs expresses its channel order through the
// entry positions.
uint32_t KitPixelFormatFor(int32_t outputFormat) {
    switch (outputFormat) {
    case 10:
        return 1;
    case 12:
        return 17;
    case 32:
    case 33:
        return 7;
    case 34:
        return 11;
    default:
        return 0;
    }
}

bool IsFixedSubstanceInputName(const std::string& name) {
    return name == "$outputsize" || name == "$randomseed";
}

// Asks the linker for one composed output per texture and stores the UID it returns as the
// texture's new link half. Stops at the first nonzero kit result and returns it; textures handled
// before that keep their new UIDs, and the caller marks the material broken.
int ShuffleOutputs(ProcTexLinkerHandle* handle, const std::vector<ProceduralTexture*>& textures,
                   std::vector<SubstanceInput>& inputs) {
    for (ProceduralTexture* texture : textures) {
        if (texture == nullptr) // destroyed while the material still lists it; generation skips it too
            continue;
        // Saved before the shuffle overwrites the link half. PackSubstances later selects outputs
        // by this UID.
        texture->SetSelectionUID(texture->GetLinkedOutputUID());
        const uint32_t u = texture->GetLinkedOutputUID();
        ProcTexShuffleRecord record{};
        ProcTexShuffleEntry red{}, green{}, blue{}, alpha{};
        if (texture->GetLightmapFormat() == 3) {
            record.mode = 1;
            red = green = blue = ProcTexShuffleEntry{u, 1, 1.0f, 0.0f};
            alpha = ProcTexShuffleEntry{u, 0, 0.0f, 1.0f};
        } else if (texture->GetLightmapFormat() == 4) {
            record.mode = 1;
            red = ProcTexShuffleEntry{u, 0, 0.0f, 1.0f};
            green = ProcTexShuffleEntry{u, 1, 1.0f, 0.0f};
            blue = ProcTexShuffleEntry{u, 2, 0.0f, 1.0f};
            alpha = ProcTexShuffleEntry{u, 3, 0.0f, 1.0f};
        } else {
            record.mode = 0;
            red = ProcTexShuffleEntry{u, 0, 0, 0};
            green = ProcTexShuffleEntry{u, 1, 0, 0};
            blue = ProcTexShuffleEntry{u, 2, 0, 0};
            // A separate alpha output is used only when a source is set and its UID is known,
            // otherwise alpha comes from the texture's own output. With output 7 and a grayscale
            // alpha source 9, the alpha entry is 9 with index 0.
            const uint32_t alphaSource = texture->GetAlphaSource() != 0 && texture->GetLinkedAlphaSourceUID() != 0
                                             ? texture->GetLinkedAlphaSourceUID()
                                             : u;
            alpha = ProcTexShuffleEntry{alphaSource, texture->GetAlphaSourceIsGrayscale() ? 0u : 3u, 0, 0};
        }
        // Alpha first for the ARGB output format.
        const bool alphaFirst = texture->GetOutputFormat() == 5;
        record.entries[alphaFirst ? 1 : 0] = red;
        record.entries[alphaFirst ? 2 : 1] = green;
        record.entries[alphaFirst ? 3 : 2] = blue;
        record.entries[alphaFirst ? 0 : 3] = alpha;
        uint32_t newUID = 0;
        const int result = KitShuffleOutput(handle, &newUID, KitPixelFormatFor(texture->GetOutputFormat()),
                                            texture->GetMipmaps(), 2, &record);
        if (result != 0)
            return result;
        texture->SetSubstanceTextureUIDLow(newUID);
        // An input that alters the alpha source now alters this texture too, so its UID is added
        // to that input's set. Graph UIDs are used because they survive relinking, and inserting
        // into a set makes a repeated pack harmless.
        if (texture->GetAlphaSource() != 0)
            for (SubstanceInput& input : inputs)
                if (input.alteredTexturesUID.count(texture->GetGraphAlphaSourceUID()) != 0)
                    input.alteredTexturesUID.insert(texture->GetGraphOutputUID());
    }
    return 0;
}

// Step 3.4: a package whose inputs were stored without UIDs gets them from a link of its own.
bool DiscoverInputUIDs(ProceduralMaterial& material, SubstanceArchive& archive, ProcTexContext* context) {
    // This link has its own linker without a callback, so it neither adds to the shared link nor
    // changes the UIDs of the material's textures.
    ProcTexLinker* linker = nullptr;
    ProcTexLinkerHandle* handle = nullptr;
    const uint8_t* linked = nullptr;
    uint32_t linkedCount = 0;
    const bool ok = KitCreateLinker(&linker, kLinkerVersion, kLinkerPlatform) == 0 &&
                    KitCreateLinkerHandle(&handle, linker) == 0 &&
                    substanceLinkerHandlePushAssemblyMemory(handle, archive.GetBytes(), archive.GetByteCount()) == 0 &&
                    substanceLinkerHandleLink(handle, &linked, &linkedCount) == 0;
    if (ok) {
        ProcTexHandle* kitHandle = nullptr;
        // The linked bytes belong to the linker handle, so the kit handle reading them is released
        // before the linker is.
        if (substanceHandleInit(&kitHandle, context, linked, linkedCount, 0) == 0) {
            for (SubstanceInput& input : material.GetInputs()) {
                ProcTexInputDesc desc{};
                if (KitGetInputDesc(kitHandle, input.internalIndex, &desc) == 0)
                    input.internalIdentifier = desc.uid;
            }
            KitReleaseHandle(kitHandle);
        }
    } else {
        LogPackError("Failed to initialize substance linker", &material);
    }
    KitReleaseLinkerHandle(handle);
    KitReleaseLinker(linker);
    return ok;
}

void MarkBroken(const std::vector<ProceduralMaterial*>& materials) {
    for (ProceduralMaterial* material : materials)
        material->SetFlag(ProceduralMaterial::kFlagBroken);
}

} // namespace

// Links the given materials into one kit data block that they share. Each usable material has its
// UIDs reset, its package pushed and its outputs shuffled; then outputs are selected, the link is
// made or a kept one is reused, and inputs are matched to their index in the result. A failure in
// one material's own step marks that material broken and leaves it out, while a failure in a
// shared step breaks the group still being packed. Callers hold the input-value lock, since
// inputs, textures and the packing pointer are changed throughout.
void PackSubstances(const std::vector<ProceduralMaterial*>& materials) {
    if (materials.empty())
        return;
    SubstanceSystem* system = GetSubstanceSystem();
    ProcTexContext* context = system != nullptr ? system->GetContext() : nullptr;

    ProcTexLinker* linker = nullptr;
    ProcTexLinkerHandle* linkerHandle = nullptr;
    if (KitCreateLinker(&linker, kLinkerVersion, kLinkerPlatform) != 0 ||
        KitSetLinkerCallback(linker, 4, &OnSubstanceUIDCollision) != 0 ||
        KitCreateLinkerHandle(&linkerHandle, linker) != 0) {
        LogPackError("Failed to initialize substance linker");
        MarkBroken(materials);
        KitReleaseLinkerHandle(linkerHandle);
        KitReleaseLinker(linker);
        return;
    }

    bool linkerReleased = false;
    // Clears the per-call marks on the packages as well. If they stayed set, the next call would
    // treat a package as already pushed into its new linker.
    auto releaseLinker = [&] {
        if (linkerReleased)
            return;
        for (ProceduralMaterial* material : materials)
            if (SubstanceArchive* archive = material->GetPackage()) {
                archive->m_PackStepPushed = false;
                archive->m_PackStepPrototypes.clear();
            }
        KitReleaseLinkerHandle(linkerHandle);
        KitReleaseLinker(linker);
        linkerReleased = true;
    };

    std::vector<ProceduralMaterial*> packing;
    packing.reserve(materials.size());
    for (ProceduralMaterial* material : materials) {
        if (material->IsBroken())
            continue;
        SubstanceArchive* archive = material->GetPackage();
        if (archive == nullptr) { // loading behaviour 3 allows a missing package; nothing to link then
            material->SetFlag(ProceduralMaterial::kFlagBroken);
            continue;
        }
        // Must be set before the push, during which the linker's callback looks up the material
        // here.
        s_PackingMaterial = material;
        // Link halves from an earlier pack mean nothing in this link. They restart from the graph
        // UIDs, which remain right for outputs the callback does not report as changed.
        for (ProceduralTexture* texture : material->GetTextures())
            if (texture != nullptr)
                texture->SetSubstanceTextureUIDLow(texture->GetGraphOutputUID());
        std::vector<SubstanceInput>& inputs = material->GetInputs();
        // The first input stands for the rest: a UID of 0 there means they were stored without
        // UIDs.
        if (!inputs.empty() && inputs.front().internalIdentifier == 0 &&
            !DiscoverInputUIDs(*material, *archive, context)) {
            material->SetFlag(ProceduralMaterial::kFlagBroken);
            continue;
        }
        for (SubstanceInput& input : inputs)
            input.linkedIdentifier = input.internalIdentifier;
        for (ProceduralTexture* texture : material->GetTextures())
            if (texture != nullptr)
                texture->SetLinkedAlphaSourceUID(texture->GetGraphAlphaSourceUID());

        const std::string& prototype = material->GetPrototypeName();
        // Different prototypes of one package can share a push, but a repeated prototype needs
        // another copy of the graph. For prototypes A, B, A from the same package, the first A
        // pushes, B skips and the second A pushes again.
        const bool skipPush = archive->m_PackStepPushed && archive->m_PackStepPrototypes.count(prototype) == 0;
        if (!skipPush) {
            if (substanceLinkerHandlePushAssemblyMemory(linkerHandle, archive->GetBytes(), archive->GetByteCount()) !=
                0) {
                LogPackError("Failed to pack substance (substanceLinkerHandlePushAssemblyMemory)", material);
                material->SetFlag(ProceduralMaterial::kFlagBroken);
                continue;
            }
            archive->m_PackStepPushed = true;
        }
        archive->m_PackStepPrototypes.insert(prototype);
        if (const int code = ShuffleOutputs(linkerHandle, material->GetTextures(), inputs)) {
            LogPackError(FormatString("Failed to pack substance (ShuffleOutputs, %d)", code).c_str());
            material->SetFlag(ProceduralMaterial::kFlagBroken);
            continue;
        }
        // The size and seed inputs are fixed to their current values before linking. A refused
        // constant ends this loop but does not exclude the material.
        if (material->GetFlags() & ProceduralMaterial::kFlagConstantSizeAndSeed) {
            for (SubstanceInput& input : inputs) {
                if (!IsFixedSubstanceInputName(input.name))
                    continue;
                const int32_t values[4] = {
                    TruncateSubstanceValue(input.value.scalar[0]), TruncateSubstanceValue(input.value.scalar[1]),
                    TruncateSubstanceValue(input.value.scalar[2]), TruncateSubstanceValue(input.value.scalar[3])};
                if (KitSetConstantInput(linkerHandle, input.linkedIdentifier, values) != 0)
                    break;
            }
        }
        packing.push_back(material);
    }

    if (!packing.empty() && substanceLinkerHandleSelectOutputs(linkerHandle, 2, 0) != 0) {
        LogPackError("Failed to pack substances (substanceLinkerHandleSelectOutputs)");
        MarkBroken(packing);
        releaseLinker();
        return;
    }
    // Runs backwards because erasing entry i moves only the entries after it, which have been
    // handled already.
    for (size_t i = packing.size(); i-- > 0;) {
        ProceduralMaterial* material = packing[i];
        for (ProceduralTexture* texture : material->GetTextures()) {
            if (texture == nullptr)
                continue;
            const int code = substanceLinkerHandleSelectOutputs(linkerHandle, 1, texture->GetSelectionUID());
            if (code != 0) {
                LogPackError(
                    FormatString("Failed to pack substance (Substance_Linker_Select_Select, %d)", code).c_str());
                material->SetFlag(ProceduralMaterial::kFlagBroken);
                packing.erase(packing.begin() + std::ptrdiff_t(i));
                break;
            }
        }
    }
    if (packing.empty()) {
        releaseLinker();
        return;
    }

    // The kit reads the holder with aligned loads.
    auto* holder = TAVRO_NEW_ALIGNED(SubstanceData, kMemSubstance, 32)();
    if (holder == nullptr) {
        LogPackError("Could not allocate memory for Substance data (PackSubstances)");
        MarkBroken(packing);
        releaseLinker();
        return;
    }
    ProceduralMaterial* first = packing.front();
    SubstanceArchive* firstArchive = first->GetPackage();
    const std::string& prototype = first->GetPrototypeName();
    // Counts the materials still being packed, not those passed in. Two clones packed together
    // make a combined link, which would be wrong to keep under one prototype name.
    const bool loneClone =
        packing.size() == 1 && (first->GetFlags() & ProceduralMaterial::kFlagSharedLinkedData) != 0;
    uint8_t* data = nullptr;
    uint32_t byteCount = 0;
    bool keptCopy = false;
    if (loneClone && firstArchive->HasLinkedData(prototype)) {
        data = firstArchive->GetLinkedData(prototype);
        keptCopy = true;
    } else {
        const uint8_t* linked = nullptr;
        uint32_t linkedCount = 0;
        if (substanceLinkerHandleLink(linkerHandle, &linked, &linkedCount) != 0) {
            LogPackError("Failed to pack substances (substanceLinkerHandleLink)", first);
            MarkBroken(packing);
            TAVRO_DELETE(holder, kMemSubstance);
            releaseLinker();
            return;
        }
        // Failing to keep the link costs only its later reuse: a warning is logged and the code
        // below makes an ordinary copy.
        if (loneClone) {
            if (firstArchive->StoreLinkedData(prototype, linked, linkedCount)) {
                data = firstArchive->GetLinkedData(prototype);
                byteCount = linkedCount;
                keptCopy = true;
            } else {
                DebugStringToFile(FormatString("Failed to save SBSBIN data for material %s", first->GetName()).c_str(),
                                  0, "", 0, kWarning);
            }
        }
        if (!keptCopy) {
            // aligned_alloc wants a size that is a multiple of the alignment, so 100 bytes become
            // 128 and 0 becomes 32.
            const size_t size = std::max<size_t>(32, (size_t(linkedCount) + 31) & ~size_t(31));
            data = static_cast<uint8_t*>(std::aligned_alloc(32, size));
            if (data == nullptr) {
                LogPackError("Could not allocate memory for Substance linked data");
                MarkBroken(packing);
                TAVRO_DELETE(holder, kMemSubstance);
                releaseLinker();
                return;
            }
            std::memcpy(data, linked, linkedCount);
            byteCount = linkedCount;
        }
    }
    releaseLinker(); // the link's own buffer is gone from here on

    // The kit handle goes on pointing into these bytes, so they must live as long as it does.
    if (substanceHandleInit(&holder->handle, context, data, byteCount, 0) != 0) {
        LogPackError("Failed to pack substances (substanceHandleInit)", first);
        MarkBroken(packing);
        if (!keptCopy)
            std::free(data);
        TAVRO_DELETE(holder, kMemSubstance);
        return;
    }
    holder->data = data;
    // A private copy belongs to the holder, a kept copy to the package.
    holder->ownsData = !keptCopy;
    for (ProceduralMaterial* material : packing) {
        std::vector<SubstanceInput>& inputs = material->GetInputs();
        bool failed = false;
        for (SubstanceInput& input : inputs) {
            // The old index belongs to an earlier link, so it is searched for again by link UID
            // until the kit reports no further input. The marker 0xFFFFFFFF stays when nothing
            // matches. That is accepted only for the size and seed inputs of a material that had
            // them made constant; for other inputs it breaks the material.
            input.internalIndex = 0xFFFFFFFFu;
            for (uint32_t i = 0;; ++i) {
                ProcTexInputDesc desc{};
                if (KitGetInputDesc(holder->handle, i, &desc) != 0)
                    break;
                if (desc.uid == input.linkedIdentifier) {
                    input.internalIndex = i;
                    break;
                }
            }
            const bool fixed = (material->GetFlags() & ProceduralMaterial::kFlagConstantSizeAndSeed) != 0 &&
                               IsFixedSubstanceInputName(input.name);
            if (input.internalIndex == 0xFFFFFFFFu && !fixed)
                failed = true;
        }
        if (failed) {
            LogPackError("Failed to pack substances (SubstanceInputDesc)", material);
            material->SetFlag(ProceduralMaterial::kFlagBroken);
        } else {
            // The materials that pass share this one holder.
            material->TakeSubstanceData(holder);
        }
    }
    // If no material took the holder, nothing else will release it. The kit handle goes first
    // because it still points into the data; a kept copy stays with its package.
    if (holder->count == 0) {
        KitReleaseHandle(holder->handle);
        if (!keptCopy)
            std::free(data);
        TAVRO_DELETE(holder, kMemSubstance);
    }
}
