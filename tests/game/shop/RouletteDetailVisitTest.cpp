// The reward roulette's detail visit from its selection, against the test game server on loopback: the scene's
// "Menu_Mission_ClearRewardDetail" (from the roulette's 2D registry) lists the pockets from the won one on with the
// reserved pockets' prices, a tapped cell's material panel shows once its three sources have reported, and the
// duel back button closes the panel, then the screen, back to the selection with the reservations kept.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "engine/script/api/PlayerPrefs.h"
#include "engine/script/api/Transform.h"
#include "game/duel/mbDuelButton.h"
#include "game/duel/mbLoomObjects.h"
#include "game/mission/cRouletteRestart.h"
#include "game/model/cRouletteData.h"
#include "game/roulette/cResultRoulette.h"
#include "game/roulette/mbRouletteManager.h"
#include "game/roulette/mbRoulettePriceWindow.h"
#include "game/screens/mission/UI_MissionClearRewardItem.h"
#include "game/screens/mission/UI_MissionClearRewardsDetail.h"
#include "game/screens/mission/UI_RewardMaterialDetailInfomation.h"
#include "game/sys/cDebugSetting.h"
#include "game/uikit/UILabel.h"
#include "tests/game/shop/ShopFixture.h"
#include "tests/support/LogCapture.h"

namespace ShopTests {
namespace {

using TavroEngine::GameObject;
using Tovrin1::Duel::cResultRoulette;
using Tovrin1::Duel::eThumbnailStatus;

class RouletteDetailVisitTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        RegisterRewardPrefabs();
        cRouletteRestart::set_RouletteStopIndex(0);
    }
    void TearDown() override {
        if (m_Roulette != nullptr)
            m_Roulette->Finalize();
        m_Roulette = nullptr;
        TavroEngine::PlayerPrefs::DeleteKey(System::String(u"RSTP_130"));
        mbRouletteManager::Fade = nullptr;
        ShopTest::TearDown();
    }
    // "UI Root" with the roulette's registry holding the detail screen (hidden, as the scene has it).
    Obj<UI_MissionClearRewardsDetail> DetailInTheRegistry() {
        const Obj<GameObject> root = MakeGroup("UI Root", Obj<GameObject>());
        const Obj<GameObject> screen = MakeGroup("Menu_Mission_ClearRewardDetail", root);
        const auto detail = screen->AddComponent<UI_MissionClearRewardsDetail>();
        detail->parent = MakeGroup("Grid", screen);
        screen->SetActive(false);
        const auto loom = root->AddComponent<Tovrin1::Duel::mbLoomObjects>();
        loom->m_Objects = MakeRef<System::Array<Obj<GameObject>>>(1);
        (*loom->m_Objects)[0] = screen;
        return detail;
    }
    // A draw of ten ingredients (12 at pocket 0, the rest 100 + pocket) won at pocket 7.
    static Tovrin1::GM::cRouletteDataPtr DrawWonAt7() {
        auto data = std::make_shared<Tovrin1::GM::cRouletteData>();
        for (int32_t i = 0; i < 10; ++i) {
            auto item = std::make_shared<Tovrin1::GM::cRewardItem>();
            item->setIngredient(i == 0 ? 12 : 100 + i, 1);
            data->NormalItems.push_back(item);
        }
        data->StoppableIndexes = {7};
        data->MaxBonusPoint = 100;
        return data;
    }
    bool Until(const std::function<bool()>& done) {
        return RunUntil([&] {
            m_Roulette->update();
            return done();
        });
    }
    // The pocket names of the listed screen, in order (the name cells, not their fillers).
    static std::vector<std::string> Names(const UI_MissionClearRewardsDetail& detail) {
        std::vector<std::string> names;
        for (const Obj<GameObject>& go : detail.m_rewardObjectList) {
            const auto n = go != nullptr ? go->GetComponent<UI_MissionClearRewardSaucerName>() : nullptr;
            const Obj<GameObject> label = n != nullptr ? Child(go, "Name") : nullptr;
            if (label != nullptr && label->activeSelf()) // not the filler beside a name
                names.push_back(n->saucerNameLabel->text().ToUTF8().substr(7));
        }
        return names;
    }
    Ref<cResultRoulette> m_Roulette;
};

TEST_F(RouletteDetailVisitTest, TheDetailListsFromTheWonPocketAndItsBackReturnsToTheSelection) {
    Sync();
    ASSERT_FALSE(HasFatalFailure());
    const Obj<UI_MissionClearRewardsDetail> detail = DetailInTheRegistry();
    m_Roulette = MakeRef<cResultRoulette>(DrawWonAt7(), false);
    ASSERT_TRUE(Until([&] { return m_Roulette->m_SelectPermission; }));
    EXPECT_EQ(m_Roulette->m_DetailButtonLabel, "Details");
    for (const int32_t pocket : {8, 6}) {
        ASSERT_TRUE(m_Roulette->pick(pocket));
        ASSERT_TRUE(Until([&] { return m_Roulette->m_Statuses[pocket] == eThumbnailStatus::Reserved; }));
    }
    m_Roulette->showDetail();
    ASSERT_TRUE(Until([&] { return m_Roulette->InRewardsDetail(); }));
    EXPECT_FALSE(m_Roulette->m_SelectPermission) << "no picks behind the screen";
    EXPECT_FALSE(m_Roulette->m_Parent->activeSelf());
    ASSERT_TRUE(detail->gameObject()->activeSelf());
    EXPECT_EQ(Names(*detail), (std::vector<std::string>{"H", "I", "J", "A", "B", "C", "D", "E", "F", "G"}));
    // Pocket 8 was bought first (16 gems), pocket 6 second (34 more).
    std::vector<int32_t> prices(10, 0);
    prices[8] = cResultRoulette::getPrice(1);
    prices[6] = cResultRoulette::getPrice(2);
    EXPECT_EQ(detail->m_usingJems, prices);
    ASSERT_NE(detail->m_DuelBackButton, nullptr);
    EXPECT_FALSE(detail->m_DuelBackButton->IsLock());

    // Pocket A's ingredient (12): its panel under "UI Root", shown once its three sources have reported.
    Obj<UI_MissionClearRewardItem> cell;
    for (const Obj<GameObject>& go : detail->m_rewardObjectList)
        if (const auto c = go != nullptr ? go->GetComponent<UI_MissionClearRewardItem>() : nullptr;
            c != nullptr && c->m_item != nullptr && c->m_item->ID == 12)
            cell = c;
    ASSERT_NE(cell, nullptr);
    cell->onClick_RewardItem();
    const Obj<GameObject> info = Child(detail->transform()->parent()->gameObject(), "rewardMaterialInfo");
    ASSERT_NE(info, nullptr);
    const auto panel = info->GetComponent<UI_RewardMaterialDetailInfomation>();
    ASSERT_TRUE(Until([&] { return panel->m_equipParam == nullptr && !detail->gameObject()->activeSelf(); }));
    EXPECT_TRUE(panel->m_loadedCreateWeapons && panel->m_loadedCreateBikes && panel->m_loadedEquipments);
    EXPECT_TRUE(panel->m_createListParent->activeSelf());
    EXPECT_EQ(Count("/get_material_equipment_info"), 1);

    // The back button: the panel first, then the screen.
    const auto back = [&] {
        const Obj<GameObject> button = detail->m_DuelBackButton->ButtonObject();
        ASSERT_NE(button, nullptr);
        button->GetComponent<Tovrin1::Duel::mbDuelBackButton>()->onButtonBack(button);
    };
    back();
    Frame();
    EXPECT_TRUE(detail->gameObject()->activeSelf());
    EXPECT_EQ(Child(detail->transform()->parent()->gameObject(), "rewardMaterialInfo"), nullptr);
    EXPECT_TRUE(m_Roulette->InRewardsDetail());
    back();
    ASSERT_TRUE(Until([&] { return m_Roulette->m_SelectPermission; }));
    EXPECT_FALSE(m_Roulette->InRewardsDetail());
    EXPECT_FALSE(detail->gameObject()->activeSelf());
    EXPECT_TRUE(m_Roulette->m_Parent->activeSelf());
    EXPECT_EQ(m_Roulette->claimedPockets(), (std::vector<int32_t>{6, 7, 8})) << "the reservations stay";
    EXPECT_EQ(m_Roulette->m_Phase, cResultRoulette::ePhase::Select);
}

// Back from the detail (here skipped), the price of the next pick stays hidden until the next pick.
TEST_F(RouletteDetailVisitTest, WithoutTheScreenTheDetailIsSkipped) {
    m_Roulette = MakeRef<cResultRoulette>(DrawWonAt7(), false);
    ASSERT_TRUE(Until([&] { return m_Roulette->m_SelectPermission; }));
    const Obj<GameObject> priceObj = GameObject::Find(System::String(u"mbRoulettePriceWindow"));
    ASSERT_NE(priceObj, nullptr);
    const auto price = priceObj->GetComponent<Tovrin1::Duel::mbRoulettePriceWindow>();
    ASSERT_TRUE(price->shown());
    LogCapture log;
    m_Roulette->showDetail();
    ASSERT_TRUE(Until([&] { return !m_Roulette->m_ShowDetail; }));
    EXPECT_TRUE(log.Contains("no reward detail")) << log.Text();
    EXPECT_TRUE(m_Roulette->m_SelectPermission);
    EXPECT_TRUE(m_Roulette->m_Parent->activeSelf());
    m_Roulette->update();
    EXPECT_FALSE(price->shown());
    ASSERT_TRUE(m_Roulette->pick(8));
    m_Roulette->update();
    EXPECT_TRUE(price->shown()) << "the next pick shows it again";
}

} // namespace
} // namespace ShopTests
