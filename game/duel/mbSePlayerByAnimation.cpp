/*
 * Plays a character's duel sounds by two routes that meet in play(): Update compares the timed
 * rows with a clock that boot() sets to zero, while animation events send clips through
 * playByAnime into the ring. play() picks the voice or effect channel from the clip's name and
 * returns a handle, which is what later stops act on. boot() must come before the timed rows run,
 * and end() empties the ring, so ring events stay silent until the next boot. The manager's label
 * operations at the bottom find the players among its direct children and boot or end them.
 */
#include "game/duel/mbSePlayerByAnimation.h"

#include "engine/animation/api/AnimationApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/data/util/Logger.h"
#include "game/duel/cQteBarrier.h"
#include "game/duel/mbDuelMotionSet.h"
#include "game/duel/mbSePlayerManager.h"
#include "game/sys/cSe.h"
#include "game/sys/cVoice.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Duel {

using TavroEngine::AudioClip;

TAVRO_REGISTER_SCRIPT_CLASS(cSePlayData, "Tovrin1.Duel", "Tovrin1.dll") {
    klass.Flags(kClassSerializable);
    klass.Fields<&cSePlayData::Clip, &cSePlayData::StartTime, &cSePlayData::EndTime, &cSePlayData::isLoop>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbSePlayerByAnimation, "Tovrin1.Duel", "Tovrin1.dll") {
    klass.Fields<&mbSePlayerByAnimation::m_Label, &mbSePlayerByAnimation::m_AudioClips,
                 &mbSePlayerByAnimation::m_PlayDatas>();
    // The clips' events call these by name.
    klass.Methods<&mbSePlayerByAnimation::playSeByName, &mbSePlayerByAnimation::playSeByIndex,
                  &mbSePlayerByAnimation::StopIAnimeAudioPlayerByIndex, &mbSePlayerByAnimation::playBigDamageByName,
                  &mbSePlayerByAnimation::playBigDamageByIndex, &mbSePlayerByAnimation::playSmallDamageByName,
                  &mbSePlayerByAnimation::playSmallDamageByIndex, &mbSePlayerByAnimation::playCommonSe,
                  &mbSePlayerByAnimation::playAudioSource, &mbSePlayerByAnimation::stopAudioSource>();
}

// Leaves the references and `started` untouched, which is why it can be const and why a ring slot
// still counts as filled afterwards.
void cSeHandle::StopPlayer() const {
    if (se != nullptr)
        se->Stop();
    if (voice != nullptr)
        voice->Stop();
}

// Clearing `started` as well keeps Update's end-time check from stopping the same row again on
// each later frame.
void cSeHandle::Stop() {
    StopPlayer();
    se = nullptr;
    voice = nullptr;
    started = false;
}

// Compares case-sensitive prefixes of the clip's name. "se_kaelo_01" is a voice, but
// "se_duel_kaelo_hit" is an effect: it lacks the "lv" that the third prefix demands and does not
// begin with "se_kaelo".
bool mbSePlayerByAnimation::IsVoice(const std::string& name) {
    return name.starts_with("na_") || name.starts_with("se_kaelo") || name.starts_with("se_duel_kaelo_lv");
}

// A null clip returns a handle with `started` false, so callers can store the result without
// checking it. The loop flag reaches the effect branch only.
cSeHandle mbSePlayerByAnimation::play(const Obj<AudioClip>& clip, bool isLoop) {
    cSeHandle handle;
    if (clip == nullptr)
        return handle;
    if (IsVoice(clip->name().ToUTF8()))
        handle.voice = Tovrin1::Sys::cVoice::Play(clip);
    else
        handle.se = Tovrin1::Sys::cSe::PlaySlot(clip, isLoop, 1.0f);
    // A sound that got no player (a voice clip without a voice entry) leaves the slot empty: a stop of it says so.
    handle.started = handle.se != nullptr || handle.voice != nullptr;
    return handle;
}

// Gives the handles and the flags one entry per row, so index i means the same row in m_PlayDatas,
// m_AudioPlayers and m_PlayFlags. Without a list both end up empty.
void mbSePlayerByAnimation::resetTimedList() {
    const size_t n = m_PlayDatas != nullptr ? size_t(m_PlayDatas->Length()) : 0;
    m_AudioPlayers.assign(n, cSeHandle{});
    m_PlayFlags.assign(n, false);
}

// Prepares the ring but leaves m_Active alone: animation events can sound before the first boot,
// timed rows cannot.
void mbSePlayerByAnimation::Awake() {
    resetTimedList();
    m_AnimeAudioPlayers.assign(RING_SIZE, cSeHandle{});
    m_AAPindex = 0;
}

// Restarts the label from zero: the clock, the played flags and the ring position all go back, so
// every timed row can fire again and the first ring request lands in slot 0.
void mbSePlayerByAnimation::boot() {
    if (const Obj<TavroEngine::Animation> animation = GetComponent<TavroEngine::Animation>(); animation != nullptr)
        animation->Play();
    m_Time = 0;
    resetTimedList();
    m_AnimeAudioPlayers.assign(RING_SIZE, cSeHandle{});
    m_AAPindex = 0;
    m_Active = true;
}

void mbSePlayerByAnimation::Update() {
    if (!m_Active)
        return;
    m_Time += TavroEngine::Time::deltaTime();
    if (m_PlayDatas == nullptr)
        return;
    // The second bound covers a row list that has grown since the flags were sized; the extra rows
    // wait for the next boot.
    for (int32_t i = 0; i < m_PlayDatas->Length() && size_t(i) < m_PlayFlags.size(); ++i) {
        const Ref<cSePlayData>& data = (*m_PlayDatas)[i];
        if (data == nullptr)
            continue;
        cSeHandle& running = m_AudioPlayers[size_t(i)];
        // The end check runs before the start check, so a row started in this frame lives at least
        // until the next one. With start 0.5 and end 1.2, a jump of the clock from 0.4 to 1.3
        // starts the clip now and stops it a frame later. An end time of 0 means no timed stop.
        if (running.started && data->EndTime > 0 && m_Time >= data->EndTime)
            running.Stop();
        if (!m_PlayFlags[size_t(i)] && m_Time >= data->StartTime) {
            if (data->Clip != nullptr)
                running = play(data->Clip, data->isLoop);
            // Set even when the row has no clip, and kept after the sound ends, so a row is
            // handled once per boot.
            m_PlayFlags[size_t(i)] = true;
        }
    }
}

void mbSePlayerByAnimation::end() {
    // m_PlayFlags keeps its size below while m_AudioPlayers is emptied. This flag is what keeps
    // Update from indexing the empty handles.
    m_Active = false;
    for (cSeHandle& h : m_AudioPlayers)
        h.Stop();
    m_AudioPlayers.clear();
    for (cSeHandle& h : m_AnimeAudioPlayers)
        h.Stop();
    m_AnimeAudioPlayers.clear();
    if (const Obj<TavroEngine::Animation> animation = GetComponent<TavroEngine::Animation>(); animation != nullptr)
        animation->Stop();
    const auto sources = gameObject()->GetComponents<TavroEngine::AudioSource>();
    for (int32_t i = 0; sources != nullptr && i < sources->Length(); ++i) {
        if ((*sources)[i]->clip() != nullptr) {
            (*sources)[i]->Stop();
            break;
        }
    }
}

// An empty ring means end() has run or Awake has not yet; the request is then dropped and not
// counted.
void mbSePlayerByAnimation::playByAnime(const Obj<AudioClip>& clip, bool loop) {
    if (m_AnimeAudioPlayers.empty())
        return;
    ++m_RingRequests;
    // The replaced handle gets no Stop() call. Slots fill in request order from 0 after a boot, so
    // the third request sits in slot 2, and the 33rd wraps round to slot 0.
    m_AnimeAudioPlayers[size_t(m_AAPindex)] = play(clip, loop);
    m_AAPindex = (m_AAPindex + 1) % RING_SIZE;
}

// The first clip with exactly this name wins; later duplicates are not reached.
void mbSePlayerByAnimation::playSeByName(const System::String& name) {
    if (m_AudioClips == nullptr)
        return;
    for (int32_t i = 0; i < m_AudioClips->Length(); ++i) {
        if ((*m_AudioClips)[i] != nullptr && (*m_AudioClips)[i]->name() == name) {
            playByAnime((*m_AudioClips)[i], false);
            return;
        }
    }
    Logger::error("AudioClips[" + name.ToUTF8() + "] is not exist.");
}

void mbSePlayerByAnimation::playSeByIndex(int32_t index) {
    if (m_AudioClips == nullptr) {
        Logger::error("AudioClips is null.");
        return;
    }
    if (index < 0 || index >= m_AudioClips->Length()) {
        Logger::error("Se index is invalid( " + std::to_string(index) + " )");
        return;
    }
    // An empty entry takes no ring slot, so the slot numbers of later requests do not move.
    if ((*m_AudioClips)[index] != nullptr)
        playByAnime((*m_AudioClips)[index], false);
}

void mbSePlayerByAnimation::StopIAnimeAudioPlayerByIndex(int32_t index) {
    if (m_AnimeAudioPlayers.empty()) {
        Logger::error("AnimAudioPlayers is null.");
        return;
    }
    // `index` is a ring slot, not a place in m_AudioClips. The ring holds either no handles or
    // RING_SIZE of them, so the constant is a sufficient bound here.
    if (index < 0 || index >= RING_SIZE) {
        Logger::error("IAnumeAudio index is invalid( " + std::to_string(index) + " )");
        return;
    }
    cSeHandle& h = m_AnimeAudioPlayers[size_t(index)];
    if (!h.started) {
        Logger::error("AnimAudioPlayers[ " + std::to_string(index) + " ] is null.");
        return;
    }
    // The slot keeps its player: a later stop of it is no error, and the next ring request overwrites it.
    h.StopPlayer();
}

// The shield is asked when the event fires, so a guard raised in the middle of an animation
// affects the hits after it. A muted hit takes no ring slot, which shifts the slots of the sounds
// that follow.
void mbSePlayerByAnimation::playBigDamageByName(const System::String& name) {
    if (!cQteBarrier::IsBarrierOn())
        playSeByName(name);
}
void mbSePlayerByAnimation::playBigDamageByIndex(int32_t index) {
    if (!cQteBarrier::IsBarrierOn())
        playSeByIndex(index);
}
void mbSePlayerByAnimation::playSmallDamageByName(const System::String& name) {
    if (cQteBarrier::IsBarrierOn())
        playSeByName(name);
}
void mbSePlayerByAnimation::playSmallDamageByIndex(int32_t index) {
    if (cQteBarrier::IsBarrierOn())
        playSeByIndex(index);
}

void mbSePlayerByAnimation::playCommonSe(Tovrin1::Sys::eSeId id) {
    if (int32_t(id) > int32_t(Tovrin1::Sys::eSeId::COUNT_DOWN))
        Logger::info("SePlay out of range " + Tovrin1::Sys::SeIdName(id));
    // The result is not stored in the ring, so StopIAnimeAudioPlayerByIndex has no slot for this
    // sound.
    Tovrin1::Sys::cSe::PlayAtObj(gameObject(), id, false, 1.0f);
}

// The object's own audio sources, picked by their clip's name: the first match is played at full volume or stopped.
Obj<TavroEngine::AudioSource> mbSePlayerByAnimation::findAudioSource(const System::String& clip_name) {
    const auto sources = gameObject()->GetComponents<TavroEngine::AudioSource>();
    if (sources == nullptr || sources->Length() == 0) {
        Logger::info("AudioSource is not exist.");
        return nullptr;
    }
    // Sources without a clip are passed over, since there is no name to compare.
    for (int32_t i = 0; i < sources->Length(); ++i)
        if (const Obj<AudioClip> clip = (*sources)[i]->clip(); clip != nullptr && clip->name() == clip_name)
            return (*sources)[i];
    Logger::info("AudioSource clip[" + clip_name.ToUTF8() + "] not exist.");
    return nullptr;
}

void mbSePlayerByAnimation::playAudioSource(const System::String& clip_name) {
    if (const Obj<TavroEngine::AudioSource> source = findAudioSource(clip_name); source != nullptr) {
        source->set_volume(1.0f);
        Tovrin1::Sys::cSe::Play(source);
    }
}

void mbSePlayerByAnimation::stopAudioSource(const System::String& clip_name) {
    if (const Obj<TavroEngine::AudioSource> source = findAudioSource(clip_name); source != nullptr)
        source->Stop();
}

// ---- the manager's label operations ----

void mbSePlayerManager::playSeAnimation(eDemoLabel label) {
    playSeAnimationExtension(DemoLabelName(label));
}

// Looks at direct children only and does not stop at the first match: several players sharing a
// label all boot together.
void mbSePlayerManager::playSeAnimationExtension(const std::string& label) {
    const System::String wanted = System::String::FromUTF8(label);
    for (int32_t i = 0; i < transform()->childCount(); ++i) {
        const Obj<mbSePlayerByAnimation> player =
            transform()->GetChild(i)->gameObject()->GetComponent<mbSePlayerByAnimation>();
        if (player != nullptr && player->m_Label == wanted)
            player->boot();
    }
}

void mbSePlayerManager::stopSeAnimation(const std::string& label) {
    const System::String wanted = System::String::FromUTF8(label);
    for (int32_t i = 0; i < transform()->childCount(); ++i) {
        const Obj<mbSePlayerByAnimation> player =
            transform()->GetChild(i)->gameObject()->GetComponent<mbSePlayerByAnimation>();
        // end() is called whether or not the player was booted, so a player that only went through
        // Awake loses its ring too.
        if (player != nullptr && (label.empty() || player->m_Label == wanted))
            player->end();
    }
}

} // namespace Tovrin1::Duel
