#include "engine/text/api/TextScripting.h"

#include <gtest/gtest.h>

#include "engine/render/api/MaterialApi.h"
#include "engine/script/CommonScriptingClasses.h"
#include "engine/script/InternalCalls.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/ScriptingObjectWrapper.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/ShaderAsset.h"
#include "platform/runtime/CoreLibrary.h"
#include "platform/runtime/Exception.h"
#include "tests/engine/text/TextTestFonts.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptHostTestSetup.h"

namespace {

const bool s_ScriptHostStarts = StartScriptHostForTestProgram();

// Wrappers ask for their native functions by the full signature, which the runtime's look-up tries first. Recorders
// registered under the full texts see the calls and hand them on to the bare registrations (a slot keeps what it
// first resolved for the rest of the process, so these are registered before any test here populates or disposes).
namespace Signatures {
using Populate = bool (*)(TavroEngine::TextGenerator*, System::String, TavroEngine::Font*, const TavroEngine::Color*,
                          int32_t, float, float, TavroEngine::FontStyle, bool, bool, int32_t, int32_t, int32_t, int32_t,
                          bool, TavroEngine::TextAnchor, float, float, float, float, bool);
using Dispose = void (*)(TavroEngine::TextGenerator*);
constexpr const char* kPopulate = "TavroEngine.TextGenerator::INTERNAL_CALL_Populate_Internal_cpp";
constexpr const char* kDispose = "TavroEngine.TextGenerator::Dispose_cpp";
int g_Populates = 0;
bool g_DisposeRaises = false;

bool RecordPopulate(TavroEngine::TextGenerator* self, System::String str, TavroEngine::Font* font,
                    const TavroEngine::Color* color, int32_t size, float scale, float spacing,
                    TavroEngine::FontStyle style, bool rich, bool bestFit, int32_t minSize, int32_t maxSize,
                    int32_t vertical, int32_t horizontal, bool bounds, TavroEngine::TextAnchor anchor, float x,
                    float y, float px, float py, bool outOfBounds) {
    ++g_Populates;
    return reinterpret_cast<Populate>(ResolveInternalCall(kPopulate))(self, std::move(str), font, color, size, scale,
                                                                      spacing, style, rich, bestFit, minSize, maxSize,
                                                                      vertical, horizontal, bounds, anchor, x, y, px,
                                                                      py, outOfBounds);
}
// When asked to, raises after releasing (so the test leaves nothing behind).
void RecordDispose(TavroEngine::TextGenerator* self) {
    reinterpret_cast<Dispose>(ResolveInternalCall(kDispose))(self);
    if (g_DisposeRaises)
        throw System::InvalidOperationException();
}
const bool s_Registered = [] {
    RegisterInternalCall(
        "TavroEngine.TextGenerator::INTERNAL_CALL_Populate_Internal_cpp(TavroEngine.TextGenerator,System.String,"
        "TavroEngine.Font,TavroEngine.Color&,System.Int32,System.Single,System.Single,TavroEngine.FontStyle,"
        "System.Boolean,System.Boolean,System.Int32,System.Int32,TavroEngine.VerticalWrapMode,"
        "TavroEngine.HorizontalWrapMode,System.Boolean,TavroEngine.TextAnchor,System.Single,System.Single,"
        "System.Single,System.Single,System.Boolean)",
        &RecordPopulate);
    RegisterInternalCall("TavroEngine.TextGenerator::Dispose_cpp()", &RecordDispose);
    return true;
}();
} // namespace Signatures

using VertexList = System::Collections::Generic::List<TavroEngine::UIVertex>;

// What a layout needs beyond the all-zero record, as the text component gives it.
TavroEngine::TextGenerationSettings LayoutSettings(Font* font) {
    TavroEngine::TextGenerationSettings settings;
    settings.font = Obj<TavroEngine::Font>(dynamic_cast<TavroEngine::Font*>(GetScriptingWrapper(font)));
    settings.generationExtents = TavroEngine::Vector2(100.0f, 50.0f);
    settings.scaleFactor = 1.0f;
    settings.lineSpacing = 1.0f;
    settings.color = TavroEngine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    return settings;
}

// Wrappers of engine classes are found through the script manager's assemblies.
class TextScripting : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureScriptHostStarted();
        m_Scripts = static_cast<ScriptRuntimeManager*>(
            Object::Produce(ScriptRuntimeManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        m_Scripts->SetAssemblyNames({"TavroEngine.dll"});
        LogCapture quiet; // script API classes that do not exist yet are reported
        m_Scripts->AwakeFromLoad(kDefaultAwakeFromLoad);
    }
    void TearDown() override {
        DestroySingleObject(m_Scripts);
        FillCommonScriptingClasses(false);
    }
    ScriptRuntimeManager* m_Scripts = nullptr;
};

TEST_F(TextScripting, FontMembers) {
    ObjectOwner owner;
    Font* font = owner.Keep(MakeFixedTestFont());
    font->GetFontNames() = {"One", "Two"};
    auto* wrapper = dynamic_cast<TavroEngine::Font*>(GetScriptingWrapper(font));
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(wrapper->fontSize(), 16);
    EXPECT_FALSE(wrapper->dynamic());
    EXPECT_TRUE(wrapper->HasCharacter(u'A'));
    Ref<System::Array<System::String>> names = wrapper->fontNames();
    ASSERT_EQ(names->Length(), 2);
    EXPECT_TRUE((*names)[1] == System::String("Two"));

    TavroEngine::CharacterInfo info;
    info.index = 77;
    EXPECT_FALSE(wrapper->GetCharacterInfo(u'\u00e9', info, 0, TavroEngine::FontStyle::Normal));
    EXPECT_EQ(info.index, 77); // untouched
    ASSERT_TRUE(wrapper->GetCharacterInfo(u'A', info, 0, TavroEngine::FontStyle::Normal));
    EXPECT_EQ(info.index, 'A');
    EXPECT_FLOAT_EQ(info.width, 10.0f);
    EXPECT_FLOAT_EQ(info.vert.width(), 8.0f);

    // The default material is handed out as the script material.
    EXPECT_EQ(wrapper->material(), nullptr);
    ::Shader* shader = owner.Keep(::Shader::CreateShaderFromText("Shader \"Test/Font\" { SubShader { Pass { } } }"));
    ::Material* native = owner.Keep(::Material::CreateMaterial(shader, 0));
    font->SetMaterialInstanceID(native->GetInstanceID());
    const Obj<TavroEngine::Material> material = wrapper->material();
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material.GetInstanceID(), native->GetInstanceID());
}

// The settings record is a value type: built by default it is all zero, as the script runtime makes one.
TEST(TextGenerationSettings, ADefaultBuiltRecordIsAllZero) {
    const TavroEngine::TextGenerationSettings settings;
    EXPECT_EQ(settings.font, nullptr);
    EXPECT_EQ(settings.scaleFactor, 0.0f);
    EXPECT_EQ(settings.lineSpacing, 0.0f);
    const float colour[] = {settings.color.r, settings.color.g, settings.color.b, settings.color.a};
    for (float channel : colour)
        EXPECT_EQ(channel, 0.0f);
}

TEST_F(TextScripting, GeneratorResultsAndRelease) {
    ObjectOwner owner;
    Font* font = owner.Keep(MakeFixedTestFont());
    auto generator = MakeRef<TavroEngine::TextGenerator>();
    TavroEngine::TextGenerationSettings settings = LayoutSettings(font);
    settings.color = TavroEngine::Color(1.5f, -0.2f, 0.5f, 1.0f);
    ASSERT_TRUE(generator->Populate(System::String("ab"), settings));
    EXPECT_EQ(generator->vertexCount(), 12);
    EXPECT_EQ(generator->characterCount(), 3);
    EXPECT_EQ(generator->lineCount(), 1);
    Ref<System::Array<TavroEngine::UIVertex>> vertices = generator->GetVerticesArray();
    ASSERT_EQ(vertices->Length(), 12);
    EXPECT_EQ((*vertices)[0].color.r, 255);
    EXPECT_EQ((*vertices)[0].color.g, 0);
    EXPECT_EQ((*vertices)[0].color.b, 128);

    auto list = MakeRef<VertexList>(100);
    generator->GetVertices(list);
    EXPECT_EQ(list->Count(), 12);
    EXPECT_EQ(list->Capacity(), 100); // a long enough backing array is kept
    EXPECT_THROW(generator->GetVertices(nullptr), System::ArgumentException);

    // A failed population (no font) reads as empty, while the lists still get what the record holds.
    settings.font = Obj<TavroEngine::Font>();
    EXPECT_FALSE(generator->Populate(System::String("ab"), settings));
    EXPECT_EQ(generator->vertexCount(), 0);
    EXPECT_EQ(generator->GetVerticesArray()->Length(), 0);
    generator->GetVertices(list);
    EXPECT_EQ(list->Count(), 12);

    generator->Dispose();
    generator->Dispose(); // a second release does nothing
    EXPECT_THROW(generator->vertexCount(), System::NullReferenceException);
}

// An identical request is answered from the last result; the settings a non-dynamic font cannot honour are dropped
// with a warning once per generation, while the request keeps them for the comparison.
TEST_F(TextScripting, IdenticalRequestsAreAnsweredFromTheLastGeneration) {
    ObjectOwner owner;
    Font* font = owner.Keep(MakeFixedTestFont());
    auto generator = MakeRef<TavroEngine::TextGenerator>();
    TavroEngine::TextGenerationSettings settings = LayoutSettings(font);
    settings.fontSize = 12;
    settings.resizeTextForBestFit = true;
    settings.color = TavroEngine::Color(0.5f, 0.5f, 0.5f, 1.0f);
    auto warnings = [](const LogCapture& log, const char* text) {
        int n = 0;
        for (const auto& entry : log.Entries())
            n += entry.text.find(text) != std::string::npos;
        return n;
    };
    LogCapture log;
    ASSERT_TRUE(generator->Populate(System::String("ab"), settings));
    EXPECT_EQ(warnings(log, "Font size and style overrides are only supported for dynamic fonts."), 1);
    EXPECT_EQ(warnings(log, "BestFit is only suppoerted for dynamic fonts."), 1);

    TavroEngine::TextGenerationSettings same = settings;
    same.generateOutOfBounds = true;                           // not compared
    same.color = TavroEngine::Color(0.501f, 0.5f, 0.5f, 1.0f); // the same 8-bit colour
    EXPECT_TRUE(generator->Populate(System::String("ab"), same));
    EXPECT_EQ(warnings(log, "Font size"), 1) << "answered without generating";

    EXPECT_EQ(generator->verts()->Count(), 12);
    EXPECT_EQ(generator->characters()->Count(), 3);
    EXPECT_EQ(generator->lines()->Count(), 1);
    EXPECT_EQ(generator->characterCountVisible(), 2);

    generator->Invalidate();
    generator->Populate(System::String("ab"), settings);
    EXPECT_EQ(warnings(log, "Font size"), 2);
    generator->Populate(System::String(""), settings);
    EXPECT_EQ(generator->characterCountVisible(), 0);

    // The preferred width ignores the wrap mode: a narrow wrapping box measures as the unwrapped line.
    TavroEngine::TextGenerationSettings wrap = settings;
    wrap.generationExtents = TavroEngine::Vector2(5.0f, 50.0f);
    const float wide = generator->GetPreferredWidth(System::String("ab ab"), settings);
    EXPECT_GT(wide, 0.0f);
    EXPECT_FLOAT_EQ(generator->GetPreferredWidth(System::String("ab ab"), wrap), wide);
}

// Filling a results list copies the record's elements over the first ones and sets the count; a longer backing
// array keeps what lies past them, a shorter one is replaced by one of exactly that size.
TEST_F(TextScripting, ResultListsAreOverwrittenInPlace) {
    ObjectOwner owner;
    Font* font = owner.Keep(MakeFixedTestFont());
    auto generator = MakeRef<TavroEngine::TextGenerator>();
    ASSERT_TRUE(generator->Populate(System::String("ab"), LayoutSettings(font)));
    auto lines = MakeRef<System::Collections::Generic::List<TavroEngine::UILineInfo>>(4);
    for (int k = 0; k < 4; ++k) {
        TavroEngine::UILineInfo marker{};
        marker.startCharIdx = 100 + k;
        lines->Add(marker);
    }
    generator->GetLines(lines);
    ASSERT_EQ(lines->Count(), 1);
    EXPECT_EQ((*lines)[0].startCharIdx, 0);
    EXPECT_EQ(lines->Capacity(), 4);
    lines->ResizeContainer(4); // shows the backing array past the count
    EXPECT_EQ((*lines)[1].startCharIdx, 101);
    EXPECT_EQ((*lines)[3].startCharIdx, 103);

    auto characters = MakeRef<System::Collections::Generic::List<TavroEngine::UICharInfo>>();
    generator->GetCharacters(characters);
    EXPECT_EQ(characters->Count(), 3);
    EXPECT_EQ(characters->Capacity(), 3);
}

// The populate call is asked for by its whole signature: the explicit self as its class, the colour by reference,
// the wrap modes by their enum names.
TEST_F(TextScripting, PopulateAsksForItsFullSignature) {
    ObjectOwner owner;
    Font* font = owner.Keep(MakeFixedTestFont());
    auto generator = MakeRef<TavroEngine::TextGenerator>();
    const int before = Signatures::g_Populates;
    ASSERT_TRUE(generator->Populate(System::String("ab"), LayoutSettings(font)));
    EXPECT_EQ(Signatures::g_Populates, before + 1);
}

// The generator is disposable through the runtime's interface, and a finaliser whose release raises still lets the
// object go instead of ending the program.
TEST_F(TextScripting, TheGeneratorIsDisposableAndItsFinaliserSurvivesARaisingRelease) {
    EXPECT_TRUE(TavroEngine::TextGenerator::StaticClass().IsSubclassOf(&System::IDisposable::StaticClass()));
    const ScriptMethod* dispose = System::IDisposable::StaticClass().FindMethod("Dispose", 0);
    ASSERT_NE(dispose, nullptr);
    auto generator = MakeRef<TavroEngine::TextGenerator>();
    ASSERT_NE(generator->m_Ptr, 0);
    dispose->Invoke(generator.Get(), nullptr, 0);
    EXPECT_EQ(generator->m_Ptr, 0);

    auto raising = MakeRef<TavroEngine::TextGenerator>();
    Signatures::g_DisposeRaises = true;
    raising = nullptr; // the finaliser: the release raises, the object still goes
    Signatures::g_DisposeRaises = false;
}

template <class List> constexpr bool kWritable = requires(List& list) { list.Clear(); };

// The lists are handed out read-only: they are the generator's cache of the current generation, which a caller must
// not change behind its flags.
TEST_F(TextScripting, TheListsAreReadOnlyViewsOfTheCurrentGeneration) {
    ObjectOwner owner;
    Font* font = owner.Keep(MakeFixedTestFont());
    auto generator = MakeRef<TavroEngine::TextGenerator>();
    ASSERT_TRUE(generator->Populate(System::String("ab"), LayoutSettings(font)));
    auto verts = generator->verts();
    EXPECT_FALSE(kWritable<decltype(*verts)>);
    EXPECT_FALSE(kWritable<decltype(*generator->characters())>);
    EXPECT_FALSE(kWritable<decltype(*generator->lines())>);
    ASSERT_EQ(verts->Count(), 12);
    int walked = 0;
    for (const TavroEngine::UIVertex& vertex : *verts)
        walked += vertex.color.a == 255;
    EXPECT_EQ(walked, 12);
    // A new generation shows through the view at the next access.
    ASSERT_TRUE(generator->Populate(System::String("abc"), LayoutSettings(font)));
    EXPECT_EQ(generator->verts()->Count(), 16);
    EXPECT_EQ(generator->lines()->Count(), 1);
    EXPECT_EQ((*generator->lines())[0].startCharIdx, 0);
}

} // namespace
