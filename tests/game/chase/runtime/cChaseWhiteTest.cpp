// The white fade: a screen-sized quad named "WhiteFade" under the behaviour, hidden while the alpha is 0 or less and
// otherwise drawn in the colour fadeSet gave, whose own alpha is replaced by the one passed.
#include "game/chase/runtime/cChaseWhite.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/object/base/Object.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "engine/shaders/ShaderAsset.h"
#include "game/sys/cTexObj.h"
#include "tests/game/sys/QuadServiceFixture.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"
#include "tests/support/LogCapture.h"

namespace ChaseStageTests {
namespace {

using TavroEngine::Color;
using TavroEngine::GameObject;

// The 2D layer's quad maker, as the chase's start-up sets it up.
class WhiteFadeTest : public ChaseStageTest {
protected:
    void SetUp() override {
        ChaseStageTest::SetUp();
        m_Quads = std::make_unique<QuadService>();
    }
    void TearDown() override {
        m_Quads.reset();
        ChaseStageTest::TearDown();
    }
    std::unique_ptr<QuadService> m_Quads;
};

TEST_F(WhiteFadeTest, AlphaZeroHidesTheQuadAndFadeSetTakesItsAlphaFromTheCall) {
    const Obj<GameObject> owner = GameObject::Create("Fade");
    const Obj<cChaseWhite> white = owner->AddComponent<cChaseWhite>();
    white->m_Z = 5;
    Step();
    ASSERT_NE(white->m_tex, nullptr);
    ASSERT_NE(white->m_obj, nullptr);
    EXPECT_EQ(white->m_obj->name().ToUTF8(), "WhiteFade");
    EXPECT_EQ(white->m_obj->transform()->parent(), owner->transform());
    EXPECT_FLOAT_EQ(white->m_obj->transform()->position().z, 5);
    const Obj<TavroEngine::Renderer> quad = white->m_obj->GetComponent<TavroEngine::Renderer>();
    ASSERT_NE(quad, nullptr);
    Step();
    EXPECT_FALSE(quad->enabled()) << "the fade starts white at alpha 0";

    // The colour's own alpha (1) is ignored: exactly 0 hides the quad.
    white->fadeSet(Color(1, 0, 0, 1), 0);
    Step();
    EXPECT_FALSE(quad->enabled());

    white->fadeSet(Color(0.2f, 0.3f, 0.4f, 0), 0.5f);
    Step();
    EXPECT_TRUE(quad->enabled()) << "the colour's alpha 0 does not hide it: the alpha passed counts";
    const Color c = quad->material()->color();
    EXPECT_FLOAT_EQ(c.r, 0.2f);
    EXPECT_FLOAT_EQ(c.g, 0.3f);
    EXPECT_FLOAT_EQ(c.b, 0.4f);
    EXPECT_FLOAT_EQ(c.a, 0.5f);

    white->fadeSet(Color(1, 1, 1, 1), -0.1f);
    Step();
    EXPECT_FALSE(quad->enabled()) << "below 0 as well";
}

TEST_F(WhiteFadeTest, ASizeTheDeviceRefusesLeavesTheFadeWithoutAQuad) {
    const Obj<GameObject> owner = GameObject::Create("Fade");
    const Obj<cChaseWhite> white = owner->AddComponent<cChaseWhite>();
    white->m_Size = 20000;
    LogCapture log;
    Step();
    EXPECT_FALSE(log.Contains("Exception")) << log.Text();
    EXPECT_TRUE(log.Contains("WhiteFade: no 20000x20000 texture could be made")) << log.Text();
    EXPECT_EQ(white->m_tex, nullptr);
    EXPECT_EQ(white->m_obj, nullptr);
    white->fadeSet(Color(1, 1, 1, 1), 1);
    Step();
    EXPECT_EQ(owner->transform()->childCount(), 0) << "nothing is drawn, and nothing is raised";
}

} // namespace
} // namespace ChaseStageTests
