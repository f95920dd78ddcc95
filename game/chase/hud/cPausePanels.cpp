#include "game/chase/hud/cPausePanels.h"

#include "engine/audio/api/Audio.h"
#include "engine/script/api/Bounds.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/hud/cHudPanel.h"
#include "game/gui3d/common/cCommonAtlas.h"
#include "game/model/cBattleParam.h"
#include "game/sys/cAtlas.h"
#include "game/sys/cButtonReceiver.h"
#include "game/sys/cDebug.h"
#include "game/sys/cLayout.h"
#include "game/sys/cMisc.h"
#include "game/sys/cPauseManager.h"
#include "game/sys/cResources.h"
#include "game/sys/cSysServices.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <initializer_list>
#include <utility>

namespace Tovrin1::Chase {

using Sys::cButtonInfo;
using Sys::cButtonReceiver;
using Sys::eButtonStat;
using TavroEngine::GameObject;
using TavroEngine::Vector3;

namespace {

Obj<GameObject> Instance(const char* path) {
    Obj<GameObject> obj = Sys::cMisc::CreateObj(path);
    Tovrin1_Debug::cDebug::Assert(obj != nullptr, std::string("no obj:") + path);
    return obj;
}

void ShowPanel(const Obj<GameObject>& obj, bool f) {
    if (obj != nullptr)
        obj->SetActive(f);
}

// A shown panel's buttons take touches through `cb`; a hidden one's are released.
void RegisterWhileShown(std::initializer_list<Obj<GameObject>> buttons, bool shown,
                        const std::function<bool(cButtonInfo&)>& cb) {
    for (const Obj<GameObject>& button : buttons) {
        if (button == nullptr)
            continue;
        if (shown)
            cButtonReceiver::Regist(button, cb);
        else
            cButtonReceiver::Release(button);
    }
}

// The pause manager finds the chase's panels once the system services are installed.
const bool s_factoryInstalled =
    (Sys::AddSysServicesInstaller([] { Sys::cPauseManager::SetPanelFactory(ChasePausePanelFactory()); }), true);

} // namespace

// ---- pause and play buttons ----

cPauseButtonPanel::cPauseButtonPanel() : m_dummy(GameObject::Create(System::String(u"cPauseButtonPanel"))) {
    m_obj = Instance(PREFAB_PATH);
    if (m_obj != nullptr) {
        Sys::cLayout::SetPosition(m_obj->transform(), Sys::eLayout::LEFT, 80, 50, -900);
        Sys::cLayout::SetScale(m_obj->transform());
        m_obj->transform()->set_parent(m_dummy->transform());
    }
    if (const Ref<Common::cChaseDuelAtlas> atlas = Common::cChaseDuelAtlas::instance();
        atlas != nullptr && atlas->GetInfo("ic_play") != nullptr) {
        m_back = atlas->GenerateObj(MakeRef<Sys::cAtlasMeshSpec>("ic_play", Sys::eOriginIs::CENTER, 0.0f, 0.0f, false));
        Sys::cLayout::SetPosition(m_back->transform(), Sys::eLayout::LEFT, 80, 50, -900);
        Sys::cLayout::SetScale(m_back->transform());
        m_back->transform()->set_parent(m_dummy->transform());
        m_back->SetActive(false);
    }
    m_visible = true;
    setVisible(false);
    m_isTap = false;
}

void cPauseButtonPanel::Show(const Obj<GameObject>& button, bool f, std::function<bool(cButtonInfo&)> cb) {
    if (button == nullptr)
        return;
    button->SetActive(f);
    if (f) {
        TavroEngine::Bounds bounds = cButtonReceiver::GetBounds(button);
        bounds.set_size(bounds.size() + Vector3(TOUCH_MARGIN, TOUCH_MARGIN, 0));
        cButtonReceiver::Regist(button, bounds, std::move(cb));
    } else {
        cButtonReceiver::Release(button);
    }
}

void cPauseButtonPanel::setVisible(bool f) {
    if (f == m_visible)
        return;
    m_visible = f;
    Show(m_obj, f, [this](cButtonInfo& info) {
        if (info.m_stat == eButtonStat::TAP)
            m_isTap = true;
        return true;
    });
    // The two buttons are never shown together.
    if (f)
        setBackVisible(false);
}

void cPauseButtonPanel::setBackVisible(bool f) {
    if (f == m_backVisible)
        return;
    m_backVisible = f;
    Show(m_back, f, [this](cButtonInfo& info) {
        if (info.m_stat == eButtonStat::TAP)
            m_backTap = true;
        return true;
    });
    if (f)
        setVisible(false);
}

bool cPauseButtonPanel::isTap() {
    return std::exchange(m_isTap, false);
}
bool cPauseButtonPanel::isBackTap() {
    return std::exchange(m_backTap, false);
}

bool cPauseButtonPanel::isTouch(const Vector3& pos) {
    const TavroEngine::Vector2 p(pos.x, pos.y);
    if (m_visible && m_obj != nullptr)
        return cButtonReceiver::IsContain(m_obj, p);
    if (m_backVisible && m_back != nullptr)
        return cButtonReceiver::IsContain(m_back, p);
    return false;
}

void cPauseButtonPanel::Destroy() {
    if (m_obj != nullptr)
        cButtonReceiver::Release(m_obj);
    if (m_back != nullptr)
        cButtonReceiver::Release(m_back);
    Sys::cMisc::DestroyObj(m_obj);
    Sys::cMisc::DestroyObj(m_back);
}

// ---- menu ----

cPauseMenuPanel::cPauseMenuPanel() {
    m_obj = Instance(PREFAB_PATH);
    if (m_obj != nullptr) {
        m_script = cHudPanel::ViewOf<mbPauseMenuPanel>(m_obj);
        Sys::cLayout::SetScale(m_obj->transform());
        m_obj->transform()->set_localPosition(Vector3(0, 0, -850));
        // The retire button sits at the top right whatever the screen's width.
        if (m_script != nullptr && m_script->m_retireButton != nullptr) {
            const Obj<TavroEngine::Transform> t = m_script->m_retireButton->transform();
            t->set_parent(nullptr);
            Sys::cLayout::SetPosition(t, Sys::eLayout::RIGHT, 709, 50, -850);
            t->set_parent(m_obj->transform());
        }
    }
    m_visible = true;
    setVisible(false);
    m_select = ePauseMenu::NONE;
}

bool cPauseMenuPanel::onButton(cButtonInfo& info) {
    if (info.m_stat == eButtonStat::TAP && m_script != nullptr) {
        if (info.m_obj == m_script->m_retireButton)
            m_select = ePauseMenu::RETIRE;
        else if (info.m_obj == m_script->m_configButton)
            m_select = ePauseMenu::CONFIG;
    }
    return true;
}

void cPauseMenuPanel::setVisible(bool f) {
    if (f == m_visible)
        return;
    m_visible = f;
    ShowPanel(m_obj, f);
    if (m_script == nullptr)
        return;
    RegisterWhileShown({m_script->m_retireButton, m_script->m_configButton}, f,
                       [this](cButtonInfo& info) { return onButton(info); });
    // A forced lesson keeps its player in the mission: the retire button stays registered but hidden, so the
    // receiver passes it no touch.
    if (f)
        ShowPanel(m_script->m_retireButton, !GM::cBattleParam::IsTutorialForce());
}

ePauseMenu cPauseMenuPanel::select() {
    return std::exchange(m_select, ePauseMenu::NONE);
}

Ref<System::Array<Obj<TavroEngine::AudioClip>>> cPauseMenuPanel::Se() {
    return m_script != nullptr ? m_script->m_Se : nullptr;
}

void cPauseMenuPanel::Destroy() {
    Sys::cMisc::DestroyObj(m_obj);
    m_script = nullptr;
}

// ---- retire question ----

cPauseRetirePanel::cPauseRetirePanel() {
    m_obj = Instance(PREFAB_PATH);
    if (m_obj != nullptr) {
        m_script = cHudPanel::ViewOf<mbPauseRetirePanel>(m_obj);
        Sys::cLayout::SetPosition(m_obj->transform(), Sys::eLayout::CENTER, 426, 320, -850);
        Sys::cLayout::SetScale(m_obj->transform());
    }
    m_visible = true;
    setVisible(false);
    m_select = ePauseRetire::NONE;
}

bool cPauseRetirePanel::onButton(cButtonInfo& info) {
    if (info.m_stat == eButtonStat::TAP && m_script != nullptr) {
        if (info.m_obj == m_script->m_cancelButton)
            m_select = ePauseRetire::CANCEL;
        else if (info.m_obj == m_script->m_decideButton)
            m_select = ePauseRetire::DECIDE;
    }
    return true;
}

void cPauseRetirePanel::setVisible(bool f) {
    if (f == m_visible)
        return;
    m_visible = f;
    ShowPanel(m_obj, f);
    if (m_script != nullptr)
        RegisterWhileShown({m_script->m_cancelButton, m_script->m_decideButton}, f,
                           [this](cButtonInfo& info) { return onButton(info); });
}

ePauseRetire cPauseRetirePanel::select() {
    return std::exchange(m_select, ePauseRetire::NONE);
}

void cPauseRetirePanel::Destroy() {
    Sys::cMisc::DestroyObj(m_obj);
    m_script = nullptr;
}

namespace {
// A panel whose prefab is not in the loaded content is left out (the pause manager then runs without it).
template <class Panel, class Interface> Ref<Interface> MakeIfLoaded() {
    if (Sys::cResources::instance() == nullptr || Sys::cResources::Load(Panel::PREFAB_PATH) == nullptr)
        return nullptr;
    return Ref<Interface>(MakeRef<Panel>());
}
} // namespace

cPausePanelFactory ChasePausePanelFactory() {
    cPausePanelFactory f;
    f.icon = [] { return MakeIfLoaded<cPauseButtonPanel, iPauseButtonPanel>(); };
    f.menu = [] { return MakeIfLoaded<cPauseMenuPanel, iPauseMenuPanel>(); };
    f.retire = [] { return MakeIfLoaded<cPauseRetirePanel, iPauseRetirePanel>(); };
    return f;
}

TAVRO_REGISTER_SCRIPT_CLASS(mbPauseMenuPanel, "", "Tovrin1.dll") {
    klass.Fields<&mbPauseMenuPanel::m_retireButton, &mbPauseMenuPanel::m_configButton,
                 &mbPauseMenuPanel::m_main_retire_text, &mbPauseMenuPanel::m_main_config_text,
                 &mbPauseMenuPanel::m_Se>();
}
TAVRO_REGISTER_SCRIPT_CLASS(mbPauseRetirePanel, "", "Tovrin1.dll") {
    klass.Fields<&mbPauseRetirePanel::m_cancelButton, &mbPauseRetirePanel::m_decideButton,
                 &mbPauseRetirePanel::m_retire_cancel_text, &mbPauseRetirePanel::m_retire_decide_text>();
}

} // namespace Tovrin1::Chase
