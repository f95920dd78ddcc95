// The older screens' rider viewer as the built world carries it: its prefab in the older screens' bundle, wired as
// the viewer's behaviour reads it (the rider's root, its camera and light, the stage, the backdrop and its camera,
// the two standing clips), and the rider built under its root at the viewer's start.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/api/AnimationApi.h"
#include "engine/core/files/PathNames.h"
#include "engine/render/api/CameraApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Light.h"
#include "engine/serialize/PersistentManager.h"
#include "game/gui3d/model/cCommonModelLinks.h"
#include "game/gui3d/old/cCommonModel.h"
#include "game/sys/cResources.h"
#include "tests/game/sys/Gui3DTestSupport.h"
#include "tests/support/BuiltContentWorld.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/WorldBundleDownloads.h"

namespace {

using Tovrin1::Common::cCommonModel;

// SetUp and TearDown mirror each other. The base directory, the persistent manager and cResources
// come up in that order, and the test registers the bundle only afterwards. At the end the hook
// and the viewer go first, then the bundles, while the services they were loaded through are still
// up.
class RiderViewerContentTest : public Gui3DTests::Gui3DTest {
protected:
    void SetUp() override {
        Gui3DTest::SetUp();
        // A bundle's objects load through the persistent manager.
        SetBaseDirectory(m_Temp.Path());
        InitPersistentManager();
        Tovrin1::Sys::cResources::Setup();
    }
    void TearDown() override {
        // The hook is a static member, so one left set would still be called by later tests in the
        // same process.
        cCommonModelLinks::ConstructPlayerModel = nullptr;
        cCommonModel::Remove();
        m_Bundles.Release();
        Tovrin1::Sys::cResources::Remove();
        CleanupPersistentManager();
        Gui3DTest::TearDown();
    }

    TempDirectory m_Temp;
    WorldBundleDownloads m_Bundles;
};

TEST_F(RiderViewerContentTest, TheOlderScreensBundleCarriesTheRiderViewer) {
    BuiltContentWorld& world = TheBuiltContentWorld();
    ASSERT_TRUE(world.built) << world.error;
    ASSERT_TRUE(m_Bundles.Register(world, "Old_Common"));
    // The vector is static so that the lambda below can reach it without a capture. It therefore
    // outlives a run, and a repeated run would find the old names without the clear().
    static std::vector<std::string> s_built;
    s_built.clear();
    // The hook has to be in place before Setup, because the rider is built when the viewer starts.
    // This one builds nothing and just records the name of the object it is handed.
    cCommonModelLinks::ConstructPlayerModel = [](const Obj<TavroEngine::GameObject>& at, Tovrin1::GM::eCharaId, Tovrin1::GM::eBike,
                                                 Tovrin1::GM::eWeapon, bool) {
        s_built.push_back(at->name().ToUTF8());
    };
    cCommonModel::Setup();
    const Ref<cCommonModel> viewer = cCommonModel::instance();
    ASSERT_NE(viewer, nullptr) << "the prefab is in the content";
    // The first frame lets the viewer start, and the second gives a repeated build the chance to
    // show up as an extra name in s_built.
    for (int i = 0; i < 2; ++i) {
        AdvanceTime(1.0 / 60);
        Frame();
    }
    EXPECT_EQ(s_built, std::vector<std::string>{"Chara"}) << "the rider is built once, under its root";
    const Obj<mbCommonModel> model = viewer->obj()->GetComponent<mbCommonModel>();
    ASSERT_NE(model, nullptr);
    for (const Obj<TavroEngine::GameObject>& part : {model->m_ChObj, model->m_ChLight, model->m_ChStage, model->m_BgObj})
        EXPECT_NE(part, nullptr);
    EXPECT_NE(model->m_KaeloAnim, nullptr);
    EXPECT_NE(model->m_BikeAnim, nullptr);
    ASSERT_NE(model->m_ChCamera, nullptr);
    ASSERT_NE(model->m_BgCamera, nullptr);
    const Obj<TavroEngine::Camera> rider = model->m_ChCamera->GetComponent<TavroEngine::Camera>();
    const Obj<TavroEngine::Camera> backdrop = model->m_BgCamera->GetComponent<TavroEngine::Camera>();
    ASSERT_NE(rider, nullptr);
    ASSERT_NE(backdrop, nullptr);
    // A culling mask has one bit per layer, so layer 8, for instance, would give 1 << 8 = 256.
    // Equality, not a bit test, means the rider's camera draws its own layer and no other.
    EXPECT_EQ(rider->cullingMask(), 1 << cCommonModel::chLayer());
    EXPECT_FLOAT_EQ(rider->depth(), 70);
    EXPECT_EQ(backdrop->cullingMask(), 1 << cCommonModel::bgLayer());
    EXPECT_FLOAT_EQ(backdrop->depth(), 60);
    EXPECT_EQ(model->m_ChStage->layer(), cCommonModel::chLayer());
    EXPECT_EQ(model->m_BgObj->layer(), cCommonModel::bgLayer());
    // The number of lights is left open and one is enough. The null test stands before Length(),
    // so a missing array fails the check instead of being dereferenced.
    const Ref<System::Array<Obj<TavroEngine::Light>>> lights =
        model->m_ChLight->GetComponentsInChildren<TavroEngine::Light>(true);
    EXPECT_TRUE(lights != nullptr && lights->Length() > 0) << "the rider's light";
}

} // namespace
