/*
 * Builds the fixtures that canvas UI tests share: a fixed screen, game objects with rect
 * transforms, canvases, vertex quads, sprites, a font, a material and a script runtime. The engine
 * modules behind them are initialised once by a static constant, so tests call no setup for them.
 * Scene remembers the root objects it creates and destroys them when it goes out of scope, whereas
 * the sprite, font, material and runtime manager are returned as plain pointers that nothing here
 * destroys. CopyScriptFields stands apart and moves script field values between two objects
 * through a temporary byte buffer.
 */
#include "tests/engine/ui/CanvasTestSupport.h"

#include "engine/core/memory/Allocation.h"
#include "engine/core/object/gameobject/AddComponent.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/transform/Transform.h"
#include "engine/script/ScriptFieldSerialization.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/serialize/TransferUtility.h"
#include "tests/support/LogCapture.h"
#include "engine/shaders/Material.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteModule.h"
#include "engine/text/Font.h"
#include "engine/text/TextModule.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasModule.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIVertexData.h"

namespace canvastest {

namespace {
// The comma operator runs the three initialisers from left to right during static initialisation
// and then yields true.
const bool s_CanvasModuleInstalled = (InitializeCanvasModule(), InitializeSpriteModule(), InitializeTextModule(), true);
} // namespace

void InstallScreen(int32_t width, int32_t height, float dpi) {
    // The new screen goes straight to InitScreenManager and no pointer to it is kept here.
    InitScreenManager(TAVRO_NEW(FixedScreen, kMemManager)(width, height, dpi));
}

Scene::~Scene() {
    // Roots go in reverse order of creation. Children are not listed, so they depend on the
    // destruction of their root.
    for (auto it = m_Roots.rbegin(); it != m_Roots.rend(); ++it)
        DestroyObjectImmediate(*it);
}

GameObject* Scene::Make(const char* name, GameObject* parent, std::initializer_list<const char*> components) {
    // The parent is set before the named components are added, so each component is added to an
    // object that already has its place in the hierarchy.
    GameObject* gameObject = CreateGameObject(name, {"RectTransform"});
    if (parent != nullptr)
        gameObject->GetTransform()->SetParent(parent->GetTransform(), false);
    else
        m_Roots.push_back(gameObject);
    for (const char* component : components)
        AddComponentByName(*gameObject, component);
    return gameObject;
}

UI::RectTransform* Scene::Rect(GameObject* gameObject) {
    // Works for objects from this class because they are all created with a RectTransform as their
    // transform.
    return UI::RectTransform::As(gameObject->GetTransform());
}

// Repeats the steps of Make instead of calling it, because the object must be inactive while the
// Canvas is added and given its mode.
UI::Canvas* Scene::MakeCanvas(const char* name, GameObject* parent, int32_t renderMode) {
    GameObject* gameObject = CreateGameObject(name, {"RectTransform"});
    if (parent != nullptr)
        gameObject->GetTransform()->SetParent(parent->GetTransform(), false);
    else
        m_Roots.push_back(gameObject);
    // The mode is set before the canvas joins its manager, as loading does.
    gameObject->SetActive(false);
    auto* canvas = static_cast<UI::Canvas*>(AddComponentByName(*gameObject, "Canvas"));
    canvas->SetRenderMode(renderMode);
    gameObject->SetActive(true);
    return canvas;
}

UI::CanvasRenderer* Scene::MakeRenderer(const char* name, GameObject* parent) {
    // The lookup finds the component that Make has just added by name.
    return Make(name, parent, {"CanvasRenderer"})->QueryComponent<UI::CanvasRenderer>();
}

// Corners run lower left, upper left, upper right, lower right when y points up. Quad(10, 20, 100,
// 50) gives (10, 20), (10, 70), (110, 70), (110, 20).
std::vector<UI::UIVertexData> Quad(float x, float y, float width, float height) {
    std::vector<UI::UIVertexData> quad(4);
    const Vector3f corners[4] = {Vector3f(x, y, 0), Vector3f(x, y + height, 0), Vector3f(x + width, y + height, 0),
                                 Vector3f(x + width, y, 0)};
    for (int i = 0; i < 4; ++i) {
        UI::UIVertexData& v = quad[size_t(i)];
        v.position = corners[i];
        v.normal = Vector3f(0, 0, -1);
        v.color[0] = v.color[1] = v.color[2] = v.color[3] = 255;
        // By index the pairs are (0, 0), (0, 1), (1, 1), (1, 0), which matches the corner order
        // above.
        v.uv0 = Vector2f(i >= 2 ? 1.0f : 0.0f, i == 1 || i == 2 ? 1.0f : 0.0f);
        v.uv1 = Vector2f(0, 0);
        v.tangent = Vector4f(1, 0, 0, -1);
    }
    return quad;
}

Sprite* MakeSprite(float pixels, float border, float pixelsPerUnit) {
    auto* sprite =
        static_cast<Sprite*>(Object::Produce(Sprite::kClassID, 0, kMemDefault, ObjectCreationMode::CreateDefault));
    // Reset runs before the fields are set, so nothing it assigns can undo them.
    sprite->Reset();
    sprite->m_Rect = Rectf(0, 0, pixels, pixels);
    sprite->m_PixelsToUnits = pixelsPerUnit;
    // A border of 8 on a sprite of 32 pixels leaves a middle of 16 pixels.
    sprite->m_Border = Vector4f(border, border, border, border);
    sprite->GetRenderData().textureRect = Rectf(0, 0, pixels, pixels);
    return sprite;
}

Font* MakeFixedFont() {
    auto* font = static_cast<Font*>(Object::Produce(Font::kClassID, 0, kMemFont, ObjectCreationMode::CreateDefault));
    font->Reset();
    font->SetFontSize(16);
    font->SetLineSpacing(20.0f);
    font->SetAscent(16.0f);
    std::vector<CharacterInfo>& rects = font->GetCharacterRects();
    // Codes 33 to 126 get a glyph, which makes 94 entries. Other characters except the space have
    // no entry in this font.
    for (int c = 33; c < 127; ++c) {
        CharacterInfo info;
        info.index = uint32_t(c);
        info.vert = Rectf(1.0f, 12.0f, 8.0f, -12.0f);
        // Each glyph takes one column of a texture 128 columns wide, so code 64 starts at u 0.5.
        info.uv = Rectf(float(c) / 128.0f, 0.0f, 1.0f / 128.0f, 1.0f);
        info.width = 10.0f;
        rects.push_back(info);
    }
    // The space only advances the pen by 10; its vert and uv rectangles are left as constructed.
    CharacterInfo space;
    space.index = 32;
    space.width = 10.0f;
    rects.push_back(space);
    // Comes last so that the font wakes with its metrics and character table complete.
    font->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return font;
}

// The pass names _MainTex, but "combine primary" outputs the vertex colour, so a texture set on
// the material does not show in the result.
Material* MakeCanvasMaterial() {
    static const char kShader[] =
        "Shader \"Test/Canvas\" {\n"
        "  Properties {\n"
        "    _MainTex (\"Texture\", 2D) = \"white\" {}\n"
        "    _StencilComp (\"Stencil Comparison\", Float) = 8\n"
        "    _Stencil (\"Stencil ID\", Float) = 0\n"
        "    _StencilOp (\"Stencil Operation\", Float) = 0\n"
        "    _StencilWriteMask (\"Stencil Write Mask\", Float) = 255\n"
        "    _StencilReadMask (\"Stencil Read Mask\", Float) = 255\n"
        "    _ColorMask (\"Color Mask\", Float) = 15\n"
        "  }\n"
        "  SubShader { Pass {\n"
        "    Cull Off ZTest Always ZWrite Off\n"
        "    Blend SrcAlpha OneMinusSrcAlpha\n"
        "    Stencil { Ref [_Stencil] Comp [_StencilComp] Pass [_StencilOp] ReadMask [_StencilReadMask] "
        "WriteMask [_StencilWriteMask] }\n"
        "    ColorMask [_ColorMask]\n"
        "    BindChannels { Bind \"vertex\", vertex Bind \"color\", color Bind \"texcoord\", texcoord }\n"
        "    SetTexture [_MainTex] { combine primary }\n"
        "  } }\n"
        "}\n";
    return Material::CreateMaterialFromShaderText(kShader, 0);
}

ScriptRuntimeManager* MakeUIScriptRuntime() {
    auto* scripts = static_cast<ScriptRuntimeManager*>(
        Object::Produce(ScriptRuntimeManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    // The names must be in place before AwakeFromLoad, which runs with them.
    scripts->SetAssemblyNames({"TavroEngine.dll", "TavroEngine.UI.dll"});
    LogCapture quiet;
    scripts->AwakeFromLoad(kDefaultAwakeFromLoad);
    return scripts;
}

// Both directions use the same klass, so the reader meets the fields in the order in which the
// writer stored them.
bool CopyScriptFields(System::Object* from, System::Object* to, const ScriptClass& klass) {
    struct Context {
        System::Object* instance;
        const ScriptClass* klass;
    };
    // The callbacks capture nothing and receive their object and class through the void pointer,
    // so one context is needed for each direction.
    Context write{from, &klass}, read{to, &klass};
    DynamicArray<uint8_t> bytes;
    // The && stops after a failed write, which leaves `to` untouched.
    return WriteToBufferWith(
               bytes, 0,
               [](BinaryWriteTransfer& t, void* c) {
                   auto* context = static_cast<Context*>(c);
                   TransferScriptFields(t, context->instance, context->klass, nullptr);
               },
               &write) &&
           ReadFromBufferWith(
               bytes, 0,
               [](BinaryReadTransfer& t, void* c) {
                   auto* context = static_cast<Context*>(c);
                   TransferScriptFields(t, context->instance, context->klass, nullptr);
               },
               &read);
}

} // namespace canvastest
