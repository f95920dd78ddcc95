/*
 * Shows a short-lived mark taken from the object pool. Construction loads the template,
 * EntryDirect takes an object from the pool and cuts short the marks already listed in the map,
 * and UpdateEnemy counts the lifetime down and gives the object back. m_State links the two: entry
 * sets it to appear, the first update starts the countdown and the end resets it to none.
 */
#include "game/chase/player/cChaseMark.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/Vector2.h"
#include "game/chase/runtime/mbChasePool.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/sys/cResources.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

using TavroEngine::GameObject;

cChaseMark::cChaseMark(const Obj<GameObject>& obj) : cChaseEnemy(obj) {
    preload();
}

void cChaseMark::preload() {
    if (m_Loaded)
        return;
    m_BulletOrg = Sys::cResources::Load(TEMPLATE_PATH).As<GameObject>();
    m_Loaded = true;
}

void cChaseMark::unload() {
    m_BulletOrg = nullptr;
    m_Loaded = false;
}

Obj<GameObject> cChaseMark::EntryDirect(const Obj<TavroEngine::Transform>& parent, float x, float y, float z) {
    m_Z = z;
    m_X = x;
    m_Y = y;
    const Obj<mbChasePool> pool = mbChasePool::instance();
    if (m_BulletOrg == nullptr || pool == nullptr)
        return nullptr;
    const Obj<TavroEngine::Transform> t = m_BulletOrg->transform();
    // The object starts at the template's own position and rotation; x, y and z are only stored in
    // the members here.
    m_Object = pool->GetGameObject(m_BulletOrg, TavroEngine::Vector2(t->position().x, t->position().y), t->rotation());
    if (m_Object == nullptr)
        return nullptr;
    if (parent != nullptr)
        m_Object->transform()->set_parent(parent);
    m_Object->set_name("ChaseMark");
    GetObjControl();
    // One mark at a time: the older ones end on their next update.
    if (m_MakeMap != nullptr)
        for (const Ref<cChaseEnemy>& b : m_MakeMap->GetBullets()) {
            // The list can hold other kinds of enemy, for which the cast gives null. Marks that
            // have already ended have no object and are passed over too.
            auto* other = dynamic_cast<cChaseMark*>(b.Get());
            if (other != nullptr && other != this && other->GetObject() != nullptr &&
                other->GetObject()->name() == System::String(u"ChaseMark"))
                other->m_WaitCount = 0.01f;
        }
    m_State = eAIState::AI_STATE_APPEAR;
    return m_Object;
}

void cChaseMark::UpdateEnemy(float, float) {
    // The first update only starts the clock, so its frame time is not taken off the lifetime.
    if (m_State == eAIState::AI_STATE_APPEAR) {
        m_State = eAIState::AI_STATE_ACCEL1;
        m_WaitCount = LIFE_TIME;
        return;
    }
    if (m_State != eAIState::AI_STATE_ACCEL1)
        return;
    if (m_WaitCount > 0)
        m_WaitCount -= TavroEngine::Time::deltaTime();
    // With 0.01 left and a frame of 0.016 the count drops to -0.006 and the mark ends in this same
    // update.
    if (m_WaitCount > 0)
        return;
    m_WaitCount = 0;
    if (const Obj<mbChasePool> pool = mbChasePool::instance(); pool != nullptr && m_Object != nullptr)
        pool->ReleaseGameObject(m_Object);
    // The reference is dropped once the object is back in the pool, which may hand it to another
    // user; the none state makes later updates return at once.
    m_Object = nullptr;
    m_ObjControl = nullptr;
    m_State = eAIState::AI_STATE_NONE;
}

TAVRO_REGISTER_SCRIPT_CLASS(cChaseMark, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Constructor<Obj<GameObject>>();
    klass.Method<&cChaseMark::preload>();
    klass.Method<&cChaseMark::unload>();
}

} // namespace Tovrin1::Chase
