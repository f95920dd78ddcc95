/*
 * Reduces touch and mouse input to yes/no pointer questions and routes the back key to one stored
 * handler. The pointer queries share PrimaryPointer and differ only in the touch phases and the
 * mouse call they pass in. A back key release goes from cEscape::Update() to Exec(), which can
 * also be called directly and therefore tests the flags again. The handler and the disable flags
 * are static, so all callers share one set.
 */
#include "game/sys/cInput.h"

#include "engine/script/api/Input.h"
#include "game/data/util/Logger.h"
#include "game/sys/cCoordinate.h"

namespace Tovrin1::Sys {

using TavroEngine::Input;
using TavroEngine::TouchPhase;

namespace {
// Answers whether the first touch's phase is one of `phases` (or, without touches, whether the mouse question is
// true) with the position.
template <class TouchTest, class MouseTest>
bool PrimaryPointer(TavroEngine::Vector3& pos, TouchTest touchTest, MouseTest mouseTest) {
    bool hit = false;
    TavroEngine::Vector3 at(0, 0, 0);
    // The mouse is asked only when there are no touches, so a touch in another phase gives false
    // even while button 0 is down.
    if (Input::touchCount() > 0) {
        const TavroEngine::Touch touch = Input::GetTouch(0);
        hit = touchTest(touch.phase());
        at = TavroEngine::Vector3(touch.position().x, touch.position().y, 0);
    } else {
        hit = mouseTest();
        at = Input::mousePosition();
    }
    // The output is written on a miss too, so a caller's earlier position does not survive a false
    // answer.
    pos = hit ? at : TavroEngine::Vector3(0, 0, 0);
    return hit;
}
} // namespace

bool cInput::GetTouchDown(Vector3& pos) {
    return PrimaryPointer(
        pos, [](TouchPhase p) { return p == TouchPhase::Began; }, [] { return Input::GetMouseButtonDown(0); });
}

bool cInput::GetTouch(Vector3& pos) {
    return PrimaryPointer(
        pos, [](TouchPhase p) { return p == TouchPhase::Moved || p == TouchPhase::Stationary; },
        [] { return Input::GetMouseButton(0); });
}

bool cInput::GetTouchUp(Vector3& pos) {
    return PrimaryPointer(
        pos, [](TouchPhase p) { return p == TouchPhase::Ended; }, [] { return Input::GetMouseButtonUp(0); });
}

bool cInput::GetEscape() {
    return Input::GetKeyUp(TavroEngine::KeyCode::Escape);
}

std::string cEscape::ToString(eDisableFlag flags) {
    static const std::pair<eDisableFlag, const char*> kNames[] = {
        {eDisableFlag::PRIMARY, "PRIMARY"}, {eDisableFlag::FADE, "FADE"},
        {eDisableFlag::BACK, "BACK"},       {eDisableFlag::PAUSE, "PAUSE"},
        {eDisableFlag::NETWORK, "NETWORK"}, {eDisableFlag::SCENE_CHANGE, "SCENE_CHANGE"},
    };
    uint32_t rest = uint32_t(flags);
    std::string text;
    for (const auto& [flag, name] : kNames)
        if (rest & uint32_t(flag)) {
            text += (text.empty() ? "" : ", ") + std::string(name);
            rest &= ~uint32_t(flag);
        }
    // Bits without a name are added as one decimal number: 0x10000005 names BACK, leaves 5 and
    // gives "BACK, 5".
    if (rest != 0)
        text += (text.empty() ? "" : ", ") + std::to_string(rest);
    return text.empty() ? "NONE" : text;
}

void cEscape::Update() {
    if (s_disable != eDisableFlag::NONE)
        return;
    if (cInput::GetEscape())
        Exec();
}

void cEscape::Exec() {
    // The scene manager's screen fade: the 2D layer's when installed, else its own stand-in.
    const bool fading = cScreen::IsFade();
    Logger::info(std::string("Exec(): isFade()") + (fading ? "True" : "False") + ",s_disable:" + ToString(s_disable) +
                 ",s_func:" + (s_func ? "set" : "null"));
    if (fading)
        return;
    if (s_func && s_disable == eDisableFlag::NONE)
        s_func();
    // The flags are read again after the handler, so one that the handler itself sets is logged as
    // well.
    if (s_disable != eDisableFlag::NONE)
        Logger::warning(ToString(s_disable));
}

} // namespace Tovrin1::Sys
