#pragma once

// The two process-wide HP gauge panels (name, gauge bar and number for one side): the player's and the enemy's,
// made on first use under the resident GUI root, so they outlive the chase scene and the duel reuses them. The
// chase race view places them and keeps them hidden; the duel shows and drives them. Remove() destroys both (the
// boot, home and title scenes call it through the system layer's slot, which this library fills). A panel whose
// prefab cannot be loaded has no object; its operations then do nothing. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector3.h"
#include "game/chase/hud/cHudPanel.h"
#include "game/sys/cTextObj.h"
#include "platform/runtime/Ref.h"

#include <cstdint>
#include <string>

namespace TavroEngine {
class GameObject;
}
namespace Tovrin1::Sys {
enum class eLayout : int32_t;
}

namespace Tovrin1::Chase {

class mbHpGaugeParts;
class mbHpNumberDisp;

class mbHpGaugePanel : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbHpGaugePanel, TavroEngine::ScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> m_panel;
    Obj<TavroEngine::GameObject> m_nameText;
    Obj<mbHpGaugeParts> m_parts;
    float m_shakeTime = 0;
    float m_shakeRadius = 0;
    TavroEngine::Vector3 m_showScale;

    void Awake();
    void Update();
};

class cHpGaugePanel : public cHudPanel {
    TAVRO_SCRIPT_CLASS(cHpGaugePanel, cHudPanel)
public:
    static constexpr const char* PREFAB_DIR = "Assets/ABResources/ChaseUI4c/HpGaugePanel/";
    static constexpr const char* PREFAB_PATH1 = "Assets/ABResources/ChaseUI4c/HpGaugePanel/PlayerHpGaugePanel.prefab";
    static constexpr const char* PREFAB_PATH2 = "Assets/ABResources/ChaseUI4c/HpGaugePanel/EnemyHpGaugePanel.prefab";
    static constexpr Sys::eOriginIs NAME_ORIGIN_IS = Sys::eOriginIs::CENTER;
    static constexpr float WIDTH = 322, HEIGHT = 74, NAME_W = 0, NAME_H = 24;

    static Ref<cHpGaugePanel> get_player();
    static Ref<cHpGaugePanel> get_enemy();
    static void Remove();
    // The shared instance without making it (null when not made or removed).
    static const Ref<cHpGaugePanel>& peek(bool isEnemy) { return isEnemy ? s_enemy : s_player; }

    explicit cHpGaugePanel(bool isEnemy);
    // The panel places itself (SetPosition); the position is not taken.
    cHpGaugePanel(bool isEnemy, Sys::eLayout, float, float, float) : cHpGaugePanel(isEnemy) {}
    // The name's text: 24 high, centred both ways, as wide as the name.
    static Ref<Sys::cTextObj> GetGenText();

    void SetName(const std::string& name);
    void SetPosition(bool isUp);
    void SetChildOf(const Obj<TavroEngine::GameObject>& parent);
    void Show(bool f);
    void ShowValue(bool) {}
    void Update() {}
    void AnimDamage();
    void SetupHp(int64_t hp, int64_t hpMax);
    void SetHp(int64_t hp, int64_t hpMax);
    void Destroy() override;
    const Obj<TavroEngine::GameObject>& get_obj() const { return m_obj; }

    bool m_isEnemy = false;
    Obj<mbHpGaugePanel> m_script;
    Obj<mbHpGaugeParts> m_HpGauge;
    Obj<mbHpNumberDisp> m_HpDisp;
    Ref<Sys::cTextObj> m_genText;
    int64_t m_hp = -1;
    float m_rate = -1;
    bool m_HpDivision = false;

private:
    void makeSeparateMark();
    // The name's text object when the prefab's name holder has no mesh of its own.
    Obj<TavroEngine::GameObject> m_nameObj;
    static inline Ref<cHpGaugePanel> s_player;
    static inline Ref<cHpGaugePanel> s_enemy;
};

} // namespace Tovrin1::Chase
