/*
 * Closes the caption in a coroutine that shrinks its vertical scale frame by frame, started when
 * there is a caption to close.
 */
#include "game/roulette/mbResultThrough.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>

TAVRO_REGISTER_SCRIPT_CLASS(mbResultThrough, "", "Tovrin1.dll") {}

void mbResultThrough::closeCaption() {
    if (m_Caption != nullptr)
        StartCoroutine(sequenceCaptionClosing());
}

IEnumerator mbResultThrough::sequenceCaptionClosing() {
    constexpr float wait = 0.25f;
    for (float time = 0;;) {
        // Capping the time makes the last scale exactly 0 and ends the loop.
        time = std::min(time + TavroEngine::Time::deltaTime(), wait);
        // Tested each frame, since m_Caption may be cleared between them.
        if (m_Caption != nullptr)
            m_Caption->transform()->set_localScale(TavroEngine::Vector3(1, 1 - time / wait, 1));
        if (time >= wait)
            break;
        co_yield nullptr;
    }
}
