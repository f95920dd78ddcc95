/*
 * Enters the effects of enemies 032 and 033 and drives them every update. The entries share one
 * order: Begin, attack tag, parent, place, control, then the state, with null returned when a step
 * fails. The riding effects recentre themselves on their parent in each update and read their
 * owner's m_X and m_Z afresh. The timed ones load SPARK_TIME in their first update and step toward
 * their end from the second. The firer therefore has to set the spark settings before entry.
 */
#include "game/chase/bullet/cChaseBulletSparks.h"
#include "game/chase/bullet/cChaseBulletTimedImpl.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/enemy/types/cChaseEnemy032.h"
#include "game/chase/enemy/types/cChaseEnemy033.h"
#include "game/chase/enemybehaviours/mbChaseEnemy032.h"
#include "game/chase/enemybehaviours/mbChaseEnemy033.h"
#include "game/chase/runtime/mbChaseCourseBehaviours.h"
#include "game/chase/stage/cChaseAutoKill.h"
#include "game/chase/stage/cMakeMap.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Chase {

using TavroEngine::GameObject;
using TavroEngine::Transform;
using TavroEngine::Vector3;
using AI = cChaseEnemy::eAIState;

namespace {
// Matches the whole name, so "bomb_1" does not count. Null gives false, which lets the loops pass
// array elements unchecked.
bool IsBomb(const Obj<Transform>& t) {
    return t != nullptr && t->gameObject()->name() == System::String(u"bomb");
}
} // namespace

// ---- riding an enemy ----

template <class T, class TOwner> Obj<TOwner> cChaseBulletRidingOf<T, TOwner>::Owner() const {
    // Looked up anew on every call, so a changed parent is followed. A missing level on the way up
    // gives null. The effect's parent has to sit directly under the enemy's root, since a deeper
    // control would make this look at the wrong object.
    if (this->m_Object == nullptr)
        return nullptr;
    const Obj<Transform> p = this->m_Object->transform()->parent();
    const Obj<Transform> root = p != nullptr ? p->parent() : nullptr;
    return root != nullptr ? root->gameObject()->template GetComponent<TOwner>() : nullptr;
}

// The recentring happens even without an owner; only m_X and m_Z depend on one. m_Y is never
// touched here, which keeps the hips height a thunder line adds at entry.
template <class T, class TOwner> void cChaseBulletRidingOf<T, TOwner>::RideOwner() {
    if (this->m_Object == nullptr)
        return;
    this->m_Object->transform()->set_localPosition(Vector3(0, 0, 0));
    if (const Obj<TOwner> owner = Owner(); owner != nullptr) {
        this->m_X = owner->m_X;
        this->m_Z = owner->m_Z;
    }
}

// The bomb's own height is the only memory of which half of the cycle it is in, so this must run
// once per update: two calls would cancel out. A bomb at height 0 goes to 1000, and the next call
// brings it back to 0. Its local x and z become 0 as well, so an offset given to it elsewhere is
// lost.
template <class T, class TOwner> void cChaseBulletRidingOf<T, TOwner>::ToggleBombs() {
    if (this->m_Object == nullptr)
        return;
    const auto all = this->m_Object->template GetComponentsInChildren<Transform>();
    for (int32_t i = 0; i < all->Length(); ++i)
        if (const Obj<Transform> t = (*all)[i]; IsBomb(t))
            t->set_localPosition(t->localPosition().y >= 1.0f ? Vector3(0, 0, 0) : Vector3(0, 1000.0f, 0));
}

// ---- the spark and the body effect ----

template <class T>
Obj<GameObject> cChaseBulletSparkOf<T>::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    if (!this->Begin())
        return nullptr;
    this->TagAttack(eStageParamKind::ENEMY_032_ATTACK1, this->SPEED_DECELERATION);
    this->ParentTo(parent);
    this->m_X = x;
    this->m_Y = y;
    this->m_Z = z;
    if (!this->FindControl(true))
        return nullptr;
    this->ScaleControl(this->SPARK_SCALE);
    // Compiled in for E0323 only. Just the first "bomb" found gets the timer, as the loop breaks
    // after it.
    if constexpr (T::kAutoKillBomb) {
        const auto all = this->m_Object->template GetComponentsInChildren<Transform>();
        for (int32_t i = 0; i < all->Length(); ++i)
            if (IsBomb((*all)[i])) {
                const Obj<GameObject> bomb = (*all)[i]->gameObject();
                Obj<cChaseAutoKill> kill = bomb->GetComponent<cChaseAutoKill>();
                // An existing component is reused, so the bomb does not end up with two kill
                // timers.
                if (kill == nullptr)
                    kill = bomb->AddComponent<cChaseAutoKill>();
                // Read at entry, while UpdateEnemy reads SPARK_TIME again in its first update: a
                // change between the two would give the bomb and the effect different lives.
                kill->m_KillTime = this->SPARK_TIME;
                break;
            }
    }
    this->m_State = AI::AI_STATE_APPEAR;
    return this->m_Object;
}

template <class T> void cChaseBulletSparkOf<T>::UpdateEnemy(float, float) {
    if (this->m_Object == nullptr)
        return;
    this->RideOwner();
    // Runs in the first update too: a bomb entered at height 0 is away after the first update and
    // back after the second.
    this->ToggleBombs();
    if (this->m_State == AI::AI_STATE_APPEAR) {
        this->m_State = AI::AI_STATE_ACCEL1;
        this->m_WaitCount = this->SPARK_TIME;
    } else if (this->m_State == AI::AI_STATE_ACCEL1) {
        this->StepStrictEnd();
    }
}

Obj<GameObject> cChaseBulletE0325::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    if (!Begin())
        return nullptr;
    TagAttack(eStageParamKind::ENEMY_032_ATTACK1, SPEED_DECELERATION);
    ParentTo(parent);
    m_X = x;
    m_Y = y;
    m_Z = z;
    if (!FindControl(true))
        return nullptr;
    ScaleControl(SPARK_SCALE);
    // E0325 is no riding effect: it is centred on its parent once, here, and its update does not
    // repeat this.
    m_Object->transform()->set_localPosition(Vector3(0, 0, 0));
    m_State = AI::AI_STATE_APPEAR;
    return m_Object;
}

void cChaseBulletE0325::UpdateEnemy(float, float) {
    if (m_State == AI::AI_STATE_APPEAR) {
        m_State = AI::AI_STATE_ACCEL1;
        m_WaitCount = SPARK_TIME;
    } else if (m_State == AI::AI_STATE_ACCEL1) {
        StepStrictEnd();
    }
}

// ---- the lines ----

template <class T> float cChaseBulletThunderLineOf<T>::HipsHeight(const Obj<Transform>& parent) {
    if (parent == nullptr)
        return 0;
    Obj<Transform> t;
    const auto all = parent->GetComponentsInChildren<Transform>();
    for (int32_t i = 0; i < all->Length() && t == nullptr; ++i)
        if ((*all)[i]->gameObject()->name() == System::String(u"Hips"))
            t = (*all)[i];
    // The climb ends by name, not by object: a node on the way that bears the parent's name would
    // cut the sum short.
    const System::String stop = parent->gameObject()->name();
    float h = 0;
    // Adds local y values only, so rotation and scale on the way are not counted. Hips at 0.2
    // under a node at 0.7 under the parent give 0.9. Without a "Hips" the loop is skipped and the
    // height is 0.
    while (t != nullptr && t->gameObject()->name() != stop) {
        h += t->localPosition().y;
        t = t->parent();
    }
    return h;
}

template <class T>
Obj<GameObject> cChaseBulletThunderLineOf<T>::EntryDirect(const Obj<Transform>& parent, float x, float y, float z,
                                                          const Obj<GameObject>& child) {
    if (!this->Begin())
        return nullptr;
    this->TagAttack(eStageParamKind::ENEMY_032_ATTACK2, this->SPEED_DECELERATION);
    this->ParentTo(parent);
    this->m_X = x;
    this->m_Y = y;
    this->m_Z = z;
    if (!this->FindControl(true))
        return nullptr;
    // Added once at entry: the line does not follow hips that rise or sink later.
    this->m_Y += HipsHeight(parent);
    bool resizer = false;
    Obj<GameObject> bomb;
    const auto all = this->m_Object->template GetComponentsInChildren<Transform>();
    for (int32_t i = 0; i < all->Length(); ++i) {
        const Obj<GameObject> o = (*all)[i]->gameObject();
        // All "ThunderControl" objects that carry a resizer are aimed at `child`, and one is
        // enough for the entry to succeed.
        if (o->name() == System::String(u"ThunderControl"))
            if (const Obj<mbChaseResize> r = o->GetComponent<mbChaseResize>(); r != nullptr) {
                r->m_Target = child;
                resizer = true;
            }
        // The notice line's "control" is forced to scale 1; E0324 keeps the scale it has.
        if constexpr (T::kNotice)
            if (o->name() == System::String(u"control"))
                o->transform()->set_localScale(Vector3(1, 1, 1));
        if (bomb == nullptr && IsBomb((*all)[i]))
            bomb = o;
    }
    // A line that cannot stretch to its partner would hang from the enemy alone.
    if (!resizer) {
        this->AbortEntry("no \"ThunderControl\" with its resizer");
        return nullptr;
    }
    // Done after the loop, so the walk over `all` never meets an object already destroyed here.
    if constexpr (T::kNotice)
        if (bomb != nullptr)
            TavroEngine::Object::Destroy(bomb);
    this->m_State = AI::AI_STATE_APPEAR;
    return this->m_Object;
}

template <class T> void cChaseBulletThunderLineOf<T>::UpdateEnemy(float, float) {
    if (this->m_Object == nullptr)
        return;
    // Tested before the ride and the timer, so a closing race ends both kinds of line at once.
    // Clearing m_Object makes later updates leave at the check above.
    if (this->m_MakeMap != nullptr && this->m_MakeMap->IsRaceStatClosing()) {
        TavroEngine::Object::Destroy(this->m_Object);
        this->m_Object = nullptr;
        return;
    }
    this->RideOwner();
    // The notice line has no timer here: it stays in APPEAR and rides on until the race closes or
    // something else ends it.
    if constexpr (!T::kNotice) {
        if (this->m_State == AI::AI_STATE_APPEAR) {
            this->m_State = AI::AI_STATE_ACCEL1;
            this->m_WaitCount = this->SPARK_TIME;
        } else if (this->m_State == AI::AI_STATE_ACCEL1) {
            this->StepStrictEnd();
        }
    }
}

// ---- the tornado ----

Obj<GameObject> cChaseBulletE0333::EntryDirect(const Obj<Transform>& parent, float x, float y, float z) {
    if (!Begin())
        return nullptr;
    TagAttack(eStageParamKind::ENEMY_033_ATTACK1, SPEED_DECELERATION);
    ParentTo(parent);
    m_X = x;
    m_Y = y;
    m_Z = z;
    if (!FindControl(true))
        return nullptr;
    ScaleControl(TORNADO_SCALE);
    m_State = AI::AI_STATE_APPEAR;
    return m_Object;
}

// The state set at entry is not read here. ToggleBombs searches the children anew each time, so a
// bomb taken away meanwhile is simply not found.
void cChaseBulletE0333::UpdateEnemy(float, float) {
    if (m_Object == nullptr)
        return;
    ToggleBombs();
    RideOwner();
}

// The riding, spark and line templates are defined in this .cpp, so other files can only link to
// what is instantiated here. A new spark or line needs two entries, its shape and its riding base,
// because instantiating a derived class does not instantiate its base's members.
template class cChaseBulletTimedOf<cChaseBulletE0321>;
template class cChaseBulletTimedOf<cChaseBulletE0322>;
template class cChaseBulletTimedOf<cChaseBulletE0331>;
template class cChaseBulletTimedOf<cChaseBulletE0332>;
template class cChaseBulletRidingOf<cChaseBulletE0323, mbChaseEnemy032>;
template class cChaseBulletRidingOf<cChaseBulletE0327, mbChaseEnemy032>;
template class cChaseBulletRidingOf<cChaseBulletE0324, mbChaseEnemy032>;
template class cChaseBulletRidingOf<cChaseBulletE0326, mbChaseEnemy032>;
template class cChaseBulletRidingOf<cChaseBulletE0333, mbChaseEnemy033>;
template class cChaseBulletSparkOf<cChaseBulletE0323>;
template class cChaseBulletSparkOf<cChaseBulletE0327>;
template class cChaseBulletThunderLineOf<cChaseBulletE0324>;
template class cChaseBulletThunderLineOf<cChaseBulletE0326>;

// E0325 appears here but not among the instantiations above, as it derives from cChaseBulletOf
// directly and its own methods are ordinary ones.
TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0321)
TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0322)
TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0323)
TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0324)
TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0325)
TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0326)
TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0327)
TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0331)
TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0332)
TAVRO_REGISTER_CHASE_BULLET(cChaseBulletE0333)

} // namespace Tovrin1::Chase
