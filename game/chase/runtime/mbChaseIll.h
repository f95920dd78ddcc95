#pragma once

// The ailment state of one chase character: the player (m_Player set; the player holds it and gives it its
// table), an enemy or a boss (created by AddIll when an attack inflicts an ailment). For each of the sixteen kinds
// it keeps five rows (remaining time, tick interval, damage per tick or a kind's parameter, tick timer, the time
// last set). Every frame (UpdateDebuffDelta) it starts the kind's visual effect on the character, counts the time
// down, fades the effect over its last 0.4 s, ticks damage over time for kinds 0 to 9, and ends the ailment; the
// player's ailments also show icons on the heads-up display, laid out in two rows.
// Kinds are 0 to 15 and effect sizes 0 to 2: a kind or size outside is ignored with a log line (the tables have
// no entries beyond). An enemy effect prefab that is missing is replaced by an empty holder object, so the
// ailment still runs and ticks. A player effect prefab that is missing turns that kind off for every character.
// Main thread only.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "platform/runtime/IEnumerator.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace TavroEngine {
class Coroutine;
class GameObject;
} // namespace TavroEngine
namespace Tovrin1::Chase {
class cChaseEnemy;
class cDebuffIconPanel;
} // namespace Tovrin1::Chase

class cMakeMap;
class cChasePlayer;

class mbChaseIll : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbChaseIll, TavroEngine::ScriptBehaviour)

public:
    static constexpr int32_t ILL_TIME = 0;
    static constexpr int32_t ILL_INTERVAL = 1;
    static constexpr int32_t ILL_DAMAGE = 2;
    static constexpr int32_t ILL_INTERNAL = 3;
    static constexpr int32_t ILL_MAXTIME = 4;
    static constexpr int32_t ILL_MAXNUM = 5;
    static constexpr float ILL_STOPPER = 0.01f;
    static constexpr float ILL_FADE_TIME = 0.4f;
    static constexpr float ILL_COLOR_FADE = 0.25f;
    static constexpr int32_t ILL_COLOR_MAX = 1;
    static constexpr int32_t FIRST_ICON_SLOT = 4;
    static constexpr float BARRIER_MIN_LIFE = 1.0f;
    static constexpr int32_t BUFF_MAX_NUM = 2;

    static constexpr int32_t SD_NONE = 0;
    static constexpr int32_t SD_FIRE = 1;
    static constexpr int32_t SD_THUNDER = 2;
    static constexpr int32_t SD_FREEZE = 3;
    static constexpr int32_t SD_WATER = 4;
    static constexpr int32_t SD_AIR = 5;
    static constexpr int32_t SD_EARTH = 6;
    static constexpr int32_t SD_GRAVITY = 7;
    static constexpr int32_t SD_POISON = 8;
    static constexpr int32_t SD_ABSORB = 9;
    static constexpr int32_t SD_PARALIZE = 10;
    static constexpr int32_t SD_ANGRY = 11;
    static constexpr int32_t SD_SAD = 12;
    static constexpr int32_t SD_SILENCE = 13;
    static constexpr int32_t SD_DARKNESS = 14;
    static constexpr int32_t SD_MINIMUM = 15;
    static constexpr int32_t SD_MAX_NUM = 16;

    using Row = std::array<float, SD_MAX_NUM>;

    // The player prefab of a kind ("Assets/ABResources/Chase/Effect/Player/Ailments/<name>.prefab") and the enemy
    // prefab of a size and kind; empty for a kind or size outside the tables.
    static std::string PlayerPrefabPath(int32_t kind);
    static std::string EnemyPrefabPath(int32_t size, int32_t kind);

    static void preload();
    static void unload();
    static Obj<mbChaseIll> AddIll(const Ref<Tovrin1::Chase::cChaseEnemy>& enemy);
    static Obj<mbChaseIll> GetFromParent(const Obj<TavroEngine::GameObject>& obj);

    void SetIllTime(int32_t id, float value);
    float GetIllTime(int32_t id) const;
    void SetIllInterval(int32_t sdIdx, float value);
    void SetIllDamage(int32_t sdIdx, float value);
    float GetIllDamage(int32_t sdIdx) const;
    void ResetIll();
    void SetEnd();

    float PoisonCount() const { return m_IllParams[ILL_TIME][SD_POISON]; }
    float ParalyzeCount() const { return m_IllParams[ILL_TIME][SD_PARALIZE]; }
    float AngryCount() const { return m_IllParams[ILL_TIME][SD_ANGRY]; }
    float SadCount() const { return m_IllParams[ILL_TIME][SD_SAD]; }
    float SilenceCount() const { return m_IllParams[ILL_TIME][SD_SILENCE]; }
    float DarknessCount() const { return m_IllParams[ILL_TIME][SD_DARKNESS]; }
    float MinimumCount() const { return m_IllParams[ILL_TIME][SD_MINIMUM]; }
    float AngryDamage() const { return m_IllParams[1][SD_ANGRY]; }
    void set_AngryDamage(float v) { m_IllParams[1][SD_ANGRY] = v; }
    float AngryEnergy() const { return m_IllParams[2][SD_ANGRY]; }
    void set_AngryEnergy(float v) { m_IllParams[2][SD_ANGRY] = v; }
    float SadDamage() const { return m_IllParams[1][SD_SAD]; }
    void set_SadDamage(float v) { m_IllParams[1][SD_SAD] = v; }
    float SadEnergy() const { return m_IllParams[2][SD_SAD]; }
    void set_SadEnergy(float v) { m_IllParams[2][SD_SAD] = v; }
    float DarknessRate() const { return m_IllParams[1][SD_DARKNESS]; }
    void set_DarknessRate(float v) { m_IllParams[1][SD_DARKNESS] = v; }
    float MinimumAttack() const { return m_IllParams[1][SD_MINIMUM]; }
    void set_MinimumAttack(float v) { m_IllParams[1][SD_MINIMUM] = v; }
    float MinimumDefense() const { return m_IllParams[2][SD_MINIMUM]; }
    void set_MinimumDefense(float v) { m_IllParams[2][SD_MINIMUM] = v; }

    void UpdateDebuffDelta(float deltaTime);
    // A tick's damage as hit points: truncated toward zero; a value beyond the 64-bit range gives that range's end
    // and a value that is not a number gives 0 (the table is written by other code).
    static int64_t TickDamage(float damage);
    void UpdateDebuffIcon();
    void UpdateBuffIcon() {}
    // The poison flash: the character's "_Color" pulses towards magenta (0.25 s up, 0.25 s down, eased in and out)
    // while it is poisoned, and every flash ends at strength 0, so the recorded colours are back when it stops.
    IEnumerator IllColorAction();

    void Start();
    void Update();

    Obj<cMakeMap> m_MakeMap;
    Obj<cChasePlayer> m_Player;
    Ref<Tovrin1::Chase::cChaseEnemy> m_Enemy;
    bool m_IsBoss = false;
    static inline bool m_Loaded = false;
    static inline std::array<Obj<TavroEngine::GameObject>, SD_MAX_NUM> m_AilmentsOrg{};
    static inline std::array<std::array<Obj<TavroEngine::GameObject>, SD_MAX_NUM>, 3> m_EAilmentsOrg{};
    std::array<Row, ILL_MAXNUM> m_IllParams{};
    Row m_IllTime{};
    std::vector<int32_t> m_IllSlot;
    std::array<Obj<TavroEngine::GameObject>, SD_MAX_NUM> m_AilmentsObj{};
    // Default-constructed without an initialiser: clang 14 would need the panel's type complete here for one.
    std::array<Ref<Tovrin1::Chase::cDebuffIconPanel>, SD_MAX_NUM> m_DebuffIcon;
    bool m_DebuffDirty = false;
    float m_IllColorRate = 0;
    // The running colour flash, or null.
    Ref<TavroEngine::Coroutine> m_IllCoroutine;
    // The objects of the character's mesh and skinned-mesh renderers, as Start found them; null when Start found no
    // character. The poison flash runs whenever it is set, an empty list colouring nothing.
    Ref<System::Array<Obj<TavroEngine::GameObject>>> m_MeshObjects;
    bool m_ForceEnd = false;

private:
    // Kinds and sizes outside the tables are ignored with a log line naming the call.
    static bool KindOk(int32_t kind, const char* what);
    // The objects of the character's mesh and skinned-mesh renderers.
    void CollectMeshObjects();
    void DropStarted(int32_t i);
    bool StartPlayerEffect(int32_t i);
    bool StartEnemyEffect(int32_t i);
    void Tick(int32_t i);
    // A sound of the stage's clip list on a free effect slot (nothing outside a stage).
    void PlayStageSe(int32_t id);
    void End(int32_t i);

    bool m_Started = false;
    bool m_BadSizeLogged = false;
};
