/*
 * Puts a stage check in front of the game's sound and voice players, so that chase code can
 * request audio without testing the stage itself. Both classes use the same test on their
 * m_MakeMap; a refused request is dropped, not queued. One-shot effects can also be moved to a
 * temporary object that follows the player.
 */
#include "game/chase/runtime/cChaseSe.h"

#include "engine/audio/api/Audio.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/stage/cChaseAutoKill.h"
#include "game/chase/stage/cMakeMap.h"

namespace {

// A missing stage counts as silent, and testing it first keeps IsRaceStatClosing from being called
// on null.
bool StageSilent(const Obj<cMakeMap>& makeMap) { return makeMap == nullptr || makeMap->IsRaceStatClosing(); }

} // namespace

bool cChaseSe::IsSeNG() { return StageSilent(m_MakeMap); }

void cChaseSe::PlayOneShot(eSeId id) {
    if (!IsSeNG())
        Tovrin1::Sys::cSe::PlayOneShot(id);
}
void cChaseSe::PlayOneShot(const std::string& seAssetPath) {
    if (!IsSeNG())
        Tovrin1::Sys::cSe::PlayOneShot(seAssetPath);
}
void cChaseSe::PlayOneShot(const AudioClipObj& clip) {
    if (!IsSeNG())
        Tovrin1::Sys::cSe::PlayOneShot(clip);
}
void cChaseSe::PlayOneShot(const GameObjectObj& obj, eSeId id) {
    if (!IsSeNG())
        Tovrin1::Sys::cSe::PlayOneShot(obj, id);
}
void cChaseSe::PlayOneShot(const GameObjectObj& obj, const std::string& seAssetPath) {
    if (!IsSeNG())
        Tovrin1::Sys::cSe::PlayOneShot(obj, seAssetPath);
}
void cChaseSe::PlayOneShot(const GameObjectObj& obj, const AudioClipObj& clip) {
    if (!IsSeNG())
        Tovrin1::Sys::cSe::PlayOneShot(obj, clip);
}

// Returns null while the stage is silent, so callers must check the result before using the
// player.
cChaseSe::PlayerRef cChaseSe::PlaySlot(eSeId id, bool loop, float pitch) {
    return IsSeNG() ? nullptr : Tovrin1::Sys::cSe::PlaySlot(id, loop, pitch);
}
cChaseSe::PlayerRef cChaseSe::PlaySlot(const std::string& seAssetPath, bool loop, float pitch) {
    return IsSeNG() ? nullptr : Tovrin1::Sys::cSe::PlaySlot(seAssetPath, loop, pitch);
}
cChaseSe::PlayerRef cChaseSe::PlaySlot(const AudioClipObj& clip, bool loop, float pitch) {
    return IsSeNG() ? nullptr : Tovrin1::Sys::cSe::PlaySlot(clip, loop, pitch);
}

cChaseSe::SourceObj cChaseSe::PlayAtObj(const GameObjectObj& obj, eSeId id, bool loop, float pitch) {
    return IsSeNG() ? nullptr : Tovrin1::Sys::cSe::PlayAtObj(obj, id, loop, pitch);
}
cChaseSe::SourceObj cChaseSe::PlayAtObj(const GameObjectObj& obj, const std::string& seAssetPath, bool loop,
                                        float pitch) {
    return IsSeNG() ? nullptr : Tovrin1::Sys::cSe::PlayAtObj(obj, seAssetPath, loop, pitch);
}
cChaseSe::SourceObj cChaseSe::PlayAtObj(const GameObjectObj& obj, const AudioClipObj& clip, bool loop, float pitch) {
    return IsSeNG() ? nullptr : Tovrin1::Sys::cSe::PlayAtObj(obj, clip, loop, pitch);
}

// A bool as fourth argument selects this overload, a float the pitch one above; pitch here is
// fixed at 1.
cChaseSe::SourceObj cChaseSe::PlayAtObj(const GameObjectObj& obj, const AudioClipObj& clip, bool loop,
                                        bool DontAttach) {
    if (IsSeNG())
        return nullptr;
    // A loop stays on obj because the carrier's kill time covers just one pass of the clip.
    if (loop || DontAttach)
        return Tovrin1::Sys::cSe::PlayAtObj(obj, clip, loop, 1.0f);
    if (clip == nullptr)
        return nullptr; // nothing to play, nothing to carry
    // The clip's length is read here, which is why a null clip has to return first.
    const GameObjectObj carrier = DetachedCarrier(obj, clip->length());
    // Without a player or a source object there is nothing to carry the sound: play it at obj.
    return Tovrin1::Sys::cSe::PlayAtObj(carrier != nullptr ? carrier : obj, clip, false, 1.0f);
}

cChaseSe::GameObjectObj cChaseSe::DetachedCarrier(const GameObjectObj& obj, float clipLength) {
    const GameObjectObj player = m_MakeMap != nullptr ? m_MakeMap->GetPlayer() : nullptr;
    if (player == nullptr || obj == nullptr)
        return nullptr;
    const GameObjectObj carrier = TavroEngine::GameObject::Create("audio");
    carrier->transform()->set_parent(player->transform());
    // Set after parenting and as a world position, so the sound starts where obj is and then moves
    // along with the player.
    carrier->transform()->set_position(obj->transform()->position());
    carrier->transform()->set_localRotation(TavroEngine::Quaternion::identity());
    // The kill time outlasts the clip by a small margin: a length of 1.5 gives 1.7.
    carrier->AddComponent<cChaseAutoKill>()->m_KillTime = clipLength + 0.2f;
    return carrier;
}

// Clip and loop flag come from obj's own AudioSource, while pitch comes from the caller. forcePlay
// skips the stage check but not the null checks below.
void cChaseSe::PlayAudio(const GameObjectObj& obj, float pitch, bool forcePlay) {
    if (!forcePlay && IsSeNG())
        return;
    if (obj == nullptr)
        return;
    const SourceObj source = obj->GetComponent<TavroEngine::AudioSource>();
    if (source == nullptr)
        return;
    Tovrin1::Sys::cSe::PlayAtObj(obj, source->clip(), source->loop(), pitch);
}

bool cChaseVoice::IsVoiceNG() { return StageSilent(m_MakeMap); }

// With forcePlay the clip is passed on even when there is no stage; otherwise a silent stage
// yields null.
Ref<Tovrin1::Sys::cVoicePlayer> cChaseVoice::Play(const Obj<TavroEngine::AudioClip>& clip, bool forcePlay) {
    if (!forcePlay && IsVoiceNG())
        return nullptr;
    return Tovrin1::Sys::cVoice::Play(clip);
}
