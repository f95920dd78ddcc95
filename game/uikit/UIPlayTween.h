#pragma once

// Plays the tweeners of `tweenTarget` (and, with `includeChildren`, of its active descendants) of one `tweenGroup`
// when the chosen `trigger` event arrives, optionally enabling the target first and deactivating it once every
// tweener has finished in the `disableWhenFinished` direction; `onFinished` runs once per play, when the last
// tweener of the play ends. A hover, press or select play is played back once by a drag leaving the object.
// Main thread only.

#include <cstdint>

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "game/uikit/AnimationOrTween.h"
#include "game/uikit/EventDelegate.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/String.h"

namespace TavroEngine {
class GameObject;
}
class UITweener;

class UIPlayTween : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UIPlayTween, TavroEngine::ScriptBehaviour)
public:
    using Trigger = AnimationOrTween::Trigger;
    using Direction = AnimationOrTween::Direction;

    static Obj<UIPlayTween> current;

    Obj<TavroEngine::GameObject> tweenTarget;
    int32_t tweenGroup = 0;
    Trigger trigger = Trigger::OnClick;
    Direction playDirection = Direction::Forward;
    bool resetOnPlay = false;
    bool resetIfDisabled = false;
    AnimationOrTween::EnableCondition ifDisabledOnPlay = AnimationOrTween::EnableCondition::DoNothing;
    AnimationOrTween::DisableCondition disableWhenFinished = AnimationOrTween::DisableCondition::DoNotDisable;
    bool includeChildren = false;
    Ref<EventDelegate::List> onFinished = MakeRef<EventDelegate::List>();
    Obj<TavroEngine::GameObject> eventReceiver;
    System::String callWhenFinished;

    void Play(bool forward);

    void OnHover(bool isOver);
    void OnPress(bool isPressed);
    void OnClick();
    void OnDoubleClick();
    void OnSelect(bool isSelected);
    void OnDragOut();
    void OnToggle();
    void OnFinished();

protected:
    void Awake();
    void Start();
    void OnEnable();
    void OnDisable();
    void Update();

public:
    Ref<System::Array<Obj<UITweener>>> mTweens;
    bool mStarted = false;
    int32_t mActive = 0;
    bool mActivated = false;
};
