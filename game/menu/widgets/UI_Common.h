#pragma once

// The common UI layer's singletons: UI_Common (its camera, and its audio listener, switched off while a chase, duel
// or roulette runs and on again by the menus and the title) and UI_CommonMenu (the menu title over the screens).
// Both live on objects that survive scene loads. Main thread only.

#include "game/data/util/UniqueComponent.h"

namespace TavroEngine {
class Camera;
}

class UI_Common : public UniqueComponent<UI_Common> {
    TAVRO_SCRIPT_CLASS(UI_Common, MyScriptBehaviour)
public:
    // The first camera among the object's children; the mission start sets its depth and restores it later.
    Obj<TavroEngine::Camera> getCamera();
    // The object's audio listener on or off; nothing when it has none.
    void enableAudioListener(bool enable);

    // The one instance's listener, when there is an instance: what the chase, duel and roulette call.
    static void EnableAudioListener(bool enable) {
        if (Obj<UI_Common> common = Instance(); common != nullptr)
            common->enableAudioListener(enable);
    }
    // Gives the system helpers the instance's camera, whose depth they raise over a chase and put back after it.
    static void InstallSysLinks();

private:
    void Awake() { UniqueAwake(); }
};

class UI_CommonMenu : public UniqueComponent<UI_CommonMenu> {
    TAVRO_SCRIPT_CLASS(UI_CommonMenu, MyScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> title;

    void showMenuTitle();
    void hideMenuTitle();

private:
    void Awake() { UniqueAwake(); }
};
