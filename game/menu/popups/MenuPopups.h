#pragma once

// Three small pop-ups of the menus, each one instance (UniqueComponent) on a persistent menu object, hidden from
// Start on. Main thread only.
// - AchievementBar: announces how many achievements were just cleared, stays waitShowSeconds, then plays its
//   closing tweens (their finish calls onTweenFinished; without any it fades out by one of its own); opening
//   records that not every reward is received.
// - ChapterClear: the chapter-clear presentation; the menu controller's start-of-screen chain opens it while
//   gv.ChapterClear is set (it registers when it wakes). After directionSecond it asks whether to go on to the next
//   chapter (when one was opened) and notifies the target named by setClickYesMessage on yes.
// - CollaborationMenu: a banner window whose image comes from the bundles; its close button notifies a target.

#include <cstdint>

#include "engine/script/api/GameObject.h"
#include "game/data/util/UniqueComponent.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Delegate.h"
#include "platform/runtime/IEnumerator.h"
#include "platform/runtime/String.h"

class UILabel;
class UISprite;
class UITweener;

class AchievementBar : public UniqueComponent<AchievementBar> {
    TAVRO_SCRIPT_CLASS(AchievementBar, MyScriptBehaviour)
public:
    Obj<UILabel> message;
    float waitShowSeconds = 3.0f;
    Ref<System::Array<Obj<UITweener>>> finishTweenList;

    System::String Message() const;
    void set_Message(const System::String& value);

    void open(int64_t clearCount);
    void close() { activate(false); }
    void onTweenFinished() { close(); }

private:
    void Awake() { UniqueAwake(); }
    void Start() { activate(false); }
    // Gives the bar a closing fade when its list holds no tween.
    void ensureClosingTween();
    static IEnumerator finishSeq(Obj<AchievementBar> self);
};

class ChapterClear : public UniqueComponent<ChapterClear> {
    TAVRO_SCRIPT_CLASS(ChapterClear, MyScriptBehaviour)
public:
    using CompleteCallback = System::Delegate<void()>;

    float directionSecond = 2.0f;
    Ref<System::Array<Obj<UITweener>>> tweens;

    Obj<TavroEngine::GameObject> Target;
    System::String ClickMessage;
    CompleteCallback Callback;

    void open(CompleteCallback callback);
    void setClickYesMessage(const Obj<TavroEngine::GameObject>& target, const System::String& clickMessage);
    void close();
    // Real seconds since the presentation started; negative before the first opening.
    double StopwatchSeconds() const;

protected:
    // Its entries in the menu controller's tables, made once it has woken (the inherited initialize is empty).
    void registerWithMenuController();

private:
    void Awake() {
        UniqueAwake();
        registerWithMenuController();
    }
    // Nothing of the kit stays selected beneath the dialog (MenuController::DialogOpened).
    void OnEnable();
    void Start() { activate(false); }
    void Update();

    double m_stopwatchStart = -1;
};

class CollaborationMenu : public UniqueComponent<CollaborationMenu> {
    TAVRO_SCRIPT_CLASS(CollaborationMenu, MyScriptBehaviour)
public:
    Obj<UISprite> bannerSprite;
    Obj<TavroEngine::GameObject> Target;
    System::String Message;

    void show(const Obj<TavroEngine::GameObject>& target, const System::String& message,
              const System::String& assetName);
    void hide() { activate(false); }
    void onClick_Close();
    void onFinish_LoadIcon(const Obj<TavroEngine::GameObject>& obj);

private:
    void Awake() { UniqueAwake(); }
    void Start() { activate(false); }
};
