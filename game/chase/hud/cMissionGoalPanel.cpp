#include "game/chase/hud/cMissionGoalPanel.h"

#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/chase/hud/cHudPanel.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/duel/cHorizontalBar.h"
#include "game/gui3d/common/cCommonWindow.h"
#include "game/sys/cGUIRoot.h"
#include "game/sys/cIconManager.h"
#include "game/sys/cLayout.h"
#include "game/sys/cMisc.h"
#include "game/sys/cSe.h"
#include "game/sys/cTextObj.h"
#include "game/uikit/Localization.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>

namespace Tovrin1::Chase {

using Sys::eOriginIs;
using TavroEngine::GameObject;
using TavroEngine::Vector3;

namespace {

Ref<Sys::cTextObj> Gen(int32_t size) {
    Sys::cTextObjParam p;
    p.fontSize = size;
    p.align = BitmapFont::Align::CENTER;
    return MakeRef<Sys::cTextObj>(p);
}

System::String L(const char16_t* key) {
    return Localization::Get(System::String(key));
}

Obj<GameObject> Under(const Obj<GameObject>& child, const Obj<GameObject>& parent, const Vector3& at) {
    if (child != nullptr) {
        child->transform()->set_parent(parent->transform());
        child->transform()->set_localScale(Vector3(1, 1, 1));
        child->transform()->set_localPosition(at);
    }
    return child;
}

Obj<GameObject> SizedText(const Ref<Sys::cTextObj>& gen, int32_t size, const System::String& text, eOriginIs origin) {
    Sys::cTextObjParam p;
    p.fontSize = size;
    p.align = BitmapFont::Align::CENTER;
    gen->init(p);
    return gen->GenerateObj(text, origin);
}

void Show(const Obj<GameObject>& obj, bool f) {
    if (obj != nullptr)
        obj->SetActive(f);
}

// What a part draws, in its own space (unscaled); empty when it draws nothing.
struct Extent {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float w() const { return x1 - x0; }
    float h() const { return y1 - y0; }
};

Extent ExtentOf(const Obj<GameObject>& obj) {
    const Obj<TavroEngine::Mesh> mesh = obj != nullptr ? Sys::cMisc::GetMesh(obj) : Obj<TavroEngine::Mesh>();
    if (mesh == nullptr || mesh->vertexCount() == 0)
        return {};
    mesh->RecalculateBounds();
    const TavroEngine::Bounds b = mesh->bounds();
    return {b.min().x, b.min().y, b.max().x, b.max().y};
}

// Puts `obj` at scale s so that what it draws has its left edge (or its centre, `centred`) at x and its top at y.
void PlaceAt(const Obj<GameObject>& obj, const Extent& e, float s, float x, float y, bool centred) {
    if (obj == nullptr)
        return;
    const float ax = centred ? (e.x0 + e.x1) / 2 : e.x0;
    obj->transform()->set_localScale(Vector3(s, s, 1));
    obj->transform()->set_localPosition(Vector3(x - s * ax, y - s * e.y1, -1));
}

// Code-made popups are placed by the layout; a stage run without one (tests of the stage alone) leaves them where
// they are made.
void PlaceTop(const Obj<GameObject>& root) {
    if (Sys::cLayout::instance() == nullptr)
        return;
    Sys::cLayout::SetPosition(root->transform(), Sys::eLayout::CENTER, 426, 142, Hud::PANEL_Z);
    root->transform()->set_localScale(Vector3(1, 1, 1));
    Sys::cLayout::SetScale(root->transform());
}

} // namespace

// ---- defeat count ----

cMissionGoalPanelDefeat::cMissionGoalPanelDefeat() : m_TextGen(Gen(48)) {
    m_Base = GameObject::Create(System::String(u"Defeat_Number"));
    m_Base->AddComponent<mbDefeatNumber>();
    m_DefeatNumber =
        Under(SizedText(m_TextGen, 48, System::String(u"[e黒]00"), eOriginIs::CENTER), m_Base, Vector3(0, 0, -3));
    m_Caption = Under(SizedText(m_TextGen, 22, L(u"Text_On_Mission_Count_Gekihasuu"), eOriginIs::CENTER), m_Base,
                      Vector3(0, 16, -1));
    m_Window = Under(Common::cCommonWindow3::GenerateObj(128, 36, eOriginIs::CENTER), m_Base, Vector3(0, 16, 0));
    PlaceTop(m_Base);
    Sys::cGUIRoot::Add(m_Base);
    m_Base->SetActive(false);
}

void cMissionGoalPanelDefeat::update() {
    if (m_RemainTime > 0) {
        m_RemainTime -= TavroEngine::Time::deltaTime();
        if (m_RemainTime < 0)
            Show(m_Base, false);
    }
    if (cMakeMap::m_TotalDeadCount != m_RemainNumber) {
        m_RemainNumber = cMakeMap::m_TotalDeadCount;
        show(m_RemainNumber);
    }
}

void cMissionGoalPanelDefeat::show(int32_t num) {
    if (num <= 0)
        return;
    Sys::cTextObjParam p;
    p.fontSize = 48;
    p.align = BitmapFont::Align::CENTER;
    m_TextGen->init(p);
    if (m_DefeatNumber != nullptr)
        m_TextGen->ChangeText(m_DefeatNumber, System::String(u"[e黒]") + System::String::Format(u"{0}", num),
                              eOriginIs::CENTER_TOP);
    Show(m_Base, true);
    m_RemainTime = SHOW_TIME;
}

// ---- goal popup ----

cMissionGoalPanel::cMissionGoalPanel() : m_genRem(Gen(32)) {
    setupRemain();
    m_missionGoal = cMakeMap::m_MissionGoal;
    if (m_missionGoal == GM::eMissionGoal::ARRIVAL2 || m_missionGoal == GM::eMissionGoal::SURVIVAL)
        m_DefeatPanel = MakeRef<cMissionGoalPanelDefeat>();
}

void cMissionGoalPanel::setupRemain() {
    m_remain = GameObject::Create(System::String(u"Norma_Progress"));
    m_RestNumber = Under(SizedText(m_genRem, 32, L(u"Text_On_Mission_Count_Kill_Nokori"), eOriginIs::CENTER), m_remain,
                         Vector3(48, 8, -1));
    m_FinishText = Under(SizedText(m_genRem, 24, L(u"Text_On_Mission_Count_Kill_Complete"), eOriginIs::CENTER),
                         m_remain, Vector3(58, 0, -1));
    m_RestPrefix = Under(SizedText(m_genRem, 16, L(u"Text_On_Mission_Count_Ato"), eOriginIs::CENTER_BOTTOM), m_remain,
                         Vector3(48, 12, -1));
    m_Unit = Under(SizedText(m_genRem, 20, L(u"Text_On_Mission_Count_Kill_Number"), eOriginIs::CENTER_BOTTOM), m_remain,
                   Vector3(90, -20, -1));
    m_Window =
        Under(Duel::cHorizontalBar::createHorizontalBar(Duel::eHorizontalBar::GrayPlate, 220, 64, eOriginIs::CENTER, 0),
              m_remain, Vector3(0, 0, 0));
    PlaceTop(m_remain);
    Sys::cGUIRoot::Add(m_remain);
    m_remain->SetActive(false);
    m_remainNum = -1;
    m_remainTime = -1;
    m_goalEnemy = cMakeMap::m_GoalEnemy;
    w_defeatedCount.assign(m_goalEnemy.size(), -1);
    w_compeleteds.assign(m_goalEnemy.size(), false);
}

void cMissionGoalPanel::startRemain(int32_t enemy_id, int32_t num) {
    if (num < 0) {
        Show(m_remain, false);
        m_remainTime = -1;
        return;
    }
    shown.push_back(num);
    Show(m_FinishText, num == 0);
    Show(m_RestNumber, num > 0);
    Show(m_RestPrefix, num > 0);
    Show(m_Unit, num > 0);
    if (num > 0 && m_RestNumber != nullptr) {
        Sys::cTextObjParam p;
        p.fontSize = 32;
        p.align = BitmapFont::Align::CENTER;
        m_genRem->init(p);
        m_genRem->ChangeText(m_RestNumber, RestText(num), eOriginIs::CENTER_TOP);
    }
    m_remainNum = num;
    Show(m_remain, true);
    Sys::cMisc::DestroyObj(m_Icon);
    m_Icon = Under(Sys::cIconManager::GenerateObj(Sys::eIcon::ENEMY, enemy_id, eOriginIs::RIGHT_MIDDLE), m_remain,
                   Vector3(32, 0, -1));
    layoutRemain();
    m_remainTime = SHOW_TIME;
}

// The window's places (the number under its prefix at x 48, the unit at its lower right at 90, the completion text
// at 58, the icon's right edge at 32) were made for a window 64 high and for a prefix and a unit one or two glyphs
// long. Our words are longer ("LEFT", "TO GO") and the window's plate is as high as its sprites (48): at those places
// the prefix stood above the window and the unit ran over the number and out of the window. So the parts keep that
// arrangement (the icon, then the prefix over the number with the unit after it, bottoms level; or the completion
// text) and are placed from what they draw: the column of prefix and number is made to fit the window's height, the
// whole is centred in the window (with no icon to show, the texts take the middle, not the place an icon would have),
// and the window grows past its length when the words need it.
void cMissionGoalPanel::layoutRemain() {
    if (m_remain == nullptr)
        return;
    const bool counting = m_remainNum > 0;
    const Extent prefix = ExtentOf(m_RestPrefix), number = ExtentOf(m_RestNumber), unit = ExtentOf(m_Unit),
                 finish = ExtentOf(m_FinishText), icon = ExtentOf(m_Icon);
    const Extent plate = ExtentOf(m_Window);
    const float top = (plate.h() > 0 ? plate.y1 : 32) - WINDOW_FRAME,
                bottom = (plate.h() > 0 ? plate.y0 : -32) + WINDOW_FRAME;
    // The texts' scale: the column of prefix and number, or the completion text, fits between the frame's edges.
    const float column = counting ? prefix.h() + LINE_GAP + number.h() : finish.h();
    const float s = column > top - bottom && column > 0 ? (top - bottom) / column : 1.0f;
    const float columnWidth = counting ? s * std::max(prefix.w(), number.w()) : s * finish.w();
    const float textWidth = counting ? columnWidth + s * (PART_GAP + unit.w()) : columnWidth;
    const float iconWidth = icon.w() > 0 ? icon.w() + PART_GAP : 0;
    const float content = iconWidth + textWidth;
    const float length = std::max(WINDOW_LENGTH, content + 2 * WINDOW_MARGIN);
    if (length != m_windowLength || m_Window == nullptr) {
        // Out of the picture at once: the destruction waits for the end of the frame.
        Show(m_Window, false);
        Sys::cMisc::DestroyObj(m_Window);
        m_Window = Under(Duel::cHorizontalBar::createHorizontalBar(Duel::eHorizontalBar::GrayPlate, length, 64,
                                                                   eOriginIs::CENTER, 0),
                         m_remain, Vector3(0, 0, 0));
        m_windowLength = length;
    }
    const float left = -content / 2, middle = (top + bottom) / 2;
    if (m_Icon != nullptr)
        m_Icon->transform()->set_localPosition(Vector3(left + icon.w(), 0, -1));
    const float columnX = left + iconWidth + columnWidth / 2;
    if (!counting) {
        PlaceAt(m_FinishText, finish, s, columnX, middle + s * finish.h() / 2, true);
        return;
    }
    const float columnTop = middle + s * column / 2;
    PlaceAt(m_RestPrefix, prefix, s, columnX, columnTop, true);
    const float numberTop = columnTop - s * (prefix.h() + LINE_GAP);
    PlaceAt(m_RestNumber, number, s, columnX, numberTop, true);
    PlaceAt(m_Unit, unit, s, columnX + columnWidth / 2 + s * PART_GAP, numberTop - s * (number.h() - unit.h()), false);
}

void cMissionGoalPanel::update() {
    if (m_DefeatPanel != nullptr)
        m_DefeatPanel->update();
    if (m_remainTime > 0) {
        m_remainTime -= TavroEngine::Time::deltaTime();
        if (m_remainTime < 0)
            Show(m_remain, false);
    }
    for (size_t i = 0; i < m_goalEnemy.size(); ++i) {
        const Ref<cChaseGoalEnemy>& e = m_goalEnemy[i];
        if (e == nullptr || w_compeleteds[i] || e->defeatedCount == w_defeatedCount[i])
            continue;
        w_defeatedCount[i] = e->defeatedCount;
        int32_t rest = 0;
        if (e->defeatedCount < e->goalCount)
            rest = e->goalCount - e->defeatedCount;
        else
            w_compeleteds[i] = true;
        if (e->defeatedCount > 0)
            startRemain(e->enemyId, rest);
    }
}

// ---- messages ----

void mbMessagePanel::Update() {
    m_liveTime -= TavroEngine::Time::deltaTime();
    if (m_liveTime < 0)
        TavroEngine::Object::Destroy(gameObject());
}

void cMessagePanel::launchMessage(int32_t id, float life) {
    messageId = id;
    messageLife = life;
    const Obj<GameObject> obj = Common::cCommonDialog::GenerateObj(Localization::Get(MessageKey(id)), eOriginIs::CENTER,
                                                                   Common::eWindowType::_03);
    if (obj == nullptr)
        return;
    obj->AddComponent<mbMessagePanel>()->set_liveTime(life);
    Sys::cLayout::SetPosition(obj->transform(), Sys::eLayout::RIGHT, 639, 190, -400);
    Sys::cLayout::SetScale(obj->transform());
    Sys::cGUIRoot::Add(obj);
    m_Obj = obj;
}

void cMessagePanel::killMessage() {
    messageId = -1;
    if (m_Obj == nullptr)
        return;
    if (const Obj<mbMessagePanel> view = m_Obj->GetComponent<mbMessagePanel>())
        view->set_liveTime(0);
}

void mbMissionClearPanel::Start() {
    if (m_clip != nullptr)
        Sys::cSe::PlayOneShot(m_clip);
}

TAVRO_REGISTER_SCRIPT_CLASS(cMissionGoalPanelDefeat, "Tovrin1.Chase", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(cMissionGoalPanel, "Tovrin1.Chase", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(mbMissionGoalPanel, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Fields<&mbMissionGoalPanel::m_text, &mbMissionGoalPanel::m_nums, &mbMissionGoalPanel::m_row>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbMessagePanel, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Fields<&mbMessagePanel::m_liveTime>();
}
TAVRO_REGISTER_SCRIPT_CLASS(cMessagePanel, "Tovrin1.Chase", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(mbMissionClearPanel, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Fields<&mbMissionClearPanel::m_clip>();
}

} // namespace Tovrin1::Chase
