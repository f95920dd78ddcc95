#pragma once

// A rider boss (001 by default, 002 with bossNumber 2) on the least chase stage of the stage tests. Its prefab is
// built in code and registered under the boss's asset path:
//   "boss00N" / "control_boss" (the control object: the boss's behaviour, a capsule collision) /
//     "rider" (Animator, cPlayerBehaviour m_IsHuman), "bike" (Animator, cPlayerBehaviour),
//     "bi_002_004_body" / "front_tire", "rear_tire", "muzzle", "emitter", "signal",
//     "model" (a mesh renderer with an Eff_EnemyFade2), "shadow" (cChaseShadow / "shadowMesh" a mesh renderer),
//     "bikecollisionU", "bikecollisionD" (collisions)
// The projectiles it fires are the tests' own (TestShot): each registered class makes a plain chase object with a
// game object "shot <class>" and counts what it was given.

#include "engine/script/Obj.h"
#include "game/boss/cBossShots.h"
#include "tests/game/chase/stage/ChaseStageFixture.h"

#include <cstdint>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

class cBoss001Behaviour;
enum class eStageParamKind : int32_t;
namespace Tovrin1::Chase {
class cChaseBoss001;
class cChaseEnemy;
} // namespace Tovrin1::Chase

namespace BossTests {

struct ShotRecord {
    std::string className;
    cBossShotArgs args;
    bool placed = true;
};

// A projectile template with the parts its class looks for under its "control" child: "anim" (a ring's growing
// child), "bomb" (a collision body with a box), "animator" (an Animator on the control child), "rock" (the fall
// effect on the control child). A path keeps the first template registered under it.
struct PartTemplate {
    std::string path;
    std::set<std::string> parts;
};
void RegisterPartTemplates(const std::vector<PartTemplate>& templates);

// The stage's parameter table, as a stage file brings the boss variables: one record for each of BOSSVAR_001 to
// BOSSVAR_<count> in order, 0 unless given, made the stage's table (cMakeMap::m_StageParam).
void InstallBossVariables(int32_t count, std::initializer_list<std::pair<eStageParamKind, float>> values = {});

class BossTest : public ChaseStageTests::ChaseStageTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The code-built prefab (out of the way below the course; its behaviour idles without a stage) under the
    // boss's asset path.
    void RegisterBossPrefab();
    // The front tyre's part name in the prefab, stored in the behaviour's FRONT_TIRE as well.
    std::u16string frontTire = u"front_tire";
    // Which boss the stage enters: a rider (1 or 2) or a flyer (7 or 8).
    int32_t bossNumber = 1;
    // A flyer's prefab: "boss00N" / "control_boss" (its behaviour, an animator, the body collision), "Hips" (the
    // emitter), "signal", "model" (a renderer with an Eff_EnemyFade2), "shadow"; and each effect template the boss and
    // its projectiles load, as an object with a "control" child, under its asset path.
    void RegisterFlyerPrefab(const std::vector<std::string>& effects);
    // Named children of the flyer's prefab that it registers without (each renamed away, so that a lookup by name
    // finds nothing).
    std::vector<std::u16string> missingParts;
    // Effect and projectile templates at their paths (each with "control", "bomb" and "col" children).
    void RegisterEffects(const std::vector<std::string>& effects);
    // The stage with boss 001 entered and racing; `frames` steps of 1/60 s first.
    void StartBossStage(int frames = 2);
    Ref<Tovrin1::Chase::cChaseBoss001> Boss() const;
    Obj<cBoss001Behaviour> Behaviour() const;
    // The entity whatever its class.
    Ref<Tovrin1::Chase::cChaseEnemy> BossEntity() const;
    // Puts the boss `distance` metres ahead of the player, as the stage measures it.
    void SetBossDistance(float distance);

    // The player's sword touching the boss's body collision ("bodycollision"), as the collision dispatch brings a
    // weapon hit: Arm finds the body (false without one), Strike lands one hit.
    bool ArmSword();
    void Strike();
    Obj<TavroEngine::GameObject> swordWeapon, swordTarget;

    // Projectile classes the test registers (the boss's own when none are named); `placed` false makes the entry
    // return no object.
    void RegisterTestShots(bool placed = true, std::vector<std::string> classes = {});
    std::vector<ShotRecord> shots;
};

} // namespace BossTests
