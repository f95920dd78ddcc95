/*
 * Builds one announcement and plays it from the start delay to its own removal. CreateObj makes
 * the object, createObj prepares the hidden band and text, and Start launches displaySequence, a
 * coroutine that walks through the states and starts waitCycle beside it for the flowing phase.
 * Update measures each frame's real time into m_deltaTime_sec, and both coroutines count with that
 * value alone, so a zero there holds the whole presentation still. m_announceWaitEffectObj is also
 * the signal between the two coroutines: clearing it ends waitCycle.
 */
#include "game/chase/hud/mbChaseAnnounceMessage.h"

#include "engine/animation/api/AnimationApi.h"
#include "engine/audio/api/Audio.h"
#include "engine/core/log/Log.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/util/Logger.h"
#include "game/duel/cHorizontalBar.h"
#include "game/sys/Layers.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cLayout.h"
#include "game/sys/cMisc.h"
#include "game/sys/cPauseManager.h"
#include "game/sys/cResources.h"
#include "game/sys/cSe.h"
#include "game/sys/cTextObj.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>

namespace Tovrin1::Chase {

using TavroEngine::GameObject;
using TavroEngine::Vector3;

namespace {

// Gives null for a missing root as well as for a missing child, so the callers need just one check
// on the result.
Obj<GameObject> ChildNamed(const Obj<GameObject>& root, const char16_t* name) {
    if (root == nullptr)
        return nullptr;
    const Obj<TavroEngine::Transform> t = root->transform()->Find(System::String(name));
    return t != nullptr ? t->gameObject() : nullptr;
}

Obj<TavroEngine::Animation> AnimationOf(const Obj<GameObject>& obj) {
    return obj != nullptr ? obj->GetComponent<TavroEngine::Animation>() : nullptr;
}

// A part of the announcement at a point of the layout. The announcement itself carries the layout's scale, so the
// point is given as the part's world position (a layout point set as its local position would be scaled twice).
void Place(const Obj<GameObject>& part, Sys::eLayout anchor, float x, float y, float z) {
    // Without a layout the part keeps the position it already has.
    if (Sys::cLayout::instance() != nullptr)
        part->transform()->set_position(Sys::cLayout::instance()->GetPosition(anchor, x, y, z));
}

void PlayClip(const Obj<GameObject>& obj, const System::String& name) {
    if (const Obj<TavroEngine::Animation> anim = AnimationOf(obj); anim != nullptr)
        anim->Play(name);
}

} // namespace

const char* mbChaseAnnounceMessage::getAnnounceObjectName(eChaseAnnounceMessageType type) {
    return type == eChaseAnnounceMessageType::RAID_ENCOUNT || type == eChaseAnnounceMessageType::RAID_REPORT
               ? "RaidAnnouce"
               : "ChaseAnnounce";
}

// displaySequence later reads the prefab, delay, clips and receiver, so the prefab load and
// createObj both have to happen here, before Start runs.
Obj<GameObject> mbChaseAnnounceMessage::CreateObj(const System::String& text, float dispDelay_sec,
                                                  const Obj<cMakeMap>& makeMap, eChaseAnnounceMessageType announceType,
                                                  const Ref<cPostFinishedAnnounceReciever>& reciever) {
    const Obj<GameObject> obj = GameObject::Create(System::String::FromUTF8(getAnnounceObjectName(announceType)));
    obj->set_layer(Sys::eLayer::GUI3D);
    const Obj<mbChaseAnnounceMessage> view = obj->AddComponent<mbChaseAnnounceMessage>();
    view->m_announceEffectPrefab = Sys::cResources::Load(EFFECT_PATH).Cast<GameObject>();
    view->createObj(text, dispDelay_sec, announceType, reciever, makeMap);
    return obj;
}

void mbChaseAnnounceMessage::createObj(const System::String& text, float dispDelay_sec,
                                       eChaseAnnounceMessageType announceType,
                                       const Ref<cPostFinishedAnnounceReciever>& reciever,
                                       const Obj<cMakeMap>& makeMap) {
    const bool layout = Sys::cLayout::instance() != nullptr;
    const float scale = layout ? Sys::cLayout::instance()->guiScale() : 1.0f;
    // The root takes its scale before any part is placed: Place sets world positions, and scaling
    // the root afterwards would shift them.
    if (layout)
        Sys::cLayout::SetScale(transform());
    // Screen width in layout units: 1706 pixels at a scale of 2 give 853. A scale of zero or less
    // falls back to the design width instead of dividing by it.
    m_screenWidth = scale > 0 ? float(Sys::cScreen::width()) / scale : DESIGN_WIDTH;

    // The band: twice the design width, opened later from a zero height.
    m_bgWindow = Duel::cHorizontalBar::createHorizontalBar(Duel::eHorizontalBar::GrayPlate, 2 * DESIGN_WIDTH,
                                                           BACKGROUND_WINDOW_HEIGHT, Sys::eOriginIs::CENTER, 0);
    if (m_bgWindow == nullptr)
        m_bgWindow = GameObject::Create(System::String(u"AnnounceBand"));
    m_bgWindow->transform()->set_parent(transform());
    Place(m_bgWindow, Sys::eLayout::CENTER, 426, TEXT_DISPLAY_Y, BACKGROUND_WINDOW_DISPLAY_Z);
    m_bgWindow->transform()->set_localScale(Vector3(1, BACKGROUND_WINDOW_SCALE_Y, 1));
    // Sets x and y to 0 but keeps z, which is why the full scale, with z at 1, is written first.
    SetBandScale(0);
    m_bgWindow->SetActive(false);

    // The text, starting at the screen's right edge.
    m_textObjParent = GameObject::Create(System::String(u"textsParent"));
    m_textObjParent->transform()->set_parent(transform());
    // With no offset and no scale of its own, this parent leaves the text's local x in layout
    // units, the unit displaySequence moves it by.
    m_textObjParent->transform()->set_localPosition(Vector3(0, 0, 0));
    m_textObjParent->transform()->set_localScale(Vector3(1, 1, 1));
    Sys::cTextObj gen{Sys::cTextObjParam()};
    // The origin is the text's left end, so at x = m_screenWidth the whole text lies just beyond
    // the right edge.
    m_text = gen.GenerateObj(text, Sys::eOriginIs::LEFT_MIDDLE);
    if (m_text == nullptr)
        m_text = GameObject::Create(System::String(u"AnnounceText"));
    m_text->transform()->set_parent(m_textObjParent->transform());
    m_text->transform()->set_localScale(Vector3(1, 1, 1));
    Place(m_text, Sys::eLayout::LEFT, m_screenWidth, TEXT_DISPLAY_Y, TEXT_DISPLAY_Z);
    // Read from the generator after it has built the text; displaySequence needs the width to know
    // how far the text must travel to leave the screen.
    m_textPixelLength = gen.textWid();
    m_textObjParent->SetActive(false);

    m_displayDelay_s = dispDelay_sec;
    m_message = text.ToUTF8();
    m_postFinishReciever = reciever;
    m_makeMap = makeMap;
    // Slot 1 gets the encounter loop for RAID_ENCOUNT and the report loop for every other kind.
    // displaySequence tests both slots for null before playing them.
    m_audioClip = MakeRef<System::Array<Obj<TavroEngine::AudioClip>>>(2);
    const auto clip = [](const char* path) { return Sys::cResources::Load(path).Cast<TavroEngine::AudioClip>(); };
    (*m_audioClip)[0] = clip(SE_LINE_EFFECT);
    (*m_audioClip)[1] =
        clip(announceType == eChaseAnnounceMessageType::RAID_ENCOUNT ? SE_ENCOUNTER_LOOP : SE_REPORT_LOOP);
    // Comes last so that the band and the text, attached by now, get the layer too. The effect is
    // made later, and createEffect sets its layer itself.
    Sys::cMisc::SetLayerRecursively(gameObject(), Sys::eLayer::GUI3D);
}

// The time stamp is taken before the sequence starts, so the first Update measures from here.
void mbChaseAnnounceMessage::Start() {
    m_lastRealTime_sec = TavroEngine::Time::realtimeSinceStartup();
    StartCoroutine(displaySequence());
}

// Gives the coroutines their time step. The stamp moves on during a pause as well, so a pause of
// ten seconds does not arrive as one ten-second step when the game resumes.
void mbChaseAnnounceMessage::Update() {
    // Real time, none while paused (hidden then).
    const float now = TavroEngine::Time::realtimeSinceStartup();
    if (Sys::cPauseManager::isPause()) {
        if (!m_isPaused) {
            transform()->set_localScale(Vector3(0, 0, 0));
            m_isPaused = true;
        }
        m_deltaTime_sec = 0;
    } else {
        if (m_isPaused) {
            // The unit scale undoes the zero even when there is no layout; with one, SetScale then
            // puts the layout's scale back.
            transform()->set_localScale(Vector3(1, 1, 1));
            if (Sys::cLayout::instance() != nullptr)
                Sys::cLayout::SetScale(transform());
            m_isPaused = false;
        }
        // A negative stamp means that no time has been taken yet, and the lower limit of 0 keeps
        // the step from ever running backwards.
        m_deltaTime_sec = m_lastRealTime_sec < 0 ? 0 : std::max(0.0f, now - m_lastRealTime_sec);
    }
    m_lastRealTime_sec = now;
}

// Without a map the announcement is not cut short. displaySequence asks this in the light, opening
// and flowing phases.
bool mbChaseAnnounceMessage::checkStopAnnounce() const {
    return m_makeMap != nullptr && m_makeMap->IsRaceStatClosing();
}

// At a time scale of 0.25 and a real step of 0.04 s the engine adds 0.01 s and this adds the other
// 0.03 s. At a scale of 1, or with a step of 0 in a pause, nothing is added.
void mbChaseAnnounceMessage::updateAnimation(const Obj<TavroEngine::Animation>& anim, const System::String& name) {
    if (anim == nullptr)
        return;
    // The engine advances the clip by the scaled time; the rest of the real time is added here.
    if (const Ref<TavroEngine::AnimationState> s = anim->GetState(name); s != nullptr)
        s->set_time(s->time() + m_deltaTime_sec * (1 - TavroEngine::Time::timeScale()));
}

// Takes its height from the band's world position, so the band must have been placed before. A
// missing "start" or "wait" child stays null, and the steps that use it are skipped.
bool mbChaseAnnounceMessage::createEffect() {
    if (m_announceEffectPrefab == nullptr)
        return false;
    m_announceEffect = TavroEngine::Object::Instantiate(m_announceEffectPrefab);
    m_announceEffect->transform()->set_parent(transform());
    m_announceEffect->transform()->set_localScale(Vector3(1, 1, 1));
    const Vector3 band = m_bgWindow->transform()->position();
    m_announceEffect->transform()->set_position(Vector3(0, band.y, TEXT_DISPLAY_Z));
    Sys::cMisc::SetLayerRecursively(m_announceEffect, Sys::eLayer::GUI3D);
    m_announceStartEffectObj = ChildNamed(m_announceEffect, u"start");
    m_announceWaitEffectObj = ChildNamed(m_announceEffect, u"wait");
    return true;
}

// A height of 0 also takes the width to 0, so nothing of the band is left; any other height brings
// back the full width. z is kept.
void mbChaseAnnounceMessage::SetBandScale(float y) {
    if (m_bgWindow == nullptr)
        return;
    const Vector3 s = m_bgWindow->transform()->localScale();
    m_bgWindow->transform()->set_localScale(Vector3(y == 0 ? 0 : 1, y, s.z));
}

// Also works when no loop was started, as when the loop clip is missing.
void mbChaseAnnounceMessage::StopLoop() {
    if (m_loopSe != nullptr)
        m_loopSe->Stop();
    m_loopSe = nullptr;
    m_loopOn = false;
}

IEnumerator mbChaseAnnounceMessage::displaySequence() {
    // With a delay of 0 the loop never yields and the sequence goes straight on.
    for (float t = 0; t < m_displayDelay_s; t += m_deltaTime_sec)
        co_yield nullptr;
    // Without the prefab the sequence ends here, with the state still at Waiting and neither band
    // nor text shown.
    if (!createEffect()) {
        Logger::error("no announce effect: " + std::string(EFFECT_PATH));
        co_return;
    }
    state = eState::Light;
    PrintfConsole("mbChaseAnnounceMessage: \"%s\" after %.0f s\n", m_message.c_str(), double(m_displayDelay_s));
    const auto clip = [this](int32_t i) {
        return m_audioClip != nullptr && i < m_audioClip->Length() ? (*m_audioClip)[i] : nullptr;
    };
    if (clip(0) != nullptr)
        Sys::cSe::PlayOneShot(clip(0));
    else
        Logger::error("no announce clip: " + std::string(SE_LINE_EFFECT));
    PlayClip(m_announceStartEffectObj, m_announceStartAnimationName);
    for (float t = 0; t < EFFECT_LIGHT_WAIT_TIME_SEC; t += m_deltaTime_sec) {
        updateAnimation(AnimationOf(m_announceStartEffectObj), m_announceStartAnimationName);
        co_yield nullptr;
        // Asked right after the yield, so a race that closed in the meantime is noticed before the
        // next step. The co_return keeps the sequence from working on after Destroy, and the
        // receiver is not told.
        if (checkStopAnnounce()) {
            TavroEngine::Object::Destroy(gameObject());
            co_return;
        }
    }
    state = eState::Opening;
    m_bgWindow->SetActive(true);
    for (float t = 0; t < BACKGROUND_WINDOW_OPEN_TIME_SEC; t += m_deltaTime_sec) {
        // The height grows evenly with time: halfway, at 0.1 of 0.2 s, it is 0.7 * 0.5 = 0.35.
        SetBandScale(BACKGROUND_WINDOW_SCALE_Y * t / BACKGROUND_WINDOW_OPEN_TIME_SEC);
        co_yield nullptr;
        if (checkStopAnnounce()) {
            TavroEngine::Object::Destroy(gameObject());
            co_return;
        }
    }
    // The loop ends without drawing t at the full time, so the final height is set here.
    SetBandScale(BACKGROUND_WINDOW_SCALE_Y);

    state = eState::Flowing;
    if (m_announceStartEffectObj != nullptr)
        m_announceStartEffectObj->SetActive(false);
    if (m_announceWaitEffectObj != nullptr) {
        m_announceWaitEffectObj->SetActive(true);
        PlayClip(m_announceWaitEffectObj, m_announceWaitAnimationName);
    }
    // Has to come after the wait effect is looked up and shown: waitCycle ends at once if the
    // field is null.
    StartCoroutine(waitCycle());
    if (clip(1) != nullptr) {
        m_loopSe = Sys::cSe::PlaySlot(clip(1), true, 1.0f);
        m_loopOn = true;
    } else {
        Logger::error("no announce loop clip");
    }
    m_textObjParent->SetActive(true);
    const float w = m_screenWidth;
    // One pass moves the text by its own width plus the screen's, until its right end has left on
    // the left side. A text of 400 units on a screen of 853 travels 1253 units, about 6.3 s.
    const float length = m_textPixelLength + w;
    // The speed grows with the screen width, so crossing the screen takes about 4.3 s on any
    // width: 853 units at 200 a second, or 1706 at 400.
    m_textFlowPixelSpd_sec = TEXT_FLOW_SPEED * (w / DESIGN_WIDTH);
    // Kept so that each pass starts again from the right edge.
    const Vector3 first = m_text->transform()->localPosition();
    for (int32_t pass = 0; pass < m_textFlowTimes; ++pass) {
        m_text->transform()->set_localPosition(first);
        for (float moved = 0; moved < length;) {
            // Yielding before the step means the text moves by the newest m_deltaTime_sec; in a
            // pause the step is 0 and the pass waits.
            co_yield nullptr;
            if (checkStopAnnounce()) {
                StopLoop();
                TavroEngine::Object::Destroy(gameObject());
                co_return;
            }
            const float step = m_textFlowPixelSpd_sec * m_deltaTime_sec;
            moved += step;
            const Vector3 p = m_text->transform()->localPosition();
            m_text->transform()->set_localPosition(Vector3(p.x - step, p.y, p.z));
        }
    }

    state = eState::Closing;
    // waitCycle looks at this field when it next runs and ends. The effect object itself stays a
    // child of the root and goes with it.
    m_announceWaitEffectObj = nullptr;
    StopLoop();
    m_textObjParent->SetActive(false);
    // The opening in reverse: after 0.05 s the height is 0.7 * 0.75 = 0.525. checkStopAnnounce is
    // no longer asked, so the sequence runs on to the receiver's call.
    for (float t = 0; t < BACKGROUND_WINDOW_OPEN_TIME_SEC; t += m_deltaTime_sec) {
        SetBandScale(BACKGROUND_WINDOW_SCALE_Y * (1 - t / BACKGROUND_WINDOW_OPEN_TIME_SEC));
        co_yield nullptr;
    }
    SetBandScale(0);
    m_bgWindow->SetActive(false);
    state = eState::Finished;
    PrintfConsole("mbChaseAnnounceMessage: \"%s\" done\n", m_message.c_str());
    // The receiver is optional and is told while this object still exists, with the band already
    // hidden.
    if (m_postFinishReciever != nullptr)
        m_postFinishReciever->FinishAnnounce();
    TavroEngine::Object::Destroy(gameObject());
}

// Keeps the wait effect at real-time speed and restarts it until displaySequence clears the field.
// The countdown uses m_deltaTime_sec, so it rests during a pause.
IEnumerator mbChaseAnnounceMessage::waitCycle() {
    float count = EFFECT_ACTIVE_SWITCH_TIME_SEC;
    while (m_announceWaitEffectObj != nullptr) {
        updateAnimation(AnimationOf(m_announceWaitEffectObj), m_announceWaitAnimationName);
        count -= m_deltaTime_sec;
        if (count < 0) {
            // The clip starts again every two seconds: off for a frame, then on.
            const Obj<GameObject> wait = m_announceWaitEffectObj;
            wait->SetActive(false);
            co_yield nullptr;
            // The field may have been cleared during the yield, so it is tested again; the effect
            // then stays off. The local copy keeps the object at hand across that frame.
            if (m_announceWaitEffectObj == nullptr)
                co_return;
            wait->SetActive(true);
            PlayClip(wait, m_announceWaitAnimationName);
            count = EFFECT_ACTIVE_SWITCH_TIME_SEC;
        }
        co_yield nullptr;
    }
}

// Built at run time (no prefab): nothing of it is stored.
TAVRO_REGISTER_SCRIPT_CLASS(mbChaseAnnounceMessage, "Tovrin1.Chase", "Tovrin1.dll") {}

} // namespace Tovrin1::Chase
