#pragma once

// The least of one duel participant as the prompts and shields reach it: its scene object (rider "character" and
// "bike") and its prefab union. Battle parameters, slots, option data and the animation calls come with the duel
// scene's registry, completed in place. Main thread.

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/duel/cDuelPrefabUnion.h"
#include "game/model/cBattleParam.h"
#include "platform/runtime/Object.h"

namespace Tovrin1::Duel {

class cBattler : public System::Object {
    TAVRO_SCRIPT_CLASS(cBattler, System::Object)
public:
    void setGameObject(const Obj<TavroEngine::GameObject>& game_object) { m_GameObject = game_object; }
    Obj<TavroEngine::GameObject> getGameObject() const { return m_GameObject; }
    void setUnion(const Ref<cDuelPrefabUnion>& u) { m_Union = u; }
    Ref<cDuelPrefabUnion> getUnion() const { return m_Union; }
    Obj<TavroEngine::GameObject> getHumanObject() const { return Child(u"character"); }
    Obj<TavroEngine::GameObject> getBikeObject() const { return Child(u"bike"); }
    // True unless the union is valid, the object exists and its rider exists.
    bool isNull() const { return m_Union == nullptr || !m_Union->isValid() || getHumanObject() == nullptr; }

    // The side's battle parameters in the game model (not owned; null outside a mission).
    Tovrin1::GM::cBattlePlayerParam* BattleParam() const { return m_BattleParam; }
    void set_BattleParam(Tovrin1::GM::cBattlePlayerParam* value) { m_BattleParam = value; }
    void setSlotRealNumber(int32_t number) { m_Slot = number; }
    int32_t getSlotRealNumber() const { return m_Slot; }
    bool isVip() const { return m_Union != nullptr && m_Union->isVip(); }
    // Plays the clip on the rider and the bike where they hold it; a missing clip is skipped (logged).
    void playAnimationExtension(const std::string& anime_name);
    // Destroys the participant's object and forgets it and the parameters.
    void destroy();

    Obj<TavroEngine::GameObject> m_GameObject;
    Ref<cDuelPrefabUnion> m_Union;
    Tovrin1::GM::cBattlePlayerParam* m_BattleParam = nullptr;
    int32_t m_Slot = 0;

private:
    Obj<TavroEngine::GameObject> Child(const char16_t* name) const {
        if (m_GameObject == nullptr)
            return nullptr;
        const Obj<TavroEngine::Transform> child = m_GameObject->transform()->Find(System::String(name));
        return child != nullptr ? child->gameObject() : nullptr;
    }
};

} // namespace Tovrin1::Duel
