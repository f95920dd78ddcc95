// The game settings: volumes stored as whole percents truncated toward zero and applied at once, the push switches
// refused while the system forbids notifications (and the general one shown off on entry), accepted otherwise.

#include <gtest/gtest.h>

#include "game/data/session/GameSetting.h"
#include "game/screens/UI_Others_GameSetting.h"
#include "game/sys/cBgm.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISlider.h"
#include "tests/game/screens/TitleFixture.h"

namespace TitleTests {
namespace {

using TavroEngine::GameObject;

// Checks the slider's rounding rule alone, then a screen with one slider and two labels through
// the handlers its controls call. GameSetting holds its values statically, so the second test sets
// all three push values before onEnter, which itself changes one of them. The system's permission
// counts at the moment of the tap: the same switch is refused and later accepted without entering
// the screen again.
TEST(GameSettingRules, PercentsOfASlider) {
    // The fraction is cut, not rounded: 0.999 gives 99.9 and so 99, 0.014 gives 1.4 and so 1.
    // Values outside the slider's range are clamped, 1.2 to 100 and -0.1 to 0.
    const struct {
        float value;
        int32_t percent;
    } rows[] = {{0.999f, 99}, {1.0f, 100}, {0.5f, 50}, {0.0f, 0}, {0.014f, 1}, {1.2f, 100}, {-0.1f, 0}};
    for (const auto& row : rows)
        EXPECT_EQ(UI_Others_GameSetting::Percent(row.value), row.percent) << row.value;
}

class GameSettingTest : public TitleTest {
protected:
    void SetUp() override {
        TitleTest::SetUp();
        Obj<GameObject> go = MakeGroup("Menu_Others_GameSetting", Obj<GameObject>());
        screen = go->AddComponent<UI_Others_GameSetting>();
        screen->bgmSlider = MakeGroup("Bgm", go)->AddComponent<UISlider>();
        screen->pushValue = MakeGroup("Push", go)->AddComponent<UILabel>();
        screen->pushRescueValue = MakeGroup("Rescue", go)->AddComponent<UILabel>();
        Frame();
    }
    Obj<UI_Others_GameSetting> screen;
};

TEST_F(GameSettingTest, TheMusicSliderStoresItsPercentAndThePushSwitchFollowsTheSystem) {
    GameSetting::set_PushNotificationOsSetting(false);
    GameSetting::set_PushNotification(true);
    GameSetting::set_PushRescue(false);
    screen->onEnter(MenuContents::CompleteEventHandler());
    EXPECT_FALSE(GameSetting::PushNotification()) << "shown off while the system forbids notifications";
    EXPECT_EQ(screen->pushValue->text().ToUTF8(), "Off");

    screen->bgmSlider->set_value(0.999f);
    screen->onValueChange_Bgm();
    // Only the stored value is cut to a whole percent; the playing volume keeps the slider's
    // 0.999.
    EXPECT_EQ(GameSetting::BgmVolume(), 99);
    EXPECT_FLOAT_EQ(Tovrin1::Sys::cBgm::volume(), 0.999f);

    screen->onClick_PushRescue();
    ASSERT_TRUE(box->isShowing());
    EXPECT_EQ(BoxMessage(), "Allow notifications for the game in the device's settings first.");
    EXPECT_FALSE(GameSetting::PushRescue()) << "refused: stays off";
    EXPECT_EQ(screen->pushRescueValue->text().ToUTF8(), "Off");
    // Closed here so that the later check for no box speaks of the second tap alone.
    box->onClick_Ok();

    GameSetting::set_PushNotificationOsSetting(true);
    screen->onClick_PushRescue();
    EXPECT_FALSE(box->isShowing());
    EXPECT_TRUE(GameSetting::PushRescue());
    EXPECT_EQ(screen->pushRescueValue->text().ToUTF8(), "On");
}

} // namespace
} // namespace TitleTests
