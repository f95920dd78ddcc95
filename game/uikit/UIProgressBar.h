#pragma once

// The kit's gauge: a value between 0 and 1 shown as the part of a foreground widget that is drawn (its draw
// region, or the fill amount of a filled sprite), with an optional background, an optional thumb moved to the
// value, and optional steps (numberOfSteps n >= 2 snaps every reading to n even positions; `mValue` keeps the raw
// number). UISlider (draggable, arrow keys) and UIScrollBar (a bar of adjustable length) build on it.
//
// Setting `value` redraws at once and runs `onChange` only when the stepped value changed. While any bar's
// callbacks run, `UIProgressBar::current` names that bar, and no bar (that one included) announces further
// changes: a value set from inside a callback is drawn but not announced. Changing a widget reference marks the
// bar dirty and the next Update redraws it. `alpha` fades the widgets and switches their colliders off at 0.
//
// Engine messages: Start (upgrade, hooks, the first announcement while playing, first draw), Update (redraw when
// dirty), OnValidate. Main thread only.

#include <cstdint>

#include "engine/script/Obj.h"
#include "engine/script/api/Vector2.h"
#include "engine/script/api/Vector3.h"
#include "game/uikit/EventDelegate.h"
#include "game/uikit/UIWidgetContainer.h"
#include "platform/runtime/Delegate.h"
#include "platform/runtime/ScriptTraits.h"

namespace TavroEngine {
class Camera;
class Transform;
} // namespace TavroEngine

class UIWidget;

class UIProgressBar : public UIWidgetContainer {
    TAVRO_SCRIPT_CLASS(UIProgressBar, UIWidgetContainer)
public:
    enum class FillDirection : int32_t { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
    using OnDragFinished = System::Delegate<void()>;

    // The bar whose onChange callbacks are running.
    inline static Obj<UIProgressBar> current;

    OnDragFinished onDragFinished;
    Obj<TavroEngine::Transform> thumb;
    Obj<UIWidget> mBG;
    Obj<UIWidget> mFG;
    float mValue = 1;
    FillDirection mFill = FillDirection::LeftToRight;
    int32_t numberOfSteps = 0;
    Ref<EventDelegate::List> onChange = MakeRef<EventDelegate::List>();

    Obj<TavroEngine::Transform> mTrans;
    bool mIsDirty = false;
    Obj<TavroEngine::Camera> mCam;
    float mOffset = 0;

    Obj<TavroEngine::Transform> cachedTransform();
    Obj<TavroEngine::Camera> cachedCamera();
    Obj<UIWidget> foregroundWidget() const { return mFG; }
    void set_foregroundWidget(const Obj<UIWidget>& value);
    Obj<UIWidget> backgroundWidget() const { return mBG; }
    void set_backgroundWidget(const Obj<UIWidget>& value);
    FillDirection fillDirection() const { return mFill; }
    void set_fillDirection(FillDirection value);
    // The stepped value.
    float value() const;
    void set_value(float value);
    float alpha();
    void set_alpha(float value);

    virtual void ForceUpdate();

    // Engine messages.
    void Start();
    void Update();
    void OnValidate();

protected:
    bool isHorizontal() const { return mFill == FillDirection::LeftToRight || mFill == FillDirection::RightToLeft; }
    bool isInverted() const { return mFill == FillDirection::RightToLeft || mFill == FillDirection::TopToBottom; }
    // The stepped form of a raw value.
    float Stepped(float raw) const;

    virtual void Upgrade() {}
    virtual void OnStart() {}
    virtual float LocalToValue(TavroEngine::Vector2 localPos);
    float ScreenToValue(TavroEngine::Vector2 screenPos);
    void SetThumbPosition(TavroEngine::Vector3 worldPos);
    // Runs onChange with `current` set, when no bar's callbacks are running and the list holds a valid callback.
    void Announce(bool requireValid);
};

TAVRO_DECLARE_SCRIPT_TYPE(UIProgressBar::FillDirection)
