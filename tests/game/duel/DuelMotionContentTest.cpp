// The duel's fighters act out the content's own motions: the built world's duel bundles (the rider's and the first
// boss's soldier's models and the situations their duels load), registered as the game registers a downloaded
// bundle, build both participants; their clips, played through the battlers and sampled on the script loop, place
// the two apart and move them through the exchange the prompts judge.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/animation/AnimationManager.h"
#include "engine/animation/api/AnimationApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/player/AssetBundle.h"
#include "engine/script/api/AssetBundle.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "engine/text/TextModule.h"
#include "game/duel/Common.h"
#include "game/duel/cBattler.h"
#include "game/duel/cDuelResourceModule.h"
#include "game/duel/mbDuelSituationAssets.h"
#include "game/duel/mbDuelCharacterResource.h"
#include "game/duel/mbDuelMode.h"
#include "game/sys/cResources.h"
#include "tests/game/chase/stage/ChaseWorldContentFixture.h"
#include "tests/support/LogCapture.h"

namespace Tovrin1::Duel {
namespace {

using TavroEngine::GameObject;
using TavroEngine::Vector3;

// A program run by hand builds the world itself, whose UI fonts the text module's classes make.
const bool g_DuelMotionWorldText = (InitializeTextModule(), true);

constexpr const char* kPlayer = "up001001001001001001";
constexpr const char* kEnemy = "ue001001002004601001";
constexpr const char* kSupporter = "up002001000000000000";

class DuelMotionContentTest : public ChaseWorldContentTest {
protected:
    void SetUp() override {
        ChaseWorldContentTest::SetUp();
        if (HasFatalFailure())
            return;
        // The bundles the world's duels load (the mission start's "duel bundles" line).
        for (const std::string& name :
             std::vector<std::string>{"Duel_p001001", "Duel_b001003", "Duel_w001001", "Duel_e001001", "Duel_b002004",
                                      "Duel_w601001", std::string("Duel_Situation_") + kPlayer + "_Common",
                                      std::string("Duel_Situation_") + kPlayer + "_duel_attack_KaeloL3",
                                      std::string("Duel_Situation_") + kEnemy + "_duel_attack_HaldorSoldier"})
            ASSERT_TRUE(Register(name)) << name;
        mbDuelMode::Settings = MakeRef<cDuelSettingParam>();
        mbDuelMode::Settings->PlayerAttack = eDuelAttack::KaeloL3;
        mbDuelMode::Settings->EnemyAttack = eDuelAttack::HaldorSoldier;
        LogCapture quiet; // the demo parameters' bundle is not among these: each side says so
        player = Build(eCommonObject::Player, u"duel_character_player");
        enemy = Build(eCommonObject::Enemy, u"duel_character_enemy");
    }
    void TearDown() override {
        mbDuelMode::Settings = nullptr;
        ChaseWorldContentTest::TearDown();
    }

    // A participant as the duel scene builds it from the settings' unions, and its battler.
    Ref<cBattler> Build(eCommonObject side, const char16_t* name) {
        const Obj<GameObject> object = GameObject::Create(System::String(name));
        const Obj<mbDuelCharacterResource> resource = object->AddComponent<mbDuelCharacterResource>();
        resource->Category = side;
        // The unison supporter, the duel's one supporter union.
        const Ref<cDuelPrefabUnion> support = MakeRef<cDuelPrefabUnion>();
        support->setPlayerUnion(eDuelPlayerUnion::up002001000000000000);
        resource->set_SupportUnion(support);
        // The world's new player: the first rider on the green bike (b001003), whose motions are the first union's.
        const Ref<cDuelPrefabUnion> player = MakeRef<cDuelPrefabUnion>();
        player->setPlayerUnion(eDuelPlayerUnion::up001001001003001001);
        const Ref<cDuelPrefabUnion> enemy = MakeRef<cDuelPrefabUnion>();
        enemy->setEnemyUnion(eDuelEnemyUnion::ue001001002004601001);
        resource->set_PlayerUnion(player);
        resource->set_EnemyUnion(enemy);
        resource->initialize();
        const Ref<cBattler> battler = MakeRef<cBattler>();
        battler->setGameObject(object);
        return battler;
    }

    // Both sides start their clips of the exchange; the time runs from there.
    void Play(const std::string& playerClip, const std::string& enemyClip) {
        player->playAnimationExtension(playerClip);
        enemy->playAnimationExtension(enemyClip);
        m_Elapsed = 0;
    }
    // Frames of 1/60 s (the legacy animations stepped with the loop's clock) until `seconds` into the clips.
    void RunTo(double seconds) {
        while (m_Elapsed + 1e-6 < seconds) {
            Step();
            m_Elapsed += 1.0 / 60.0;
            if (AnimationManager* animations = GetAnimationManager())
                animations->UpdateList(false, clock.time);
        }
    }
    static Vector3 Where(const Obj<GameObject>& obj) { return obj->transform()->position(); }
    // How far the rider leans from upright, in degrees.
    static float Tilt(const Obj<GameObject>& obj) {
        const float up = std::fmin(1.0f, std::fmax(-1.0f, obj->transform()->up().y));
        return std::acos(up) * 180.0f / 3.14159265f;
    }
    static Obj<GameObject> Part(const Ref<cBattler>& side, const char* name) {
        return Common::FindOffspring(side->getHumanObject(), System::String::FromUTF8(name));
    }

    Ref<cBattler> player, enemy;
    double m_Elapsed = 0;
};

// Every situation the world's duels show a fighter in reaches that fighter's rider and bike under its label.
TEST_F(DuelMotionContentTest, EachSideHoldsAMotionOfEverySituationItIsShownIn) {
    const struct {
        const char* label;
        bool player, enemy;
    } rows[] = {
        {"mission_start_player", true, false},
        {"mission_start_enemy", false, true},
        {"duel_defeat_player", true, false},
        {"mission_clear", true, false},
        {"mission_clear_loop", true, false},
        {"duel_lose", true, false},
        {"duel_lose_loop", true, false},
        {"duel_escape_player", true, false},
        {"duel_escape_enemy", false, true},
        {"duel_attack_KaeloL3", true, false},
        {"duel_damage_KaeloL3", false, true},
        {"duel_attack_HaldorSoldier", false, true},
        {"duel_damage_HaldorSoldier", true, false},
    };
    const auto holds = [](const Obj<GameObject>& model, const char* label) {
        const Obj<TavroEngine::Animation> animation =
            model != nullptr ? model->GetComponent<TavroEngine::Animation>() : Obj<TavroEngine::Animation>();
        return animation != nullptr && animation->GetClip(System::String::FromUTF8(label)) != nullptr;
    };
    for (const auto& row : rows) {
        for (const auto& [side, wanted, who] :
             {std::tuple{player, row.player, "player"}, std::tuple{enemy, row.enemy, "enemy"}}) {
            if (!wanted)
                continue;
            EXPECT_TRUE(holds(side->getHumanObject(), row.label)) << who << " rider: " << row.label;
            EXPECT_TRUE(holds(side->getBikeObject(), row.label)) << who << " bike: " << row.label;
        }
    }
}

// The rider's special: it closes in and swings three times; the soldier guards the first, is thrown back by the
// second and knocked down by the third.
TEST_F(DuelMotionContentTest, TheRidersSpecialClosesInAndKnocksTheOpponentDown) {
    Play("duel_attack_KaeloL3", "duel_damage_KaeloL3");
    RunTo(0.1);
    const Vector3 playerHome = Where(player->getHumanObject());
    const Vector3 enemyHome = Where(enemy->getHumanObject());
    EXPECT_LT(playerHome.x, -1.0f) << "the rider rides on the left";
    EXPECT_GT(enemyHome.x, 1.0f) << "its opponent on the right";
    for (const Ref<cBattler>& side : {player, enemy})
        EXPECT_LT((Where(side->getBikeObject()) - Where(side->getHumanObject())).magnitude(), 0.01f)
            << "each rider stays on its bike";

    RunTo(1.75); // wound up while the first prompt closes: the sword hand over the head
    EXPECT_GT(Where(Part(player, "weapon_point")).y, Where(Part(player, "Head")).y);
    RunTo(1.95); // the blow: lunged toward the opponent, the hand reaching out to it
    const Vector3 lunge = Where(player->getHumanObject());
    EXPECT_GT(lunge.x - playerHome.x, 0.8f) << "the attacker closes in";
    EXPECT_GT(Where(Part(player, "weapon_point")).x, lunge.x + 0.3f);
    EXPECT_GT(Where(Part(enemy, "weapon_point")).y, Where(Part(enemy, "Hips")).y + 0.4f) << "the guard is up";

    RunTo(4.0);
    const Vector3 struck = Where(enemy->getHumanObject());
    RunTo(4.2);
    EXPECT_GT(Where(enemy->getHumanObject()).x - struck.x, 0.3f) << "the hit side recoils, away from the blow";
    EXPECT_GT(Tilt(enemy->getHumanObject()), 10.0f);

    RunTo(7.0);
    EXPECT_GT(Tilt(enemy->getBikeObject()), 60.0f) << "the last blow knocks the soldier's bike over";
    EXPECT_GT(Where(enemy->getBikeObject()).z, 2.0f) << "and it drops behind";
    EXPECT_LT(Tilt(player->getBikeObject()), 10.0f) << "the rider rides on";
}

// The soldier's attack: it lunges in twice while the rider holds its guard; the first blow pushes the rider off,
// the second gets through.
TEST_F(DuelMotionContentTest, TheSoldiersAttackLungesAtTheGuardingRider) {
    Play("duel_damage_HaldorSoldier", "duel_attack_HaldorSoldier");
    RunTo(0.1);
    const Vector3 enemyHome = Where(enemy->getHumanObject());
    const Vector3 playerHome = Where(player->getHumanObject());
    RunTo(1.0);
    EXPECT_GT(Where(Part(player, "weapon_point")).y, Where(Part(player, "Hips")).y + 0.4f) << "the guard is up";
    RunTo(1.45);
    EXPECT_LT(Where(enemy->getHumanObject()).x, enemyHome.x - 0.8f) << "the attacker closes in";
    RunTo(1.7);
    EXPECT_LT(Where(player->getHumanObject()).x, playerHome.x - 0.2f) << "the guard is pushed back";
    RunTo(2.7);
    EXPECT_LT(Where(player->getHumanObject()).x, playerHome.x - 0.4f) << "the second blow throws the rider back";
    EXPECT_GT(Tilt(player->getHumanObject()), 10.0f);
    RunTo(4.0);
    EXPECT_LT((Where(player->getHumanObject()) - playerHome).magnitude(), 0.05f) << "both ride on where they were";
    EXPECT_LT((Where(enemy->getHumanObject()) - enemyHome).magnitude(), 0.05f);
}

// The unison supporter's follow-up (the supporter's model bundle brings its situations): a drawn rider on a bike
// of its own rides in from the left into the player's place and lands its blows where its demo parameters put the
// hits (1.5 and 2.5 s), while the player gives way and the soldier guards the first and is thrown back by the
// second; the player's situation carries the follow-up's camera move, whose length is the phase's.
TEST_F(DuelMotionContentTest, TheSupportersFollowUpRidesInAndStrikesTwice) {
    ASSERT_TRUE(Register("Duel_p002001"));
    mbDuelMode::Settings->SupportAttack = eDuelAttack::NeraAssist;
    LogCapture quiet;
    player = Build(eCommonObject::Player, u"duel_character_player");
    enemy = Build(eCommonObject::Enemy, u"duel_character_enemy");
    const Ref<cBattler> support = Build(eCommonObject::Support, u"duel_character_support");

    const Obj<GameObject> rider = support->getHumanObject();
    ASSERT_NE(rider, nullptr);
    EXPECT_EQ(support->getBikeObject(), nullptr) << "its union names no bike";
    const Obj<GameObject> bike = Common::FindOffspring(rider, System::String(u"p002001Bike"));
    ASSERT_NE(bike, nullptr) << "its bike is part of its model";
    EXPECT_GE(rider->GetComponentsInChildren<TavroEngine::Renderer>(true)->Length(), 2) << "the body and the bike";

    const Obj<GameObject> situation = cDuelResourceModule::loadPrefab(
        std::string("Assets/Fixdata/Duel/situation_prefab/") + kPlayer + "_duel_attack_NeraAssist.prefab");
    ASSERT_NE(situation, nullptr);
    const Obj<mbDuelSituationAssets> assets = situation->GetComponent<mbDuelSituationAssets>();
    ASSERT_NE(assets, nullptr);
    ASSERT_NE(assets->MainCameraMotion, nullptr) << "the follow-up's camera move";
    EXPECT_NEAR(assets->MainCameraMotion->length(), 4.0f, 1e-3f);

    Play("duel_attack_NeraAssist", "duel_damage_NeraAssist");
    support->playAnimationExtension("duel_attack_NeraAssist");
    RunTo(0.05);
    const Vector3 playerHome = Where(player->getHumanObject());
    const Vector3 enemyHome = Where(enemy->getHumanObject());
    EXPECT_LT(Where(rider).x, -3.0f) << "it comes in from the left edge";
    RunTo(0.8);
    EXPECT_NEAR(Where(rider).x, -1.3f, 0.05f) << "into the player's place";
    EXPECT_GT(Where(player->getHumanObject()).z - playerHome.z, 1.5f) << "which the player has left, dropping back";
    RunTo(1.45);
    EXPECT_GT(Where(rider).x, -1.3f + 1.0f) << "the first blow closes in";
    EXPECT_LT((Where(bike) - Where(rider)).magnitude(), 0.01f) << "the bike rides with it";
    EXPECT_GT(Where(Part(enemy, "weapon_point")).y, Where(Part(enemy, "Hips")).y + 0.4f) << "the guard is up";
    RunTo(1.7);
    EXPECT_GT(Where(enemy->getHumanObject()).x - enemyHome.x, 0.2f) << "the guard is pushed back";
    RunTo(2.7);
    EXPECT_GT(Where(enemy->getHumanObject()).x - enemyHome.x, 0.4f) << "the second blow throws the soldier back";
    EXPECT_GT(Tilt(enemy->getHumanObject()), 10.0f);
}

} // namespace
} // namespace Tovrin1::Duel
