#pragma once

// The full-screen input cover of the menus: the menu controller shows it, nearly transparent, while screens fade
// into each other, and screens show it (as a dark veil or not) while they wait for a server reply. Both forms catch
// every touch; the model displays and the voice player ask isShowing() and ignore touches under it. Calls do not
// nest: one hide() ends any number of show() calls. One instance (UniqueComponent) on the menu's common object.
// Main thread only.

#include "engine/script/api/GameObject.h"
#include "game/data/util/UniqueComponent.h"

class UISprite;

class GlobalFilter : public UniqueComponent<GlobalFilter> {
    TAVRO_SCRIPT_CLASS(GlobalFilter, MyScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> filter; // the cover; active = showing
    Obj<UISprite> spriteGlay;            // the cover's sprite, whose colour makes the veil

    void initialize() override;
    // The cover with a dark veil (alpha 0.8) or practically invisible (alpha 0.005).
    void show(bool enableSprite);
    void hide();
    bool isShowing() const { return filter != nullptr && filter->activeSelf(); }

    // Whether the one instance exists and shows its cover: what touch handlers below the cover ask.
    static bool IsCovering() {
        Obj<GlobalFilter> instance = Instance();
        return instance != nullptr && instance->isShowing();
    }

private:
    void Awake() { UniqueAwake(); }
};
