// The static helpers: rectangle offsets and the simple plane for every origin, parsers that never fail, enumeration
// names, the current animator clip, prefab paths, parenting offsets and the fast-bloom decision.

#include "tests/game/sys/SoundServicesFixture.h"

#include "engine/render/api/MeshApi.h"
#include "engine/render/bindings/RenderScriptBindings.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/menu/widgets/UI_Common.h"
#include "game/sys/cDebugSetting.h"
#include "engine/render/api/CameraApi.h"
#include "game/sys/cMisc.h"
#include "game/sys/cResources.h"
#include "game/sys/cSysInfo.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "tests/support/LogCapture.h"

namespace StaticHelpersTestCases {
// A script enumeration for the TryParse test. LEFT has the value 0, which is what a failed parse
// stores.
enum class eTestLayout : int32_t { LEFT = 0, CENTER = 1, RIGHT = 2 };
}
// The registration stands at global scope, so the namespace is closed before it and opened again
// afterwards.
TAVRO_DECLARE_SCRIPT_TYPE(StaticHelpersTestCases::eTestLayout)
TAVRO_REGISTER_SCRIPT_TYPE(StaticHelpersTestCases::eTestLayout, "Tovrin1.Sys", "eTestLayout", "Tovrin1.dll") {
    using StaticHelpersTestCases::eTestLayout;
    // These strings are the names TryParse matches against; the C++ enumerator names play no part
    // at run time.
    klass.EnumValue("LEFT", eTestLayout::LEFT);
    klass.EnumValue("CENTER", eTestLayout::CENTER);
    klass.EnumValue("RIGHT", eTestLayout::RIGHT);
}

namespace StaticHelpersTestCases {

using namespace Tovrin1::Sys;
using TavroEngine::Vector3;

// Offsets run from the anchor with y pointing up, so a box 50 high hung from its top has its
// bottom at -50. NONE behaves as Left with Top. CENTER centres both axes, while Center is
// horizontal alone and leaves the vertical values of a top anchor.
TEST(StaticHelpers, RectangleOffsetsForEveryAnchor) {
    const struct {
        eOriginIs origin;
        float left, center, right, top, middle, bottom;
    } rows[] = {
        {eOriginIs::NONE, 0, 50, 100, 0, -25, -50},
        {eOriginIs::Left | eOriginIs::Top, 0, 50, 100, 0, -25, -50},
        {eOriginIs::CENTER, -50, 0, 50, 25, 0, -25},
        {eOriginIs::Right | eOriginIs::Bottom, -100, -50, 0, 50, 25, 0},
        {eOriginIs::Center, -50, 0, 50, 0, -25, -50},
    };
    for (const auto& r : rows) {
        // Adds the origin's number to any failure in this pass, since the six expectations look
        // alike for each row.
        SCOPED_TRACE(int(r.origin));
        EXPECT_EQ(cMisc::GetLeft(100, r.origin), r.left);
        EXPECT_EQ(cMisc::GetCenter(100, r.origin), r.center);
        EXPECT_EQ(cMisc::GetRight(100, r.origin), r.right);
        EXPECT_EQ(cMisc::GetTop(50, r.origin), r.top);
        EXPECT_EQ(cMisc::GetMiddle(50, r.origin), r.middle);
        EXPECT_EQ(cMisc::GetBottom(50, r.origin), r.bottom);
    }
}

TEST(StaticHelpers, SimplePlaneArrays) {
    // The vertex order is top left, top right, bottom left, bottom right, and the index and
    // texture arrays rely on it.
    auto centered = cObjUtil::GetVerticesSimplePlane(100, 50, eOriginIs::CENTER);
    const Vector3 expectCentered[] = {{-50, 25, 0}, {50, 25, 0}, {-50, -25, 0}, {50, -25, 0}};
    auto plain = cObjUtil::GetVerticesSimplePlane(100, 50, eOriginIs::NONE);
    const Vector3 expectPlain[] = {{0, 0, 0}, {100, 0, 0}, {0, -50, 0}, {100, -50, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ((*centered)[i], expectCentered[i]) << i;
        EXPECT_EQ((*plain)[i], expectPlain[i]) << i;
    }
    // Texture coordinates follow the same corners, with v up: the top left gets (0, 1) and the
    // bottom right (1, 0).
    auto uv = cObjUtil::GetUvSimplePlane(0, 0, 1, 1);
    EXPECT_EQ((*uv)[0], TavroEngine::Vector2(0, 1));
    EXPECT_EQ((*uv)[3], TavroEngine::Vector2(1, 0));
    // The argument is the first vertex number, so a quad can be appended to a mesh that already
    // has four vertices. The two triangles 4 5 6 and 6 5 7 share the edge from 5 to 6.
    auto tri = cObjUtil::GetTrianglesSimplePlane(4);
    EXPECT_EQ(std::vector<int32_t>(tri->begin(), tri->end()), (std::vector<int32_t>{4, 5, 6, 6, 5, 7}));
}

TEST(StaticHelpers, ParsersFallBackToTheDefault) {
    const struct {
        System::String text;
        int32_t asInt;
        float asFloat;
        int64_t asLong;
    } rows[] = {
        {System::String(), 5, 1.5f, 7},
        {System::String(u""), 5, 1.5f, 7},
        {System::String(u"abc"), 5, 1.5f, 7},
        {System::String(u" 12 "), 12, 12.0f, 12},
        {System::String(u"-3.25"), 5, -3.25f, 7},
        {System::String(u"99999999999"), 5, 99999999999.0f, 99999999999},
    };
    // Surrounding spaces are accepted. A fraction is not cut to a whole number, so "-3.25" gives
    // the integer parsers' defaults 5 and 7. "99999999999" is above the 32-bit maximum of
    // 2147483647 and also falls back to 5, but fits the 64-bit parser.
    for (const auto& r : rows) {
        EXPECT_EQ(cMisc::intParse(r.text, 5), r.asInt);
        EXPECT_EQ(cMisc::floatParse(r.text, 1.5f), r.asFloat);
        EXPECT_EQ(cMisc::longParse(r.text, 7), r.asLong);
    }
    // Starting from RIGHT makes each write visible: CENTER after the match, then LEFT after the
    // failure, so a caller's earlier value does not survive a failed parse.
    eTestLayout layout = eTestLayout::RIGHT;
    EXPECT_TRUE(cMisc::TryParse(System::String(u"CENTER"), layout));
    EXPECT_EQ(layout, eTestLayout::CENTER);
    EXPECT_FALSE(cMisc::TryParse(System::String(u"center"), layout)) << "exact case";
    EXPECT_EQ(layout, eTestLayout::LEFT) << "the default is stored";
}

TEST(StaticHelpers, TheCurrentClipIsTheHeaviest) {
    const struct {
        std::vector<float> weights;
        int32_t pick;
    } rows[] = {{{}, -1}, {{0, 0}, -1}, {{0.3f, 0.7f}, 1}, {{0.5f, 0.5f}, 0}, {{0, 0.2f}, 1}};
    // A clip needs a weight above zero to be picked, so empty and all-zero lists give -1. On a tie
    // the first one stays: {0.5, 0.5} gives 0.
    for (const auto& r : rows)
        EXPECT_EQ(cMisc::PickCurrentClip(r.weights), r.pick);
    EXPECT_TRUE(cMisc::GetCurrentAnimation(nullptr).IsNull());
}

TEST(StaticHelpers, TheFastBloomDecision) {
    using Tovrin1_Debug::eFastBloomIs;
    const struct {
        eFastBloomIs setting;
        bool device, on;
    } rows[] = {{eFastBloomIs::ORDINARY, true, true},
                {eFastBloomIs::ORDINARY, false, false},
                {eFastBloomIs::ON, false, true},
                {eFastBloomIs::OFF, true, false}};
    // ON and OFF override the device flag; only ORDINARY follows it.
    for (const auto& r : rows) {
        Tovrin1_Debug::cDebugSetting::set_fastBloomIs(r.setting);
        cSysInfo::isFastBloom = r.device;
        EXPECT_EQ(cMisc::isFastBloomOn(), r.on);
    }
    // Both values are static and would carry over into later tests, so the defaults are put back.
    Tovrin1_Debug::cDebugSetting::set_fastBloomIs(eFastBloomIs::ORDINARY);
    cSysInfo::isFastBloom = false;
}

class StaticHelpersTest : public SoundServicesTest {
protected:
    void SetUp() override {
        SoundServicesTest::SetUp();
        // The comma expression runs the registration and yields true for the static, so the
        // bindings are registered once per process, after the first base SetUp.
        static const bool s_Bindings = (RegisterRenderScriptBindings(), true);
        (void)s_Bindings;
    }
};

TEST_F(StaticHelpersTest, PrefabsLoadByPathFromBundlesOrBuiltInResources) {
    Obj<TavroEngine::GameObject> bundled = NewObject("Bundled");
    Obj<TavroEngine::GameObject> builtIn = NewObject("BuiltIn");
    // A bundle asset is found under its full path with the extension, whereas the built-in entry
    // below is stored without one. LoadPrefab has to turn "Prefabs/Bike.prefab" into
    // "Prefabs/Bike" for the second kind.
    cResources::RegistLoadedAssets("chase", {{"Assets/ABResources/Chase/Bike.prefab", bundled.As<TavroEngine::Object>()}});
    AddBuiltin("Prefabs/Bike", builtIn.As<TavroEngine::Object>());
    EXPECT_EQ(cMisc::LoadPrefab("Assets/ABResources/Chase/Bike.prefab"), bundled) << "keeps its extension";
    EXPECT_EQ(cMisc::LoadPrefab("Prefabs/Bike.prefab"), builtIn) << "built in: without the extension";
    LogCapture log;
    // A path found in neither place returns null and logs the path as the caller gave it.
    EXPECT_EQ(cMisc::LoadPrefab("Prefabs/None.prefab"), nullptr);
    EXPECT_TRUE(log.Contains("no prefab:Prefabs/None.prefab"));
}

TEST_F(StaticHelpersTest, HierarchyHelpers) {
    Obj<TavroEngine::GameObject> parent = NewObject("Parent");
    Obj<TavroEngine::GameObject> child = NewObject("Child");
    Obj<TavroEngine::GameObject> grandChild = NewObject("Target");
    // Two levels are built so that the helpers below must go beyond direct children to reach
    // Target.
    cMisc::SetChild(child, 10, 20, 0, parent);
    cMisc::SetChild(grandChild, 0, 0, 0, child);
    EXPECT_EQ(child->transform()->localPosition(), Vector3(10, -20, 0)) << "y is given downwards";
    EXPECT_EQ(cMisc::FindGameObjectIn(parent, System::String(u"Target")), grandChild);
    cMisc::SetLayerRecursively(parent, 30);
    EXPECT_EQ(grandChild->layer(), 30);
    // activeSelf is the object's own flag, not one inherited from its parent, so false on the
    // grandchild shows that the call reached each level.
    cMisc::SetActiveRecursively(parent, false);
    EXPECT_FALSE(grandChild->activeSelf());
    EXPECT_EQ(cMisc::FindGameObjectIn(parent, System::String(u"Target")), nullptr) << "active objects only";

    // A null material leaves the object with a mesh but no renderer, which the later expectation
    // relies on. The mesh takes the object's name with "_mesh" added.
    Obj<TavroEngine::GameObject> plane = cObjUtil::GenerateObj(
        System::String(u"Plane"), nullptr, cObjUtil::GenMeshSimplePlane(100, 50, nullptr, eOriginIs::CENTER));
    // GenerateObj makes the object without going through NewObject, so its id is added to the
    // created list by hand.
    created.push_back(plane->GetInstanceID());
    Obj<TavroEngine::Mesh> mesh = cMisc::GetSharedMesh(plane);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->name(), System::String(u"Plane_mesh"));
    // Vertex 3 is the bottom right corner: half of 100 to the right and half of 50 down.
    EXPECT_EQ((*mesh->vertices())[3], Vector3(50, -25, 0));
    EXPECT_EQ(cMisc::GetRenderer(plane), nullptr) << "no material: no renderer";
    cMisc::DestroyMesh(plane->transform().As<TavroEngine::Component>());
    EXPECT_EQ(cMisc::GetSharedMesh(plane), nullptr);
}

// The common UI camera is raised to 120 over a chase and put back to the depth it had.
TEST_F(StaticHelpersTest, TheCommonUICameraDepthIsRaisedAndPutBack) {
    UI_Common::InstallSysLinks();
    cMisc::setUICommonCameraDepth(); // no common UI: nothing happens
    Obj<TavroEngine::GameObject> common = NewObject("UI_Common");
    Obj<TavroEngine::GameObject> eye = NewObject("Camera");
    // The camera sits on a child object, so the helper has to look below UI_Common to find it.
    cMisc::SetChild(eye, 0, 0, 0, common);
    Obj<TavroEngine::Camera> camera = eye->AddComponent<TavroEngine::Camera>();
    // A starting depth of 20 differs from the raised 120, so both the change and its undoing can
    // be seen.
    camera->set_depth(20);
    common->AddComponent<UI_Common>();
    cMisc::setUICommonCameraDepth();
    EXPECT_EQ(camera->depth(), 120);
    cMisc::resetUICommonCameraDepth();
    EXPECT_EQ(camera->depth(), 20);
}

// The union of the active renderers' world boxes; an empty box at the origin when there is none.
TEST_F(StaticHelpersTest, RendererBoundsCoverTheActiveRenderers) {
    Obj<TavroEngine::GameObject> root = NewObject("Root");
    // With no renderer below the root both size and centre must be zero, not some leftover of an
    // inverted starting box.
    EXPECT_EQ(cMisc::GetRendererBounds(root).size(), Vector3(0, 0, 0));
    EXPECT_EQ(cMisc::GetRendererBounds(root).center(), Vector3(0, 0, 0));
    // Makes a centred 100 by 50 plane under root at the given x. The renderer is added explicitly
    // because a null material gives none, and bounds are gathered from renderers.
    auto plane = [&](float x, bool active) {
        Obj<TavroEngine::GameObject> p = cMisc::GenerateObj(
            System::String(u"P"), nullptr, cMisc::GenMeshSimplePlane(100, 50, nullptr, eOriginIs::CENTER));
        created.push_back(p->GetInstanceID());
        p->AddComponent<TavroEngine::MeshRenderer>();
        cMisc::SetChild(p, x, 0, 0, root);
        p->SetActive(active);
    };
    plane(0, true);
    plane(200, true);
    plane(-1000, false); // inactive: left out
    // The planes at 0 and 200 span -50 to 50 and 150 to 250, so the union runs from -50 to 250.
    // Had the inactive one counted, the minimum would be -1050.
    const TavroEngine::Bounds bounds = cMisc::GetRendererBounds(root);
    EXPECT_FLOAT_EQ(bounds.min().x, -50);
    EXPECT_FLOAT_EQ(bounds.max().x, 250);
    EXPECT_FLOAT_EQ(bounds.min().y, -25);
    EXPECT_FLOAT_EQ(bounds.max().y, 25);
}

// SetMeshColor colours the object's own mesh instance: another object sharing the mesh asset keeps its colours.
TEST_F(StaticHelpersTest, MeshColourGoesToTheObjectsOwnMesh) {
    Obj<TavroEngine::GameObject> first = cMisc::GenerateObj(
        System::String(u"Bar"), nullptr, cMisc::GenMeshSimplePlane(10, 10, nullptr, eOriginIs::CENTER));
    created.push_back(first->GetInstanceID());
    Obj<TavroEngine::GameObject> second = NewObject("Bar2");
    // Both filters now point at one mesh asset, the situation in which colouring in place would
    // show on both objects.
    second->AddComponent<TavroEngine::MeshFilter>()->set_sharedMesh(cMisc::GetSharedMesh(first));
    const TavroEngine::Color half(1, 0, 0, 1);
    cMisc::SetMeshColor(first, half);
    // The shared mesh is read again after colouring, because first now refers to its own instance
    // and a handle taken earlier would still name the old asset.
    ASSERT_NE(cMisc::GetSharedMesh(first)->colors(), nullptr);
    EXPECT_EQ((*cMisc::GetSharedMesh(first)->colors())[0], half);
    // Generated planes start out white, which is what the second object must still show.
    EXPECT_EQ((*cMisc::GetSharedMesh(second)->colors())[0], TavroEngine::Color(1, 1, 1, 1)) << "shared asset untouched";
    cMisc::SetMeshColor(NewObject("NoMesh"), half); // no filter: nothing happens
}

// Whether the cameras bloom is reported as a warning, so a plain run (no detail logging) shows it.
TEST_F(StaticHelpersTest, FastBloomStateIsAWarning) {
    // OFF gives the disabled message whatever the device flag says.
    Tovrin1_Debug::cDebugSetting::set_fastBloomIs(Tovrin1_Debug::eFastBloomIs::OFF);
    // The logging switch is global, so its old value is kept and put back before the expectation.
    const bool detail = IsDetailLogging();
    SetDetailLogging(false);
    LogCapture log;
    cMisc::enableFastBloom(NewObject("Eye"));
    SetDetailLogging(detail);
    Tovrin1_Debug::cDebugSetting::set_fastBloomIs(Tovrin1_Debug::eFastBloomIs::ORDINARY);
    bool found = false;
    // Type and text must match within one entry; a warning and a fitting text in two different
    // entries would not do.
    for (const LogCapture::Entry& e : log.Entries())
        found |= e.consoleType == kConsoleWarning && e.text.find("Eye: FastBloom is Disable coms:0") != std::string::npos;
    EXPECT_TRUE(found) << log.Text();
}

} // namespace StaticHelpersTestCases
