// Shader resolution: sub-shader choice by LOD, rendering path and support, queues, fallbacks, UsePass and
// dependencies, and the shader asset's fall back to the error shader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/gfx/threaded/GfxDeviceClient.h"
#include "engine/player/PlayerHooks.h"
#include "engine/serialize/ObjectTransferRegistry.h"
#include "engine/serialize/PPtrRemapTransfer.h"
#include "engine/serialize/SerializeFlags.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/ShaderBuild.h"
#include "engine/shaders/ShaderClasses.h"
#include "engine/shaders/ShaderKeywords.h"
#include "engine/shaders/ShaderRuntime.h"
#include "engine/shaders/ShaderTags.h"
#include "tests/engine/shaders/ShaderTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

class ShaderResolutionTest : public ShaderRuntimeTest {
protected:
    void TearDown() override {
        m_Shaders.clear();
        ShaderRuntimeTest::TearDown();
    }
    // A shader from text, listed by name for lookups.
    ::Shader* Make(const std::string& text) {
        m_Shaders.push_back(NewShader());
        ::Shader* shader = m_Shaders.back().get();
        shader->SetText(text);
        GetScriptMapper().AddShader(shader);
        return shader;
    }
    std::vector<OwnedObject<::Shader>> m_Shaders;
};

std::string LightModePass(const char* mode) {
    return std::string("Pass { Tags { \"LightMode\" = \"") + mode + "\" } }";
}

} // namespace

TEST(RenderQueue, NamesAndOffsets) {
    const struct {
        const char* text;
        bool ok;
        int queue;
    } table[] = {
        {"Transparent+1", true, 3001}, {"Geometry-10", true, 1990}, {"AlphaTest", true, 2450},
        {"overlay", true, 4000},       {"Transparent-1", true, 2999}, {"geometry", true, 2000},
        {"Background", true, 1000},    {"Geometry+x", false, 0},      {"Queue5", false, 0},
        {"Geometryish", false, 0},     {"", false, 0},
    };
    for (const auto& row : table) {
        int queue = -7;
        EXPECT_EQ(Tincture::ParseRenderQueue(row.text, &queue), row.ok) << row.text;
        EXPECT_EQ(queue, row.ok ? row.queue : -7) << row.text;
    }
}

TEST_F(ShaderResolutionTest, ActiveSubShaderFollowsTheLodLimit) {
    const std::string text = "Shader \"L\" { SubShader { LOD 300 Pass { } } SubShader { LOD 100 Pass { } } }";
    Tincture::SetGlobalMaximumShaderLOD(200);
    EXPECT_EQ(Make(text)->GetActiveSubShaderIndex(), 1);
    Tincture::SetGlobalMaximumShaderLOD(50);
    EXPECT_EQ(Make(text)->GetActiveSubShaderIndex(), 0); // none within the limit
    Tincture::SetGlobalMaximumShaderLOD(INT_MAX);
    ::Shader* own = Make(text);
    own->GetParsedForm()->maximumLOD = 150;
    own->PostParse();
    EXPECT_EQ(own->GetActiveSubShaderIndex(), 1);
}

TEST_F(ShaderResolutionTest, OneSubShaderPerRenderingPath) {
    // Paths: 0 vertex-lit, 1 vertex-lightmapped, 2 forward, 3 pre-pass.
    ::Shader* a = Make("Shader \"P1\" { SubShader { " + LightModePass("ForwardBase") + " } SubShader { " +
                       LightModePass("Vertex") + LightModePass("ForwardBase") + " } }");
    const Tincture::Shader& pa = *a->GetParsedForm();
    EXPECT_EQ(pa.chosenSubShader[0], 1);
    EXPECT_EQ(pa.chosenSubShader[2], 0);
    ::Shader* b = Make("Shader \"P2\" { SubShader { " + LightModePass("Vertex") + " } SubShader { " +
                       LightModePass("VertexLM") + LightModePass("ForwardBase") + LightModePass("PrepassBase") +
                       " } }");
    const Tincture::Shader& pb = *b->GetParsedForm();
    EXPECT_EQ(pb.chosenSubShader[0], 0);
    EXPECT_EQ(pb.chosenSubShader[1], 1); // path 1 is exempt
    EXPECT_EQ(pb.chosenSubShader[2], -1);
    EXPECT_EQ(pb.chosenSubShader[3], -1);
    // An ALWAYS pass alone serves paths 0 and 2; Lighting On without a tag is a vertex-lit pass.
    ::Shader* c = Make("Shader \"P3\" { SubShader { Pass { } } SubShader { Pass { Lighting On } } }");
    EXPECT_EQ(c->GetParsedForm()->subShaders[0]->renderPaths, 5u);
    EXPECT_EQ(c->GetParsedForm()->subShaders[1]->renderPaths, 1u);
}

TEST_F(ShaderResolutionTest, QueueProjectorAndLightModeTags) {
    ::Shader* s = Make("Shader \"Q\" { SubShader { Tags { \"Queue\" = \"Transparent+1\" \"IgnoreProjector\" = \"true\" }"
                       " Pass { Tags { \"LightMode\" = \"shadowcaster\" \"RequireOptions\" = \"softvegetation\" } } } }");
    EXPECT_EQ(s->GetParsedForm()->renderQueue, 3001);
    EXPECT_TRUE(s->GetParsedForm()->ignoreProjector);
    EXPECT_EQ(s->GetParsedForm()->subShaders[0]->renderQueue, 3001);
    Tincture::Pass* caster = s->GetShadowCasterPass();
    ASSERT_NE(caster, nullptr);
    EXPECT_EQ(caster->GetLightMode(), 8);
    EXPECT_EQ(caster->GetLightModeAndOptions() & 1u, 1u);

    LogCapture log;
    ::Shader* bad = Make("Shader \"Q2\" { SubShader { Tags { \"Queue\" = \"Queue5\" \"IgnoreProjector\" = \"True\" }"
                         " Pass { Tags { \"LightMode\" = \"ForwardAdd2\" } } } }");
    EXPECT_EQ(bad->GetParsedForm()->renderQueue, 2000);
    EXPECT_TRUE(log.Contains("Undefined Queue: 'Queue5'"));
    EXPECT_TRUE(log.Contains("Invalid lightMode: ForwardAdd2"));
    // Tag texts are one registry without regard to case: "True" is the text "true" was first seen as.
    EXPECT_TRUE(bad->GetParsedForm()->ignoreProjector);
}

TEST_F(ShaderResolutionTest, FallbackAppendsSubShadersSharingTheirPasses) {
    ::Shader* base = Make("Shader \"Base\" { SubShader { Pass { Name \"ONE\" } Pass { Name \"one\" } } }");
    ::Shader* mid = Make("Shader \"Mid\" { SubShader { Pass { } } Fallback \"Base\" }");
    ::Shader* top = Make("Shader \"Top\" { SubShader { Pass { } } Fallback \"Mid\" }");
    ASSERT_EQ(top->GetParsedForm()->subShaders.size(), 3u);
    Tincture::Pass* shared = base->GetParsedForm()->subShaders[0]->passes[0];
    EXPECT_EQ(top->GetParsedForm()->subShaders[2]->passes[0], shared);
    EXPECT_EQ(shared->GetRefCount(), 3); // base, mid's copy, top's copy
    EXPECT_EQ(mid->GetDependencies().size(), 1u);

    LogCapture log;
    ::Shader* lost = Make("Shader \"Lost\" { SubShader { Pass { } } Fallback \"Nowhere\" }");
    EXPECT_EQ(lost->GetParsedForm()->subShaders.size(), 1u);
    EXPECT_TRUE(log.Contains("Shader 'Lost': fallback shader 'Nowhere' not found\n"));
    ::Shader* self = Make("Shader \"Self\" { SubShader { Pass { } } Fallback \"Self\" }");
    EXPECT_TRUE(self->GetParsedForm()->fallbackName.empty());
    bool warned = false;
    for (const auto& e : self->GetErrors().GetErrors())
        warned |= e.warning && e.message == "can't fallback to the same shader name 'Self'" && e.line == 0;
    EXPECT_TRUE(warned);
    ::Shader* dep = Make("Shader \"Dep\" { SubShader { Pass { } } Dependency \"Extra\" = \"Missing\" }");
    EXPECT_TRUE(dep->IsSupported());
    EXPECT_TRUE(log.Contains("Shader 'Dep': dependency 'Extra' shader 'Missing' not found\n"));
}

// The reference walk of a shader visits the shaders its lookups found, those a code-made shader's fallback added
// at run time included; with write back, the shader looks up in the remapped list.
TEST_F(ShaderResolutionTest, TheReferenceWalkVisitsTheDependenciesFoundAtRunTime) {
    ::Shader* base = Make("Shader \"Base\" { SubShader { Pass { } } }");
    ::Shader* other = Make("Shader \"Other\" { SubShader { Pass { } } }");
    ::Shader* mid = Make("Shader \"Mid\" { SubShader { Pass { } } Fallback \"Base\" }");
    ASSERT_EQ(mid->GetDependencies(), std::vector<::Shader*>{base});
    struct Remap : GenerateIDFunctor {
        int32_t GenerateInstanceID(int32_t id, int32_t) override {
            seen.push_back(id);
            return answer != 0 ? answer : id;
        }
        std::vector<int32_t> seen;
        int32_t answer = 0;
    } remap;
    RegisterShaderTransfers();
    PPtrRemapTransfer collect(kNoTransferFlags, false, &remap);
    TransferObject(*mid, collect);
    EXPECT_EQ(remap.seen, std::vector<int32_t>{base->GetInstanceID()});
    remap.answer = other->GetInstanceID();
    PPtrRemapTransfer rewrite(kNoTransferFlags, true, &remap);
    TransferObject(*mid, rewrite);
    EXPECT_EQ(mid->GetDependencies(), std::vector<::Shader*>{other});
}

// Programs created while a shader is parsed report that shader's name, read from its declaration, not the name of
// the shader parsed before it.
TEST_F(ShaderResolutionTest, ProgramsMadeDuringAParseCarryTheNameOfTheShaderBeingLoaded) {
    struct NamingDevice : ShaderTestDevice {
        NamingDevice() {
            m_Renderer = kGfxRendererOpenGLES20;
            compileEveryText = true;
        }
        GpuProgram* CreateGpuProgram(const std::string& source, GpuProgramCreateInfo& output) override {
            names.push_back(GetGpuProgramShaderName());
            return ShaderTestDevice::CreateGpuProgram(source, output);
        }
        std::vector<std::string> names;
    };
    auto* device = new NamingDevice();
    SetGfxDevice(device); // frees the one before
    m_Device = device;
    const std::string pass = "SubShader { Pass { Program \"vp\" { SubProgram \"gles \" { \"!!GLES\n"
                             "#ifdef VERTEX\nvoid main() { gl_Position = vec4(0.0); }\n#endif\n\" } } } }";
    Make("Shader \"First\" { " + pass + " }");
    Make("Shader \"Second\" { " + pass + " }");
    EXPECT_EQ(device->names, (std::vector<std::string>{"First", "Second"}));
}

TEST_F(ShaderResolutionTest, UsePassTakesEveryPassOfThatNameOrDropsTheSubShader) {
    Make("Shader \"Lib/Base\" { SubShader { Pass { Name \"Shadow\" } Pass { Name \"Other\" } Pass { Name \"shadow\" } } }");
    ::Shader* user = Make("Shader \"U\" { SubShader { UsePass \"Lib/Base/SHADOW\" Pass { } } }");
    ASSERT_EQ(user->GetParsedForm()->subShaders.size(), 1u);
    EXPECT_EQ(user->GetParsedForm()->subShaders[0]->passes.size(), 3u); // both SHADOW passes and its own
    EXPECT_EQ(user->GetParsedForm()->subShaders[0]->passCount, 3);

    const struct {
        const char* usePass;
        bool reported;
    } dropped[] = {
        {"Lib/Base/shadow", false}, // pass names are stored upper-cased and compared exactly
        {"Lib/Nothing/SHADOW", false},
        {"SHADOW", true},
        {"/SHADOW", true},
    };
    for (const auto& row : dropped) {
        SCOPED_TRACE(row.usePass);
        ::Shader* s = Make(std::string("Shader \"D\" { SubShader { UsePass \"") + row.usePass +
                           "\" } SubShader { Pass { } } }");
        EXPECT_EQ(s->GetParsedForm()->subShaders.size(), 1u);
        bool found = false;
        for (const auto& e : s->GetErrors().GetErrors())
            found |= e.line == -1 &&
                     e.message == std::string("UsePass: unable to separate shader/passname part in '") + row.usePass + "'";
        EXPECT_EQ(found, row.reported);
    }
    // A shader part longer than 255 characters is refused with the same message.
    const std::string longName = std::string(300, 'x') + "/SHADOW";
    ::Shader* s = Make("Shader \"Long\" { SubShader { UsePass \"" + longName + "\" } SubShader { Pass { } } }");
    EXPECT_EQ(s->GetParsedForm()->subShaders.size(), 1u);
    EXPECT_TRUE(s->GetErrors().HasErrors());
}

TEST_F(ShaderResolutionTest, UnsupportedSubShadersAreDroppedAndAnEmptyResultFallsBackToTheErrorShader) {
    LogCapture log;
    GetDeviceCaps().hasFixedFunction = false;
    // Without fixed function a pass without programs is removed; shadow passes may stay alone.
    ::Shader* a = Make("Shader \"N\" { SubShader { Pass { Name \"p\" } " + LightModePass("ShadowCaster") +
                       " } SubShader { Pass { } } }");
    ASSERT_TRUE(a->IsSupported());
    EXPECT_TRUE(a->SetText(a->GetText()));
    ASSERT_EQ(a->GetParsedForm()->subShaders.size(), 1u);
    // The only sub-shader kept its shadow pass, so the error shader's pass is put in front of it.
    EXPECT_TRUE(log.Contains("Unsupported: 'N' - Pass 'P' has no shader programs"));
    EXPECT_TRUE(log.Contains("Unsupported: 'N' - Pass 'P' removed.\n"));
    EXPECT_TRUE(a->GetParsedForm()->subShaders[0]->onlyShadowPassesLeft);

    ::Shader* b = Make("Shader \"M\" { SubShader { Pass { } } }");
    EXPECT_FALSE(b->IsSupported());
    EXPECT_FALSE(b->SetText("Shader \"M\" { SubShader { Pass { } } }")) << "the answer is whether the form is its own";
    EXPECT_EQ(b->GetParsedForm(), ::Shader::GetDefault()->GetParsedForm());
    EXPECT_TRUE(log.Contains("Unsupported: 'M' - All passes removed\n"));
    EXPECT_TRUE(log.Contains("Unsupported: 'M' - Setting to default shader.\n"));
    bool warned = false;
    for (const auto& e : b->GetErrors().GetErrors())
        warned |= e.warning && e.message == "No subshaders can run on this graphics card" && e.line == -1;
    EXPECT_TRUE(warned);
    ::Shader* off = Make("Shader \"M2\" { SubShader { Pass { } } Fallback Off }");
    EXPECT_FALSE(off->IsSupported());
    EXPECT_TRUE(off->GetErrors().Empty());

    // A parse error keeps the name read so far.
    ::Shader* broken = Make("Shader \"Broken\" { SubShader { Pass { ZTest Front } } }");
    EXPECT_STREQ(broken->GetName(), "Broken");
    EXPECT_FALSE(broken->IsSupported());

    // The error shader's own form is the shared error form: it is not "supported" either.
    EXPECT_FALSE(::Shader::GetDefault()->IsSupported());
}

// Destroying the error shader leaves the shared form to the shaders on it; the next error shader's form takes its
// place for them, so they stay unsupported and keep drawing with the error passes.
TEST_F(ShaderResolutionTest, DestroyingTheErrorShaderLeavesItsFormToTheShadersOnIt) {
    LogCapture log;
    ::Shader* errorShader = ::Shader::GetDefault();
    ASSERT_NE(errorShader, nullptr);
    ASSERT_NE(errorShader->GetParsedForm(), nullptr);
    ::Shader* broken = Make("Shader \"Broken\" { SubShader { Pass { ZTest Front } } }");
    ::Shader* fine = Make("Shader \"Fine\" { SubShader { Pass { } } }");
    ASSERT_FALSE(broken->IsSupported());
    ASSERT_EQ(broken->GetParsedForm(), errorShader->GetParsedForm());
    DestroySingleObject(errorShader);
    ASSERT_NE(broken->GetParsedForm(), nullptr);
    ::Shader* again = ::Shader::GetDefault();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(broken->GetParsedForm(), again->GetParsedForm());
    EXPECT_FALSE(broken->IsSupported());
    EXPECT_TRUE(fine->IsSupported());
}

// Shutdown of the shader class frees the built-in shaders and the shared error form, then shuts the shader
// language's runtime down (its registries go: a keyword registered before is gone).
TEST_F(ShaderResolutionTest, TheShaderClassCleanupShutsTheRuntimeDown) {
    ASSERT_NE(::Shader::GetDefault(), nullptr);
    ShaderKeyword::Create("CLEANED_UP");
    ASSERT_GT(ShaderKeyword::GetRegisteredCount(), 0);
    ::Shader::CleanupClass();
    EXPECT_EQ(ShaderKeyword::GetRegisteredCount(), 0);
    Tincture::InitializeGlobalProperties(); // the fixture's shutdown runs again
}

// Cleanup frees the shared error form (a shader on it is left with none). Making a shader never loads the error
// shader: until start-up's GetDefault has it, a new shader starts with no form and a parse that fails leaves it with
// none. While the built-in resources cannot give it, GetDefault answers null and asks again on each call.
TEST_F(ShaderResolutionTest, WithoutTheBuiltinErrorShaderShadersHaveNoFormAndGetDefaultAsksAgain) {
    LogCapture log;
    ASSERT_NE(::Shader::GetDefault(), nullptr); // as start-up loads it
    const char* brokenText = "Shader \"Broken\" { SubShader { Pass { ZTest Front } } }";
    ::Shader* broken = Make(brokenText);
    ASSERT_NE(broken->GetParsedForm(), nullptr);
    ::Shader::CleanupClass();
    EXPECT_EQ(broken->GetParsedForm(), nullptr);
    EXPECT_EQ(Make(brokenText)->GetParsedForm(), nullptr) << "the error shader can be had but no one asked";
    const BuiltinResourceLookup lookup = GetBuiltinResourceLookup();
    SetBuiltinResourceLookup(nullptr);
    EXPECT_EQ(::Shader::GetDefault(), nullptr);
    OwnedObject<::Shader> made(NewShader());
    EXPECT_EQ(made->GetParsedForm(), nullptr);
    ::Shader* early = Make(brokenText);
    EXPECT_EQ(early->GetParsedForm(), nullptr);
    EXPECT_EQ(::Shader::GetDefault(), nullptr);
    SetBuiltinResourceLookup(lookup);
    ::Shader* error = ::Shader::GetDefault();
    ASSERT_NE(error, nullptr);
    EXPECT_NE(error->GetParsedForm(), nullptr);
    EXPECT_EQ(Make(brokenText)->GetParsedForm(), error->GetParsedForm());
}

TEST_F(ShaderResolutionTest, FailedShadersAreReplacedOnceAtTheEndOfTheFrame) {
    ::Shader* s = Make("Shader \"F\" { SubShader { Pass { } } }");
    ASSERT_TRUE(s->IsSupported());
    ::Shader::QueueForErrorShader(s);
    ::Shader::QueueForErrorShader(s);
    {
        auto gone = NewShader();
        ::Shader::QueueForErrorShader(gone.get());
    }
    // A queued shader that is gone is not another shader made later (perhaps at its address).
    int32_t goneID = 0;
    {
        auto gone = NewShader();
        goneID = gone->GetInstanceID();
        ::Shader::QueueForErrorShader(gone.get());
    }
    ::Shader* after = Make("Shader \"H\" { SubShader { Pass { } } }");
    ASSERT_NE(after->GetInstanceID(), goneID);
    ::Shader::ReplaceFailedShadersWithErrorShader();
    EXPECT_FALSE(s->IsSupported());
    EXPECT_TRUE(after->IsSupported());

    // The player loop's end-of-frame step is this replacement.
    ::Shader* late = Make("Shader \"G\" { SubShader { Pass { } } }");
    ::Shader::QueueForErrorShader(late);
    ASSERT_NE(GetPlayerHooks().replaceFailedShaders, nullptr);
    GetPlayerHooks().replaceFailedShaders();
    EXPECT_FALSE(late->IsSupported());
}

TEST(CombinerDecoder, WordsDecodeToOperationsSourcesAndModifiers) {
    const struct {
        uint32_t word;
        bool lerpSwitch;
        int operation;
        int sources[3];
        int modifiers[3];
        int scale;
    } table[] = {
        {0x01010000u, true, 0, {1, 0, 0}, {0, 0, 0}, 1},
        {0x01050004u, true, 0, {1, 0, 0}, {1, 1, 0}, 1},
        {0x00008000u, true, 5, {0, 0, 0}, {0, 0, 1}, 0},
        {0x0101C203u, true, 10, {1, 3, 2}, {0, 0, 1}, 1},
        {0x0101C203u, false, 5, {1, 3, 2}, {0, 0, 1}, 1},
        {0x0101A200u, true, 8, {1, 0, 2}, {0, 0, 1}, 1},
        {0x0101E200u, true, 9, {1, 0, 2}, {0, 0, 1}, 1},
        {0x02010100u, true, 1, {1, 0, 0}, {0, 0, 0}, 2},
        {0x01090000u, true, 0, {1, 0, 0}, {2, 0, 0}, 1},
    };
    for (const auto& row : table) {
        int operation = -1, sources[3] = {-1, -1, -1}, modifiers[3] = {-1, -1, -1}, scale = -1;
        Tincture::DecodeCombinerWord(row.word, &operation, sources, modifiers, &scale, row.lerpSwitch);
        SCOPED_TRACE(row.word);
        EXPECT_EQ(operation, row.operation);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(sources[i], row.sources[i]) << i;
            EXPECT_EQ(modifiers[i], row.modifiers[i]) << i;
        }
        EXPECT_EQ(scale, row.scale);
    }
}

// A device reset drops every shader's own parsed form (the shared error form stays where it is) and parses the
// texts again; materials then carry hashes of the new parse.
TEST_F(ShaderResolutionTest, RecreatingAllShadersParsesTheirTextsAgainAndRehashesMaterials) {
    ASSERT_NE(::Shader::GetDefault(), nullptr); // as start-up loads it
    ::Shader* own = Make("Shader \"R\" { SubShader { Pass { } } }");
    ::Shader* failed = Make("Shader \"Q\" { SubShader { Pass { } } }");
    ::Shader::QueueForErrorShader(failed);
    ::Shader::ReplaceFailedShadersWithErrorShader();
    ASSERT_TRUE(own->IsSupported());
    ASSERT_FALSE(failed->IsSupported());
    OwnedObject<Material> material(Material::CreateMaterial(own, 0));
    const uint32_t before = material->GetStateKeyHash();

    std::vector<::Shader*> listed;
    ::Shader::UnloadAllShaders(listed);
    EXPECT_NE(std::find(listed.begin(), listed.end(), own), listed.end());
    EXPECT_EQ(own->GetParsedForm(), nullptr);
    EXPECT_EQ(failed->GetParsedForm(), ::Shader::GetDefault()->GetParsedForm());
    ::Shader::ReloadAllShaders(listed);
    EXPECT_TRUE(own->IsSupported());
    EXPECT_TRUE(failed->IsSupported()) << "a failed shader gets another chance after a reset";
    // The error shader's form is the shared error form.
    EXPECT_FALSE(::Shader::GetDefault()->IsSupported());

    // The text changed behind the shader: the next reset parses it and the material follows.
    own->SetScript("Shader \"R\" { SubShader { Pass { Blend [_Src] Zero } } }");
    ::Shader::RecreateAllShaders();
    ASSERT_TRUE(own->IsSupported());
    EXPECT_EQ(own->GetParsedForm()->usedProperties.size(), 1u);
    EXPECT_NE(material->GetStateKeyHash(), before);
}

// The caster pass a sub-shader draws with: its own, else the shader's first caster anywhere, and none when the
// sub-shader forbids casting.
// The light-mode tag's ID is remembered; a tag registry built again (its IDs in another order) is read anew.
TEST_F(ShaderResolutionTest, TheRememberedLightModeTagFollowsARebuiltTagRegistry) {
    EXPECT_NE(Make("Shader \"L1\" { SubShader { " + LightModePass("ShadowCaster") + " } }")->GetShadowCasterPass(),
              nullptr);
    ShaderTag::Clear();
    ShaderTag::GetID("SomethingFirst");
    ::Shader* again = Make("Shader \"L2\" { SubShader { Pass { } " + LightModePass("ShadowCollector") + " } }");
    EXPECT_EQ(again->GetShadowCasterPass(), nullptr);
    EXPECT_EQ(again->GetShadowCollectorPass(), again->GetParsedForm()->subShaders[0]->passes[1]);
}

TEST_F(ShaderResolutionTest, TheShadowCasterPassToUseFallsBackToTheShadersAndHonoursForceNoShadowCasting) {
    ::Shader* s = Make("Shader \"C\" {\n"
                       "  SubShader { Pass { } }\n"
                       "  SubShader { Pass { } " + LightModePass("ShadowCaster") + LightModePass("ShadowCollector") +
                       " }\n"
                       "  SubShader { Tags { \"ForceNoShadowCasting\" = \"true\" } " + LightModePass("ShadowCaster") +
                       " }\n"
                       "  SubShader { Tags { \"ForceNoShadowCasting\" = \"TRUE\" } " + LightModePass("ShadowCaster") +
                       " }\n"
                       "}");
    ASSERT_EQ(s->GetParsedForm()->subShaders.size(), 4u);
    EXPECT_EQ(s->GetShadowCasterPassToUse(3), nullptr) << "the value in any case";
    const auto& subShaders = s->GetParsedForm()->subShaders;
    EXPECT_EQ(s->GetShadowCasterPassToUse(1), subShaders[1]->passes[1]);
    EXPECT_EQ(s->GetShadowCasterPassToUse(0), subShaders[1]->passes[1]) << "the shader's caster";
    EXPECT_EQ(s->GetShadowCasterPassToUse(2), nullptr);
    EXPECT_EQ(s->GetShadowCollectorPassToUse(0), subShaders[1]->passes[2]);
    EXPECT_EQ(s->GetShadowCollectorPassToUse(2), subShaders[1]->passes[2]);

    OwnedObject<Material> material(Material::CreateMaterial(s, 0));
    EXPECT_NE(material->SetShadowCasterPass(0), nullptr);
    EXPECT_EQ(material->SetShadowCasterPass(2), nullptr);
    EXPECT_NE(material->SetShadowCollectorPassWithShader(s, 2), nullptr);
}

// Several shaders under one name: the last ordinary one wins; one carrying the engine's own hide flags (13) only
// when it comes first and no ordinary one follows.
TEST_F(ShaderResolutionTest, TheEnginesOwnShadersGiveWayToOrdinaryOnesOfTheSameName) {
    ::Shader* first = Make("Shader \"Twin\" { SubShader { Pass { } } }");
    ::Shader* second = Make("Shader \"Twin\" { SubShader { Pass { } } }");
    second->SetHideFlags(kHideAndDontSave);
    EXPECT_EQ(GetScriptMapper().FindShader("Twin"), first);
    first->SetHideFlags(kHideAndDontSave);
    second->SetHideFlags(kHideNone);
    EXPECT_EQ(GetScriptMapper().FindShader("Twin"), second);
    second->SetHideFlags(kHideInHierarchy | kDontSave); // not all three: ordinary
    EXPECT_EQ(GetScriptMapper().FindShader("Twin"), second);
    EXPECT_EQ(GetScriptMapper().FindShader("twin"), nullptr);
}

// A pass's values hash covers what its program reads from the sheet, float properties as well as vectors and the
// texture bindings: two materials that differ only in a float (an alpha cut-off of a shadow caster) or in a texture
// must not share one hash.
TEST_F(ShaderResolutionTest, PassValuesHashTakesFloatAndVectorPropertiesOfItsProgram) {
    struct HashProgram : GpuProgram {
        void ApplyGpuProgram(const GpuProgramParameters*, const uint8_t*) override {}
    };
    auto params = std::make_unique<GpuProgramParameters>();
    params->AddVectorParam(0, GpuProgramParameters::kFloat, 1, "_Cutoff", -1);
    params->AddVectorParam(1, GpuProgramParameters::kFloat, 4, "_Color", -1);
    const int32_t buffer = Tincture::PropertyNameRegistry::Init("_Lights");
    params->AddHandleParam(0, buffer);
    params->AddTextureParam(0, 0, "_HashTex", kTexDim2D);
    auto* program = new Tincture::Program(1, kShaderFragment);
    program->AddSubProgram(std::make_unique<Tincture::SubProgram>(new HashProgram, std::move(params)), 0);
    Tincture::Pass pass(Tincture::Pass::kNormal);
    pass.state.SetProgram(kShaderFragment, program);
    program->Release();

    const int32_t cutoff = Tincture::PropertyNameRegistry::Init("_Cutoff");
    const int32_t color = Tincture::PropertyNameRegistry::Init("_Color");
    const int32_t texture = Tincture::PropertyNameRegistry::Init("_HashTex");
    auto hashWith = [&](float cut, float red, uint32_t handle = 0, int textureID = 5) {
        Tincture::PropertySheet sheet;
        sheet.SetFloat(cutoff, cut);
        sheet.SetVector4(color, red, 0, 0, 1);
        sheet.SetTextureWithID(texture, TextureID(textureID), 1, 1, 1.0f, 1.0f, 1.0f, 1.0f);
        if (handle != 0)
            sheet.SetHandle(buffer, handle);
        return pass.ComputeValuesHash(ShaderKeywordSet(), sheet);
    };
    EXPECT_NE(hashWith(0.5f, 1.0f, 0, 5), hashWith(0.5f, 1.0f, 0, 6));
    EXPECT_EQ(hashWith(0.5f, 1.0f), hashWith(0.5f, 1.0f));
    EXPECT_NE(hashWith(0.5f, 1.0f), hashWith(0.25f, 1.0f));
    EXPECT_NE(hashWith(0.5f, 1.0f), hashWith(0.5f, 0.5f));
    // A buffer parameter is the sheet's buffer handle, so two buffers give two hashes.
    EXPECT_NE(hashWith(0.5f, 1.0f, 7), hashWith(0.5f, 1.0f, 8));
    // The sub-program is the one chosen for the global keywords, through the program's choice cache.
    EXPECT_EQ(program->GetSearchCount(), 1);
}

// Applying a pass writes each buffer parameter as the handle the material's sheet holds, else the global sheet's.
// Through the device client the pass's sub-programs go to the client's SetShadersMainThread, which prepares their
// values itself: forwarded and over the worker's ring the real device gets the same handles.
TEST_F(ShaderResolutionTest, APassWritesItsBufferParametersFromTheSheets) {
    struct BufferProgram : GpuProgram {
        void ApplyGpuProgram(const GpuProgramParameters*, const uint8_t*) override {}
    };
    struct CountingClient : GfxDeviceClient {
        using GfxDeviceClient::GfxDeviceClient;
        void SetShadersMainThread(SubProgram* const programs[kShaderTypeCount],
                                  const Tincture::PropertySheet* sheet) override {
            ++calls;
            GfxDeviceClient::SetShadersMainThread(programs, sheet);
        }
        int calls = 0;
    };
    const int32_t own = Tincture::PropertyNameRegistry::Init("_OwnBuffer");
    const int32_t shared = Tincture::PropertyNameRegistry::Init("_SharedBuffer");
    Tincture::GetGlobalProperties().SetHandle(shared, 23);
    Tincture::PropertySheet sheet;
    sheet.SetHandle(own, 17);
    enum { kDirect, kForwarded, kThreaded };
    for (const int mode : {kDirect, kForwarded, kThreaded}) {
        SCOPED_TRACE(mode);
        auto* real = new ShaderTestDevice();
        CountingClient* client = mode == kDirect ? nullptr : new CountingClient(real, mode == kThreaded);
        SetGfxDevice(client != nullptr ? static_cast<GfxDevice*>(client) : real); // frees the device before
        m_Device = nullptr;
        auto params = std::make_unique<GpuProgramParameters>();
        params->AddHandleParam(0, own);
        params->AddHandleParam(1, shared);
        auto* program = new Tincture::Program(1, kShaderFragment);
        program->AddSubProgram(std::make_unique<Tincture::SubProgram>(new BufferProgram, std::move(params)), 0);
        {
            Tincture::Pass pass(Tincture::Pass::kNormal);
            pass.state.SetProgram(kShaderFragment, program);
            program->Release();
            pass.ApplyPass(0, sheet, ShaderKeywordSet{}, nullptr);
            if (client != nullptr) {
                client->Flush();
                EXPECT_EQ(client->calls, 1);
            }
            ASSERT_EQ(real->fragmentValues.size(), 8u);
            uint32_t handles[2];
            std::memcpy(handles, real->fragmentValues.data(), 8);
            EXPECT_EQ(handles[0], 17u);
            EXPECT_EQ(handles[1], 23u);
        }
        if (client != nullptr)
            client->Flush(); // the sub-program ends on the worker
    }
}

// A built pass's texture stages keep the parsed stage: its combiner words, its constant colour with whole 32-bit
// property IDs (built-in parameters sit above 2^30) and whether it had one.
TEST_F(ShaderResolutionTest, TextureStagesKeepTheirConstantColourAndItsFlag) {
    ::Shader* shader = Make("Shader \"K\" { SubShader { Pass { SetTexture [_MainTex] { ConstantColor (0.5, [_Time], "
                            "[_CosTime], 1) Combine texture * constant } SetTexture [_Detail] } } }");
    const auto& stages = shader->GetParsedForm()->subShaders[0]->passes[0]->textureStages;
    ASSERT_EQ(stages.size(), 2u);
    const int32_t time = Tincture::PropertyNameRegistry::Init("_Time");
    const int32_t cosTime = Tincture::PropertyNameRegistry::Init("_CosTime");
    ASSERT_GT(cosTime, time);
    EXPECT_TRUE(stages[0].hasConstantColor);
    EXPECT_EQ(stages[0].constantColor[0].value, 0.5f);
    EXPECT_EQ(stages[0].constantColor[0].nameID, -1);
    EXPECT_EQ(stages[0].constantColor[1].nameID, time);
    EXPECT_EQ(stages[0].constantColor[2].nameID, cosTime);
    EXPECT_FALSE(stages[1].hasConstantColor);
    EXPECT_EQ(stages[1].colorCombiner, 0x01010000u);
    EXPECT_EQ(stages[1].alphaCombiner, 0x01050004u);
    const TextureCombinerStage fresh;
    EXPECT_EQ(fresh.colorCombiner, 0x01010000u);
    EXPECT_EQ(fresh.alphaCombiner, 0x01050004u);
}

// Releasing a shader's device resources lets every pass of every sub-shader go of its programs.
TEST_F(ShaderResolutionTest, ReleasingDeviceResourcesReleasesThePassPrograms) {
    struct NoProgram : GpuProgram {
        void ApplyGpuProgram(const GpuProgramParameters*, const uint8_t*) override {}
    };
    ::Shader* shader = Make("Shader \"R\" { SubShader { Pass { } } SubShader { Pass { } } }");
    auto* program = new Tincture::Program(1, kShaderVertex);
    program->AddSubProgram(
        std::make_unique<Tincture::SubProgram>(new NoProgram, std::make_unique<GpuProgramParameters>()), 0);
    for (Tincture::SubShader* sub : shader->GetParsedForm()->subShaders)
        sub->passes[0]->state.SetProgram(kShaderVertex, program);
    ASSERT_EQ(program->GetRefCount(), 3);
    ASSERT_GT(shader->GetParsedForm()->subShaders[0]->passes[0]->state.GetDeviceStateCount(), 0u);
    EXPECT_TRUE(shader->ReleaseResources());
    EXPECT_EQ(program->GetRefCount(), 1);
    for (Tincture::SubShader* sub : shader->GetParsedForm()->subShaders) {
        EXPECT_EQ(sub->passes[0]->state.GetProgram(kShaderVertex), nullptr);
        // The render state's device objects went with them.
        EXPECT_EQ(sub->passes[0]->state.GetDeviceStateCount(), 0u);
    }
    program->Release();
    // Drawing with the pass again asks the device for its state objects anew.
    Tincture::Pass& pass = *shader->GetParsedForm()->subShaders[0]->passes[0];
    pass.ApplyPass(0, Tincture::GetGlobalProperties(), ShaderKeywordSet{}, shader);
    EXPECT_EQ(pass.state.GetDeviceStateCount(), 1u);
}

// A pass with a vertex program and no channel bindings of its own still builds the fixed-function ones: position,
// and the first UV set for each texture stage; a fragment program's textures are not added then.
TEST_F(ShaderResolutionTest, APassWithAVertexProgramBuildsItsBindingsWhenNoneAreGiven) {
    struct NoProgram : GpuProgram {
        void ApplyGpuProgram(const GpuProgramParameters*, const uint8_t*) override {}
    };
    auto* vertex = new Tincture::Program(1, kShaderVertex);
    vertex->AddSubProgram(
        std::make_unique<Tincture::SubProgram>(new NoProgram, std::make_unique<GpuProgramParameters>()), 0);
    Tincture::Pass pass(Tincture::Pass::kNormal);
    pass.state.SetProgram(kShaderVertex, vertex);
    vertex->Release();
    pass.textureStages.resize(1);
    Tincture::PropertySheet sheet;
    const uint32_t mask = pass.UpdateFlags(sheet);
    EXPECT_EQ(pass.channels.sources[1], kShaderChannelVertex);
    EXPECT_EQ(pass.channels.sources[5], kShaderChannelTexCoord0);
    EXPECT_NE(mask & (1u << kShaderChannelVertex), 0u);
    EXPECT_NE(mask & (1u << kShaderChannelTexCoord0), 0u);
    // Built once: a later sheet whose stage texture reflects a cube map (which would take the normal) changes nothing.
    const int32_t cubeTex = Tincture::PropertyNameRegistry::Init("_ReflectedCube");
    pass.textureStages[0].textureNameID = cubeTex;
    Tincture::PropertySheet reflecting;
    reflecting.AddTextureProperty(cubeTex, std::make_unique<Tincture::TexEnv>(-1, -1, kTexDimCUBE, 4));
    EXPECT_EQ(pass.UpdateFlags(reflecting), mask);
    EXPECT_EQ(pass.channels.sources[5], kShaderChannelTexCoord0);
    EXPECT_EQ(pass.channels.sources[3], 255);
}

// A program ends its variants through the device; its shadow flag follows the kept variants each time its channels
// are asked; the variant lookup's out flag is always 0.
TEST_F(ShaderResolutionTest, AProgramEndsItsVariantsThroughTheDeviceAndRecomputesItsShadowFlag) {
    struct NoProgram : GpuProgram {
        void ApplyGpuProgram(const GpuProgramParameters*, const uint8_t*) override {}
    };
    auto* program = new Tincture::Program(2, kShaderVertex);
    const int shadows = ShaderKeyword::Create("SHADOWS_SCREEN");
    program->AddSubProgram(
        std::make_unique<Tincture::SubProgram>(new NoProgram, std::make_unique<GpuProgramParameters>()), 0);
    EXPECT_FALSE(program->HasShadowVariant()); // not yet asked
    program->GetChannels();
    EXPECT_FALSE(program->HasShadowVariant());
    program->AddSubProgram(std::make_unique<Tincture::SubProgram>(new NoProgram, std::make_unique<GpuProgramParameters>()),
                           uint64_t(1) << shadows);
    program->GetChannels();
    EXPECT_TRUE(program->HasShadowVariant());
    int flag = 7;
    EXPECT_NE(program->GetSubProgram(0, &flag), nullptr);
    EXPECT_EQ(flag, 0);
    program->Release();
    EXPECT_EQ(m_Device->destroyedSubPrograms, 2);
}

// Applying a pass hands the device its vertex sub-program's inputs with the programs; a pass without a vertex
// program hands none.
TEST_F(ShaderResolutionTest, APassHandsItsVertexProgramsInputsWithThePrograms) {
    struct StageProgram : GpuProgram {
        void ApplyGpuProgram(const GpuProgramParameters*, const uint8_t*) override {}
    };
    auto* vertex = new Tincture::Program(1, kShaderVertex);
    auto sub = std::make_unique<Tincture::SubProgram>(new StageProgram, std::make_unique<GpuProgramParameters>());
    sub->GetChannels().Bind(kShaderChannelVertex, 1);
    sub->GetChannels().Bind(kShaderChannelTexCoord0, 5);
    vertex->AddSubProgram(std::move(sub), 0);
    Tincture::Pass pass(Tincture::Pass::kNormal);
    pass.state.SetProgram(kShaderVertex, vertex);
    vertex->Release();
    Tincture::PropertySheet sheet;
    pass.ApplyPass(0, sheet, ShaderKeywordSet{}, nullptr);
    ASSERT_TRUE(m_Device->channelsHanded);
    EXPECT_EQ(m_Device->handedChannels.sources[1], kShaderChannelVertex);
    EXPECT_EQ(m_Device->handedChannels.sources[5], kShaderChannelTexCoord0);

    auto* fragment = new Tincture::Program(1, kShaderFragment);
    fragment->AddSubProgram(
        std::make_unique<Tincture::SubProgram>(new StageProgram, std::make_unique<GpuProgramParameters>()), 0);
    Tincture::Pass fragmentOnly(Tincture::Pass::kNormal);
    fragmentOnly.state.SetProgram(kShaderFragment, fragment);
    fragment->Release();
    fragmentOnly.ApplyPass(0, sheet, ShaderKeywordSet{}, nullptr);
    EXPECT_FALSE(m_Device->channelsHanded);
}

// A pass with a fragment program and no vertex program feeds each of the program's textures the fixed-function
// coordinates its texture's generation mode needs: the first UV set by default.
TEST_F(ShaderResolutionTest, AFragmentOnlyPassBindsTheUVSetForItsProgramsTextures) {
    struct FragmentProgram : GpuProgram {
        void ApplyGpuProgram(const GpuProgramParameters*, const uint8_t*) override {}
    };
    auto params = std::make_unique<GpuProgramParameters>();
    params->AddTextureParam(0, 0, "_MainTex", kTexDim2D);
    params->AddTextureParam(1, 1, "_Detail", kTexDim2D);
    auto* program = new Tincture::Program(1, kShaderFragment);
    program->AddSubProgram(std::make_unique<Tincture::SubProgram>(new FragmentProgram, std::move(params)), 0);
    Tincture::Pass pass(Tincture::Pass::kNormal);
    pass.state.SetProgram(kShaderFragment, program);
    program->Release();

    Tincture::PropertySheet sheet;
    const uint32_t mask = pass.UpdateFlags(sheet);
    EXPECT_EQ(pass.channels.sources[1], kShaderChannelVertex);
    EXPECT_EQ(pass.channels.sources[5], kShaderChannelTexCoord0);
    EXPECT_EQ(pass.channels.sources[6], kShaderChannelTexCoord0);
    EXPECT_NE(mask & (1u << kShaderChannelTexCoord0), 0u);
}

// Once bindings exist, a pass without a vertex program feeds the generic input to a stage only when this sheet binds
// the stage's texture with generation mode 0: a texture found only in the global sheet brings nothing.
TEST_F(ShaderResolutionTest, StageInputsFollowOnlyTheSheetsOwnBindings) {
    Tincture::Pass pass(Tincture::Pass::kNormal);
    pass.textureStages.resize(2);
    const int32_t globalOnly = Tincture::PropertyNameRegistry::Init("_StageGlobalOnly");
    const int32_t own = Tincture::PropertyNameRegistry::Init("_StageOwn");
    pass.textureStages[0].textureNameID = globalOnly;
    pass.textureStages[1].textureNameID = own;
    Tincture::PropertySheet sheet;
    sheet.AddTextureProperty(own, std::make_unique<Tincture::TexEnv>(-1, -1, kTexDim2D, 0));
    Tincture::GetGlobalProperties().AddTextureProperty(globalOnly,
                                                        std::make_unique<Tincture::TexEnv>(-1, -1, kTexDim2D, 0));
    pass.UpdateFlags(sheet);
    pass.channels.Unbind(5);
    pass.channels.Unbind(6);
    pass.channels.Bind(kShaderChannelTexCoord1, 4);
    pass.UpdateFlags(sheet);
    EXPECT_EQ(pass.channels.sources[5], 255);
    EXPECT_EQ(pass.channels.sources[6], kShaderChannelTexCoord1);
    EXPECT_EQ(pass.channels.sources[4], 255);
}

// A sub-program takes its declared constant buffers (16-byte rounded sizes, the bind point of the last binding of
// that name, their own values) and its buffer parameters; one that samples more textures than the device has units
// is marked unsupported, whatever its program's class said.
TEST_F(ShaderResolutionTest, SubProgramsTakeTheirBuffersAndTooManyTexturesMakeThemUnsupported) {
    m_Device->compileEveryText = true;
    Tincture::ParserSubProgram parsed;
    parsed.programText = "stub";
    parsed.AddValueParam(Tincture::kValueFloat, 0, 4, "_Outside");
    parsed.AddValueParam(Tincture::kValueBool, 5, 1, "_Switch");
    parsed.AddValueParam(Tincture::kValueHalf, 6, 2, "_Half");
    parsed.AddValueParam(Tincture::kValueShort, 7, 1, "_Short");
    parsed.AddConstantBuffer("cb", 20);
    parsed.AddValueParam(Tincture::kValueFloat, 1, 4, "_Inside");
    parsed.AddMatrixParam(Tincture::kValueFloat, 2, "_InsideMatrix", 4);
    parsed.AddConstantBufferBinding("cb", 1);
    parsed.AddConstantBufferBinding("cb", 3);
    parsed.bufferBindings.push_back(Tincture::ParserBufferBinding{"_Buffer", 2});
    parsed.AddTextureParam(0, "_T0", kTexDim2D, 0);
    GetDeviceCaps().maxTextureUnits = 2;
    {
        // The tally of bytes read sums in single precision: past 2^24 an odd start is lost.
        Tincture::ReferencedProperties referenced;
        referenced.tally = (1u << 24) + 1u;
        Tincture::SubProgram sub(parsed, &m_Errors, &referenced);
        EXPECT_EQ(referenced.tally, (1u << 24) + 5u * 16u + 68u + 80u + 4u);
        EXPECT_EQ(referenced.ids.size(), 8u);
        const GpuProgramParameters& params = sub.GetParameters();
        ASSERT_EQ(m_Device->configuredBuffers.size(), 1u);
        EXPECT_EQ(m_Device->configuredBuffers[0], std::make_pair(Tincture::PropertyNameRegistry::Init("cb"), 32));
        ASSERT_EQ(params.GetValueParams().size(), 4u);
        const int types[4] = {GpuProgramParameters::kFloat, GpuProgramParameters::kBool, GpuProgramParameters::kFloat,
                              GpuProgramParameters::kInt};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(params.GetValueParams()[size_t(i)].type, types[i]) << i;
        ASSERT_EQ(params.GetConstantBuffers().size(), 1u);
        const auto& buffer = params.GetConstantBuffers()[0];
        EXPECT_EQ(buffer.nameID, Tincture::PropertyNameRegistry::Init("cb"));
        EXPECT_EQ(buffer.size, 32);
        EXPECT_EQ(buffer.bindIndex, 3);
        EXPECT_EQ(buffer.values.size(), 2u);
        ASSERT_EQ(params.GetHandleParams().size(), 1u);
        EXPECT_EQ(params.GetHandleParams()[0].index, 2);
        ASSERT_NE(sub.GetGpuProgram(), nullptr);
        EXPECT_TRUE(sub.GetGpuProgram()->IsSupported());
    }
    parsed.AddTextureParam(1, "_T1", kTexDim2D, 1);
    parsed.AddTextureParam(2, "_T2", kTexDim2D, 2);
    Tincture::SubProgram tooMany(parsed, &m_Errors, nullptr);
    ASSERT_NE(tooMany.GetGpuProgram(), nullptr);
    EXPECT_FALSE(tooMany.GetGpuProgram()->IsSupported());
    // As many textures as units still run.
    GetDeviceCaps().maxTextureUnits = 3;
    Tincture::SubProgram asMany(parsed, &m_Errors, nullptr);
    EXPECT_TRUE(asMany.GetGpuProgram()->IsSupported());
}

// Applying a pass: no fog switches the device's fog off, any other mode hands the fog on; the programs' parameter
// set is the device's fog mode on the GL ES renderers only, whose programs carry one set per fog mode.
TEST_F(ShaderResolutionTest, ApplyingAPassSetsFogAndPicksTheParameterSetByRenderer) {
    struct FogSetDevice : ShaderTestDevice {
        explicit FogSetDevice(int renderer) {
            m_Renderer = renderer;
            compileEveryText = true;
        }
        GpuProgram* CreateGpuProgram(const std::string& source, GpuProgramCreateInfo& output) override {
            GpuProgram* program = ShaderTestDevice::CreateGpuProgram(source, output);
            output.parametersPerFogMode = true;
            return program;
        }
        GpuProgramParameters* CreateShaderParameters(SubProgram* sub, int fogMode) override {
            askedModes.push_back(fogMode);
            return &reinterpret_cast<Tincture::SubProgram*>(sub)->GetParameters(fogMode);
        }
        void SetShadersThreadable(const VertexChannelBindings* channels, GpuProgram* const programs[kShaderTypeCount],
                                  const GpuProgramParameters* const params[kShaderTypeCount],
                                  const uint8_t* const values[kShaderTypeCount]) override {
            handed = params[kShaderVertex];
            ShaderTestDevice::SetShadersThreadable(channels, programs, params, values);
        }
        void OnCall(const char* operation) const override {
            const std::string name = operation;
            if (name == "EnableFog" || name == "DisableFog")
                fogCalls.push_back(name);
        }
        std::vector<int> askedModes;
        const GpuProgramParameters* handed = nullptr;
        mutable std::vector<std::string> fogCalls;
    };
    const struct {
        int renderer, passFog;
        const char* fogCall;
        int parameterSet; // the sub-program's set handed to the device
    } table[] = {
        {kGfxRendererOpenGLES20, kFogExp, "EnableFog", kFogExp},
        {kGfxRendererOpenGLES30, kFogExp2, "EnableFog", kFogExp2},
        {kGfxRendererOpenGLES20, kFogDisabled, "DisableFog", 0},
        {kGfxRendererMetal, kFogExp, "EnableFog", 0},
        {kGfxRendererNull, kFogLinear, "EnableFog", 0},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(testing::Message() << "renderer " << row.renderer << ", fog " << row.passFog);
        auto* device = new FogSetDevice(row.renderer);
        SetGfxDevice(device); // frees the one before
        m_Device = device;
        Tincture::ParserSubProgram parsed;
        parsed.programText = "stub";
        auto owned = std::make_unique<Tincture::SubProgram>(parsed, &m_Errors, nullptr);
        Tincture::SubProgram* sub = owned.get();
        ASSERT_TRUE(sub->HasParametersPerFogMode());
        auto* program = new Tincture::Program(1, kShaderVertex);
        program->AddSubProgram(std::move(owned), 0);
        {
            Tincture::Pass pass(Tincture::Pass::kNormal);
            pass.state.SetProgram(kShaderVertex, program);
            program->Release();
            pass.state.fogMode = row.passFog;
            pass.ApplyPass(0, Tincture::GetGlobalProperties(), ShaderKeywordSet{}, nullptr);
            EXPECT_EQ(device->fogCalls, std::vector<std::string>{row.fogCall});
            EXPECT_EQ(device->GetFogParams().mode, row.passFog);
            EXPECT_EQ(device->handed, &sub->GetParameters(row.parameterSet));
            const std::vector<int> asked =
                row.parameterSet != 0 ? std::vector<int>{row.parameterSet} : std::vector<int>{};
            EXPECT_EQ(device->askedModes, asked);
        }
    }
}

// The blend check reads the blend that entry 0 was made with at build time, not the global sheet of the moment.
TEST_F(ShaderResolutionTest, TheBlendSupportCheckReadsTheFirstDeviceState) {
    const int32_t source = Tincture::PropertyNameRegistry::Init("_CheckSrcBlend");
    Tincture::PropertySheet& global = Tincture::GetGlobalProperties();
    GetDeviceCaps().hasBlendSameSideColorFactors = true;
    for (const float built : {3.0f, 1.0f}) { // SrcColor needs the same-side factors; One does not
        SCOPED_TRACE(built);
        global.SetFloat(source, built);
        ::Shader* shader = Make("Shader \"BlendCheck\" { SubShader { Pass { Blend [_CheckSrcBlend] Zero } } }");
        ASSERT_TRUE(shader->IsSupported());
        const Tincture::ShaderState& state = shader->GetParsedForm()->subShaders[0]->passes[0]->state;
        GetDeviceCaps().hasBlendSameSideColorFactors = false;
        global.SetFloat(source, 4.0f - built); // the other of the two
        EXPECT_EQ(state.IsSupportedByDevice(), built != 3.0f);
        GetDeviceCaps().hasBlendSameSideColorFactors = true;
    }
}
