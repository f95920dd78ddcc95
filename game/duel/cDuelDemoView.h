#pragma once

// Two small views of the duel scene:
// - cDuelDemoView: the HP gauges of player and enemy during the demos, the chase HUD's shared gauge panels put in
//   their upper place and fed from the battle parameters.
// - cDuelWinView: a plain victory screen of two textures under "Duel/WinView/" that waits for a touch (ignored
//   while the game is paused, hidden while the pause menu is open).
// Main thread only.

#include "engine/script/Obj.h"
#include "platform/runtime/Object.h"

#include <cstdint>
#include <string>
#include <vector>

namespace TavroEngine {
class GameObject;
}
namespace Tovrin1::Sys {
class cTexObj;
}
namespace Tovrin1::Chase {
class cHpGaugePanel;
}

namespace Tovrin1::Duel {

class cDuelDemoView : public System::Object {
    TAVRO_SCRIPT_CLASS(cDuelDemoView, System::Object)
public:
    cDuelDemoView();
    void SetPlayerHp(int64_t hp, int64_t hpMax);
    void SetEnemyHp(int64_t hp, int64_t hpMax);
    void Show(bool f);
    void ShowEnemy(bool flag);
    void AnimPlayerDamage();
    void AnimEnemyDamage();
    void Update() {}

    Ref<Tovrin1::Chase::cHpGaugePanel> m_player;
    Ref<Tovrin1::Chase::cHpGaugePanel> m_enemy;
};

class cSpec : public System::Object {
    TAVRO_SCRIPT_CLASS(cSpec, System::Object)
public:
    cSpec(std::string name, float x, float y, float z, bool disp)
        : texName(std::move(name)), x(x), y(y), z(z), disp(disp) {}
    std::string texName;
    float x = 0, y = 0, z = 0;
    bool disp = false;
};

class cDuelWinView : public System::Object {
    TAVRO_SCRIPT_CLASS(cDuelWinView, System::Object)
public:
    static constexpr const char* RES_LOCATION = "Duel/WinView/";
    static constexpr float Z = -100.0f;
    // The centre layout and the design centre the textures are placed by.
    static constexpr int32_t LAYOUT = 1, CX = 426, CY = 320;
    static const std::vector<Ref<cSpec>>& s_spec();

    cDuelWinView();
    // True once, in the frame the first touch completes the view.
    bool Update();
    void Show(bool f);
    bool IsAvail() const { return !m_done; }
    bool OnGUI() { return false; }
    void Destroy();

    Ref<Tovrin1::Sys::cTexObj> m_texObj;
    std::vector<Obj<TavroEngine::GameObject>> m_obj;
    bool m_done = false;
    bool m_isPauseMenu = false;

private:
    Obj<TavroEngine::GameObject> GenerateObj(const cSpec& sp);
};

} // namespace Tovrin1::Duel
