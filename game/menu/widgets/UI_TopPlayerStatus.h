#pragma once

// The player status bar at the top of the menus: gasoline with its maximum, fill bar and time until full, the crystal
// and kor balances, and the player's name, level and experience. It redraws itself every frame from the player
// record (gv.My), so the gasoline climbs on screen as time passes without a server call. Part A and part B of the
// bar are shown and hidden separately (the menu controller shows part B on the home menu only). One instance
// (UniqueComponent) on the common UI object. Main thread only.

#include <cstdint>
#include <string>

#include "game/data/util/UniqueComponent.h"
#include "platform/runtime/DateTime.h"

class UILabel;
class UISlider;

class UI_TopPlayerStatus : public UniqueComponent<UI_TopPlayerStatus> {
    TAVRO_SCRIPT_CLASS(UI_TopPlayerStatus, MyScriptBehaviour)
public:
    enum class Parts : int32_t { All = 0, StatusA = 1, StatusB = 2 };

    Obj<TavroEngine::GameObject> statusAObj;
    Obj<TavroEngine::GameObject> statusBObj;
    Obj<UILabel> gasolineValue;
    Obj<UILabel> gasolineMaxValue;
    Obj<UILabel> gasolineUntilRecoverValue;
    Obj<UILabel> gemValue;
    Obj<UILabel> korValue;
    Obj<UISlider> gasolineSlider;
    Obj<UILabel> name;
    Obj<UILabel> levelValue;
    Obj<UILabel> expValue;
    Obj<UISlider> expSlider;

    int64_t Gasoline = 0;
    int64_t MaxGasoline = 0;
    System::DateTime RecoverTime;
    int64_t OneRecoverTime = 0; // seconds per point
    // The figures the bar last drew, as the engine log was told them.
    std::string m_FiguresSaid;

    // The gasoline the bar shows for a time left until full: the maximum less one point per started
    // `oneRecoverSeconds`, clamped to 0..max. A span of zero or less shows the maximum; with no recovery period
    // (0 or less from the server) a bar that is not yet full shows 0.
    static int64_t CurrentGasoline(int64_t maxGasoline, System::TimeSpan remaining, int64_t oneRecoverSeconds);

    void initialize() override;
    void refreshStatus() { setStatus(); }
    void setStatus();
    void updateGasoline();
    void updateGasoline(int64_t gasoline, int64_t maxGasoline, System::DateTime recoverTime);
    // The time until RecoverTime on the server clock, never negative.
    System::TimeSpan getRecoverTime() const;
    int64_t getCurrentGasoline() const { return Gasoline; }

    void show(Parts parts) { setActive(true, parts); }
    void hide(Parts parts) { setActive(false, parts); }
    void setActive(bool enable, Parts parts);

    // The recovery button: the shop's gasoline-recovery box (its owner's class; nothing until it is there).
    void onClickGasolineRecovery();

private:
    void Awake() { UniqueAwake(); }
    void Update() { setStatus(); }
};

TAVRO_DECLARE_SCRIPT_TYPE(UI_TopPlayerStatus::Parts)
