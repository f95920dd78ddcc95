#pragma once

// The fever gauge of the customisation screens: the player's shared fever state (gv.MyFeverInfo) as a fill, a
// friend count and, while in fever, the remaining time; its charge button asks to spend one crystal and, once the
// server has charged the gauge, tells the screen that made it the new great-success probability
// ("onChargeFeverGauge"). Screens make it with create from "Prefabs/UI/UI_Fever". UI_FeverInformation is the small
// notice that closes itself when tapped. Main thread only.

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Vector3.h"
#include "game/data/util/GameObjectUtils.h"

#include <cstdint>
#include <memory>

class UILabel;
class UISlider;

class UI_Fever : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_Fever, MyScriptBehaviour)
public:
    static constexpr int32_t UseGem = 1;           // crystals one charge costs
    static constexpr int32_t ChargeFeverGauge = 6; // the crystal use's purpose

    Obj<UILabel> feverFriendLabel;
    Obj<UILabel> feverGaugeLabel;
    Obj<UISlider> feverGaugeSlider;
    Obj<TavroEngine::GameObject> feverLimitTime; // carries a UILabel
    System::String fever, notFever;
    Obj<TavroEngine::GameObject> Target; // receives "onChargeFeverGauge"

    // Instantiates the gauge under `parent` (active, named "UI_Fever") at local position `pos`, fills it and makes
    // `target` its message target.
    static void create(const Obj<TavroEngine::GameObject>& parent, TavroEngine::Vector3 pos,
                       const Obj<TavroEngine::GameObject>& target);

    void setFeverStatus();
    void onClick_ChargePoint();
    // Sends the charge without asking.
    void useCrystall();

    // Per frame: the state caption and the remaining time, shown only in fever.
    void Update();

    class Listener;

private:
    void onUseCrystal(int32_t greatSuccessProb);
    void onUseCrystalFailed(int errorCode);
    std::shared_ptr<Listener> m_Listener;
};

class UI_FeverInformation : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_FeverInformation, MyScriptBehaviour)
public:
    Obj<UILabel> information;
    // Instantiates "Prefabs/UI/UI_FeverInformation" under `parent` (active, named "UI_FeverInformation").
    static bool notify(const Obj<TavroEngine::GameObject>& parent);
    // The notice closes itself.
    void onClick();
};
