#include "game/menu/widgets/BoxKeys.h"

#include "engine/script/api/Input.h"
#include "engine/script/api/Time.h"

namespace {
int32_t s_takenFrame = -1;

bool KeyWentDown() {
    using TavroEngine::Input;
    using TavroEngine::KeyCode;
    return Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter) ||
           Input::GetKeyDown(KeyCode::Escape);
}
} // namespace

void BoxKeys::shown() {
    m_from = TavroEngine::Time::frameCount() + 1;
}

bool BoxKeys::take() {
    if (TavroEngine::Time::frameCount() < m_from)
        return false;
    return TakeFramePress();
}

bool BoxKeys::TakeFramePress() {
    const int32_t frame = TavroEngine::Time::frameCount();
    if (frame == s_takenFrame || !KeyWentDown())
        return false;
    s_takenFrame = frame;
    return true;
}
