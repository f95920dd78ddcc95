// Style state choice and measuring.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/gfx/DynamicVBO.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/threads/ThreadSharedObject.h"
#include "engine/core/utility/DynamicArray.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gui/GUIDrawing.h"
#include "engine/gui/api/GUIStyleScripting.h"
#include "engine/player/InputEventQueue.h"
#include "engine/player/PlayerHooks.h"
#include "engine/render/api/TextureApi.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/script/InternalCalls.h"
#include "engine/script/ScriptFieldSerialization.h"
#include "engine/serialize/TransferUtility.h"
#include "engine/serialize/TypeTree.h"
#include "engine/serialize/TypeTreeTransfer.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/shaders/PropertySheet.h"
#include "engine/shaders/ShaderAsset.h"
#include "engine/text/Font.h"
#include "engine/text/FontFaces.h"
#include "engine/text/TextMeshGenerator.h"
#include "engine/text/api/TextScripting.h"
#include "tests/engine/gui/GUITestSupport.h"
#include "tests/engine/script/DetachedWrapper.h"
#include "tests/engine/shaders/ShaderTestSupport.h"
#include "tests/support/LogCapture.h"

namespace GUITests {
namespace {

class GUIStyleTest : public GUITest {
protected:
    void SetUp() override {
        GUITest::SetUp();
        texture = static_cast<::Texture2D*>(
            ::Object::Produce(::Texture2D::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
    }
    void TearDown() override {
        DestroySingleObject(texture);
        GUITest::TearDown();
    }
    ::Texture2D* texture = nullptr;
};

// Graphics start-up sets the default font through the player's hook: the built-in font (here the test's override).
TEST_F(GUIStyleTest, GraphicsStartUpMakesTheBuiltinFontTheDefault) {
    auto* other =
        static_cast<::Font*>(::Object::Produce(::Font::kClassID, 0, kMemFont, ObjectCreationMode::CreateDefault));
    ::GUIStyle::SetDefaultFont(other);
    ASSERT_EQ(::GUIStyle::GetDefaultFont(), other);
    ASSERT_NE(GetPlayerHooks().setDefaultFont, nullptr);
    GetPlayerHooks().setDefaultFont();
    EXPECT_EQ(::GUIStyle::GetDefaultFont(), font);
    DestroySingleObject(other);
}

TEST_F(GUIStyleTest, StatesWithoutABackgroundAreNeverChosen) {
    ::GUIStyle style;
    const int32_t bg = texture->GetInstanceID();
    // Which state is drawn for (hover, active, on, keyboard focus) with backgrounds on some states only.
    struct Case {
        bool hoverBg, focusedBg, activeBg, onNormalBg;
        bool isHover, isActive, on, focus;
        const ::GUIStyleState* (*expected)(const ::GUIStyle&);
    };
    const Case cases[] = {
        {false, false, false, false, true, false, false, false, [](const ::GUIStyle& s) { return &s.m_Normal; }},
        {true, false, false, false, true, false, false, false, [](const ::GUIStyle& s) { return &s.m_Hover; }},
        // Keyboard focus without a focused background shows the hover look even without the mouse.
        {true, false, false, false, false, false, false, true, [](const ::GUIStyle& s) { return &s.m_Hover; }},
        {true, true, false, false, false, false, false, true, [](const ::GUIStyle& s) { return &s.m_Focused; }},
        {true, false, true, false, true, true, false, false, [](const ::GUIStyle& s) { return &s.m_Active; }},
        {false, false, true, false, false, true, false, false, [](const ::GUIStyle& s) { return &s.m_Normal; }},
        {false, false, false, true, false, false, true, false, [](const ::GUIStyle& s) { return &s.m_OnNormal; }},
        {false, false, false, false, false, false, true, false, [](const ::GUIStyle& s) { return &s.m_Normal; }},
    };
    int index = 0;
    for (const Case& c : cases) {
        style.m_Hover.m_Background.instanceID = c.hoverBg ? bg : 0;
        style.m_Focused.m_Background.instanceID = c.focusedBg ? bg : 0;
        style.m_Active.m_Background.instanceID = c.activeBg ? bg : 0;
        style.m_OnNormal.m_Background.instanceID = c.onNormalBg ? bg : 0;
        EXPECT_EQ(&style.GetStyleState(c.isHover, c.isActive, c.on, c.focus), c.expected(style)) << "case " << index;
        ++index;
    }
}

// The cursor of an empty field sits where the alignment puts text, not at the padded corner; a wrapped image-only
// style has no text layout and answers (0, 0).
TEST_F(GUIStyleTest, TheCursorOfAnEmptyTextFollowsTheAlignment) {
    ::GUIStyle style;
    style.m_Padding = {4, 4, 2, 2};
    style.m_Alignment = kUpperCenter;
    const Rectf field(10, 20, 100, 30);
    const ::GUIContent empty;
    const Vector2f placed = style.GetCursorPixelPosition(field, empty, 0);
    EXPECT_NEAR(placed.x, 60.0f, 1.0f);
    // The clip offset moves the cursor as the content offset does.
    style.m_ClipOffset = GUIStyleOffset{3.0f, -2.0f};
    style.m_ContentOffset = GUIStyleOffset{1.0f, 0.0f};
    EXPECT_FLOAT_EQ(style.GetCursorPixelPosition(field, empty, 0).x, placed.x + 4.0f);
    EXPECT_FLOAT_EQ(style.GetCursorPixelPosition(field, empty, 0).y, placed.y - 2.0f);
    style.m_WordWrap = true;
    style.m_ImagePosition = kImageOnly;
    const Vector2f none = style.GetCursorPixelPosition(field, empty, 0);
    EXPECT_EQ(none.x, 0.0f);
    EXPECT_EQ(none.y, 0.0f);
}

// Without any font the fallback says so and answers null.
TEST_F(GUIStyleTest, AMissingBuiltInFontIsLogged) {
    resources.reset(); // no "Arial.ttf" either
    ::GUIStyle plain;
    SetBuiltinFallbackFontOverride(nullptr);
    ::GUIStyle::SetDefaultFont(nullptr);
    LogCapture log;
    EXPECT_EQ(plain.GetCurrentFont(), nullptr);
    EXPECT_TRUE(log.Contains("Couldn't load default font or font material!")) << log.Text();
    SetBuiltinFallbackFontOverride(font);
    ::GUIStyle::SetDefaultFont(font);
}

TEST_F(GUIStyleTest, SizesAddPaddingUnlessFixed) {
    ::GUIStyle style;
    style.m_Padding = ::RectOffset{2, 2, 3, 3};
    ::GUIContent empty;
    const Vector2f emptySize = style.CalcSize(empty);
    EXPECT_FLOAT_EQ(emptySize.x, 4.0f);
    EXPECT_FLOAT_EQ(emptySize.y, style.GetLineHeight() + 6.0f);

    ::GUIContent text;
    text.text = UTF16String(u"abcd"); // the fixed test font: ten pixels a character
    EXPECT_FLOAT_EQ(style.CalcSize(text).x, 44.0f);
    style.m_FixedWidth = 50.0f;
    EXPECT_FLOAT_EQ(style.CalcSize(text).x, 50.0f); // padding is not added to a fixed width
    float lo = 0, hi = 0;
    style.CalcMinMaxWidth(text, lo, hi);
    EXPECT_FLOAT_EQ(lo, 50.0f);
    EXPECT_FLOAT_EQ(hi, 50.0f);

    style.m_FixedWidth = 0.0f;
    style.m_WordWrap = true;
    ::GUIContent longText;
    longText.text = UTF16String(u"a long line of words that wraps");
    style.CalcMinMaxWidth(longText, lo, hi);
    EXPECT_LE(lo, 32.0f + 4.0f);
    EXPECT_GT(hi, lo);
}

// An empty wrapped text measures one line high, as a label with text does, plus the padding: an empty text area in
// automatic layout keeps its line.
TEST_F(GUIStyleTest, AnEmptyTextMeasuresOneLineHigh) {
    ::GUIStyle style;
    style.m_Padding = ::RectOffset{2, 2, 3, 3};
    style.m_ImagePosition = kTextOnly;
    style.m_WordWrap = true;
    ::GUIContent empty;
    ::GUIContent word;
    word.text = UTF16String(u"abcd");
    const float line = style.CalcHeight(word, 200.0f) - 6.0f;
    ASSERT_GT(line, 0.0f);
    EXPECT_FLOAT_EQ(style.CalcHeight(empty, 200.0f), line + 6.0f);
    style.m_WordWrap = false;
    EXPECT_FLOAT_EQ(style.CalcHeight(empty, 200.0f), line + 6.0f);
}

// Both the states' text colours and the content offset are vectors in the stored form; the clip offset is not stored.
TEST_F(GUIStyleTest, TheStoredFormFlagsItsColoursAndOffsetAsVectors) {
    ::GUIStyle style;
    TypeTree tree;
    GenerateTypeTree(style, tree);
    for (const char* path : {"m_Normal.m_TextColor", "m_OnFocused.m_TextColor", "m_ContentOffset"}) {
        const TypeTree* node = tree.FindChildByPath(path);
        ASSERT_NE(node, nullptr) << path;
        EXPECT_EQ(node->m_MetaFlags & 0x200000, 0x200000) << path;
    }
    EXPECT_EQ(tree.FindChildByPath("m_ClipOffset"), nullptr);
}

// A dynamic buffer with memory behind it that counts the chunks it hands out and the draws of them.
class ChunkCountingVBO : public DynamicVBO {
public:
    bool GetChunk(uint32_t, int vertexCount, int indexCount, int, void*& outVertices, void*& outIndices) override {
        ++chunks;
        vertices.assign(size_t(vertexCount) * 24, 0);
        indices.assign(size_t(indexCount) * 2, 0);
        outVertices = vertices.data();
        outIndices = indices.data();
        return !refuse;
    }
    void ReleaseChunk(int, int) override {}
    void DrawChunk(const VertexChannelBindings&) override { ++draws; }
    std::vector<uint8_t> vertices, indices;
    int chunks = 0, draws = 0;
    bool refuse = false;
};
class ChunkCountingDevice : public ShaderTestDevice {
public:
    DynamicVBO& GetDynamicVBO() override { return vbo; }
    ChunkCountingVBO vbo;
};

// A textured rectangle is written into one chunk that every pass of the material draws; a refused chunk draws
// nothing.
TEST_F(GUIStyleTest, ATexturedRectangleIsOneChunkDrawnByEveryPass) {
    auto* device = new ChunkCountingDevice();
    SetGfxDevice(device);
    {
        OwnedObject<::Material> material(::Material::CreateMaterialFromShaderText(
            "Shader \"GUITest/TwoPasses\" { SubShader { Pass { Color (1, 1, 1, 1) } Pass { Color (1, 0, 0, 1) } } }",
            0));
        ASSERT_EQ(material->GetPassCount(), 2);
        DrawGUITexture(Rectf(0, 0, 10, 10), texture, Rectf(0, 0, 1, 1), 0, 0, 0, 0, ColorRGBA32(255, 255, 255, 255),
                       material.get());
        EXPECT_EQ(device->vbo.chunks, 1);
        EXPECT_EQ(device->vbo.draws, 2);
        device->vbo.refuse = true;
        DrawGUITexture(Rectf(0, 0, 10, 10), texture, Rectf(0, 0, 1, 1), 0, 0, 0, 0, ColorRGBA32(255, 255, 255, 255),
                       material.get());
        EXPECT_EQ(device->vbo.chunks, 2);
        EXPECT_EQ(device->vbo.draws, 2);
    }
    DestroyGfxDevice();
}

// Style text is drawn from the cached entry's mesh moved to the origin: one chunk with every material's triangles.
TEST_F(GUIStyleTest, StyleTextIsDrawnFromTheEntrysMeshAtTheOrigin) {
    auto* device = new ChunkCountingDevice();
    SetGfxDevice(device);
    {
        TextMeshGenerator& entry =
            TextMeshGenerator::Get(UTF16String(u"a<material=1>b</material>"), font, 0, 0, 0.0f, 16.0f, 1.0f, true, true,
                                   ColorRGBA32(255, 255, 255, 255), 0, 0);
        ::Mesh* mesh = entry.GetMesh();
        ASSERT_NE(mesh, nullptr);
        ASSERT_EQ(mesh->GetSubMeshCount(), 2u);
        const StrideIterator<Vector3f> positions =
            mesh->GetVertexData().MakeChannelIterator<Vector3f>(kShaderChannelVertex);
        mesh->GetVertexData().MakeChannelIterator<ColorRGBA32>(kShaderChannelColor)[0] = ColorRGBA32(1, 2, 3, 4);
        DrawGUIText(entry, Vector2f(5.0f, 7.0f), font);
        ASSERT_EQ(device->vbo.chunks, 1);
        ASSERT_EQ(device->vbo.vertices.size(), size_t(mesh->GetVertexCount()) * 24);
        float xy[2];
        std::memcpy(xy, device->vbo.vertices.data(), sizeof xy);
        EXPECT_EQ(xy[0], positions[0].x + 5.0f);
        EXPECT_EQ(xy[1], positions[0].y + 7.0f);
        EXPECT_EQ(device->vbo.vertices[12], 1);
        EXPECT_EQ(device->vbo.vertices[15], 4);
        EXPECT_EQ(device->vbo.indices, mesh->GetIndexBuffer()) << "both materials' triangles, in order";
        TextMeshGenerator::FlushAll();
    }
    DestroyGfxDevice();
}

// The material is set up only once the chunk is taken, and then on every draw: its sheet is marked changed and gets
// the texture. A rectangle outside the clip is still handed to the device (the clipping materials' shaders cut it),
// and the whole-texture form draws the source (0, 0, 1, 1).
TEST_F(GUIStyleTest, EveryTakenChunkSetsUpTheMaterialAndTheClipIsLeftToTheShaders) {
    auto* device = new ChunkCountingDevice();
    SetGfxDevice(device);
    {
        OwnedObject<::Texture2D> other(static_cast<::Texture2D*>(
            ::Object::Produce(::Texture2D::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault)));
        ::Material* plain = LoadGUITextureMaterial();
        ASSERT_NE(plain, nullptr);
        const int32_t mainTex = Tincture::PropertyNameRegistry::Init("_MainTex");
        const auto shown = [&]() -> const Tincture::TexEnvTexture* {
            const Tincture::TexEnv* binding =
                plain->GetPropertySheet() != nullptr ? plain->GetPropertySheet()->GetTexEnv(mainTex) : nullptr;
            return binding != nullptr ? binding->GetTexture() : nullptr;
        };
        const ColorRGBA32 white(255, 255, 255, 255);
        DrawGUITexture(Rectf(0, 0, 10, 10), texture, 0, 0, 0, 0, white);
        EXPECT_EQ(shown(), texture);
        float uv[4][2];
        for (int k = 0; k < 4; ++k)
            std::memcpy(uv[k], device->vbo.vertices.data() + 24 * k + 16, sizeof uv[k]);
        EXPECT_EQ(uv[1][0], 1.0f);
        EXPECT_EQ(uv[1][1], 0.0f);
        EXPECT_EQ(uv[2][0], 0.0f);
        EXPECT_EQ(uv[2][1], 1.0f);

        // The same texture again still marks the properties changed: what was cached on them is dropped when the
        // pass is made current.
        auto* cached = new ThreadSharedObject(); // its one reference is the slot's
        plain->GetCachedRenderObjects().resize(1);
        plain->GetCachedRenderObjects()[0].single[0].object = cached;
        DrawGUITexture(Rectf(0, 0, 10, 10), texture, 0, 0, 0, 0, white);
        EXPECT_EQ(plain->GetCachedRenderObjects()[0].single[0].object, nullptr);
        plain->FlushCachedObjects();

        // A refused chunk leaves the material alone.
        device->vbo.refuse = true;
        plain->FlushCachedObjects();
        DrawGUITexture(Rectf(0, 0, 10, 10), other.get(), 0, 0, 0, 0, white);
        EXPECT_EQ(shown(), texture);
        EXPECT_FALSE(plain->GetPropertiesChanged());
        device->vbo.refuse = false;

        SetGUIClipRect(Rectf(0, 0, 10, 10));
        const int chunks = device->vbo.chunks, draws = device->vbo.draws;
        DrawGUITexture(Rectf(100, 100, 5, 5), texture, 0, 0, 0, 0, white, GetGUIBlendMaterial());
        EXPECT_EQ(device->vbo.chunks, chunks + 1);
        EXPECT_EQ(device->vbo.draws, draws + GetGUIBlendMaterial()->GetPassCount());
        SetGUIClipRect(Rectf(-100000.0f, -100000.0f, 200000.0f, 200000.0f));
    }
    CleanupGUIDrawing();
    DestroyGfxDevice();
}

TEST_F(GUIStyleTest, AScrollViewScrollsWithTheWheelAndClipsItsContent) {
    using namespace TavroEngine;
    Vector2 scroll;
    Vector2 mouseInContent;
    AddGUIScript("Scroll", [&](GUIScript&) {
        scroll = GUI::BeginScrollView(Rect(10, 10, 100, 100), scroll, Rect(0, 0, 80, 400));
        mouseInContent = Event::current()->mousePosition();
        GUI::EndScrollView();
    });
    Repaint();
    InputEvent wheel;
    wheel.type = 6;
    wheel.mousePositionX = 50, wheel.mousePositionY = 50;
    wheel.deltaY = 3;
    GetInputEventQueue()->Push(wheel);
    GetGUIManager().ProcessInputEvents();
    EXPECT_EQ(GetInputEventQueue()->Count(), 0u); // the wheel was used
    GetInputEventQueue()->Clear();
    Repaint();
    EXPECT_FLOAT_EQ(scroll.y, 60.0f);
    EXPECT_FLOAT_EQ(mouseInContent.y, 40.0f + 60.0f); // content coordinates follow the scroll
}

// A built-in resource file without the skin is reported by the lookup and there is no built-in skin; nothing is
// cached, so once the file holds it the skin is found.
TEST_F(GUIStyleTest, WithoutASkinInTheBuiltInResourcesThereIsNone) {
    using namespace TavroEngine;
    {
        resources.reset();
        BuiltinResourceFile file(false);
        ASSERT_TRUE(file.written);
        LogCapture log;
        EXPECT_EQ(GUISkin::GetBuiltinSkin(), nullptr);
        EXPECT_TRUE(log.Contains("The resource GameSkin/GameSkin.guiskin could not be loaded from the resource file!"))
            << log.Text();
    }
    BuiltinResourceFile file(true, false);
    Obj<GUISkin> skin = GUISkin::GetBuiltinSkin();
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->name().ToUTF8(), "GameSkin");
}

// What script code reaches of a style: its looks and insets as views into its record (one view object per slot,
// kept alive with the record), the offsets' rectangle arithmetic and both texts.
// A script's content reaches drawing without a copy of its text; a stored copy owns its own.
TEST_F(GUIStyleTest, NativeContentBorrowsTheScriptsText) {
    const System::String text(u"Label"), tooltip(u"Tip");
    auto content = MakeRef<TavroEngine::GUIContent>(text, tooltip);
    const ::GUIContent& native = TavroEngine::GUIContent::FromManaged(content.Get());
    EXPECT_EQ(native.text.data(), text.Data());
    EXPECT_EQ(native.tooltip.data(), tooltip.Data());
    EXPECT_FALSE(native.text.IsOwned());
    const ::GUIContent stored = native;
    EXPECT_TRUE(stored.text.IsOwned());
    EXPECT_EQ(stored.text.View(), u"Label");
    // Every call fills the one temporary record: a second content, then none, overwrite it.
    const System::String other(u"Other");
    auto second = MakeRef<TavroEngine::GUIContent>(other);
    EXPECT_EQ(&TavroEngine::GUIContent::FromManaged(second.Get()), &native);
    EXPECT_EQ(native.text.data(), other.Data());
    EXPECT_TRUE(native.tooltip.empty());
    LogCapture log;
    EXPECT_EQ(&TavroEngine::GUIContent::FromManaged(nullptr), &native);
    EXPECT_TRUE(native.text.empty());
    EXPECT_EQ(native.image, nullptr);
    EXPECT_EQ(stored.text.View(), u"Label");
}

// A new content reads as empty text, never null; copies and styles made from null raise the null-reference error
// rather than turning into silent defaults; each temporary sets only its own member and the pass end clears them.
TEST_F(GUIStyleTest, ContentsAndTheirTemporariesAndCopiesFromNull) {
    using TavroEngine::GUIContent;
    const Ref<GUIContent> empty = MakeRef<GUIContent>();
    EXPECT_FALSE(empty->text().IsNull());
    EXPECT_FALSE(empty->tooltip().IsNull());
    EXPECT_EQ(empty->text().ToUTF8(), "");
    EXPECT_EQ(MakeRef<GUIContent>(System::String(u"A"))->tooltip().ToUTF8(), "");

    const auto original = MakeRef<GUIContent>(System::String(u"Go"), System::String(u"Tip"));
    original->set_image(Obj<TavroEngine::Object>::FromInstanceID(texture->GetInstanceID()));
    const auto copy = MakeRef<GUIContent>(original.Get());
    EXPECT_EQ(copy->text().ToUTF8(), "Go");
    EXPECT_EQ(copy->tooltip().ToUTF8(), "Tip");
    EXPECT_EQ(copy->image(), original->image());
    EXPECT_THROW(GUIContent(static_cast<const GUIContent*>(nullptr)), System::NullReferenceException);
    try {
        TavroEngine::GUIStyle style(nullptr);
        ADD_FAILURE() << "a style copied from null";
    } catch (const System::NullReferenceException& e) {
        EXPECT_EQ(e.Message().ToUTF8(), "GetRef");
    }

    const Ref<GUIContent> text = GUIContent::Temp(System::String(u"One"));
    text->set_tooltip(System::String(u"kept"));
    EXPECT_EQ(GUIContent::Temp(System::String(u"Two")).Get(), text.Get());
    EXPECT_EQ(text->tooltip().ToUTF8(), "kept") << "the text temporary sets only the text";
    const Ref<GUIContent> image = GUIContent::Temp(original->image());
    EXPECT_NE(image.Get(), text.Get());
    EXPECT_EQ(image->image(), original->image());
    auto strings = MakeRef<System::Array<System::String>>(2);
    (*strings)[0] = System::String(u"a");
    (*strings)[1] = System::String(u"b");
    const auto contents = GUIContent::Temp(strings);
    ASSERT_EQ(contents->Length(), 2);
    EXPECT_EQ((*contents)[1]->text().ToUTF8(), "b");
    EXPECT_NE((*contents)[0].Get(), text.Get());
    GUIContent::ClearStaticCache();
    EXPECT_EQ(image->image(), nullptr);
    EXPECT_TRUE(text->text().IsNull() || text->text().ToUTF8().empty());
    text->set_tooltip(System::String(u""));
}

TEST_F(GUIStyleTest, ScriptViewsOfLooksAndInsets) {
    using TavroEngine::Rect;
    Ref<TavroEngine::GUIStyle> style = MakeRef<TavroEngine::GUIStyle>();
    style->set_name(System::String(u"box"));
    EXPECT_EQ(style->ToString().ToUTF8(), "GUIStyle 'box'");
    EXPECT_EQ(style->normal().Get(), style->normal().Get());
    EXPECT_NE(style->normal().Get(), style->onNormal().Get());
    const TavroEngine::Color black = style->hover()->textColor();
    EXPECT_EQ((std::vector<float>{black.r, black.g, black.b, black.a}), (std::vector<float>{0, 0, 0, 1}));

    style->onFocused()->set_textColor(TavroEngine::Color(0.5f, 0.25f, 1, 1));
    style->padding()->set_left(6);
    EXPECT_FLOAT_EQ(style->native().m_OnFocused.m_TextColor.g, 0.25f) << "a view writes the style's record";
    EXPECT_EQ(style->native().m_Padding.m_Left, 6);
    Obj<TavroEngine::Texture2D> background = Obj<TavroEngine::Texture2D>::FromInstanceID(texture->GetInstanceID());
    style->active()->set_background(background);
    EXPECT_EQ(style->native().m_Active.m_Background.instanceID, texture->GetInstanceID());
    EXPECT_EQ(style->active()->background(), background);

    Ref<TavroEngine::GUIStyle> copy = MakeRef<TavroEngine::GUIStyle>(style.Get());
    copy->normal()->set_textColor(TavroEngine::Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(style->normal()->textColor().r, 0.0f) << "a copy has a record of its own";

    Ref<TavroEngine::GUIStyleState> state = style->onFocused();
    Ref<TavroEngine::RectOffset> padding = style->padding();
    style = nullptr;
    EXPECT_FLOAT_EQ(state->textColor().g, 0.25f) << "a view outlives its style";
    EXPECT_EQ(padding->left(), 6);

    const TavroEngine::RectOffset offset(1, 2, 3, 4);
    const Rect added = offset.Add(Rect(10, 10, 100, 50)), removed = offset.Remove(Rect(10, 10, 100, 50));
    EXPECT_EQ((std::vector<float>{added.m_XMin, added.m_YMin, added.m_Width, added.m_Height}),
              (std::vector<float>{9, 7, 103, 57}));
    EXPECT_EQ((std::vector<float>{removed.m_XMin, removed.m_YMin, removed.m_Width, removed.m_Height}),
              (std::vector<float>{11, 13, 97, 43}));
    EXPECT_EQ(offset.horizontal(), 3);
    EXPECT_EQ(offset.vertical(), 7);
    EXPECT_EQ(offset.ToString().ToUTF8(), "RectOffset (l:1 r:2 t:3 b:4)");
}

// The controls, colours, styles and insets reach their native halves through the internal-call table; an inset
// call without its record raises the null-reference error.
// The views hold the background they last read or set, read again on request; the style reads its own font; the
// script's default-font setter takes a Font and sets none for anything else.
TEST_F(GUIStyleTest, ViewsHoldTheirAssetReferencesAndTheDefaultFontIsSetFromScript) {
    auto style = MakeRef<TavroEngine::GUIStyle>();
    Ref<TavroEngine::GUIStyleState> normal = style->normal();
    EXPECT_EQ(normal->m_BackgroundInternal.GetInstanceID(), 0);
    style->m_Ptr->m_Normal.m_Background.instanceID = texture->GetInstanceID();
    style->m_Ptr->m_Font.instanceID = font->GetInstanceID();
    EXPECT_EQ(normal->m_BackgroundInternal.GetInstanceID(), 0);
    style->CreateObjectReferences();
    EXPECT_EQ(normal->m_BackgroundInternal.GetInstanceID(), texture->GetInstanceID());
    EXPECT_EQ(style->m_FontInternal.GetInstanceID(), font->GetInstanceID());
    normal->set_background(Obj<TavroEngine::Texture2D>());
    EXPECT_EQ(normal->m_BackgroundInternal.GetInstanceID(), 0);
    EXPECT_TRUE(TavroEngine::GUIStyle::showKeyboardFocus);

    TavroEngine::GUIStyle::SetDefaultFont(Obj<TavroEngine::Font>::FromInstanceID(font->GetInstanceID()));
    EXPECT_EQ(::GUIStyle::GetDefaultFont(), font);
    TavroEngine::GUIStyle::SetDefaultFont(Obj<TavroEngine::Font>());
    EXPECT_EQ(::GUIStyle::GetDefaultFont(), font); // none: the built-in font, here the test's
}

TEST_F(GUIStyleTest, TheGUIFamilysCallsGoThroughTheInternalCallTable) {
    for (const char* name : {"TavroEngine.GUI::INTERNAL_get_color",
                             "TavroEngine.GUI::INTERNAL_set_color",
                             "TavroEngine.GUI::INTERNAL_set_backgroundColor",
                             "TavroEngine.GUI::INTERNAL_CALL_DoLabel",
                             "TavroEngine.GUI::INTERNAL_CALL_DoButton",
                             "TavroEngine.GUI::INTERNAL_CALL_DoToggle",
                             "TavroEngine.GUI::INTERNAL_CALL_DoWindow",
                             "TavroEngine.GUI::set_changed",
                             "TavroEngine.GUI::get_enabled",
                             "TavroEngine.GUI::set_depth",
                             "TavroEngine.GUI::Internal_SetTooltip",
                             "TavroEngine.GUI::get_usePageScrollbars",
                             "TavroEngine.GUI::InternalRepaintEditorWindow",
                             "TavroEngine.GUILayoutUtility::Internal_GetWindowRect",
                             "TavroEngine.GUILayoutUtility::INTERNAL_CALL_Internal_MoveWindow",
                             "TavroEngine.GUIStyle::Internal_GetLineHeight(System.IntPtr)",
                             "TavroEngine.GUIStyle::INTERNAL_CALL_Internal_Draw2",
                             "TavroEngine.GUIStyle::Internal_Draw",
                             "TavroEngine.GUIStyle::GetFontInternal",
                             "TavroEngine.GUIStyle::SetDefaultFont",
                             "TavroEngine.GUIStyle::Internal_CalcSize",
                             "TavroEngine.GUIStyle::Internal_CalcHeight",
                             "TavroEngine.GUIStyle::Internal_CalcMinMaxWidth",
                             "TavroEngine.GUIStyle::INTERNAL_CALL_Internal_GetCursorPixelPosition",
                             "TavroEngine.RectOffset::INTERNAL_CALL_Add",
                             "TavroEngine.RectOffset::INTERNAL_CALL_Remove",
                             "TavroEngine.RectOffset::get_left",
                             "TavroEngine.RectOffset::set_bottom",
                             "TavroEngine.RectOffset::get_horizontal",
                             "TavroEngine.RectOffset::get_vertical",
                             "TavroEngine.GUIStyleState::SetBackgroundInternal",
                             "TavroEngine.GUIStyleState::GetBackgroundInternal",
                             "TavroEngine.GUIStyleState::INTERNAL_set_textColor",
                             "TavroEngine.GUIStyle::get_name",
                             "TavroEngine.GUIStyle::set_name",
                             "TavroEngine.GUIStyle::INTERNAL_set_contentOffset",
                             "TavroEngine.GUIStyle::set_fontSize",
                             "TavroEngine.GUIStyle::get_stretchHeight",
                             "TavroEngine.GUIUtility::Internal_GetDefaultSkin",
                             "TavroEngine.GUIUtility::Internal_ExitGUI"})
        EXPECT_NE(ResolveInternalCall(name), nullptr) << name;

    using TavroEngine::Rect;
    using RectCall = Rect (*)(const TavroEngine::RectOffset*, const Rect*);
    const RectCall remove = reinterpret_cast<RectCall>(ResolveInternalCall("TavroEngine.RectOffset::INTERNAL_CALL_Remove"));
    ASSERT_NE(remove, nullptr);
    const Rect rect(10, 10, 100, 50);
    const TavroEngine::RectOffset offset(1, 2, 3, 4);
    const Rect removed = remove(&offset, &rect);
    EXPECT_EQ((std::vector<float>{removed.m_XMin, removed.m_YMin, removed.m_Width, removed.m_Height}),
              (std::vector<float>{11, 13, 97, 43}));
    EXPECT_THROW(remove(nullptr, &rect), System::NullReferenceException);

    // The views' addresses inside a style's record: a look by index, an inset by index with 3 the overflow.
    using AddressCall = intptr_t (*)(const TavroEngine::GUIStyle*, int32_t);
    const auto stateAt = reinterpret_cast<AddressCall>(ResolveInternalCall("TavroEngine.GUIStyle::GetStyleStatePtr"));
    const auto offsetAt = reinterpret_cast<AddressCall>(ResolveInternalCall("TavroEngine.GUIStyle::GetRectOffsetPtr"));
    ASSERT_NE(stateAt, nullptr);
    ASSERT_NE(offsetAt, nullptr);
    const auto style = MakeRef<TavroEngine::GUIStyle>();
    EXPECT_EQ(stateAt(style.Get(), 4), reinterpret_cast<intptr_t>(&style->native().m_OnNormal));
    EXPECT_EQ(offsetAt(style.Get(), 3), reinterpret_cast<intptr_t>(&style->native().m_Overflow));
    EXPECT_THROW(offsetAt(style.Get(), 4), System::IndexOutOfRangeException);
    EXPECT_THROW(stateAt(nullptr, 0), System::NullReferenceException);

    // The colour set through the table is the GUI state's.
    TavroEngine::GUI::set_color(TavroEngine::Color(0.25f, 0.5f, 0.75f, 1));
    EXPECT_FLOAT_EQ(GetGUIState().color.b, 0.75f);
    EXPECT_FLOAT_EQ(TavroEngine::GUI::color().g, 0.5f);
    TavroEngine::GUI::set_color(TavroEngine::Color(1, 1, 1, 1));
}

} // namespace
} // namespace GUITests

// --- script fields of the insets class

namespace GUITests {

class InsetsField : public TavroEngine::Object {
    TAVRO_SCRIPT_CLASS(InsetsField, TavroEngine::Object)
    Ref<TavroEngine::RectOffset> insets;
};

TAVRO_REGISTER_SCRIPT_CLASS(InsetsField, "GUITests", "TavroEngine.dll") {
    klass.Field<&InsetsField::insets>();
}

namespace {

// An insets field is written from the record the script object holds and read back into it: the serializer
// reaches the native record through the script class itself.
TEST_F(GUIStyleTest, AnInsetsFieldRoundTripsItsNativeRecord) {
    struct Context {
        System::Object* instance;
    };
    auto source = MakeDetached<InsetsField>();
    source->insets = MakeRef<TavroEngine::RectOffset>(1, 2, 3, 4);
    Context write{source.Get()};
    DynamicArray<uint8_t> bytes;
    LogCapture log;
    ASSERT_TRUE(WriteToBufferWith(
        bytes, 0,
        [](BinaryWriteTransfer& transfer, void* data) {
            TransferScriptFields(transfer, static_cast<Context*>(data)->instance, &InsetsField::StaticClass(),
                                 nullptr);
        },
        &write));
    ASSERT_EQ(bytes.size(), 16u);

    auto target = MakeDetached<InsetsField>();
    Context read{target.Get()};
    ASSERT_TRUE(ReadFromBufferWith(
        bytes, 0,
        [](BinaryReadTransfer& transfer, void* data) {
            TransferScriptFields(transfer, static_cast<Context*>(data)->instance, &InsetsField::StaticClass(),
                                 nullptr);
        },
        &read));
    ASSERT_NE(target->insets, nullptr);
    const ::RectOffset& loaded = *target->insets->m_Ptr;
    EXPECT_EQ((std::vector<int32_t>{loaded.m_Left, loaded.m_Right, loaded.m_Top, loaded.m_Bottom}),
              (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(log.Text(), "");
}

} // namespace
} // namespace GUITests
