#pragma once

// The duel's mood: small behaviours whose animation events pick a parameter set by index and then move one
// material value from a start level to an end level over a time range, relative to the value saved before the
// first change (sky colour, road light maps, a model's shine), the map's sun turned by fixed angles, and each
// character's own light rig for the stage's time of day, restricted to the character's layer. Material work goes
// through each renderer's own material copies, so shared material assets are never touched. Main thread.

#include "engine/script/api/Color.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector3.h"
#include "game/model/eMap.h"
#include "platform/runtime/Array.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace TavroEngine {
class GameObject;
class Light;
class Material;
} // namespace TavroEngine

namespace Tovrin1::Duel {

// A transition's parameters: from StartVolume to EndVolume over TimeRange seconds.
class cDuelFadeParam : public System::Object {
    TAVRO_SCRIPT_CLASS(cDuelFadeParam, System::Object)
public:
    float TimeRange = 0;
    float StartVolume = 0;
    float EndVolume = 0;
};
class cDuelCelestialColorParam : public cDuelFadeParam {
    TAVRO_SCRIPT_CLASS(cDuelCelestialColorParam, cDuelFadeParam)
};
class cDuelRoadLightParam : public cDuelFadeParam {
    TAVRO_SCRIPT_CLASS(cDuelRoadLightParam, cDuelFadeParam)
};
class cDuelModelColorParam : public cDuelFadeParam {
    TAVRO_SCRIPT_CLASS(cDuelModelColorParam, cDuelFadeParam)
};
class cDuelDirectionalLightParam : public System::Object {
    TAVRO_SCRIPT_CLASS(cDuelDirectionalLightParam, System::Object)
public:
    TavroEngine::Vector3 Angles; // degrees, added to the Euler angles
};

// One step of a transition: the time advanced by `dt`, t = time / range capped at 1 (a quotient that is not a
// number counts as 1), the level between start and end; `done` once t reaches 1.
float DuelFadeStep(float& time, const cDuelFadeParam& p, float dt, bool& done);

// A table keyed by material instances (a handful of entries: a plain list).
template <class V> class cMaterialTable {
public:
    std::vector<std::pair<Obj<TavroEngine::Material>, V>> m_Entries;
    const V* find(const Obj<TavroEngine::Material>& m) const {
        for (const auto& [key, value] : m_Entries)
            if (key == m)
                return &value;
        return nullptr;
    }
    void put(const Obj<TavroEngine::Material>& m, const V& v) {
        for (auto& [key, value] : m_Entries)
            if (key == m) {
                value = v;
                return;
            }
        m_Entries.emplace_back(m, v);
    }
};

class mbDuelCelestialSphere : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbDuelCelestialSphere, TavroEngine::ScriptBehaviour)
public:
    static constexpr const char* TargetShaderName = "HX2/Tovrin/BackGround/SimpleSkybox";
    static constexpr const char* TargetValueName = "_Color";
    void saveColor();
    // The saved colour times `col` per channel, or `col` itself on a material never saved.
    void setColor(const TavroEngine::Color& col);
    void resetColor();
    std::vector<Obj<TavroEngine::Material>> targets();

    cMaterialTable<TavroEngine::Color> m_Table;
};

class mbDuelCelestialColor : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbDuelCelestialColor, TavroEngine::ScriptBehaviour)
public:
    // Animation event: ignored while a transition runs or for an index outside the table; the first accepted
    // call saves the sky's colours.
    void changeCelestialLight(int32_t param_index);
    void resetCelestialColor();
    void saveCelestialColor();
    void Update();

    float m_Time = 0;
    int32_t m_ParamIndex = -1;
    bool m_FirstExec = true;
    Ref<System::Array<Ref<cDuelCelestialColorParam>>> m_Params;
};

// Push, change (any number of times), pop: the values saved by push are the base of every change and what pop
// restores. Shared by the road light and the model shine.
class cDuelPushedFade {
public:
    bool pushed() const { return m_ChangedTable.has_value(); }
    std::optional<cMaterialTable<float>> m_ChangedTable;
    float m_Time = 0;
    int32_t m_ParamIndex = -1;
};

class mbDuelRoadLight : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbDuelRoadLight, TavroEngine::ScriptBehaviour)
public:
    static constexpr const char* TargetShaderName = "HX2/Tovrin/BackGround/ReflectiveLightMapDefault";
    static constexpr const char* TargetValueName = "_LightVal";
    void pushRoadLight();
    void changeRoadLight(int32_t param_index);
    void popRoadLight();
    void Update();
    std::vector<Obj<TavroEngine::Material>> targets();

    cDuelPushedFade m_State;
    Ref<System::Array<Ref<cDuelRoadLightParam>>> m_Params;
};

class mbDuelModelColor : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbDuelModelColor, TavroEngine::ScriptBehaviour)
public:
    void pushMaterialParameter();
    void changeMaterialParameter(int32_t param_index);
    void popMaterialParameter();
    // The target model, searched by name again while it is missing.
    bool haveTarget();
    bool checkMaterial(const Obj<TavroEngine::Material>& mat);
    void Update();
    std::vector<Obj<TavroEngine::Material>> targets();

    cDuelPushedFade m_State;
    Obj<TavroEngine::GameObject> m_TargetObject;
    Ref<System::Array<System::String>> m_TargetShaderNames;
    System::String m_TargetValueName = System::String(u"_Shininess");
    System::String m_TargetModelName = System::String(u"duel_character_enemy");
    Ref<System::Array<Ref<cDuelModelColorParam>>> m_Params;
};

class mbDuelDirectionalLight : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbDuelDirectionalLight, TavroEngine::ScriptBehaviour)
public:
    // Animation event: adds the set's angles to every directional light of the duel map (cumulative); the first
    // accepted call saves the angles.
    void changeDirectionalLight(int32_t param_index);
    void saveDirectionalLight();
    void resetDirectionalLight();
    std::vector<Obj<TavroEngine::Light>> lights();

    bool m_FirstExec = true;
    Ref<System::Array<Ref<cDuelDirectionalLightParam>>> m_Params;
    std::vector<std::pair<Obj<TavroEngine::Light>, TavroEngine::Vector3>> m_Table;
};

class mbDuelCharacterLight : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbDuelCharacterLight, TavroEngine::ScriptBehaviour)
public:
    static constexpr const char* s_Conditions[3] = {"001_daytime", "002_evening", "003_night"};
    // The rig of the map's time of day on, the other two off (a condition outside 1..3 is logged, lit as day).
    void changeMap(Tovrin1::Map::eMap map);
    // This object's hierarchy on the layer; every light active now lights that layer alone.
    void setLayer(int32_t mdl_layer);
    // Every descendant named `name` (at any depth) set active as `flag`.
    static void switchChildren(const Obj<TavroEngine::GameObject>& parent, const System::String& name, bool flag);
};

} // namespace Tovrin1::Duel
