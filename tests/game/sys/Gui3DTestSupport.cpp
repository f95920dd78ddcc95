/*
 * Builds and dismantles the world the 2D layer's tests run in. SetUp starts the base script loop,
 * then puts the script runtime manager, the shaders and the time manager in place in that order,
 * and TearDown empties the world before it removes them. Time comes from one static value: tests
 * change it through AdvanceTime, and the engine reads it through the clock callback. The bitmap
 * font is separate from the fixture, so a test that draws text installs and drops it itself.
 */
#include "tests/game/sys/Gui3DTestSupport.h"

#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/managers/TagManager.h"
#include "engine/player/TimeManager.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/render/bindings/RenderScriptBindings.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/script/CommonScriptingClasses.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/ShaderAsset.h"
#include "game/gui3d/Gui3DServices.h"
#include "game/gui3d/bitmapfont/Renderer.h"
#include "game/sys/cMisc.h"
#include "game/sys/cCoordinate.h"
#include "tests/support/LogCapture.h"
#include "tools/contentbuilder/PixelFont.h"
#include "tools/contentbuilder/PixelFontFill.h"

namespace Gui3DTests {

// The reference lets callers assign to the clock as well as read it. The value lives as long as
// the process, which is why SetUp sets it again for each test.
double& FakeNow() {
    static double now = 0;
    return now;
}

namespace {
double ReadFakeNow() {
    return FakeNow();
}

void DestroyAll(int32_t classID) {
    // The ids are gathered before anything is destroyed, and each is looked up again at its turn.
    // Destroying one game object can take others with it, so an id may no longer lead to an object
    // and is then skipped.
    std::vector<int32_t> ids;
    ::Object::FindAllDerivedObjects(classID, &ids, true);
    for (int32_t id : ids)
        if (::Object* object = ::Object::IDToPointer(id))
            classID == ::GameObject::kClassID ? DestroyObjectImmediate(static_cast<::GameObject*>(object))
                                              : DestroySingleObject(object);
}
} // namespace

std::string ContentText(const std::string& relative) {
    std::string path(TAVRO_SOURCE_DIR);
    path.append("/content/").append(relative);
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool InstallTestFont(const std::string& fillFrom) {
    const std::string source = ContentText("font/font24_x.json");
    std::map<int32_t, PixelGlyphRows> fill;
    std::string error;
    if (!fillFrom.empty()) {
        // As content.json's "pixelFill" fills it.
        std::vector<int32_t> codes, lacking;
        bool fontMissing = false;
        // A character that the machine font lacks too counts as failure, so a font that installs
        // covers all of `fillFrom`.
        if (!TextCharacters(fillFrom, codes) ||
            !FillPixelFontCodes("misaki/misaki_gothic.ttf", 8, source, codes, fill, lacking, fontMissing, error) ||
            !lacking.empty())
            return false;
    }
    PixelFontOutput out;
    if (!BuildPixelFont(source, "font24_x", out, error, 4, &fill)) // as content.json builds it
        return false;
    std::string readError;
    Ref<BitmapFont::Data> font = BitmapFont::Data::Read(out.data, "font24_x", readError);
    if (font == nullptr)
        return false;
    Obj<TavroEngine::Texture2D> sheet = TavroEngine::Texture2D::Create(out.sheetWidth, out.sheetHeight);
    for (int y = 0; y < out.sheetHeight; ++y)
        for (int x = 0; x < out.sheetWidth; ++x) {
            // Rows follow one another with four bytes a pixel: in a sheet 256 wide, pixel (3, 2)
            // starts at byte (2 * 256 + 3) * 4 = 2060.
            const uint8_t* px = &out.rgba[(size_t(y) * size_t(out.sheetWidth) + size_t(x)) * 4];
            sheet->SetPixel(x, y, TavroEngine::Color(px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, px[3] / 255.0f));
        }
    sheet->Apply();
    Obj<TavroEngine::Material> material = TavroEngine::Material::Create(Tovrin1::Sys::cMisc::GetGUIShader());
    material->set_mainTexture(sheet);
    BitmapFont::Renderer::Install(font, material);
    return true;
}

void UninstallTestFont() {
    BitmapFont::Renderer::Install(nullptr, nullptr);
}

void Gui3DTest::SetUp() {
    ScriptLoopTest::SetUp();
    Tovrin1::Gui3D::InstallGui3DServices(); // text objects lay out with the 2D layer's renderer
    RegisterBuiltinTagsAndLayers();
    // The static's initializer registers the bindings once per process, however many tests run
    // SetUp.
    static const bool s_RenderBindings = (RegisterRenderScriptBindings(), true);
    (void)s_RenderBindings;
    m_Scripts = static_cast<ScriptRuntimeManager*>(
        Object::Produce(ScriptRuntimeManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    m_Scripts->SetAssemblyNames({"TavroEngine.dll", "Tovrin1.dll"});
    {
        LogCapture quiet; // script API classes that do not exist yet are reported
        m_Scripts->AwakeFromLoad(kDefaultAwakeFromLoad);
    }
    SetManagerPtrInContext(kScriptRuntimeManagerSlot, m_Scripts);

    const char* files[] = {"shaders/GUI3D_AlphaBlendBack.shader", "shaders/GUI3D_SolidColor.shader"};
    for (int i = 0; i < 2; ++i) {
        m_Shaders[i] = ::Shader::CreateShaderFromText(ContentText(files[i]));
        // A failed assertion leaves SetUp here, before AddShader, so a non-null entry in m_Shaders
        // is one that TearDown has to take out of the mapper.
        ASSERT_NE(m_Shaders[i], nullptr) << files[i];
        GetScriptMapper().AddShader(m_Shaders[i]);
    }

    // The clock is set before it is hooked up, so the time manager never reads a value left by an
    // earlier test.
    FakeNow() = 100.0;
    SetRealClockFunction(&ReadFakeNow);
    m_Time = static_cast<TimeManager*>(
        Object::Produce(TimeManager::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
    SetManagerPtrInContext(kTimeManagerSlot, m_Time);
    // Both frames read 100.0, so no clock time passes between them; AdvanceTime(0.5) then moves
    // the clock to 100.5.
    m_Time->AdvanceFrame();
    m_Time->AdvanceFrame();
    Tovrin1::Sys::cScreen::SetSize(1136, 640);
}

void Gui3DTest::TearDown() {
    Tovrin1::Sys::cScreen::SetSize(0, 0);
    // Users go before what they use: game objects before meshes and materials, materials before
    // textures, and the shaders last.
    DestroyAll(::GameObject::kClassID);
    DestroyAll(::Mesh::kClassID);
    DestroyAll(::Material::kClassID);
    DestroyAll(::Texture2D::kClassID);
    for (::Shader*& shader : m_Shaders)
        if (shader != nullptr) {
            GetScriptMapper().RemoveShader(shader);
            DestroySingleObject(shader);
            shader = nullptr;
        }
    // The slot is cleared first, so the context never holds a pointer to a destroyed manager.
    SetManagerPtrInContext(kTimeManagerSlot, nullptr);
    DestroySingleObject(m_Time);
    SetRealClockFunction(nullptr);
    // The base fixture is taken down while the script runtime manager is still in its slot; only
    // then is the manager removed.
    ScriptLoopTest::TearDown();
    SetManagerPtrInContext(kScriptRuntimeManagerSlot, nullptr);
    DestroySingleObject(m_Scripts);
    FillCommonScriptingClasses(false);
}

void Gui3DTest::AdvanceTime(double seconds) {
    // The clock moves before the frame, because AdvanceFrame reads it; the other way round the
    // step would show up one frame late.
    FakeNow() += seconds;
    m_Time->AdvanceFrame();
}

} // namespace Gui3DTests
