/*
 * Resolves an effect's id or path to a clip through cResources and starts it on the shared source,
 * a pooled slot or a game object's source. Slot and object players are kept in s_active, which is
 * how volume changes, pausing and stopping reach them; the shared one-shot player stays outside it
 * and is handled apart. s_clip holds the clip names started since the last Update, which silences
 * repeats. Init must run before the slots and the shared source can play, and Update must run each
 * frame to drop finished players and forget the names.
 */
#include "game/sys/cSe.h"

#include "engine/audio/api/Audio.h"
#include "engine/script/api/GameObject.h"
#include "game/data/session/GameSetting.h"
#include "game/data/util/Logger.h"
#include "game/sys/cBgm.h"
#include "game/sys/cResources.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <string>

namespace Tovrin1::Sys {

using TavroEngine::AudioClip;
using TavroEngine::AudioSource;
using TavroEngine::GameObject;

// ---- cSePlayer ----

bool cSePlayer::isPlaying() { return m_audio != nullptr && m_audio->isPlaying(); }

// Searches every listed source, so its cost grows with their number; it is used when pausing,
// resuming and stopping, not when a new clip starts.
bool cSePlayer::AudioSourceOk() {
    if (m_audio == nullptr)
        return false;
    // Only sources the engine lists as active pass: one on an inactive object fails too.
    Ref<System::Array<Obj<AudioSource>>> all = TavroEngine::Object::FindObjectsOfType<AudioSource>();
    if (all == nullptr)
        return false;
    for (const Obj<AudioSource>& s : *all)
        if (s == m_audio)
            return true;
    return false;
}

void cSePlayer::changeVolume() {
    // A factor of 0.5 under a service volume of 0.8 gives 0.4. A factor of 0 stays silent whatever
    // the service volume becomes.
    if (m_audio != nullptr)
        m_audio->set_volume(m_volume * cSe::volume());
}

void cSePlayer::play(const Obj<AudioClip>& clip, bool loop, float vol) {
    m_audio->set_clip(clip);
    m_audio->set_loop(loop);
    // The factor has to be stored before changeVolume, which multiplies it into the source's
    // volume. The source must not be null here.
    m_volume = vol;
    m_audio->Play();
    changeVolume();
    m_pause = false;
}

// Leaves m_volume and the source's own clip untouched; vol applies to this one sound.
void cSePlayer::playOneShot(const Obj<AudioClip>& clip, float vol) { m_audio->PlayOneShot(clip, vol); }

void cSePlayer::pause() {
    // A player that is not playing is not marked as paused, so pauseExit will not start it by
    // mistake.
    if (!isPlaying())
        return;
    if (AudioSourceOk())
        m_audio->Pause();
    else
        Logger::info("========= cSe.pause null or not found.");
    m_pause = true;
}

// Resumes with the clip, loop and volume already on the source.
void cSePlayer::play() {
    if (AudioSourceOk())
        m_audio->Play();
    else
        Logger::info("========= cSe.play null or not found.");
    m_pause = false;
}

void cSePlayer::Stop() {
    if (AudioSourceOk())
        m_audio->Stop();
    else
        Logger::info("========= cSe.Stop null or not found");
    // Without this, isAvail would go on answering true for a player stopped while paused, and
    // Update would never drop it.
    m_pause = false;
}

float cSePlayer::pitch() { return m_audio->pitch(); }
void cSePlayer::set_pitch(float value) { m_audio->set_pitch(value); }
float cSePlayer::pan() { return m_audio->pan(); }
void cSePlayer::set_pan(float value) { m_audio->set_pan(value); }

void cSePlayer::set_volume(float value) {
    // Sets this player's own factor, not the final volume: 1.5 is held as 1 and then scaled by the
    // service volume.
    m_volume = std::clamp(value, 0.0f, 1.0f);
    changeVolume();
}

// ---- cSe ----

void cSe::Init(const Obj<GameObject>& obj) {
    // The slots' sources live on this object for the whole game, as the music's do: left to the first level, they
    // went with its unloading and every later slot sound failed on a destroyed source.
    TavroEngine::Object::DontDestroyOnLoad(obj);
    // Source 0 is the shared one-shot and source i + 1 belongs to slot i, hence one more than
    // SLOT_SIZE.
    Ref<System::Array<Obj<AudioSource>>> sources = cBgm::AddAudioSource(obj, SLOT_SIZE + 1);
    initAudio((*sources)[0]);
    s_oneShot = MakeRef<cSePlayer>((*sources)[0]);
    for (int32_t i = 0; i < SLOT_SIZE; ++i) {
        initAudio((*sources)[i + 1]);
        s_slot[i] = MakeRef<cSePlayer>((*sources)[i + 1]);
    }
    s_active.clear();
    s_clip.clear();
    s_delete.clear();
    s_pauseFlag = false;
    // Comes after the players are made, since set_volume reaches the one-shot source only when
    // s_oneShot exists. A setting of 80 gives 0.8.
    setVolumePercent(GameSetting::SeVolume());
}

void cSe::Reset() {
    s_oneShot = nullptr;
    for (Ref<cSePlayer>& p : s_slot)
        p = nullptr;
    s_active.clear();
    s_clip.clear();
    s_delete.clear();
    s_pauseFlag = false;
}

Ref<cSePlayer> cSe::slot(int32_t index) {
    // An index outside 0 to 7 answers null.
    return index >= 0 && index < SLOT_SIZE ? s_slot[index] : Ref<cSePlayer>();
}

void cSe::set_volume(float value) {
    // The value is kept even before Init. Idle slots are not updated here; they take the new
    // volume when they next play.
    s_volume = std::clamp(value, 0.0f, 1.0f);
    if (s_oneShot == nullptr)
        return;
    s_oneShot->changeVolume();
    for (const Ref<cSePlayer>& p : s_active)
        p->changeVolume();
}

std::string cSe::getFname(eSeId id) {
    switch (id) {
    case eSeId::DECIDE:
        return "menu_decide";
    case eSeId::CANCEL:
        return "menu_cancel";
    case eSeId::CURSOR:
        return "menu_select";
    case eSeId::COUNT_DOWN:
        return "se_mode_duel_countdown";
    default:
        return std::string();
    }
}

std::string cSe::getAssetPath(eSeId id) {
    const std::string name = getFname(id);
    // DECIDE gives "Sound/Se/menu_decide". An empty name stays empty, so that getClip answers null
    // instead of looking up the bare folder.
    return name.empty() ? name : "Sound/Se/" + name;
}

Obj<AudioClip> cSe::getClip(const std::string& seAssetPath) {
    if (seAssetPath.empty())
        return nullptr;
    return cResources::Load(seAssetPath, &ScriptClassOf<AudioClip>()).As<AudioClip>();
}

void cSe::initAudio(const Obj<AudioSource>& audio) {
    audio->set_pitch(1.0f);
    audio->set_pan(0.0f);
    audio->set_volume(1.0f);
}

void cSe::_3dSetting(const Obj<AudioSource>& audio) {
    audio->set_panLevel(1.0f);
    audio->set_dopplerLevel(1.0f);
    audio->set_rolloffMode(TavroEngine::AudioRolloffMode::Linear);
    audio->set_minDistance(1.0f);
    audio->set_maxDistance(30.0f);
    audio->set_spread(0.0f);
}

Obj<AudioSource> cSe::getAudioSource(const Obj<GameObject>& obj) {
    Obj<AudioSource> audio = obj->GetComponent<AudioSource>();
    // A source already on the object is returned with its own settings; only one added here gets
    // the 3D setup and the defaults.
    if (audio != nullptr)
        return audio;
    audio = obj->AddComponent<AudioSource>();
    // A build without the audio module's components gives none: the sound is not played rather than raising.
    if (audio == nullptr)
        return nullptr;
    _3dSetting(audio);
    initAudio(audio);
    return audio;
}

// Slot players are reused, so without the search one could be listed twice and be paused or
// stopped twice.
void cSe::addPlayer(const Ref<cSePlayer>& player) {
    if (std::find(s_active.begin(), s_active.end(), player) == s_active.end())
        s_active.push_back(player);
}

// Not a plain query: the first call for a name records it, so call it once per play. Of two calls
// in a frame the first answers false and the second true, and after Update the name is new again.
// Different clips with the same name count as one.
bool cSe::isOverPlay(const Obj<AudioClip>& clip) {
    const std::string name = clip->name().ToUTF8();
    if (std::find(s_clip.begin(), s_clip.end(), name) != s_clip.end())
        return true;
    s_clip.push_back(name);
    return false;
}

Ref<cSePlayer> cSe::getPlayerForPlay() {
    for (const Ref<cSePlayer>& p : s_slot)
        if (!p->isPlaying())
            return p;
    // With all eight slots playing, slot 0 is taken over and its sound replaced. A handle given
    // out earlier for that slot then controls the new sound.
    return s_slot[0];
}

void cSe::PlayOneShot(eSeId id) { PlayOneShot(getAssetPath(id)); }
void cSe::PlayOneShot(const std::string& seAssetPath) { PlayOneShot(getClip(seAssetPath)); }

void cSe::PlayOneShot(const Obj<AudioClip>& clip) {
    if (clip == nullptr || s_oneShot == nullptr)
        return;
    // A repeat still starts, at volume 0.
    s_oneShot->playOneShot(clip, isOverPlay(clip) ? 0.0f : 1.0f);
}

Ref<cSePlayer> cSe::PlaySlot(eSeId id, bool loop, float pitch) { return PlaySlot(getAssetPath(id), loop, pitch); }
Ref<cSePlayer> cSe::PlaySlot(const std::string& seAssetPath, bool loop, float pitch) {
    return PlaySlot(getClip(seAssetPath), loop, pitch);
}

Ref<cSePlayer> cSe::PlaySlot(const Obj<AudioClip>& clip, bool loop, float pitch) {
    if (clip == nullptr || s_oneShot == nullptr)
        return nullptr;
    Ref<cSePlayer> player = getPlayerForPlay();
    player->set_pitch(pitch);
    player->play(clip, loop, isOverPlay(clip) ? 0.0f : 1.0f);
    addPlayer(player);
    // The handle is the pooled player itself, so once this sound has ended it may come to stand
    // for a later one.
    return player;
}

void cSe::PlayOneShot(const Obj<GameObject>& obj, eSeId id) { PlayOneShot(obj, getAssetPath(id)); }
void cSe::PlayOneShot(const Obj<GameObject>& obj, const std::string& seAssetPath) {
    PlayOneShot(obj, getClip(seAssetPath));
}

void cSe::PlayOneShot(const Obj<GameObject>& obj, const Obj<AudioClip>& clip) {
    if (clip == nullptr)
        return;
    Obj<AudioSource> audio = getAudioSource(obj);
    if (audio == nullptr)
        return;
    // Each call makes a new player around the object's source, so addPlayer's search does not
    // merge two plays on one object.
    Ref<cSePlayer> player = MakeRef<cSePlayer>(audio);
    player->playOneShot(clip, isOverPlay(clip) ? 0.0f : audio->volume());
    addPlayer(player);
}

Obj<AudioSource> cSe::PlayAtObj(const Obj<GameObject>& obj, eSeId id, bool loop, float pitch) {
    return PlayAtObj(obj, getAssetPath(id), loop, pitch);
}
Obj<AudioSource> cSe::PlayAtObj(const Obj<GameObject>& obj, const std::string& seAssetPath, bool loop, float pitch) {
    return PlayAtObj(obj, getClip(seAssetPath), loop, pitch);
}

Obj<AudioSource> cSe::PlayAtObj(const Obj<GameObject>& obj, const Obj<AudioClip>& clip, bool loop, float pitch) {
    // Fetched before the clip is tested, because the source is the answer even when nothing plays.
    Obj<AudioSource> audio = getAudioSource(obj);
    if (clip == nullptr || audio == nullptr)
        return audio;
    float factor = 1.0f;
    // Reached only when the name was already played this frame. If this source is running that
    // clip, restarting it at volume 0 would cut off the audible sound; on another object the
    // repeat starts silent. A clip still running from an earlier frame is started afresh.
    if (isOverPlay(clip)) {
        // The same sound is already running on this object: leave it.
        Obj<AudioClip> current = audio->clip();
        if (audio->isPlaying() && current != nullptr && current->name() == clip->name())
            return audio;
        factor = 0.0f;
    }
    Ref<cSePlayer> player = MakeRef<cSePlayer>(audio);
    player->set_pitch(pitch);
    player->play(clip, loop, factor);
    addPlayer(player);
    return audio;
}

Ref<cSePlayer> cSe::Play(const Obj<AudioSource>& audio) {
    if (audio == nullptr)
        return nullptr;
    Ref<cSePlayer> player = MakeRef<cSePlayer>(audio);
    // Restarts the source with its own clip and loop, and takes its present volume as the player's
    // factor: 0.5 under a service volume of 0.8 sounds at 0.4.
    player->play(audio->clip(), audio->loop(), audio->volume());
    addPlayer(player);
    return player;
}

void cSe::deletePass() {
    // Players are gathered in s_delete first and erased here, because erasing from s_active inside
    // the loop that walks it would invalidate that loop's iterators.
    for (const Ref<cSePlayer>& p : s_delete)
        s_active.erase(std::remove(s_active.begin(), s_active.end(), p), s_active.end());
    s_delete.clear();
}

void cSe::Update() {
    // Paused players are not playing but still count as available, so they stay listed and can be
    // resumed.
    for (const Ref<cSePlayer>& p : s_active)
        if (!p->isAvail())
            s_delete.push_back(p);
    deletePass();
    s_clip.clear();
}

// The argument reads in reverse of the name: true resumes, false pauses.
void cSe::PauseAll(bool release) {
    if (release)
        pauseExit();
    else
        pauseEnter();
}

void cSe::pauseEnter() {
    // A second pass would find the paused players not playing and drop them from s_active, so they
    // would never be resumed.
    if (s_pauseFlag)
        return;
    for (const Ref<cSePlayer>& p : s_active) {
        if (p->isPlaying())
            p->pause();
        else
            s_delete.push_back(p);
    }
    deletePass();
    s_pauseFlag = true;
}

void cSe::pauseExit() {
    if (!s_pauseFlag)
        return;
    // Only players marked by the pause are resumed; one started while the service was paused is
    // left as it is.
    for (const Ref<cSePlayer>& p : s_active)
        if (p->isPause())
            p->play();
    s_pauseFlag = false;
}

void cSe::StopAll() {
    if (s_oneShot == nullptr)
        return;
    // The shared source is not in s_active, so it is stopped on its own.
    if (s_oneShot->audio() != nullptr)
        s_oneShot->audio()->Stop();
    for (const Ref<cSePlayer>& p : s_active)
        p->Stop();
    s_active.clear();
    // With the list emptied there is nothing to resume, and clearing the flag lets the next pause
    // take effect.
    s_pauseFlag = false;
}

} // namespace Tovrin1::Sys

// ---- mbSePlayer ----

using TavroEngine::AudioSource;

// Looked up on each call, not cached; the methods below use the result without a null test and
// rely on Awake having added a source.
Obj<AudioSource> mbSePlayer::source() { return GetComponent<AudioSource>(); }

void mbSePlayer::Awake() {
    Obj<AudioSource> audio = source();
    // A source already on the object is reused, but its pitch, volume and pan are reset all the
    // same.
    if (audio == nullptr)
        audio = gameObject()->AddComponent<AudioSource>();
    audio->set_pitch(1.0f);
    audio->set_volume(1.0f);
    audio->set_pan(0.0f);
    audio->set_playOnAwake(false);
    audio->set_ignoreListenerPause(false);
    audio->set_ignoreListenerVolume(false);
}

void mbSePlayer::Play(const Obj<TavroEngine::AudioClip>& clip, bool loop, float pitch, float volume) {
    Obj<AudioSource> audio = source();
    audio->set_clip(clip);
    audio->set_loop(loop);
    audio->set_pitch(pitch);
    // The volume goes to the source as given, with no clamping in this method.
    audio->set_volume(volume);
    audio->Play();
}

// Destroys the whole game object, not just this component or its source.
void mbSePlayer::DestroyObj() { TavroEngine::Object::Destroy(gameObject()); }
void mbSePlayer::Stop() { source()->Stop(); }
bool mbSePlayer::isPlaying() { return source()->isPlaying(); }
float mbSePlayer::pitch() { return source()->pitch(); }
void mbSePlayer::set_pitch(float value) { source()->set_pitch(value); }
float mbSePlayer::volume() { return source()->volume(); }
void mbSePlayer::set_volume(float value) { source()->set_volume(value); }

TAVRO_REGISTER_SCRIPT_CLASS(mbSePlayer, "", "Tovrin1.dll") {}
