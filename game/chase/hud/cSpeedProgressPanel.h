#pragma once

// The panel at the top centre of the chase: the remaining time of a time-limited stage (white, yellow from 30 s,
// red and blinking with a beep per second from 10 s), the course progress with the player's and the boss's icons,
// and the remaining distance. At 60, 30, 20 and 10 seconds left it pops a hurry-up notice (mbHurryUp); 4.1 s before
// the end the final countdown starts. The popups wait in ten slots for the mission clear to remove them. The panel keeps
// the last values it was given (the race view's callers and the tests read them); with no prefab it has no object
// and only keeps those values. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/Color.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "game/chase/hud/cHudPanel.h"
#include "platform/runtime/IEnumerator.h"
#include "platform/runtime/Ref.h"

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace TavroEngine {
class GameObject;
}

namespace Tovrin1::Common {
class cCommonString;
}

namespace Tovrin1::Chase {

class mbProgressParts;
class mbSpeedProgressPanel;

// The hurry-up notice: "<leading text> <number> <unit>" centred, fading in, growing and fading out, then its parts
// are removed (the empty root stays with the panel until the mission clear).
class mbHurryUp : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbHurryUp, TavroEngine::ScriptBehaviour)
public:
    static constexpr const char* NumberAtlasPrefix = "countf_glay_";
    static constexpr float FADE_IN = 0.15f, GROW = 1.0f, FADE_OUT = 0.25f;

    // What a notice for `rest` seconds shows: below 60 s the rest to the nearest ten seconds ("countf_sec"),
    // yellow above 10 and up to 30, red at 10 or less, white above 30; from 60 s the whole minutes, at least one
    // ("countf_min"), white.
    struct Content {
        int32_t number;
        const char* unit;
        TavroEngine::Color color;
    };
    static Content ContentFor(float rest);

    static Obj<mbHurryUp> createObj(float rest_seconds);
    // Builds the parts and starts `sequence`.
    void setup(float rest_seconds);
    // Fade in, growth, fade out growing further, then the parts go; m_Time counts each phase's seconds.
    IEnumerator sequence();

    float m_Time = 0;
    TavroEngine::Color m_FontColor = TavroEngine::Color(1, 1, 1, 1);
    Obj<TavroEngine::GameObject> m_NumberTextObject, m_RestTextObject, m_UnitTextObject;

private:
    void Tint(float alpha);
    void Show(float alpha, float scale);
};

class cSpeedProgressPanel : public cHudPanel {
    TAVRO_SCRIPT_CLASS(cSpeedProgressPanel, cHudPanel)
public:
    static constexpr const char* PREFAB_PATH =
        "Assets/ABResources/ChaseUI4c/SpeedProgressPanel/SpeedProgressPanel.prefab";
    static constexpr float WIDTH = 280, HEIGHT = 155, MAX_SPEED = 230;
    static constexpr float USED_POINT = std::numeric_limits<float>::max();
    static constexpr float FINAL_COUNT_DOWN = 4.1f;

    // "[f<size>]m:ss[f<size*3/4>].hh".
    static std::string getTimeStr(float second, int32_t fontsize);
    // "[f24]dddd[f20]m" of the remaining metres, clamped to 0..9999.
    static std::string getDistanceStr(float remainDistance);

    cSpeedProgressPanel();
    ~cSpeedProgressPanel() override;

    // The speed is shown by the speed meter; the panel takes it and does nothing with it.
    void setSpeed(int32_t _speed, int32_t max);
    // The elapsed time shown as it is (a stage without a limit).
    void setTime(float second);
    // The countdown of a time-limited stage.
    void setTime(float current, float limit);
    void setTimeActive(bool flag);
    void setPlayerLocation(float remainDistance, float allDistance);
    void setPlayerLocation(float rate);
    void setDistanceNumberActive(bool flag);
    void setBossLocation(float rate);
    void setBossVisible(bool f);
    void changeBoss2Guest();
    // Removes every popup and the final countdown.
    void clearMission();
    void addSubObject(const Obj<TavroEngine::GameObject>& obj);
    void Destroy() override;

    Obj<mbSpeedProgressPanel> m_script;
    Obj<mbProgressParts> m_progress;
    Ref<Common::cCommonString> m_genSpd;
    Ref<Common::cCommonString> m_genTime;
    Ref<Common::cCommonString> m_genRemain;
    int32_t m_remainNow = 0;
    std::array<float, 4> m_CountDownPoints = {60, 30, 20, 10};
    bool m_FinalCountDown = false;
    int32_t m_SeCountDown = 9;
    // The popups the mission clear removes: ten slots (a stage makes at most five); with all ten in use a further
    // popup is not kept and goes by its own fade.
    std::array<Obj<TavroEngine::GameObject>, 10> m_CountDownObjects;
    // How many beeps and notices the countdown gave (each beep and notice also plays its sound when there is one).
    int32_t beeps = 0;
    std::vector<float> popups;

    // The last values given.
    float time = 0, timeLimit = -1;
    bool timeActive = true;
    float playerRate = 0, remainDistance = 0, allDistance = 0;
    bool distanceNumberActive = false;
    float bossRate = 0;
    bool bossVisible = false;
    bool bossIsGuest = false;
    bool cleared = false;

private:
    void WriteTime(float second);
    void PopHurryUp(float rest);
};

} // namespace Tovrin1::Chase
