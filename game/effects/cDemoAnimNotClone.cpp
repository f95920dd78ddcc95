/*
 * Builds one inactive instance for each usable list entry, then shows, times and hides these
 * instances on request. Entry list, instance array and status array share one index, so an entry
 * without an effect keeps a null slot. Awake creates the status objects and calls initialize,
 * which instantiates and attaches. ParticlePlay starts an entry, Update adds up its time and hides
 * it at its end time, and reset rebuilds the instances through initialize.
 */
#include "game/effects/cDemoAnimNotClone.h"

#include "engine/animation/api/AnimationApi.h"
#include "engine/script/api/Debug.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Random.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/data/util/Logger.h"
#include "game/duel/Common.h"
#include "game/duel/cBattler.h"
#include "game/sys/cSe.h"
#include "platform/runtime/Number.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cmath>
#include <string>

namespace Tovrin1::Effect {

using TavroEngine::Animation;
using TavroEngine::GameObject;
using TavroEngine::Transform;
using TavroEngine::Vector3;

TAVRO_REGISTER_SCRIPT_CLASS(cEffect, "Tovrin1.Effect", "Tovrin1.dll") {
    klass.Flags(kClassSerializable);
    klass.Fields<&cEffect::EffectObject, &cEffect::Position, &cEffect::Rotation, &cEffect::RootAttachName,
                 &cEffect::NodeAttachName, &cEffect::EndTime, &cEffect::JustStart>();
}
// No fields are registered: the status is running state that Awake creates, unlike the settings in
// cEffect.
TAVRO_REGISTER_SCRIPT_CLASS(cEffectStatus, "Tovrin1.Effect", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(cDemoAnimNotClone, "Tovrin1.Effect", "Tovrin1.dll") {
    klass.Fields<&cDemoAnimNotClone::m_Label, &cDemoAnimNotClone::m_Particle>();
    klass.Method<&cDemoAnimNotClone::ParticlePlay>();
    klass.Method<&cDemoAnimNotClone::SePlay>();
    klass.Method<&cDemoAnimNotClone::SeRandomCount>();
    klass.Method<&cDemoAnimNotClone::SeRandomPlay>();
}

namespace {

// The legacy animation components of obj and its active descendants.
Ref<System::Array<Obj<Animation>>> AnimationsOf(const Obj<GameObject>& obj) {
    // The false argument leaves out inactive objects, so callers must run this while the instance
    // is active.
    return obj->GetComponentsInChildren<Animation>(false);
}

// Every transform below t, t first, depth first.
void LogTransforms(const Obj<Transform>& t) {
    Logger::info("TRANS: " + t->gameObject()->name().ToUTF8());
    for (int32_t i = 0; i < t->childCount(); ++i)
        LogTransforms(t->GetChild(i));
}

// A null and an empty name both count as not given, which leaves out the attach step.
bool IsSet(const System::String& s) {
    return !s.IsNull() && s.Length() > 0;
}

// A text's whole parse as a decimal integer, as the platform's integer parse accepts it.
bool ParseIndex(const System::String& s, int32_t& n) {
    return System::Int32::TryParse(s, n);
}

} // namespace

void cDemoAnimNotClone::Awake() {
    // The status objects must exist before initialize, which resets them through this array.
    m_EffectStatus = MakeRef<System::Array<Ref<cEffectStatus>>>(Count());
    for (Ref<cEffectStatus>& status : *m_EffectStatus)
        status = MakeRef<cEffectStatus>();
    initialize();
}

void cDemoAnimNotClone::initialize() {
    const int32_t count = Count();
    // A call from reset reuses the array, so the entry list must keep the length it had when the
    // array was made.
    if (m_EffectObjects == nullptr)
        m_EffectObjects = MakeRef<System::Array<Obj<GameObject>>>(count);
    const Obj<Transform> self = transform();
    // Instances are all made before the next loop attaches them, because an entry may name a later
    // one as its parent: entry 0 with root "2" needs instance 2 to exist.
    for (int32_t i = 0; i < count; ++i) {
        const Ref<cEffect>& entry = (*m_Particle)[i];
        if (entry != nullptr && entry->EffectObject != nullptr) {
            const Obj<GameObject> made =
                TavroEngine::Object::Instantiate(entry->EffectObject, self->position(), self->rotation());
            // Must come before SetActive(false), since the animation search skips inactive
            // objects. With automatic play off, the clips wait for SetPlay.
            SetPlayAutomatically(made, false);
            (*m_EffectObjects)[i] = made;
            made->SetActive(false);
        } else {
            (*m_EffectObjects)[i] = nullptr;
        }
        if (i < m_EffectStatus->Length())
            (*m_EffectStatus)[i]->initialize();
    }
    for (int32_t i = 0; i < count; ++i) {
        const Obj<GameObject> instance = (*m_EffectObjects)[i];
        if (instance == nullptr)
            continue;
        const Ref<cEffect>& entry = (*m_Particle)[i];
        const Obj<Transform> t = instance->transform();
        // Taken before the parent changes and written back at the end, so the instance keeps its
        // own local scale under a scaled parent.
        const Vector3 scale = t->localScale();
        if (IsSet(entry->RootAttachName)) {
            Obj<GameObject> root;
            int32_t n = 0;
            // A name that parses as an integer is an entry index, so a scene object whose name is
            // just a number can't be reached here.
            if (ParseIndex(entry->RootAttachName, n)) {
                if (n < 0 || n >= m_EffectObjects->Length())
                    Logger::info("Parent Number is Invalid");
                else
                    root = (*m_EffectObjects)[n];
            } else {
                root = GameObject::Find(entry->RootAttachName);
                // The three battler names are a fallback, tried only when the scene search finds
                // nothing under that name.
                if (root == nullptr) {
                    using Duel::Common;
                    if (entry->RootAttachName == u"duel_character_support" && Common::Support != nullptr)
                        root = Common::Support->getGameObject();
                    else if (entry->RootAttachName == u"duel_character_enemy" && Common::Enemy != nullptr)
                        root = Common::Enemy->getGameObject();
                    else if (entry->RootAttachName == u"duel_character_player" && Common::Player != nullptr)
                        root = Common::Player->getGameObject();
                }
            }
            // A missing root leaves the instance unattached at the player's pose, and it can still
            // be played. A missing node, below, removes the instance and empties its slot, so
            // ParticlePlay ignores that entry.
            if (root == nullptr) {
                Logger::warning("<<<<<<<<<< Effect Attach Root is not Found !!![" + entry->RootAttachName.ToUTF8() +
                                "]>>>>>>>>>>");
            } else {
                Obj<GameObject> parent = root;
                if (IsSet(entry->NodeAttachName)) {
                    parent = Duel::Common::FindOffspring(root, entry->NodeAttachName);
                    if (parent == nullptr) {
                        Logger::warning("<<<<<<<<<< Effect Attach Node is not Found !! >>>>>>>>>>:" +
                                        entry->NodeAttachName.ToUTF8());
                        TavroEngine::Object::Destroy(instance);
                        (*m_EffectObjects)[i] = nullptr;
                        continue;
                    }
                }
                t->set_parent(parent->transform());
                if (t->parent() != nullptr) {
                    // Moves the instance onto its parent first, so that the entry's Position and
                    // Rotation added below act as offsets in the parent's space.
                    t->set_position(parent->transform()->position());
                    t->set_eulerAngles(parent->transform()->eulerAngles());
                }
            }
        }
        // Runs for unattached instances too, whose offset then starts from the player's pose: a
        // player at (3, 0, 0) and a Position of (0, 1, 0) give (3, 1, 0).
        t->set_localPosition(t->localPosition() + entry->Position);
        t->set_localEulerAngles(t->localEulerAngles() + entry->Rotation);
        t->set_localScale(scale);
    }
}

void cDemoAnimNotClone::playAnimation() {
    const Obj<Animation> anim = GetComponent<Animation>();
    // Without an Animation component on this object nothing starts, including the entries marked
    // JustStart.
    if (anim == nullptr)
        return;
    anim->Play();
    justPlay();
}

void cDemoAnimNotClone::justPlay() {
    for (int32_t i = 0; i < Count(); ++i)
        if ((*m_Particle)[i] != nullptr && (*m_Particle)[i]->JustStart)
            ParticlePlay(i);
}

// Stops the player's own clip alone; entries already started run on until their end time.
void cDemoAnimNotClone::stopAnimation() {
    if (const Obj<Animation> anim = GetComponent<Animation>(); anim != nullptr)
        anim->Stop();
}

// Destroys the old instances before initialize overwrites their slots, which would otherwise leave
// them in the scene with no reference here. Clearing the statuses sets each entry's time back to
// zero.
void cDemoAnimNotClone::reset() {
    for (int32_t i = 0; i < Count(); ++i) {
        if (m_EffectStatus != nullptr && i < m_EffectStatus->Length())
            (*m_EffectStatus)[i]->initialize();
        if (m_EffectObjects != nullptr && i < m_EffectObjects->Length()) {
            if ((*m_EffectObjects)[i] != nullptr)
                TavroEngine::Object::Destroy((*m_EffectObjects)[i]);
            (*m_EffectObjects)[i] = nullptr;
        }
    }
    initialize();
}

void cDemoAnimNotClone::ParticlePlay(int32_t id) {
    // Ids outside the list and empty slots are ignored without a message.
    if (id < 0 || id >= Count() || m_EffectObjects == nullptr || id >= m_EffectObjects->Length())
        return;
    const Obj<GameObject> instance = (*m_EffectObjects)[id];
    if (instance == nullptr)
        return;
    (*m_EffectStatus)[id]->start();
    // Activation must come before SetPlay, which finds animations on active objects only.
    instance->SetActive(true);
    SetPlay(instance);
}

void cDemoAnimNotClone::SePlay(Tovrin1::Sys::eSeId id) {
    // An id above COUNT_DOWN is logged, but the request is still passed on.
    if (int32_t(id) > int32_t(Tovrin1::Sys::eSeId::COUNT_DOWN))
        Logger::info("SePlay out of range " + Tovrin1::Sys::SeIdName(id));
    Tovrin1::Sys::cSe::PlayAtObj(gameObject(), id, false, 1.0f);
}

int32_t cDemoAnimNotClone::RandomSeId(int32_t id, int32_t count, float r) {
    // The cast drops the fraction, and the 0.01 keeps r = 1 inside the range. With id 10 and count
    // 3, r = 0 gives 10, r = 0.5 gives 11 (from 11.495) and r = 1 gives 12 (from 12.99). The count
    // must be at least 1.
    return int32_t(float(id) + r * (float(count) - 0.01f));
}

void cDemoAnimNotClone::SeRandomPlay(Tovrin1::Sys::eSeId id) {
    // m_SeCount comes from the latest SeRandomCount event, so a clip has to send that event before
    // this one.
    const int32_t played = RandomSeId(int32_t(id), m_SeCount, TavroEngine::Random::value());
    Tovrin1::Sys::cSe::PlayAtObj(gameObject(), Tovrin1::Sys::eSeId(played), false, 1.0f);
}

void cDemoAnimNotClone::Update() {
    const float dt = TavroEngine::Time::deltaTime();
    for (int32_t i = 0; i < Count() && i < m_EffectStatus->Length(); ++i) {
        const Ref<cEffectStatus>& status = (*m_EffectStatus)[i];
        if (!status->isActive())
            continue;
        status->set_Time(status->Time() + dt);
        const float end = (*m_Particle)[i] != nullptr ? (*m_Particle)[i]->EndTime : 0.0f;
        // An EndTime of zero or less means no automatic end, and the instance stays visible until
        // reset or destruction. With EndTime 1 and frames of 0.25 seconds, it is hidden on the
        // fourth frame.
        if (end > 0 && status->Time() >= end) {
            status->end();
            if ((*m_EffectObjects)[i] != nullptr)
                (*m_EffectObjects)[i]->SetActive(false);
        }
    }
}

void cDemoAnimNotClone::OnDestroy() {
    if (m_EffectObjects == nullptr)
        return;
    // Instances may hang under battlers or other scene objects, so they don't go away with this
    // object and are destroyed one by one.
    for (Obj<GameObject>& instance : *m_EffectObjects) {
        if (instance != nullptr)
            TavroEngine::Object::Destroy(instance);
        instance = nullptr;
    }
    m_EffectObjects = nullptr;
}

Obj<GameObject> cDemoAnimNotClone::Instance(int32_t i) const {
    return m_EffectObjects != nullptr && i >= 0 && i < m_EffectObjects->Length() ? (*m_EffectObjects)[i] : nullptr;
}

Ref<cEffectStatus> cDemoAnimNotClone::Status(int32_t i) const {
    return m_EffectStatus != nullptr && i >= 0 && i < m_EffectStatus->Length() ? (*m_EffectStatus)[i] : nullptr;
}

void cDemoAnimNotClone::SetPlayAutomatically(const Obj<GameObject>& obj, bool val) {
    if (obj == nullptr)
        return;
    const auto anims = AnimationsOf(obj);
    for (const Obj<Animation>& a : *anims)
        a->set_playAutomatically(val);
}

void cDemoAnimNotClone::SetPlay(const Obj<GameObject>& obj) {
    if (obj == nullptr)
        return;
    const auto anims = AnimationsOf(obj);
    for (const Obj<Animation>& a : *anims)
        a->Play();
}

void cDemoAnimNotClone::SetAnimationSpeed(const Obj<GameObject>& obj, float val) {
    if (obj == nullptr)
        return;
    Logger::info("SET ANIMATION SPEED: " + obj->name().ToUTF8() + " " + System::Single::ToString(val).ToUTF8());
    const auto anims = AnimationsOf(obj);
    Logger::info("ANIM NUM: " + std::to_string(anims->Length()));
    // The speed is set on each state of every animation found, so it covers all clips and not just
    // the one playing.
    for (const Obj<Animation>& a : *anims) {
        Logger::info("ANIM: " + a->gameObject()->name().ToUTF8());
        for (int32_t s = 0; s < a->GetStateCount(); ++s)
            a->GetStateAtIndex(s)->set_speed(val);
    }
    LogTransforms(obj->transform());
}

} // namespace Tovrin1::Effect
