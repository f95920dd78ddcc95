/*
 * Runs a set of independent effect behaviours whose spawning mostly sits in coroutines: Start, or
 * Update once a condition holds, launches one, and it waits, instantiates the prefab at a world
 * pose and then hangs the copy under a parent. Two classes work as a pair: Eff_InstanceLoopStop
 * writes Repeat, Loop and m_WaitTrigger of Eff_BOXAreaRandomInstance_Repeat, which reads them
 * live. The looping coroutines read their public fields afresh on each pass, so a change from
 * outside takes effect in the middle of a run. The remaining behaviours compare an angle, a
 * distance, an animator state or a countdown and act when it is reached.
 */
#include "game/effects/EffectSpawners.h"

#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/particles/api/ParticleSystemScripting.h"
#include "engine/script/api/Debug.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Random.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/YieldInstruction.h"
#include "game/data/util/Logger.h"
#include "game/duel/Common.h"
#include "platform/runtime/Number.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cmath>

using TavroEngine::GameObject;
using TavroEngine::Quaternion;
using TavroEngine::Random;
using TavroEngine::Time;
using TavroEngine::Transform;
using TavroEngine::Vector3;

namespace {

Ref<TavroEngine::WaitForSeconds> Wait(float seconds) {
    return MakeRef<TavroEngine::WaitForSeconds>(seconds);
}

// A random point of the box of half extents `area` around `centre`, drawn x, then y, then z.
Vector3 BoxPoint(const Vector3& centre, float ax, float ay, float az) {
    // Named locals fix the draw order. As arguments of one constructor call the three draws could
    // be evaluated in any order, and the same random sequence could then give different points.
    const float x = Random::Range(-ax, ax) + centre.x;
    const float y = Random::Range(-ay, ay) + centre.y;
    const float z = Random::Range(-az, az) + centre.z;
    return Vector3(x, y, z);
}

} // namespace

// ---- Eff_BOXAreaRandomInstance_Repeat

TAVRO_REGISTER_SCRIPT_CLASS(Eff_BOXAreaRandomInstance_Repeat, "", "Tovrin1.dll") {
    // m_RunTrigger and time are not listed: they are running state that Start and Update build up
    // themselves.
    klass.Fields<&Eff_BOXAreaRandomInstance_Repeat::prefab, &Eff_BOXAreaRandomInstance_Repeat::Instantiate_appoint,
                 &Eff_BOXAreaRandomInstance_Repeat::AreaX, &Eff_BOXAreaRandomInstance_Repeat::AreaY,
                 &Eff_BOXAreaRandomInstance_Repeat::AreaZ, &Eff_BOXAreaRandomInstance_Repeat::WaitTime,
                 &Eff_BOXAreaRandomInstance_Repeat::IntervalTime, &Eff_BOXAreaRandomInstance_Repeat::Repeat,
                 &Eff_BOXAreaRandomInstance_Repeat::m_local_rot, &Eff_BOXAreaRandomInstance_Repeat::m_local_scale,
                 &Eff_BOXAreaRandomInstance_Repeat::Loop, &Eff_BOXAreaRandomInstance_Repeat::m_Kill,
                 &Eff_BOXAreaRandomInstance_Repeat::m_WaitTrigger>();
    // The coroutines here that are started by member pointer are also registered as methods.
    // Eff_StringObjInstance passes the enumerator itself to StartCoroutine and registers none.
    klass.Method<&Eff_BOXAreaRandomInstance_Repeat::generatePrefab>();
}

// A spawner held at this moment does not lose its first run: m_RunTrigger remembers it, and Update
// starts it once m_WaitTrigger goes false. This is the one place that sets m_RunTrigger, so a hold
// raised later pauses looping without queuing a run.
void Eff_BOXAreaRandomInstance_Repeat::Start() {
    if (!m_WaitTrigger)
        StartCoroutine<&Eff_BOXAreaRandomInstance_Repeat::generatePrefab>();
    else
        m_RunTrigger = true;
}

void Eff_BOXAreaRandomInstance_Repeat::Update() {
    // The loop timer stands still while the spawner is held or its first run is pending, and it
    // keeps the time gathered so far. Since generatePrefab waits WaitTime again by itself, a
    // WaitTime of 0.5 and an IntervalTime of 1 start a run about every 1.5 seconds, each making
    // its first copy 0.5 seconds later.
    if (Loop && !m_WaitTrigger && !m_RunTrigger) {
        // The timer does not ask whether the previous run has ended. With Repeat above 1 a run
        // outlasts WaitTime + IntervalTime, so runs overlap and their copies interleave.
        if (time > WaitTime + IntervalTime) {
            StartCoroutine<&Eff_BOXAreaRandomInstance_Repeat::generatePrefab>();
            time = 0;
        } else {
            time += Time::deltaTime();
        }
    }
    if (m_Kill)
        TavroEngine::Object::Destroy(gameObject());
    // Releases the run that Start put off. Clearing the flag makes it happen once, and from the
    // next frame on it also lets the loop timer above count.
    if (m_RunTrigger && !m_WaitTrigger) {
        StartCoroutine<&Eff_BOXAreaRandomInstance_Repeat::generatePrefab>();
        m_RunTrigger = false;
    }
}

// One run: a wait, then Repeat copies spaced by IntervalTime. It does not look at m_WaitTrigger,
// so a run already under way finishes even when the spawner is held. A Repeat of 0 or less makes
// no copy.
IEnumerator Eff_BOXAreaRandomInstance_Repeat::generatePrefab() {
    co_yield Wait(WaitTime);
    for (int32_t i = 0; i < Repeat; ++i) {
        // The transform is read on each pass, so the box follows a spawner that moves during the
        // run.
        const Obj<Transform> self = transform();
        const Vector3 at = BoxPoint(self->position(), AreaX, AreaY, AreaZ);
        const Obj<GameObject> copy =
            TavroEngine::Object::Instantiate(prefab, at, m_local_rot ? self->rotation() : Quaternion::identity());
        if (copy != nullptr) {
            // The pose was given in world space, so the parent is set afterwards. The scale comes
            // last because it is a local value, relative to the parent just chosen: under a
            // spawner scaled by 2, a copied local scale of 2 shows as 4.
            copy->transform()->set_parent(Instantiate_appoint != nullptr ? Instantiate_appoint->transform() : self);
            if (m_local_scale)
                copy->transform()->set_localScale(self->localScale());
        }
        // The wait also follows the last copy, so the coroutine ends one IntervalTime after it.
        co_yield Wait(IntervalTime);
    }
}

// ---- Eff_BOXAreaRandomInstance_Repeat01

TAVRO_REGISTER_SCRIPT_CLASS(Eff_BOXAreaRandomInstance_Repeat01, "", "Tovrin1.dll") {
    klass.Fields<&Eff_BOXAreaRandomInstance_Repeat01::prefab, &Eff_BOXAreaRandomInstance_Repeat01::Active,
                 &Eff_BOXAreaRandomInstance_Repeat01::AreaX, &Eff_BOXAreaRandomInstance_Repeat01::AreaY,
                 &Eff_BOXAreaRandomInstance_Repeat01::AreaZ, &Eff_BOXAreaRandomInstance_Repeat01::WaitTime,
                 &Eff_BOXAreaRandomInstance_Repeat01::IntervalTime, &Eff_BOXAreaRandomInstance_Repeat01::Repeat>();
    klass.Method<&Eff_BOXAreaRandomInstance_Repeat01::generatePrefab>();
}

void Eff_BOXAreaRandomInstance_Repeat01::Start() {
    StartCoroutine<&Eff_BOXAreaRandomInstance_Repeat01::generatePrefab>();
}

// Like the run above, but without rotation or a choice of parent. Active is tested on each pass
// and a skipped pass still counts: with Repeat at 5 and the switch off during two passes, three
// copies appear.
IEnumerator Eff_BOXAreaRandomInstance_Repeat01::generatePrefab() {
    co_yield Wait(WaitTime);
    for (int32_t i = 0; i < Repeat; ++i) {
        // Drawn whether or not copies are made, so the switch does not shift the random sequence.
        const Vector3 at = BoxPoint(transform()->position(), AreaX, AreaY, AreaZ);
        if (Active) {
            if (const Obj<GameObject> copy = TavroEngine::Object::Instantiate(prefab, at, Quaternion::identity());
                copy != nullptr)
                copy->transform()->set_parent(transform());
        }
        co_yield Wait(IntervalTime);
    }
}

// ---- Eff_BOXGritAreaRandomInstance

TAVRO_REGISTER_SCRIPT_CLASS(Eff_BOXGritAreaRandomInstance, "", "Tovrin1.dll") {
    klass.Fields<&Eff_BOXGritAreaRandomInstance::prefab, &Eff_BOXGritAreaRandomInstance::NumberX,
                 &Eff_BOXGritAreaRandomInstance::NumberY, &Eff_BOXGritAreaRandomInstance::NumberZ,
                 &Eff_BOXGritAreaRandomInstance::m_space, &Eff_BOXGritAreaRandomInstance::WaitTime,
                 &Eff_BOXGritAreaRandomInstance::IntervalTime>();
    klass.Method<&Eff_BOXGritAreaRandomInstance::generatePrefab>();
}

void Eff_BOXGritAreaRandomInstance::Start() {
    StartCoroutine<&Eff_BOXGritAreaRandomInstance::generatePrefab>();
}

// Draws a new pause each frame, and generatePrefab takes whichever value is current when it
// yields. An IntervalTime of 1 gives pauses from 0.5 to 1 second. Each frame thus uses up one draw
// of the random sequence, whether or not a copy is made.
void Eff_BOXGritAreaRandomInstance::Update() {
    RandomControl = Random::Range(IntervalTime * 0.5f, IntervalTime);
}

// Has no end condition: copies keep coming, and gather under this object, for as long as the
// coroutine runs.
IEnumerator Eff_BOXGritAreaRandomInstance::generatePrefab() {
    co_yield Wait(WaitTime);
    while (true) {
        const Obj<Transform> self = transform();
        const Vector3 centre = self->position();
        Vector3 at;
        const float numbers[3] = {NumberX, NumberY, NumberZ};
        for (int32_t axis = 0; axis < 3; ++axis) {
            // The reach is cut to whole cells and the integer draw leaves out its upper bound.
            // NumberX = 2.7 gives n = 2 and k from -2 to 1, so with m_space at 0.5 the x offsets
            // are -1, -0.5, 0 and 0.5. The cells run along the world axes, even when the spawner
            // is turned.
            const int32_t n = GridReach(numbers[axis]);
            const int32_t k = Random::Range(-n, n);
            at[axis] = centre[axis] + float(k) * m_space;
        }
        if (const Obj<GameObject> copy = TavroEngine::Object::Instantiate(prefab, at, self->rotation());
            copy != nullptr)
            copy->transform()->set_parent(self);
        co_yield Wait(RandomControl);
    }
}

// ---- Eff_InstanceLoopStop

TAVRO_REGISTER_SCRIPT_CLASS(Eff_InstanceLoopStop, "", "Tovrin1.dll") {
    klass.Fields<&Eff_InstanceLoopStop::m_fadeOut, &Eff_InstanceLoopStop::m_fadeOutTime,
                 &Eff_InstanceLoopStop::m_instanceLoop, &Eff_InstanceLoopStop::m_particleSystem>();
}

// Turns the listed spawners into endless single-copy loopers and keeps their components for
// Update, which walks cObj without a null check. The array is therefore created even when the list
// is null, and entries without a spawner leave an empty slot.
void Eff_InstanceLoopStop::Start() {
    const int32_t n = m_instanceLoop != nullptr ? m_instanceLoop->Length() : 0;
    cObj = MakeRef<System::Array<Obj<Eff_BOXAreaRandomInstance_Repeat>>>(n);
    for (int32_t i = 0; i < n; ++i) {
        const Obj<GameObject>& o = (*m_instanceLoop)[i];
        if (o == nullptr)
            continue;
        const Obj<Eff_BOXAreaRandomInstance_Repeat> spawner = o->GetComponent<Eff_BOXAreaRandomInstance_Repeat>();
        if (spawner == nullptr)
            continue;
        (*cObj)[i] = spawner;
        // With one copy per run, the spawner's loop timer alone sets the pace and runs do not pile
        // up.
        spawner->Repeat = 1;
        spawner->Loop = true;
    }
}

// Does nothing until m_fadeOut is set from outside. Then it holds the spawners and cuts emission
// on each frame, so a hold released elsewhere is raised again, and destroys its own object after
// m_fadeOutTime. A time of 0 destroys it on the first such frame.
void Eff_InstanceLoopStop::Update() {
    if (!m_fadeOut)
        return;
    time += Time::deltaTime();
    for (const Obj<Eff_BOXAreaRandomInstance_Repeat>& spawner : *cObj)
        if (spawner != nullptr)
            spawner->m_WaitTrigger = true;
    if (m_particleSystem != nullptr)
        for (const Obj<GameObject>& o : *m_particleSystem)
            if (o != nullptr)
                if (const Obj<TavroEngine::ParticleSystem> ps = o->GetComponent<TavroEngine::ParticleSystem>();
                    ps != nullptr)
                    ps->set_enableEmission(false);
    if (time >= m_fadeOutTime)
        TavroEngine::Object::Destroy(gameObject());
}

// ---- Eff_StringObjInstance

TAVRO_REGISTER_SCRIPT_CLASS(Eff_StringObjInstance, "", "Tovrin1.dll") {
    klass.Fields<&Eff_StringObjInstance::m_ObjMame, &Eff_StringObjInstance::prefab, &Eff_StringObjInstance::WaitTime>();
}

void Eff_StringObjInstance::Start() {
    // The names are searched below this root rather than in the whole scene. A name that is not
    // found logs a warning and leaves its slot empty, so the remaining nodes are still served.
    obj = GameObject::Find(System::String(u"MapRoot"));
    const int32_t n = m_ObjMame != nullptr ? m_ObjMame->Length() : 0;
    obj_A = MakeRef<System::Array<Obj<GameObject>>>(n);
    for (int32_t i = 0; i < n; ++i) {
        const System::String& name = (*m_ObjMame)[i];
        if (const Obj<GameObject> node = Tovrin1::Duel::Common::FindOffspring(obj, name); node != nullptr)
            (*obj_A)[i] = node;
        else
            Logger::warning("<<<<<<<<<< Node is not Found " + name.ToUTF8() + " !!>>>>>>>>>>");
    }
    // Must exist before the coroutine writes to it, and has the length of obj_A because both are
    // indexed by the position of the name.
    obj_B = MakeRef<System::Array<Obj<GameObject>>>(n);
    StartCoroutine(generatePrefab());
}

// After the single wait, the copies are made in one pass with no pause between them.
IEnumerator Eff_StringObjInstance::generatePrefab() {
    co_yield Wait(WaitTime);
    for (int32_t j = 0; j < obj_A->Length(); ++j) {
        const Obj<GameObject> node = (*obj_A)[j];
        if (node == nullptr)
            continue;
        const Obj<Transform> at = node->transform();
        const Obj<GameObject> copy = TavroEngine::Object::Instantiate(prefab, at->position(), at->rotation());
        if (copy != nullptr)
            copy->transform()->set_parent(at);
        (*obj_B)[j] = copy;
    }
}

// Indexed as m_ObjMame is: if the second of three names was not found, Copy(0) and Copy(2) answer
// copies and Copy(1) null. Null also comes back before WaitTime has passed, after OnDestroy and
// for an index out of range.
Obj<GameObject> Eff_StringObjInstance::Copy(int32_t j) const {
    return obj_B != nullptr && j >= 0 && j < obj_B->Length() ? (*obj_B)[j] : nullptr;
}

// The copies hang under map nodes, not under this object, so they would outlive it if they were
// not destroyed here. obj_B is still null when Start never ran.
void Eff_StringObjInstance::OnDestroy() {
    if (obj_B == nullptr)
        return;
    for (Obj<GameObject>& copy : *obj_B) {
        if (copy != nullptr)
            TavroEngine::Object::Destroy(copy);
        copy = nullptr;
    }
    obj_B = nullptr;
}

// ---- Eff_RollingEffect01

TAVRO_REGISTER_SCRIPT_CLASS(Eff_RollingEffect01, "", "Tovrin1.dll") {
    klass.Fields<&Eff_RollingEffect01::x, &Eff_RollingEffect01::z, &Eff_RollingEffect01::ExitAngle,
                 &Eff_RollingEffect01::prefab>();
}

void Eff_RollingEffect01::Start() {
    // y has no setter and is not registered, so it stays 0 and the offset lies in the parent's
    // horizontal plane.
    transform()->set_localPosition(Vector3(x, y, z));
}

void Eff_RollingEffect01::Update() {
    TavroEngine::Debug::Log(System::Single::ToString(Loop));
    const Obj<Transform> parent = transform()->parent();
    if (parent == nullptr)
        return;
    const float yaw = parent->localEulerAngles().y;
    // Loop is the number of the next copy, counted from 1. The first copy comes at once, whatever
    // the yaw. After that the threshold is Loop * ExitAngle, so with 30 degrees the second copy
    // waits for 60 and the third for 90. At most one copy is made per frame.
    if (yaw >= Loop * ExitAngle || Loop == 1) {
        const Obj<Transform> self = transform();
        prefab = TavroEngine::Object::Instantiate(prefab, self->position(), self->rotation());
        Loop += 1;
    }
}

// ---- Eff_WallWork

TAVRO_REGISTER_SCRIPT_CLASS(Eff_WallWork, "", "Tovrin1.dll") {
    klass.Fields<&Eff_WallWork::prefab, &Eff_WallWork::m_Wpos, &Eff_WallWork::xp, &Eff_WallWork::start>();
    klass.Method<&Eff_WallWork::BOM>();
}

void Eff_WallWork::Start() {
    // Replaces whatever object the registered field held before.
    start = GameObject::Find(System::String(u"MapRoot/BikeBase3"));
}

void Eff_WallWork::Update() {
    if (start == nullptr)
        return;
    // Works on the ground plane: the y of these Vector2 values holds world z, and height plays no
    // part.
    const Vector3 own = transform()->position();
    const Vector3 base = start->transform()->position();
    // b and c span a line through the base along world z, and xp becomes the distance of this
    // object from that line, by Pythagoras. With u = (3, 4) and w = (0, -1), g is 5, f is -4 and d
    // is 1, so xp = sqrt(25 - 16) = 3, which is the plain x distance.
    const TavroEngine::Vector2 a(own.x, own.z), b(base.x, base.z), c(b.x, b.y - 1);
    const TavroEngine::Vector2 u(a.x - b.x, a.y - b.y), w(c.x - b.x, c.y - b.y);
    const float g = std::sqrt(u.x * u.x + u.y * u.y);
    const float f = u.x * w.x + u.y * w.y;
    const float d = std::sqrt(w.x * w.x + w.y * w.y);
    xp = std::sqrt(g * g - f * (f / (d * d)));
    // m_Wpos is the full width, so the default of 10 triggers beyond 5 on either side.
    if (xp > m_Wpos * 0.5f)
        StartCoroutine<&Eff_WallWork::BOM>();
}

// Swaps this object for a copy of the prefab at the same place, turned like the base. The copy
// goes under the base, so destroying this object does not take it along.
IEnumerator Eff_WallWork::BOM() {
    const Obj<GameObject> copy =
        TavroEngine::Object::Instantiate(prefab, transform()->position(), start->transform()->rotation());
    if (copy != nullptr)
        copy->transform()->set_parent(start->transform());
    TavroEngine::Object::Destroy(gameObject());
    // The yield makes this body a coroutine. Nothing is left to do after it.
    co_yield nullptr;
}

// ---- Eff_Torvex_KinetraTrigger_00

TAVRO_REGISTER_SCRIPT_CLASS(Eff_Torvex_KinetraTrigger_00, "", "Tovrin1.dll") {
    klass.Fields<&Eff_Torvex_KinetraTrigger_00::m_main_obj, &Eff_Torvex_KinetraTrigger_00::m_trigger_name>();
    klass.Method<&Eff_Torvex_KinetraTrigger_00::generatePrefab>();
}

void Eff_Torvex_KinetraTrigger_00::Start() {
    if (const Obj<TavroEngine::ParticleSystem> ps = GetComponent<TavroEngine::ParticleSystem>(); ps != nullptr)
        ps->set_enableEmission(false);
    StartCoroutine<&Eff_Torvex_KinetraTrigger_00::generatePrefab>();
}

// Polls once a second, so emission can start up to a second after the state is entered, and a
// state shorter than that can pass unnoticed. Once on, emission is not switched off again here.
IEnumerator Eff_Torvex_KinetraTrigger_00::generatePrefab() {
    while (true) {
        // Looked up anew on each pass, so m_main_obj may be assigned, or its animator replaced,
        // after Start.
        m_get_Anim = m_main_obj != nullptr ? m_main_obj->GetComponentInChildren<TavroEngine::Animator>() : nullptr;
        if (m_get_Anim != nullptr && m_get_Anim->GetCurrentAnimatorStateInfo(0).IsName(m_trigger_name))
            if (const Obj<TavroEngine::ParticleSystem> ps = GetComponent<TavroEngine::ParticleSystem>(); ps != nullptr)
                ps->set_enableEmission(true);
        co_yield Wait(1.0f);
    }
}

// ---- Eff_GameObject_ActiveChange

TAVRO_REGISTER_SCRIPT_CLASS(Eff_GameObject_ActiveChange, "", "Tovrin1.dll") {
    klass.Fields<
        &Eff_GameObject_ActiveChange::ParentTarget1, &Eff_GameObject_ActiveChange::ChildTarget1,
        &Eff_GameObject_ActiveChange::ChildTarget1_Move_Timing, &Eff_GameObject_ActiveChange::ChildTarget1_Reset_Timing,
        &Eff_GameObject_ActiveChange::Target1_MovePos, &Eff_GameObject_ActiveChange::ParentTarget2,
        &Eff_GameObject_ActiveChange::ChildTarget2, &Eff_GameObject_ActiveChange::ChildTarget2_Move_Timing,
        &Eff_GameObject_ActiveChange::ChildTarget2_Reset_Timing, &Eff_GameObject_ActiveChange::Target2_MovePos>();
}

// children and startPos share the index of names. A child that is not found leaves both slots at
// their default, and Move skips it before reading the position.
Eff_GameObject_ActiveChange::Group Eff_GameObject_ActiveChange::Find(const System::String& parentPath,
                                                                     const Ref<System::Array<System::String>>& names) {
    Group g;
    g.parent = parentPath.IsNull() ? nullptr : GameObject::Find(parentPath);
    const int32_t n = names != nullptr ? names->Length() : 0;
    g.children = MakeRef<System::Array<Obj<GameObject>>>(n);
    g.startPos = MakeRef<System::Array<Vector3>>(n);
    for (int32_t i = 0; i < n; ++i) {
        (*g.children)[i] = Tovrin1::Duel::Common::FindOffspring(g.parent, (*names)[i]);
        if ((*g.children)[i] != nullptr)
            (*g.startPos)[i] = (*g.children)[i]->transform()->localPosition();
    }
    return g;
}

// The start positions have to be taken before the first Move, since the reset returns to them.
void Eff_GameObject_ActiveChange::Awake() {
    m_Group1 = Find(ParentTarget1, ChildTarget1);
    m_Group2 = Find(ParentTarget2, ChildTarget2);
}

// The flags are the caller's members, passed by reference. Each drops when its move is made, so a
// timing that stays negative does not repeat it.
void Eff_GameObject_ActiveChange::Move(const Group& g, float moveTiming, float resetTiming, const Vector3& movePos,
                                       bool& moveFlag, bool& resetFlag) {
    for (int32_t i = 0; i < g.children->Length(); ++i) {
        const Obj<GameObject>& child = (*g.children)[i];
        if (child == nullptr)
            continue;
        if (moveFlag && moveTiming < 0) {
            child->transform()->set_localPosition(movePos);
            moveFlag = false;
        }
        // Tested after the move on purpose of order: when both timings run out in the same frame,
        // as with the equal defaults of 1, the child is moved and put straight back to its start
        // position.
        if (resetFlag && resetTiming < 0) {
            child->transform()->set_localPosition((*g.startPos)[i]);
            resetFlag = false;
        }
    }
}

// Counts the public timing fields down in place, so they hold the time left rather than the
// configured delay. flag1 and flag2 guard the first group's move and reset, flag3 and flag4 the
// second's.
void Eff_GameObject_ActiveChange::Update() {
    const float dt = Time::deltaTime();
    ChildTarget1_Move_Timing -= dt;
    ChildTarget1_Reset_Timing -= dt;
    ChildTarget2_Move_Timing -= dt;
    ChildTarget2_Reset_Timing -= dt;
    Move(m_Group1, ChildTarget1_Move_Timing, ChildTarget1_Reset_Timing, Target1_MovePos, flag1, flag2);
    Move(m_Group2, ChildTarget2_Move_Timing, ChildTarget2_Reset_Timing, Target2_MovePos, flag3, flag4);
}

TAVRO_REGISTER_SCRIPT_CLASS(Eff_BOXAreaRandomInstance, "", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(Eff_FlagTrigger_Instance, "", "Tovrin1.dll") {}
