/*
 * Fades and turns the duel's lighting: the sky colour, a road material value, a model's material
 * value and the directional lights, and picks the character light rig for a map. The three fades
 * share one pattern: the original values are saved per material, a change call picks a parameter
 * entry, and Update multiplies the saved values by the fade factor until the time range is over.
 * The helpers in duel_lights hold that pattern for road and model, where push must come before
 * change and pop restores. The directional lights turn at once, without a fade.
 */
#include "game/duel/mbDuelLights.h"

#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Light.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/data/util/Logger.h"
#include "game/duel/Common.h"
#include "game/duel/mbDuelRoadCreator.h"
#include "game/model/cMapDB.h"
#include "game/sys/cMisc.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cmath>

namespace Tovrin1::Duel {

using TavroEngine::GameObject;
using TavroEngine::Material;

TAVRO_REGISTER_SCRIPT_CLASS(cDuelFadeParam, "Tovrin1.Duel", "Tovrin1.dll") {
    klass.Flags(kClassSerializable);
    klass.Fields<&cDuelFadeParam::TimeRange, &cDuelFadeParam::StartVolume, &cDuelFadeParam::EndVolume>();
}
// This type, the road one and the model one register no fields of their own; DuelFadeStep takes
// all three as cDuelFadeParam.
TAVRO_REGISTER_SCRIPT_CLASS(cDuelCelestialColorParam, "Tovrin1.Duel", "Tovrin1.dll") {
    klass.Flags(kClassSerializable);
}
TAVRO_REGISTER_SCRIPT_CLASS(cDuelRoadLightParam, "Tovrin1.Duel", "Tovrin1.dll") {
    klass.Flags(kClassSerializable);
}
TAVRO_REGISTER_SCRIPT_CLASS(cDuelModelColorParam, "Tovrin1.Duel", "Tovrin1.dll") {
    klass.Flags(kClassSerializable);
}
TAVRO_REGISTER_SCRIPT_CLASS(cDuelDirectionalLightParam, "Tovrin1.Duel", "Tovrin1.dll") {
    klass.Flags(kClassSerializable);
    klass.Fields<&cDuelDirectionalLightParam::Angles>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbDuelCelestialSphere, "Tovrin1.Duel", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(mbDuelCelestialColor, "Tovrin1.Duel", "Tovrin1.dll") {
    klass.Fields<&mbDuelCelestialColor::m_Params>();
    klass.Methods<&mbDuelCelestialColor::changeCelestialLight, &mbDuelCelestialColor::resetCelestialColor,
                  &mbDuelCelestialColor::saveCelestialColor>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbDuelRoadLight, "Tovrin1.Duel", "Tovrin1.dll") {
    klass.Fields<&mbDuelRoadLight::m_Params>();
    klass.Methods<&mbDuelRoadLight::pushRoadLight, &mbDuelRoadLight::changeRoadLight,
                  &mbDuelRoadLight::popRoadLight>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbDuelModelColor, "Tovrin1.Duel", "Tovrin1.dll") {
    klass.Fields<&mbDuelModelColor::m_TargetShaderNames, &mbDuelModelColor::m_TargetValueName,
                 &mbDuelModelColor::m_TargetModelName, &mbDuelModelColor::m_Params>();
    klass.Methods<&mbDuelModelColor::pushMaterialParameter, &mbDuelModelColor::changeMaterialParameter,
                  &mbDuelModelColor::popMaterialParameter>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbDuelDirectionalLight, "Tovrin1.Duel", "Tovrin1.dll") {
    klass.Fields<&mbDuelDirectionalLight::m_Params>();
    klass.Methods<&mbDuelDirectionalLight::changeDirectionalLight, &mbDuelDirectionalLight::saveDirectionalLight,
                  &mbDuelDirectionalLight::resetDirectionalLight>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbDuelCharacterLight, "Tovrin1.Duel", "Tovrin1.dll") {}

// Adds dt to the caller's clock and blends linearly from StartVolume to EndVolume. With a range of
// 0.5 s, start 1 and end 0.2, a clock at 0.25 s gives t = 0.5 and the result 0.6.
float DuelFadeStep(float& time, const cDuelFadeParam& p, float dt, bool& done) {
    time += dt;
    float t = time / p.TimeRange;
    // A zero TimeRange gives NaN while the clock is still 0 and infinity after that; both end the
    // fade at once on EndVolume.
    if (std::isnan(t) || t > 1.0f)
        t = 1.0f;
    // The exact comparison holds because a t past the end was just set to 1, so the last step
    // returns EndVolume itself.
    done = t == 1.0f;
    return p.EndVolume * t + p.StartVolume * (1.0f - t);
}

namespace duel_lights {

// The materials of the renderers under `root` (active objects only) that `wanted` accepts.
template <class R, class Pred> std::vector<Obj<Material>> Materials(const Obj<GameObject>& root, Pred wanted) {
    // Built afresh on each call, so renderers that were added, removed or switched off since the
    // last frame are taken into account. A material that several renderers share can be listed
    // more than once; the fades allow for this by working from the saved value, not the current
    // one.
    std::vector<Obj<Material>> list;
    if (root == nullptr)
        return list;
    const auto renderers = root->GetComponentsInChildren<R>(false);
    for (int32_t i = 0; renderers != nullptr && i < renderers->Length(); ++i) {
        if ((*renderers)[i] == nullptr)
            continue;
        const auto materials = (*renderers)[i]->materials();
        for (int32_t j = 0; materials != nullptr && j < materials->Length(); ++j)
            if ((*materials)[j] != nullptr && wanted((*materials)[j]))
                list.push_back((*materials)[j]);
    }
    return list;
}

// The predicate keeps its own copy of the name, so it does not depend on the caller's string.
// Materials without a shader are refused.
auto ShaderIs(const char* name) {
    const System::String wanted = System::String::FromUTF8(name);
    return [wanted](const Obj<Material>& m) { return m->shader() != nullptr && m->shader()->name() == wanted; };
}

// Gives null for a missing array, an index out of range or an empty entry. The idle index -1 falls
// out here too, which the Update methods use as their sign to do nothing.
template <class P> const P* Param(const Ref<System::Array<Ref<P>>>& params, int32_t index) {
    if (params == nullptr || index < 0 || index >= params->Length())
        return nullptr;
    return (*params)[index].Get();
}

// The push, change and pop steps over the materials `targets` gives, on the value `name`.
template <class P, class Targets>
void Push(cDuelPushedFade& state, const System::String& name, Targets targets, const char* doubleText) {
    // A second push without a pop is logged but still carried out: the table starts empty again
    // and the values of this moment, faded or not, become the new base.
    if (state.pushed())
        Logger::error(doubleText);
    state.m_ChangedTable.emplace();
    for (const Obj<Material>& m : targets())
        state.m_ChangedTable->put(m, m->GetFloat(name));
}
// A request is dropped, not queued, while another fade runs, before a push or when the entry does
// not exist. An accepted one takes effect at the next Advance.
template <class P> void Change(cDuelPushedFade& state, const Ref<System::Array<Ref<P>>>& params, int32_t index) {
    if (state.m_ParamIndex >= 0 || !state.pushed() || Param(params, index) == nullptr)
        return;
    state.m_Time = 0;
    state.m_ParamIndex = index;
}
template <class P, class Targets>
void Advance(cDuelPushedFade& state, const Ref<System::Array<Ref<P>>>& params, const System::String& name,
             Targets targets) {
    const P* p = Param(params, state.m_ParamIndex);
    if (p == nullptr) {
        state.m_ParamIndex = -1;
        return;
    }
    bool done = false;
    // The factor scales the saved value: 0.8 saved and a factor of 0.5 write 0.4. Multiplying the
    // current value instead would compound from frame to frame.
    const float v = DuelFadeStep(state.m_Time, *p, TavroEngine::Time::deltaTime(), done);
    // Materials that appeared after the push have no saved value and are left alone.
    if (state.pushed())
        for (const Obj<Material>& m : targets())
            if (const float* saved = state.m_ChangedTable->find(m))
                m->SetFloat(name, v * *saved);
    // Only the index is cleared; the final values stay on the materials until a pop or another
    // change.
    if (done)
        state.m_ParamIndex = -1;
}
// The caller must have checked pushed(), since the table is read without a test. Dropping the
// table ends the pushed state, and clearing the index stops a fade that is still running.
template <class Targets>
void Pop(cDuelPushedFade& state, const System::String& name, Targets targets) {
    for (const Obj<Material>& m : targets())
        if (const float* saved = state.m_ChangedTable->find(m))
            m->SetFloat(name, *saved);
    state.m_ParamIndex = -1;
    state.m_ChangedTable.reset();
}

} // namespace duel_lights

using namespace duel_lights;

// ---- sky ----

std::vector<Obj<Material>> mbDuelCelestialSphere::targets() {
    return Materials<TavroEngine::MeshRenderer>(gameObject(), ShaderIs(TargetShaderName));
}

void mbDuelCelestialSphere::saveColor() {
    for (const Obj<Material>& m : targets())
        m_Table.put(m, m->GetColor(System::String(u"_Color")));
}

// Tints the saved colour, so repeated calls do not add up. A material that was never saved takes
// the given colour as it is.
void mbDuelCelestialSphere::setColor(const TavroEngine::Color& col) {
    for (const Obj<Material>& m : targets()) {
        const TavroEngine::Color* saved = m_Table.find(m);
        m->SetColor(System::String(u"_Color"), saved != nullptr ? *saved * col : col);
    }
}

void mbDuelCelestialSphere::resetColor() {
    for (const Obj<Material>& m : targets())
        if (const TavroEngine::Color* saved = m_Table.find(m))
            m->SetColor(System::String(u"_Color"), *saved);
}

void mbDuelCelestialColor::changeCelestialLight(int32_t param_index) {
    if (m_ParamIndex >= 0 || Param(m_Params, param_index) == nullptr)
        return;
    m_Time = 0;
    m_ParamIndex = param_index;
    // The first accepted change saves the colours before Update writes any. Later changes keep
    // that base, so every fade scales the same colours unless saveCelestialColor is called again.
    if (m_FirstExec) {
        m_FirstExec = false;
        saveCelestialColor();
    }
}

void mbDuelCelestialColor::saveCelestialColor() {
    if (Common::CelestialSphere != nullptr)
        Common::CelestialSphere->saveColor();
}

// Leaves m_ParamIndex as it is, so a fade in progress goes on from the next Update.
void mbDuelCelestialColor::resetCelestialColor() {
    if (Common::CelestialSphere != nullptr)
        Common::CelestialSphere->resetColor();
}

void mbDuelCelestialColor::Update() {
    const cDuelCelestialColorParam* p = Param(m_Params, m_ParamIndex);
    if (p == nullptr) {
        m_ParamIndex = -1;
        return;
    }
    // The clock runs even while there is no sphere, unlike the road's fade, which waits.
    bool done = false;
    const float v = DuelFadeStep(m_Time, *p, TavroEngine::Time::deltaTime(), done);
    if (Common::CelestialSphere != nullptr)
        Common::CelestialSphere->setColor(TavroEngine::Color(v, v, v, 1));
    if (done)
        m_ParamIndex = -1;
}

// ---- road light ----

std::vector<Obj<Material>> mbDuelRoadLight::targets() {
    if (Common::RoadCreator == nullptr || Common::MainRoad == nullptr)
        return {};
    return Materials<TavroEngine::MeshRenderer>(Common::MainRoad, ShaderIs(TargetShaderName));
}

void mbDuelRoadLight::pushRoadLight() {
    Push<cDuelRoadLightParam>(m_State, System::String(u"_LightVal"), [this] { return targets(); },
                              "double pushLight");
}

void mbDuelRoadLight::changeRoadLight(int32_t param_index) {
    Change(m_State, m_Params, param_index);
}

void mbDuelRoadLight::Update() {
    // Without the road the transition waits (its time does not advance).
    if (m_State.m_ParamIndex < 0 || Common::RoadCreator == nullptr || Common::MainRoad == nullptr)
        return;
    Advance(m_State, m_Params, System::String(u"_LightVal"), [this] { return targets(); });
}

void mbDuelRoadLight::popRoadLight() {
    if (!m_State.pushed()) {
        Logger::error("cannot popLight");
        return;
    }
    // Returns with the table kept, so a later pop can still restore the values once the road is
    // there.
    if (Common::RoadCreator == nullptr || Common::MainRoad == nullptr)
        return;
    Pop(m_State, System::String(u"_LightVal"), [this] { return targets(); });
}

// ---- model shine ----

bool mbDuelModelColor::haveTarget() {
    if (m_TargetObject != nullptr)
        return true;
    m_TargetObject = m_TargetModelName != nullptr ? GameObject::Find(m_TargetModelName) : Obj<GameObject>();
    return m_TargetObject != nullptr;
}

// Accepts a material whose shader name equals one of the listed names exactly; null and empty
// entries in the list match nothing.
bool mbDuelModelColor::checkMaterial(const Obj<Material>& mat) {
    if (mat == nullptr || m_TargetShaderNames == nullptr || mat->shader() == nullptr)
        return false;
    const System::String shader = mat->shader()->name();
    for (int32_t i = 0; i < m_TargetShaderNames->Length(); ++i) {
        const System::String& name = (*m_TargetShaderNames)[i];
        if (name != nullptr && name.Length() > 0 && name == shader)
            return true;
    }
    return false;
}

std::vector<Obj<Material>> mbDuelModelColor::targets() {
    // Takes the general Renderer type, where sky and road ask for MeshRenderer only.
    return Materials<TavroEngine::Renderer>(m_TargetObject, [this](const Obj<Material>& m) { return checkMaterial(m); });
}

void mbDuelModelColor::pushMaterialParameter() {
    // Without the model nothing is pushed, so changes are ignored until a push has found it.
    if (haveTarget())
        Push<cDuelModelColorParam>(m_State, m_TargetValueName, [this] { return targets(); },
                                   "double pushMaterialParameter");
}

void mbDuelModelColor::changeMaterialParameter(int32_t param_index) {
    if (haveTarget())
        Change(m_State, m_Params, param_index);
}

void mbDuelModelColor::Update() {
    if (m_State.m_ParamIndex >= 0 && haveTarget())
        Advance(m_State, m_Params, m_TargetValueName, [this] { return targets(); });
}

void mbDuelModelColor::popMaterialParameter() {
    if (!haveTarget())
        return;
    if (!m_State.pushed()) {
        Logger::error("cannot popMaterialParameter");
        return;
    }
    Pop(m_State, m_TargetValueName, [this] { return targets(); });
}

// ---- sun ----

std::vector<Obj<TavroEngine::Light>> mbDuelDirectionalLight::lights() {
    std::vector<Obj<TavroEngine::Light>> list;
    const Obj<GameObject> map = Common::DuelMap();
    if (map == nullptr)
        return list;
    const auto found = map->GetComponentsInChildren<TavroEngine::Light>(false);
    for (int32_t i = 0; found != nullptr && i < found->Length(); ++i)
        if ((*found)[i] != nullptr && (*found)[i]->type() == TavroEngine::LightType::Directional)
            list.push_back((*found)[i]);
    return list;
}

// Adds the entry's angles to the current ones, so calls accumulate: a y turn of 30 applied twice
// leaves the light 60 from its start. The first valid call saves the starting angles before
// turning anything.
void mbDuelDirectionalLight::changeDirectionalLight(int32_t param_index) {
    const cDuelDirectionalLightParam* p = Param(m_Params, param_index);
    if (p == nullptr)
        return;
    if (m_FirstExec) {
        m_FirstExec = false;
        saveDirectionalLight();
    }
    for (const Obj<TavroEngine::Light>& light : lights())
        light->transform()->set_eulerAngles(light->transform()->eulerAngles() + p->Angles);
}

void mbDuelDirectionalLight::saveDirectionalLight() {
    for (const Obj<TavroEngine::Light>& light : lights()) {
        const TavroEngine::Vector3 angles = light->transform()->eulerAngles();
        bool put = false;
        // Each light has one entry, and saving again overwrites its angles with the current ones.
        for (auto& [key, value] : m_Table)
            if (key == light) {
                value = angles;
                put = true;
            }
        if (!put)
            m_Table.emplace_back(light, angles);
    }
}

// Works from the saved table, not from a new search, so lights switched off since the save are
// restored too. Entries whose light is null are passed over.
void mbDuelDirectionalLight::resetDirectionalLight() {
    for (const auto& [light, angles] : m_Table)
        if (light != nullptr)
            light->transform()->set_eulerAngles(angles);
}

// ---- character rigs ----

void mbDuelCharacterLight::changeMap(Tovrin1::Map::eMap map) {
    const int32_t c = Tovrin1::Map::cMapDB::getCondition(map);
    int32_t selected = c - 1;
    if (c < 1 || c > 3) {
        Logger::error("condition error: " + std::to_string(c) + ":" + Tovrin1::Map::ToString(map));
        selected = 0;
    }
    for (int32_t i = 0; i < 3; ++i)
        switchChildren(gameObject(), System::String::FromUTF8(s_Conditions[i]), i == selected);
}

// Walks the transforms rather than searching for components, so it also reaches inactive children,
// which it must in order to turn a set back on. Matches count at any depth, but the parent itself
// is not tested.
void mbDuelCharacterLight::switchChildren(const Obj<GameObject>& parent, const System::String& name, bool flag) {
    if (parent == nullptr)
        return;
    const Obj<TavroEngine::Transform> t = parent->transform();
    for (int32_t i = 0; i < t->childCount(); ++i) {
        const Obj<GameObject> child = t->GetChild(i)->gameObject();
        if (child->name() == name)
            child->SetActive(flag);
        switchChildren(child, name, flag);
    }
}

void mbDuelCharacterLight::setLayer(int32_t mdl_layer) {
    Tovrin1::Sys::cMisc::SetLayerRecursively(gameObject(), mdl_layer);
    // Only lights active now get the new mask. After changeMap has turned on another set, setLayer
    // has to run again for the lights of that set.
    const auto lights = gameObject()->GetComponentsInChildren<TavroEngine::Light>(false);
    // One bit for the one layer, so the rig lights nothing else: layer 10 gives 1024. The unsigned
    // shift and the remainder keep the bit within 0 to 31.
    const int32_t mask = int32_t(1u << (uint32_t(mdl_layer) % 32u));
    for (int32_t i = 0; lights != nullptr && i < lights->Length(); ++i)
        if ((*lights)[i] != nullptr)
            (*lights)[i]->set_cullingMask(mask);
}

} // namespace Tovrin1::Duel
