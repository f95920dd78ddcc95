/*
 * Plays background music through two players that take turns, so one piece can fade out while the
 * next comes in; each player has two audio sources, one for an intro and one for the loop after
 * it. Play starts a piece at once or, while its asset bundle is not registered, parks the request
 * until Update finds it there. Update also moves delays and fades, so it has to be called each
 * frame. Bundles of stopped pieces are only queued; Unload releases them. Init must come first.
 */
#include "game/sys/cBgm.h"

#include "engine/audio/api/Audio.h"
#include "engine/script/api/Application.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Resources.h"
#include "engine/script/api/Time.h"
#include "game/data/session/GameSetting.h"
#include "game/sys/cDebug.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cResources.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cmath>

namespace Tovrin1::Sys {

using TavroEngine::AudioClip;
using TavroEngine::AudioSource;

namespace {

std::string BgmUtf8(const System::String& s) { return s.IsNull() ? std::string() : s.ToUTF8(); }

bool BgmBundlesIncluded() {
    return Tovrin1_Debug::cDebugSetting::assetBundleFrom() == Tovrin1_Debug::eAssetBundleFrom::INCLUSION;
}

} // namespace

// ---- cBgmPlayer ----

cBgmPlayer::cBgmPlayer(Obj<AudioSource> audio0, Obj<AudioSource> audio1)
    : m_audio0(std::move(audio0)), m_audio1(std::move(audio1)) {}

// Pieces are compared by spec object, not by name. A piece that is fading out still counts as
// held, so asking for it again turns it back up; one in PLAY_DELAY does not, as its clips have not
// started.
bool cBgmPlayer::holds(const Ref<cBgmSpec>& spec) const {
    if (m_spec.Get() != spec.Get())
        return false;
    return m_stat == eStat::PLAY_FADEIN || m_stat == eStat::PLAY || m_stat == eStat::STOP_FADEOUT ||
           m_stat == eStat::DUCKING_FADE || m_stat == eStat::DUCKING;
}

void cBgmPlayer::fadeinPlay(const Ref<cBgmSpec>& spec, float fadein) {
    if (holds(spec)) {
        playFade(fadein);
        return;
    }
    if (m_spec.Get() != spec.Get()) {
        // _stop needs the old spec to release its clips or bundle and then clears m_spec, so the
        // new one is set after it.
        _stop();
        m_spec = spec;
    }
    // playFade goes first: playNow sets m_loopDelay to 1, and _play then shortens it for pieces
    // with a loop part. The other way round, playNow would overwrite the shorter value.
    playFade(fadein);
    _play();
}

void cBgmPlayer::delayPlay(const Ref<cBgmSpec>& spec, float delay) {
    if (holds(spec)) {
        // The same piece again: back to full level within half a second, without a restart.
        m_distVolume = 1.0f;
        m_speedVolume = 2.0f;
        m_stat = eStat::PLAY_FADEIN;
        return;
    }
    if (m_spec.Get() != spec.Get()) {
        _stop();
        m_spec = spec;
    }
    if (delay > 0) {
        m_delay = delay;
        m_stat = eStat::PLAY_DELAY;
    } else {
        playNow();
        _play();
    }
}

// The speed is measured over the full volume range: a fadein of 2 gives 0.5 a second, so a start
// from level 0.5 takes only one second.
void cBgmPlayer::playFade(float fadein) {
    if (fadein > 0) {
        m_distVolume = 1.0f;
        m_speedVolume = 1.0f / fadein;
        m_stat = eStat::PLAY_FADEIN;
    } else {
        playNow();
    }
}

void cBgmPlayer::playNow() {
    m_nowVolume = 1.0f;
    m_stat = eStat::PLAY;
    m_loopDelay = 1.0f;
    changeVolume();
}

void cBgmPlayer::_play() {
    if (m_spec == nullptr)
        return;
    const bool bundle = m_spec->isAssetBundle();
    m_clip0 = cBgm::getClip(m_spec->clip0, bundle);
    m_clip1 = System::String::IsNullOrEmpty(m_spec->clip1) ? Obj<AudioClip>() : cBgm::getClip(m_spec->clip1, bundle);
    if (m_clip0 == nullptr)
        return;
    if (m_clip1 != nullptr) {
        // The loop part starts just before the intro ends; title music gives it a longer head start.
        float lead = 0.1f;
        if (BgmUtf8(m_clip0->name()).find("bgm_title") != std::string::npos)
            lead += cBgm::TITLE_W;
        m_audio1->set_clip(m_clip1);
        m_audio1->set_loop(true);
        m_audio1->PlayDelayed(m_clip0->length() - lead);
        // Kept silent for a few frames so that a late start is never heard over the intro's tail.
        const int32_t fps = TavroEngine::Application::targetFrameRate();
        // At 30 frames a second this is 0.1 s; at 10 the 0.3 s are capped at 0.2 s.
        m_loopDelay = fps > 0 ? std::min(0.2f, 3.0f / float(fps)) : 0.2f;
        m_audio0->set_clip(m_clip0);
        m_audio0->set_loop(false);
        m_audio0->Play();
    } else {
        m_audio0->set_clip(m_clip0);
        m_audio0->set_loop(true);
        m_audio0->Play();
        m_audio1->Stop();
    }
}

void cBgmPlayer::stop() {
    if (m_spec == nullptr)
        return;
    if (m_spec->fout <= 0)
        _stop();
    else
        fadeOutOver(m_spec->fout);
}

void cBgmPlayer::stop(float fadeout) {
    if (fadeout <= 0)
        _stop();
    else
        fadeOutOver(fadeout);
}

void cBgmPlayer::fadeOutOver(float span) {
    m_distVolume = 0;
    m_speedVolume = 1.0f / span;
    m_stat = eStat::STOP_FADEOUT;
}

// Sources stop before their clips are unloaded, and m_spec is cleared last because it tells which
// release applies. A bundle is only queued by name, as its piece may be wanted again before Unload
// runs; other clips are unloaded here. A second call finds no spec and releases nothing.
void cBgmPlayer::_stop() {
    if (m_audio0 != nullptr)
        m_audio0->Stop();
    if (m_audio1 != nullptr)
        m_audio1->Stop();
    if (m_spec != nullptr) {
        if (m_spec->isAssetBundle()) {
            cBgm::AddUnload(BgmUtf8(m_spec->abName));
        } else {
            if (m_clip0 != nullptr)
                TavroEngine::Resources::UnloadAsset(m_clip0);
            if (m_clip1 != nullptr)
                TavroEngine::Resources::UnloadAsset(m_clip1);
        }
    }
    m_clip0 = nullptr;
    m_clip1 = nullptr;
    if (m_audio0 != nullptr)
        m_audio0->set_clip(nullptr);
    if (m_audio1 != nullptr)
        m_audio1->set_clip(nullptr);
    m_stat = eStat::NONE;
    m_nowVolume = 0;
    m_spec = nullptr;
}

// A volume of 1 returns to normal play and one between 0 and 1 holds that level, but 0 ends the
// piece, since update calls _stop when a fade reaches 0.
void cBgmPlayer::ducking(float volume, float span) { fadeStart(m_nowVolume, volume, span); }

void cBgmPlayer::fadeStart(float startVolume, float distVolume, float span_sec) {
    m_distVolume = distVolume;
    // Unlike the other fades, this one takes the whole span from any level: 1.0 to 0.3 in 0.5 s
    // gives a speed of 1.4. A span of 0 uses 1000, which arrives at the next update that is a
    // millisecond or longer.
    m_speedVolume = span_sec > 0 ? std::fabs(distVolume - startVolume) / span_sec : 1000.0f;
    m_stat = eStat::DUCKING_FADE;
}

void cBgmPlayer::update() {
    // Unscaled time lets fades and delays go on while game time is slowed or stopped.
    const float dt = TavroEngine::Time::unscaledDeltaTime();
    switch (m_stat) {
    case eStat::PLAY_DELAY:
        m_delay -= dt;
        if (m_delay < 0) {
            playNow();
            _play();
        }
        break;
    case eStat::PLAY_FADEIN:
    case eStat::STOP_FADEOUT:
    case eStat::DUCKING_FADE: {
        const float step = dt * m_speedVolume;
        if (m_nowVolume < m_distVolume)
            m_nowVolume = std::min(m_distVolume, m_nowVolume + step);
        else
            m_nowVolume = std::max(m_distVolume, m_nowVolume - step);
        changeVolume();
        // The exact comparison works because min and max above assign the target itself on the
        // last step.
        if (m_nowVolume == m_distVolume) {
            if (m_distVolume == 0)
                _stop();
            else if (m_distVolume == 1.0f)
                m_stat = eStat::PLAY;
            else
                m_stat = eStat::DUCKING;
        }
        break;
    }
    case eStat::PLAY:
        // m_loopDelay runs down only in this state; when it ends, one changeVolume call makes the
        // loop source audible, as update sets no other volumes during PLAY.
        if (m_loopDelay > 0) {
            m_loopDelay -= dt;
            if (m_loopDelay <= 0)
                changeVolume();
        }
        break;
    case eStat::NONE:
    case eStat::DUCKING:
        break;
    }
}

float cBgmPlayer::getRealVolume() const { return cBgm::volume() * m_nowVolume; }

void cBgmPlayer::changeVolume() {
    const float real = getRealVolume();
    if (m_audio0 != nullptr)
        m_audio0->set_volume(real);
    if (m_audio1 != nullptr)
        m_audio1->set_volume(m_loopDelay > 0 ? 0.0f : real);
}

bool cBgmPlayer::isPlaying() {
    return (m_audio0 != nullptr && m_audio0->isPlaying()) || (m_audio1 != nullptr && m_audio1->isPlaying());
}

bool cBgmPlayer::isAvail() { return isPlaying() || m_stat == eStat::PLAY_DELAY; }

System::String cBgmPlayer::ToString() const {
    if (m_spec != nullptr)
        for (const System::String* s : {&m_spec->abName, &m_spec->clip0, &m_spec->clip1})
            if (!System::String::IsNullOrEmpty(*s))
                return *s;
    return System::String(u"nullSpec");
}

// ---- cBgm ----

void cBgm::Init(const Obj<TavroEngine::GameObject>& obj) {
    if (TavroEngine::Application::targetFrameRate() < 0)
        TavroEngine::Application::set_targetFrameRate(30);
    TavroEngine::Object::DontDestroyOnLoad(obj);
    Ref<System::Array<Obj<AudioSource>>> sources = AddAudioSource(obj, 4);
    s_player[0] = MakeRef<cBgmPlayer>((*sources)[0], (*sources)[1]);
    s_player[1] = MakeRef<cBgmPlayer>((*sources)[2], (*sources)[3]);
    s_playerIndex = 0;
    setVolumePercent(GameSetting::BgmVolume());
    s_load.clear();
    s_unload.clear();
    s_tmp.clear();
    s_specToPlay = nullptr;
    Obj<cBgmSpecObject> table =
        TavroEngine::Resources::Load(System::String(u"Param/BgmSpecObject")).As<cBgmSpecObject>();
    Tovrin1_Debug::cDebug::Assert(table != nullptr, "no BgmSpecObject");
    if (table == nullptr) {
        s_bgmSpec = nullptr;
        return;
    }
    s_resLocation1 = getDir(table->m_resourceDir1);
    s_resLocation2 = getDir(table->m_resourceDir2);
    s_bgmSpec = table->m_spec;
    if (s_bgmSpec != nullptr)
        for (const Ref<cBgmSpec>& spec : *s_bgmSpec)
            if (spec != nullptr && System::String::IsNullOrEmpty(spec->abName))
                spec->abName = System::String();
}

// Back to the state before Init, apart from s_volume, which is kept: with no players, Play, Stop,
// Ducking and Update do nothing until Init runs again.
void cBgm::Reset() {
    for (Ref<cBgmPlayer>& p : s_player)
        p = nullptr;
    s_playerIndex = 0;
    s_load.clear();
    s_unload.clear();
    s_tmp.clear();
    s_specToPlay = nullptr;
    s_bgmSpec = nullptr;
    s_resLocation1 = "Sound/Bgm/";
    s_resLocation2 = "Assets/ABResources/Sound/Bgm/";
}

Ref<cBgmPlayer> cBgm::player(int32_t index) {
    return index >= 0 && index < PLAYER_SIZE ? s_player[index] : Ref<cBgmPlayer>();
}

std::string cBgm::getDir(const System::String& dir) {
    std::string text = BgmUtf8(dir);
    if (text.empty() || text.back() != '/')
        text += '/';
    return text;
}

// Ids count from 1: id 1 is element 0, and with 10 entries both 0 and 11 give null. Callers must
// expect null for an empty table entry too.
Ref<cBgmSpec> cBgm::getSpec(eBgmId bgmId) {
    const int32_t id = int32_t(bgmId);
    if (s_bgmSpec == nullptr || id < 1 || id > s_bgmSpec->Length())
        return nullptr;
    return (*s_bgmSpec)[id - 1];
}

std::string cBgm::getAssetBundleName(eBgmId bgmId) {
    Ref<cBgmSpec> spec = getSpec(bgmId);
    return spec != nullptr ? BgmUtf8(spec->abName) : std::string();
}

// The players are told at once, because one in steady PLAY would otherwise keep the old level
// until its next fade.
void cBgm::set_volume(float value) {
    s_volume = std::clamp(value, 0.0f, 1.0f);
    for (Ref<cBgmPlayer>& p : s_player)
        if (p != nullptr)
            p->changeVolume();
}

void cBgm::Play(eBgmId bgmId, float span, bool crossFade) {
    Ref<cBgmSpec> spec = getSpec(bgmId);
    if (spec == nullptr || s_player[0] == nullptr)
        return;
    if (spec->isAssetBundle() && !BgmBundlesIncluded()) {
        const std::string name = BgmUtf8(spec->abName);
        if (!cResources::IsRegistAssetBundle(name)) {
            cResources::RegistAssetBundleLoad(name);
            if (std::find(s_load.begin(), s_load.end(), name) == s_load.end())
                s_load.push_back(name);
            // Only one request can wait. A newer one replaces it, while the older bundle's name
            // stays in s_load, so that Update can queue that bundle for release once it is
            // registered.
            s_specToPlay = spec;
            s_spanToPlay = span;
            s_crossFade = crossFade;
            return;
        }
    }
    // Drops a request still waiting for its bundle, which would otherwise cut in on this piece
    // when the bundle arrives.
    s_specToPlay = nullptr;
    _play(spec, span, crossFade);
}

void cBgm::_play(const Ref<cBgmSpec>& spec, float span, bool crossFade) {
    // Takes the other player, unless one already has this piece; using that one keeps the piece
    // from sounding twice.
    s_playerIndex = revPlayerIndex();
    if (s_player[0]->spec().Get() == spec.Get())
        s_playerIndex = 0;
    if (s_player[1]->spec().Get() == spec.Get())
        s_playerIndex = 1;
    cBgmPlayer& next = *s_player[s_playerIndex];
    cBgmPlayer& prev = *s_player[revPlayerIndex()];
    // With a span of 2, a cross-fade lowers the old piece and raises the new one in the same two
    // seconds; without it the old piece fades first and the new one then starts at full level. If
    // the other player is silent, the new piece starts at once.
    if (crossFade) {
        prev.stop(span);
        next.fadeinPlay(spec, span);
    } else if (prev.isPlaying()) {
        prev.stop(span);
        next.delayPlay(spec, span);
    } else {
        prev.stop();
        next.delayPlay(spec, 0);
    }
}

// The name is not put in s_load, so Update neither starts the piece nor queues its bundle for
// release.
void cBgm::Preload(eBgmId bgmId) {
    const std::string name = getAssetBundleName(bgmId);
    if (name.empty() || BgmBundlesIncluded())
        return;
    if (!cResources::IsRegistAssetBundle(name))
        cResources::RegistAssetBundleLoad(name);
}

// Also true when there is nothing to wait for: an unknown id, a piece without a bundle, or bundles
// set to INCLUSION.
bool cBgm::IsPreloaded(eBgmId bgmId) {
    const std::string name = getAssetBundleName(bgmId);
    if (name.empty() || BgmBundlesIncluded())
        return true;
    return cResources::IsRegistAssetBundle(name);
}

void cBgm::Stop() {
    if (s_player[s_playerIndex] != nullptr)
        s_player[s_playerIndex]->stop();
}

void cBgm::Stop(float fade_span) {
    if (s_player[s_playerIndex] != nullptr)
        s_player[s_playerIndex]->stop(fade_span);
}

bool cBgm::isPlaying() { return s_player[s_playerIndex] != nullptr && s_player[s_playerIndex]->isPlaying(); }

bool cBgm::isComing() {
    return s_specToPlay != nullptr || (s_player[s_playerIndex] != nullptr && s_player[s_playerIndex]->isAvail());
}

void cBgm::Ducking(float volume, float fade_span) {
    if (isPlaying())
        s_player[s_playerIndex]->ducking(volume, fade_span);
}

void cBgm::Update() {
    if (s_player[0] == nullptr)
        return;
    s_player[0]->update();
    s_player[1]->update();
    s_tmp.clear();
    for (const std::string& name : s_load) {
        if (!cResources::IsRegistAssetBundle(name))
            continue;
        if (s_specToPlay != nullptr && BgmUtf8(s_specToPlay->abName) == name) {
            // The request is taken out before _play, so it is started only once.
            Ref<cBgmSpec> spec = std::move(s_specToPlay);
            s_specToPlay = nullptr;
            _play(spec, s_spanToPlay, s_crossFade);
        } else {
            // Nobody waits for it any more (a newer request replaced it): released at the next pass.
            AddUnload(name);
        }
        s_tmp.push_back(name);
    }
    for (const std::string& name : s_tmp)
        s_load.erase(std::remove(s_load.begin(), s_load.end(), name), s_load.end());
}

void cBgm::AddUnload(const std::string& abName) {
    if (std::find(s_unload.begin(), s_unload.end(), abName) == s_unload.end())
        s_unload.push_back(abName);
}

// A queued bundle may be in use again if its piece was restarted, so bundles of players that sound
// or wait in PLAY_DELAY are kept. Their names leave the queue as well; _stop adds them again when
// the piece ends.
void cBgm::Unload() {
    std::vector<std::string> inUse;
    for (Ref<cBgmPlayer>& p : s_player) {
        if (p == nullptr || p->spec() == nullptr || !p->spec()->isAssetBundle())
            continue;
        if (p->isPlaying() || p->stat() == cBgmPlayer::eStat::PLAY_DELAY)
            inUse.push_back(BgmUtf8(p->spec()->abName));
    }
    for (const std::string& name : s_unload)
        if (std::find(inUse.begin(), inUse.end(), name) == inUse.end())
            cResources::RemoveAssetBundle(name);
    s_unload.clear();
}

// Only missing sources are added: with one present and four wanted, three are new. The search is
// repeated because the first result does not contain them.
Ref<System::Array<Obj<AudioSource>>> cBgm::AddAudioSource(const Obj<TavroEngine::GameObject>& obj, int32_t num) {
    Ref<System::Array<Obj<AudioSource>>> found = obj->GetComponentsInChildren<AudioSource>(false);
    const int32_t have = found != nullptr ? found->Length() : 0;
    if (have >= num)
        return found;
    for (int32_t i = have; i < num; ++i)
        obj->AddComponent<AudioSource>();
    return obj->GetComponentsInChildren<AudioSource>(false);
}

// Bundled clips are looked up by asset path with extension, the others by a path without one: with
// the default folders, a clip named a is Assets/ABResources/Sound/Bgm/a.wav or Sound/Bgm/a.
Obj<AudioClip> cBgm::getClip(const System::String& name, bool isAssetBundle) {
    const std::string path =
        isAssetBundle ? s_resLocation2 + BgmUtf8(name) + ".wav" : s_resLocation1 + BgmUtf8(name);
    return cResources::Load(path).As<AudioClip>();
}

TAVRO_REGISTER_SCRIPT_CLASS(cBgmSpec, "Tovrin1.Sys", "Tovrin1.dll") {
    klass.Flags(kClassSerializable);
    klass.Field<&cBgmSpec::abName>();
    klass.Field<&cBgmSpec::clip0>();
    klass.Field<&cBgmSpec::clip1>();
    klass.Field<&cBgmSpec::fin>();
    klass.Field<&cBgmSpec::fout>();
}

TAVRO_REGISTER_SCRIPT_CLASS(cBgmSpecObject, "Tovrin1.Sys", "Tovrin1.dll") {
    klass.Field<&cBgmSpecObject::m_resourceDir1>();
    klass.Field<&cBgmSpecObject::m_resourceDir2>();
    // The order is the numbering: element n - 1 belongs to id n, so inserting an entry renumbers
    // the pieces after it.
    klass.Field<&cBgmSpecObject::m_spec>();
}

} // namespace Tovrin1::Sys
