/*
 * Runs the gravity skill from the tap to the last effect. The behaviour's Start builds the
 * objects, enters each one on the stage, gives the damaging ones an attack record and hands them
 * to the stage's bullet list, then destroys itself. From there UpdateEnemy moves each object along
 * from AI_STATE_APPEAR. The bullet holds a second copy of its attack, because the field it bursts
 * into is made later, as the bullet itself ends. Constructors load the shared static templates, so
 * an object must be constructed before EntryDirect can succeed.
 */
#include "game/chase/skills/cChaseOrbium0002.h"

#include "engine/audio/api/Audio.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseAudioClip.h"
#include "game/chase/runtime/cChaseSe.h"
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

// The first clip of the sound component found under `obj`, or null.
Obj<TavroEngine::AudioClip> FirstClip(const Obj<cChaseAudioClip>& audio) {
    // The length test comes last and guards the index below: a sound component with an empty clip
    // array gives null, and callers then play nothing.
    if (audio == nullptr || audio->m_AudioClip == nullptr || audio->m_AudioClip->Length() == 0)
        return nullptr;
    return (*audio->m_AudioClip)[0];
}

// A plain effect entry: the template's copy under `parent` at (x, y, z); null without the template.
Obj<GameObject> EnterPlain(cChaseEnemy& self, const Obj<GameObject>& org, const char* name,
                           const Obj<Transform>& parent, float x, float y, float z) {
    // A missing template leaves `self` untouched, with neither position nor object set, so the
    // caller can drop it without cleaning up.
    if (org == nullptr) {
        Logger::warning(std::string(name) + ": no template; nothing entered");
        return nullptr;
    }
    // The position is kept only in the object's own stage coordinates; InstantiateSkill receives
    // the parent and no position.
    self.m_X = x;
    self.m_Y = y;
    self.m_Z = z;
    self.m_Object = InstantiateSkill(org, parent);
    return self.m_Object;
}

} // namespace

// ---- the field ----

cChaseOrbium0002010::cChaseOrbium0002010(const Obj<GameObject>& obj) : cChaseEnemy(obj) {
    preload();
}
// Runs from the constructor of each field, with m_Loaded carrying the load state between objects.
void cChaseOrbium0002010::preload() {
    LoadSkillTemplate(m_BulletOrg, m_Loaded, PATH);
}
// Flag and template are cleared together, so the next field constructed starts loading from the
// initial state. The other effects below follow the same pattern.
void cChaseOrbium0002010::unload() {
    m_BulletOrg = nullptr;
    m_Loaded = false;
}

// Enters the field, starts its sound and adds a shoot-out at the same spot. The caller still has
// to attach the attack record and register the field with the stage; only the shoot-out is
// registered here.
Obj<GameObject> cChaseOrbium0002010::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    if (EnterPlain(*this, m_BulletOrg, "cChaseOrbium0002010", parent, x, y, z) == nullptr)
        return nullptr;
    m_AudioClip = m_Object->GetComponentInChildren<cChaseAudioClip>();
    SetCollisionSingleHit(true);
    // The source is kept because this sound loops with the field, unlike the hit effect's, which
    // discards the returned source. A prefab without a clip gives a silent field, not a failed
    // entry.
    if (const Obj<TavroEngine::AudioClip> clip = FirstClip(m_AudioClip); clip != nullptr)
        m_AudioSource = cChaseSe::PlayAtObj(m_Object, clip, true, false);
    GetObjControl();
    if (m_MakeMap != nullptr) {
        const Ref<cChaseOrbium0002011> shoot = MakeRef<cChaseOrbium0002011>(m_MakeMap->gameObject());
        // A shoot-out that cannot be entered is dropped without affecting the field, which carries
        // on with no burst effect.
        if (shoot->EntryDirect(m_MakeMap->transform(), x, y, z) != nullptr)
            m_MakeMap->AddBullets(shoot);
    }
    m_State = eAIState::AI_STATE_APPEAR;
    return m_Object;
}

void cChaseOrbium0002010::UpdateEnemy(float, float) {
    StepSkillLife(*this, LIFE_TIME);
}

// ---- the shoot-out ----

cChaseOrbium0002011::cChaseOrbium0002011(const Obj<GameObject>& obj) : cChaseEnemy(obj) {
    preload();
}
void cChaseOrbium0002011::preload() {
    LoadSkillTemplate(m_BulletOrg, m_Loaded, PATH);
}
void cChaseOrbium0002011::unload() {
    m_BulletOrg = nullptr;
    m_Loaded = false;
}
Obj<GameObject> cChaseOrbium0002011::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    if (EnterPlain(*this, m_BulletOrg, "cChaseOrbium0002011", parent, x, y, z) == nullptr)
        return nullptr;
    GetObjControl();
    m_State = eAIState::AI_STATE_APPEAR;
    return m_Object;
}
void cChaseOrbium0002011::UpdateEnemy(float, float) {
    StepSkillLife(*this, LIFE_TIME);
}

// ---- the hit effect ----

cChaseOrbium0002012::cChaseOrbium0002012(const Obj<GameObject>& obj) : cChaseEnemy(obj) {
    preload();
}
void cChaseOrbium0002012::preload() {
    LoadSkillTemplate(m_BulletOrg, m_Loaded, PATH);
}
void cChaseOrbium0002012::unload() {
    m_BulletOrg = nullptr;
    m_Loaded = false;
}
// Plays the clip once on the effect's own object and keeps no handle to it. As with the field, the
// clip may be missing and the effect still enters.
Obj<GameObject> cChaseOrbium0002012::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    if (EnterPlain(*this, m_BulletOrg, "cChaseOrbium0002012", parent, x, y, z) == nullptr)
        return nullptr;
    m_AudioClip = m_Object->GetComponentInChildren<cChaseAudioClip>();
    GetObjControl();
    if (const Obj<TavroEngine::AudioClip> clip = FirstClip(m_AudioClip); clip != nullptr)
        cChaseSe::PlayAtObj(m_Object, clip, false, false);
    m_State = eAIState::AI_STATE_APPEAR;
    return m_Object;
}
void cChaseOrbium0002012::UpdateEnemy(float, float) {
    // The wall test waits for AI_STATE_ACCEL1, so the first update after entry goes to
    // StepSkillLife even for an effect at x = 3.0. The limit itself counts as inside: 2.7 stays,
    // anything beyond it on either side ends.
    if (m_State == eAIState::AI_STATE_ACCEL1 && (m_X > WALL_LIMIT || m_X < -WALL_LIMIT)) {
        EndSkillObject(*this);
        return;
    }
    StepSkillLife(*this, LIFE_TIME);
}

// ---- the all-range field ----

cChaseOrbium0002013::cChaseOrbium0002013(const Obj<GameObject>& obj) : cChaseEnemy(obj) {
    preload();
}
void cChaseOrbium0002013::preload() {
    LoadSkillTemplate(m_BulletOrg, m_Loaded, PATH);
}
void cChaseOrbium0002013::unload() {
    m_BulletOrg = nullptr;
    m_Loaded = false;
}
Obj<GameObject> cChaseOrbium0002013::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    if (EnterPlain(*this, m_BulletOrg, "cChaseOrbium0002013", parent, x, y, z) == nullptr)
        return nullptr;
    GetObjControl();
    m_State = eAIState::AI_STATE_APPEAR;
    return m_Object;
}
void cChaseOrbium0002013::UpdateEnemy(float, float) {
    StepSkillLife(*this, LIFE_TIME);
}

// ---- the bullet ----

Ref<System::Array<System::String>> cChaseOrbium0002014::s_Paths() {
    // Built once, on the first call, with one entry for each value below eOrbiumBranch::Max, so a
    // branch number serves directly as index into both the paths and the templates.
    static const Ref<System::Array<System::String>> paths = [] {
        auto a = MakeRef<System::Array<System::String>>(int32_t(eOrbiumBranch::Max));
        for (int32_t i = 0; i < a->Length(); ++i)
            (*a)[i] = System::String::FromUTF8(PATH);
        return a;
    }();
    return paths;
}

// The scales turn stage units into the space in which the bullet aims and flies. The lane width is
// read here once, so a later change of it does not reach a bullet already made.
cChaseOrbium0002014::cChaseOrbium0002014(const Obj<GameObject>& obj, eOrbiumBranch branch)
    : cChaseEnemy(obj), m_OrbiumBranch(branch) {
    preload(branch);
    BULLET_SCALE_X = cMakeMap::GetLaneSize();
    BULLET_SCALE_Y = 1.0f;
    BULLET_SCALE_Z = 0.3f;
}

void cChaseOrbium0002014::preload(eOrbiumBranch branch) {
    cChaseOrbiumMisc::loadPrefab(s_BulletOrgs, s_Paths(), int32_t(branch));
}

// Takes the whole template table, not a single branch, so bullets of every branch need a new
// preload before they can enter.
void cChaseOrbium0002014::unload() {
    cChaseOrbiumMisc::unloadPrefab(s_BulletOrgs);
}

// Unit direction to the target, measured after scaling so that angles match the flight. With a
// lane width of 2, a target 1 across and 10 ahead gives (2, 0, 3), normalised to about (0.55, 0,
// 0.83).
Vector3 cChaseOrbium0002014::Wanted() const {
    return Vector3((m_TargetX - m_X) * BULLET_SCALE_X, (m_TargetY - m_Y) * BULLET_SCALE_Y,
                   (m_TargetZ - m_Z) * BULLET_SCALE_Z)
        .normalized();
}

// Chooses the target, works out the first heading, then makes the object. The firing behaviour
// passes -2, which leaves the bullet without a target and flying straight.
Obj<GameObject> cChaseOrbium0002014::EntryDirect(const Obj<Transform>& parent, float x, float y, float z,
                                                 int32_t target) {
    const int32_t branch = int32_t(m_OrbiumBranch);
    // The table is null until a first preload, and the branch is range-checked, so a bad branch
    // ends in the logged refusal below and not in a bad index.
    const Obj<GameObject> org =
        s_BulletOrgs != nullptr && branch >= 0 && branch < s_BulletOrgs->Length() ? (*s_BulletOrgs)[branch] : nullptr;
    if (org == nullptr) {
        Logger::warning("cChaseOrbium0002014: no template for the bullet's branch; nothing entered");
        return nullptr;
    }
    m_X = x;
    m_Y = y;
    m_Z = z;
    m_Target = nullptr;
    if (m_MakeMap != nullptr && target == -1) {
        m_Target = m_MakeMap->GetBoss();
        m_TargetIsBoss = true;
        // A boss stores its z relative to the boss position, so the two are added; ordinary
        // enemies below use their own z as it is.
        if (m_Target != nullptr)
            m_TargetZ = m_MakeMap->GetBossZ() + m_Target->m_Z;
    } else if (m_MakeMap != nullptr && target >= 0 && size_t(target) < m_MakeMap->get_ChaseEnemies().size()) {
        m_Target = m_MakeMap->get_ChaseEnemies()[size_t(target)];
        m_TargetIsBoss = false;
        if (m_Target != nullptr)
            m_TargetZ = m_Target->m_Z;
    }
    // Also reached when the index is outside the enemy list or there is no boss or stage: the
    // bullet still flies, along +z.
    if (m_Target == nullptr) {
        m_AddX = 0;
        m_AddY = 0;
        m_AddZ = 1;
    } else {
        const Obj<GameObject> emitter = m_Target->GetEmitter();
        const Obj<GameObject> control = m_Target->GetControlObject();
        const float cy = control != nullptr ? control->transform()->position().y : 0.0f;
        if (emitter != nullptr && m_TargetIsBoss) {
            UpdateBossPos();
        } else {
            // The aim height is stored as an offset from the control object, so it can be added to
            // the enemy's m_Y on later frames. An emitter at 1.8 over a control at 0.5 gives 1.3;
            // without an emitter the middle of the bounds is used, so bounds from 0.5 to 2.5 give
            // 1.0.
            if (emitter != nullptr) {
                m_TargetYOfs = emitter->transform()->position().y - cy;
            } else {
                Vector3 min, max;
                m_Target->GetBounds(min, max);
                m_TargetYOfs = (max.y + min.y) / 2 - cy;
            }
            m_TargetX = m_Target->m_X;
            m_TargetY = m_Target->m_Y + m_TargetYOfs;
        }
        const Vector3 d = Wanted();
        m_AddX = d.x;
        m_AddY = d.y;
        m_AddZ = d.z;
    }
    m_Object = InstantiateSkill(org, parent);
    SetCollisionSingleHit(true);
    GetObjControl();
    m_State = eAIState::AI_STATE_APPEAR;
    return m_Object;
}

// Copies the attack onto a holder that is separate from the bullet's visible object. A null record
// changes nothing, and a second call reuses the holder and imports over the earlier attack.
void cChaseOrbium0002014::KeepExplosionInfo(const Obj<cChaseAttackInfo>& cai) {
    if (cai == nullptr)
        return;
    if (m_InfoHolder == nullptr) {
        m_InfoHolder = GameObject::Create("orbium_explosion_info");
        // The holder is inactive because it only stores data and must take no part in the scene.
        m_InfoHolder->SetActive(false);
        m_ExplosionInfo = m_InfoHolder->AddComponent<cChaseAttackInfo>();
    }
    m_ExplosionInfo->Import(cai);
}

// Converts the boss emitter's world position into stage coordinates through the player's base,
// undoing the scales that Wanted() applies. A local z of 6 becomes 6 / 0.3 = 20 units ahead of the
// player. Without an emitter or base the previous target position stands.
void cChaseOrbium0002014::UpdateBossPos() {
    if (m_Target == nullptr || m_MakeMap == nullptr)
        return;
    const Obj<GameObject> emitter = m_Target->GetEmitter();
    const Obj<GameObject> base = m_MakeMap->GetPlayerBase(0);
    if (emitter == nullptr || base == nullptr)
        return;
    const Vector3 local = base->transform()->InverseTransformPoint(emitter->transform()->position());
    m_TargetX = local.x / BULLET_SCALE_X;
    m_TargetY = local.y / BULLET_SCALE_Y;
    m_TargetZ = m_MakeMap->GetPlayerZ() + local.z / BULLET_SCALE_Z;
}

// Destroys the holder along with the bullet. It must follow the making of the field, which reads
// m_ExplosionInfo from that holder.
void cChaseOrbium0002014::End() {
    EndSkillObject(*this);
    if (m_InfoHolder != nullptr)
        TavroEngine::Object::Destroy(m_InfoHolder);
    m_InfoHolder = nullptr;
    m_ExplosionInfo = nullptr;
}

// The first update only starts the 3 s life; movement and hit checks begin with the next one. Each
// later update goes in the order hit check, target, turn, move, then the decision to end.
void cChaseOrbium0002014::UpdateEnemy(float, float) {
    const float dt = TavroEngine::Time::deltaTime();
    if (m_State == eAIState::AI_STATE_APPEAR) {
        m_State = eAIState::AI_STATE_ACCEL1;
        m_WaitCount = LIFE_TIME;
        return;
    }
    if (m_State != eAIState::AI_STATE_ACCEL1)
        return;
    const bool hit = CheckCollisionOff();
    // An ordinary enemy that has left the stage is let go before its position is read. The bullet
    // then keeps its last heading, since turning is skipped without a target.
    if (m_Target != nullptr && !m_TargetIsBoss && (m_MakeMap == nullptr || !m_MakeMap->CheckEnemy(m_Target)))
        m_Target = nullptr;
    if (m_Target != nullptr && m_MakeMap != nullptr) {
        if (m_TargetIsBoss && m_Target->GetEmitter() != nullptr) {
            UpdateBossPos();
        } else {
            m_TargetX = m_Target->m_X;
            m_TargetY = m_Target->m_Y + m_TargetYOfs;
            m_TargetZ = (m_TargetIsBoss ? m_MakeMap->GetBossZ() : 0.0f) + m_Target->m_Z;
        }
        // The frame time is the largest turn in radians, so a 90 degree turn needs about 1.57 s,
        // over half the bullet's life. Normalising again keeps the speed constant.
        const Vector3 turned = Vector3::RotateTowards(Vector3(m_AddX, m_AddY, m_AddZ), Wanted(), dt, 0.0f).normalized();
        m_AddX = turned.x;
        m_AddY = turned.y;
        m_AddZ = turned.z;
    }
    // Dividing by the scale turns the scaled speed back into stage units: straight ahead the
    // bullet covers 30 / 0.3 = 100 units of z a second.
    m_X += dt * m_AddX * (BULLET_SPEED1 / BULLET_SCALE_X);
    m_Y += dt * m_AddY * (BULLET_SPEED1 / BULLET_SCALE_Y);
    m_Z += dt * m_AddZ * (BULLET_SPEED1 / BULLET_SCALE_Z);
    if (m_WaitCount > 0)
        m_WaitCount -= dt;
    const bool wall = m_X > WALL_LIMIT || m_X < -WALL_LIMIT;
    if (m_WaitCount > 0 && !hit && !wall)
        return;
    // Time must remain for a burst. A hit with 0.5 s left makes a field, but a hit on the very
    // frame the life runs out does not.
    if (m_WaitCount > 0 && m_MakeMap != nullptr) {
        const Ref<cChaseOrbium0002010> field = MakeRef<cChaseOrbium0002010>(m_MakeMap->gameObject());
        // The field stands at height 1 whatever the bullet's height, and at the bullet's x even
        // when that is just past the wall.
        if (const Obj<GameObject> obj = field->EntryDirect(m_MakeMap->transform(), m_X, 1.0f, m_Z); obj != nullptr) {
            const Obj<cChaseAttackInfo> cai = obj->AddComponent<cChaseAttackInfo>();
            cai->Import(m_ExplosionInfo);
            m_MakeMap->AddBullets(field);
        }
    }
    End();
}

} // namespace Tovrin1::Chase

// ---- the firing ----

void cChaseOrbium0002Beh::Start() {
    using namespace Tovrin1::Chase;
    // The behaviour has to sit on the stage's own object, and its action must be set before Start
    // runs. Each of the three entries below stands alone: one that fails does not stop the others.
    mm = GetComponent<cMakeMap>();
    const auto& ma = m_OrbiumAction;
    if (mm == nullptr || ma == nullptr) {
        Logger::warning("cChaseOrbium0002Beh: no stage or action; nothing fired");
        TavroEngine::Object::Destroy(Obj<cChaseOrbium0002Beh>(this));
        return;
    }
    const float px = mm->GetPlayerX();
    const float pz = mm->GetPlayerZ();
    if (ma->get_isConnect() && ma->get_action2() == eOrbiumAction::ZODEROD) {
        const Ref<cChaseOrbium0002013> all = MakeRef<cChaseOrbium0002013>(mm->gameObject());
        if (const Obj<GameObject> obj = all->EntryDirect(mm->transform(), px, 1.0f, pz + OFFSET_POSZ)) {
            const Obj<cChaseAttackInfo> cai = AddSkillAttackRecord(obj, ma, true, false);
            // Overwrites the attack in the record just made, so the halving affects this field
            // alone and the bullet below keeps the full value.
            cai->m_Attack = ma->get_attack() / 2;
            cai->m_Zoderod = true;
            mm->AddBullets(all);
        }
    }
    const Ref<cChaseOrbium0002014> bullet = MakeRef<cChaseOrbium0002014>(mm->gameObject(), eOrbiumBranch::Base01);
    if (const Obj<GameObject> obj = bullet->EntryDirect(mm->transform(), px, 1.0f, pz, -2)) {
        // The bullet's own record is also the source of the copy for its later field, so both deal
        // the same attack.
        bullet->KeepExplosionInfo(AddSkillAttackRecord(obj, ma, true, true));
        mm->AddBullets(bullet);
    }
    const Ref<cChaseOrbium0002011> shoot = MakeRef<cChaseOrbium0002011>(mm->gameObject());
    if (shoot->EntryDirect(mm->transform(), px, 1.0f, pz) != nullptr)
        mm->AddBullets(shoot);
    TavroEngine::Object::Destroy(Obj<cChaseOrbium0002Beh>(this));
}

// Made at run time by the tap (or the regeneration support); nothing of it is stored.
TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbium0002Beh, "", "Tovrin1.dll") {}

namespace Tovrin1::Chase {
TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbium0002010, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<GameObject>>();
    klass.Method<&cChaseOrbium0002010::preload>().Method<&cChaseOrbium0002010::unload>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbium0002011, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<GameObject>>();
    klass.Method<&cChaseOrbium0002011::preload>().Method<&cChaseOrbium0002011::unload>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbium0002012, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<GameObject>>();
    klass.Method<&cChaseOrbium0002012::preload>().Method<&cChaseOrbium0002012::unload>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbium0002013, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<GameObject>>();
    klass.Method<&cChaseOrbium0002013::preload>().Method<&cChaseOrbium0002013::unload>();
}
// Only unload is registered for the bullet; its constructor and preload both take a branch, unlike
// those of the four effects above.
TAVRO_REGISTER_SCRIPT_CLASS(cChaseOrbium0002014, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Method<&cChaseOrbium0002014::unload>();
}
} // namespace Tovrin1::Chase
