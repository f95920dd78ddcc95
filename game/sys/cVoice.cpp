/*
 * Plays voice lines by looking up the clip's name in the voice table, taking the character from
 * the row found, and choosing a player for that character. A player remembers the row of its line
 * and reports the character only while it is playing or held, so the choice of player, Stop and
 * IsPlaying all rest on that report. Volume has two levels, one per player and one for the
 * service, multiplied whenever either changes. Init creates all the players together, which is why
 * a test of player 0 stands for the whole set.
 */
#include "game/sys/cVoice.h"

#include "engine/audio/api/Audio.h"
#include "engine/core/log/Log.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Random.h"
#include "engine/script/api/Resources.h"
#include "game/data/session/GameSetting.h"
#include "game/sys/cBgm.h"
#include "game/sys/cDebug.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>

namespace Tovrin1::Sys {

using TavroEngine::AudioClip;
using TavroEngine::AudioSource;

namespace {
std::string VoiceClipName(const Obj<AudioClip>& clip) { return clip->name().ToUTF8(); }
} // namespace

// ---- cVoicePlayer ----

bool cVoicePlayer::isPlaying() { return m_audio != nullptr && m_audio->isPlaying(); }

// A player at 0.5 under a service volume of 0.8 sounds at 0.4.
float cVoicePlayer::getRealVolume() const { return m_volume * cVoice::volume(); }

void cVoicePlayer::changeVolume() {
    if (m_audio != nullptr)
        m_audio->set_volume(getRealVolume());
}

// The row is stored with the clip so that chara and name speak of the new line at once. The volume
// is applied before the start, so the line does not begin at an older level.
void cVoicePlayer::play(const Obj<AudioClip>& clip, const Ref<cVoiceSpec>& spec) {
    m_audio->set_clip(clip);
    m_spec = spec;
    changeVolume();
    m_audio->Play();
    m_pause = false;
}

// Clearing the pause flag makes isAvail false once the source has stopped, so a held line that is
// stopped gives up its character and is not resumed later.
void cVoicePlayer::stop() {
    if (m_audio != nullptr)
        m_audio->Stop();
    m_pause = false;
}

// The row stays in m_spec after a line has ended, so isAvail decides whether it still counts.
int32_t cVoicePlayer::chara() { return m_spec != nullptr && isAvail() ? m_spec->chara : -1; }

std::string cVoicePlayer::name() {
    return m_spec != nullptr && isAvail() && !m_spec->name.IsNull() ? m_spec->name.ToUTF8() : std::string();
}

void cVoicePlayer::pause() {
    if (m_audio != nullptr)
        m_audio->Pause();
    m_pause = true;
}

// Resumes the clip the source already has, without touching the row or the volume.
void cVoicePlayer::play() {
    if (m_audio != nullptr)
        m_audio->Play();
    m_pause = false;
}

float cVoicePlayer::pitch() { return m_audio->pitch(); }
void cVoicePlayer::set_pitch(float value) { m_audio->set_pitch(value); }
float cVoicePlayer::pan() { return m_audio->pan(); }
void cVoicePlayer::set_pan(float value) { m_audio->set_pan(value); }

void cVoicePlayer::set_volume(float value) {
    m_volume = std::clamp(value, 0.0f, 1.0f);
    changeVolume();
}

// ---- cVoice ----

Obj<TavroEngine::GameObject> cVoice::CreatePlayerObject() {
    Obj<TavroEngine::GameObject> obj = TavroEngine::GameObject::Create(System::String(u"VoicePlayer"));
    TavroEngine::Object::DontDestroyOnLoad(obj);
    return obj;
}

void cVoice::Init(const Obj<TavroEngine::GameObject>& obj) {
    Ref<System::Array<Obj<AudioSource>>> sources = cBgm::AddAudioSource(obj, PLAYER_SIZE);
    for (int32_t i = 0; i < PLAYER_SIZE; ++i)
        s_player[i] = MakeRef<cVoicePlayer>((*sources)[i]);
    s_pauseFlag = false;
    // Comes after the players are made, so that the saved percentage reaches their sources as
    // well: 80 becomes 0.8.
    setVolumePercent(GameSetting::VoiceVolume());
    s_spec.clear();
    Obj<cVoiceSpecObject> table =
        TavroEngine::Resources::Load(System::String::FromUTF8(SPEC_PATH)).As<cVoiceSpecObject>();
    Tovrin1_Debug::cDebug::Assert(table != nullptr, "no VoiceSpecObject");
    // Without a table the players still work; every clip then falls back to character 0 in
    // getSpec.
    if (table == nullptr || table->m_spec == nullptr)
        return;
    for (const Ref<cVoiceSpec>& spec : *table->m_spec) {
        if (spec == nullptr)
            continue;
        const std::string name = spec->name.IsNull() ? std::string() : spec->name.ToUTF8();
        // A name listed twice would stop the whole table from loading: the first row stays, the other is reported.
        if (!s_spec.emplace(name, spec).second)
            WarningString(("cVoice: duplicate voice name \"" + name + "\" skipped").c_str());
    }
}

void cVoice::Reset() {
    for (Ref<cVoicePlayer>& p : s_player)
        p = nullptr;
    s_spec.clear();
    s_pauseFlag = false;
}

Ref<cVoicePlayer> cVoice::player(int32_t index) {
    return index >= 0 && index < PLAYER_SIZE ? s_player[index] : Ref<cVoicePlayer>();
}

// An unknown name gets a fresh default row, character 0 with an empty name, which is not added to
// the table. Callers can therefore use the result without a null check.
Ref<cVoiceSpec> cVoice::getSpec(const std::string& name) {
    auto it = s_spec.find(name);
    if (it != s_spec.end())
        return it->second;
    Ref<cVoiceSpec> none = MakeRef<cVoiceSpec>();
    none->name = System::String(u"");
    return none;
}

// Idle players report -1, so a real character number is found only on a player that is speaking or
// held.
Ref<cVoicePlayer> cVoice::getPlayer(int32_t chara) {
    for (const Ref<cVoicePlayer>& p : s_player)
        if (p != nullptr && p->chara() == chara)
            return p;
    return nullptr;
}

// Needs Init to have run. With character 3 on player 0 and player 1 idle, a new line of 3 goes to
// player 0 and a line of 5 to player 1; once both are busy with 3 and 5, a line of 7 takes player
// 0.
Ref<cVoicePlayer> cVoice::getPlayerForPlay(int32_t chara) {
    for (const Ref<cVoicePlayer>& p : s_player)
        if (p->chara() == chara)
            return p;
    for (const Ref<cVoicePlayer>& p : s_player)
        if (!p->isPlaying())
            return p;
    return s_player[0];
}

Ref<cVoicePlayer> cVoice::Play(const Obj<AudioClip>& clip) {
    if (clip == nullptr || s_player[0] == nullptr)
        return nullptr;
    Ref<cVoiceSpec> spec = getSpec(VoiceClipName(clip));
    Ref<cVoicePlayer> player = getPlayerForPlay(spec->chara);
    player->play(clip, spec);
    return player;
}

Ref<cVoicePlayer> cVoice::PlayRandom(const Ref<System::Array<Obj<AudioClip>>>& clip) {
    // An empty array has no index to draw, so it is turned away before the range is formed.
    if (clip == nullptr || clip->Length() == 0)
        return nullptr;
    // From 0 to the length - 1, the upper end excluded: with two or more clips the last one is never drawn, and a
    // single clip gives index 0 (the range of an empty span answers its start).
    const int32_t index = TavroEngine::Random::Range(int32_t(0), clip->Length() - 1);
    return Play((*clip)[index]);
}

void cVoice::Stop(const Obj<AudioClip>& clip) {
    if (clip == nullptr)
        return;
    const std::string name = VoiceClipName(clip);
    Ref<cVoicePlayer> p = getPlayer(getSpec(name)->chara);
    // The name is compared as well, so that a different line the character has begun since then is
    // not cut.
    if (p != nullptr && p->name() == name)
        p->stop();
}

void cVoice::Stop(int32_t chara) {
    if (Ref<cVoicePlayer> p = getPlayer(chara))
        p->stop();
}

void cVoice::Stop(const Ref<cVoicePlayer>& player) {
    if (player != nullptr)
        player->stop();
}

bool cVoice::IsPlaying(const Obj<AudioClip>& clip) {
    if (clip == nullptr)
        return false;
    // Asks about the character, not the clip: another line of the same character also answers
    // true.
    return IsPlaying(getSpec(VoiceClipName(clip))->chara);
}

bool cVoice::IsPlaying(int32_t chara) {
    Ref<cVoicePlayer> p = getPlayer(chara);
    return p != nullptr && p->isPlaying();
}

bool cVoice::IsPlaying(const Ref<cVoicePlayer>& player) { return player != nullptr && player->isPlaying(); }

// Players keep their own volume; only the product sent to their sources changes, also for lines
// already sounding.
void cVoice::set_volume(float value) {
    s_volume = std::clamp(value, 0.0f, 1.0f);
    for (const Ref<cVoicePlayer>& p : s_player)
        if (p != nullptr)
            p->changeVolume();
}

void cVoice::PauseAll(bool release) {
    if (release)
        pauseExit();
    else
        pauseEnter();
}

void cVoice::pauseEnter() {
    // The flag makes a second hold do nothing until the release.
    if (s_pauseFlag || s_player[0] == nullptr)
        return;
    // Only sounding players are marked as paused, so the release does not start an idle player's
    // old clip again.
    for (const Ref<cVoicePlayer>& p : s_player)
        if (p->isPlaying())
            p->pause();
    s_pauseFlag = true;
}

void cVoice::pauseExit() {
    if (!s_pauseFlag || s_player[0] == nullptr)
        return;
    // A player that was stopped or given a new line during the hold has lost its pause mark and is
    // left alone.
    for (const Ref<cVoicePlayer>& p : s_player)
        if (p->isPause())
            p->play();
    s_pauseFlag = false;
}

// Ends a hold too: with the flag cleared a later release does nothing, and the next hold works
// again.
void cVoice::StopAll() {
    if (s_player[0] == nullptr)
        return;
    for (const Ref<cVoicePlayer>& p : s_player)
        p->stop();
    s_pauseFlag = false;
}

// The row is a plain object inside the asset's array, not an asset itself, so it carries the
// serializable flag.
TAVRO_REGISTER_SCRIPT_CLASS(cVoiceSpec, "Tovrin1.Sys", "Tovrin1.dll") {
    klass.Flags(kClassSerializable);
    klass.Field<&cVoiceSpec::name>();
    klass.Field<&cVoiceSpec::chara>();
    klass.Field<&cVoiceSpec::ducking>();
}

TAVRO_REGISTER_SCRIPT_CLASS(cVoiceSpecObject, "Tovrin1.Sys", "Tovrin1.dll") {
    klass.Field<&cVoiceSpecObject::m_spec>();
}

} // namespace Tovrin1::Sys
