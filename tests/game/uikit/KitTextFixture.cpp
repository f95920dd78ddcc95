/*
 * Gives text tests a script runtime manager, default text settings and small fonts and atlases
 * built in code. SetUp resets the static fields of LoomText, the Make functions record the ids of
 * what they create, and TearDown destroys all of it before the script manager. Fonts made here
 * have invented glyph metrics, so expected widths can be worked out by hand.
 */
#include "tests/game/uikit/KitTextFixture.h"

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/CommonScriptingClasses.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/api/GameObject.h"
#include "engine/text/TextModule.h"
#include "game/uikit/LoomText.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptHostTestSetup.h"

// Fonts and atlases are script components; the dynamic-font tests use the engine's fonts.
const bool g_KitTextModule = (InitializeTextModule(), true);
// Globals in one source file are initialised in the order they are written, so the text module
// above starts before the script host.
const bool g_KitTextScriptHost = StartScriptHostForTestProgram();

void KitTextTest::SetUp() {
    scripts = static_cast<ScriptRuntimeManager*>(
        ::Object::Produce(ScriptRuntimeManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    scripts->SetAssemblyNames({"TavroEngine.dll"});
    {
        LogCapture quiet; // script classes of modules not in this program are reported missing
        scripts->AwakeFromLoad(kDefaultAwakeFromLoad);
    }
    // These settings are static and shared by the whole process, so without the reset a test would
    // inherit whatever the last one left.
    LoomText::bitmapFont = nullptr;
    LoomText::dynamicFont = nullptr;
    LoomText::fontSize = 16;
    LoomText::fontScale = 1.0f;
    LoomText::pixelDensity = 1.0f;
    LoomText::fontStyle = TavroEngine::FontStyle::Normal;
    LoomText::alignment = LoomText::Alignment::Left;
    LoomText::tint = TavroEngine::Color::white();
    // So large that text is not wrapped or cut by the area unless a test sets a smaller one.
    LoomText::rectWidth = 1000000;
    LoomText::rectHeight = 1000000;
    LoomText::maxLines = 0;
    LoomText::gradient = false;
    LoomText::gradientBottom = TavroEngine::Color::white();
    LoomText::gradientTop = TavroEngine::Color::white();
    LoomText::encoding = false;
    LoomText::spacingX = 0.0f;
    LoomText::spacingY = 0.0f;
    LoomText::premultiply = false;
    LoomText::symbolStyle = LoomText::SymbolStyle::None;
    LoomText::baseline = 0.0f;
    LoomText::mAlpha = 1.0f;
}

void KitTextTest::TearDown() {
    // The static font references are dropped first, so they do not outlast the font objects
    // destroyed below.
    LoomText::bitmapFont = nullptr;
    LoomText::dynamicFont = nullptr;
    // Game objects go whole (with their components, labels among them): a label left alive would join the next
    // test's UI when it starts.
    {
        std::vector<int32_t> ids;
        ::Object::FindAllDerivedObjects(::GameObject::kClassID, &ids, true);
        for (int32_t id : ids)
            if (auto* go = dynamic_object_cast<::GameObject>(::Object::IDToPointer(id)))
                DestroyObjectImmediate(go);
    }
    // Game objects were recorded too, but are gone by now; their ids resolve to null, which leaves
    // the textures and materials.
    for (int32_t id : created)
        if (Object* o = Object::IDToPointer(id))
            DestroySingleObject(o);
    created.clear();
    DestroySingleObject(scripts);
    FillCommonScriptingClasses(false);
}

Obj<UIFont> KitTextTest::MakeEmptyFont(const char* name) {
    Obj<TavroEngine::GameObject> go = TavroEngine::GameObject::Create(System::String(name));
    // An id is stored instead of a pointer, so TearDown can find out whether the object still
    // exists.
    created.push_back(go.GetInstanceID());
    return go->AddComponent<UIFont>();
}

// Fills a 256 x 128 sheet of 16 x 16 cells, 16 across and 8 down, with the same size, offset and
// advance for each glyph.
void FillTestGlyphs(BMFont& set, int32_t advance, int32_t width) {
    set.set_texWidth(256);
    set.set_texHeight(128);
    auto add = [&](int32_t code) {
        // True asks for the glyph to be created when it is missing; the lines below write to it
        // without a null check.
        BMGlyph* g = set.GetGlyph(code, true);
        // For 'A', code 65: 65 % 16 = 1 gives x = 16, and 65 / 16 = 4 gives y = 64. The % 8 keeps
        // high codes on the sheet: 0x3042 lands at x = 32, y = 64, the same cell as 'B'.
        g->x = (code % 16) * 16;
        g->y = (code / 16 % 8) * 16;
        g->width = width;
        g->height = 12;
        g->offsetX = 1;
        g->offsetY = 2;
        g->advance = advance;
    };
    // The printable ASCII range, from space (32) to '~' (126).
    for (int32_t c = 32; c < 127; ++c)
        add(c);
    // Four Japanese characters, for text outside ASCII.
    for (int32_t c = 0x3042; c <= 0x3045; ++c)
        add(c);
}

Obj<UIFont> KitTextTest::MakeFont(const char* name, int32_t advance, int32_t width) {
    Obj<UIFont> font = MakeEmptyFont(name);
    FillTestGlyphs(*font->mFont, advance, width);
    return font;
}

Obj<UIAtlas> KitTextTest::MakeAtlas(int32_t textureWidth, int32_t textureHeight,
                                    std::initializer_list<SpriteRow> sprites) {
    Obj<TavroEngine::GameObject> go = TavroEngine::GameObject::Create(System::String("Atlas"));
    created.push_back(go.GetInstanceID());
    Obj<UIAtlas> atlas = go->AddComponent<UIAtlas>();
    // A width of 0 gives an atlas with sprites but no material or texture.
    if (textureWidth > 0) {
        Obj<TavroEngine::Texture2D> tex = TavroEngine::Texture2D::Create(textureWidth, textureHeight);
        created.push_back(tex.GetInstanceID());
        // The atlas draws the texture of its material.
        atlas->material = MakeMaterial("Test/Atlas");
        atlas->material->set_mainTexture(tex);
    }
    // Sprite rectangles are copied as given and not checked against the texture size.
    for (const SpriteRow& row : sprites) {
        Ref<UISpriteData> s = MakeRef<UISpriteData>();
        s->name = System::String(row.name);
        s->x = row.x;
        s->y = row.y;
        s->width = row.width;
        s->height = row.height;
        s->paddingLeft = row.paddingLeft;
        s->paddingRight = row.paddingRight;
        s->paddingTop = row.paddingTop;
        s->paddingBottom = row.paddingBottom;
        atlas->mSprites->Add(s);
    }
    return atlas;
}

Obj<TavroEngine::Material> KitTextTest::MakeMaterial(const char* shaderName) {
    const std::string source = std::string("Shader \"") + shaderName +
                               "\" {\n  Properties { _MainTex (\"Texture\", 2D) = \"white\" {} }\n"
                               "  SubShader { Pass { SetTexture [_MainTex] { combine texture } } }\n}\n";
    Obj<TavroEngine::Material> material = TavroEngine::Material::Create(System::String::FromUTF8(source));
    // Recorded here, so MakeAtlas does not have to record its material itself.
    created.push_back(material.GetInstanceID());
    return material;
}
