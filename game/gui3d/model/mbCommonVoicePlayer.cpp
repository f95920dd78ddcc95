/*
 * Update times in m_timer how long a touch stays on the collider, and the first frame without it
 * decides whether that was a tap. Play then draws from the list gathered in Start. m_playingAudio
 * blocks further lines until updateTouch sees that source stopped.
 */
#include "game/gui3d/model/mbCommonVoicePlayer.h"

#include "engine/audio/api/Audio.h"
#include "engine/render/api/CameraApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Random.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/data/util/Logger.h"
#include "game/gui3d/model/mbCommonModelBase.h"
#include "game/sys/cInput.h"
#include "game/sys/cSe.h"
#include "platform/runtime/ScriptClassBuilder.h"

using namespace TavroEngine;

TAVRO_REGISTER_SCRIPT_CLASS(mbCommonVoicePlayer, "", "Tovrin1.dll") {
    klass.Fields<&mbCommonVoicePlayer::m_voiceTranses, &mbCommonVoicePlayer::m_playingAudio,
                 &mbCommonVoicePlayer::m_touch, &mbCommonVoicePlayer::m_camera, &mbCommonVoicePlayer::m_timer,
                 &mbCommonVoicePlayer::m_beforeTouchF, &mbCommonVoicePlayer::beforePlayNumber>();
}

void mbCommonVoicePlayer::Start() {
    // Gathered once, so voice objects added or activated later are not drawn.
    m_voiceTranses = GetComponentsInChildren<Transform>(false);
}

void mbCommonVoicePlayer::updateTouch() {
    if (mbCommonModelBase::TouchesCovered())
        return;
    if (m_playingAudio != nullptr && !m_playingAudio->isPlaying())
        m_playingAudio = nullptr;
    Vector3 pos;
    if (Tovrin1::Sys::cInput::GetTouch(pos) && mbCommonModelBase::HitsThrough(m_camera, m_touch, pos)) {
        m_timer += Time::deltaTime();
        m_beforeTouchF = true;
        return;
    }
    // Four touched frames of 0.05 s add up to 0.2 and play a line; four of 0.1 s make 0.4 and do
    // not.
    if (m_beforeTouchF && m_timer < 0.3f)
        Play();
    m_timer = 0;
    m_beforeTouchF = false;
}

void mbCommonVoicePlayer::Play() {
    if (m_playingAudio != nullptr)
        return;
    const int32_t entries = m_voiceTranses != nullptr ? m_voiceTranses->Length() : 0;
    if (entries < 2)
        return; // no voice object
    // A single line is played every time: drawing again until it differs would never end.
    int32_t i = 1;
    // Index 0 is the player's own transform and the upper bound is exclusive: 4 entries give 1 to
    // 3. The initial -1 rules out no line.
    if (entries > 2)
        do
            i = Random::Range(1, entries);
        while (i == beforePlayNumber);
    Obj<GameObject> voice = (*m_voiceTranses)[i]->gameObject();
    m_playingAudio = voice->GetComponent<AudioSource>();
    if (m_playingAudio == nullptr) {
        Logger::error("AudioSource not found : " + voice->name().ToUTF8());
        return;
    }
    // Recorded only once a source was found, so a failed draw does not count as the last line.
    beforePlayNumber = i;
    Tovrin1::Sys::cSe::PlayOneShot(voice, m_playingAudio->clip());
}
