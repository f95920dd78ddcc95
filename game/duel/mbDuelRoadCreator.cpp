/*
 * Builds the duel's road objects once and scrolls the main one each frame, looks up option
 * strings, swaps materials on request and keeps blob shadows under the objects they follow.
 * create() fills m_Objects with the main road in slot 0 and the finish road in slot 1; Update and
 * the getters read those slots and cope with them being unset. A battler caches its option
 * component in initializeOption, and its escape and finish-voice calls then read from that cache.
 * The shadow part depends on lifecycle order: Awake records heights, Start changes the parent, and
 * LateUpdate follows the referred object.
 */
#include "game/duel/mbDuelRoadCreator.h"

#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/duel/cBattler.h"
#include "game/duel/mbDuelMode.h"
#include "game/duel/mbDuelMotionSet.h"
#include "game/gui3d/parts/mbAudioStore.h"
#include "game/sys/cVoice.h"
#include "game/gui3d/course/cMakeCourse.h"
#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_TYPE(Tovrin1::Duel::eDuelOption, "Tovrin1.Duel", "eDuelOption", "Tovrin1.dll") {
    klass.EnumValue("FinishVoice", Tovrin1::Duel::eDuelOption::FinishVoice);
    klass.EnumValue("EnableEscapeScene", Tovrin1::Duel::eDuelOption::EnableEscapeScene);
}

namespace Tovrin1::Duel {

using TavroEngine::GameObject;
using TavroEngine::Vector3;

TAVRO_REGISTER_SCRIPT_CLASS(cMiddleBackGroundSetting, "Tovrin1.Duel", "Tovrin1.dll") {
    klass.Flags(kClassSerializable);
    klass.Fields<&cMiddleBackGroundSetting::Map, &cMiddleBackGroundSetting::Enable, &cMiddleBackGroundSetting::Offset>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbDuelRoadCreator, "Tovrin1.Duel", "Tovrin1.dll") {
    // m_Objects is not listed here because create() fills it at run time.
    klass.Fields<&mbDuelRoadCreator::m_CycleLength, &mbDuelRoadCreator::m_LoopSpeed, &mbDuelRoadCreator::m_Loop,
                 &mbDuelRoadCreator::m_Number, &mbDuelRoadCreator::m_Offset, &mbDuelRoadCreator::m_DefaultMBGSetting,
                 &mbDuelRoadCreator::m_OptionalMBGSettings>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cDuelMaterialChangerData, "Tovrin1.Duel", "Tovrin1.dll") {
    klass.Flags(kClassSerializable);
    klass.Fields<&cDuelMaterialChangerData::dummy, &cDuelMaterialChangerData::TargetObjectName,
                 &cDuelMaterialChangerData::TargetMaterial, &cDuelMaterialChangerData::ChangeMaterial>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbDuelMaterialChanger, "Tovrin1.Duel", "Tovrin1.dll") {
    klass.Fields<&mbDuelMaterialChanger::m_Datas>();
    // Registered by name because animation events call it.
    klass.Methods<&mbDuelMaterialChanger::exchangeMaterial>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cDuelOptionData, "Tovrin1.Duel", "Tovrin1.dll") {
    klass.Flags(kClassSerializable);
    klass.Fields<&cDuelOptionData::Type, &cDuelOptionData::Value>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbDuelOptionData, "Tovrin1.Duel", "Tovrin1.dll") {
    klass.Fields<&mbDuelOptionData::m_Datas>();
}

// A number of 8 gives 1, 1, 1, 2, 2, 0, 1, 1; zero or a negative number gives an empty list.
std::vector<int32_t> mbDuelRoadCreator::partCodes(int32_t number) {
    static constexpr int32_t pattern[6] = {1, 1, 1, 2, 2, 0};
    std::vector<int32_t> codes;
    for (int32_t i = 0; i < number; ++i)
        codes.push_back(pattern[i % 6]);
    return codes;
}

namespace duel_road {

// A built road under `parent`: scale 0.125, at `position`, curving off.
Obj<GameObject> Place(const Obj<GameObject>& road, const Obj<GameObject>& parent, const Vector3& position) {
    // A road that was not built passes through as null, so its slot in m_Objects stays null and
    // the getters hand that on.
    if (road == nullptr)
        return road;
    road->transform()->SetParent(parent->transform(), true);
    road->transform()->set_localScale(Vector3(0.125f, 0.125f, 0.125f));
    // This is a world position, set after the parenting so that the parent change cannot alter it.
    road->transform()->set_position(position);
    Tovrin1::Common::cMakeCourse::SetCurveOff(road);
    return road;
}

} // namespace duel_road

void mbDuelRoadCreator::create() {
    const Obj<GameObject> parent = GameObject::Create(System::String(u"RoadCreated"));
    const Ref<cDuelSettingParam>& settings = mbDuelMode::Settings;
    const auto map = Tovrin1::Map::eMap(settings != nullptr ? settings->MapID : 1);
    Tovrin1::Common::cMakeCourse course(map);
    // The map's own setting counts only when settings exist and their flag is off. Without
    // settings the map is 1 and the background is on.
    if (settings == nullptr || settings->MiddleBackGroundOn) {
        course.MiddleBackGroundOn = true;
    } else if (const Ref<cMiddleBackGroundSetting> mbg = getMBGSetting(map); mbg != nullptr) {
        course.MiddleBackGroundOn = mbg->Enable;
        course.MiddleBackGroundOffset = mbg->Offset;
    }
    m_Objects = MakeRef<System::Array<Obj<GameObject>>>(2);
    (*m_Objects)[0] = duel_road::Place(course.Make(partCodes(m_Number)), parent, m_Offset);
    // The same course object makes both roads, so the main road's background flag and offset are
    // reset here; otherwise they would carry over to the finish road.
    course.MiddleBackGroundOn = true;
    course.MiddleBackGroundOffset = Vector3(0, 0, 0);
    (*m_Objects)[1] = duel_road::Place(course.Make({2, 8}), parent, Vector3(0, 0, FINISH_Z));
    if ((*m_Objects)[1] != nullptr)
        (*m_Objects)[1]->SetActive(false);
}

Obj<GameObject> mbDuelRoadCreator::getMainRoadObject() const {
    return m_Objects != nullptr && m_Objects->Length() > 0 ? (*m_Objects)[0] : Obj<GameObject>();
}

Obj<GameObject> mbDuelRoadCreator::getFinishRoadObject() const {
    return m_Objects != nullptr && m_Objects->Length() > 1 ? (*m_Objects)[1] : Obj<GameObject>();
}

// Null entries are skipped, and the first match wins when a map is listed twice. The result can
// still be null when no default is set, which create() checks for.
Ref<cMiddleBackGroundSetting> mbDuelRoadCreator::getMBGSetting(Tovrin1::Map::eMap map_id) const {
    for (int32_t i = 0; m_OptionalMBGSettings != nullptr && i < m_OptionalMBGSettings->Length(); ++i)
        if (const auto& s = (*m_OptionalMBGSettings)[i]; s != nullptr && s->Map == int32_t(map_id))
            return s;
    return m_DefaultMBGSetting;
}

void mbDuelRoadCreator::Update() {
    const Obj<GameObject> road = getMainRoadObject();
    if (!m_Loop || road == nullptr)
        return;
    // The distance is measured from m_Offset, so the wrap works wherever the road starts.
    // Subtracting the cycle instead of resetting to 0 keeps the overshoot: with a length of 75, a
    // step from 74 to 75.5 continues at 0.5, without a visible hitch. At the default speed of 3 a
    // cycle takes 25 seconds.
    float z = (road->transform()->position().z - m_Offset.z) + TavroEngine::Time::deltaTime() * m_LoopSpeed;
    if (z >= m_CycleLength)
        z -= m_CycleLength;
    // x and y are rewritten from m_Offset too, so moving the road elsewhere on those axes does not
    // last while it loops.
    road->transform()->set_position(Vector3(m_Offset.x, m_Offset.y, z + m_Offset.z));
}

// An index outside the list, or one pointing at a null entry, is ignored.
void mbDuelMaterialChanger::exchangeMaterial(int32_t index) {
    if (m_Datas == nullptr || index < 0 || index >= m_Datas->Length() || (*m_Datas)[index] == nullptr)
        return;
    const cDuelMaterialChangerData& data = *(*m_Datas)[index];
    // An entry without an object name applies to the object that carries this component.
    const Obj<GameObject> target = data.TargetObjectName == nullptr || data.TargetObjectName.Length() == 0
                                       ? gameObject()
                                       : GameObject::Find(data.TargetObjectName);
    if (target == nullptr || data.TargetMaterial == nullptr)
        return;
    const System::String wanted = data.TargetMaterial->name();
    const auto renderers = target->GetComponentsInChildren<TavroEngine::Renderer>(false);
    for (int32_t i = 0; renderers != nullptr && i < renderers->Length(); ++i) {
        const Obj<TavroEngine::Renderer>& r = (*renderers)[i];
        const Obj<TavroEngine::Material> m = r != nullptr ? r->material() : Obj<TavroEngine::Material>();
        if (m == nullptr)
            continue;
        // Reading a renderer's material yields an instance whose name carries the suffix, so names
        // are compared with it removed. The wanted name is not stripped, so TargetMaterial has to
        // be the plain asset.
        if (m->name().Replace(System::String(u" (Instance)"), System::String(u"")) == wanted)
            r->set_material(data.ChangeMaterial);
    }
}

// The first entry of a type decides, even if its value is null. Callers test for null, so an empty
// but non-null string counts as a value.
System::String mbDuelOptionData::getValue(eDuelOption type) const {
    for (int32_t i = 0; m_Datas != nullptr && i < m_Datas->Length(); ++i)
        if (const auto& d = (*m_Datas)[i]; d != nullptr && d->Type == type)
            return d->Value;
    return System::String();
}

Obj<TavroEngine::AudioClip> mbDuelOptionData::getFinishVoice() {
    const System::String v = getValue(eDuelOption::FinishVoice);
    if (v == nullptr)
        return nullptr;
    // The option's value is the clip's key in the store, which must sit on the same object as this
    // component.
    const Obj<Tovrin1::Common::mbAudioStore> store = GetComponent<Tovrin1::Common::mbAudioStore>();
    return store != nullptr ? store->getAudioClip(v) : Obj<TavroEngine::AudioClip>();
}

// ---- the participants' option data ----

void cBattler::initializeOption() {
    // Until this has run, or when no option component is found, the battler has no special escape
    // and plays no finish voice.
    m_OptionData =
        m_GameObject != nullptr ? m_GameObject->GetComponentInChildren<mbDuelOptionData>() : Obj<mbDuelOptionData>();
}

bool cBattler::isSpecialEscape() const {
    // Only the presence of a value matters, not its text: "0" enables the escape scene as well.
    return m_OptionData != nullptr && m_OptionData->getValue(eDuelOption::EnableEscapeScene) != nullptr;
}

void cBattler::playFinishVoice() {
    if (m_OptionData == nullptr)
        return;
    if (const Obj<TavroEngine::AudioClip> clip = m_OptionData->getFinishVoice(); clip != nullptr)
        Tovrin1::Sys::cVoice::Play(clip);
}

void cBattler::playAnimation(eDemoLabel label) {
    playAnimationExtension(DemoLabelName(label));
}

} // namespace Tovrin1::Duel

// ---- the riders' shadows ----

#include "game/duel/mbDuelShadow.h"

#include <algorithm>

using TavroEngine::Vector3;

// A lift of 0.1 gives k = 0.5 and a rate of 0.75. The clamp keeps 1.0 below the starting height
// and 0.5 above a lift of 0.2.
float mbDuelShadow::rateFor(float lift) {
    const float k = std::clamp(lift / DIST_FLYING, 0.0f, 1.0f);
    return RATE_LANDING + (RATE_FLYING - RATE_LANDING) * k;
}

void mbDuelShadow::Awake() {
    // Recorded before Start changes the parent; LateUpdate keeps the shadow at this height however
    // high the object rises.
    m_floorY = transform()->position().y;
    m_localPos = transform()->localPosition();
    if (m_ReferObject != nullptr)
        m_initY = m_ReferObject->transform()->position().y;
    const Obj<TavroEngine::Renderer> renderer = gameObject()->GetComponentInChildren<TavroEngine::Renderer>();
    m_material = renderer != nullptr ? renderer->material() : Obj<TavroEngine::Material>();
    // Awake clears the flag, so a menu display must set it after Awake and before Start for it to
    // have an effect.
    m_isCommonModel = false;
}

void mbDuelShadow::Start() {
    // The parent has to be taken before the move below, which would otherwise make the top of the
    // hierarchy the referred object.
    if (m_ReferObject == nullptr && transform()->parent() != nullptr)
        m_ReferObject = transform()->parent()->gameObject();
    if (m_isCommonModel)
        return;
    Obj<TavroEngine::Transform> top = transform();
    while (top->parent() != nullptr)
        top = top->parent();
    // Nothing moves when the shadow is itself the top or already sits directly under it. The world
    // pose is kept across the change.
    if (top != transform() && transform()->parent() != top)
        transform()->SetParent(top, true);
}

// Runs after the frame's updates and animation, so the shadow follows the final pose. Without a
// referred object it stays where it is.
void mbDuelShadow::LateUpdate() {
    if (m_ReferObject == nullptr)
        return;
    const Obj<TavroEngine::Transform> r = m_ReferObject->transform();
    const Vector3 p = r->position();
    transform()->set_position(Vector3(p.x, m_floorY, p.z));
    // A world scale is written as a local one, so the two agree as long as the shadow's own
    // parents are unscaled.
    transform()->set_localScale(r->lossyScale());
    if (m_material != nullptr)
        m_material->SetFloat(System::String(u"_Rate"), rateFor(p.y - m_initY));
    // Only the heading is copied, so a rider who leans or pitches does not tilt the shadow off the
    // floor.
    transform()->set_eulerAngles(Vector3(0, r->eulerAngles().y, 0));
}

