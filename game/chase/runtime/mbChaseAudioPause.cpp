/*
 * Pausing finds the sounding objects below a root, hangs one component on each and has it save and
 * mute that object's sources; resuming destroys the components, and their destruction restores the
 * volumes. The static m_Paused is shared by both calls, so it covers one root at a time.
 */
#include "game/chase/runtime/mbChaseAudioPause.h"

#include "engine/audio/api/Audio.h"
#include "engine/script/api/GameObject.h"
#include "game/sys/cSe.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cmath>

void mbChaseAudioPause::PauseSeAll(const Obj<TavroEngine::GameObject>& rootObj) {
    // A null root returns before m_Paused is set, so a later call with a real root can still
    // pause.
    if (m_Paused || rootObj == nullptr)
        return;
    std::vector<Obj<TavroEngine::GameObject>> found;
    const auto sources = rootObj->GetComponentsInChildren<TavroEngine::AudioSource>();
    for (int32_t i = 0; i < sources->Length(); ++i) {
        const Obj<TavroEngine::AudioSource> source = (*sources)[i];
        if (!source->isPlaying() && !source->loop())
            continue;
        const Obj<TavroEngine::GameObject> go = source->gameObject();
        // One component per object: a second on the same object would save the volumes the first
        // had already muted, and could give back 0.
        if (std::find(found.begin(), found.end(), go) == found.end())
            found.push_back(go);
    }
    for (const Obj<TavroEngine::GameObject>& go : found) {
        const Obj<mbChaseAudioPause> pause = go->AddComponent<mbChaseAudioPause>();
        // Called directly so that the mute takes effect within this call.
        pause->Start();
    }
    m_Paused = true;
}

void mbChaseAudioPause::ResumeSeAll(const Obj<TavroEngine::GameObject>& rootObj) {
    if (!m_Paused)
        return;
    if (rootObj != nullptr) {
        const auto pauses = rootObj->GetComponentsInChildren<mbChaseAudioPause>(true);
        for (int32_t i = 0; i < pauses->Length(); ++i)
            TavroEngine::Object::Destroy((*pauses)[i]);
    }
    // Cleared even when the root is null, otherwise no later pause could start.
    m_Paused = false;
}

void mbChaseAudioPause::Start() {
    // A repeated Start must not save again, because the sources are muted by now and zeros would
    // replace the volumes.
    if (m_volume != nullptr)
        return;
    const auto sources = GetComponents<TavroEngine::AudioSource>();
    if (sources->Length() > 0) {
        m_volume = MakeRef<System::Array<float>>(sources->Length());
        // Silent sources are saved too, which keeps index i of m_volume matched to source i.
        for (int32_t i = 0; i < sources->Length(); ++i)
            (*m_volume)[i] = (*sources)[i]->volume();
        for (int32_t i = 0; i < sources->Length(); ++i) {
            const Obj<TavroEngine::AudioSource> source = (*sources)[i];
            if (source->isPlaying() || source->loop())
                source->set_volume(0);
        }
    }
    seVol = Tovrin1::Sys::cSe::volume();
}

void mbChaseAudioPause::Update() {
    const float now = Tovrin1::Sys::cSe::volume();
    // seVol stays put on a small change, so slow drift adds up: from 0.500, 0.505 is ignored and
    // 0.511 is taken.
    if (std::fabs(seVol - now) < 0.01f)
        return;
    seVol = now;
    if (m_volume == nullptr) {
        Start();
        return;
    }
    const auto sources = GetComponents<TavroEngine::AudioSource>();
    const int32_t count = std::min<int32_t>(sources->Length(), m_volume->Length());
    for (int32_t i = 0; i < count; ++i)
        (*m_volume)[i] = (*sources)[i]->volume();
}

void mbChaseAudioPause::OnDestroy() {
    if (m_volume == nullptr)
        return;
    const auto sources = GetComponentsInChildren<TavroEngine::AudioSource>(true);
    // The search includes children, so it can find more sources than were saved: with 1 saved and
    // 3 found, only the first is written.
    const int32_t count = std::min<int32_t>(sources->Length(), m_volume->Length());
    for (int32_t i = 0; i < count; ++i)
        (*sources)[i]->set_volume((*m_volume)[i]);
}

TAVRO_REGISTER_SCRIPT_CLASS(mbChaseAudioPause, "", "Tovrin1.dll") {
    klass.Fields<&mbChaseAudioPause::m_volume, &mbChaseAudioPause::seVol>();
}
