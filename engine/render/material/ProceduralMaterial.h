#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math/ColorRGBA32.h"
#include "engine/core/object/base/PPtr.h"
#include "engine/render/material/SubstanceInput.h"
#include "engine/shaders/Material.h"

class ProceduralTexture;
class SubstanceArchive;
struct ProcTexHandle;

// The linked kit data shared by the materials packed together (PackSubstances): the linked binary (owned unless it
// is the package's kept copy), the kit handle made from it, and the number of materials holding it.
struct SubstanceData {
    uint8_t* data = nullptr;
    ProcTexHandle* handle = nullptr;
    int32_t count = 0;
    // False when data is the package's kept copy. Recorded here rather than read from a material's flags: a clone
    // whose copy could not be kept in its package holds a private copy that must still be freed.
    bool ownsData = true;
};

// The picture of one image input as the kit was last handed it: size and row layout.
struct SubstanceImageDescriptor {
    uint32_t width;
    uint32_t height;
    uint32_t bytesPerRow;
};

// One image input's record, in input order: the texture resolved for it, and what the generation made of that
// texture (the image object's pixel buffer: RGBA8 rows from the top, as the kit takes them; the descriptor; and the
// texture's own pixels read for the conversion). A new record has empty buffers and a zeroed descriptor; the
// generation fills them and keeps them until the next one; the material frees them.
struct SubstanceImageInputRecord {
    Texture2D* texture = nullptr;
    std::vector<uint8_t> image;
    std::unique_ptr<SubstanceImageDescriptor> descriptor = std::make_unique<SubstanceImageDescriptor>();
    std::vector<ColorRGBA32> sourcePixels;
};

// A material whose textures the procedural-texture kit generates from the graph of a package (SubstanceArchive).
// Its inputs (SubstanceInput) carry the graph's parameters; changing one stages it with the processing system
// (SubstanceSystem), whose worker links the material (PackSubstances) and generates its textures, which the main
// thread then uploads into the material's ProceduralTextures. Construction requires the processing system.
//
// Threads: the main thread, except that the worker applies staged values (ApplyInput) and links materials; value
// changes of all materials are serialised by one process-wide input-value lock (GetSubstanceInputLock).
class ProceduralMaterial : public Material {
    TAVRO_DECLARE_OBJECT_CLASS(ProceduralMaterial, Material, 185, false)
public:
    // m_Flags bits.
    enum : uint32_t {
        kFlagStoredLoadingBehavior = 0x1,
        kFlagAnimated = 0x4,
        kFlagCloneNeedsTextures = 0x8,
        kFlagConstantSizeAndSeed = 0x20,
        kFlagRequestedWhileIdle = 0x40,
        kFlagSharedLinkedData = 0x80,
        kFlagBroken = 0x800,
        kFlagKeepGeneratedPixels = 0x1000,
        kFlagRemoved = 0x4000,
        kFlagInputChangedDeferred = 0x10000,
    };

    ProceduralMaterial(MemLabelId label, ObjectCreationMode mode);
    ~ProceduralMaterial() override;

    static ProceduralMaterial* CreateFromCode();
    static ProceduralMaterial* Clone(ProceduralMaterial& source);
    // Every procedural material's textures again (texture reloads): see the .cpp.
    static void ReloadAll(bool unload, bool load);

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void AfterLoadOnLoadingThread() override;
    // A renderer's own instance of a procedural material is a clone (Clone), so it keeps generating textures.
    Material* ProduceInstanceCopy() override { return Clone(*this); }

    ProcTexHandle* GetSubstanceHandle() const;
    SubstanceData* GetSubstanceData() const { return m_SubstanceData; }
    // Takes a share of a holder made by PackSubstances.
    void TakeSubstanceData(SubstanceData* data);
    void ReleaseSubstanceData();

    // Resolves package, image inputs and textures; marks the material broken when something required is missing.
    void ResolveReferences(bool loadingThread);
    void ResolveAlphaSources();
    // A texture going away: its entry in the resolved list becomes null.
    void ForgetTexture(ProceduralTexture* texture);
    // The package going away: it is no longer resolved (a later link finds no package and marks the material
    // broken; kit data already linked stays usable).
    void ForgetPackage(const SubstanceArchive* package) {
        if (m_Package == package)
            m_Package = nullptr;
    }

    SubstanceInput* FindInput(const std::string& name);
    void SetInputValue(const std::string& name, float x, float y, float z, float w);
    void ApplyInput(const std::string& name, SubstanceValue& value);
    void UpdateAnimation(float time);
    void RebuildTextures();
    void RebuildClonedTextures();

    uint32_t GetFlags() const { return m_Flags; }
    void SetFlags(uint32_t flags) { m_Flags = flags; }
    void SetFlag(uint32_t bit) { m_Flags |= bit; }
    void ClearFlag(uint32_t bit) { m_Flags &= ~bit; }
    bool IsBroken() const { return (m_Flags & kFlagBroken) != 0; }
    int32_t GetLoadingBehavior() const { return m_LoadingBehavior; }
    void SetLoadingBehavior(int32_t value) { m_LoadingBehavior = value; }
    int32_t GetAnimationUpdateRate() const { return m_AnimationUpdateRate; }
    void SetAnimationUpdateRate(int32_t milliseconds) { m_AnimationUpdateRate = milliseconds; }
    float GetLastAnimationTime() const { return m_LastAnimationTime; }
    void SetLastAnimationTime(float time) { m_LastAnimationTime = time; }
    const std::string& GetPrototypeName() const { return m_PrototypeName; }
    void SetPrototypeName(const std::string& name) { m_PrototypeName = name; }
    int32_t GetLoadBatch() const { return m_LoadBatch; }

    std::vector<SubstanceInput>& GetInputs() { return m_Inputs; }
    std::vector<PPtr<ProceduralTexture>>& GetTextureReferences() { return m_Textures; }
    const std::vector<ProceduralTexture*>& GetTextures() const { return m_PingedTextures; }
    PPtr<SubstanceArchive>& GetPackageReference() { return m_SubstancePackage; }
    SubstanceArchive* GetPackage() const { return m_Package; }
    // The record of each image input, in input order (ResolveReferences makes them; the generation fills them).
    std::vector<SubstanceImageInputRecord>& GetImageInputRecords() { return m_ImageInputRecords; }

    // The stored fields after the material's (ProceduralMaterialTransfer.cpp): every transfer clears flag 0x10000
    // after the flags and gives an empty prototype name the material's own; a read seeds the loading behaviour from
    // the stored flag 0x1 and clears it.
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

private:
    int32_t m_Width = 9;
    int32_t m_Height = 9;
    bool m_GenerateMipmaps = true;
    std::vector<PPtr<ProceduralTexture>> m_Textures;
    uint32_t m_Flags = 0;
    int32_t m_LoadingBehavior = 1;
    PPtr<SubstanceArchive> m_SubstancePackage;
    std::vector<SubstanceInput> m_Inputs;
    std::string m_PrototypeName;
    int32_t m_AnimationUpdateRate = 42;
    uint8_t m_Hash[16] = {};

    SubstanceArchive* m_Package = nullptr;
    SubstanceData* m_SubstanceData = nullptr;
    std::vector<ProceduralTexture*> m_PingedTextures;
    std::vector<SubstanceImageInputRecord> m_ImageInputRecords;
    float m_LastAnimationTime = 0.0f;
    int32_t m_LoadBatch = 0;
};

class Mutex;
// The process-wide recursive lock that serialises input-value changes of all procedural materials.
Mutex& GetSubstanceInputLock();

// A texture going away: every procedural material in memory that lists it forgets it (only the first that resolved
// it is recorded by the texture). Takes the input-value lock.
void ForgetTextureInAllMaterials(ProceduralTexture* texture);

// Links the materials into one kit handle (see the .cpp); every material either holds the shared SubstanceData
// afterwards or carries the broken flag.
void PackSubstances(const std::vector<ProceduralMaterial*>& materials);
