// Procedural materials end to end over the project's procedural-texture kit: input values normalised as they are
// applied, linking several materials into one kit handle (shared holders, renumbered UIDs, failures that break only
// the materials concerned), the processing system's queues and its worker generating textures that the main thread
// uploads, the texture's upload rules and the animation step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/threads/Thread.h"
#include "engine/core/memory/MemoryManager.h"
#include "engine/core/utility/DynamicArray.h"
#include "engine/gfx/GfxNullDevice.h"
#include "engine/render/material/ProceduralMaterial.h"
#include "engine/render/material/ProceduralTexture.h"
#include "engine/render/material/SubstanceArchive.h"
#include "engine/render/material/SubstanceSystem.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/serialize/PersistentManager.h"
#include "engine/serialize/TransferUtility.h"
#include "engine/shaders/PropertySheet.h"
#include "engine/shaders/ShaderAsset.h"
#include "platform/proctex/ProcTexKit.h"
#include "tests/support/LogCapture.h"

namespace {

// A package: a colour, a cell count, the size and the seed; a solid output and a checker output.
const char kProcPackage[] = "proctex 1\n"
                            "input 10 colour float4\n"
                            "input 11 cells int1\n"
                            "input 12 $outputsize int2\n"
                            "input 13 $randomseed int1\n"
                            "output 20 1 solid 10\n"
                            "output 21 2 checker 11 10\n";

struct ProcUpload {
    int width, height, format, mipCount, skip;
    uint32_t flags;
    uint8_t first[4];
};

class ProcRecordingDevice : public GfxNullDevice {
public:
    void UploadTexture2D(TextureID texture, int dimension, const uint8_t* data, int dataSize, int width, int height,
                         int format, int mipCount, uint32_t uploadFlags, int skipMipLevels, int usageMode,
                         int colorSpace) override {
        ProcUpload upload{width, height, format, mipCount, skipMipLevels, uploadFlags, {0, 0, 0, 0}};
        if (data != nullptr && dataSize >= 4)
            std::copy(data, data + 4, upload.first);
        uploads.push_back(upload);
        GfxNullDevice::UploadTexture2D(texture, dimension, data, dataSize, width, height, format, mipCount,
                                       uploadFlags, skipMipLevels, usageMode, colorSpace);
    }
    void DeleteTexture(TextureID texture) override {
        ++deletes;
        GfxNullDevice::DeleteTexture(texture);
    }
    std::vector<ProcUpload> uploads;
    int deletes = 0;
};

SubstanceInput MakeProcInput(const std::string& name, int32_t internalType, uint32_t uid, float x = 0, float y = 0,
                             float z = 0, float w = 0) {
    SubstanceInput input;
    input.name = name;
    input.internalType = internalType;
    input.internalIdentifier = uid;
    input.value.scalar[0] = x;
    input.value.scalar[1] = y;
    input.value.scalar[2] = z;
    input.value.scalar[3] = w;
    return input;
}

class ProceduralMaterialTest : public ::testing::Test {
protected:
    void SetUp() override {
        Thread::SetCurrentThreadAsMainThread(); // the waits integrate results only on the main thread
        m_Device = new ProcRecordingDevice();
        SetGfxDevice(m_Device);
        Tincture::InitializeGlobalProperties();
        RegisterProceduralClasses();
        CreateSubstanceSystem();
        m_Archive = SubstanceArchive::CreateFromCode(kProcPackage);
    }
    void TearDown() override {
        for (Object* object : m_Objects)
            DestroySingleObject(object);
        DestroySingleObject(m_Archive);
        DestroySubstanceSystem();
        KitFailNext("", 0);
        ::Shader::CleanupClass();
        Tincture::CleanupGlobalProperties();
        DestroyGfxDevice();
    }

    ProceduralTexture* MakeTexture(uint32_t graphUID, int32_t type) {
        ProceduralTexture* texture = ProceduralTexture::CreateFromCode();
        texture->SetSubstanceTextureUID(uint64_t(graphUID) << 32 | graphUID);
        texture->SetType(type);
        texture->SetFormat(1); // RGBA32
        texture->ComputeOutputFormat();
        texture->SetMipmaps(1);
        m_Objects.push_back(texture);
        return texture;
    }

    // A material of the package with both outputs, size 2^3, a red colour; not yet awakened.
    ProceduralMaterial* MakeMaterial(const std::string& prototype, uint32_t flags = 0) {
        ProceduralMaterial* material = ProceduralMaterial::CreateFromCode();
        m_Objects.insert(m_Objects.begin(), material);
        material->SetName(prototype.c_str());
        material->SetPrototypeName(prototype);
        material->GetPackageReference() = PPtr<SubstanceArchive>(m_Archive);
        material->GetTextureReferences() = {PPtr<ProceduralTexture>(MakeTexture(20, 1)),
                                            PPtr<ProceduralTexture>(MakeTexture(21, 2))};
        material->GetInputs() = {MakeProcInput("colour", 3, 10, 1, 0, 0, 1), MakeProcInput("cells", 4, 11, 2),
                                 MakeProcInput("$outputsize", 8, 12, 3, 3), MakeProcInput("$randomseed", 4, 13, 7)};
        material->SetFlags(flags);
        material->ResolveReferences(false);
        return material;
    }

    ProcRecordingDevice* m_Device = nullptr;
    SubstanceArchive* m_Archive = nullptr;
    std::vector<Object*> m_Objects;
};

TEST_F(ProceduralMaterialTest, AppliedValuesAreNormalisedByTheInput) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        int32_t internalType;
        bool clamp;
        float given, expected;
    };
    const Case cases[] = {
        {"clamped integer above", 4, true, 10.6f, 10.0f}, {"clamped integer, -0.1 truncates to 0", 4, true, -0.6f, 0.0f},
        {"clamped integer rounds", 4, true, 4.5f, 5.0f},  {"unclamped float", 0, false, 3.7f, 3.7f},
        {"unclamped integer rounds", 4, false, 3.7f, 4.0f}, {"unclamped integer, -1.3", 4, false, -1.3f, 0.0f},
        {"clamped float below", 0, true, -2.0f, 0.0f},    {"clamped float above", 0, true, 12.0f, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SubstanceInput input = MakeProcInput("x", c.internalType, 1, 99);
        input.minimum = 0;
        input.maximum = 10;
        input.flags = c.clamp ? uint32_t(kSubstanceInputClamp) : 0u;
        SubstanceValue value;
        value.scalar[0] = c.given;
        NormalizeSubstanceValue(input, value);
        EXPECT_EQ(value.scalar[0], c.expected);
        EXPECT_TRUE(StoreSubstanceValue(input, value));
        EXPECT_TRUE(input.flags & kSubstanceInputChanged);
        EXPECT_EQ(input.value.scalar[0], c.expected);
    }
    // A clamped float keeps NaN; the default range (the whole float range) does not trip the integer rounding.
    SubstanceInput floatInput = MakeProcInput("f", 0, 1);
    floatInput.flags = kSubstanceInputClamp;
    SubstanceValue value;
    value.scalar[0] = nan;
    NormalizeSubstanceValue(floatInput, value);
    EXPECT_TRUE(std::isnan(value.scalar[0]));
    SubstanceInput wide = MakeProcInput("i", 4, 1);
    wide.flags = kSubstanceInputClamp;
    value.scalar[0] = 1e30f;
    NormalizeSubstanceValue(wide, value);
    EXPECT_EQ(value.scalar[0], float(INT32_MAX));

    // Enumerations keep a listed value as it is and otherwise take the first item.
    SubstanceInput choice = MakeProcInput("e", 4, 1);
    choice.type = kSubstanceInputTypeEnum;
    choice.enumValues = {{1, "a"}, {2, "b"}, {4, "c"}};
    value.scalar[0] = 2.9f;
    NormalizeSubstanceValue(choice, value);
    EXPECT_EQ(value.scalar[0], 2.9f);
    value.scalar[0] = 3.0f;
    NormalizeSubstanceValue(choice, value);
    EXPECT_EQ(value.scalar[0], 1.0f);

    // No components (internal type 6): nothing is compared or copied; a texture input always counts as changed.
    SubstanceInput none = MakeProcInput("n", 6, 1, 5);
    value.scalar[0] = 9;
    EXPECT_FALSE(StoreSubstanceValue(none, value));
    EXPECT_EQ(none.value.scalar[0], 5.0f);
    SubstanceInput image = MakeProcInput("t", 5, 1);
    image.type = kSubstanceInputTypeTexture;
    image.flags = 0;
    EXPECT_TRUE(StoreSubstanceValue(image, SubstanceValue()));
    EXPECT_TRUE(image.flags & kSubstanceInputChanged);
}

TEST_F(ProceduralMaterialTest, ApplyInputMarksDeferredChangesAndRelinksFixedInputsOnce) {
    ProceduralMaterial* material = MakeMaterial("Plain", ProceduralMaterial::kFlagConstantSizeAndSeed);
    material->SetLoadingBehavior(4);
    SubstanceValue same;
    same.scalar[0] = 1;
    same.scalar[3] = 1;
    material->ApplyInput("colour", same);
    EXPECT_FALSE(material->GetFlags() & ProceduralMaterial::kFlagInputChangedDeferred) << "unchanged value";
    SubstanceValue blue;
    blue.scalar[2] = blue.scalar[3] = 1;
    material->ApplyInput("colour", blue);
    EXPECT_TRUE(material->GetFlags() & ProceduralMaterial::kFlagInputChangedDeferred);
    material->ApplyInput("missing", blue); // ignored

    // Linked with the size and seed fixed: both inputs are out of the handle but the material is sound.
    PackSubstances({material});
    ASSERT_FALSE(material->IsBroken());
    ASSERT_NE(material->GetSubstanceHandle(), nullptr);
    EXPECT_EQ(material->FindInput("$outputsize")->internalIndex, 0xFFFFFFFFu);
    EXPECT_EQ(material->FindInput("$randomseed")->internalIndex, 0xFFFFFFFFu);
    EXPECT_NE(material->FindInput("colour")->internalIndex, 0xFFFFFFFFu);
    // Applying the seed, even unchanged, links again with both live; a second application does not.
    SubstanceData* before = material->GetSubstanceData();
    SubstanceValue seed;
    seed.scalar[0] = 7;
    material->ApplyInput("$randomseed", seed);
    EXPECT_FALSE(material->GetFlags() & ProceduralMaterial::kFlagConstantSizeAndSeed);
    ASSERT_NE(material->GetSubstanceData(), nullptr);
    EXPECT_NE(material->FindInput("$randomseed")->internalIndex, 0xFFFFFFFFu);
    (void)before;
    SubstanceData* relinked = material->GetSubstanceData();
    material->ApplyInput("$randomseed", seed);
    EXPECT_EQ(material->GetSubstanceData(), relinked);

    // The same fixed inputs missing from the handle without the flag break the material.
    ProceduralMaterial* other = MakeMaterial("Other");
    other->GetInputs().push_back(MakeProcInput("ghost", 0, 999));
    LogCapture log;
    PackSubstances({other});
    EXPECT_TRUE(other->IsBroken());
    EXPECT_TRUE(log.Contains("Failed to pack substances (SubstanceInputDesc)"));
}

// A resolution that stops at an unresolved reference breaks the material; the entries behind it keep what the
// previous resolution found (a reload still reaches those textures), and new entries start null.
TEST_F(ProceduralMaterialTest, AnUnresolvedReferenceLeavesTheLaterTexturePointersAsTheyWere) {
    ProceduralMaterial* material = MakeMaterial("Stale");
    ASSERT_EQ(material->GetTextures().size(), 2u);
    ProceduralTexture* second = material->GetTextures()[1];
    ASSERT_NE(second, nullptr);
    material->GetTextureReferences()[0] = PPtr<ProceduralTexture>();
    material->GetTextureReferences().push_back(PPtr<ProceduralTexture>(MakeTexture(22, 3)));
    material->ResolveReferences(false);
    EXPECT_TRUE(material->IsBroken());
    ASSERT_EQ(material->GetTextures().size(), 3u);
    EXPECT_EQ(material->GetTextures()[0], nullptr);
    EXPECT_EQ(material->GetTextures()[1], second);
    EXPECT_EQ(material->GetTextures()[2], nullptr);
}

TEST_F(ProceduralMaterialTest, MaterialsPackedTogetherShareOneHandle) {
    // Different prototypes of one package: pushed once, one holder for both.
    ProceduralMaterial* a = MakeMaterial("A");
    ProceduralMaterial* b = MakeMaterial("B");
    PackSubstances({a, b});
    ASSERT_FALSE(a->IsBroken());
    ASSERT_FALSE(b->IsBroken());
    EXPECT_EQ(a->GetSubstanceData(), b->GetSubstanceData());
    EXPECT_EQ(a->GetSubstanceData()->count, 2);
    EXPECT_FALSE(m_Archive->m_PackStepPushed) << "per-call state is cleared";

    // The same prototype twice: pushed twice; the second material follows the renumbered UIDs.
    ProceduralMaterial* c = MakeMaterial("C");
    ProceduralMaterial* d = MakeMaterial("C");
    PackSubstances({c, d});
    ASSERT_FALSE(c->IsBroken());
    ASSERT_FALSE(d->IsBroken());
    EXPECT_EQ(c->GetSubstanceData()->count, 2);
    EXPECT_NE(c->FindInput("colour")->linkedIdentifier, d->FindInput("colour")->linkedIdentifier);
    EXPECT_NE(c->FindInput("colour")->internalIndex, d->FindInput("colour")->internalIndex);
    EXPECT_NE(c->GetTextures()[1]->GetSelectionUID(), d->GetTextures()[1]->GetSelectionUID());

    // Releasing: the last holder frees the handle (LeakSanitizer watches the rest).
    a->ReleaseSubstanceData();
    EXPECT_EQ(b->GetSubstanceData()->count, 1);
    EXPECT_TRUE(a->FindInput("colour")->flags & kSubstanceInputSendToKit);
}

TEST_F(ProceduralMaterialTest, PackingFailuresBreakOnlyTheMaterialsConcerned) {
    {
        ProceduralMaterial* a = MakeMaterial("A");
        ProceduralMaterial* b = MakeMaterial("B");
        LogCapture log;
        KitFailNext("KitCreateLinker", 9);
        PackSubstances({a, b});
        EXPECT_TRUE(a->IsBroken() && b->IsBroken());
        EXPECT_TRUE(log.Contains("Failed to initialize substance linker"));
        EXPECT_FALSE(log.Contains("Filename: engine/")) << "the linker's messages name no source file";
        PackSubstances({}); // nothing at all
    }
    {
        // A shuffle failure of the first material; the second is packed alone.
        ProceduralMaterial* a = MakeMaterial("A");
        ProceduralMaterial* b = MakeMaterial("B");
        LogCapture log;
        KitFailNext("KitShuffleOutput", 9);
        PackSubstances({a, b});
        EXPECT_TRUE(a->IsBroken());
        EXPECT_FALSE(b->IsBroken());
        EXPECT_TRUE(log.Contains("Failed to pack substance (ShuffleOutputs, 9)"));
        EXPECT_FALSE(log.Contains("Filename: engine/")) << "the linker's messages name no source file";
        EXPECT_EQ(b->GetSubstanceData()->count, 1);
        // A broken material is skipped from then on.
        PackSubstances({a});
        EXPECT_EQ(a->GetSubstanceData(), nullptr);
    }
    {
        // A handle that cannot be made breaks every material of the step.
        ProceduralMaterial* a = MakeMaterial("A");
        LogCapture log;
        KitFailNext("substanceHandleInit", 9);
        PackSubstances({a});
        EXPECT_TRUE(a->IsBroken());
        EXPECT_TRUE(log.Contains("Failed to pack substances (substanceHandleInit)"));
        EXPECT_FALSE(log.Contains("Filename: engine/")) << "the linker's messages name no source file";
    }
    // Inputs stored without UIDs get them from a link of the package.
    ProceduralMaterial* fresh = MakeMaterial("Fresh");
    for (SubstanceInput& input : fresh->GetInputs())
        input.internalIdentifier = 0;
    for (uint32_t i = 0; i < 4; ++i)
        fresh->GetInputs()[i].internalIndex = i;
    PackSubstances({fresh});
    ASSERT_FALSE(fresh->IsBroken());
    EXPECT_EQ(fresh->FindInput("cells")->internalIdentifier, 11u);
    // A linked binary is checked before it is used: a channel past alpha or a negative mip count is refused.
    ProcTexContext* context = GetSubstanceSystem()->GetContext();
    for (const char* bad : {"proctexbin 1\ngen 20 gradient\nout 30 1 0 20 0 1 0 20 1 1 0 20 2 1 0 20 9 1 0\n",
                            "proctexbin 1\ngen 20 gradient\nout 30 -4 0 20 0 1 0 20 1 1 0 20 2 1 0 20 3 1 0\n",
                            "proctex 1\n"}) {
        ProcTexHandle* handle = nullptr;
        EXPECT_EQ(substanceHandleInit(&handle, context, reinterpret_cast<const uint8_t*>(bad), 0, 0),
                  kProcTexBadBinary)
            << bad;
        EXPECT_EQ(handle, nullptr);
    }
    // The package keeps one linked copy per prototype name.
    const uint8_t bytes[3] = {1, 2, 3};
    LogCapture log;
    EXPECT_TRUE(m_Archive->StoreLinkedData("P", bytes, 3));
    EXPECT_FALSE(m_Archive->StoreLinkedData("P", bytes, 3));
    EXPECT_TRUE(log.Contains("Trying to save linked substance data to a package that already has it"));
    EXPECT_FALSE(log.Contains("Filename: engine/"));
}

// A texture destroyed while its material still lists it leaves a null entry; linking skips it as generation does.
// Fixed inputs hold whatever was stored: their values reach the link truncated toward zero and saturated.
TEST_F(ProceduralMaterialTest, LinkingSkipsForgottenTexturesAndSaturatesFixedValues) {
    ProceduralMaterial* material = MakeMaterial("Gone", ProceduralMaterial::kFlagConstantSizeAndSeed);
    ProceduralTexture* kept = material->GetTextures()[0];
    material->ForgetTexture(material->GetTextures()[1]);
    SubstanceInput* size = material->FindInput("$outputsize");
    size->value.scalar[0] = 1e20f;
    size->value.scalar[1] = std::numeric_limits<float>::quiet_NaN();
    size->value.scalar[2] = -1e20f;
    size->value.scalar[3] = -3.9f;
    PackSubstances({material});
    ASSERT_FALSE(material->IsBroken());
    EXPECT_EQ(kept->GetSelectionUID(), 20u);
    const SubstanceData* holder = material->GetSubstanceData();
    ASSERT_NE(holder, nullptr);
    // The holder comes from the engine's allocator for its label, aligned for the kit.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(holder) % 32, 0u);
    EXPECT_EQ(GetMemoryManager().FindAllocatorContaining(holder), GetMemoryManager().GetAllocator(kMemSubstance));
    const std::string linked(reinterpret_cast<const char*>(holder->data));
    EXPECT_NE(linked.find("const 12 $outputsize 2147483647 0 -2147483648 -3\n"), std::string::npos) << linked;
}

TEST_F(ProceduralMaterialTest, TheWorkerGeneratesTexturesThatTheMainThreadUploads) {
    ProceduralMaterial* material = MakeMaterial("Gen");
    material->AwakeFromLoad(kDidLoadFromDisk); // main thread: a rebuild request queues the unlinked material
    LoadProgress progress;
    float reported = -1;
    progress.target = &reported;
    progress.share = 0.9f;
    GetSubstanceSystem()->WaitFinished(&progress);
    ASSERT_FALSE(material->IsBroken());
    ProceduralTexture* solid = material->GetTextures()[0];
    ProceduralTexture* checker = material->GetTextures()[1];
    EXPECT_EQ(solid->GetUploadState(), ProceduralTexture::kUploadGenerated);
    EXPECT_EQ(checker->GetUploadState(), ProceduralTexture::kUploadGenerated);
    EXPECT_EQ(solid->GetDataWidth(), 8) << "$outputsize 3 gives 2^3";
    EXPECT_EQ(solid->CountMipmaps(), 1);
    ASSERT_FALSE(m_Device->uploads.empty());
    const ProcUpload red = m_Device->uploads.back();
    EXPECT_EQ(red.flags, 1u) << "new storage after the placeholder";
    EXPECT_TRUE(GetSubstanceSystem()->IsIdle());
    EXPECT_FLOAT_EQ(reported, 0.9f);

    // A new colour through the system: staged, then carried by the rebuild request.
    m_Device->uploads.clear();
    const int deletes = m_Device->deletes;
    material->SetInputValue("colour", 0, 1, 0, 1);
    material->RebuildTextures();
    GetSubstanceSystem()->WaitFinished(nullptr);
    ASSERT_EQ(m_Device->uploads.size(), 2u);
    bool sawGreen = false;
    for (const ProcUpload& upload : m_Device->uploads) {
        EXPECT_EQ(upload.flags, 0u) << "same size and format: updated in place";
        // Alpha comes from channel 0 of the output itself: a grey-scale alpha source is the default.
        sawGreen = sawGreen || (upload.first[0] == 0 && upload.first[1] == 255 && upload.first[3] == 0);
    }
    EXPECT_TRUE(sawGreen);
    EXPECT_EQ(m_Device->deletes, deletes);
}

// An image input hands its texture's pixels to the kit: a graph that shows its picture generates the texture's
// colour, and an input with no texture shows black.
TEST_F(ProceduralMaterialTest, AnImageInputFeedsItsTexturesPixelsToTheGraph) {
    SubstanceArchive* archive = SubstanceArchive::CreateFromCode("proctex 1\n"
                                                                 "input 30 picture image\n"
                                                                 "input 31 $outputsize int2\n"
                                                                 "output 40 1 image 30\n");
    m_Objects.push_back(archive);
    auto* picture = static_cast<Texture2D*>(
        Object::Produce(Texture2D::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
    m_Objects.push_back(picture);
    ASSERT_TRUE(picture->InitTexture(1, 1, kTexFormatRGBA32));
    picture->SetPixel(0, 0, 0, ColorRGBAf(40.0f / 255, 200.0f / 255, 90.0f / 255, 1));
    picture->Apply(false, false);

    ProceduralMaterial* material = ProceduralMaterial::CreateFromCode();
    m_Objects.insert(m_Objects.begin(), material);
    material->SetName("Picture");
    material->SetPrototypeName("Picture");
    material->GetPackageReference() = PPtr<SubstanceArchive>(archive);
    material->GetTextureReferences() = {PPtr<ProceduralTexture>(MakeTexture(40, 1))};
    SubstanceInput image = MakeProcInput("picture", kSubstanceInternalTypeImage, 30);
    image.type = kSubstanceInputTypeTexture;
    image.value.texture = PPtr<Texture2D>(picture);
    material->GetInputs() = {image, MakeProcInput("$outputsize", 8, 31, 2, 2)};
    material->SetFlags(0);
    material->ResolveReferences(false);
    // One record for the one image input, resolved, its buffers empty and its descriptor zeroed.
    ASSERT_EQ(material->GetImageInputRecords().size(), 1u);
    const SubstanceImageInputRecord& record = material->GetImageInputRecords()[0];
    EXPECT_EQ(record.texture, picture);
    EXPECT_TRUE(record.image.empty() && record.sourcePixels.empty());
    ASSERT_NE(record.descriptor, nullptr);
    EXPECT_EQ(record.descriptor->width, 0u);
    material->AwakeFromLoad(kDidLoadFromDisk);
    GetSubstanceSystem()->WaitFinished(nullptr);
    ASSERT_FALSE(material->IsBroken());
    ASSERT_FALSE(m_Device->uploads.empty());
    const ProcUpload shown = m_Device->uploads.back();
    EXPECT_EQ(shown.width, 4);
    EXPECT_EQ(std::vector<int>(shown.first, shown.first + 3), (std::vector<int>{40, 200, 90}));
    // The generation made the kit's picture in the record.
    EXPECT_EQ(record.image, (std::vector<uint8_t>{40, 200, 90, 255}));
    EXPECT_EQ(record.sourcePixels.size(), 1u);
    EXPECT_EQ(record.descriptor->width, 1u);
    EXPECT_EQ(record.descriptor->height, 1u);
    EXPECT_EQ(record.descriptor->bytesPerRow, 4u);

    SubstanceValue none;
    material->ApplyInput("picture", none);
    material->RebuildTextures();
    GetSubstanceSystem()->WaitFinished(nullptr);
    EXPECT_EQ(std::vector<int>(m_Device->uploads.back().first, m_Device->uploads.back().first + 3),
              (std::vector<int>{0, 0, 0}))
        << "no texture: black";
    EXPECT_EQ(record.texture, nullptr);
    EXPECT_TRUE(record.image.empty());
    EXPECT_EQ(record.descriptor->width, 0u);
}

TEST_F(ProceduralMaterialTest, TheWorkerLinksTheQueuedMaterialsTogether) {
    SubstanceSystem& system = *GetSubstanceSystem();
    system.PauseWorker(true);
    const std::vector<ProceduralMaterial*> materials = {MakeMaterial("A"), MakeMaterial("B"), MakeMaterial("A")};
    materials[1]->FindInput("$outputsize")->value.scalar[0] = 4; // each graph keeps its own size in the joint link
    for (ProceduralMaterial* material : materials)
        system.QueueLoading(material);
    EXPECT_EQ(system.GetLoadQueueSize(), 3u);
    system.PauseWorker(false);
    system.WaitFinished(nullptr);
    for (ProceduralMaterial* material : materials) {
        ASSERT_FALSE(material->IsBroken());
        EXPECT_EQ(material->GetSubstanceData(), materials[0]->GetSubstanceData()) << "one link, one kit handle";
        for (ProceduralTexture* texture : material->GetTextures()) {
            EXPECT_EQ(texture->GetUploadState(), ProceduralTexture::kUploadGenerated);
            EXPECT_EQ(texture->GetDataWidth(), material == materials[1] ? 16 : 8);
        }
    }
    EXPECT_EQ(materials[0]->GetSubstanceData()->count, 3);
    EXPECT_TRUE(system.IsIdle());
}

TEST_F(ProceduralMaterialTest, ClonesGetTheirOwnTexturesAndReuseTheLinkTheirPackageKeeps) {
    ProceduralMaterial* source = MakeMaterial("Proto");
    ProceduralMaterial* clone = ProceduralMaterial::Clone(*source);
    m_Objects.insert(m_Objects.begin(), clone);
    EXPECT_EQ(clone->GetTextureReferences(), source->GetTextureReferences()) << "shared until the first rebuild";
    EXPECT_EQ(clone->GetFlags() & 0x88u, 0x88u);
    // A renderer's own instance of the material is such a clone, not a plain material.
    Material* instance = Material::GetInstantiatedMaterial(source, 7, true);
    m_Objects.insert(m_Objects.begin(), instance);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->GetClassID(), ProceduralMaterial::kClassID);
    EXPECT_EQ(std::string(instance->GetName()), "Proto (Instance)");
    EXPECT_EQ(static_cast<ProceduralMaterial*>(instance)->GetFlags() & 0x88u, 0x88u);
    EXPECT_EQ(Material::GetInstantiatedMaterial(instance, 7, true), instance);
    clone->RebuildTextures();
    for (ProceduralTexture* texture : clone->GetTextures())
        m_Objects.push_back(texture);
    EXPECT_NE(clone->GetTextureReferences(), source->GetTextureReferences());
    EXPECT_EQ(clone->GetTextures()[0]->GetReplacedTextureID(), source->GetTextures()[0]->GetTextureID());
    GetSubstanceSystem()->WaitFinished(nullptr);
    ASSERT_FALSE(clone->IsBroken());
    EXPECT_EQ(clone->GetTextures()[0]->GetUploadState(), ProceduralTexture::kUploadGenerated);
    EXPECT_EQ(clone->GetTextures()[0]->GetRuntimeFlags() & ProceduralTexture::kRuntimeReplaceReferences, 0u)
        << "material properties re-pointed at the first generated upload";
    EXPECT_TRUE(m_Archive->HasLinkedData("Proto")) << "a lone clone's link is kept by its package";

    // A second clone packed alone is not linked again: its holder uses the package's copy and does not own it.
    ProceduralMaterial* second = ProceduralMaterial::Clone(*source);
    m_Objects.insert(m_Objects.begin(), second);
    second->RebuildTextures();
    for (ProceduralTexture* texture : second->GetTextures())
        m_Objects.push_back(texture);
    GetSubstanceSystem()->WaitFinished(nullptr);
    ASSERT_NE(second->GetSubstanceData(), nullptr);
    EXPECT_FALSE(second->GetSubstanceData()->ownsData);
    EXPECT_EQ(second->GetSubstanceData()->data, m_Archive->GetLinkedData("Proto"));
    EXPECT_EQ(second->GetTextures()[1]->GetUploadState(), ProceduralTexture::kUploadGenerated);
}

TEST_F(ProceduralMaterialTest, QueuedWorkFollowsTheSystemsRules) {
    SubstanceSystem& system = *GetSubstanceSystem();
    ProceduralMaterial* material = MakeMaterial("Q");
    PackSubstances({material});
    ASSERT_NE(material->GetSubstanceHandle(), nullptr);
    system.PauseWorker(true);

    // An input change without a rebuild in the same frame is dropped by the next update.
    material->SetInputValue("cells", 3, 0, 0, 0);
    EXPECT_EQ(system.GetStagedJobCount(), 1u);
    system.Update(false);
    EXPECT_EQ(system.GetStagedJobCount(), 0u);
    // With a rebuild it travels along; a later value of the same input replaces it; a second rebuild adds nothing.
    material->SetInputValue("cells", 3, 0, 0, 0);
    system.QueueRebuild(material);
    material->SetInputValue("cells", 5, 0, 0, 0);
    system.QueueRebuild(material);
    EXPECT_EQ(system.GetRebuildJobCount(), 1u);
    const SubstanceJob* job = system.FindRebuildJob(material);
    ASSERT_NE(job, nullptr);
    ASSERT_EQ(job->inputs.size(), 1u);
    EXPECT_EQ(job->inputs.at("cells").scalar[0], 5.0f);
    // Shutting down the preload drops rebuild requests.
    system.Update(true);
    EXPECT_EQ(system.GetRebuildJobCount(), 0u);

    // 100 finished jobs: one update integrates 41.
    for (int i = 0; i < 100; ++i)
        system.AddResultJob(new SubstanceJob(material));
    system.Update(false);
    EXPECT_EQ(system.GetResultJobCount(), 59u);
    // Removal takes the material out of everything once, every finished job of it included.
    system.RemoveMaterial(material);
    EXPECT_EQ(system.GetResultJobCount(), 0u);
    EXPECT_TRUE(material->GetFlags() & ProceduralMaterial::kFlagRemoved);
    system.PauseWorker(false);

    // Materials of an older load batch do not hold up the current one.
    ProceduralMaterial* older = MakeMaterial("Old");
    system.PauseWorker(true);
    system.QueueLoading(older);
    EXPECT_FALSE(system.IsBatchProcessed());
    system.BeginLoadBatch();
    EXPECT_TRUE(system.IsBatchProcessed());
    system.PauseWorker(false);
}

TEST_F(ProceduralMaterialTest, GeneratedUploadsKeepStorageAndCountMips) {
    ProceduralTexture* texture = MakeTexture(20, 1);
    EXPECT_EQ(texture->GetUploadState(), ProceduralTexture::kUploadPlaceholder);
    EXPECT_EQ(texture->GetDataWidth(), 0);
    std::vector<uint8_t> pixels(256 * 128 * 4 * 2, 0x40);
    GeneratedTextureData data;
    data.pixels = pixels.data();
    data.width = 256;
    data.height = 128;
    data.mipCount = 0;
    m_Device->uploads.clear();
    texture->UploadGeneratedData(data);
    EXPECT_EQ(data.mipCount, 9) << "the full chain of 256x128";
    ASSERT_EQ(m_Device->uploads.size(), 1u);
    EXPECT_EQ(m_Device->uploads[0].mipCount, 9);
    EXPECT_EQ(m_Device->uploads[0].flags, 1u);
    const int deletes = m_Device->deletes;
    texture->UploadGeneratedData(data);
    EXPECT_EQ(m_Device->uploads[1].flags, 0u);
    EXPECT_EQ(m_Device->deletes, deletes);
    data.width = 128; // any change: a new device image
    data.mipCount = 1;
    Texture::SetMasterTextureLimit(2, false);
    texture->UploadGeneratedData(data);
    Texture::SetMasterTextureLimit(0, false);
    EXPECT_EQ(m_Device->uploads[2].flags, 1u);
    EXPECT_EQ(m_Device->uploads[2].skip, 0) << "a single level skips nothing";
    EXPECT_EQ(m_Device->deletes, deletes + 1);
    // "Format" choices.
    for (auto [format, expected] : {std::pair{0, 33}, {1, 4}, {2, 32}, {3, 4}, {7, 33}}) {
        texture->SetFormat(format);
        texture->ComputeOutputFormat();
        EXPECT_EQ(texture->GetOutputFormat(), expected) << format;
    }
}

TEST_F(ProceduralMaterialTest, TheStoredFormRoundTripsWithItsSideEffects) {
    ProceduralMaterial* material = MakeMaterial("");
    material->SetPrototypeName("");
    material->SetFlags(ProceduralMaterial::kFlagAnimated | ProceduralMaterial::kFlagInputChangedDeferred |
                       ProceduralMaterial::kFlagStoredLoadingBehavior);
    material->SetLoadingBehavior(0);
    SubstanceInput& colour = material->GetInputs()[0];
    colour.flags = 0x6;
    colour.alteredTexturesUID = {5, 3};
    colour.enumValues = {{4, "four"}};
    DynamicArray<uint8_t> buffer;
    ASSERT_TRUE(WriteObjectToBuffer(*material, buffer, 0));
    EXPECT_FALSE(material->GetFlags() & ProceduralMaterial::kFlagInputChangedDeferred) << "cleared after writing";
    EXPECT_EQ(material->GetPrototypeName(), material->GetName()) << "an empty prototype takes the name";

    ProceduralMaterial* copy = MakeMaterial("Copy");
    copy->GetInputs().resize(9); // surplus inputs go
    ASSERT_TRUE(ReadObjectFromBuffer(*copy, buffer, 0));
    EXPECT_EQ(copy->GetLoadingBehavior(), 0) << "the stored behaviour replaces the seeded one";
    EXPECT_EQ(copy->GetFlags(), uint32_t(ProceduralMaterial::kFlagAnimated)) << "0x1 and 0x10000 are not kept";
    ASSERT_EQ(copy->GetInputs().size(), 4u);
    EXPECT_EQ(copy->GetInputs()[0].flags, 0xAu);
    EXPECT_EQ(copy->GetInputs()[0].alteredTexturesUID, (std::set<uint32_t>{3, 5}));
    EXPECT_EQ(copy->GetInputs()[0].enumValues.at(0).text, "four");
    EXPECT_EQ(copy->GetInputs()[2].value.scalar[1], 3.0f);
    EXPECT_EQ(copy->GetTextureReferences(), material->GetTextureReferences());
    EXPECT_EQ(copy->GetPackageReference(), material->GetPackageReference());
    EXPECT_EQ(copy->GetPrototypeName(), material->GetName());

    // A texture's stored form; a stored "Format" above 3 reads as 0.
    ProceduralTexture* texture = material->GetTextures()[1];
    texture->SetAlphaSourceUID(0x0000001500000016ull);
    texture->GetBakedData() = {1, 2, 3};
    texture->GetBakedParameters() = ProceduralTextureParameters{1, 1, 1, 4};
    DynamicArray<uint8_t> textureBuffer;
    ASSERT_TRUE(WriteObjectToBuffer(*texture, textureBuffer, 0));
    ProceduralTexture* read = MakeTexture(99, 0);
    ASSERT_TRUE(ReadObjectFromBuffer(*read, textureBuffer, 0));
    EXPECT_EQ(read->GetSubstanceTextureUID(), texture->GetSubstanceTextureUID());
    EXPECT_EQ(read->GetAlphaSourceUID(), 0x0000001500000016ull);
    EXPECT_EQ(read->GetType(), 2);
    EXPECT_EQ(read->GetBakedData(), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(read->GetBakedParameters(), (ProceduralTextureParameters{1, 1, 1, 4}));
    EXPECT_EQ(read->GetSubstanceMaterialPPtr(), texture->GetSubstanceMaterialPPtr());
}

// A texture records only the first material that resolves it; the one it records can go first while another
// still lists it, and the texture must then neither reach the dead material nor stop the processing system.
TEST_F(ProceduralMaterialTest, ATextureOutlivingItsMaterialNoLongerReachesIt) {
    ProceduralMaterial* first = MakeMaterial("First");
    ProceduralMaterial* second = MakeMaterial("Second");
    second->GetTextureReferences() = first->GetTextureReferences();
    second->ResolveReferences(false);
    ProceduralTexture* shared = first->GetTextures()[0];
    ASSERT_EQ(shared->GetSubstanceMaterial(), first);

    m_Objects.erase(std::find(m_Objects.begin(), m_Objects.end(), first));
    DestroySingleObject(first);
    EXPECT_EQ(shared->GetSubstanceMaterial(), nullptr);

    // The next material to resolve it is recorded; destroying the texture removes that one from the system, and
    // no material that lists the texture keeps it, nor a finished job an image for it.
    second->ResolveReferences(false);
    EXPECT_EQ(shared->GetSubstanceMaterial(), second);
    ProceduralMaterial* third = MakeMaterial("Third");
    third->GetTextureReferences() = second->GetTextureReferences();
    third->ResolveReferences(false);
    auto* finished = new SubstanceJob(third);
    finished->textures[shared].pixels = static_cast<uint8_t*>(std::malloc(4));
    GetSubstanceSystem()->PauseWorker(true);
    GetSubstanceSystem()->AddResultJob(finished);
    m_Objects.erase(std::find(m_Objects.begin(), m_Objects.end(), shared));
    DestroySingleObject(shared);
    EXPECT_EQ(second->GetTextures()[0], nullptr);
    EXPECT_EQ(third->GetTextures()[0], nullptr);
    EXPECT_TRUE(second->GetFlags() & ProceduralMaterial::kFlagRemoved);
    EXPECT_TRUE(finished->textures.empty());
    GetSubstanceSystem()->Update(false);
    EXPECT_EQ(GetSubstanceSystem()->GetResultJobCount(), 0u);
    GetSubstanceSystem()->PauseWorker(false);
}

TEST_F(ProceduralMaterialTest, ThePackageStoresItsAssemblyButNotItsKeptLinks) {
    m_Archive->SetName("Package");
    DynamicArray<uint8_t> buffer;
    ASSERT_TRUE(WriteObjectToBuffer(*m_Archive, buffer, 0));
    SubstanceArchive* read = SubstanceArchive::CreateFromCode("proctex 1\n");
    m_Objects.push_back(read);
    const uint8_t linked[4] = {1, 2, 3, 4};
    ASSERT_TRUE(read->StoreLinkedData("Proto", linked, 4));
    ASSERT_TRUE(ReadObjectFromBuffer(*read, buffer, 0));
    EXPECT_EQ(std::string(read->GetName()), "Package");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(read->GetBytes()), read->GetByteCount()), kProcPackage);
    EXPECT_FALSE(read->HasLinkedData("Proto")) << "a link of the old graph is not reused";
    // The same bytes again keep what was linked from them.
    ASSERT_TRUE(read->StoreLinkedData("Proto", linked, 4));
    ASSERT_TRUE(ReadObjectFromBuffer(*read, buffer, 0));
    EXPECT_TRUE(read->HasLinkedData("Proto"));

    // A package going away is forgotten by the materials that resolved it: a later link finds none.
    ProceduralMaterial* material = MakeMaterial("P");
    material->GetPackageReference() = PPtr<SubstanceArchive>(read);
    material->ResolveReferences(false);
    ASSERT_EQ(material->GetPackage(), read);
    m_Objects.erase(std::find(m_Objects.begin(), m_Objects.end(), read));
    DestroySingleObject(read);
    EXPECT_EQ(material->GetPackage(), nullptr);
    PackSubstances({material});
    EXPECT_TRUE(material->IsBroken());
}

TEST_F(ProceduralMaterialTest, OnTheLoadingThreadAReferenceOfAnotherClassResolvesAsNone) {
    ProceduralMaterial* material = MakeMaterial("R");
    material->GetTextureReferences()[1] = PPtr<ProceduralTexture>::FromInstanceID(m_Archive->GetInstanceID());
    LogCapture log;
    material->ResolveReferences(true);
    EXPECT_TRUE(material->IsBroken());
    EXPECT_EQ(material->GetTextureReferences()[1].GetInstanceID(), 0) << "cleared";
    EXPECT_EQ(material->GetPackage(), m_Archive);
    EXPECT_FALSE(log.Contains("not the expected")) << "taken as none, not reported";
}

TEST_F(ProceduralMaterialTest, AnimationUpdatesAtTheMaterialsRate) {
    ProceduralMaterial* material = MakeMaterial("Anim");
    material->GetInputs().push_back(MakeProcInput("$time", 0, 30));
    struct Step {
        float time;
        bool updates;
    };
    const Step steps[] = {{1.0f, false}, {1.02f, false}, {1.04f, false}, {1.05f, true}, {0.5f, true}};
    for (const Step& step : steps) {
        material->SetLastAnimationTime(step.time == 0.5f ? 1.05f : 1.0f);
        material->FindInput("$time")->value.scalar[0] = -1;
        material->UpdateAnimation(step.time);
        EXPECT_EQ(material->FindInput("$time")->value.scalar[0] != -1, step.updates) << step.time;
    }
    material->SetAnimationUpdateRate(0);
    material->SetLastAnimationTime(0);
    material->FindInput("$time")->value.scalar[0] = -1;
    material->UpdateAnimation(5.0f);
    EXPECT_EQ(material->FindInput("$time")->value.scalar[0], -1.0f);
}

} // namespace

// Reloading every texture (a device reset) leaves procedural textures to their materials, which generate them again
// instead of uploading the placeholder a plain reload would.
TEST_F(ProceduralMaterialTest, ReloadingAllTexturesRegeneratesProceduralOnes) {
    ProceduralMaterial* material = MakeMaterial("Gen");
    material->AwakeFromLoad(kDidLoadFromDisk);
    GetSubstanceSystem()->WaitFinished(nullptr);
    ASSERT_FALSE(material->IsBroken());
    ProceduralTexture* solid = material->GetTextures()[0];
    ASSERT_EQ(solid->GetUploadState(), ProceduralTexture::kUploadGenerated);
    m_Device->uploads.clear();
    Texture::ReloadAll(true, true, false);
    GetSubstanceSystem()->WaitFinished(nullptr);
    EXPECT_EQ(solid->GetUploadState(), ProceduralTexture::kUploadGenerated);
    ASSERT_EQ(m_Device->uploads.size(), 2u) << "both outputs generated again";
}
