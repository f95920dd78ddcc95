#pragma once

// The least of the duel mode that the chase stage hands over to: which duel scene the duel mode plays when the
// "Duel" scene starts, and the special-attack caption the chase shows while it changes scene. The duel's own issue
// completes these in place. Main thread only.

#include "engine/script/Obj.h"
#include "game/duel/cDuelPrefabUnion.h"
#include "game/duel/eDuelKeys.h"
#include "platform/runtime/Object.h"

#include <cstdint>

namespace Tovrin1::Duel {

enum class eDuelScene : int32_t { None = 0, MissionStart = 1, PlayerAttack = 2, EnemyAttack = 3, Lose = 4, Win = 5,
                                  LiteWin = 6, Max = 7 };

// The settings of the next duel, filled before "Duel" is loaded: the map, the three participants' unions (null
// when absent) and their attacks.
class cDuelSettingParam : public System::Object {
    TAVRO_SCRIPT_CLASS(cDuelSettingParam, System::Object)
public:
    eDuelScene Scene = eDuelScene::None;
    int32_t MapID = 1;
    Ref<cDuelPrefabUnion> PlayerUnion;
    Ref<cDuelPrefabUnion> EnemyUnion;
    Ref<cDuelPrefabUnion> SupportUnion;
    eDuelAttack PlayerAttack = eDuelAttack::None;
    eDuelAttack EnemyAttack = eDuelAttack::None;
    eDuelAttack SupportAttack = eDuelAttack::None;
    bool MiddleBackGroundOn = true;
    bool SkipMissionStart = false;
};

class mbDuelMode {
public:
    // The duel scene the next "Duel" scene plays; set by every ending of a chase stage.
    static inline eDuelScene SceneReservation = eDuelScene::None;
    // The current duel settings, or null; read by the character loader and the bundle lists.
    static inline Ref<cDuelSettingParam> Settings;
    // A return to the chase has been prepared.
    static inline bool s_goChaseScene = false;
    // Prepares the return to the chase: a chase entry other than None (0) is reserved (MissionStart 1, ...,
    // Continue_HP0 4); without, the chase keeps the entry it has. Nothing when the duel is entered directly.
    static void preloadChaseScene(int32_t entry);
};

// The caption of a special attack (the player's or the boss's). Its animation reaches a waiting point, at which
// the chase may change scene; until the duel's presentation lands, the caption waits from the moment it opens.
class mbPeakburstCaption : public System::Object {
    TAVRO_SCRIPT_CLASS(mbPeakburstCaption, System::Object)
public:
    static inline Ref<mbPeakburstCaption> Instance;
    static Ref<mbPeakburstCaption> createPeakburstCaption(bool isPlayer);

    void open() { m_open = true; }
    void close() { m_open = false; }
    bool isWaiting() const { return m_open; }
    bool isPlayer() const { return m_isPlayer; }

private:
    bool m_isPlayer = false;
    bool m_open = false;
};

} // namespace Tovrin1::Duel
