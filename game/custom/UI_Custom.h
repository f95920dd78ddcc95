#pragma once

// The customisation hub ("Menu_Custom"), the entry to every customisation screen: it opens the weapon, orbium,
// bike, costume and material top screens and the equipment presets by menu name (pushed on the menu stack), carries
// the fever gauge, and is where the customisation tutorial begins: on the first visit of a login session while the
// tutorial is pending it asks whether to follow or skip it (skipping reports the tutorial's progress to the server),
// and while the tutorial runs it enables only the buttons of the tutorial's current stage and marks the next one.
// While the tutorial shows an explanation page the screen waits before it decides. Main thread only.

#include "engine/script/api/Vector3.h"
#include "game/menu/framework/MenuContents.h"
#include "platform/runtime/IEnumerator.h"

#include <memory>

class UIButton;

class UI_Custom : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Custom, MenuContents)
public:
    Obj<TavroEngine::GameObject> feverParent;
    TavroEngine::Vector3 feverPosition;
    Obj<UIButton> equipChangeButton;
    Obj<UIButton> weaponButton;
    Obj<UIButton> orbiumButton;
    Obj<UIButton> bikeButton;
    Obj<UIButton> costumeButton;
    Obj<UIButton> materialButton;
    Obj<TavroEngine::GameObject> weaponButtonEffect;
    Obj<TavroEngine::GameObject> orbiumButtonEffect;
    Obj<TavroEngine::GameObject> bikeButtonEffect;

    void onEnter(CompleteEventHandler handler) override;

    void onClick_Weapon();
    void onClick_Orbium();
    void onClick_Bike();
    void onClick_Costume();
    void onClick_Material();
    void onClick_ChangeEquip();

    void onUpdateTutorialProgress();
    void onUpdateTutorialProgressFailed(int errorCode);

    class Listener;

private:
    static IEnumerator waitExplanationStepFinish(Obj<UI_Custom> self);
    void initialize();
    void confirmTutorialSkip();
    void reconfirmTutorialSkip();
    void setDisplay();
    void createCommonObject();
    void tutorialRequest();
    std::shared_ptr<Listener> m_Listener;
};
