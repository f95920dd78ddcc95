/*
 * Builds a wall-side post out of plain game objects and runs it as a chase enemy. EntryDirect must
 * succeed first: until it sets m_Object, UpdateEnemy does nothing beyond the base step. After that
 * UpdateEnemy keeps the post in its lane each frame, and m_State links it to ExecDamage, which
 * marks the post dead and loads m_Fade for UpdateEnemy to count down before the objects are
 * dropped.
 */
#include "game/chase/enemy/cChaseWallPost.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/runtime/cChaseWillRender.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/model/cBattleParam.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>

namespace Tovrin1::Chase {

using TavroEngine::GameObject;
using TavroEngine::Transform;
using TavroEngine::Vector3;

namespace {

Obj<GameObject> Child(const Obj<GameObject>& parent, const char16_t* name) {
    const Obj<GameObject> o = GameObject::Create(name);
    o->transform()->set_parent(parent->transform());
    o->transform()->set_localPosition(Vector3());
    return o;
}

// How long a dead post stays before it is removed (its fade).
constexpr float kDeadFade = 0.5f;

} // namespace

cChaseWallPost::cChaseWallPost(const Obj<GameObject>& obj) : cChaseEnemy(obj) {
    m_EnemyId = kTypeNumber;
}

Obj<GameObject> cChaseWallPost::EntryDirect(const Obj<Transform>& parent, float x, float hp, float) {
    // Tested before anything is created, so a refused entry leaves no stray objects behind.
    if (m_MakeMap == nullptr || parent == nullptr)
        return nullptr;
    m_Object = GameObject::Create(u"wallpost");
    m_Object->transform()->set_parent(parent);
    m_ObjControl = Child(m_Object, u"control");
    const Obj<GameObject> body = Child(m_ObjControl, u"body");
    const Obj<GameObject> scan = Child(body, u"scan");
    scan->set_layer(LAYER_SCAN);
    const Obj<cChaseCollision> scanCollision = scan->AddComponent<cChaseCollision>();
    Child(body, u"eff_WallSlideHit_L_00");
    Child(body, u"eff_WallSlideHit_R_00");
    // The post has no renderer to be seen by: it counts itself as seen every frame.
    body->AddComponent<cChaseWillRender>();
    m_Emitter = body;
    m_Lane = x;
    m_X = x;
    m_Y = 0;
    m_Z = cMakeMap::GetPlayerOffset();
    m_Type = eAIType::AI_PATTERN1;
    m_State = eAIState::AI_STATE_RUN;
    SetEntry(0, "body", 0.6f, 0.6f);
    // The float is cut to a whole number before the clamp: 12.7 gives 12, and 0.9 gives 0 and then
    // 1.
    m_MaxHP = m_HP = std::max<int64_t>(int64_t(hp), 1);
    if (const Obj<cChaseHP> points = m_Object->GetComponent<cChaseHP>(); points != nullptr)
        points->m_HP = points->m_MaxHP = int32_t(m_MaxHP);
    if (std::find(m_ScanCollision.begin(), m_ScanCollision.end(), scanCollision) == m_ScanCollision.end())
        m_ScanCollision.push_back(scanCollision);
    if (m_Collision2D != nullptr) {
        m_Collision2D->transform()->set_position(
            Vector3(m_X * cMakeMap::GetLaneSize(), m_Z * cMakeMap::GetCollision2DScaleY(), 0));
        m_Collision2D->set_layer(LAYER_COLLISION2D);
    }
    return m_Object;
}

void cChaseWallPost::UpdateEnemy(float px, float pz) {
    cChaseEnemy::UpdateEnemy(px, pz);
    if (m_Object == nullptr)
        return;
    const float dt = TavroEngine::Time::deltaTime();
    // Shared by the end of the fade and the end of the lifetime. It sets no cause of death and
    // does not call ExecDead; clearing m_Object makes later updates stop at the null test above.
    const auto remove = [this] {
        DestroyLockOn();
        TavroEngine::Object::Destroy(m_Object);
        m_Object = nullptr;
        m_ObjControl = nullptr;
        DestroyCollision();
        m_State = eAIState::AI_STATE_NONE;
    };
    if (m_State == eAIState::AI_STATE_DEAD) {
        m_Fade -= dt;
        if (m_Fade <= 0)
            remove();
        return;
    }
    if (UpdateAge())
        return;
    for (const Obj<cChaseCollision>& c : m_ScanCollision)
        if (c != nullptr) {
            c->m_LockOn = true;
            c->m_LockOnWait = cChaseCollision::LOCKON_TIME;
        }
    // Held: the loop must not walk an array whose temporary handle is already gone.
    const auto seen = m_Object->GetComponentsInChildren<cChaseWillRender>();
    for (const Obj<cChaseWillRender>& w : *seen)
        w->m_Visible = cChaseWillRender::VISIBLE_COUNT;
    // Placed after the lock-on and visibility refresh, so a carried post keeps both, and before
    // the lifetime test, so it is not removed in mid-attack. An age past m_LifeTime takes effect
    // once the type has changed again.
    if (m_Type == eAIType::AI_WALL_ATTACK)
        return; // the wall attack places it
    if (m_Age > m_LifeTime) {
        remove();
        return;
    }
    m_X = m_Lane;
    m_Z = pz;
    if (m_Collision2D != nullptr)
        m_Collision2D->transform()->set_position(
            Vector3(m_X * cMakeMap::GetLaneSize(), m_Z * cMakeMap::GetCollision2DScaleY(), 0));
}

void cChaseWallPost::ExecDamage(int64_t damageValue, int32_t flag) {
    // Hits during the fade are dropped, so the glowtide and ExecDead come once per death.
    if (m_State == eAIState::AI_STATE_DEAD)
        return;
    // A grind tick after the press's first one strikes sparks off the wall.
    if (m_WallAttacked && flag == 1 && damageValue > 0 && ++m_Ticks > 1) {
        // The count rises only when the three tests before it pass, so other hits leave m_Ticks
        // alone. Four such ticks light three sparks, and a killing tick can spark too.
        SetWallAttackEffect(kSparkRow);
        ++m_Sparks;
    }
    cChaseEnemy::ExecDamage(damageValue, flag);
    if (m_HP > 0 || damageValue <= 0)
        return;
    // State and fade time go together: with m_Fade left at 0, the next update would remove the
    // post without a fade.
    m_State = eAIState::AI_STATE_DEAD;
    m_CauseOfDeath = m_WallAttacked ? eCauseOfDeath::HIT_TO_WALL_ATTACK : eCauseOfDeath::HIT_TO_WEAPON;
    m_Fade = kDeadFade;
    SetCollision2D(false);
    EmitGlowtide(m_Object, Vector3(), 3, GM::cBattleParam::GetLimitPointOfEnemyDead(kTypeNumber));
    DestroyLockOn();
    ExecDead();
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseWallPost, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<GameObject>>();
    klass.Method<&cChaseWallPost::preload>();
    klass.Method<&cChaseWallPost::unload>();
}

} // namespace Tovrin1::Chase
