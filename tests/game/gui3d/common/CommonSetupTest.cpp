/*
 * Checks that the common window, dialog, button and line generators are replaced by a repeated
 * cCommon::Setup and dropped by cCommon::Remove, and that the system layer's service slots lead to
 * the same parts. The fixture prepares cTexObj and a test button prefab, but leaves the call of
 * cCommon::Setup to the test body. The tests watch the result through the static s_inst of the
 * generator classes.
 */
#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "game/gui3d/common/cCommon.h"
#include "game/gui3d/common/cCommonButton.h"
#include "game/gui3d/common/cCommonWindow.h"
#include "game/sys/cSysServices.h"
#include "game/sys/cTexObj.h"
#include "game/sys/cTextObj.h"
#include "tests/game/gui3d/common/CommonAtlasFixture.h"

namespace Gui3DTests {

using namespace Tovrin1::Common;
using TavroEngine::GameObject;

class CommonSetupTest : public CommonAtlasTest {
protected:
    void SetUp() override {
        CommonAtlasTest::SetUp();
        Tovrin1::Sys::cTexObj::Setup();
        MakeTestButtonPrefab(m_Clips);
    }
    // Undoes SetUp in reverse order. The first test has already called cCommon::Remove by now, so
    // a second call in a row has to be harmless.
    void TearDown() override {
        cCommon::Remove();
        Tovrin1::Sys::cTexObj::Remove();
        DestroyClips(m_Clips);
        CommonAtlasTest::TearDown();
    }
    std::vector<int32_t> m_Clips;
};

// Setup always yields a fresh set; Remove leaves every generator null (and the set-up done).
TEST_F(CommonSetupTest, SetupMakesAFreshSetAndRemoveDropsIt) {
    cCommon::Setup();
    EXPECT_TRUE(cCommon::IsDone());
    // Holding these references keeps the first set alive, so the second set cannot land on the
    // same addresses and the inequality checks below really mean new objects.
    const Ref<cCommonWindow> window = cCommonWindow::s_inst;
    const Ref<cCommonWindow5> window5 = cCommonWindow5::s_inst;
    const Ref<cCommonDialog> dialog = cCommonDialog::s_inst;
    const Ref<cCommonButton> button = cCommonButton::s_inst;
    const Ref<cCommonLine> line = cCommonLine::s_inst;
    ASSERT_TRUE(window && window5 && dialog && button && line);
    cCommon::Setup();
    EXPECT_NE(cCommonWindow::s_inst, window);
    EXPECT_NE(cCommonWindow5::s_inst, window5);
    EXPECT_NE(cCommonDialog::s_inst, dialog);
    EXPECT_NE(cCommonButton::s_inst, button);
    EXPECT_NE(cCommonLine::s_inst, line);
    EXPECT_NE(cCommonWindow2::s_inst, nullptr);

    cCommon::Remove();
    EXPECT_TRUE(cCommon::IsDone());
    EXPECT_EQ(cCommonWindow::GenerateObj(100, 60, Tovrin1::Sys::eOriginIs::CENTER), nullptr);
    EXPECT_EQ(cCommonWindow3::s_inst, nullptr);
    EXPECT_EQ(cCommonDialog::s_inst, nullptr);
    EXPECT_EQ(cCommonButton::s_inst, nullptr);
    EXPECT_EQ(cCommonLine::s_inst, nullptr);
    // cTextObj is a different class from the cTexObj prepared in SetUp, which stays set up until
    // TearDown.
    EXPECT_EQ(Tovrin1::Sys::cTextObj::Generate(System::String(u"X"), Tovrin1::Sys::eOriginIs::CENTER), nullptr);
}

// The system layer reaches the set-up, the common screen parts and the common button through its slots.
TEST_F(CommonSetupTest, TheSystemLayersSlotsReachTheCommonParts) {
    Tovrin1::Sys::cSysServices& s = Tovrin1::Sys::SysServices();
    ASSERT_TRUE(s.commonSetup && s.commonScreenRemove && s.commonButton);
    s.commonSetup();
    EXPECT_NE(cCommonButton::s_inst, nullptr);
    // Filled in by the slot through its last argument.
    float width = 0;
    Obj<GameObject> button = s.commonButton("OK", {}, width);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(width, float(cCommonButton::width()));

    s.commonScreenRemove(); // no part made yet: nothing happens
}

} // namespace Gui3DTests
