// The model displays' facade: requests by id and database id against the bundle registry, mode changes, what a
// display holds, the equipped reads' answers, and the single-model displays' camera fit.

#include <gtest/gtest.h>

#include "engine/render/api/CameraApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/data/model/ProfileRows.h"
#include "game/duel/mbDuelShadow.h"
#include "game/gui3d/model/mbCommonModel2.h"
#include "game/gui3d/model/mbCommonModelDiorama.h"
#include "game/gui3d/model/mbCommonModelDisplays.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cResources.h"
#include "tests/game/gui3d/model/ModelDisplayFixture.h"

namespace ModelDisplayTests {

using Tovrin1::GM::cGM;
using Tovrin1::GM::eBike;
using Tovrin1::GM::eCharaId;
using Tovrin1::GM::eWeapon;
using Tovrin1::Sys::cResources;

// The constants are parsed from model names, so they follow the model lists instead of fixing
// numbers. enumParse answers its second argument for a name that is not in the list, as the
// w001064 case below expects.
const eWeapon kW5 = cGM::enumParse("w001005", eWeapon::None);
const eWeapon kW6 = cGM::enumParse("w001006", eWeapon::None);
const eBike kB1 = cGM::enumParse("b001001", eBike::None);

// Gives each test a fresh facade that has already had its start. The tests then follow one path: a
// set call states the wanted id, Deliver makes the bundle available, and the next Step lets the
// facade take it over. Deliver without a following Step shows nothing, because the hand-over
// happens in the facade's update.
class CommonModel2Test : public ModelDisplayTest {
protected:
    void SetUp() override {
        ModelDisplayTest::SetUp();
        facade = MakeCommonModel2();
        Step(); // start
    }
    // The name of the model the weapon display shows; empty without one.
    std::string Shown(const Obj<mbCommonModelBase>& display) {
        // The name is that of the instantiated copy, so expected values carry the "(Clone)"
        // suffix.
        Obj<TavroEngine::GameObject> obj = display->getLocalObj();
        return obj != nullptr ? obj->name().ToUTF8() : std::string();
    }
    // Asks the registry directly rather than the facade, which lets a test tell a model that is
    // merely hidden from one whose bundle was released.
    bool Registered(eWeapon id) { return cResources::IsRegistAssetBundle(cGM::getAssetBundleName(id)); }

    Obj<mbCommonModel2> facade;
};

// An id is a position in the model list, not the number in the name. The two part where the list
// has a gap or a variant: character 4 is p001005, and bike 28 is the variant b001001_06.
TEST(ModelIds, NamesBundlesAndParsesFollowTheModelLists) {
    EXPECT_EQ(cGM::Name(eCharaId(4)), "p001005") << "p001004 is not a model";
    EXPECT_EQ(cGM::Name(eWeapon(63)), "w001063");
    EXPECT_EQ(cGM::Name(eBike(28)), "b001001_06");
    EXPECT_EQ(cGM::Name(eBike(63)), "b002035");
    EXPECT_EQ(cGM::getAssetBundleName(kW5), "Duel_w001005");
    EXPECT_EQ(cGM::getModelPrefabPath(kW5), "Assets/Fixdata/Duel/model_prefab/w001005.prefab");
    // The category follows the digits after the "b": b002003 gives 2, and the variant b001001_06
    // gives 1.
    EXPECT_EQ(cGM::Category(cGM::enumParse("b002003", eBike::None)), 2);
    EXPECT_EQ(cGM::Category(eBike(28)), 1);
    struct Case {
        const char* text;
        int32_t chara, weapon;
    };
    // Text counts only if the whole of it is a number inside the kind's own range; otherwise the
    // given default, here 1, is answered. "7" is too high for a character but fine for a weapon,
    // "64" is too high for both, and "12x" is refused as a whole instead of being read as 12.
    for (const Case& c : {Case{"3", 3, 3}, Case{"6", 6, 6}, Case{"7", 1, 7}, Case{"63", 1, 63}, Case{"64", 1, 1},
                          Case{"0", 1, 1}, Case{"-2", 1, 1}, Case{"", 1, 1}, Case{"x1", 1, 1}, Case{"12x", 1, 1}}) {
        EXPECT_EQ(int32_t(cGM::intParse(c.text, eCharaId(1))), c.chara) << c.text;
        EXPECT_EQ(int32_t(cGM::intParse(c.text, eWeapon(1))), c.weapon) << c.text;
    }
    EXPECT_EQ(cGM::enumParse("b001001_06", eBike::None), eBike(28));
    EXPECT_EQ(cGM::enumParse("w001064", eWeapon::None), eWeapon::None);
}

TEST_F(CommonModel2Test, ARequestShowsItsModelWhenTheBundleIsRegistered) {
    facade->setMode(eCommonModel2::WEAPON);
    // getScript hands out the interface, so the display is cast to the same type before the two
    // addresses are compared.
    EXPECT_EQ(facade->getScript(), static_cast<Tovrin1::Common::iCommonModel2*>(facade->m_weapon.Get()));
    facade->setWeapon("5", true); // the database id's decimal value
    EXPECT_TRUE(facade->isLoading());
    // Frames pass without a delivery to show that loading ends with the bundle's arrival and not
    // after some number of updates.
    Step(3);
    EXPECT_TRUE(facade->isLoading()) << "the bundle is still loading";
    EXPECT_EQ(Shown(facade->m_weapon), "");

    Deliver(kW5);
    Step();
    EXPECT_FALSE(facade->isLoading());
    EXPECT_EQ(facade->m_nowWeapon, kW5);
    EXPECT_EQ(Shown(facade->m_weapon), "w001005(Clone)");
    EXPECT_EQ(facade->getLocalObj()->transform()->parent(), facade->m_weapon->m_root->transform());
    EXPECT_EQ(facade->m_diorama->m_weapon, kW5) << "the diorama learns the shown weapon";
    // The 2 x 1 plane fits an orthographic camera of 0.5 x max(1, 0.75 x 2).
    Obj<TavroEngine::Camera> camera = facade->getLocalCamera();
    EXPECT_TRUE(camera->orthographic());
    // The width decides here: 0.7502931 x 2 is about 1.5006, more than the height of 1, and half
    // of it is the expected 0.7502931.
    EXPECT_NEAR(camera->orthographicSize(), 0.5f * 0.7502931f * 2, 1e-5);
    // The camera draws layer 15 and nothing else, so a model left on another layer would be
    // invisible in the display.
    EXPECT_EQ(camera->cullingMask(), 1 << 15);

    facade->setMode(eCommonModel2::NONE);
    // Without a mode both the camera and the script are null, so a caller has to check them before
    // use.
    EXPECT_EQ(facade->getLocalCamera(), nullptr);
    EXPECT_EQ(facade->getScript(), nullptr);
    EXPECT_EQ(Shown(facade->m_weapon), "") << "a hidden display holds no model";
    EXPECT_EQ(facade->m_nowWeapon, eWeapon::None) << "leaving the mode forgets the shown weapon";
    EXPECT_TRUE(Registered(kW5)) << "its bundle stays registered";

    // Coming back with the same id loads it again (already registered: at the next update).
    facade->setMode(eCommonModel2::WEAPON);
    // This works because leaving the mode reset m_nowWeapon. Had the facade still taken kW5 for
    // the shown id, the request would count as fulfilled and the display would stay empty.
    facade->setWeapon(kW5, true);
    EXPECT_TRUE(facade->isLoading());
    Step();
    EXPECT_FALSE(facade->isLoading());
    EXPECT_EQ(Shown(facade->m_weapon), "w001005(Clone)");

    // Only the facade, which waits for the bundle, builds: the interface's setters of a display do nothing.
    Tovrin1::Common::iCommonModel2* script = facade->getScript();
    script->setWeapon(kW6);
    script->setBike(eBike(1));
    // The pointer's type matters. Through the interface the diorama's setters are without effect,
    // while the setChara, setBike and setWeapon that DioramaTest calls on mbCommonModelDiorama
    // itself do take the ids.
    Tovrin1::Common::iCommonModel2* diorama = facade->m_diorama.Get();
    diorama->setWeapon(kW6);
    diorama->setChara(eCharaId(1));
    Step();
    EXPECT_EQ(facade->m_weapon->m_weapon, kW5);
    EXPECT_EQ(Shown(facade->m_weapon), "w001005(Clone)");
    EXPECT_EQ(facade->m_diorama->m_weapon, kW5);
    EXPECT_EQ(facade->m_diorama->m_chara, eCharaId::None);
}

TEST_F(CommonModel2Test, ReplacedAndDroppedRequestsReleaseTheirBundlesUnshown) {
    facade->setMode(eCommonModel2::WEAPON);
    // Two requests in a row: the first bundle is released when it arrives, its model never shown.
    facade->setWeapon(kW5, true);
    facade->setWeapon(kW6, true);
    facade->setWeapon(kW6, true);
    // m_load lists the bundles still to arrive, in the order of the requests, and a superseded one
    // keeps its entry. That entry is what lets the facade release the bundle later.
    EXPECT_EQ(facade->m_load, (std::vector<std::string>{"Duel_w001005", "Duel_w001006"}))
        << "a pending id is registered once";
    // The outdated bundle arrives first on purpose: it must neither be shown nor end the wait for
    // kW6.
    Deliver(kW5);
    Step();
    EXPECT_FALSE(Registered(kW5));
    EXPECT_EQ(Shown(facade->m_weapon), "");
    EXPECT_TRUE(facade->isLoading());
    Deliver(kW6);
    Step();
    EXPECT_EQ(Shown(facade->m_weapon), "w001006(Clone)");
    EXPECT_TRUE(facade->m_load.empty());

    // Requesting the shown id drops a pending different one; it is released when it arrives.
    facade->setWeapon(kW5, false);
    EXPECT_TRUE(facade->isLoading());
    // Asking for the model already on display cancels the wait at once, although the bundle of kW5
    // is still on its way. isLoading therefore tells whether a wanted model is outstanding, not
    // whether a bundle is.
    facade->setWeapon(kW6, false);
    EXPECT_FALSE(facade->isLoading());
    Deliver(kW5);
    Step();
    EXPECT_FALSE(Registered(kW5));
    EXPECT_EQ(Shown(facade->m_weapon), "w001006(Clone)");
}

// The second argument of setWeapon chooses the moment: true removes the old model inside the call,
// false leaves it standing until the new one takes its place.
TEST_F(CommonModel2Test, ClearingThePreviousModelIsAtOnceOrAtTheHandOver) {
    facade->setMode(eCommonModel2::WEAPON);
    facade->setWeapon(kW5, true);
    Deliver(kW5);
    Step();
    ASSERT_EQ(Shown(facade->m_weapon), "w001005(Clone)");

    facade->setWeapon(kW6, false);
    EXPECT_EQ(Shown(facade->m_weapon), "w001005(Clone)") << "kept until the new one is ready";
    Deliver(kW6);
    Step();
    EXPECT_EQ(Shown(facade->m_weapon), "w001006(Clone)");
    EXPECT_FALSE(Registered(kW5)) << "the hand-over releases the previous bundle";

    // kW5 was released at the hand-over above, so it has to be loaded anew and the display stays
    // empty until then.
    facade->setWeapon(kW5, true);
    EXPECT_EQ(Shown(facade->m_weapon), "") << "removed in the same call";
    EXPECT_FALSE(Registered(kW6));
    EXPECT_EQ(facade->m_nowWeapon, eWeapon::None);
    // The diorama is told of the removal as well; otherwise it would go on holding an id whose
    // bundle is gone.
    EXPECT_EQ(facade->m_diorama->m_weapon, eWeapon::None);

    // None asks for no bundle: it clears the kind.
    facade->setWeapon(eWeapon::None, false);
    EXPECT_FALSE(facade->isLoading());
    // The entry remains although nothing waits for it any more: the load is under way, and an
    // unwanted bundle is released on arrival, as in the test before.
    EXPECT_EQ(facade->m_load, (std::vector<std::string>{"Duel_w001005"}));
}

TEST_F(CommonModel2Test, BuiltInAssetsAreHandedOverNextFrameAndReleaseNothing) {
    // Set ahead of the first request, so that all loads in this test go the way without bundles.
    Tovrin1_Debug::cDebugSetting::set_assetBundleFrom(Tovrin1_Debug::eAssetBundleFrom::INCLUSION);
    facade->setMode(eCommonModel2::BIKE);
    // The loader finds the prefabs by path; registering them stands for the built-in resources.
    Deliver(kB1);
    Deliver(kW5);
    facade->setBike(kB1, true);
    facade->setWeapon(kW5, true); // superseded before the frame
    facade->setWeapon(kW6, true);
    Step();
    EXPECT_EQ(facade->m_nowBike, kB1);
    EXPECT_EQ(Shown(facade->m_bike), "b001001(Clone)");
    // kW6 was never delivered, and the mode is BIKE. Its id is still taken over, which shows that
    // no bundle is awaited and that a kind's hand-over does not depend on the mode.
    EXPECT_EQ(facade->m_nowWeapon, kW6) << "handed over without a bundle";
    // With bundles, the same sequence would have released kW5 on arrival.
    EXPECT_TRUE(Registered(kW5)) << "the superseded request releases nothing";
    EXPECT_TRUE(facade->m_load.empty());
}

TEST_F(CommonModel2Test, CostumeAnswersShowTheFirstCharacterWithoutAnId) {
    facade->setMode(eCommonModel2::CHARA);
    facade->onGetUserCostume(nullptr);
    // m_nextChara is the id asked for but not yet shown, so the answers can be checked before
    // anything is delivered.
    EXPECT_EQ(facade->m_nextChara, eCharaId(1));
    Tovrin1::Model::Costume row;
    row.CostumeId = "";
    facade->onGetUserCostume(&row);
    EXPECT_EQ(facade->m_nextChara, eCharaId(1));
    row.CostumeId = "3";
    facade->onGetUserCostume(&row);
    EXPECT_EQ(facade->m_nextChara, eCharaId(3));

    // Character 3 alone is delivered; the earlier request for character 1 was replaced and must
    // not hold it up.
    Deliver(eCharaId(3));
    Step();
    EXPECT_EQ(Shown(facade->m_chara), "p001003(Clone)");
    EXPECT_FLOAT_EQ(facade->getLocalCamera()->orthographicSize(), 0.12f);
    EXPECT_FLOAT_EQ(facade->m_chara->m_root->transform()->localPosition().y, -0.1f);
}

// The two shadows differ in depth: one sits directly under the facade, the other under the bike
// display. Removal must stop at the first level, or the shadow of a displayed model would go too.
TEST_F(CommonModel2Test, TheBikeAnswerRemovesStrayShadowsOfTheFacadeOnly) {
    Obj<TavroEngine::GameObject> stray = TavroEngine::GameObject::Create(System::String(u"stray"));
    stray->transform()->set_parent(facade->transform());
    stray->AddComponent<::mbDuelShadow>();
    Obj<TavroEngine::GameObject> deeper = TavroEngine::GameObject::Create(System::String(u"deeper"));
    deeper->transform()->set_parent(facade->m_bike->transform());
    deeper->AddComponent<::mbDuelShadow>();
    // With the bike display active, the deeper shadow survives because of its place and not
    // because it was inactive.
    facade->m_bike->gameObject()->SetActive(true);
    facade->onGetBike(nullptr);
    Step();
    // A handle to a destroyed object compares equal to nullptr, so the removal can be seen without
    // touching the object.
    EXPECT_EQ(stray, nullptr);
    EXPECT_NE(deeper, nullptr);
    EXPECT_EQ(facade->m_nextBike, eBike(1)) << "a missing row asks for the first bike";
}

} // namespace ModelDisplayTests
