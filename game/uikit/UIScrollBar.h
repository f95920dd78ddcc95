#pragma once

// A slider whose bar has an adjustable length (`barSize`, a fraction of the track) and slides along the track: the
// value places the bar's middle between barSize / 2 and 1 - barSize / 2. The scroll view and the text list drive
// its value, size and alpha and listen to its onChange; the finger moves the bar's middle. A bar that fills the
// track ignores pointer input. Setting `barSize` announces the change even though the value did not change.
// Older data (`mScroll`, `mDir`, `mInverted`) is converted once by Upgrade (vertical bars filled top to bottom).
// Main thread only.

#include "game/uikit/UISlider.h"

class UIScrollBar : public UISlider {
    TAVRO_SCRIPT_CLASS(UIScrollBar, UISlider)
public:
    using Direction = UISlider::Direction;

    float mSize = 1;
    // Older data layout.
    float mScroll = 0;
    Direction mDir = Direction::Upgraded;

    float scrollValue() const { return value(); }
    void set_scrollValue(float v) { set_value(v); }
    float barSize() const { return mSize; }
    void set_barSize(float value);

    void ForceUpdate() override;

protected:
    void Upgrade() override;
    void OnStart() override;
    float LocalToValue(TavroEngine::Vector2 localPos) override;
};
