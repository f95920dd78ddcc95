/*
 * Shares key presses between boxes through one static frame number: whoever takes a press stores
 * the current frame there, and later askers in that frame get nothing. Each box adds its own
 * earliest frame on top, which the static calls do not check.
 */
#include "game/menu/widgets/BoxKeys.h"

#include "engine/script/api/Input.h"
#include "engine/script/api/Time.h"

namespace {
int32_t s_takenFrame = -1;

BoxKeys::Press KeyWentDown(bool withBackKey) {
    using TavroEngine::Input;
    using TavroEngine::KeyCode;
    // Tested first, so Return and Escape going down in one frame count as Decide.
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter))
        return BoxKeys::Press::Decide;
    if (Input::GetKeyDown(KeyCode::Escape) || (withBackKey && Input::GetKeyDown(KeyCode::A)))
        return BoxKeys::Press::Cancel;
    return BoxKeys::Press::None;
}
} // namespace

void BoxKeys::shown() {
    // A box shown in frame 100 answers from frame 101 on.
    m_from = TavroEngine::Time::frameCount() + 1;
}

BoxKeys::Press BoxKeys::take(bool withBackKey) {
    if (TavroEngine::Time::frameCount() < m_from)
        return Press::None;
    return TakeFramePress(withBackKey);
}

bool BoxKeys::takeDecide() {
    const int32_t frame = TavroEngine::Time::frameCount();
    if (frame < m_from || frame == s_takenFrame || KeyWentDown(false) != Press::Decide)
        return false;
    s_takenFrame = frame;
    return true;
}

bool BoxKeys::TakeBackPress(bool withBackKey) {
    const int32_t frame = TavroEngine::Time::frameCount();
    if (frame == s_takenFrame || KeyWentDown(withBackKey) != Press::Cancel)
        return false;
    s_takenFrame = frame;
    return true;
}

bool BoxKeys::TakeDecidePress(bool (*answer)()) {
    const int32_t frame = TavroEngine::Time::frameCount();
    // The answer is called last because it may act on the press; when it declines, the frame stays
    // untaken.
    if (frame == s_takenFrame || KeyWentDown(false) != Press::Decide || !answer())
        return false;
    s_takenFrame = frame;
    return true;
}

BoxKeys::Press BoxKeys::TakeFramePress(bool withBackKey) {
    const int32_t frame = TavroEngine::Time::frameCount();
    if (frame == s_takenFrame)
        return Press::None;
    const Press press = KeyWentDown(withBackKey);
    if (press != Press::None)
        s_takenFrame = frame;
    return press;
}
