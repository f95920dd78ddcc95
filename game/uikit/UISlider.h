#pragma once

// A progress bar the player drags: a press or drag on the background (or on the slider's own object when the
// background has no collider) sets the value under the finger; a press on the thumb keeps the offset between the
// grab point and the value while it is dragged; arrow keys along the bar's axis step the value (1 / (n - 1) with
// n >= 2 steps, else 0.125). Pointer input is ignored while the event camera reports controller input.
// `onDragFinished` runs when a press is released. Older saved data (`foreground`, `rawValue`, `direction`,
// `mInverted`) is converted once by Upgrade. Main thread only.

#include "engine/script/api/Input.h"
#include "game/uikit/UIProgressBar.h"

namespace TavroEngine {
class GameObject;
} // namespace TavroEngine

class UISlider : public UIProgressBar {
    TAVRO_SCRIPT_CLASS(UISlider, UIProgressBar)
public:
    enum class Direction : int32_t { Horizontal = 0, Vertical = 1, Upgraded = 2 };

    // Older data layout.
    Obj<TavroEngine::Transform> foreground;
    float rawValue = 1;
    Direction direction = Direction::Upgraded;
    bool mInverted = false;

    float sliderValue() const { return value(); }
    void set_sliderValue(float v) { set_value(v); }
    bool inverted() const { return isInverted(); }
    void set_inverted(bool) {}

    void OnPressBackground(Obj<TavroEngine::GameObject> go, bool isPressed);
    void OnDragBackground(Obj<TavroEngine::GameObject> go, TavroEngine::Vector2 delta);
    void OnPressForeground(Obj<TavroEngine::GameObject> go, bool isPressed);
    void OnDragForeground(Obj<TavroEngine::GameObject> go, TavroEngine::Vector2 delta);
    // The event camera's "OnKey".
    void OnKey(TavroEngine::KeyCode key);

protected:
    void Upgrade() override;
    void OnStart() override;
};

TAVRO_DECLARE_SCRIPT_TYPE(UISlider::Direction)
