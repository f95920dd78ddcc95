/*
 * Logs what happens in a running chase stage and strikes its enemies and boss with a scripted
 * weapon. Update finds the stage, seeds the random generator and then runs WatchEnemies,
 * WatchShots and WatchBoss, which compare the present state with what their members remember from
 * earlier frames. The order matters: WatchShots looks up shooters in the records WatchEnemies has
 * just brought up to date, and the fired flag it sets there lets the next frame's WatchEnemies
 * strike them. Hits on enemies and boss alike go through Hit, which gets its weapon from Weapon.
 */
#include "game/chase/enemy/mbChaseEnemyWatch.h"

#include "engine/core/log/Log.h"
#include "engine/core/math/Rand.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/PlayerPrefs.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/boss/cBoss001Behaviour.h"
#include "game/boss/cBossBehaviour.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/hud/cBossGaugePanel.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/runtime/cChaseHoming.h"
#include "game/chase/runtime/cChaseRaceView.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/effects/Eff_EnemyFade2.h"
#include "game/model/cBattleParam.h"
#include "platform/ios/Platform.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cmath>
#include <cstdio>

TAVRO_REGISTER_SCRIPT_CLASS(mbChaseEnemyWatch, "", "Tovrin1.dll") {
    klass.Fields<&mbChaseEnemyWatch::m_HitAfter, &mbChaseEnemyWatch::m_HitZ, &mbChaseEnemyWatch::m_HitEvery,
                 &mbChaseEnemyWatch::m_WeaponLevel, &mbChaseEnemyWatch::m_BossWeaponLevel,
                 &mbChaseEnemyWatch::m_BossHits, &mbChaseEnemyWatch::m_HoldBossSpecial, &mbChaseEnemyWatch::m_BossHp,
                 &mbChaseEnemyWatch::m_Seed, &mbChaseEnemyWatch::m_BossDefence>();
}

using TavroEngine::GameObject;
using Tovrin1::Chase::cChaseEnemy;
using A = cBossBehaviour::eAction;

namespace {

void Say(const std::string& text) {
    PrintfConsole("mbChaseEnemyWatch: %s at %.3f\n", text.c_str(), double(TavroEngine::Time::time()));
}

std::string Fixed(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.2f", double(v));
    return b;
}

// Whether `span` seconds have passed since `since`. The game time is a float sum of frame steps, so a span of whole
// frames may fall a hair short of it, by an amount that depends on how far the clock has run: half a frame's margin
// is allowed, so the same frame counts wherever the run stands.
bool Elapsed(float now, float since, float span) {
    // At 60 frames a second the margin is about 0.008 s, so a span of 0.1 s counts from roughly
    // 0.092 s on.
    return now - since >= span - 0.5f * TavroEngine::Time::deltaTime();
}

// The enemy-layer body collision of a chase object, or none.
Obj<cChaseCollision> BodyOf(const cChaseEnemy& e) {
    if (e.GetObject() == nullptr)
        return nullptr;
    const auto all = e.GetObject()->GetComponentsInChildren<cChaseCollision>();
    for (int32_t i = 0; i < all->Length(); ++i)
        if ((*all)[i]->gameObject()->layer() == cMakeMap::LAYER_HIT_ENEMY)
            return (*all)[i];
    return nullptr;
}

} // namespace

void mbChaseEnemyWatch::Awake() {
    TavroEngine::Object::DontDestroyOnLoad(gameObject());
    // Only a folder comes from the settings; the file names are the watch's own.
    m_CaptureDir = TavroEngine::PlayerPrefs::GetString(System::String(u"chase_capture_dir")).ToUTF8();
    // A rejected folder becomes an empty one, which makes Capture return early; the run goes on
    // without frames.
    if (m_CaptureDir.find("..") != std::string::npos || m_CaptureDir.find('\0') != std::string::npos)
        m_CaptureDir.clear();
}

void mbChaseEnemyWatch::Update() {
    const Obj<GameObject> root = cMakeMap::GetMapRoot();
    const Obj<cMakeMap> mm = root != nullptr ? root->GetComponent<cMakeMap>() : Obj<cMakeMap>();
    // Done ahead of the stage test, so the gauge is emptied in every update, even while no stage
    // is up.
    if (m_HoldBossSpecial)
        Tovrin1::GM::cBattleParam::instance()->enemy.peakburst = 0;
    if (mm == nullptr || !cMakeMap::m_Setuped)
        return;
    // A changed instance ID means another stage. The weapon and the enemy and shot records belong
    // to the old stage's objects, so they are dropped before the watchers run, and the race's
    // frame numbering starts again.
    if (mm->GetInstanceID() != m_StageId) {
        m_StageId = mm->GetInstanceID();
        if (m_Seed != 0)
            GetScriptingRand().SetSeed(uint32_t(m_Seed));
        m_Weapon = nullptr;
        m_Enemies.clear();
        m_Shots.clear();
        m_RaceSeeded = false;
    }
    // Again in every frame of the race, by the frame's number from the race's start: the course's place at the start
    // varies a little from run to run, which moves some events by a frame; the HUD and the effects draw from the same
    // generator as the boss, so one such draw would change every later pick. Seeded per frame, a moved event changes
    // the draws of its frame only.
    if (m_Seed != 0 && mm->IsRaceStatRace()) {
        if (!m_RaceSeeded) {
            m_RaceSeeded = true;
            m_RaceFrame = 0;
        }
        // With m_Seed 7 the first race frame is seeded with 7, the next with 8 and so on. The
        // number rises only in race frames, so the time spent before the race does not shift it.
        GetScriptingRand().SetSeed(uint32_t(m_Seed) + uint32_t(m_RaceFrame++));
    }
    WatchEnemies(*mm);
    WatchShots(*mm);
    WatchBoss(*mm);
}

Obj<GameObject> mbChaseEnemyWatch::Weapon(cMakeMap& mm) {
    if (m_Weapon != nullptr)
        return m_Weapon;
    const Obj<GameObject> player = mm.GetPlayer();
    if (player == nullptr)
        return nullptr;
    // The rider's right sword side when the rider brought one, else a sword of the watch's own under the player.
    const auto all = player->GetComponentsInChildren<cChaseCollision>(true);
    for (int32_t i = 0; i < all->Length() && m_Weapon == nullptr; ++i)
        if ((*all)[i]->gameObject()->layer() == cMakeMap::LAYER_HIT_PLAYER_WEP &&
            (*all)[i]->gameObject()->name() == u"playerBombR")
            m_Weapon = (*all)[i]->gameObject();
    // Noted before the fallback fills m_Weapon; after that the log line could not tell the two
    // cases apart.
    const bool riders = m_Weapon != nullptr;
    if (m_Weapon == nullptr) {
        m_Weapon = GameObject::Create(u"playerBombR");
        m_Weapon->set_layer(cMakeMap::LAYER_HIT_PLAYER_WEP);
        m_Weapon->transform()->set_parent(player->transform());
    }
    Obj<cChaseAttackInfo> cai = m_Weapon->GetComponent<cChaseAttackInfo>();
    // Hit uses this component without a null test, so a weapon must not leave here without one.
    if (cai == nullptr)
        cai = m_Weapon->AddComponent<cChaseAttackInfo>();
    cai->m_Kind = eStageParamKind::PLAYER_WEAPON;
    Say("weapon " + m_Weapon->name().ToUTF8() + (riders ? ", the rider's" : ", the watch's own"));
    return m_Weapon;
}

bool mbChaseEnemyWatch::Hit(cChaseEnemy& target, int32_t level) {
    const Obj<cChaseCollision> body = BodyOf(target);
    const Obj<GameObject> weapon = body != nullptr && body->m_MakeMap != nullptr ? Weapon(*body->m_MakeMap) : nullptr;
    // Reached with null when the target has no enemy-layer body, the body has no stage, or the
    // stage has no player yet.
    if (weapon == nullptr)
        return false;
    const Obj<cChaseAttackInfo> cai = weapon->GetComponent<cChaseAttackInfo>();
    // Set anew for each hit, because one weapon object serves both enemies and boss, by default at
    // levels 3 and 8.
    cai->m_Level = level;
    cai->set_isCalcDamage(false);
    const TavroEngine::Vector3 at = body->transform()->position();
    // The weapon's transform is left alone: the contact handed to the dispatch simply names both
    // objects and puts the point at the body's position.
    body->Dispatch({{body->gameObject(), weapon, at, TavroEngine::Vector3(0, 0, -1)}}, true);
    return true;
}

void mbChaseEnemyWatch::WatchEnemies(cMakeMap& mm) {
    const float now = TavroEngine::Time::time();
    for (const Ref<cChaseEnemy>& e : mm.get_ChaseEnemies()) {
        if (e == nullptr)
            continue;
        // Inserts a record only for an enemy not met before; a known one keeps its record, and
        // added is false.
        auto [it, added] = m_Enemies.try_emplace(e.Get());
        Seen& seen = it->second;
        if (added) {
            seen.enemy = e;
            // The name is copied now because the object it comes from no longer exists when the
            // "gone" line is written.
            seen.name = e->GetObject() != nullptr ? e->GetObject()->name().ToUTF8() : e->GetScriptClass().name;
            seen.since = now;
            Say("enemy " + seen.name + " entered x " + Fixed(e->m_X) + " z " + Fixed(e->m_Z) + " hp " +
                std::to_string(e->m_HP));
        }
        if (seen.gone)
            continue;
        if (e->GetObject() == nullptr) {
            // The record is marked, not erased: an enemy still listed without its object would
            // otherwise be announced as new in the next frame.
            seen.gone = true;
            Say("enemy " + seen.name + " gone");
            continue;
        }
        const int32_t state = int32_t(e->m_State);
        if (state != seen.state) {
            if (e->m_State == cChaseEnemy::eAIState::AI_STATE_DEAD) {
                Say("enemy " + seen.name + " dead by " +
                    std::string(e->GetCauseOfDeath() == cChaseEnemy::eCauseOfDeath::HIT_TO_WEAPON ? "weapon"
                                                                                                  : "other"));
                Say("enemy " + seen.name + " limit points " +
                    Fixed(Tovrin1::GM::cBattleParam::GetLimitPointOfEnemyDead(e->m_EnemyId)));
            }
            seen.state = state;
        }
        if (const int32_t eai = e->TraceEai(); eai != seen.eai) {
            seen.eai = eai;
            Say("enemy " + seen.name + " step " + std::to_string(eai) + " z " + Fixed(e->m_Z));
        }
        // An attack object on the enemy: its body (a ram) or one it carries (a wheel of thunder).
        if (!seen.fired)
            if (const Obj<cChaseAttackInfo> attack = e->GetObject()->GetComponentInChildren<cChaseAttackInfo>();
                attack != nullptr) {
                // Stays set for good, so the child search ends with the first find. WatchShots
                // sets the same flag for an enemy seen to shoot, and then no "attacks with" line
                // follows.
                seen.fired = true;
                Say("enemy " + seen.name + " attacks with " +
                    (attack->gameObject() == e->GetObject() ? std::string("its body")
                                                            : attack->gameObject()->name().ToUTF8()));
            }
        // With the defaults, an enemy first seen at 10.0 s is not due before about 11.0 s. If it
        // has not attacked by then, it also has to wait until its m_Z falls below 8.
        const bool due = Elapsed(now, seen.since, m_HitAfter) && (seen.fired || e->m_Z < m_HitZ);
        // A lastHit of -1 means not hit yet, so the first due frame strikes at once and only later
        // hits wait for m_HitEvery.
        if (e->IsAlive() && due && (seen.lastHit < 0 || Elapsed(now, seen.lastHit, m_HitEvery))) {
            const int64_t before = e->m_HP;
            if (Hit(*e, m_WeaponLevel)) {
                // Moves only when a hit went through. A failed try is therefore repeated in the
                // next frame, while missed keeps its message to a single line.
                seen.lastHit = now;
                Say("enemy " + seen.name + " hit, hp " + std::to_string(before) + " to " + std::to_string(e->m_HP));
            } else if (!seen.missed) {
                seen.missed = true;
                Say("enemy " + seen.name + " has no body collision to hit");
            }
        }
    }
    const int32_t kills = Tovrin1::GM::cBattleParam::instance()->defeatEnemyCount;
    if (kills != m_Kills) {
        // m_Kills starts at -1, so the first look just stores the count, and kills from before the
        // watch are not reported as new.
        if (m_Kills >= 0)
            Say("kills " + std::to_string(kills));
        m_Kills = kills;
    }
    // Glowtide on its way to the player's limit gauge (a particle with no gauge to fly to stays at its start).
    const auto homings = mm.gameObject()->GetComponentsInChildren<cChaseHoming2D>();
    int32_t flying = 0;
    for (int32_t i = 0; i < homings->Length(); ++i)
        if ((*homings)[i]->m_Target != nullptr)
            ++flying;
    const int32_t glowtide = homings->Length();
    // Only a rise is said, but the stored count follows falls too: 3, then 1, then 2 gives lines
    // for 3 and for 2.
    if (glowtide > m_Glowtide)
        Say("glowtide " + std::to_string(glowtide) + ", " + std::to_string(flying) + " flying");
    m_Glowtide = glowtide;
}

void mbChaseEnemyWatch::WatchShots(cMakeMap& mm) {
    const float now = TavroEngine::Time::time();
    bool enemyShot = false;
    for (const Ref<cChaseEnemy>& b : mm.GetBullets()) {
        if (b == nullptr || b->GetObject() == nullptr)
            continue;
        const std::string cls = b->GetScriptClass().name;
        // Set before the test for known shots, so a shot recorded in an earlier frame still counts
        // as an enemy shot in the air.
        if (cls.starts_with("cChaseBulletE"))
            enemyShot = true;
        // Each shot object is announced once. The map holds a reference to it, so a later shot
        // cannot take the address of a recorded one and be passed over.
        if (!m_Shots.try_emplace(b.Get(), b).second)
            continue;
        // An enemy's shot: the live enemy nearest to where it starts fired it.
        std::string by;
        if (cls.starts_with("cChaseBulletE")) {
            float best = 1e9f;
            Seen* shooter = nullptr;
            for (const Ref<cChaseEnemy>& e : mm.get_ChaseEnemies()) {
                // find is used because indexing the map would create an empty record, and
                // WatchEnemies would then take that enemy as already announced.
                const auto it = e != nullptr ? m_Enemies.find(e.Get()) : m_Enemies.end();
                if (it == m_Enemies.end() || it->second.gone || !e->IsAlive())
                    continue;
                // Lane and depth differences are added: a shot at lane 2, z 18 is 3 away from an
                // enemy at lane 1, z 20. On a tie the enemy listed first is kept.
                const float d = std::fabs(e->m_X - b->m_X) + std::fabs(e->m_Z - b->m_Z);
                if (d < best) {
                    best = d;
                    shooter = &it->second;
                }
            }
            if (shooter != nullptr) {
                // Makes the shooter due for hits without having to come within m_HitZ.
                shooter->fired = true;
                by = " by " + shooter->name;
            }
        }
        Say("shot " + cls + by);
    }
    if (enemyShot && m_ShotSince < 0)
        m_ShotSince = now;
    // Timed from the first enemy shot seen, whether or not that shot still exists: one seen at 5.0
    // s gives a frame at about 5.3 s.
    if (!m_VolleyShot && m_ShotSince >= 0 && Elapsed(now, m_ShotSince, 0.3f)) {
        m_VolleyShot = true;
        Capture("volley.png");
    }
}

void mbChaseEnemyWatch::WatchBoss(cMakeMap& mm) {
    const Obj<cBossBehaviour> beh = mm.GetBossBehaviour();
    const Ref<cChaseEnemy> boss = mm.GetBoss();
    if (beh == nullptr || boss == nullptr)
        return;
    auto& battle = *Tovrin1::GM::cBattleParam::instance();
    if (!m_BossSet) {
        // The setup runs once, and before the hit points are read below, so the first "boss hp"
        // line already shows the scripted value. A defence row that the battle already has is
        // kept.
        m_BossSet = true;
        if (m_BossHp > 0)
            battle.enemy.hp = battle.enemy.hpMax = m_BossHp;
        if (m_BossDefence >= 0 && battle.bossDefenceParam == nullptr) {
            battle.bossDefenceParam = std::make_shared<Tovrin1::GM::cDefenceParam>();
            battle.bossDefenceParam->physicDef = m_BossDefence;
        }
        // The boss's logic object took its row at creation; it reads the battle's row from now on.
        boss->m_DefenceParam = Tovrin1::GM::cBattleParam::GetBossDefenceParam();
    }
    const int32_t action = int32_t(beh->m_Action);
    if (action != m_BossAction || beh->m_ActionRunning != m_BossRunning) {
        // m_BossAction and m_BossRunning still hold the previous frame's values here, so they are
        // overwritten last. An action counts as done once it was seen running and has since
        // stopped or given way to another.
        if (m_BossRunning && m_BossAction >= 0)
            m_BossDone.insert(m_BossAction);
        if (beh->m_ActionRunning)
            Say(std::string("boss action ") + cBossBehaviour::ToString(beh->m_Action));
        m_BossAction = action;
        m_BossRunning = beh->m_ActionRunning;
    }
    if (const Obj<cBoss001Behaviour> b1 = beh->GetComponent<cBoss001Behaviour>(); b1 != nullptr)
        if (b1->m_Guides != m_BossGuides) {
            m_BossGuides = b1->m_Guides;
            Say("boss guides " + std::to_string(m_BossGuides));
        }
    auto& enemy = battle.enemy;
    if (enemy.hp != m_BossHpSeen) {
        const Ref<Tovrin1::Chase::cChaseRaceView> view = mm.get_raceView();
        const Ref<Tovrin1::Chase::cBossGaugePanel> gauge = view != nullptr ? view->get_bossGauge() : nullptr;
        // m_BossHpSeen starts at -1, so the starting hit points are logged too, not just later
        // changes.
        Say("boss hp " + std::to_string(enemy.hp) + " gauge " + (gauge != nullptr ? Fixed(gauge->hpGauge) : "none"));
        m_BossHpSeen = enemy.hp;
    }
    const float now = TavroEngine::Time::time();
    if (enemy.hp == 0 && m_BossDeadAt < 0) {
        m_BossDeadAt = now;
        Say("boss dead");
    }
    if (!m_BossFading && boss->GetObject() != nullptr) {
        const auto fades = boss->GetObject()->GetComponentsInChildren<Eff_EnemyFade2>(true);
        for (int32_t i = 0; i < fades->Length(); ++i)
            if ((*fades)[i]->reverse) {
                // A fade component alone is not enough, as only one with reverse set counts as
                // fading out. The flag then ends the child search for later frames.
                m_BossFading = true;
                Say("boss fades out");
                break;
            }
    }
    // m_BossDeadAt was taken from this same clock, so the frame is requested in the very update
    // that first sees the boss dead.
    if (!m_DeathShot && m_BossDeadAt >= 0 && now >= m_BossDeadAt) {
        m_DeathShot = true;
        Capture("boss-death.png");
    }
    // The scripted hits, by the scheduler's progress.
    if (!m_BossHits || enemy.hp <= 0 || enemy.hpMax <= 0 || !mm.IsRaceStatRace())
        return;
    const auto done = [this](A a) { return m_BossDone.count(int32_t(a)) != 0; };
    // The target falls in steps that build on each other: with hpMax 1000 it goes from 1000 to
    // 600, 300 and 0. Near attack C finishing early changes nothing until the two steps before it
    // are met, but m_BossDone remembers it, so it need not run again.
    int64_t to = enemy.hpMax;
    if (done(A::ACTION_ATTACK_A) && done(A::ACTION_ATTACK_B) && done(A::ACTION_NEAR_ATTACK_A))
        to = enemy.hpMax * 6 / 10;
    if (to < enemy.hpMax && done(A::ACTION_NEAR_ATTACK_B))
        to = enemy.hpMax * 3 / 10;
    if (to < enemy.hpMax * 6 / 10 && done(A::ACTION_NEAR_ATTACK_C))
        to = 0;
    // Tried in every frame while the boss is above the target, with no m_HitEvery wait. The hit is
    // not trimmed to what is left, so the hit points may end below the target.
    if (enemy.hp > to)
        Hit(*boss, m_BossWeaponLevel);
}

void mbChaseEnemyWatch::Capture(const char* name) {
    // Without a folder nothing is requested and nothing is logged, though the callers still mark
    // their frame as taken.
    if (m_CaptureDir.empty())
        return;
    ios::Platform::Get().RequestCapture(m_CaptureDir + "/" + name);
    Say(std::string("frame ") + name + " requested");
}
