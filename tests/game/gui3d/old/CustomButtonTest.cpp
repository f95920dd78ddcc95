// The older 2D layer's sprite button: a touch shows the active look, a slide off the idle one, a tap the tap look
// when the handler takes it and the idle one when it does not (or there is none); missing looks fall back.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "game/custom/legacy/cCustomButton.h"
#include "tests/game/gui3d/common/CommonAtlasFixture.h"

namespace Gui3DTests {

using TavroEngine::GameObject;
using Tovrin1::Sys::cButtonInfo;
using Tovrin1::Sys::eButtonStat;

class CustomButtonTest : public CommonAtlasTest {
protected:
    static Obj<GameObject> Make(const char16_t* name) { return GameObject::Create(System::String(name)); }
    static std::string Shown(const std::vector<Obj<GameObject>>& looks) {
        std::string out;
        for (const Obj<GameObject>& o : looks)
            out += o->activeSelf() ? "1" : "0";
        return out;
    }
};

TEST_F(CustomButtonTest, LooksFollowTouchSlideAndTap) {
    const Obj<GameObject> parent = Make(u"button"), idle = Make(u"idle"), active = Make(u"active"), tap = Make(u"tap");
    auto button = std::make_shared<Tovrin1::Custom::cCustomButton>();
    button->setObject(parent, idle, active, tap);
    EXPECT_EQ(Shown({idle, active, tap}), "100");
    bool take = true;
    int32_t calls = 0;
    button->setCallBack([&](cButtonInfo&) {
        ++calls;
        return take;
    });
    cButtonInfo info(parent);
    struct Row {
        eButtonStat stat;
        bool take;
        const char* shown;
    };
    for (const Row& r : {Row{eButtonStat::TOUCH, true, "010"}, Row{eButtonStat::RELEASE, true, "100"},
                         Row{eButtonStat::TAP, true, "001"}, Row{eButtonStat::TAP, false, "100"},
                         Row{eButtonStat::NONE, false, "100"}}) {
        take = r.take;
        info.m_stat = r.stat;
        EXPECT_TRUE(button->callBack(info)); // the touch is always used up
        EXPECT_EQ(Shown({idle, active, tap}), r.shown) << int(r.stat);
    }
    EXPECT_EQ(calls, 2);
}

TEST_F(CustomButtonTest, AButtonOfOneLookKeepsShowingIt) {
    const Obj<GameObject> parent = Make(u"button"), idle = Make(u"idle");
    auto button = std::make_shared<Tovrin1::Custom::cCustomButton>();
    button->setObject(nullptr, idle, nullptr, nullptr); // no parent: nothing changes
    EXPECT_EQ(button->getParent(), nullptr);
    button->setObject(parent, idle, nullptr, nullptr);
    cButtonInfo info(parent);
    for (const eButtonStat stat : {eButtonStat::TOUCH, eButtonStat::TAP, eButtonStat::RELEASE}) {
        info.m_stat = stat;
        EXPECT_TRUE(button->callBack(info)); // no handler: a tap still counts as used
        EXPECT_TRUE(idle->activeSelf()) << int(stat);
    }
    button->clear();
    EXPECT_EQ(button->getParent(), nullptr);
}

} // namespace Gui3DTests
