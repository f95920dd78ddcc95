#pragma once

// One duel participant: its scene object (rider "character" and "bike"), its battle parameters in the game model,
// its attack-level slot, its prefab union and the option data among its children (finish voice, own escape
// scene). Main thread.

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/data/model/GameEnum.h"
#include "game/duel/cDuelPrefabUnion.h"
#include "game/model/cBattleParam.h"
#include "platform/runtime/Object.h"

#include <array>

namespace Tovrin1::Duel {

class mbDuelOptionData;
enum class eDemoLabel : int32_t;

class cBattler : public System::Object {
    TAVRO_SCRIPT_CLASS(cBattler, System::Object)
public:
    cBattler() = default;
    // Stores the object and reads its option data.
    void setGameObject(const Obj<TavroEngine::GameObject>& game_object) {
        m_GameObject = game_object;
        initializeOption();
    }
    void initializeOption();
    // The option data holds a value for the own escape scene.
    bool isSpecialEscape() const;
    // The option data's finish voice through the voice service, when there is one.
    void playFinishVoice();
    void playAnimation(eDemoLabel label);
    // The ratio of an element (entry 0 for a value outside the table).
    float getElementRatio(GameEnum::Element element) const {
        const int32_t e = int32_t(element);
        return e >= 0 && e < int32_t(m_ElementRatio.size()) ? m_ElementRatio[size_t(e)] : m_ElementRatio[0];
    }
    const std::string& getName() const { return m_Name; }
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
    void setSlotRealNumber(int32_t number) { m_SlotRealNumber = number; }
    int32_t getSlotRealNumber() const { return m_SlotRealNumber; }
    bool isVip() const { return m_Union != nullptr && m_Union->isVip(); }
    // Plays the clip on the rider and the bike where they hold it; a missing clip is skipped (logged).
    void playAnimationExtension(const std::string& anime_name);
    // Destroys the participant's object and forgets it and the parameters.
    void destroy();

    Obj<TavroEngine::GameObject> m_GameObject;
    std::array<float, 10> m_ElementRatio{};
    Tovrin1::GM::cBattlePlayerParam* m_BattleParam = nullptr;
    int32_t m_SlotRealNumber = 1;
    std::string m_Name;
    Ref<cDuelPrefabUnion> m_Union;
    Obj<mbDuelOptionData> m_OptionData;

private:
    Obj<TavroEngine::GameObject> Child(const char16_t* name) const {
        if (m_GameObject == nullptr)
            return nullptr;
        const Obj<TavroEngine::Transform> child = m_GameObject->transform()->Find(System::String(name));
        return child != nullptr ? child->gameObject() : nullptr;
    }
};

} // namespace Tovrin1::Duel
