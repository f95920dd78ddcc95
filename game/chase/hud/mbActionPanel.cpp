/*
 * Builds an action caption from code and runs its timed opening and closing. The static create
 * measures the name, has LayoutFor place name, icons and bar around a common centre, and hangs a
 * view on the new root; the view's Update then turns elapsed time into a height through OpenRate.
 * The static m_PanelObject remembers the latest caption, so that the next create can hide it. The
 * stage's closing state blocks new captions and shuts the open ones.
 */
#include "game/chase/hud/mbActionPanel.h"

#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/chase/hud/cHudPanel.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/duel/cHorizontalBar.h"
#include "game/gui3d/common/cCommonAtlas.h"
#include "game/sys/cGUIRoot.h"
#include "game/sys/cLayout.h"
#include "game/sys/cMisc.h"
#include "game/sys/cPauseManager.h"
#include "game/sys/cTextObj.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>

namespace Tovrin1::Chase {

using TavroEngine::GameObject;
using TavroEngine::Vector3;

namespace {

// One icon's width on screen: 84 * 0.4 = 33.6.
constexpr float kSlot = mbActionPanel::ICON_WIDTH * mbActionPanel::ICON_SCALE;

Obj<cMakeMap> Hub() {
    return cMakeMap::m_MapRoot != nullptr ? cMakeMap::m_MapRoot->GetComponent<cMakeMap>() : nullptr;
}

// Without a map root or its cMakeMap the race counts as not closing, so captions also work where
// no stage exists.
bool RaceClosing() {
    const Obj<cMakeMap> hub = Hub();
    return hub != nullptr && hub->IsRaceStatClosing();
}

} // namespace

void cElementIconPanel::launchObj(int32_t id, float scale) {
    m_Object = Sys::cMisc::CreateObj(PrefabPath(id));
    if (m_Object != nullptr)
        m_Object->transform()->set_localScale(Vector3(scale, scale, scale));
}

// Centres icons and name as one block. For w = 200 and c = 2, total is 267.2, the name sits at
// 33.6, the bar is 331.2 long and the icons are at -150.4 and -116.8 from the name's centre, the
// last one touching the name's left edge. With no icons the name stays at 0.
mbActionPanel::Layout mbActionPanel::LayoutFor(float w, int32_t c) {
    const int32_t n = std::min(c, MAX_ICON);
    const float total = w + float(n) * kSlot;
    Layout l{float(n) * kSlot / 2, total + 64, {}};
    if (c <= 0)
        return l;
    // Above four icons the first and last keep the outer slots and the rest close up between them:
    // six icons step by 3 * 33.6 / 5 = 20.16. The division is reached only with c above 4, so
    // never by zero.
    const float step = c <= MAX_ICON ? kSlot : float(n - 1) * kSlot / float(c - 1);
    const float block = c <= MAX_ICON ? float(c) * kSlot : float(MAX_ICON) * kSlot;
    float x = -(total + block - kSlot) / 2;
    for (int32_t i = 0; i < c; ++i, x += step)
        l.iconX.push_back(x);
    return l;
}

// Closing overrides the time. Otherwise t = 0.033 gives 0.4, t = 1 gives 1 and t = 2.95 about
// 0.61; past 3 s the quotient turns negative and the clamp holds it at 0.
float mbActionPanel::OpenRate(float t, bool closing) {
    float h = 1;
    if (closing)
        h = 0;
    else if (t < FADE_TIME)
        h = t / FADE_TIME;
    else if (t >= DISP_TIME - FADE_TIME)
        h = (DISP_TIME - t) / FADE_TIME;
    return std::clamp(h, 0.0f, 1.0f);
}

Obj<GameObject> mbActionPanel::create(const System::String& text, const std::vector<int32_t>& table) {
    if (RaceClosing())
        return nullptr;
    if (m_PanelObject != nullptr) {
        // The old caption is only made invisible. Its object lives on and ends by its own timer or
        // by its creator.
        Sys::cMisc::SetEnableRenderer(m_PanelObject, false);
        m_PanelObject = nullptr;
    }
    Sys::cTextObjParam param;
    param.fontSize = 32;
    Sys::cTextObj gen(param);
    Obj<GameObject> name = gen.GenerateObj(text, Sys::eOriginIs::CENTER);
    if (name == nullptr)
        name = GameObject::Create(System::String(u"ActionName"));
    const Layout l = LayoutFor(gen.textWid(), int32_t(table.size()));
    const Ref<Common::cChaseDuelAtlas> atlas = Common::cChaseDuelAtlas::instance();
    const Ref<Sys::cAtlasInfo> centre = atlas != nullptr ? atlas->GetInfo("demo_skilln2") : nullptr;
    const Obj<GameObject> bar =
        centre != nullptr
            ? Duel::cHorizontalBar::createHorizontalBar(atlas, "demo_skilln1", "demo_skilln2", "demo_skilln3",
                                                        l.barLength, float(centre->texHei), Sys::eOriginIs::CENTER, 0)
            : nullptr;
    const Obj<GameObject> root = GameObject::Create(System::String(u"ActionPanel"));
    if (bar != nullptr) {
        bar->transform()->set_parent(root->transform());
        bar->transform()->set_localPosition(Vector3(0, 0, 1));
        bar->transform()->set_localScale(Vector3(1, 1.25f, 1));
    }
    name->transform()->set_parent(root->transform());
    name->transform()->set_localPosition(Vector3(l.nameX, 0, 0));
    Sys::cGUIRoot::Add(root);
    const Obj<mbActionPanel> view = root->AddComponent<mbActionPanel>();
    view->m_Text = text;
    // Taken from the table, not from the icons that loaded, so a caption whose icon prefabs are
    // missing still removes itself.
    view->m_HasIcons = !table.empty();
    for (size_t i = 0; i < table.size(); ++i) {
        Ref<cElementIconPanel> icon = MakeRef<cElementIconPanel>();
        icon->launchObj(table[i], ICON_SCALE);
        if (icon->m_Object != nullptr) {
            icon->m_Object->transform()->set_parent(name->transform());
            // iconX is relative to the name, hence the name as parent. Each icon gets its own
            // depth (-5, -4, ...), so icons that overlap in a crowded row don't share one.
            icon->m_Object->transform()->set_localPosition(Vector3(l.iconX[i], 0, float(i) - 5));
        }
        view->m_ElementIcon.push_back(icon);
    }
    // Placed by the screen's layout; without one (a stage run in code) it stays where it was made.
    if (Sys::cLayout::instance() != nullptr)
        Sys::cLayout::SetPosition(root->transform(), Sys::eLayout::CENTER, 426, 116, -220);
    m_PanelObject = root;
    return root;
}

void mbActionPanel::Start() {
    transform()->set_localScale(Vector3(1, 0, 1));
    m_Time = m_Delay = 0;
}

void mbActionPanel::Update() {
    // Pausing hides the caption and stops both timers, so it resumes with the time it had left.
    if (Sys::cPauseManager::isPause()) {
        transform()->set_localScale(Vector3(0, 0, 0));
        return;
    }
    if (m_Delay < DELAY_TIME) {
        m_Delay += TavroEngine::Time::deltaTime();
        return;
    }
    m_Time += TavroEngine::Time::deltaTime();
    const bool closing = RaceClosing();
    const float h = OpenRate(m_Time, closing);
    // The height is written afresh before the layout scales the transform; the other order would
    // overwrite the layout's scale.
    transform()->set_localScale(Vector3(1, h, 1));
    Sys::cLayout::SetScale(transform());
    // The time limit is 3 - 0.0825 + 0.1 = 3.0175 s, 0.1 s after the closing begins, and the
    // height has been 0 since 3 s. A closing race removes the caption at once. Clearing m_HasIcons
    // keeps this from running twice.
    if (m_HasIcons && (closing || (m_Time > DISP_TIME - FADE_TIME + DESTROY_TIME && h == 0))) {
        DestroyIcons();
        m_HasIcons = false;
        TavroEngine::Object::Destroy(gameObject());
    }
}

// Called from Update and again from OnDestroy; the emptied list makes the second call harmless.
// OnDestroy covers a caption destroyed before its time.
void mbActionPanel::DestroyIcons() {
    for (Ref<cElementIconPanel>& icon : m_ElementIcon)
        if (icon != nullptr)
            Sys::cMisc::DestroyObj(icon->m_Object);
    m_ElementIcon.clear();
}

void mbActionPanel::OnDestroy() {
    DestroyIcons();
}

TAVRO_REGISTER_SCRIPT_CLASS(cElementIconPanel, "Tovrin1.Chase", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(mbActionPanel, "Tovrin1.Chase", "Tovrin1.dll") {}

} // namespace Tovrin1::Chase
