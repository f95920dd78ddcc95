/*
 * Fills the player panel from the user record and keeps its single instance. The static calls go
 * through make, which builds the panel on first need, or act on the existing one; the constructor
 * loads the prefab, finds its mbUserStatus map, writes the values, places the object and hides it.
 * reflesh passes each value to its setter: numbers are clamped to text and written by setNum, the
 * name goes through the text generator, and the gauge is reshaped in its mesh. mbUserStatusFrame
 * separately feeds a colour field to a material animator.
 */
#include "game/gui3d/old/cUserStatus.h"

#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/gui3d/common/cCommonString.h"
#include "game/model/cPlayerWealth.h"
#include "game/sys/cDebug.h"
#include "game/sys/cGUIRoot.h"
#include "game/sys/cLayout.h"
#include "game/sys/cMisc.h"
#include "game/sys/cTextObj.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cmath>

namespace Tovrin1::Common {

using TavroEngine::GameObject;
using TavroEngine::Vector2;
using TavroEngine::Vector3;

// The digits 0 to 9 lie side by side in the texture: digit 3 starts at u 88 + 3 * 16 = 136, and
// digit 9 ends at 248. Their bottom edge, 64 + 24 = 88, is the texture's height.
std::vector<cPanelBase::cRectSpec> cUserStatus::RectSpec() {
    std::vector<cRectSpec> spec;
    for (int16_t d = 0; d < 10; ++d)
        spec.emplace_back(int16_t(N_U + N_W * d), int16_t(N_V), int16_t(N_W), int16_t(N_H));
    return spec;
}

// A level is at least 1, so 0 shows as "1", while the counts below may show "0". Both stop at 999.
std::string cUserStatus::LevelText(int32_t level) {
    return std::to_string(std::clamp(level, 1, 999));
}
std::string cUserStatus::CountText(int32_t value) {
    return std::to_string(std::clamp(value, 0, 999));
}
// The upper limit keeps the string to 14 digits; a negative amount shows as "0".
std::string cUserStatus::KorText(int64_t kor) {
    return std::to_string(std::clamp<int64_t>(kor, 0, KOR_MAX));
}

cUserStatus::cUserStatus()
    : cPanelBase(RectSpec(), "", TEX_WID, TEX_HEI),
      m_part(MakeRef<cOldScreenPart>("UserStatusOpen", "UserStatusClose")) {
    // Both generators have to exist before reflesh below, which already writes the name and the
    // numbers with them.
    m_genStr = GetGenStr();
    m_genText = GetGenText();
    // An early return leaves m_script null, so constructed() is false and make does not keep the
    // panel; a later call tries again.
    if (!m_part->instantiate(RES_PATH, "missing resource", "Instantiate failed"))
        return;
    m_script = obj()->GetComponent<mbUserStatus>();
    Tovrin1_Debug::cDebug::Assert(m_script != nullptr, "no script");
    if (m_script == nullptr) {
        // The prefab was instantiated but is of no use without its map, so the object is removed
        // rather than left behind.
        m_part->destroy();
        return;
    }
    Sys::cGUIRoot::AddResident(obj());
    reflesh();
    if (Sys::cLayout::instance() != nullptr) {
        Sys::cLayout::SetPosition(obj()->transform(), Sys::eLayout::CENTER, 426, 320, -200);
        Sys::cLayout::SetScale(obj()->transform());
    }
    // The panel starts hidden; it takes Show or Open to bring it up.
    setVisible(false);
}

Ref<cCommonString> cUserStatus::GetGenStr() {
    Ref<cCommonString> gen = MakeRef<cCommonString>(eFont::NRODIN1);
    gen->readAttr(u"f20");
    return gen;
}

Ref<Sys::cTextObj> cUserStatus::GetGenText() {
    Sys::cTextObjParam param;
    param.fontSize = 25;
    param.wid = NAME_W;
    param.hei = NAME_H;
    param.align = BitmapFont::Align::CENTER;
    param.verticalAlign = BitmapFont::VerticalAlign::MIDDLE;
    return MakeRef<Sys::cTextObj>(param);
}

Ref<cUserStatus> cUserStatus::make() {
    return cOldScreenPart::Resident(s_inst);
}

void cUserStatus::Setup() {
    make();
}
void cUserStatus::Open() {
    if (Ref<cUserStatus> panel = make())
        panel->open();
}
void cUserStatus::Close() {
    if (s_inst != nullptr)
        s_inst->close();
}
void cUserStatus::Show() {
    if (Ref<cUserStatus> panel = make())
        panel->setVisible(true);
}
void cUserStatus::Hide() {
    if (s_inst != nullptr)
        s_inst->setVisible(false);
}
void cUserStatus::Reflesh() {
    if (s_inst != nullptr)
        s_inst->reflesh();
}
// m_script is cleared as well, because someone may still hold a Ref from instance(): for them
// constructed() turns false and reflesh does nothing. With s_inst empty, the next Setup, Open or
// Show builds a new panel.
void cUserStatus::Remove() {
    if (s_inst == nullptr)
        return;
    s_inst->m_part->destroy();
    s_inst->m_script = nullptr;
    s_inst = nullptr;
}

void cUserStatus::reflesh() {
    const std::shared_ptr<GM::cUserData>& user = GM::cUserData::instance();
    if (user == nullptr || m_script == nullptr)
        return;
    setName(user->name);
    setLevel(user->level);
    // The clamp comes before the narrowing: 3,000,000,000 becomes INT32_MAX and shows "999", where
    // a plain cast would wrap to a negative number and show "0".
    setCrystal(int32_t(std::clamp<int64_t>(user->crystal(), INT32_MIN, INT32_MAX)));
    setStamina(user->stamina);
    setKor(user->kor());
    // The division is done in float, so 30 of 120 gives 0.25 and not 0. Stamina above the maximum
    // is cut to a full gauge in setGauge.
    setGauge(float(user->stamina) / float(user->staminaMax));
}

void cUserStatus::setName(const std::string& name) {
    const Obj<GameObject>& target = m_script->m_name;
    if (target == nullptr)
        return;
    m_name = name;
    m_genText->ChangeTextIn(target, m_nameText, System::String::FromUTF8(name), NAME_ORIGIN_IS);
}

void cUserStatus::setLevel(int32_t level) {
    if (m_script != nullptr)
        setNum(m_script->m_level, LevelText(level));
}
void cUserStatus::setCrystal(int32_t crystal) {
    if (m_script != nullptr)
        setNum(m_script->m_crystal, CountText(crystal));
}
void cUserStatus::setStamina(int32_t stamina) {
    if (m_script != nullptr)
        setNum(m_script->m_stamina, CountText(stamina));
}
void cUserStatus::setKor(int64_t kor) {
    if (m_script != nullptr)
        setNum(m_script->m_kor, KorText(kor));
}

// Each value object owns one slot of m_written, found again by its target or taken from the first
// free one. The four slots match the four numbers: level, crystal, stamina and kor. A fifth object
// would find none and stay unwritten.
void cUserStatus::setNum(const Obj<GameObject>& target, const std::string& str) {
    if (obj() == nullptr || target == nullptr)
        return;
    Written* slot = nullptr;
    for (Written& w : m_written)
        if (w.target == target) {
            slot = &w;
            break;
        }
    for (Written& w : m_written)
        if (slot == nullptr && w.target == nullptr)
            slot = &w;
    if (slot == nullptr)
        return;
    slot->target = target;
    slot->text = str;
    const System::String text = System::String::FromUTF8(str);
    // An object with a mesh of its own is rewritten in place and needs no child.
    if (Sys::cMisc::GetSharedMesh(target) != nullptr) {
        m_genStr->changeObj(target, text, NUM_ORIGIN_IS);
        return;
    }
    // A placeholder without a mesh: the string is its child at its origin.
    if (slot->str == nullptr) {
        // The child is made on the first write and changed by later ones. If making it fails,
        // slot->str stays null and the next write tries again.
        slot->str = m_genStr->generateObj(text, NUM_ORIGIN_IS);
        if (slot->str != nullptr) {
            slot->str->transform()->set_parent(target->transform());
            // Position and scale are local and set after the parenting, so the string starts
            // exactly at the placeholder's origin.
            slot->str->transform()->set_localPosition(Vector3(0, 0, 0));
            slot->str->transform()->set_localScale(Vector3(1, 1, 1));
            slot->str->set_layer(target->layer());
        }
        return;
    }
    m_genStr->changeObj(slot->str, text, NUM_ORIGIN_IS);
}

// Free slots have a null target and are skipped, so asking for null gives the empty string. The
// reference follows the slot: a later write to the same object changes it.
const std::string& cUserStatus::shown(const Obj<GameObject>& target) const {
    static const std::string none;
    for (const Written& w : m_written)
        if (w.target != nullptr && w.target == target)
            return w.text;
    return none;
}

void cUserStatus::setGauge(float rate) {
    // A rate that is not a number (no maximum stamina) shows an empty gauge.
    rate = std::isnan(rate) ? 0.0f : std::clamp(rate, 0.0f, 1.0f);
    if (m_script == nullptr || m_script->m_gauge == nullptr)
        return;
    const MeshRef mesh = getMesh(m_script->m_gauge);
    if (mesh == nullptr)
        return;
    // Vertices 1 and 3 form the right edge. At rate 0.5 they move to 83 units right of vertex 0,
    // and their u to 83 / 540 past its u, so the picture is cropped and not squeezed. Measuring
    // from vertex 0 keeps repeated calls from adding up.
    const Ref<System::Array<Vector3>> v = mesh->vertices();
    const Ref<System::Array<Vector2>> uv = mesh->uv();
    if (v == nullptr || uv == nullptr || v->Length() < 4 || uv->Length() < 4)
        return;
    (*v)[1].x = (*v)[3].x = (*v)[0].x + GAUGE_W * rate;
    (*uv)[1].x = (*uv)[3].x = (*uv)[0].x + GAUGE_W * rate / float(TEX_WID);
    updateMesh(mesh, v, uv, mesh->triangles(), mesh->colors());
}

TAVRO_REGISTER_SCRIPT_CLASS(cUserStatus, "Tovrin1.Common", "Tovrin1.dll") {}

} // namespace Tovrin1::Common

void mbUserStatusFrame::Awake() {
    m_animMaterialColor = MakeRef<Tovrin1::Common::cAnimMaterialColor>();
    Tovrin1_Debug::cDebug::Assert(m_animMaterialColor != nullptr, "no AnimMaterialColor");
}
void mbUserStatusFrame::Start() {
    if (m_animMaterialColor != nullptr)
        m_animMaterialColor->Start(Obj<TavroEngine::Component>(this));
}
// The field is handed over on each LateUpdate, so whoever changes m_materialColor has nothing else
// to call.
void mbUserStatusFrame::LateUpdate() {
    if (m_animMaterialColor != nullptr)
        m_animMaterialColor->Update(m_materialColor);
}
void mbUserStatusFrame::OnDestroy() {
    if (m_animMaterialColor != nullptr)
        m_animMaterialColor->OnDestroy(Obj<TavroEngine::Component>(this));
    // The other callbacks test for null, so none of them reaches the animator after this.
    m_animMaterialColor = nullptr;
}

TAVRO_REGISTER_SCRIPT_CLASS(mbUserStatus, "", "Tovrin1.dll") {
    klass.Fields<&mbUserStatus::m_crystal, &mbUserStatus::m_gauge, &mbUserStatus::m_kor, &mbUserStatus::m_level,
                 &mbUserStatus::m_name, &mbUserStatus::m_stamina>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbUserStatusFrame, "", "Tovrin1.dll") {
    klass.Field<&mbUserStatusFrame::m_materialColor>();
}
