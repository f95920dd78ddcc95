#pragma once

// The chase screen's button table (jump and slide on each side, in screen units) and the bare behaviour of a chase
// layout scene, which makes one race view (the chase display with its panels) when it starts and keeps it. Nothing
// else reads the table; the behaviour runs where scene data attaches it. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/Rect.h"
#include "engine/script/api/ScriptBehaviour.h"

#include <array>

namespace Tovrin1::Chase {
class cChaseRaceView;
}

namespace Tovrin1::Layout {

class L_Chase01 {
public:
    static constexpr int32_t COUNT = 4;
    // Left jump, left slide, right jump, right slide: the columns 713 units apart, each slide 120 below its jump.
    static const std::array<const char*, COUNT> str;
    static const std::array<TavroEngine::Rect, COUNT> rect;
};

} // namespace Tovrin1::Layout

class mbChaseLayoutMain : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbChaseLayoutMain, TavroEngine::ScriptBehaviour)

public:
    mbChaseLayoutMain();
    ~mbChaseLayoutMain() override;
    void Start();
    void Update() {}

    Ref<Tovrin1::Chase::cChaseRaceView> m_view;
};
