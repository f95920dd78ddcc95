#pragma once

// The chase stage of the stage tests with the enemies' and projectiles' prefabs registered as loaded assets, built
// in code as the content describes them: each enemy prefab "enemy00N" with its behaviour, "control", "Hips",
// "S_body", the body root and its "dummy" twin and an animator on "model"; the type's sound prefab with a child
// per sound id; every effect template with a "control" child. Templates are made persistent (assets, not scene
// objects), so their behaviours never run; instances are scene objects.
//
// Trace: per frame, every live chase object (enemies, then projectiles) as one line of class, object name, m_X,
// m_Y, m_Z, m_HP, m_State, m_Eai, then the projectile count per class and the sounds started in that frame.
// CompareGolden checks the whole trace against tests/support/golden/chase/<name>.txt; the file is written only
// when TAVRO_UPDATE_GOLDENS=1 is set (never in CI).

#include "tests/game/chase/stage/ChaseStageFixture.h"

#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/runtime/cChaseAudioClip.h"

#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

namespace ChaseStageTests {

class ChaseEnemyTest : public ChaseStageTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The stage in its race, with the frame clock at 1/30 s.
    void StartRace();
    // One frame; the animators that have a controller (the bike riders') then move as the player loop moves them.
    void Frame();
    // An enemy of type `id` made by the factory and entered with `kind`, or null.
    Ref<Tovrin1::Chase::cChaseEnemy> Enter(int32_t id, Tovrin1::Chase::eItemKind kind, int32_t posX,
                                           std::vector<int32_t> target, int32_t delay = 0);
    // A template prefab registered under `path`: a root with a "control" child, a collider when `hurts`, and a child
    // of the control named `part` when given.
    Obj<TavroEngine::GameObject> Template(const std::string& path, bool hurts = false, bool control = true,
                                          const char16_t* part = nullptr);
    void RegisterAll();
    // The caster 023's effect projectiles (its warps, fire and ice); the projectile tests register their own.
    void RegisterCasterEffects();
    // The types 052 on (prefabs, sound prefabs, effects); RegisterAll calls it.
    void RegisterCasters052On();
    // The flying bomb 014's effects and projectiles.
    void RegisterBombEffects();
    // Types 028 to 046 (part of RegisterAll).
    void RegisterCasterBeasts();
    // A hit of `value` points as the damage entry ends it: the hit points drop, then the type's own reaction.
    static void Hit(Tovrin1::Chase::cChaseEnemy& e, int64_t value, int32_t flag = 0);
    // A hit of the player's weapon (attack level `level`) as the collision dispatch brings it: the weapon touches
    // the enemy's body collision and the dispatch enters the damage. Answers the hit points it took (0 when the
    // enemy has no body collision or the dispatch refused the hit).
    int64_t WeaponHit(Tovrin1::Chase::cChaseEnemy& e, int32_t level = 1);
    // An effect made at the behaviour's place and then put under the turned control object (its parent): its own
    // turn undoes the control's.
    static void ExpectMadeUnturned(const Obj<TavroEngine::Transform>& effect);
    // The copy of the knock-hit effect a death spawned (the last one found), or null.
    static Obj<TavroEngine::GameObject> KnockHitCopy();
    // A stage parameter of the stage's table (the record is added when the table has none of the kind).
    static void SetParam(eStageParamKind kind, float value);

public:
    // A clip list (one named, empty clip per entry, in order) on a "sound" child of `root`.
    static Obj<::cChaseAudioClip> AddClipList(const Obj<TavroEngine::GameObject>& root,
                                              std::initializer_list<const char*> names);

protected:
    // One frame's trace lines, appended to `trace`.
    void TraceFrame(int32_t frame);
    bool CompareGolden(const std::string& name);
    std::vector<std::string> trace;
    std::vector<std::string> soundsThisFrame;

    std::vector<Obj<TavroEngine::GameObject>> m_Templates;
    Obj<TavroEngine::GameObject> m_Weapon;
};

} // namespace ChaseStageTests
