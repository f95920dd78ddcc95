#pragma once

// Runs an object's legacy `Animation` (or, without one, its `Animator`) forward or backward on the kit's real-time
// step, so menus animate while the game is paused: the engine's own playback of the component is off while the
// runner owns it. The end of each run is reported once (`onFinished`, then the older message), after which the
// object may be deactivated. Added on demand by the static `Play`, reused by later plays. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "game/uikit/AnimationOrTween.h"
#include "game/uikit/EventDelegate.h"
#include "platform/runtime/String.h"

namespace TavroEngine {
class Animation;
class Animator;
class GameObject;
} // namespace TavroEngine

class ActiveAnimation : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(ActiveAnimation, TavroEngine::ScriptBehaviour)
public:
    using Direction = AnimationOrTween::Direction;
    using EnableCondition = AnimationOrTween::EnableCondition;
    using DisableCondition = AnimationOrTween::DisableCondition;

    static Obj<ActiveAnimation> current;

    Ref<EventDelegate::List> onFinished = MakeRef<EventDelegate::List>();
    Obj<TavroEngine::GameObject> eventReceiver;
    System::String callWhenFinished;

    static Obj<ActiveAnimation> Play(const Obj<TavroEngine::Animation>& anim, const System::String& clipName,
                                     Direction playDirection, EnableCondition enableBeforePlay,
                                     DisableCondition disableCondition);
    static Obj<ActiveAnimation> Play(const Obj<TavroEngine::Animator>& anim, const System::String& clipName,
                                     Direction playDirection, EnableCondition enableBeforePlay,
                                     DisableCondition disableCondition);
    static Obj<ActiveAnimation> Play(const Obj<TavroEngine::Animation>& anim, Direction playDirection);
    static Obj<ActiveAnimation> Play(const Obj<TavroEngine::Animation>& anim, const System::String& clipName,
                                     Direction playDirection);

    bool isPlaying();
    void Reset();
    void Finish();

protected:
    void Start();
    void Update();
    void Play(const System::String& clipName, Direction playDirection);
    void ReportEnd();
    // Activates an inactive object when asked to; false when the play must not go on.
    static bool Prepare(const Obj<TavroEngine::GameObject>& go, EnableCondition enableBeforePlay);

public:
    Obj<TavroEngine::Animation> mAnim;
    Direction mLastDirection = Direction::Toggle;
    Direction mDisableDirection = Direction::Toggle;
    bool mNotify = false;
    Obj<TavroEngine::Animator> mAnimator;
    System::String mClip = System::String(u"");
};
