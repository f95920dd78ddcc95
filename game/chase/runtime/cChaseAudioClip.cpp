/*
 * Plays and stops an object's sounds, either by numeric clip code or by the name of an audio
 * source. m_MakeRoot decides the route: null means the sources are driven directly, anything else
 * sends playback through the chase wrappers. Start looks the root up and settles the clip list;
 * the named calls try again while it is null, but PlaySe relies on what is already there. m_AS has
 * one slot per clip and remembers the source a later stop code has to reach. Named play searches
 * below m_ReferAudioObj and ends in PlayFound.
 */
#include "game/chase/runtime/cChaseAudioClip.h"

#include "engine/audio/api/Audio.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Random.h"
#include "engine/script/api/Transform.h"
#include "game/chase/runtime/cChaseSe.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <string>

TAVRO_REGISTER_SCRIPT_CLASS(cChaseAudioClip, "", "Tovrin1.dll") {
    klass.Fields<&cChaseAudioClip::m_PlayerSe, &cChaseAudioClip::m_ReferAudioObj, &cChaseAudioClip::m_AudioClip,
                 &cChaseAudioClip::m_ForcePlay>();
}

void cChaseAudioClip::Start() {
    m_MakeRoot = cMakeMap::GetMapRoot();
    // An own clip list wins; the referred object's list is taken only when this one is missing or
    // empty. It is read as it stands at this moment, so it must be filled by then.
    if (m_ReferAudioObj != nullptr && (m_AudioClip == nullptr || m_AudioClip->Length() == 0)) {
        const Obj<cChaseAudioClip> refer = m_ReferAudioObj->GetComponent<cChaseAudioClip>();
        if (refer != nullptr)
            m_AudioClip = refer->m_AudioClip;
    }
    m_AS = m_AudioClip != nullptr && m_AudioClip->Length() > 0
               ? MakeRef<System::Array<Obj<TavroEngine::AudioSource>>>(m_AudioClip->Length())
               : nullptr;
}

bool cChaseAudioClip::IsRandomPitch(const System::String& str) {
    return str == System::String(SE_CRY) || str == System::String(SE_SCREAM);
}

bool cChaseAudioClip::IsVoice(const System::String& str) {
    return str.Length() >= 4 && str.StartsWith(System::String("na_"));
}

float cChaseAudioClip::PitchFor(const System::String& str) {
    // Each call draws a new pitch, so callers take it once per sound.
    return IsRandomPitch(str) ? TavroEngine::Random::Range(SE_PITCH_RANGE_MIN, SE_PITCH_RANGE_MAX) : 1.0f;
}

void cChaseAudioClip::PlaySe(int32_t idx) {
    const int32_t count = m_AudioClip != nullptr ? m_AudioClip->Length() : 0;
    if (count == 0) {
        Logger::info("AUDIO CLIP NULL");
        return;
    }
    // Code 3 plays clip 3 once, 103 starts it as a loop and 203 stops it. Two digits for the clip
    // mean that only indexes 0 to 99 can be reached.
    const int32_t clipIdx = idx % 100;
    const int32_t action = idx / 100;
    // A negative code is a caller's fault; it must not index the lists.
    if (clipIdx < 0 || clipIdx >= count) {
        Logger::info("INDEX OUT OF RANGE " + std::to_string(clipIdx) + "/" + std::to_string(count));
        return;
    }
    if (action > 2)
        return;
    // A new array forgets the sources held so far, so it is made only when the present one does
    // not fit the clip list.
    if (m_AS == nullptr || m_AS->Length() != count)
        m_AS = MakeRef<System::Array<Obj<TavroEngine::AudioSource>>>(count);
    // The slot is a reference: assigning to it below updates m_AS itself.
    Obj<TavroEngine::AudioSource>& slot = (*m_AS)[clipIdx];
    const Obj<TavroEngine::AudioClip> clip = (*m_AudioClip)[clipIdx];

    // Outside a stage the first play adds a source to this object and keeps it in the slot, where
    // action 0 finds it again and action 2 stops it.
    if (m_MakeRoot == nullptr) {
        if (slot == nullptr) {
            if (action == 2)
                return;
            slot = gameObject()->AddComponent<TavroEngine::AudioSource>();
            slot->set_clip(clip);
            slot->set_loop(action == 1);
            slot->Play();
            return;
        }
        if (action == 0) {
            slot->set_clip(clip);
            // The kept source may have been started as a loop, so the setting is cleared before a
            // single play.
            slot->set_loop(false);
            slot->Play();
        } else if (action == 2) {
            slot->Stop();
            slot = nullptr;
        }
        return;
    }

    Obj<TavroEngine::GameObject> target = gameObject();
    if (m_PlayerSe) {
        const Obj<cMakeMap> makeMap = m_MakeRoot->GetComponent<cMakeMap>();
        if (makeMap != nullptr)
            target = makeMap->GetPlayer();
    }
    // Single plays are not put in the slot, so a stop code does not reach them.
    if (action == 0) {
        cChaseSe::PlayAtObj(target, clip, false, false);
    } else if (action == 1) {
        // A filled slot means the loop was already started; repeating the code must not lay a
        // second one over it. The stop branch empties the slot so that the loop can start again.
        if (slot == nullptr)
            slot = cChaseSe::PlayAtObj(target, clip, true, false);
    } else if (slot != nullptr) {
        slot->Stop();
        slot = nullptr;
    }
}

Obj<TavroEngine::Transform> cChaseAudioClip::FindBelow(const Obj<TavroEngine::GameObject>& root,
                                                      const System::String& name) {
    if (root == nullptr)
        return nullptr;
    // Inactive objects are searched too, and the first match in the engine's order wins.
    const auto all = root->GetComponentsInChildren<TavroEngine::Transform>(true);
    for (int32_t i = 0; i < all->Length(); ++i)
        if ((*all)[i]->gameObject()->name() == name)
            return (*all)[i];
    return nullptr;
}

// source must not be null. Voices ignore the pitch, and forcePlay matters only on the two stage
// routes.
void cChaseAudioClip::PlayFound(const Obj<TavroEngine::AudioSource>& source, bool voice, float pitch,
                                bool forcePlay) {
    if (m_MakeRoot == nullptr) {
        source->set_pitch(pitch);
        source->Play();
    } else if (voice) {
        cChaseVoice::Play(source->clip(), forcePlay);
    } else {
        cChaseSe::PlayAudio(source->gameObject(), pitch, forcePlay);
    }
}

void cChaseAudioClip::PlayAudio(const System::String& str) {
    if (m_ReferAudioObj == nullptr)
        return;
    // Covers a call made before Start, or before the map root existed.
    if (m_MakeRoot == nullptr)
        m_MakeRoot = cMakeMap::GetMapRoot();
    const bool voice = IsVoice(str);
    const float pitch = PitchFor(str);
    const Obj<TavroEngine::Transform> found = FindBelow(m_ReferAudioObj, str);
    if (found == nullptr)
        return;
    const Obj<TavroEngine::AudioSource> source = found->GetComponent<TavroEngine::AudioSource>();
    if (source == nullptr)
        return;
    if (source->loop() && source->isPlaying())
        return; // a running loop is not restarted
    PlayFound(source, voice, pitch, m_ForcePlay);
}

void cChaseAudioClip::PlayAudioTarget(const System::String& str, const Obj<TavroEngine::GameObject>& targetObj,
                                      bool forcePlay) {
    if (m_ReferAudioObj == nullptr)
        return;
    if (targetObj == nullptr) {
        // PlayAudio takes its force setting from the member, so the argument is put there for the
        // one call and the old value restored after it.
        const bool saved = m_ForcePlay;
        m_ForcePlay = forcePlay;
        PlayAudio(str);
        m_ForcePlay = saved;
        return;
    }
    if (m_MakeRoot == nullptr)
        m_MakeRoot = cMakeMap::GetMapRoot();
    const bool voice = IsVoice(str);
    const float pitch = PitchFor(str);
    const Obj<TavroEngine::Transform> found = FindBelow(m_ReferAudioObj, str);
    // The source is checked before copying, so that a name without one leaves no useless object
    // under the target.
    if (found == nullptr || found->GetComponent<TavroEngine::AudioSource>() == nullptr)
        return;
    // Every call makes its own copy, which sits at the target's origin and moves with it. Unlike
    // PlayAudio, there is no test for a loop already running.
    const Obj<TavroEngine::GameObject> copy = TavroEngine::Object::Instantiate(found->gameObject());
    copy->transform()->set_parent(targetObj->transform());
    copy->transform()->set_localPosition(TavroEngine::Vector3::zero());
    const Obj<TavroEngine::AudioSource> source = copy->GetComponent<TavroEngine::AudioSource>();
    if (source == nullptr)
        return;
    PlayFound(source, voice, pitch, forcePlay);
}

void cChaseAudioClip::StopAudio(const System::String& str) { StopAudio(str, m_ReferAudioObj); }

void cChaseAudioClip::StopAudio(const System::String& str, const Obj<TavroEngine::GameObject>& targetObj) {
    if (targetObj == nullptr)
        return;
    const auto all = targetObj->GetComponentsInChildren<TavroEngine::Transform>(true);
    const bool loopAll = str == System::String(SE_LOOP_ALL);
    for (int32_t i = 0; i < all->Length(); ++i) {
        const Obj<TavroEngine::Transform>& t = (*all)[i];
        if (loopAll) {
            const Obj<TavroEngine::AudioSource> source = t->GetComponent<TavroEngine::AudioSource>();
            if (source != nullptr && source->loop())
                source->Stop();
        } else if (t->gameObject()->name() == str) {
            const Obj<TavroEngine::AudioSource> source = t->GetComponent<TavroEngine::AudioSource>();
            if (source != nullptr)
                source->Stop();
            // The search ends at the first object of that name even if it carries no source; later
            // objects with the same name are left alone.
            return;
        }
    }
}
