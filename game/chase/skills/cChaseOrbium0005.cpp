/*
 * Fires homing shots from the player's position and steps them until they hit, run out of time or
 * leave the course. Start chooses a coroutine, which makes shots and passes them to AddBullet;
 * that enters the shot, attaches its attack record and hands it to the stage. After that
 * UpdateEnemy carries the shot: one call to start its timer, then steering, the snap onto the
 * target and the hit. Templates are static and shared between instances; the constructors load
 * them, so EntryDirect relies on the constructor having run.
 */
#include "game/chase/skills/cChaseOrbium0005.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Mathf.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/YieldInstruction.h"
#include "game/boss/cBossBehaviour.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseAudioClip.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/runtime/mbChaseLoadAudio.h"
#include "game/chase/skills/cChaseOrbiumMisc.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "game/model/cBattleParam.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cmath>

using TavroEngine::GameObject;
using TavroEngine::Transform;
using TavroEngine::Vector3;
using Tovrin1::GM::eOrbiumAction;

namespace Tovrin1::Chase {

namespace {

// A missing object counts as height 0, so an offset taken against a missing control node is simply
// the world height.
float WorldY(const Obj<GameObject>& obj) {
    return obj != nullptr ? obj->transform()->position().y : 0.0f;
}

} // namespace

// Measures from the control node so that AimPoint can add the result to the target's current m_Y
// and follow it up and down. An emitter at height 2.5 over a control node at 1.0 gives 1.5;
// without an emitter, bounds from 0.5 to 2.5 over a node at 0.5 give 1.5 - 0.5 = 1.0.
float SkillAimYOffset(cChaseEnemy& target) {
    const Obj<GameObject> control = target.GetControlObject();
    if (const Obj<GameObject> emitter = target.GetEmitter(); emitter != nullptr)
        return WorldY(emitter) - WorldY(control);
    Vector3 min, max;
    target.GetBounds(min, max);
    return (max.y + min.y) * 0.5f - WorldY(control);
}

// ---- the fireball ----

cChaseOrbium0005010::cChaseOrbium0005010(const Obj<GameObject>& obj, eOrbiumBranch branch)
    : cChaseEnemy(obj), m_OrbiumBranch(branch) {
    // The scales turn course units into the units BULLET_SPEED1 is measured in. For x the stage's
    // lane size replaces the default; it must not be zero, as Move divides by it.
    BULLET_SCALE_X = cMakeMap::GetLaneSize();
    preload(branch);
}

Ref<System::Array<System::String>> cChaseOrbium0005010::s_Paths() {
    static const Ref<System::Array<System::String>> paths = [] {
        auto a = MakeRef<System::Array<System::String>>(int32_t(eOrbiumBranch::Max));
        // The forms repeat in threes, so this depends on the enum keeping the order base, burst,
        // all: index 4 leaves remainder 1 and gets the burst path.
        for (int32_t i = 0; i < a->Length(); ++i)
            (*a)[i] = System::String::FromUTF8(i % 3 == 0 ? PATH_BASE : i % 3 == 1 ? PATH_BURST : PATH_ALL);
        return a;
    }();
    return paths;
}

void cChaseOrbium0005010::preload(eOrbiumBranch branch) {
    cChaseOrbiumMisc::loadPrefab(s_BulletOrgs, s_Paths(), int32_t(branch));
}

// The array is static, so this concerns the templates of all fireballs and not just those of one
// branch.
void cChaseOrbium0005010::unload() {
    cChaseOrbiumMisc::unloadPrefab(s_BulletOrgs);
}

// Takes all three axes from the emitter and leaves m_TargetYOfs out, because the emitter's
// position already holds its height.
void cChaseOrbium0005010::UpdateBossPos() {
    if (m_Target == nullptr)
        return;
    const Vector3 e = m_Target->GetEmitterPos(m_Target->GetEmitter());
    m_TargetX = e.x;
    m_TargetY = e.y;
    m_TargetZ = e.z;
}

// Needs a non-null m_Target, which both callers check. It is worked out again on each steering
// step, so a shot follows a target that moves.
void cChaseOrbium0005010::AimPoint() {
    if (m_TargetIsBoss && m_Target->GetEmitter() != nullptr) {
        UpdateBossPos();
        return;
    }
    // A boss without an emitter has the stage's boss z added to its own: m_Z 2 with a boss z of 20
    // aims at 22, while an ordinary enemy at 2 is aimed at 2.
    m_TargetX = m_Target->m_X;
    m_TargetY = m_TargetYOfs + m_Target->m_Y;
    m_TargetZ = m_Target->m_Z + (m_TargetIsBoss && m_MakeMap != nullptr ? m_MakeMap->GetBossZ() : 0.0f);
}

// Returns null before any field changes if the branch has no template. A target or slot outside
// the stage's lists is no failure: the shot still enters and flies without a target.
Obj<GameObject> cChaseOrbium0005010::EntryDirect(const Obj<Transform>& parent, float x, float y, float z,
                                                 int32_t target, int32_t slot) {
    const int32_t branch = int32_t(m_OrbiumBranch);
    const Obj<GameObject> org =
        s_BulletOrgs != nullptr && branch < s_BulletOrgs->Length() ? (*s_BulletOrgs)[branch] : nullptr;
    if (org == nullptr) {
        Logger::warning("cChaseOrbium0005010: no template for the branch; nothing entered");
        return nullptr;
    }
    // Straight ahead is the direction a shot keeps when no target is found, as with a target of
    // -2.
    m_AddX = 0;
    m_AddY = 0;
    m_AddZ = 1;
    // The value -1 means a boss, and only then does slot matter; for an ordinary enemy the target
    // number is itself the index.
    if (m_MakeMap != nullptr && target == -1 && slot >= 0 && size_t(slot) < m_MakeMap->get_ChaseBosses().size()) {
        m_Target = m_MakeMap->get_ChaseBosses()[size_t(slot)];
        if (m_Target != nullptr && m_Target->GetControlObject() != nullptr)
            m_TargetBeh = m_Target->GetControlObject()->GetComponent<cBossBehaviour>();
        m_TargetIsBoss = true;
    } else if (m_MakeMap != nullptr && target >= 0 && size_t(target) < m_MakeMap->get_ChaseEnemies().size()) {
        m_Target = m_MakeMap->get_ChaseEnemies()[size_t(target)];
        m_TargetIsBoss = false;
    }
    if (m_Target != nullptr) {
        // The offset has to be measured before AimPoint, which adds it to the target's height.
        m_TargetYOfs = SkillAimYOffset(*m_Target);
        AimPoint();
        // The differences are scaled before normalising, otherwise the direction would be bent by
        // the unequal axes. With a lane of 2.6, one lane across and 20 ahead become 2.6 and 6,
        // giving a direction of about (0.40, 0, 0.92).
        const Vector3 d = Vector3((m_TargetX - x) * BULLET_SCALE_X, (m_TargetY - y) * BULLET_SCALE_Y,
                                  (m_TargetZ - z) * BULLET_SCALE_Z)
                              .normalized();
        m_AddX = d.x;
        m_AddY = d.y;
        m_AddZ = d.z;
    }
    m_X = x;
    m_Y = y;
    m_Z = z;
    m_Object = InstantiateSkill(org, parent);
    SetCollisionSingleHit(true);
    GetObjControl();
    // In this state the first UpdateEnemy call only starts the life timer; the shot stays at its
    // entry point until the call after.
    m_State = eAIState::AI_STATE_APPEAR;
    return m_Object;
}

// Divides by the scales to get back from speed units to course units. At speed 30 and dt 0.1 a
// shot flying straight ahead covers 3 units, which is 3 / 0.3 = 10 on the course's z.
void cChaseOrbium0005010::Move(float dt, float speed) {
    m_X += dt * speed * m_AddX / BULLET_SCALE_X;
    m_Y += dt * speed * m_AddY / BULLET_SCALE_Y;
    m_Z += dt * speed * m_AddZ / BULLET_SCALE_Z;
}

// The arrival: the target takes the hit through its first enemy-layer collision, as if the shot had touched it.
// Answers false when the shot must fly on (no collision of its own, or the target is gone).
bool cChaseOrbium0005010::HitTarget() {
    const Obj<cChaseCollision> own = m_Object->GetComponentInChildren<cChaseCollision>();
    if (own == nullptr || m_Target->GetObject() == nullptr)
        return false;
    const auto all = m_Target->GetObject()->GetComponentsInChildren<cChaseCollision>();
    for (int32_t i = 0; i < all->Length(); ++i) {
        const Obj<cChaseCollision> cc = (*all)[i];
        // Collisions on other layers are passed over, so only one that stands for the enemy's hit
        // area takes the damage.
        if (cc->gameObject()->layer() != cMakeMap::LAYER_HIT_ENEMY)
            continue;
        // Must be set before the two calls below: they receive only the target's collision and
        // reach the shot through this field.
        cc->m_OtherObject = own->gameObject();
        m_Target->ExecuteDamage(cc);
        m_Target->HitSignal(cc);
        // One hit per shot, even when the target has several collisions on the enemy layer.
        break;
    }
    return true;
}

void cChaseOrbium0005010::UpdateEnemy(float, float) {
    const float dt = TavroEngine::Time::deltaTime();
    if (m_State == eAIState::AI_STATE_APPEAR) {
        m_State = eAIState::AI_STATE_ACCEL1;
        m_WaitCount = LIFE_TIME;
        return;
    }
    if (m_State != eAIState::AI_STATE_ACCEL1)
        return;
    // Asked first, so that a shot which is already over neither moves nor strikes in this step.
    bool ended = CheckCollisionOff();
    if (m_Target != nullptr) {
        // The target is checked before it is used below. A boss is judged by its behaviour's
        // action, an ordinary enemy by whether the stage still knows it; without a stage it is
        // dropped at once.
        if (m_TargetIsBoss) {
            if (m_TargetBeh != nullptr && m_TargetBeh->m_Action == cBossBehaviour::eAction::ACTION_DEAD)
                m_Target = nullptr;
        } else if (m_MakeMap == nullptr || !m_MakeMap->CheckEnemy(m_Target)) {
            m_Target = nullptr;
        }
    }
    if (ended) {
    } else if (m_Target == nullptr) {
        Move(dt, BULLET_SPEED1);
    } else if (m_TargetHit) {
        if (HitTarget()) {
            ended = true;
        } else {
            // Both are cleared so that the next step takes the targetless path, flying on in the
            // direction stored at the snap.
            m_TargetHit = false;
            m_Target = nullptr;
        }
    } else {
        AimPoint();
        // Scaled like the entry direction, so that dist can be compared with a travel distance in
        // speed units.
        const Vector3 v((m_TargetX - m_X) * BULLET_SCALE_X, (m_TargetY - m_Y) * BULLET_SCALE_Y,
                        (m_TargetZ - m_Z) * BULLET_SCALE_Z);
        const float dist = v.magnitude();
        const Vector3 dir = v.normalized();
        // The turn allowed per step shrinks as the life runs down: at dt 0.02 it is 0.12 with 3 s
        // left and 0.04 with 1 s left. From 0.5 s on it stays at dt, which is where the formula
        // arrives anyway, so there is no jump. The clamp limits a very long frame to 1.
        const float step = m_WaitCount <= 0.5f ? dt : TavroEngine::Mathf::Clamp01(2.0f * dt * m_WaitCount);
        const Vector3 turned = Vector3::RotateTowards(Vector3(m_AddX, m_AddY, m_AddZ), dir, step, 0).normalized();
        // Closer than one step's travel, 0.6 at dt 0.02, a normal move would overshoot and the
        // shot could circle its target, so it is placed on the aim point instead.
        if (dist >= BULLET_SPEED1 * dt) {
            m_AddX = turned.x;
            m_AddY = turned.y;
            m_AddZ = turned.z;
            Move(dt, BULLET_SPEED1);
        } else {
            m_AddX = dir.x;
            m_AddY = dir.y;
            m_AddZ = dir.z;
            m_X = m_TargetX;
            m_Y = m_TargetY;
            m_Z = m_TargetZ;
            m_TargetHit = true;
        }
    }
    if (m_WaitCount > 0)
        m_WaitCount -= dt;
    // The wall test uses plain course x and counts only below WALL_LIMIT_Y: a shot at x 3 ends at
    // height 1 but flies on at height 2.
    if (m_WaitCount <= 0 || ended || ((m_X > WALL_LIMIT || m_X < -WALL_LIMIT) && m_Y < WALL_LIMIT_Y))
        EndSkillObject(*this);
}

// ---- the muzzle flash ----

cChaseOrbium0005011::cChaseOrbium0005011(const Obj<GameObject>& obj) : cChaseEnemy(obj) {
    preload();
}
void cChaseOrbium0005011::preload() {
    LoadSkillTemplates(m_Bullet01Org, m_Bullet02Org, m_Loaded, PATH01, PATH02);
}
// Flag and templates are reset together, so that the flag does not stand for templates that are
// gone.
void cChaseOrbium0005011::unload() {
    m_Bullet01Org = m_Bullet02Org = nullptr;
    m_Loaded = false;
}
Obj<GameObject> cChaseOrbium0005011::EntryDirect(const Obj<Transform>& parent, float x, float y, float z,
                                                 int32_t level) {
    return EnterLevelEffect(*this, m_Bullet01Org, m_Bullet02Org, parent, x, y, z, level);
}
void cChaseOrbium0005011::UpdateEnemy(float, float) {
    StepSkillLife(*this, LIFE_TIME);
}

// ---- the hit effect ----

cChaseOrbium0005012::cChaseOrbium0005012(const Obj<GameObject>& obj, float AttributeEffect)
    : cChaseEnemy(obj), m_AttributeEffect(AttributeEffect) {
    preload();
}
void cChaseOrbium0005012::preload() {
    LoadSkillTemplates(m_Bullet01Org, m_Bullet02Org, m_Loaded, PATH01, PATH02);
}
void cChaseOrbium0005012::unload() {
    m_Bullet01Org = m_Bullet02Org = nullptr;
    m_Loaded = false;
}
Obj<GameObject> cChaseOrbium0005012::EntryDirect(const Obj<Transform>& parent, float x, float y, float z,
                                                 int32_t level) {
    return EnterLevelEffect(*this, m_Bullet01Org, m_Bullet02Org, parent, x, y, z, level);
}
void cChaseOrbium0005012::UpdateEnemy(float, float) {
    // Read before the step, because the step can move the state on and a later test would then
    // miss the start. The sound belongs to the start of the effect, not to each update.
    const bool starting = m_State == eAIState::AI_STATE_APPEAR;
    StepSkillLife(*this, LIFE_TIME);
    if (starting)
        PlayAttributeEffect();
}
void cChaseOrbium0005012::PlayAttributeEffect() {
    PlaySkillHit(m_Object, m_AttributeEffect);
}

// ---- the variant without a prefab ----

cChaseOrbium0005013::cChaseOrbium0005013(const Obj<GameObject>& obj) : cChaseEnemy(obj) {
    preload();
}
void cChaseOrbium0005013::preload() {
    // The flag is set although the template stays null, so EntryDirect leaves at its first test
    // with the position untouched.
    m_BulletOrg = nullptr;
    m_Loaded = true;
}
void cChaseOrbium0005013::unload() {
    m_BulletOrg = nullptr;
    m_Loaded = false;
}
Obj<GameObject> cChaseOrbium0005013::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    if (m_BulletOrg == nullptr)
        return nullptr;
    m_X = x;
    m_Y = y;
    m_Z = z;
    m_Object = InstantiateSkill(m_BulletOrg, parent);
    m_AudioClip = m_Object->GetComponentInChildren<cChaseAudioClip>();
    GetObjControl();
    m_State = eAIState::AI_STATE_APPEAR;
    return m_Object;
}
void cChaseOrbium0005013::UpdateEnemy(float, float) {
    StepSkillLife(*this, LIFE_TIME);
}

} // namespace Tovrin1::Chase

// ---- the firing ----

void cChaseOrbium0005Beh::Start() {
    mm = GetComponent<cMakeMap>();
    if (mm == nullptr || m_OrbiumAction == nullptr) {
        Logger::warning("cChaseOrbium0005Beh: no stage or action; nothing fired");
        TavroEngine::Object::Destroy(Obj<cChaseOrbium0005Beh>(this));
        return;
    }
    const auto& ma = m_OrbiumAction;
    // Only a connected second action raises the count; an unconnected DOUBLE or TRIPLE still fires
    // one shot.
    m_FireNum = 1;
    if (ma->get_isConnect() && ma->get_action2() == eOrbiumAction::DOUBLE)
        m_FireNum = 2;
    else if (ma->get_isConnect() && ma->get_action2() == eOrbiumAction::TRIPLE)
        m_FireNum = 3;
    m_FireCount = 0;
    // FireActionAll does not look at m_FireNum: its number of shots comes from the stage's lists.
    if (ma->get_isConnect() && ma->get_action2() == eOrbiumAction::ZODEROD)
        StartCoroutine(FireActionAll());
    else
        StartCoroutine(FireActionOne());
}

// A shot that could not enter is dropped here without a record. Otherwise the record is attached
// before the stage receives the shot, so the stage never holds one from here without its attack
// data.
void cChaseOrbium0005Beh::AddBullet(const Ref<Tovrin1::Chase::cChaseOrbium0005010>& enemy, int32_t id, int32_t slot) {
    if (enemy == nullptr || mm == nullptr)
        return;
    const Obj<GameObject> obj = enemy->EntryDirect(mm->transform(), mm->GetPlayerX(), 1.0f, mm->GetPlayerZ(), id, slot);
    if (obj == nullptr)
        return;
    const Obj<cChaseAttackInfo> cai = Tovrin1::Chase::AddSkillAttackRecord(obj, m_OrbiumAction, true, false);
    cai->m_ID = Tovrin1::Model::eOrbium(m_ID);
    mm->AddBullets(enemy);
}

// Callers must have checked mm. The flash goes to the stage without an attack record, unlike the
// shots.
void cChaseOrbium0005Beh::MuzzleFlash() {
    using namespace Tovrin1::Chase;
    const Ref<cChaseOrbium0005011> flash = MakeRef<cChaseOrbium0005011>(mm->gameObject());
    // The plain first orbium (Fire01) shows its own flash; every other fire orbium the second one.
    if (flash->EntryDirect(mm->transform(), mm->GetPlayerX(), 1.0f, mm->GetPlayerZ(), m_ID == 1 ? 1 : 2) != nullptr)
        mm->AddBullets(flash);
}

IEnumerator cChaseOrbium0005Beh::FireActionOne() {
    using namespace Tovrin1::Chase;
    // The stage is tested in every round because it may have gone during the wait. The aim is read
    // again too, so a later shot follows a change of target.
    for (int32_t i = 0; i < m_FireNum; ++i) {
        if (mm != nullptr) {
            MuzzleFlash();
            const eOrbiumBranch branch = m_OrbiumAction->isBurst() ? eOrbiumBranch::Burst01 : eOrbiumBranch::Base01;
            AddBullet(MakeRef<cChaseOrbium0005010>(mm->gameObject(), branch), mm->m_AimedEnemy, mm->m_AimedSlot);
        }
        // The wait also follows the last shot: three shots leave at about 0, 1 and 2 s, and the
        // component goes after about 3 s.
        co_yield MakeRef<TavroEngine::WaitForSeconds>(INTERVAL_TIME);
    }
    co_yield nullptr;
    TavroEngine::Object::Destroy(Obj<cChaseOrbium0005Beh>(this));
}

IEnumerator cChaseOrbium0005Beh::FireActionAll() {
    using namespace Tovrin1::Chase;
    if (mm != nullptr) {
        MuzzleFlash();
        // The index is passed on as the target number and looked up in the same list, so skipped
        // entries must still count: with entry 1 empty, the shots get 0 and 2.
        for (size_t i = 0; i < mm->get_ChaseEnemies().size(); ++i) {
            const Ref<cChaseEnemy>& e = mm->get_ChaseEnemies()[i];
            if (e != nullptr && e->GetObject() != nullptr)
                AddBullet(MakeRef<cChaseOrbium0005010>(mm->gameObject(), eOrbiumBranch::All01), int32_t(i), 0);
        }
        if (cMakeMap::m_MissionGoal == Tovrin1::GM::eMissionGoal::BOSS) {
            const auto& bosses = mm->get_ChaseBosses();
            for (size_t j = 0; j < bosses.size(); ++j)
                if (bosses[j] != nullptr)
                    AddBullet(MakeRef<cChaseOrbium0005010>(mm->gameObject(), eOrbiumBranch::All01), -1, int32_t(j));
        }
    }
    co_yield nullptr;
    TavroEngine::Object::Destroy(Obj<cChaseOrbium0005Beh>(this));
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbium0005Beh, "", "Tovrin1.dll") {}

namespace Tovrin1::Chase {
// Unlike the three classes below, the fireball registers neither a constructor nor preload, only
// unload.
TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbium0005010, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Method<&cChaseOrbium0005010::unload>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbium0005011, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<GameObject>>();
    klass.Method<&cChaseOrbium0005011::preload>().Method<&cChaseOrbium0005011::unload>();
}
// The only class here that registers EntryDirect as well.
TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbium0005012, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<GameObject>, float>();
    klass.Method<&cChaseOrbium0005012::preload>().Method<&cChaseOrbium0005012::unload>();
    klass.Method<&cChaseOrbium0005012::EntryDirect>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbium0005013, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<GameObject>>();
    klass.Method<&cChaseOrbium0005013::preload>().Method<&cChaseOrbium0005013::unload>();
}
} // namespace Tovrin1::Chase
