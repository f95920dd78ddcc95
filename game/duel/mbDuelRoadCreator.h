#pragma once

// The duel's stage: the short road that scrolls under the riders (built from the course maker's road parts,
// looping along z) and the hidden finish road the clear scenes show, the per-map middle-background settings, the
// riders' option strings and the material changer that animation events call. Main thread.

#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector3.h"
#include "game/model/eMap.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ScriptTraits.h"

#include <cstdint>
#include <vector>

namespace TavroEngine {
class GameObject;
class Material;
class AudioClip;
} // namespace TavroEngine

namespace Tovrin1::Duel {

class cMiddleBackGroundSetting : public System::Object {
    TAVRO_SCRIPT_CLASS(cMiddleBackGroundSetting, System::Object)
public:
    int32_t Map = 0; // the eMap it applies to
    bool Enable = false;
    TavroEngine::Vector3 Offset;
};

class mbDuelRoadCreator : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbDuelRoadCreator, TavroEngine::ScriptBehaviour)
public:
    static constexpr float FINISH_Z = -22.7f;
    // The part codes of a main road of `number` parts: 1, 1, 1, 2, 2, 0 repeated.
    static std::vector<int32_t> partCodes(int32_t number);
    // Builds the main road (m_Number parts, at m_Offset) and the inactive finish road (codes 2 and 8, at
    // FINISH_Z), both under "RoadCreated", scaled 0.125, curving off. Called once per scene.
    void create();
    Obj<TavroEngine::GameObject> getMainRoadObject() const;
    Obj<TavroEngine::GameObject> getFinishRoadObject() const;
    // The first optional setting of the map, else the default one.
    Ref<cMiddleBackGroundSetting> getMBGSetting(Tovrin1::Map::eMap map_id) const;
    // While m_Loop: the main road moves towards +z at m_LoopSpeed, one cycle back each time it has gone that far.
    void Update();

    Ref<System::Array<Obj<TavroEngine::GameObject>>> m_Objects;
    float m_CycleLength = 75;
    float m_LoopSpeed = 3;
    bool m_Loop = false;
    int32_t m_Number = 0;
    TavroEngine::Vector3 m_Offset;
    Ref<cMiddleBackGroundSetting> m_DefaultMBGSetting;
    Ref<System::Array<Ref<cMiddleBackGroundSetting>>> m_OptionalMBGSettings;
};

class cDuelMaterialChangerData : public System::Object {
    TAVRO_SCRIPT_CLASS(cDuelMaterialChangerData, System::Object)
public:
    System::String dummy;
    System::String TargetObjectName;
    Obj<TavroEngine::Material> TargetMaterial;
    Obj<TavroEngine::Material> ChangeMaterial;
};

class mbDuelMaterialChanger : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbDuelMaterialChanger, TavroEngine::ScriptBehaviour)
public:
    // Animation event: every renderer under the entry's target whose material (" (Instance)" dropped) is named
    // as TargetMaterial gets ChangeMaterial.
    void exchangeMaterial(int32_t index);

    Ref<System::Array<Ref<cDuelMaterialChangerData>>> m_Datas;
};

enum class eDuelOption : int32_t { FinishVoice = 0, EnableEscapeScene = 1 };

class cDuelOptionData : public System::Object {
    TAVRO_SCRIPT_CLASS(cDuelOptionData, System::Object)
public:
    eDuelOption Type = eDuelOption::FinishVoice;
    System::String Value;
};

class mbDuelOptionData : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbDuelOptionData, TavroEngine::ScriptBehaviour)
public:
    // The first entry's value for `type`; none without one.
    System::String getValue(eDuelOption type) const;
    // The finish voice's clip from the object's sound store; none without a value or a store.
    Obj<TavroEngine::AudioClip> getFinishVoice();

    Ref<System::Array<Ref<cDuelOptionData>>> m_Datas;
};

} // namespace Tovrin1::Duel

TAVRO_DECLARE_SCRIPT_TYPE(Tovrin1::Duel::eDuelOption)
