#pragma once

// The paid roulette's title header: one entry per roulette on offer (its six-digit asset id and its shown name),
// the selected one in front; tappedNeighbor switches to the previous or next roulette with a quarter-second slide,
// unless the header is locked or sliding. The paid roulette's steps read SelectIndex for the price, the names and
// the request. The title bars themselves come with the roulette's 2D objects. Main thread only.

#include "engine/script/api/GameObject.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "game/data/model/ReplyValue.h"

#include <string>
#include <vector>

namespace Tovrin1::Duel {

class mbChargeRouletteHeader : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbChargeRouletteHeader, TavroEngine::ScriptBehaviour)
public:
    static constexpr float SLIDE_TIME = 0.25f;

    static Obj<mbChargeRouletteHeader> createObject(const Obj<TavroEngine::GameObject>& parent, int32_t index);
    void setup();
    // The six-digit asset id of a roulette id ("7" is "000007"); an id that is not a decimal number gives
    // "000000" (logged).
    static std::string assetIdOf(const NString& rouletteId);
    std::string getRouletteName(int32_t index) const;
    int32_t count() const { return int32_t(m_AssetList.size()); }
    int32_t NextIndex() const { return count() > 0 ? (SelectIndex + 1) % count() : 0; }
    int32_t PrevIndex() const { return count() > 0 ? (SelectIndex + count() - 1) % count() : 0; }
    void tappedNeighbor(int32_t direction);
    bool SelectLock() const { return m_Lock; }
    void set_SelectLock(bool v) { m_Lock = v; }
    void Update();

    int32_t SelectIndex = 0;
    std::vector<std::string> m_AssetList;
    bool m_Selectable = true, m_Moving = false, m_Lock = false;
    float m_MoveDirection = 0, m_MoveTime = 0, m_MoveEndTime = 0;
};

} // namespace Tovrin1::Duel
