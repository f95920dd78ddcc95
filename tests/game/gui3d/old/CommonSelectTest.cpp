// The selection row and the tab strip on the test atlas and a stand-in tab prefab: the equal tab width, the row and
// column pitches, a tapped tab reported once with the others normal, Select at start-up, nothing before Setup, and a
// selection's tap mapped to its index.

#include <gtest/gtest.h>

#include "game/custom/legacy/cScrollList.h"
#include "game/custom/legacy/mbCustomTop.h"

#include "engine/render/api/TextureApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/gui3d/common/cCommonButton.h"
#include "game/gui3d/old/cCommonSelect.h"
#include "game/sys/cButtonReceiver.h"
#include "game/sys/cLayout.h"
#include "game/sys/cResources.h"
#include "game/sys/cTexObj.h"
#include "tests/game/gui3d/common/CommonAtlasFixture.h"
#include "tests/game/sys/ScriptedInput.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDirectory.h"

#include <cmath>

namespace Gui3DTests {

using namespace Tovrin1::Common;
using TavroEngine::GameObject;
using TavroEngine::Vector3;
using Tovrin1::Sys::cButtonReceiver;

// Prepares font, texture objects, scripted input, touch receiver and the two prefabs. The tabs,
// buttons and layout are set up by the tests that need them, yet TearDown removes all three in any
// case, so their Remove has to cope with an absent instance.
class CommonSelectTest : public CommonAtlasTest {
protected:
    void SetUp() override {
        CommonAtlasTest::SetUp();
        ASSERT_TRUE(InstallTestFont());
        // Has to precede MakeTabPrefab, which generates its parts through cTexObj.
        Tovrin1::Sys::cTexObj::Setup();
        ASSERT_TRUE(m_Scripted.Start(m_Temp.Path()));
        cButtonReceiver::Setup();
        MakeTestButtonPrefab(m_Clips);
        MakeTabPrefab();
    }
    void TearDown() override {
        // Tabs and buttons go first, while the touch receiver and the texture objects they were
        // built on still exist; the clips follow once no button is left to use them.
        cCommonTab::Destory();
        cCommonTab::Remove();
        cCommonButton::Remove();
        m_Scripted.Stop();
        cButtonReceiver::Remove();
        Tovrin1::Sys::cTexObj::Remove();
        Tovrin1::Sys::cLayout::Remove();
        UninstallTestFont();
        DestroyClips(m_Clips);
        CommonAtlasTest::TearDown();
    }
    // Caps and centre of 8 at scale 1, each look three coloured parts.
    static void MakeTabPrefab() {
        Obj<GameObject> prefab = GameObject::Create(System::String(u"CommonTab"));
        Obj<mbCommonTab> script = prefab->AddComponent<mbCommonTab>();
        Obj<TavroEngine::Texture2D> face = TavroEngine::Texture2D::Create(4, 4);
        // Each pass builds one look, and the name's first letter picks the fields to fill:
        // "Normal" goes to m_normal and m_normalParts, "Touch" to m_touch and m_touchParts.
        for (const char16_t* look : {u"Normal", u"Touch"}) {
            Obj<GameObject> obj = GameObject::Create(System::String(look));
            obj->transform()->set_parent(prefab->transform());
            auto parts = MakeRef<System::Array<Obj<GameObject>>>(3);
            for (int i = 0; i < 3; ++i) {
                Obj<GameObject> part =
                    Tovrin1::Sys::cTexObj::Generate(Obj<TavroEngine::Texture>(face), 8, 50,
                                                    TavroEngine::Color(1, 1, 1, 1), Tovrin1::Sys::eOriginIs::CENTER);
                part->transform()->set_parent(obj->transform());
                (*parts)[i] = part;
            }
            (look[0] == u'N' ? script->m_normal : script->m_touch) = obj;
            (look[0] == u'N' ? script->m_normalParts : script->m_touchParts) = parts;
        }
        // Registered under the path the strip loads from, as an asset already loaded, so Make
        // finds it without a bundle.
        Tovrin1::Sys::cResources::RegistLoadedAssets("Old_Common", {{cCommonTab::PREFAB_PATH, prefab}});
    }
    // Measures with the same text object type and the installed test font, so the expected tab
    // width holds no fixed font metrics.
    static float LabelWidth(const char16_t* text) {
        Tovrin1::Sys::cTextObj measure{Tovrin1::Sys::cTextObjParam()};
        measure.GenerateObj(System::String(text), Tovrin1::Sys::eOriginIs::CENTER);
        return measure.textWid();
    }
    // The order matters: time moves on, the scripted touches arrive, the receiver evaluates them,
    // and then the frame runs. With the receiver ahead of the delivery, a touch would be noticed
    // one step late.
    void Step() {
        AdvanceTime(1.0 / 60);
        m_Scripted.Deliver();
        cButtonReceiver::Update();
        Frame();
    }

    // Declared before m_Scripted, which is started on its path. Members are destroyed in reverse
    // order, so the directory outlives the input.
    TempDirectory m_Temp;
    GameSysTests::ScriptedInput m_Scripted;
    std::vector<int32_t> m_Clips;
};

TEST_F(CommonSelectTest, TabsShareTheWidestLabelsWidthAndOneTapSelectsOneTabOnce) {
    // Make without a Setup is ignored: it neither creates the instance nor fails.
    cCommonTab::Make({System::String(u"A")}, [](int32_t) {});
    EXPECT_EQ(cCommonTab::instance(), nullptr) << "nothing before Setup";

    cCommonTab::Setup();
    std::vector<int32_t> reported;
    cCommonTab::Make({System::String(u"A"), System::String(u"BB"), System::String(u"DDDD")},
                     [&](int32_t idx) { reported.push_back(idx); });
    const Ref<cCommonTab> tabs = cCommonTab::instance();
    ASSERT_EQ(tabs->objs().size(), 3u);
    // The widest label decides for all tabs: its width cut to a whole number, two caps of 8, and 1
    // more, which covers the fraction cut off. A label of 40.6 would give 40 + 16 + 1 = 57, enough
    // for the 56.6 needed.
    const int32_t width = int32_t(std::trunc(LabelWidth(u"DDDD"))) + 16 + 1;
    EXPECT_EQ(tabs->m_width, width);
    // Side by side without gaps, centred on x 200 (no layout: design units are world units here).
    for (size_t i = 0; i < 3; ++i)
        tabs->objs()[i]->transform()->set_position(Vector3(200 - float(width) + float(i) * float(width), 100, -100));
    cCommonTab::Select(1);
    // Selecting from code reports through the same callback as a tap.
    EXPECT_EQ(reported, std::vector<int32_t>{1});
    const auto pressed = [&](size_t i) { return tabs->objs()[i]->GetComponent<mbCommonTab>()->m_texIsTouch; };
    EXPECT_TRUE(pressed(1));

    // A tap on the third tab.
    const float x = 200 + float(width);
    // The touch begins and ends on the centre of the third tab, at 200 + width. The six steps run
    // on past its end, so a second report would show up in the list.
    ASSERT_TRUE(m_Scripted.Load(GameSysTests::ScriptedInput::Touch(2, "began", x, 100) +
                                GameSysTests::ScriptedInput::Touch(3, "ended", x, 100)));
    for (int i = 0; i < 6; ++i)
        Step();
    EXPECT_EQ(reported, (std::vector<int32_t>{1, 2})) << "reported once";
    EXPECT_FALSE(pressed(0));
    EXPECT_FALSE(pressed(1));
    EXPECT_TRUE(pressed(2));
    // The looks exclude each other: while the touch look is on, the normal one is inactive.
    EXPECT_FALSE(tabs->objs()[2]->GetComponent<mbCommonTab>()->m_normal->activeSelf());
    cCommonTab::Select(7); // outside the strip: every tab normal
    EXPECT_FALSE(pressed(2));

    // The strip's own placing: the tabs side by side, one tab width apart, the middle one on the given point.
    Tovrin1::Sys::cLayout::Setup();
    Tovrin1::Sys::cLayout::instance()->Update();
    cCommonTab::SetPosition(Tovrin1::Sys::eLayout::CENTER, Vector3(300, 200, -100));
    for (size_t i = 0; i < 3; ++i) {
        // The expected place comes from a helper object that cLayout positions itself, at 300 -
        // width, 300 and 300 + width. The check thus holds whatever scale the layout applies.
        Obj<GameObject> at = GameObject::Create(System::String(u"At"));
        Tovrin1::Sys::cLayout::SetPosition(at->transform(), Tovrin1::Sys::eLayout::CENTER,
                                           300 + (float(i) - 1) * float(width), 200, -100);
        EXPECT_EQ(tabs->objs()[i]->transform()->position(), at->transform()->position()) << i;
    }
}

// A list's teardown removes the strip (its objects and touch areas), whoever made it.
TEST_F(CommonSelectTest, DestroyingAnyListRemovesTheTabStrip) {
    cCommonTab::Setup();
    cCommonTab::Make({System::String(u"A"), System::String(u"BB")}, [](int32_t) {});
    // The handles are copied, because the instance that owns the list is gone by the time they are
    // checked.
    const std::vector<Obj<GameObject>> objs = cCommonTab::instance()->objs();
    ASSERT_EQ(objs.size(), 2u);
    // This list has no connection with the strip, not even a shared item type, and still its
    // destroyView removes it. Code that shows tabs beside a list must expect them to vanish with
    // any list's teardown.
    Tovrin1::Custom::cScrollList<int32_t, Tovrin1::Custom::cScrollListItem<int32_t>> list;
    list.createView();
    list.destroyView();
    Step();
    // The state is that from before Setup again, in which Make alone does nothing.
    EXPECT_EQ(cCommonTab::instance(), nullptr);
    for (const Obj<GameObject>& obj : objs)
        EXPECT_EQ(obj, nullptr);
}

TEST_F(CommonSelectTest, ASelectionReportsItsButtonsIndexAndLaysOutRowsAndColumns) {
    // The selection is made of common buttons, so their setup comes first.
    cCommonButton::Setup();
    std::vector<int32_t> reported;
    Ref<cCommonSelect> select = MakeRef<cCommonSelect>(
        std::vector<System::String>{System::String(u"ONE"), System::String(u"TWO"), System::String(u"THREE")}, 120,
        [&](int32_t idx) { reported.push_back(idx); });
    ASSERT_EQ(select->objs().size(), 3u);
    // The callback is given the button's object directly, without a touch; the index is found by
    // looking that object up among the selection's own.
    select->callback(select->objs()[2]);
    EXPECT_EQ(reported, std::vector<int32_t>{2});
    LogCapture log;
    Obj<GameObject> stranger = GameObject::Create(System::String(u"Stranger"));
    // An object that is not part of the selection is logged and dropped, so the receiver of the
    // index gets no invalid value.
    select->callback(stranger);
    EXPECT_TRUE(log.Contains("not find obj:Stranger"));
    EXPECT_EQ(reported.size(), 1u);

    Tovrin1::Sys::cLayout::Setup();
    Tovrin1::Sys::cLayout::instance()->Update();
    select->arrangeVertical(Tovrin1::Sys::eLayout::CENTER, Vector3(300, 300, 0), 10);
    const float pitch = select->objs()[1]->transform()->position().y - select->objs()[0]->transform()->position().y;
    Obj<GameObject> a = GameObject::Create(System::String(u"A")), b = GameObject::Create(System::String(u"B"));
    Tovrin1::Sys::cLayout::SetPosition(a->transform(), Tovrin1::Sys::eLayout::CENTER, 0, 0, 0);
    Tovrin1::Sys::cLayout::SetPosition(b->transform(), Tovrin1::Sys::eLayout::CENTER, 0, 70, 0);
    // The pitch is the button's height plus the gap: 70 with a gap of 10 leaves 60 for the button.
    // Both sides are differences of laid-out positions, so scale and origin do not matter, while
    // the sign still checks the direction of the rows.
    EXPECT_FLOAT_EQ(pitch, b->transform()->position().y - a->transform()->position().y) << "70 design units apart";
    // Hiding deactivates the buttons but keeps them; destroy is what empties the list.
    select->setVisible(false);
    EXPECT_FALSE(select->objs()[0]->activeSelf());
    select->destroy();
    EXPECT_TRUE(select->objs().empty());
}

} // namespace Gui3DTests

namespace Gui3DTests {
// The weapon customisation's top builds its five buttons once while they stand; after its end a start builds them
// again.
TEST_F(CommonSelectTest, TheWeaponTopBuildsItsButtonsOncePerStart) {
    cCommonButton::Setup();
    Tovrin1::Sys::cLayout::Setup();
    LogCapture quiet; // no badge art here
    // The sequence gets an empty behaviour handle, so building and removing the buttons has to
    // work without one.
    auto top = std::make_shared<Tovrin1::Custom::cWeaponTopSequence>(Obj<TavroEngine::ScriptBehaviour>());
    top->start();
    ASSERT_EQ(top->buttons().size(), 5u);
    const Obj<GameObject> first = top->buttons()[0];
    ASSERT_NE(first, nullptr);
    top->start();
    // Comparing the object itself matters, since a rebuild would also leave five buttons.
    EXPECT_EQ(top->buttons()[0], first) << "a second start keeps the buttons";
    top->end();
    EXPECT_TRUE(top->buttons().empty());
    // end has to clear the list for this to work: a start that still found buttons there would
    // keep them and build nothing.
    top->start();
    ASSERT_EQ(top->buttons().size(), 5u);
    EXPECT_NE(top->buttons()[0], nullptr);
    // Ends the sequence while the common buttons are still set up, ahead of their removal in
    // TearDown.
    top->end();
}
} // namespace Gui3DTests
