/*
 * Counts down with one coroutine for the beat and another for each digit. The beat calls popup,
 * which takes the next number from m_Count, makes its digit and starts that digit's animation. A
 * pop lasts about 1.2 s against a beat of 1 s, so neighbouring digits overlap. The digits are kept
 * in m_CountObjects until the beat coroutine removes them together; the view's own object stays.
 */
#include "game/chase/hud/mbTimeUpCountDown.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/YieldInstruction.h"
#include "game/duel/cAssist.h"
#include "game/gui3d/common/cCommonAtlas.h"
#include "game/sys/cLayout.h"
#include "game/sys/cMisc.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <string>

namespace Tovrin1::Chase {

using TavroEngine::Color;
using TavroEngine::GameObject;
using TavroEngine::Vector3;

// Gives the animation as a function of time, for t from 0 up. At 0.55 s the digit is 0.4 s into
// its growth, so alpha is 1 and scale 1.5; past the end it rests at alpha 0. popupSequence
// computes the same curve itself, so the two must be changed together.
mbTimeUpCountDown::Look mbTimeUpCountDown::LookAt(float t) {
    if (t < FADE_IN)
        return {t / FADE_IN, 1};
    t -= FADE_IN;
    if (t < GROW)
        return {1, t / GROW + 1};
    t = std::min(t - GROW, FADE_OUT);
    // The fade-out keeps growing at the grow phase's rate.
    return {1 - t / FADE_OUT, t / GROW + 2};
}

Obj<mbTimeUpCountDown> mbTimeUpCountDown::createObj() {
    const Obj<GameObject> obj = GameObject::Create(System::String(u"mbTimeUpCountDown"));
    const Obj<mbTimeUpCountDown> view = obj->AddComponent<mbTimeUpCountDown>();
    obj->transform()->set_position(Vector3(0, 100, -245));
    if (Sys::cLayout::instance() != nullptr)
        Sys::cLayout::SetScale(obj->transform());
    view->setup();
    return view;
}

void mbTimeUpCountDown::setup() {
    StartCoroutine(sequence());
}

IEnumerator mbTimeUpCountDown::sequence() {
    for (int32_t i = 0; i < 4; ++i) {
        popup();
        // The last wait is longer so that the final digit can finish its pop before the digits are
        // destroyed.
        co_yield MakeRef<TavroEngine::WaitForSeconds>(i < 3 ? 1.0f : 2.0f);
    }
    for (Obj<GameObject>& digit : m_CountObjects)
        Sys::cMisc::DestroyObj(digit);
}

void mbTimeUpCountDown::popup() {
    const int32_t count = m_Count;
    // Counted down before the checks, so a missing sprite skips its digit without holding up the
    // rest. The range check below also protects the index into m_CountObjects.
    --m_Count;
    const Ref<Common::cChaseDuelAtlas> atlas = Common::cChaseDuelAtlas::instance();
    const std::string name = "countf_" + std::to_string(count);
    if (count < 0 || count > 3 || atlas == nullptr || atlas->GetInfo(name) == nullptr)
        return;
    const Obj<GameObject> digit =
        atlas->GenerateObj(MakeRef<Sys::cAtlasMeshSpec>(name, Sys::eOriginIs::CENTER, 0.0f, 0.0f, false));
    digit->transform()->set_parent(transform());
    // Digit 3 gets z -7 and digit 0 gets z -10, which settles the order while two overlap.
    digit->transform()->set_localPosition(Vector3(0, 0, float(count) - 10));
    digit->transform()->set_localScale(Vector3(1, 1, 1));
    m_CountObjects[size_t(count)] = digit;
    // Invisible until its coroutine sets the first alpha, so it cannot flash at full strength.
    Duel::cAssist::changeColor(digit, Color(0, 0, 0, 0));
    StartCoroutine(popupSequence(digit));
}

// The handle is taken by value because the coroutine outlives popup's local variable. It is tested
// again after each wait, as the digit may have been destroyed meanwhile. Clamping t makes each
// phase end exactly on its final value.
IEnumerator mbTimeUpCountDown::popupSequence(Obj<GameObject> obj) {
    // Each phase is updated once before its first wait, so the first frame already shows its first step.
    float t = 0;
    do {
        t = std::min(t + TavroEngine::Time::deltaTime(), FADE_IN);
        if (obj == nullptr)
            co_return;
        Duel::cAssist::changeColor(obj, Color(1, 1, 1, t / FADE_IN));
        co_yield nullptr;
    } while (t < FADE_IN);
    t = 0;
    do {
        t = std::min(t + TavroEngine::Time::deltaTime(), GROW);
        if (obj == nullptr)
            co_return;
        const float s = t / GROW + 1;
        obj->transform()->set_localScale(Vector3(s, s, 1));
        co_yield nullptr;
    } while (t < GROW);
    t = 0;
    do {
        t = std::min(t + TavroEngine::Time::deltaTime(), FADE_OUT);
        if (obj == nullptr)
            co_return;
        Duel::cAssist::changeColor(obj, Color(1, 1, 1, 1 - t / FADE_OUT));
        const float s = t / GROW + 2;
        obj->transform()->set_localScale(Vector3(s, s, 1));
        co_yield nullptr;
    } while (t < FADE_OUT);
}

TAVRO_REGISTER_SCRIPT_CLASS(mbTimeUpCountDown, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Fields<&mbTimeUpCountDown::m_Count>();
}

} // namespace Tovrin1::Chase
