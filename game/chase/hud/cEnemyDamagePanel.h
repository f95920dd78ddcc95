#pragma once

// Damage numbers over enemies, and the digit builder every HUD number uses. cEnemyDamagePanel keeps a pool of 30
// pre-made damage panels under "GuiRoot"; each hit fills the next one in turn (the oldest is overwritten when all
// show), tinted and sized by how effective the hit was, and its view fades it over the clip's last 0.2 s and puts
// it back in the pool by deactivating it. Hits can come every frame, so each copy keeps its two number objects and
// rewrites their one mesh of up to ten digit quads in place: a number hit allocates nothing once the pool is built.
// A word result ("NO DAMAGE", "MISS!") is generated anew for each such hit and replaces the copy's last one. The
// digit builder draws a number from the chase/duel atlas sprites prefix + digit ("dmgf_" for damage), from the last
// digit to the first, right-top anchored, so the number spans x -length..0 and y -height..0 before the origin shift.
// The builders take 64-bit numbers, as the HP displays pass their 64-bit points. Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/Color.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector2.h"
#include "engine/script/api/Vector3.h"
#include "game/model/cBattleDamage.h"
#include "game/sys/eOriginIs.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/String.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace TavroEngine {
class Animation;
class AnimationState;
class GameObject;
class Material;
class Mesh;
class Renderer;
} // namespace TavroEngine
namespace Tovrin1::Sys {
class cAtlasInfo;
}
class mbAnimMaterialColor;

namespace Tovrin1::Common {

class cCommonString;

class mbEnemyDamagePanel : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbEnemyDamagePanel, TavroEngine::ScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> m_numA;
    Obj<TavroEngine::GameObject> m_numB;
    Obj<TavroEngine::Animation> m_anim;
    float m_FadeTime = 0.2f;
    System::String m_AnimName;

    void playAnim(const System::String& name);
    void Update();
    // The renderers and materials faded are gathered again on the next fade (the panel's parts changed).
    void RenderersChanged() { m_fadeStale = true; }

private:
    Ref<TavroEngine::AnimationState> stateOf(const System::String& name);

    bool m_fadeStale = true;
    std::vector<Obj<TavroEngine::Material>> m_fadeMaterials;
    // The states of the clips played so far (looked up once each).
    std::vector<std::pair<System::String, Ref<TavroEngine::AnimationState>>> m_states;
};

class cEnemyDamagePanel : public System::Object {
    TAVRO_SCRIPT_CLASS(cEnemyDamagePanel, System::Object)
public:
    static constexpr const char* PREFAB_PATH = "Assets/ABResources/ChaseUI4c/EnemyDamagePanel/EnemyDamagePanel.prefab";
    static constexpr int32_t m_panelMax = 30;
    static constexpr int32_t SAME_WIDTH_CELL = 64;
    static constexpr const char* DIGIT_PREFIX = "dmgf_";
    // Digits a pooled number holds: every int32 magnitude.
    static constexpr int32_t kPooledDigits = 10;

    // Scale and first colour index per eEffectType; a weakness hit's second object takes the next colour.
    static constexpr std::array<float, 7> scaleTable = {0.3375f, 0.5f, 0.5f, 0.3375f, 0.3375f, 0.5f, 0.5f};
    static constexpr std::array<int32_t, 7> colorIndexTable = {0, 1, 3, 5, 6, 7, 8};
    static const std::array<TavroEngine::Color, 9> colorTable;

    cEnemyDamagePanel();
    ~cEnemyDamagePanel() override;

    // Shows one damage at `pos` (layer position; the number sits 1 behind it) and returns its panel object.
    Obj<TavroEngine::GameObject> generateObj(int32_t damage, const TavroEngine::Vector3& pos, bool isFullPow,
                                             GM::eEffectType damageType);
    Obj<TavroEngine::GameObject> selectUnUseObj();
    int32_t selectedPanelId() const { return m_selectedPanelId; }
    const Obj<TavroEngine::GameObject>& pooled(int32_t i) const { return m_damagePanel[size_t(i)]; }

    // The digit builders: a new object "DamageNumber" holding |number| in atlas digits (one combined mesh when
    // isChase, one object per digit otherwise), shifted to `origin`. Null when the atlas or a digit sprite is
    // missing (reported).
    static Obj<TavroEngine::GameObject> createNumber(int32_t number, Sys::eOriginIs origin, bool same_width,
                                                     bool isChase);
    static Obj<TavroEngine::GameObject> createNumber(const std::string& atlas_prefix, int64_t number,
                                                     Sys::eOriginIs origin, bool same_width, bool isChase);
    static Obj<TavroEngine::GameObject> createChaseNumber(const std::string& objName, const std::string& atlas_prefix,
                                                          int64_t number, bool same_width, float& length,
                                                          float& height);
    static Obj<TavroEngine::GameObject> createNumber(const std::string& objName, const std::string& atlas_prefix,
                                                     int64_t number, bool same_width, float& length, float& height);
    // The sum of the pixel widths of the number's digit sprites (0 without the atlas).
    static float calcLength(const std::string& atlas_prefix, int64_t number);
    // The children's shift for an origin, for a number of that length and height.
    static TavroEngine::Vector3 OriginShift(Sys::eOriginIs origin, float length, float height);

    Ref<cCommonString> m_genNum1;
    Ref<cCommonString> m_genNum2A;
    Ref<cCommonString> m_genNum2B;

    // One number object of a pooled copy: its digits' mesh, rewritten for every hit.
    struct PooledNumber {
        Obj<TavroEngine::GameObject> obj;
        Obj<TavroEngine::GameObject> digits;
        Obj<TavroEngine::Mesh> mesh;
        Obj<TavroEngine::Renderer> renderer;
        Obj<mbAnimMaterialColor> tint;
        Ref<System::Array<TavroEngine::Vector3>> vertices;
        Ref<System::Array<TavroEngine::Vector2>> uv;
    };
    struct PooledCopy {
        Obj<mbEnemyDamagePanel> view;
        TavroEngine::Vector3 baseScale;
        PooledNumber a, b;
        // The word result this copy shows, made for its hit; destroyed when the copy shows something else.
        Obj<TavroEngine::GameObject> words;
    };
    // Whether the pooled numbers are in use (the atlas had every digit when the pool was built).
    bool pooledDigits() const { return m_digitInfo[0] != nullptr; }

private:
    void buildPooledNumbers(PooledCopy& copy);
    bool makePooledNumber(PooledNumber& number, const Obj<TavroEngine::GameObject>& old, const char16_t* name);
    // Writes |damage| into the number's mesh, centred on its object, scaled (s, s, 1), tinted and shown.
    void writeNumber(PooledNumber& number, int32_t damage, float s, const TavroEngine::Color& tint) const;
    void showWords(PooledCopy& copy, bool miss, float s, const TavroEngine::Color& colour);
    static void dropWords(PooledCopy& copy);
    // Replaces `old` by `number` (parent, local position), scaled (s, s, 1) and tinted.
    static void ReplaceNumber(Obj<TavroEngine::GameObject>& old, const Obj<TavroEngine::GameObject>& number, float s,
                              const TavroEngine::Color* tint);

    int32_t m_selectedPanelId = 0;
    std::array<Obj<TavroEngine::GameObject>, m_panelMax> m_damagePanel;
    std::array<PooledCopy, m_panelMax> m_pooled;
    std::array<Ref<Sys::cAtlasInfo>, 10> m_digitInfo;
};

} // namespace Tovrin1::Common
