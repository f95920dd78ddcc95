// The 2D textures by module: loaded once, released, a scrap of an unloaded texture refused with its message, and a
// wrong-type asset at a texture path taken as missing.

#include <gtest/gtest.h>

#include "engine/render/api/TextureApi.h"
#include "engine/script/api/GameObject.h"
#include "game/duel/c2dResourceManager.h"
#include "game/sys/cResources.h"
#include "platform/runtime/Exception.h"
#include "tests/game/duel/DuelSceneFixture.h"
#include "tests/support/LogCapture.h"

namespace Tovrin1::Duel {
namespace {

class c2dResourceManagerTest : public DuelSceneTest {
protected:
    void TearDown() override {
        c2dResourceManager::releaseAll();
        DuelSceneTest::TearDown();
    }
};

TEST_F(c2dResourceManagerTest, TexturesLoadOncePerModuleAndReleaseByModule) {
    c2dResourceManager::releaseAll(); // nothing loaded: nothing happens
    const Obj<TavroEngine::Texture2D> badge = TavroEngine::Texture2D::Create(120, 40);
    ASSERT_NE(badge, nullptr);
    Tovrin1::Sys::cResources::RegistLoadedAssets("test_custom", {{"Assets/ABResources/Custom/badge.tga", badge}});
    // Something other than a texture where a window sheet belongs.
    const Obj<TavroEngine::GameObject> odd = TavroEngine::GameObject::Create(System::String(u"odd"));
    Tovrin1::Sys::cResources::RegistLoadedAssets("test_custom_odd", {{"Assets/ABResources/Custom/window0.tga", odd}});
    EXPECT_NO_THROW(c2dResourceManager::load4Module(3));
    EXPECT_EQ(c2dResourceManager::getTexture(eTexInfo::NewNumber), badge);
    EXPECT_EQ(c2dResourceManager::getTexture(eTexInfo::Window00), nullptr) << "a wrong-type asset is missing";
    EXPECT_EQ(c2dResourceManager::getTexture(eTexInfo::None), nullptr);
    c2dResourceManager::load4Module(3);
    EXPECT_EQ(c2dResourceManager::getTexture(eTexInfo::NewNumber), badge) << "not loaded twice";
    c2dResourceManager::load4Module(0);
    EXPECT_EQ(c2dResourceManager::getTexture(eTexInfo::NewNumber), badge) << "another module leaves it";

    c2dResourceManager::release4Module(3);
    EXPECT_EQ(c2dResourceManager::getTexture(eTexInfo::NewNumber), nullptr);
    LogCapture log;
    EXPECT_EQ(c2dResourceManager::createTexObj(eTexScrap::UpdateBadgeNumber0), nullptr);
    EXPECT_TRUE(log.Contains("Not Loaded Texture: NewNumber")) << log.Text();
}

// An id outside the table is an index error; every scrap names a texture inside it, so a scrap's quad never meets
// that error (with nothing loaded each one is refused with its message).
TEST_F(c2dResourceManagerTest, AnIdOutsideTheTableIsAnIndexErrorThatNoScrapReaches) {
    for (const int32_t id : {-1, int32_t(eTexInfo::Max)})
        EXPECT_THROW(c2dResourceManager::getTexture(eTexInfo(id)), System::IndexOutOfRangeException) << id;
    LogCapture log;
    for (int32_t scrap = 0; scrap <= int32_t(eTexScrap::Max); ++scrap)
        EXPECT_NO_THROW(EXPECT_EQ(c2dResourceManager::createTexObj(eTexScrap(scrap)), nullptr)) << scrap;
}

} // namespace
} // namespace Tovrin1::Duel
