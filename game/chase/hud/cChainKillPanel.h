#pragma once

// Short rewards on the HUD: the chain counter (the consecutive kills, from the third on, shown for 2 s after each
// kill, at most 999), the chain banner of grade 1 to 6, the dodge banner of two grades and the attack-up banner.
// The banners are one-shot instances: each plays its opening clip and removes itself when the clip stops; several
// may overlap. The race view forwards the stage's kills and dodges and the player's sword signal here. Main thread
// only.

#include "engine/script/Obj.h"
#include "engine/script/api/Color.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "game/chase/hud/cHudPanel.h"
#include "game/model/cBattleParam.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"

#include <cstdint>
#include <string>

namespace TavroEngine {
class Animation;
class GameObject;
} // namespace TavroEngine
namespace Tovrin1::Common {
class cAnimMaterialColor;
class cChaseDuelAtlas;
} // namespace Tovrin1::Common
namespace Tovrin1::Sys {
class cAtlasMeshSpec;
}

namespace Tovrin1::Chase {

class mbChainNumsPanel : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbChainNumsPanel, TavroEngine::ScriptBehaviour)
public:
    static constexpr float DISP_TIME = 2.0f;
    // The digits a count shows, clamped to 0..999.
    static std::string Digits(int32_t num);

    Ref<System::Array<Obj<TavroEngine::GameObject>>> m_nums;
    Obj<TavroEngine::GameObject> m_chain;
    Ref<Common::cChaseDuelAtlas> m_atlas;
    float m_dispTime = 0;
    Ref<Sys::cAtlasMeshSpec> m_spec;

    void Awake();
    void Update();
    void setNum(int32_t num);
    void erase();
};

// A banner that plays "<clip>" and removes itself when it stops; the chain and dodge banners also push their
// animated colour into their materials.
class mbHudBanner : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbHudBanner, TavroEngine::ScriptBehaviour)
public:
    Obj<TavroEngine::Animation> m_anim;
    TavroEngine::Color m_materialColor = TavroEngine::Color(1, 1, 1, 1);
    Ref<Common::cAnimMaterialColor> m_animMaterialColor;
    Obj<TavroEngine::GameObject> m_target;

    void set_target(const Obj<TavroEngine::GameObject>& t) { m_target = t; }
    void Awake();
    void Start();
    void Update();
    void LateUpdate();
    void OnDestroy();

protected:
    virtual const char16_t* OpenClip() const = 0;
    virtual bool AnimatesColor() const { return true; }
    // Where the view places itself in Start; false when its controller placed it.
    virtual bool Place(float&, float&) const { return false; }
};

class mbChainKillPanel : public mbHudBanner {
    TAVRO_SCRIPT_CLASS(mbChainKillPanel, mbHudBanner)
    const char16_t* OpenClip() const override { return u"ChainKillOpen"; }
};

class mbCoolActionPanel : public mbHudBanner {
    TAVRO_SCRIPT_CLASS(mbCoolActionPanel, mbHudBanner)
    const char16_t* OpenClip() const override { return u"CoolActionOpen"; }
    bool Place(float& x, float& y) const override { return x = 226, y = 426, true; }
};

class mbAttackUpPanel : public mbHudBanner {
    TAVRO_SCRIPT_CLASS(mbAttackUpPanel, mbHudBanner)
    const char16_t* OpenClip() const override { return u"AttackUpOpen"; }
    bool AnimatesColor() const override { return false; }
    bool Place(float& x, float& y) const override { return x = 426, y = 426, true; }
};

class cChainKillPanel : public cHudPanel {
    TAVRO_SCRIPT_CLASS(cChainKillPanel, cHudPanel)
public:
    static constexpr const char* PREFAB_DIR = "Assets/ABResources/ChaseUI4c/ChainKillPanel";
    static constexpr const char* PREFAB_PATH = "Assets/ABResources/ChaseUI4c/ChainKillPanel/ChainNumsPanel.prefab";
    static constexpr int32_t LEVEL_SIZE = 6, NUM_KETA = 3;

    cChainKillPanel();
    // Counts of 2 or less are not shown.
    void setNum(int32_t num);
    // A banner of grade Clamp(level, 1, 6); the path it loaded, empty when none could be made.
    static std::string launchObj(GM::eChainKill level, const Obj<TavroEngine::GameObject>& target);

    Obj<mbChainNumsPanel> m_script;
    // The count given last, and how many banners were launched.
    int32_t num = 0;
    static inline int32_t s_Launched = 0;
};

class cCoolActionPanel : public System::Object {
    TAVRO_SCRIPT_CLASS(cCoolActionPanel, System::Object)
public:
    static constexpr const char* PREFAB_DIR = "Assets/ABResources/ChaseUI4c/CoolActionPanel";
    cCoolActionPanel() = default;
    // Grade 2 for a cool dodge, else 1; the path it loaded.
    static std::string launchObj(bool isCool, const Obj<TavroEngine::GameObject>& target);
    static inline int32_t s_Launched = 0;
    static inline bool s_LastCool = false;
};

class cAttackUpPanel : public System::Object {
    TAVRO_SCRIPT_CLASS(cAttackUpPanel, System::Object)
public:
    static constexpr const char* PREFAB_PATH = "Assets/ABResources/ChaseUI4c/AttackUpPanel/AttackUpPanel.prefab";
    cAttackUpPanel() = default;
    static void launchObj();
    static inline int32_t s_Launched = 0;
};

} // namespace Tovrin1::Chase
