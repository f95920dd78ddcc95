// The duel's bundle lists against a version list: each participant's models and situations in order, the pair
// effect bundle after the redirects, the no-enemy form, every motion key when an attack is Max (beyond the old
// 32-name list), and the unload list of a load list.

#include <gtest/gtest.h>

#include "game/duel/cAssetBundler.h"
#include "game/duel/mbDuelCharacterResource.h"
#include "game/duel/mbDuelMode.h"
#include "game/duel/mbDuelMotionSet.h"
#include "game/model/cBattleDuelParam.h"
#include "game/model/cBattleParam.h"
#include "game/model/cPlayerWealth.h"
#include "game/sys/cSysServices.h"
#include "game/sys/cVersion.h"
#include "game/sys/cWWW.h"

#include <algorithm>
#include <map>

namespace Tovrin1::Duel {
namespace {

class cAssetBundlerTest : public ::testing::Test {
protected:
    void SetUp() override { Tovrin1::GM::cBattleDuelParam::Reset(); }
    void TearDown() override {
        Tovrin1::Sys::cVersion::SetAssetBundleList({});
        mbDuelMode::Settings = nullptr;
        Tovrin1::GM::cBattleDuelParam::Reset();
        if (Tovrin1::GM::cBattleParam::instance() != nullptr)
            Tovrin1::GM::cBattleParam::instance()->supportSkill.clear();
    }
    // The version list offers exactly these bundles.
    static void Offer(const std::vector<std::string>& names) {
        std::map<std::string, int32_t> list;
        for (const std::string& name : names)
            list[Tovrin1::Sys::cWWW::Encode(name + ".tavro3d")] = 1;
        Tovrin1::Sys::cVersion::SetAssetBundleList(list);
    }
    static cDuelAssetBundleLoadParam Boss() {
        cDuelAssetBundleLoadParam p;
        p.PlayerUnion = MakeRef<cDuelPrefabUnion>(eDuelPlayerUnion::up001001001001001001);
        p.EnemyUnion = MakeRef<cDuelPrefabUnion>(eDuelEnemyUnion::ue001002002005601001);
        p.SupportUnion = MakeRef<cDuelPrefabUnion>(eDuelPlayerUnion::up002001000000000000);
        p.PlayerAttack = eDuelAttack::KaeloL3;
        p.EnemyAttack = eDuelAttack::HaldorSoldier;
        p.SupportAttack = eDuelAttack::NeraAssist;
        return p;
    }
};

TEST_F(cAssetBundlerTest, ABossDuelListsEachSideThenThePairAndTheCommons) {
    const std::string hero = "Duel_Situation_up001001001001001001";
    const std::string soldier = "Duel_Situation_ue001001002004601001"; // the motion owner of ue001002...
    const std::string nera = "Duel_Situation_up002001000000000000";
    const std::vector<std::string> expected = {
        "Duel_b001001", "Duel_w001001", "Duel_p001001", hero + "_Common", hero + "_duel_attack_KaeloL3",
        hero + "_duel_damage_HaldorSoldier", hero + "_duel_attack_NeraAssist",
        // the enemy: its bike and character (its gun's bundle is not on the server)
        "Duel_b002005", "Duel_e001002", soldier + "_Common", soldier + "_duel_attack_HaldorSoldier",
        soldier + "_duel_damage_KaeloL3", soldier + "_duel_damage_NeraAssist",
        // the supporter: no bike, no weapon, no received attack, no supporter's attack of its own
        "Duel_p002001", nera + "_Common", nera + "_duel_attack_NeraAssist",
        // the pair after the enemy's effect redirect (2 -> 1)
        "Duel_eff_up001001001001001001ue001001002004601001", "Duel_CommonAssets"};
    std::vector<std::string> offered = expected;
    offered.erase(std::remove(offered.begin(), offered.end(), "Duel_CommonAssets"), offered.end());
    offered.push_back(nera + "_duel_damage_NeraAssist"); // offered, but no rule asks for it
    Offer(offered);
    EXPECT_EQ(cAssetBundler::getAssetBundleItems(Boss()), expected) << "the commons are listed unchecked";
    EXPECT_EQ(cAssetBundler::getAssetBundleCommons(), std::vector<std::string>{"Duel_CommonAssets"});
}

TEST_F(cAssetBundlerTest, PairWithoutAnExactRowTakesThePlayersFirst) {
    Offer({"Duel_eff_up001001001001001001single", "Duel_eff_up001001001001001001ue005001000000000000"});
    cDuelAssetBundleLoadParam p = Boss();
    // Opponent 13 borrows the effects of 10 (ue005001): an exact row after the redirect.
    p.EnemyUnion = MakeRef<cDuelPrefabUnion>(eDuelEnemyUnion::ue005004000000000000);
    EXPECT_EQ(cAssetBundler::extractAssetBundleCombination(p),
              std::vector<std::string>{"Duel_eff_up001001001001001001ue005001000000000000"});
    // A hero on a second-family bike reaches union 1 through two redirects; an opponent without a row of its own
    // takes the hero's first row.
    p.PlayerUnion = MakeRef<cDuelPrefabUnion>(eDuelPlayerUnion::up001001002003001001);
    p.EnemyUnion = MakeRef<cDuelPrefabUnion>(eDuelEnemyUnion::ue002002001008000000); // -> 4, which has a row
    Offer({"Duel_eff_up001001001001001001ue002001001007000000"});
    EXPECT_EQ(cAssetBundler::extractAssetBundleCombination(p),
              std::vector<std::string>{"Duel_eff_up001001001001001001ue002001001007000000"});
    p.EnemyUnion = MakeRef<cDuelPrefabUnion>(eDuelEnemyUnion::ue001004000000000000);
    Offer({"Duel_eff_up001001001001001001single"});
    EXPECT_EQ(cAssetBundler::extractAssetBundleCombination(p),
              std::vector<std::string>{"Duel_eff_up001001001001001001single"});
    // A supporter as the player side has no row at all: Max, which the server does not offer.
    p.PlayerUnion = MakeRef<cDuelPrefabUnion>(eDuelPlayerUnion::up003001000000000000);
    EXPECT_TRUE(cAssetBundler::extractAssetBundleCombination(p).empty());
}

TEST_F(cAssetBundlerTest, WithoutAnEnemyTheSupporterComesOnlyForItsStartDemo) {
    Offer({"Duel_p001001", "Duel_p002001", "Duel_Situation_up001001001001001001_duel_attack_KaeloL3"});
    const auto settings = MakeRef<cDuelSettingParam>();
    settings->PlayerUnion = MakeRef<cDuelPrefabUnion>(eDuelPlayerUnion::up001001001001001001);
    settings->SupportUnion = MakeRef<cDuelPrefabUnion>(eDuelPlayerUnion::up002001000000000000);
    settings->PlayerAttack = eDuelAttack::KaeloL3;
    mbDuelMode::Settings = settings;
    const std::vector<std::string> alone = {"Duel_p001001", "Duel_eff_up001001001001001001single", "Duel_CommonAssets"};
    EXPECT_EQ(cAssetBundler::getAssetBundleItems(), alone) << "no enemy: no attacks either";
    // The supporter's regeneration skill has its demo after the mission start.
    Tovrin1::GM::cBattleParam::instance()->supportSkill.push_back({Tovrin1::GM::cSupportSkill::AutoRegene, {}, {}, {}});
    const std::vector<std::string> withSupporter = {"Duel_p001001", "Duel_p002001",
                                                    "Duel_eff_up001001001001001001single", "Duel_CommonAssets"};
    EXPECT_EQ(cAssetBundler::getAssetBundleItems(), withSupporter);
    EXPECT_EQ(settings->PlayerAttack, eDuelAttack::KaeloL3) << "the settings are not changed";
}

TEST_F(cAssetBundlerTest, AMaxAttackListsEveryMotionKeyOfEveryParticipant) {
    std::vector<std::string> offered = {"Duel_b001001", "Duel_w001001", "Duel_p001001",
                                        "Duel_Situation_up001001001001001001_Common"};
    for (const std::string& key : mbDuelMotionSet::GetKeys())
        offered.push_back("Duel_Situation_up001001001001001001_" + key);
    Offer(offered);
    cDuelAssetBundleLoadParam p = Boss();
    p.SupportAttack = eDuelAttack::Max;
    const std::vector<std::string> player = cAssetBundler::extractAssetBundleItems(p, eCommonObject::Player);
    EXPECT_EQ(player, offered) << "92 names, beyond a list of 32";
    EXPECT_TRUE(cAssetBundler::extractAssetBundleItems(p, eCommonObject::Camera).empty());
}

TEST_F(cAssetBundlerTest, UnloadListHoldsOnlyDuelBundlesTheLoadListLacks) {
    Offer({"Duel_p001001", "Duel_p002001", "Duel_e001001", "Duel_CommonAssets"});
    const std::vector<std::string> all = cAssetBundler::extractAssetBundleAll();
    EXPECT_EQ(all, (std::vector<std::string>{"Duel_CommonAssets", "Duel_e001001", "Duel_p001001", "Duel_p002001"}));
    EXPECT_EQ(cAssetBundler::extractUnloadList({"Duel_p001001", "Duel_CommonAssets", "Chase_m01", "ChaseDuel"}),
              (std::vector<std::string>{"Duel_e001001", "Duel_p002001"}));
}

// The home and mission-select preloads ask for the duel bundles of the battle set-up's player model as it stands;
// the wealth record keeps that model the equipment's whenever it is loaded or something is equipped.
TEST_F(cAssetBundlerTest, ThePlayersPreloadBundlesAreThoseOfTheEquippedModel) {
    using namespace Tovrin1::GM;
    Offer({"Duel_b001001", "Duel_w001001", "Duel_p001001", "Duel_b001003", "Duel_p001003", "Duel_w001002"});
    Tovrin1::Sys::RunSysServicesInstallers();
    const auto& bundles = Tovrin1::Sys::SysServices().playerDuelBundles;
    ASSERT_TRUE(bundles);
    // The model's own bundles lead the list (the pair's effects and the commons follow).
    const auto models = [&bundles] {
        std::vector<std::string> list = bundles();
        list.resize(std::min<size_t>(list.size(), 3));
        return list;
    };
    cBattleParam::remove();
    // Before any mission (the first home screen after start-up): the wealth loaded with the equipped costume.
    cPlayerWealth::setup();
    cPlayerWealth::Instance()->equipChara(int32_t(eCharaId::p001003));
    EXPECT_EQ(models(), (std::vector<std::string>{"Duel_b001001", "Duel_w001001", "Duel_p001003"}));
    EXPECT_EQ(cBattleParam::instance()->player.ModelParam.chara, eCharaId::p001003);
    // A bike or a weapon equipped in the menus counts at the next preload, without a mission in between.
    cPlayerWealth::Instance()->equipBike(std::make_shared<cBike>(3));
    EXPECT_EQ(models(), (std::vector<std::string>{"Duel_b001003", "Duel_w001001", "Duel_p001003"}));
    EXPECT_EQ(cBattleParam::instance()->player.ModelParam.bike, eBike(3));
    EXPECT_EQ(cBattleParam::instance()->player.ModelParam.weapon, eWeapon::None);
    auto sword = std::make_shared<cWeapon>();
    sword->initialize(2, 1);
    cPlayerWealth::Instance()->equipWeapon(sword);
    EXPECT_EQ(cBattleParam::instance()->player.ModelParam.weapon, eWeapon(2));
    // New battle parameters (a mission's set-up) start from the equipment held.
    cBattleParam::remove();
    EXPECT_EQ(cBattleParam::instance()->player.ModelParam.chara, eCharaId::p001003);
    EXPECT_EQ(cBattleParam::instance()->player.ModelParam.bike, eBike(3));
    // The preload reads the parameters as they stand: it does not redo them from the wealth.
    cBattleParam::instance()->player.ModelParam.chara = eCharaId::p001001;
    cBattleParam::instance()->player.ModelParam.bike = eBike(1);
    EXPECT_EQ(models()[2], "Duel_p001001");
    // Without a player the first character, bike and weapon stand.
    cPlayerWealth::remove();
    EXPECT_EQ(models(), (std::vector<std::string>{"Duel_b001001", "Duel_w001001", "Duel_p001001"}));
    cBattleParam::remove();
}

} // namespace
} // namespace Tovrin1::Duel
