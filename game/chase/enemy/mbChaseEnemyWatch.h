#pragma once

// What the enemies and the boss do in a headless run of the player, said in the engine log one line each
// ("mbChaseEnemyWatch: ... at <game time>"), so a run on the built world is checked from outside: enemies entered
// (name, lane, distance, hit points), each change of an enemy's own step (with its distance), projectiles made (by
// class: the shots, the hit flashes), glowtide sent to the player's limit gauge (and how much of it flies there),
// deaths, their cause and the gauge points of each, the kill count, the boss's actions as its scheduler starts
// them, its guides, its hit points and gauge, its fade and death. It also lands the run's scripted weapon hits: the
// player's weapon (the rider's sword collider, or one of the watch's own under the player when the rider has none) is
// brought to an enemy's body collision through the collision dispatch, as the physics would bring it.
//
// Hits: an enemy that has lived m_HitAfter seconds and has attacked (a shot of its own appeared beside it, or it
// carries an attack object: its body as it rams, a wheel of thunder) or come within m_HitZ of the player takes one
// every m_HitEvery seconds until it dies. The boss takes them by its scheduler's progress: down to 60 % of its hit
// points once it has run far attacks A and B and near attack A, to 30 % after near attack B, to 0 after near attack C
// (m_BossHits false: none). m_HoldBossSpecial keeps the boss's special gauge at 0. Frames: "volley.png" when the first
// enemy shot has flown 0.3 s, "boss-death.png" as the boss dies, in the folder the preference "chase_capture_dir"
// names. Lives across scene loads; main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "platform/runtime/Ref.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>

class cMakeMap;
namespace Tovrin1::Chase {
class cChaseEnemy;
}

class mbChaseEnemyWatch : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbChaseEnemyWatch, TavroEngine::ScriptBehaviour)

public:
    float m_HitAfter = 1.0f;
    float m_HitZ = 8.0f;
    float m_HitEvery = 0.1f;
    int32_t m_WeaponLevel = 3;
    int32_t m_BossWeaponLevel = 8;
    bool m_BossHits = true;
    // Holds the boss's special gauge empty, so a run about the boss's attacks is not cut short by its special
    // (which sends the stage to the enemy's duel attack).
    bool m_HoldBossSpecial = false;
    // The run's boss, set once its stage is up: hit points (0: as the mission gave them) and the defence row the
    // mission start gives no other way in a driven start (below 0: none, every hit takes 1).
    int32_t m_BossHp = 0;
    // The scripting random generator is seeded with this as the stage comes up, and in every frame of its race with
    // this plus the race frame's number (0: left as it is), so that a run's picks do not depend on how long the
    // downloads before it took nor on an event that moved by a frame.
    int32_t m_Seed = 0;
    float m_BossDefence = -1;

    void Awake();
    void Update();

private:
    void WatchEnemies(cMakeMap& mm);
    void WatchShots(cMakeMap& mm);
    void WatchBoss(cMakeMap& mm);
    // The player's weapon, found or made once per stage.
    Obj<TavroEngine::GameObject> Weapon(cMakeMap& mm);
    // A weapon hit on `target`'s body collision through the dispatch; false when it has none.
    bool Hit(Tovrin1::Chase::cChaseEnemy& target, int32_t level);
    void Capture(const char* name);

    int32_t m_StageId = 0;
    bool m_RaceSeeded = false;
    int32_t m_RaceFrame = 0;
    bool m_BossSet = false;
    Obj<TavroEngine::GameObject> m_Weapon;
    struct Seen {
        // Held, so that no later object takes its address while the watch keeps its record.
        Ref<Tovrin1::Chase::cChaseEnemy> enemy;
        std::string name;
        float since = 0;
        float lastHit = -1;
        int32_t state = -1;
        int32_t eai = -1;
        bool gone = false;
        bool fired = false;
        bool missed = false;
    };
    std::map<const Tovrin1::Chase::cChaseEnemy*, Seen> m_Enemies;
    std::map<const Tovrin1::Chase::cChaseEnemy*, Ref<Tovrin1::Chase::cChaseEnemy>> m_Shots;
    int32_t m_Kills = -1;
    int32_t m_Glowtide = 0;
    float m_ShotSince = -1;
    bool m_VolleyShot = false;
    // The boss.
    int32_t m_BossAction = -1;
    bool m_BossRunning = false;
    std::set<int32_t> m_BossDone;
    int32_t m_BossGuides = 0;
    int64_t m_BossHpSeen = -1;
    bool m_BossFading = false;
    float m_BossDeadAt = -1;
    bool m_DeathShot = false;
    std::string m_CaptureDir;
};
