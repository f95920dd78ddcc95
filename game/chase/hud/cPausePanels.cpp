/*
 * Builds the panels of the pause screen (the pause and play buttons, the menu, the retire question
 * and the settings) and gives the pause manager a factory that makes them. The panels decide
 * nothing themselves: a button callback only records a tap, and the owner polls it through isTap,
 * isBackTap or select. Hiding a panel also releases its buttons, so registration follows
 * visibility. The mb classes are the prefabs' views, which put the localised texts in place, and
 * the settings view also switches the gyro sensor.
 */
#include "game/chase/hud/cPausePanels.h"

#include "engine/audio/api/Audio.h"
#include "engine/script/api/Bounds.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/hud/cHudPanel.h"
#include "game/chase/hud/cRareDropPanel.h"
#include "game/chase/hud/mbMissionGoalView.h"
#include "game/chase/hud/mbVolumeSlider.h"
#include "game/chase/runtime/cChaseInput.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/custom/Utility.h"
#include "game/data/session/GameSetting.h"
#include "game/duel/cHorizontalBar.h"
#include "game/gui3d/common/cCommonAtlas.h"
#include "game/model/cBattleParam.h"
#include "game/sys/cAtlas.h"
#include "game/sys/cButtonReceiver.h"
#include "game/sys/cDebug.h"
#include "game/sys/cLayout.h"
#include "game/sys/cMisc.h"
#include "game/sys/cPauseManager.h"
#include "game/sys/cResources.h"
#include "game/sys/cSe.h"
#include "game/sys/cSysServices.h"
#include "game/sys/cTextObj.h"
#include "game/uikit/Localization.h"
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

// The assert names the prefab path, but null is still returned, so each constructor checks the
// result before using it.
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
        // The callback is handed over for each button, so one function serves the whole panel and
        // has to tell the buttons apart by info.m_obj.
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
    // Both buttons are placed at the same spot and hung under m_dummy, since they replace each
    // other on screen.
    m_obj = Instance(PREFAB_PATH);
    if (m_obj != nullptr) {
        Sys::cLayout::SetPosition(m_obj->transform(), Sys::eLayout::LEFT, 80, 50, -900);
        Sys::cLayout::SetScale(m_obj->transform());
        m_obj->transform()->set_parent(m_dummy->transform());
    }
    // Without the atlas or its "ic_play" entry there is no play button. m_back stays null, and
    // Show and isTouch pass over it.
    if (const Ref<Common::cChaseDuelAtlas> atlas = Common::cChaseDuelAtlas::instance();
        atlas != nullptr && atlas->GetInfo("ic_play") != nullptr) {
        m_back = atlas->GenerateObj(MakeRef<Sys::cAtlasMeshSpec>("ic_play", Sys::eOriginIs::CENTER, 0.0f, 0.0f, false));
        Sys::cLayout::SetPosition(m_back->transform(), Sys::eLayout::LEFT, 80, 50, -900);
        Sys::cLayout::SetScale(m_back->transform());
        m_back->transform()->set_parent(m_dummy->transform());
        m_back->SetActive(false);
    }
    // setVisible returns early when the state does not change. Starting from true makes this first
    // call really hide the button.
    m_visible = true;
    setVisible(false);
    m_isTap = false;
}

// Switches one button on or off together with its touch registration. The callback is used only
// when showing.
void cPauseButtonPanel::Show(const Obj<GameObject>& button, bool f, std::function<bool(cButtonInfo&)> cb) {
    if (button == nullptr)
        return;
    button->SetActive(f);
    if (f) {
        TavroEngine::Bounds bounds = cButtonReceiver::GetBounds(button);
        // The touch area is larger than the picture. TOUCH_MARGIN is added to the whole width and
        // height, not to each side.
        bounds.set_size(bounds.size() + Vector3(TOUCH_MARGIN, TOUCH_MARGIN, 0));
        cButtonReceiver::Regist(button, bounds, std::move(cb));
    } else {
        cButtonReceiver::Release(button);
    }
}

// This and setBackVisible call each other, but only with false and only when showing. The inner
// call therefore never calls back, and the exchange ends after one step. Hiding one button does
// not bring up the other.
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

// Reading clears the flag, so a tap is reported once, and several taps between two reads count as
// one.
bool cPauseButtonPanel::isTap() {
    return std::exchange(m_isTap, false);
}
bool cPauseButtonPanel::isBackTap() {
    return std::exchange(m_backTap, false);
}

// Tells whether a position lies on the button shown at the moment; only x and y count. A hidden
// button never matches, even though its object still exists.
bool cPauseButtonPanel::isTouch(const Vector3& pos) {
    const TavroEngine::Vector2 p(pos.x, pos.y);
    if (m_visible && m_obj != nullptr)
        return cButtonReceiver::IsContain(m_obj, p);
    if (m_backVisible && m_back != nullptr)
        return cButtonReceiver::IsContain(m_back, p);
    return false;
}

// The callbacks capture this, so they are released before the objects are destroyed.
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
        // The retire button sits at the top right whatever the screen's width (the limit button under it takes no
        // touch while the game is paused).
        if (m_script != nullptr && m_script->m_retireButton != nullptr) {
            // Detached first, so that the panel's own scale and position do not enter into the
            // placement at the screen's right edge. Put back under the panel, the button is again
            // shown, hidden and destroyed with it.
            const Obj<TavroEngine::Transform> t = m_script->m_retireButton->transform();
            t->set_parent(nullptr);
            Sys::cLayout::SetPosition(t, Sys::eLayout::RIGHT, RETIRE_X, RETIRE_Y, -850);
            t->set_parent(m_obj->transform());
        }
    }
    // As with the pause button, the opposite state is set first so that setVisible does not return
    // early. m_select is cleared last, leaving no answer waiting.
    m_visible = true;
    setVisible(false);
    m_select = ePauseMenu::NONE;
}

// Stores the choice for select. If two buttons are tapped before the owner reads, the later one
// wins. Events other than a tap change nothing.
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
    if (f && m_obj != nullptr) {
        // The goal view is made at the first showing, not in the constructor, so it takes the
        // mission goal and enemies that cMakeMap holds by then. The shift of 20 belongs inside
        // this block, as it would otherwise add up with each pause.
        if (m_goalView == nullptr) {
            m_goalView = mbMissionGoalView::createObj(m_obj, cMakeMap::m_MissionGoal, cMakeMap::m_GoalEnemy,
                                                      GM::cBattleParam::instance()->GetDuelBoss(), 0);
            m_goalView->setPauseMode();
            Vector3 p = m_goalView->transform()->localPosition();
            p.y += 20;
            m_goalView->transform()->set_localPosition(p);
        }
        // Runs at each showing, also for a view made earlier, so that the goal's progress is
        // current.
        m_goalView->updateNorma();
    }
    if (m_script == nullptr)
        return;
    RegisterWhileShown({m_script->m_retireButton, m_script->m_configButton}, f,
                       [this](cButtonInfo& info) { return onButton(info); });
    // A forced lesson keeps its player in the mission: the retire button stays registered but hidden, so the
    // receiver passes it no touch.
    if (f)
        ShowPanel(m_script->m_retireButton, !GM::cBattleParam::IsTutorialForce());
}

// Hands out the choice and resets it to NONE, so the owner acts on a tap only once.
ePauseMenu cPauseMenuPanel::select() {
    return std::exchange(m_select, ePauseMenu::NONE);
}

// Null when the prefab had no view, and also after Destroy.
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
    // The same start as in the menu: the state is set to shown so that the hiding call takes
    // effect.
    m_visible = true;
    setVisible(false);
    m_select = ePauseRetire::NONE;
}

// Works like the menu's handler: the tap is only noted, and the owner carries out the cancel or
// the retirement after reading select.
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
    // Activating the object also runs the view's OnEnable, which builds the question's text anew
    // for this showing.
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

// ---- views ----

namespace {

Ref<Sys::cTextObj> Size24() {
    Sys::cTextObjParam p;
    p.fontSize = 24;
    return MakeRef<Sys::cTextObj>(p);
}

System::String PauseText(const char16_t* key) {
    return Localization::Get(System::String(key));
}

// The prefab holds a placeholder where the localised text belongs. If no text can be generated,
// the placeholder stays as it is.
void Label(const Ref<Sys::cTextObj>& gen, const char16_t* key, Obj<GameObject>& placeholder) {
    const Obj<GameObject> text = gen->GenerateObj(PauseText(key), Sys::eOriginIs::CENTER);
    if (text != nullptr && placeholder != nullptr)
        Sys::cMisc::ReplaceOld(placeholder, text);
}

// Read from the game settings at each call and not copied into the panel, so the buttons and the
// text follow the stored value.
bool GyroOn() {
    return ::GameSetting::GyroSensor();
}

} // namespace

void mbPauseMenuPanel::Awake() {
    const Ref<Sys::cTextObj> gen = Size24();
    Label(gen, u"TextPause_Main_RetireButton", m_main_retire_text);
    Label(gen, u"TextPause_Main_ConfigButton", m_main_config_text);
}

Ref<Sys::cTextObj> mbPauseRetirePanel::getTextGen() {
    return Size24();
}

// An empty key selects the standard question. The line about losing drops is added when either
// count is at least 1: counts of 0 and 2 give the question, a line break and the warning, while 0
// and 0 give the question alone.
System::String mbPauseRetirePanel::ExplainText(const System::String& key, int32_t rare1, int32_t rare2) {
    System::String text =
        Localization::Get(System::String::IsNullOrEmpty(key) ? System::String(u"TextPause_Retire_Explain") : key);
    if (rare1 >= 1 || rare2 >= 1)
        text = text + System::String(u"\n") + PauseText(u"TextPause_LoseDropItem");
    return text;
}

void mbPauseRetirePanel::Awake() {
    const Ref<Sys::cTextObj> gen = getTextGen();
    Label(gen, u"TextPause_Retire_CancelButton", m_retire_cancel_text);
    Label(gen, u"TextPause_Retire_RetireButton", m_retire_decide_text);
}

// Done at each activation and not once in Awake, because the rare drop counts can have changed
// since the question was last shown.
void mbPauseRetirePanel::OnEnable() {
    const Obj<mbWideWindow> window = GetComponentInChildren<mbWideWindow>();
    if (window == nullptr)
        return;
    const System::String key = window->m_main_string;
    window->m_main_string = System::String(u"");
    const Obj<GameObject> text = getTextGen()->GenerateObj(
        ExplainText(key, cMakeMap::RareDropVal1, cMakeMap::RareDropVal2), Sys::eOriginIs::CENTER);
    if (text != nullptr && window->m_main_text != nullptr)
        Sys::cMisc::ReplaceOld(window->m_main_text, text);
}

// Returns null when the resources, the prefab or its view are not there; the factory then supplies
// no settings panel. setup runs before the view is handed out and leaves it inactive until start.
Obj<mbPauseConfigPanel> mbPauseConfigPanel::createObj() {
    const Obj<GameObject> prefab =
        Sys::cResources::instance() != nullptr ? Sys::cResources::Load(PREFAB_PATH).As<GameObject>() : nullptr;
    if (prefab == nullptr)
        return nullptr;
    const Obj<GameObject> obj = TavroEngine::Object::Instantiate(prefab);
    const Obj<mbPauseConfigPanel> view = cHudPanel::ViewOf<mbPauseConfigPanel>(obj);
    if (view == nullptr)
        return nullptr;
    Sys::cLayout::SetScale(obj->transform());
    obj->transform()->set_localPosition(Vector3(0, 0, -850));
    view->setup();
    return view;
}

void mbPauseConfigPanel::setup() {
    m_TextGen = MakeRef<Sys::cTextObj>(Sys::cTextObjParam());
    // Generated with a blank only to have an object; updateGyroButton gives it its real text and
    // place.
    m_Text = m_TextGen->GenerateObj(System::String(u" "), Sys::eOriginIs::CENTER);
    if (m_Text != nullptr) {
        m_Text->transform()->set_parent(transform());
        m_Text->transform()->set_localPosition(Vector3(0, 100, 0));
    }
    // Lowers an object relative to where the prefab put it. The shift adds up, so setup must run
    // only once per instance.
    const auto down = [](const Obj<GameObject>& obj, float by) {
        if (obj != nullptr)
            obj->transform()->set_position(obj->transform()->position() - Vector3(0, by, 0));
    };
    for (const Obj<GameObject>& bar : {m_BgmBar, m_SeBar, m_VoiceBar})
        down(bar, 60);
    for (const Obj<GameObject>& button : {m_GyroOn, m_GyroOff})
        down(button, 50);
    m_Back =
        Duel::cHorizontalBar::createHorizontalBar(Duel::eHorizontalBar::GreenButton, 128, 0, Sys::eOriginIs::CENTER, 0);
    if (m_Back != nullptr) {
        m_Back->set_name(System::String(u"BackButton"));
        // The bar becomes a child of this panel and thus appears and disappears with it.
        Custom::Utility::set2D(m_Back, Sys::eLayout::RIGHT, Vector3(773, 592, -850), Vector3(1, 1, 1), gameObject());
        // The arrow is optional: without its atlas entry the button stays a plain bar and works
        // all the same.
        if (const Ref<Common::cChaseDuelAtlas> atlas = Common::cChaseDuelAtlas::instance();
            atlas != nullptr && atlas->GetInfo("back_arrow") != nullptr) {
            const Obj<GameObject> arrow = atlas->GenerateObj(
                MakeRef<Sys::cAtlasMeshSpec>("back_arrow", Sys::eOriginIs::CENTER, 0.0f, 0.0f, false));
            arrow->transform()->set_parent(m_Back->transform());
            arrow->transform()->set_localPosition(Vector3(0, 0, -1));
            arrow->transform()->set_localScale(Vector3(1, 1, 1));
        }
    }
    gameObject()->SetActive(false);
}

// Opens the settings. The answer is reset so that a return chosen last time does not close the
// panel at once, and the gyro buttons are refreshed because the setting may have changed in the
// meantime.
void mbPauseConfigPanel::start() {
    gameObject()->SetActive(true);
    m_Select = ePauseConfig::None;
    if (m_GyroOn != nullptr)
        cButtonReceiver::Regist(m_GyroOn, [this](cButtonInfo& info) { return onGyroOn(info); });
    if (m_GyroOff != nullptr)
        cButtonReceiver::Regist(m_GyroOff, [this](cButtonInfo& info) { return onGyroOff(info); });
    if (m_Back != nullptr)
        cButtonReceiver::Regist(m_Back, [this](cButtonInfo& info) { return onBack(info); });
    updateGyroButton();
}

// Counterpart of start: the three buttons are released before the panel is hidden, so that it
// takes no touches while closed.
void mbPauseConfigPanel::end() {
    for (const Obj<GameObject>& button : {m_GyroOn, m_GyroOff, m_Back})
        if (button != nullptr)
            cButtonReceiver::Release(button);
    gameObject()->SetActive(false);
}

// Shows the current state by size: the active choice is scaled to 1.25 and the other to 0.75.
void mbPauseConfigPanel::updateGyroButton() {
    const bool on = GyroOn();
    const float big = 1.25f, small = 0.75f;
    if (m_GyroOn != nullptr)
        m_GyroOn->transform()->set_localScale(on ? Vector3(big, big, 1) : Vector3(small, small, 1));
    if (m_GyroOff != nullptr)
        m_GyroOff->transform()->set_localScale(on ? Vector3(small, small, 1) : Vector3(big, big, 1));
    if (m_Text == nullptr)
        return;
    m_TextGen->ChangeText(m_Text, PauseText(on ? u"TextPause_Config_NowGyroOn" : u"TextPause_Config_NowGyroOff"),
                          Sys::eOriginIs::CENTER);
    // The text moves to the side of the active choice, x = -163 for on and 163 for off, so its
    // position has to be set after each change.
    m_Text->transform()->set_localPosition(Vector3(on ? -163.0f : 163.0f, 100, 0));
}

// A tap on the choice already active does nothing and plays no sound.
bool mbPauseConfigPanel::onGyroOn(cButtonInfo& info) {
    if (info.m_stat != eButtonStat::TAP || GyroOn())
        return true;
    if (m_Se != nullptr)
        Sys::cSe::PlayOneShot(m_Se);
    ::GameSetting::set_GyroSensor(true);
    // The running input is switched along with the stored setting, so the change applies to the
    // current chase too. updateGyroButton must come after the setting is written, because it reads
    // the state back from there.
    cChaseInput::set_GyroSensor(true);
    updateGyroButton();
    return true;
}

// Mirror of onGyroOn, acting only while the sensor is on.
bool mbPauseConfigPanel::onGyroOff(cButtonInfo& info) {
    if (info.m_stat != eButtonStat::TAP || !GyroOn())
        return true;
    if (m_Se != nullptr)
        Sys::cSe::PlayOneShot(m_Se);
    ::GameSetting::set_GyroSensor(false);
    cChaseInput::set_GyroSensor(false);
    updateGyroButton();
    return true;
}

// Does not close the panel itself. The owner learns of the return through select and then calls
// end.
bool mbPauseConfigPanel::onBack(cButtonInfo& info) {
    if (info.m_stat != eButtonStat::TAP)
        return true;
    Sys::cSe::PlayOneShot(Sys::eSeId::BACK);
    m_Select = ePauseConfig::ReturnPause;
    return true;
}

// This class is a thin wrapper round the view. After Destroy m_view is null and start and end do
// nothing, while select answers None and toggleSe null.
void cPauseConfigPanel::start() {
    if (m_view != nullptr)
        m_view->start();
}
void cPauseConfigPanel::end() {
    if (m_view != nullptr)
        m_view->end();
}
ePauseConfig cPauseConfigPanel::select() {
    return m_view != nullptr ? m_view->select() : ePauseConfig::None;
}
Obj<TavroEngine::AudioClip> cPauseConfigPanel::toggleSe() {
    return m_view != nullptr ? m_view->m_Se : nullptr;
}
void cPauseConfigPanel::Destroy() {
    if (m_view != nullptr) {
        // end releases the buttons whose callbacks point into the view, so it has to run before
        // the view's object is destroyed.
        m_view->end();
        TavroEngine::Object::Destroy(m_view->gameObject());
    }
    m_view = nullptr;
}

namespace {
// A panel whose prefab is not in the loaded content is left out (the pause manager then runs without it).
template <class Panel, class Interface> Ref<Interface> MakeIfLoaded() {
    // Testing the prefab here first keeps the panel's constructor from running into the assert in
    // Instance. The test is made on each call, so a request that came too early can succeed later.
    if (Sys::cResources::instance() == nullptr || Sys::cResources::Load(Panel::PREFAB_PATH) == nullptr)
        return nullptr;
    return Ref<Interface>(MakeRef<Panel>());
}
} // namespace

// Only fills in the functions; no panel is made until the pause manager calls one of them. Each
// may return null.
cPausePanelFactory ChasePausePanelFactory() {
    cPausePanelFactory f;
    f.icon = [] { return MakeIfLoaded<cPauseButtonPanel, iPauseButtonPanel>(); };
    f.menu = [] { return MakeIfLoaded<cPauseMenuPanel, iPauseMenuPanel>(); };
    f.retire = [] { return MakeIfLoaded<cPauseRetirePanel, iPauseRetirePanel>(); };
    f.rareDrop = []() -> Ref<iRareDropTopPanel> {
        // Not before the scene's content is loaded (the mission's start comes first), as the other panels.
        if (Sys::cResources::instance() == nullptr ||
            Sys::cResources::Load(std::string(cRareDropTopPanel::PREFAB_PATH) + "1.prefab") == nullptr)
            return nullptr;
        // Made at zero: the retire question counts the stage's rare drops up from nothing.
        return Ref<iRareDropTopPanel>(MakeRef<cRareDropTopPanel>(0, 0));
    };
    // createObj does its own check for the prefab, so MakeIfLoaded is not needed. The wrapper is
    // made only round a view that exists.
    f.config = []() -> Ref<iPauseConfigPanel> {
        const Obj<mbPauseConfigPanel> view = mbPauseConfigPanel::createObj();
        return view != nullptr ? Ref<iPauseConfigPanel>(MakeRef<cPauseConfigPanel>(view)) : nullptr;
    };
    return f;
}

// These are the references the menu takes from its prefab, among them the two buttons that
// onButton compares with the touched object.
TAVRO_REGISTER_SCRIPT_CLASS(mbPauseMenuPanel, "", "Tovrin1.dll") {
    klass.Fields<&mbPauseMenuPanel::m_retireButton, &mbPauseMenuPanel::m_configButton,
                 &mbPauseMenuPanel::m_main_retire_text, &mbPauseMenuPanel::m_main_config_text,
                 &mbPauseMenuPanel::m_Se>();
}
// The back button, the state text and its generator are not listed, because setup creates them at
// run time.
TAVRO_REGISTER_SCRIPT_CLASS(mbPauseConfigPanel, "Tovrin1.Chase", "Tovrin1.dll") {
    klass.Fields<&mbPauseConfigPanel::m_GyroOn, &mbPauseConfigPanel::m_GyroOff, &mbPauseConfigPanel::m_BgmBar,
                 &mbPauseConfigPanel::m_SeBar, &mbPauseConfigPanel::m_VoiceBar, &mbPauseConfigPanel::m_Title,
                 &mbPauseConfigPanel::m_Se>();
}
// The question's own text is not among these fields; OnEnable reaches it through the mbWideWindow
// below this object.
TAVRO_REGISTER_SCRIPT_CLASS(mbPauseRetirePanel, "", "Tovrin1.dll") {
    klass.Fields<&mbPauseRetirePanel::m_cancelButton, &mbPauseRetirePanel::m_decideButton,
                 &mbPauseRetirePanel::m_retire_cancel_text, &mbPauseRetirePanel::m_retire_decide_text>();
}

} // namespace Tovrin1::Chase
