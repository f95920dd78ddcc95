/*
 * Runs the screen on which a developer picks both sides, the map and a support partner for a test
 * duel, then hands the choice to the duel scene. mbDuelEntrance owns two panels, the character
 * settings and a sub-menu, and shows one at a time; the sub-menu reads the other panel through a
 * raw link. The choices are kept in the player preferences. When the character panel reports its
 * exit, startDuel() fills the static duel settings and registers the asset bundles, and after that
 * the panel is released and the scene changed.
 */
#include "game/debug/mbDuelEntrance.h"

#include "engine/core/log/Log.h"
#include "engine/gui/api/GUI.h"
#include "engine/gui/api/GUISkin.h"
#include "engine/gui/api/GUIStyleScripting.h"
#include "engine/script/api/Application.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Input.h"
#include "engine/script/api/PlayerPrefs.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/duel/Common.h"
#include "game/duel/DuelTables.h"
#include "game/duel/cAssetBundler.h"
#include "game/duel/mbDuelDemoDebugger.h"
#include "game/duel/mbDuelMode.h"
#include "game/model/MapReflection.h"
#include "game/model/cMapDB.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cLayout.h"
#include "game/sys/cResources.h"
#include "game/sys/cSceneManager.h"
#include "game/sys/cSe.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>

namespace Tovrin1_Debug {

using namespace Tovrin1::Duel;
using TavroEngine::GUI;
using TavroEngine::Rect;
using Tovrin1::Sys::cLayout;

namespace {

System::String U(const std::string& s) {
    return System::String::FromUTF8(s);
}

// Converts the whole list on each call, and the drawing code calls it on each pass.
std::vector<System::String> Texts(const std::vector<std::string>& list) {
    std::vector<System::String> out;
    out.reserve(list.size());
    for (const std::string& s : list)
        out.push_back(U(s));
    return out;
}

// Builds one "key:name" text per value from 0 to count - 1. A row's index is thus the enum value
// itself, which is what lets the panels cast a selection straight to its enum.
template <class Key, class Name> std::vector<std::string> Entries(int32_t count, Name name) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < count; ++i)
        out.push_back(KeyName(Key(i)) + ":" + name(Key(i)));
    return out;
}

int32_t Pref(const char* key, int32_t fallback) {
    return TavroEngine::PlayerPrefs::GetInt(System::String::FromUTF8(key), fallback);
}

} // namespace

// A stored value outside 0 to last becomes 0 and not the nearest limit: with last = 4, a stored 9
// gives 0. This covers a preference saved when a list was longer.
int32_t ClampedChoice(int32_t stored, int32_t last) {
    return stored >= 0 && stored <= last ? stored : 0;
}

// ---- the settings page ----

cDumpDuelSettings::cDumpDuelSettings() {
    // The Max enumerators serve as the number of entries, so the last valid index is one less.
    constexpr auto enemies = int32_t(eDuelEnemyUnion::Max), players = int32_t(eDuelPlayer::Max),
                   bikes = int32_t(eDuelBike::Max), weapons = int32_t(eDuelWeapon::Max);
    m_Character.area = Rect(0, 96, 256, 200);
    m_Bike.area = Rect(284, 96, 256, 200);
    m_Weapon.area = Rect(568, 96, 256, 200);
    m_Enemy.area = Rect(0, 400, 800, 200);
    // The enemy choice is written back straight away, which also replaces an out-of-range
    // preference; the other three are saved in end().
    m_Enemy.select = ClampedChoice(Pref(KEY_ENEMY, 0), enemies - 1);
    TavroEngine::PlayerPrefs::SetInt(System::String::FromUTF8(KEY_ENEMY), m_Enemy.select);
    m_Enemy.entries =
        Entries<eDuelEnemyUnion>(enemies, [](eDuelEnemyUnion k) { return cDuelEnemyUnionDB::getName(k); });
    // Without a stored value the player, bike and weapon start at entry 1, whereas a stored value
    // out of range falls to entry 0.
    m_Character.select = ClampedChoice(Pref(KEY_CHARACTER, 1), players - 1);
    m_Character.entries = Entries<eDuelPlayer>(players, [](eDuelPlayer k) { return cDuelPlayerDB::getName(k); });
    m_Bike.select = ClampedChoice(Pref(KEY_BIKE, 1), bikes - 1);
    m_Bike.entries = Entries<eDuelBike>(bikes, [](eDuelBike k) { return cDuelBikeDB::getName(k); });
    m_Weapon.select = ClampedChoice(Pref(KEY_WEAPON, 1), weapons - 1);
    m_Weapon.entries = Entries<eDuelWeapon>(weapons, [](eDuelWeapon k) { return cDuelWeaponDB::getName(k); });
    // The height is 36 per entry and sets how far a list can scroll: 10 entries give 360.
    for (List* l : {&m_Enemy, &m_Character, &m_Bike, &m_Weapon})
        l->length = float(l->entries.size()) * 36;
}

// Combines the three selections into one union. A combination that resolves to None is replaced by
// player union 1, so the duel still gets a player.
Ref<cDuelPrefabUnion> cDumpDuelSettings::playerUnion() const {
    Ref<cDuelPrefabUnion> u = MakeRef<cDuelPrefabUnion>(eDuelPlayer(m_Character.select), eDuelBike(m_Bike.select),
                                                        eDuelWeapon(m_Weapon.select));
    if (u->getPlayerUnion() == eDuelPlayerUnion::None)
        u = MakeRef<cDuelPrefabUnion>(eDuelPlayerUnion(1));
    return u;
}

Ref<cDuelPrefabUnion> cDumpDuelSettings::enemyUnion() const {
    return MakeRef<cDuelPrefabUnion>(eDuelEnemyUnion(m_Enemy.select));
}

// The group cuts the list to its area, and the grid inside is moved by the scroll, which is
// negative when scrolled down: at -100 the grid's top lies at -36. The extra height is added to
// the grid as a whole.
void cDumpDuelSettings::drawList(List& list, float extra) {
    GUI::BeginGroup(list.area);
    const Obj<TavroEngine::GUISkin> skin = GUI::skin();
    list.select = GUI::SelectionGrid(Rect(0, list.scroll + 64, list.area.width(), list.length + extra), list.select,
                                     Texts(list.entries), 1, skin != nullptr ? skin->toggle().Get() : nullptr);
    GUI::EndGroup();
}

// Scrolls the list under the pointer and reports whether there was one. The four areas do not
// overlap, so the order of the search does not matter.
bool cDumpDuelSettings::wheelScroll(const TavroEngine::Vector2& pointer, float axis) {
    for (List* l : {&m_Enemy, &m_Character, &m_Bike, &m_Weapon}) {
        if (!l->area.Contains(pointer))
            continue;
        // Limits the scroll to the range from -(length - 64) to 0. With a length of 360, a scroll
        // of -280 and an axis of -1, the sum of -312 is held at -296.
        l->scroll = std::max(std::min(l->scroll + axis * 32, 0.0f), -(l->length - 64));
        return true;
    }
    return false;
}

// The numbering is enemy 0, character 1, bike 2, weapon 3; another number gives 0.
float cDumpDuelSettings::scrollOf(int32_t list) const {
    const List* lists[] = {&m_Enemy, &m_Character, &m_Bike, &m_Weapon};
    return list >= 0 && list < 4 ? lists[list]->scroll : 0;
}

// Draws the panel and handles its two exits. The skin is altered for the length of this call, so
// each way out after changeSkin() has to pass through returnSkin(), directly or by way of end().
void cDumpDuelSettings::OnGUI() {
    // After an exit was chosen nothing more is drawn, so the saved choice and the next scene stay
    // as they are.
    if (m_End)
        return;
    changeSkin();
    cLayout::GUILayoutRight();
    if (GUI::Button(Rect(597, 0, 256, 64), U("DuelTest開始"))) {
        // end() restores the skin, which makes the early return below possible.
        end();
        m_NextScene = "Duel";
        return;
    }
    if (GUI::Button(Rect(597, 600, 256, 40), U("戻る"))) {
        end();
        m_NextScene = "00entry";
        return;
    }
    if (TavroEngine::Application::isEditor()) {
        // The lists are laid out in the centred layout, so the pointer is converted to the same
        // coordinates before it is tested against their areas.
        const TavroEngine::Vector3 at = cLayout::ConvertMousePosition(Tovrin1::Sys::eLayout::CENTER);
        wheelScroll(TavroEngine::Vector2(at.x, at.y),
                    TavroEngine::Input::GetAxis(System::String(u"Mouse ScrollWheel")));
    }
    // The bar runs from 0 down to a negative end because the scroll is an offset added to the
    // grid's position.
    m_Enemy.scroll = GUI::VerticalScrollbar(Rect(813, m_Enemy.area.y(), 32, m_Enemy.area.height()), m_Enemy.scroll, 64,
                                            0, -(m_Enemy.length - 64));
    cLayout::GUILayoutCenter();
    // These bars start at -32, which places the first row at 32 inside its group, as drawList()
    // adds 64.
    for (List* l : {&m_Character, &m_Bike, &m_Weapon})
        l->scroll = GUI::VerticalScrollbar(Rect(l->area.x() + l->area.width() + 8, l->area.y(), 16, l->area.height()),
                                           l->scroll, 16, -32, -(l->length - 64));
    // Drawn before the lists are, so a selection made in this pass appears in the caption on the
    // next one.
    GUI::Label(Rect(32, 32, 565, 80),
               U("プレイヤー選択:\n [" + cDuelPlayerDB::getName(eDuelPlayer(m_Character.select)) + "|" +
                 cDuelBikeDB::getName(eDuelBike(m_Bike.select)) + "|" +
                 cDuelWeaponDB::getName(eDuelWeapon(m_Weapon.select)) + "]"));
    for (List* l : {&m_Character, &m_Bike, &m_Weapon})
        drawList(*l, 64);
    GUI::Label(Rect(32, 336, 821, 64),
               U("デュエルボス選択: [" + cDuelEnemyUnionDB::getName(eDuelEnemyUnion(m_Enemy.select)) + "]"));
    drawList(m_Enemy, 8);
    returnSkin();
}

// Saves copies of four styles and then enlarges the skin's own. If one of them is missing, nothing
// is altered and no copy is taken, which returnSkin() recognises by the empty label copy.
void cDumpDuelSettings::changeSkin() {
    const Obj<TavroEngine::GUISkin> skin = GUI::skin();
    if (skin == nullptr || skin->label() == nullptr || skin->button() == nullptr || skin->textArea() == nullptr ||
        skin->toggle() == nullptr)
        return;
    // The copies must be taken before the first size is set, or the enlarged values would be
    // restored later.
    m_StyleLabel = MakeRef<TavroEngine::GUIStyle>(skin->label().Get());
    m_StyleButton = MakeRef<TavroEngine::GUIStyle>(skin->button().Get());
    m_StyleTextArea = MakeRef<TavroEngine::GUIStyle>(skin->textArea().Get());
    m_StyleToggle = MakeRef<TavroEngine::GUIStyle>(skin->toggle().Get());
    skin->button()->set_fontSize(20);
    skin->label()->set_fontSize(20);
    skin->textArea()->set_fontSize(32);
    skin->toggle()->set_fontSize(18);
    skin->toggle()->set_fixedWidth(800);
    skin->toggle()->set_fixedHeight(32);
}

// Writes the saved styles into whichever skin is current, so the skin must not be switched between
// changeSkin() and this call.
void cDumpDuelSettings::returnSkin() {
    const Obj<TavroEngine::GUISkin> skin = GUI::skin();
    // The four copies are set and cleared together, so testing one is enough. A second call after
    // the copies are cleared does nothing.
    if (m_StyleLabel == nullptr || skin == nullptr)
        return;
    // The copies go back into the skin's own styles, which other pages and the layout still hold.
    const std::pair<Ref<TavroEngine::GUIStyle>, Ref<TavroEngine::GUIStyle>> slots[] = {
        {skin->label(), m_StyleLabel},
        {skin->button(), m_StyleButton},
        {skin->textArea(), m_StyleTextArea},
        {skin->toggle(), m_StyleToggle}};
    for (const auto& [style, copy] : slots)
        if (style != nullptr)
            style->native() = copy->native();
    m_StyleLabel = m_StyleButton = m_StyleTextArea = m_StyleToggle = nullptr;
}

// Runs for both exits, so going back saves the selections too. It also leaves the chosen enemy in
// the duel debugger's static member.
void cDumpDuelSettings::end() {
    m_End = true;
    returnSkin();
    mbDuelDemoDebugger::DebugEnemyUnion = enemyUnion();
    TavroEngine::PlayerPrefs::SetInt(System::String::FromUTF8(KEY_CHARACTER), m_Character.select);
    TavroEngine::PlayerPrefs::SetInt(System::String::FromUTF8(KEY_BIKE), m_Bike.select);
    TavroEngine::PlayerPrefs::SetInt(System::String::FromUTF8(KEY_WEAPON), m_Weapon.select);
    TavroEngine::PlayerPrefs::SetInt(System::String::FromUTF8(KEY_ENEMY), m_Enemy.select);
}

// ---- the sub-menu ----

cDumpDuelSettingsSub::cDumpDuelSettingsSub() {
    // Without a stored preference the map with number 3 is preselected.
    m_MapID = Tovrin1::Map::eMap(Pref(KEY_MAP, 3));
    for (int32_t i = 0; i < int32_t(Tovrin1::Map::eMap::Max); ++i)
        m_MapList.push_back(Tovrin1::Map::ToString(Tovrin1::Map::eMap(i)) + " : " +
                            Tovrin1::Map::cMapDB::getName(Tovrin1::Map::eMap(i)));
    m_MapSelect = int32_t(m_MapID);
    m_EnableMiddleBg = Pref(KEY_MIDDLE_BG, 1);
    // Zero stands for no support partner, and then the union stays null.
    const int32_t s = Pref(KEY_SUPPORT, 0);
    if (s != 0)
        m_SupportUnion = MakeRef<cDuelPrefabUnion>(eDuelPlayerUnion(s));
    // Maps a row of the support list to a union number. The numbers are not consecutive, so the
    // stored value is looked up rather than used as an index: a stored 33 selects row 2.
    m_SupportSrcList = {0, 32, 33, 34, 35, 36};
    for (size_t i = 0; i < m_SupportSrcList.size(); ++i) {
        m_SupportList.push_back(cDuelPlayerUnionDB::getName(eDuelPlayerUnion(m_SupportSrcList[i])));
        if (m_SupportSrcList[i] == s)
            m_SupportSelect = int32_t(i);
    }
}

// Switches the sub-menu's page. The bundle list is built on entering its page and not while it
// stays open, so a change of fighters shows after leaving the page and returning.
void cDumpDuelSettingsSub::changePhase(ePhase next) {
    if (next == m_Phase)
        return;
    // The link is null once the character panel has been released; the page is then entered with
    // the list it had before.
    if (next == ePhase::AssetBundler && m_CharacterSetting != nullptr) {
        cDuelAssetBundleLoadParam param;
        param.PlayerUnion = m_CharacterSetting->playerUnion();
        param.EnemyUnion = m_CharacterSetting->enemyUnion();
        // Without a support partner an empty union is passed, because the lines below call a
        // method on it.
        param.SupportUnion =
            m_SupportUnion != nullptr ? MakeRef<cDuelPrefabUnion>(m_SupportUnion) : MakeRef<cDuelPrefabUnion>();
        param.PlayerAttack = eDuelAttack::Max;
        param.EnemyAttack = param.EnemyUnion->getAttack();
        param.SupportAttack = param.SupportUnion->getAttack();
        m_AssetBundleList = cAssetBundler::getAssetBundleItems(param);
        // A new list may be shorter, so an old scroll position could lie beyond its end.
        m_AssetScroll = 0;
    }
    m_Phase = next;
}

// Draws the page choice on the left and the chosen page beside it.
void cDumpDuelSettingsSub::onGUI() {
    cLayout::GUILayoutLeft();
    GUI::Label(Rect(16, 48, 256, 32), U("＜サブメニュー＞"));
    const Obj<TavroEngine::GUISkin> skin = GUI::skin();
    TavroEngine::GUIStyle* toggle = skin != nullptr ? skin->toggle().Get() : nullptr;
    GUI::BeginGroup(Rect(8, 80, 248, 640));
    const int32_t phase = GUI::SelectionGrid(Rect(0, 0, 640, 32 * float(m_PhaseList.size())), int32_t(m_Phase),
                                             Texts(m_PhaseList), 1, toggle);
    GUI::EndGroup();
    // Applied before the page is drawn, so a click shows the new page in the same pass, with its
    // bundle list already built.
    changePhase(ePhase(phase));
    // Shared by the map and support pages. Rows are 32 high and a bar appears above 16 of them; 20
    // rows give a range of 0 to 640 - 480 = 160. Here the scroll is positive and is subtracted,
    // the reverse of the character panel.
    const auto scrolled = [&](float& scroll, const std::vector<std::string>& list, float width, int32_t& select) {
        if (list.size() > 16)
            scroll = GUI::VerticalScrollbar(Rect(256, 48, 32, 576), scroll, 64, 0, 32 * float(list.size()) - 480);
        GUI::BeginGroup(Rect(280, 64, width, 640));
        select = GUI::SelectionGrid(Rect(0, -scroll, 640, 32 * float(list.size())), select, Texts(list), 1, toggle);
        GUI::EndGroup();
    };
    switch (m_Phase) {
    case ePhase::Map: {
        scrolled(m_MapScroll, m_MapList, 340, m_MapSelect);
        m_MapID = Tovrin1::Map::eMap(m_MapSelect);
        // Stored on each pass while the page is open, without a separate confirm step.
        TavroEngine::PlayerPrefs::SetInt(System::String::FromUTF8(KEY_MAP), m_MapSelect);
        const bool on = GUI::Toggle(Rect(740, 64, 200, 64), m_EnableMiddleBg == 1, U("中景を表示する"));
        m_EnableMiddleBg = on ? 1 : 0;
        TavroEngine::PlayerPrefs::SetInt(System::String::FromUTF8(KEY_MIDDLE_BG), m_EnableMiddleBg);
        break;
    }
    case ePhase::Support: {
        scrolled(m_SupportScroll, m_SupportList, 640, m_SupportSelect);
        // The clamp keeps the index inside the six-entry table; its upper limit of 5 must follow
        // the table's size.
        const int32_t v = m_SupportSrcList[size_t(std::clamp<int32_t>(m_SupportSelect, 0, 5))];
        TavroEngine::PlayerPrefs::SetInt(System::String::FromUTF8(KEY_SUPPORT), v);
        m_SupportUnion = v != 0 ? MakeRef<cDuelPrefabUnion>(eDuelPlayerUnion(v)) : Ref<cDuelPrefabUnion>();
        break;
    }
    case ePhase::AssetBundler: {
        const auto n = float(m_AssetBundleList.size());
        // Up to 18 lines fit without a bar. With 20 the range ends at 640 - 544 = 96.
        if (m_AssetBundleList.size() > 18)
            m_AssetScroll = GUI::VerticalScrollbar(Rect(256, 48, 32, 592), m_AssetScroll, 64, 0, 32 * n - 544);
        for (size_t i = 0; i < m_AssetBundleList.size(); ++i)
            GUI::Label(Rect(280, 32 + 32 * float(i) - m_AssetScroll, 800, 32), U(m_AssetBundleList[i]));
        break;
    }
    default:
        break;
    }
}

// ---- the entrance ----

void mbDuelEntrance::Awake() {
    // The sub-menu holds a plain pointer to the character panel, so the link has to be cut when
    // the panel is released, as OnGUI() does.
    m_CharacterSetting = std::make_unique<cDumpDuelSettings>();
    m_SubSetting = std::make_unique<cDumpDuelSettingsSub>();
    m_SubSetting->linkCharacterSetting(m_CharacterSetting.get());
    m_Debugger = TavroEngine::GameObject::Find(System::String(u"DuelDemoDebugger"));
    // The debugger object is kept inactive on this screen and woken by startDuel(). If the scene
    // has none, m_Debugger stays null and both places skip it.
    if (m_Debugger != nullptr)
        m_Debugger->SetActive(false);
}

void mbDuelEntrance::ChangeScene(const std::string& scene) {
    Tovrin1::Sys::cSceneManager::ChangeScene(scene, false, false);
}

// Needs both panels alive, because it reads the selected unions from them; the caller releases the
// character panel afterwards.
void mbDuelEntrance::startDuel() {
    Ref<cDuelSettingParam> settings = MakeRef<cDuelSettingParam>();
    // The static member and the local share one object, so the values filled in below are seen by
    // the duel.
    mbDuelMode::Settings = settings;
    settings->MiddleBackGroundOn = m_SubSetting->getEnableMiddleBg();
    settings->MapID = int32_t(m_SubSetting->getMap());
    ::cMakeMap::m_MapID = m_SubSetting->getMap();
    Tovrin1::Map::cMap::Setup(m_SubSetting->getMap());
    settings->PlayerUnion = m_CharacterSetting->playerUnion();
    settings->EnemyUnion = m_CharacterSetting->enemyUnion();
    settings->SupportUnion = m_SubSetting->getSupportUnion() != nullptr
                                 ? MakeRef<cDuelPrefabUnion>(m_SubSetting->getSupportUnion())
                                 : MakeRef<cDuelPrefabUnion>();
    // Called once the three unions are set. The player's attack is assigned afterwards, so Max
    // stands whatever this call left there.
    settings->solveAuto();
    settings->PlayerAttack = eDuelAttack::Max;
    if (m_Debugger != nullptr) {
        m_Debugger->SetActive(true);
        // The debugger has to survive the scene change, since Common::Debugger keeps pointing at
        // its component in the next scene.
        TavroEngine::Object::DontDestroyOnLoad(m_Debugger);
        Common::Debugger = m_Debugger->GetComponent<mbDuelDemoDebugger>();
    }
    PrintfConsole("mbDuelEntrance: player %s, enemy %s, support %s\n", settings->PlayerUnion->getUnionName().c_str(),
                  settings->EnemyUnion->getUnionName().c_str(), settings->SupportUnion->getUnionName().c_str());
    // Without asset bundles the settings are complete at this point and there is nothing to
    // register.
    if (!cDebugSetting::IsAssetBundle())
        return;
    cDuelAssetBundleLoadParam param;
    param.PlayerUnion = settings->PlayerUnion;
    param.EnemyUnion = settings->EnemyUnion;
    param.SupportUnion = settings->SupportUnion;
    param.PlayerAttack = settings->PlayerAttack;
    param.EnemyAttack = settings->EnemyAttack;
    param.SupportAttack = settings->SupportAttack;
    const std::vector<std::string> bundles = cAssetBundler::getAssetBundleItems(param);
    Tovrin1::Sys::cResources::RegistAssetBundleLoad(bundles);
    // The map's bundle only where the asset server has one (a missing one fails its download with an alert); the
    // world builds the chase maps into their missions' bundles.
    if (const std::string map = "Chase_" + Tovrin1::Map::ToString(m_SubSetting->getMap());
        cAssetBundler::checkAssetBundleExist(map))
        Tovrin1::Sys::cResources::RegistAssetBundleLoad(map);
    else
        PrintfConsole("mbDuelEntrance: no bundle %s\n", map.c_str());
    Tovrin1::Sys::cResources::RegistAssetBundleLoad(std::string("ChaseDuel"));
    // The joined names are for the log line alone; the bundles were registered above.
    std::string names;
    for (const std::string& b : bundles)
        names += (names.empty() ? "" : " ") + b;
    PrintfConsole("mbDuelEntrance: duel bundles %s\n", names.c_str());
}

// Draws the active panel and then the caption button that switches between the two. Leaving is
// handled here too, once the character panel reports that it has ended.
void mbDuelEntrance::OnGUI() {
    if (m_SubSetting != nullptr && m_SubSetting->Activation) {
        m_SubSetting->onGUI();
    } else {
        // The panel is gone after the scene change was requested, and nothing is drawn while the
        // old scene still runs.
        if (m_CharacterSetting == nullptr)
            return;
        m_CharacterSetting->OnGUI();
        if (m_CharacterSetting->IsExit()) {
            Tovrin1::Sys::cSe::PlayOneShot(Tovrin1::Sys::eSeId::DECIDE);
            // Copied into a local because the panel that supplies it is destroyed before the name
            // is used.
            const std::string next = m_CharacterSetting->getNextScene();
            // The back button's scene skips the duel set-up and leaves the static settings as they
            // were.
            if (next == "Duel")
                startDuel();
            m_CharacterSetting = nullptr;
            // Cuts the sub-menu's pointer directly after the panel is destroyed, before the
            // sub-menu can draw again.
            m_SubSetting->linkCharacterSetting(nullptr);
            ChangeScene(next);
            return;
        }
    }
    if (m_SubSetting == nullptr)
        return;
    cLayout::GUILayoutLeft();
    std::string caption = Tovrin1::Map::ToString(m_SubSetting->getMap()) + "(" +
                          Tovrin1::Map::cMapDB::getName(m_SubSetting->getMap()) + ")";
    const Ref<cDuelPrefabUnion>& support = m_SubSetting->getSupportUnion();
    // A null union and one that resolves to None both show the text for no support.
    if (support != nullptr && support->getPlayerUnion() != eDuelPlayerUnion::None)
        caption += "(サポート:" + cDuelPlayerUnionDB::getName(support->getPlayerUnion()) + ")";
    else
        caption += "[サポートなし]";
    // The button comes after either panel, so it is present in both. The switch takes effect on
    // the next pass.
    if (GUI::Button(Rect(16, 0, 512, 32), U(caption)))
        m_SubSetting->Activation = !m_SubSetting->Activation;
}

TAVRO_REGISTER_SCRIPT_CLASS(mbDuelEntrance, "Tovrin1_Debug", "Tovrin1.dll") {}
// This class has its flag read by the test scene lookup in mbDebugSettingMain.cpp, under the name
// "DuelTest".
TAVRO_REGISTER_SCRIPT_CLASS(mbDuelTestMain, "Tovrin1_Debug", "Tovrin1.dll") {}

} // namespace Tovrin1_Debug
