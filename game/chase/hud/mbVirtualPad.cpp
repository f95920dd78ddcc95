#include "game/chase/hud/mbVirtualPad.h"

#include "engine/script/api/GameObject.h"
#include "game/sys/cLayout.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cmath>

namespace Tovrin1::Chase {

TAVRO_REGISTER_SCRIPT_CLASS(mbVirtualPad, "Tovrin1.Chase", "Tovrin1.dll") {}

Obj<mbVirtualPad> mbVirtualPad::createObj() {
    const Obj<TavroEngine::GameObject> obj = TavroEngine::GameObject::Create("VirtualPad");
    return obj->AddComponent<mbVirtualPad>();
}

TavroEngine::Vector2 mbVirtualPad::updatePosition(const TavroEngine::Vector2& frame_pos,
                                                  const TavroEngine::Vector2& stick_pos) {
    const Ref<Tovrin1::Sys::cLayout> layout = Tovrin1::Sys::cLayout::instance();
    const float scale = layout != nullptr && layout->guiScale() > 0 ? layout->guiScale() : 1.0f;
    TavroEngine::Vector2 offset = (stick_pos - frame_pos) * (1.0f / scale);
    const float len = offset.magnitude();
    if (len > STICK_RANGE)
        offset = offset * (STICK_RANGE / len);
    m_FramePos = frame_pos;
    m_StickPos = frame_pos + offset * scale;
    const auto axis = [](float v) {
        const float beyond = std::fabs(v) - DEAD_ZONE;
        return beyond <= 0 ? 0.0f : std::copysign(beyond / FULL_RANGE, v);
    };
    return TavroEngine::Vector2(axis(offset.x), axis(offset.y));
}

} // namespace Tovrin1::Chase
