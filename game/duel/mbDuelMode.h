#pragma once

// The least of the duel mode that the chase stage hands over to: which duel scene the duel mode plays when the
// "Duel" scene starts, and the special-attack caption the chase shows while it changes scene. The duel's own issue
// completes these in place. Main thread only.

#include "engine/script/Obj.h"
#include "platform/runtime/Object.h"

#include <cstdint>

namespace Tovrin1::Duel {

enum class eDuelScene : int32_t { None = 0, MissionStart = 1, PlayerAttack = 2, EnemyAttack = 3, Lose = 4, Win = 5,
                                  LiteWin = 6, Max = 7 };

// The duel's settings for the next "Duel" scene, as the mission start writes them.
class cDuelSettingParam {
public:
    // Back to the defaults: map None, no middle backdrop, the mission-start presentation played.
    void prepareDefault() { *this = cDuelSettingParam(); }
    int32_t MapID = 0; // an eMap value
    bool MiddleBackGroundOn = false;
    bool SkipMissionStart = false;
};

class mbDuelMode {
public:
    static inline cDuelSettingParam Settings;
    // The duel scene the next "Duel" scene plays; set by every ending of a chase stage.
    static inline eDuelScene SceneReservation = eDuelScene::None;
};

// The caption of a special attack (the player's or the boss's). Its animation reaches a waiting point, at which
// the chase may change scene; until the duel's presentation lands, the caption waits from the moment it opens.
class mbPeakburstCaption : public System::Object {
    TAVRO_SCRIPT_CLASS(mbPeakburstCaption, System::Object)
public:
    static inline Ref<mbPeakburstCaption> Instance;
    static Ref<mbPeakburstCaption> createPeakburstCaption(bool isPlayer);

    void open() { m_open = true; }
    bool isWaiting() const { return m_open; }
    bool isPlayer() const { return m_isPlayer; }

private:
    bool m_isPlayer = false;
    bool m_open = false;
};

} // namespace Tovrin1::Duel
