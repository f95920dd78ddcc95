#pragma once

// Plays `target` (a legacy animation) or, without one, `animator` through `ActiveAnimation` when its `trigger`
// notification arrives (hover, press, click, double click, select, drag over and out, drop, or a change of the
// toggle on its object). Hover and press triggers are dual-state: forward when the state begins, back when it ends,
// a repeat of the same state ignored. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector2.h"
#include "game/uikit/AnimationOrTween.h"
#include "game/uikit/EventDelegate.h"
#include "platform/runtime/String.h"

namespace TavroEngine {
class Animation;
class Animator;
class GameObject;
} // namespace TavroEngine

class UIPlayAnimation : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UIPlayAnimation, TavroEngine::ScriptBehaviour)
public:
    using Direction = AnimationOrTween::Direction;
    using Trigger = AnimationOrTween::Trigger;

    static Obj<UIPlayAnimation> current;

    Obj<TavroEngine::Animation> target;
    Obj<TavroEngine::Animator> animator;
    System::String clipName;
    Trigger trigger = Trigger::OnClick;
    Direction playDirection = Direction::Forward;
    bool resetOnPlay = false;
    bool clearSelection = false;
    AnimationOrTween::EnableCondition ifDisabledOnPlay = AnimationOrTween::EnableCondition::DoNothing;
    AnimationOrTween::DisableCondition disableWhenFinished = AnimationOrTween::DisableCondition::DoNotDisable;
    Ref<EventDelegate::List> onFinished = MakeRef<EventDelegate::List>();
    Obj<TavroEngine::GameObject> eventReceiver;
    System::String callWhenFinished;

    void Play(bool forward) { Play(forward, true); }
    void Play(bool forward, bool onlyIfDifferent);

    // Event camera notifications and the toggle's change.
    void OnHover(bool isOver);
    void OnPress(bool isPressed);
    void OnClick();
    void OnDoubleClick();
    void OnSelect(bool isSelected);
    void OnDragOver();
    void OnDragOut();
    void OnDrop(Obj<TavroEngine::GameObject> go);
    void OnToggle();
    void OnFinished();

protected:
    void Awake();
    void Start();
    void OnEnable();
    void OnDisable();
    bool dualState() const { return trigger == Trigger::OnPress || trigger == Trigger::OnHover; }

public:
    bool mStarted = false;
    bool mActivated = false;
    bool dragHighlight = false;
};
