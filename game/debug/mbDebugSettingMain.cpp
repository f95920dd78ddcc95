/*
 * Draws a menu of developer settings and carries an edit from a widget to the settings store.
 * Awake copies the store's values into m_work, OnGUI draws the page named by m_stat, and control()
 * compares a widget's answer with its copy and hands a difference to apply(), which calls the
 * row's setter and reads the result back. Buttons change page by assigning m_stat, which takes
 * effect on the next OnGUI call. A dump page runs beside a coroutine that waits for its exit and
 * restores the top menu. Static initialisation also installs the test scene lookup.
 */
#include "game/debug/mbDebugSettingMain.h"

#include "engine/gui/api/GUI.h"
#include "engine/gui/api/GUILayout.h"
#include "engine/gui/api/GUISkin.h"
#include "engine/render/api/DeviceApi.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/script/api/Application.h"
#include "engine/script/api/Caching.h"
#include "engine/script/api/Resources.h"
#include "game/data/db/Database.h"
#include "game/mission/cMissionTable.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cLayout.h"
#include "game/sys/cMisc.h"
#include "game/sys/cSysInfo.h"
#include "game/sys/cSysServices.h"
#include "game/debug/mbDuelEntrance.h"
#include "game/sys/mbEntryMain.h"
#include "game/sys/mbGameManager.h"
#include "platform/runtime/Number.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cmath>

using TavroEngine::GUILayout;
using Tovrin1_Debug::cDebugSetting;
using Tovrin1_Debug::eAssetBundleFrom;
using Tovrin1_Debug::eFastBloomIs;
using Tovrin1_Debug::eServerIs;
using Control = mbDebugSettingMain::Control;
using eKind = Control::eKind;
using eStat = mbDebugSettingMain::eStat;

namespace {

// A label's position is the number Grid() casts to the enum, so labels must stay in the enum's
// numeric order: picking "INCLUSION" hands the setter eAssetBundleFrom(2).
const std::vector<const char*> kAssetBundleFrom = {"DOWNLOAD", "STREAMING_ASSET", "INCLUSION"};
const std::vector<const char*> kSysMemory = {"512M", "1G", "2G"};
// Fifteen labels give (15 + 1) / 2 = 8 columns, so a server grid shows a row of eight and a row of
// seven. Inserting a label in the middle shifts the number chosen by the labels after it.
const std::vector<const char*> kServerIs = {"LOC",  "DEV", "SDEV2", "SDEV3", "CDEV2", "CDEV3", "TST", "TST2",
                                            "TST3", "STG", "STG2",  "CHK",   "EXA",   "PRE",   "PRO"};
const std::vector<const char*> kFastBloomIs = {"ORDINARY", "ON", "OFF"};
// Columns of the server grids: (labels + 1) / 2.
const int32_t kServerColumns = int32_t(kServerIs.size() + 1) / 2;

// Wraps a pair of bool accessors in the float form that m_work and control() use for every kind:
// true reads as exactly 1, and a non-zero value written back means true.
Control Toggle(eStat page, int32_t column, const char* label, const char* key, bool (*get)(), void (*set)(bool),
               float height = 50) {
    // The values are positional and must follow the order of Control's members; the empty list and
    // the 0 after it fill the grid fields, which a toggle does not use.
    return {page,
            column,
            label,
            eKind::TOGGLE,
            key,
            {},
            0,
            height,
            0,
            1,
            [get] { return get() ? 1.0f : 0.0f; },
            [set](float v) { set(v != 0); }};
}

// Wraps enum accessors in the float form by way of int32_t, so the row's value is the index of the
// selected label. An enum value of 2 reads as 2.0 and selects the third label.
template <class E>
Control Grid(eStat page, int32_t column, const char* label, const char* key, const std::vector<const char*>& choices,
             int32_t columns, float height, E (*get)(), void (*set)(E)) {
    // The range 0 to size - 1 describes the valid indices; control() does not read it for a grid,
    // so nothing clamps the index to it.
    return {page,
            column,
            label,
            eKind::GRID,
            key,
            choices,
            columns,
            height,
            0,
            float(choices.size() - 1),
            [get] { return float(int32_t(get())); },
            [set](float v) { set(E(int32_t(v))); }};
}

// Number rows are fixed to column 3, the last one page() draws. The accessors are std::function
// rather than plain pointers so that an integer setting can pass converting lambdas, as "tapRoom"
// does.
Control Number(eStat page, const char* label, const char* key, eKind kind, float min, float max,
               std::function<float()> get, std::function<void(float)> set) {
    return {page, 3, label, kind, key, {}, 0, 20, min, max, std::move(get), std::move(set)};
}

} // namespace

// The table is built on the first call and the same vector is returned from then on. Other code
// relies on that: control() finds a row's index from its address, and m_work runs parallel to the
// table.
const std::vector<Control>& mbDebugSettingMain::Controls() {
    using D = cDebugSetting;
    // Rows of one column are drawn in table order. topMenu() picks rows by page alone, while
    // page() draws columns 1 to 3, so a row for one of its pages with column 4 would not appear.
    static const std::vector<Control> controls = {
        // The top menu's fourth column.
        Toggle(eStat::TOP_MENU, 4, "NETWORK OFF", D::NETWORK_OFF, &D::isNetworkOff, &D::set_isNetworkOff, 40),
        Grid<eAssetBundleFrom>(eStat::TOP_MENU, 4, "SCENE:", D::SCENE_FROM, kAssetBundleFrom, 3, 40, &D::sceneFrom,
                               &D::set_sceneFrom),
        Grid<eAssetBundleFrom>(eStat::TOP_MENU, 4, "ASSET BUNDLE:", D::ASSET_BUNDLE_FROM, kAssetBundleFrom, 3, 40,
                               &D::assetBundleFrom, &D::set_assetBundleFrom),
        Grid<eAssetBundleFrom>(eStat::TOP_MENU, 4, "ICON:", D::ICON_FROM, kAssetBundleFrom, 3, 40, &D::iconFrom,
                               &D::set_iconFrom),
        Grid<eServerIs>(eStat::TOP_MENU, 4, "SERVER:", D::SERVER_IS, kServerIs, kServerColumns, 70, &D::serverIs,
                        &D::set_serverIs),
        // Not persisted: the game-server choice is recorded for the run.
        Grid<eServerIs>(eStat::TOP_MENU, 4, "API-SERVER:", nullptr, kServerIs, kServerColumns, 70, &D::apiServerIs,
                        &D::set_apiServerIs),
        // The chase debug page.
        Toggle(eStat::CHASE_DEBUG, 1, "CAMERA DEBUG", D::CHASE_CAMERA_DEBUG, &D::isChaseCameraDebug,
               &D::set_isChaseCameraDebug),
        Toggle(eStat::CHASE_DEBUG, 1, "PLAYER INVINCIBLE", D::CHASE_PLAYER_INVINCIBLE, &D::isChasePlayerInvincible,
               &D::set_isChasePlayerInvincible),
        Toggle(eStat::CHASE_DEBUG, 1, "ESCORT INVINCIBLE", D::CHASE_ESCORT_INVINCIBLE, &D::isChaseEscortInvincible,
               &D::set_isChaseEscortInvincible),
        Toggle(eStat::CHASE_DEBUG, 1, "TIME STOP", D::CHASE_TIME_STOP, &D::isChaseTimeStop, &D::set_isChaseTimeStop),
        Toggle(eStat::CHASE_DEBUG, 1, "PV CAMERA", D::PV_CAMERA, &D::isPvCamera, &D::set_isPvCamera),
        Toggle(eStat::CHASE_DEBUG, 1, "VIRTUAL PAD", D::VIRTUAL_PAD, &D::isVirtualPad, &D::set_isVirtualPad),
        Toggle(eStat::CHASE_DEBUG, 1, "FIXED INPUT", D::FIXED_INPUT, &D::isFixedInput, &D::set_isFixedInput),
        Toggle(eStat::CHASE_DEBUG, 1, "REVEAL HP", D::REVEAL_HP, &D::isRevealHp, &D::set_isRevealHp),
        Toggle(eStat::CHASE_DEBUG, 1, "SHOW COLLISION", D::SHOW_COLLISION, &D::showCollision, &D::set_showCollision),
        Toggle(eStat::CHASE_DEBUG, 1, "SEMI AUTO", D::CHASE_SEMI_AUTO, &D::isChaseSemiAuto, &D::set_isChaseSemiAuto),
        Toggle(eStat::CHASE_DEBUG, 2, "LOW HP PLAYER", D::LOW_HP_PLAYER, &D::isLowHpPlayer, &D::set_isLowHpPlayer),
        Toggle(eStat::CHASE_DEBUG, 2, "LOW HP BOSS", D::LOW_HP_BOSS, &D::isLowHpBoss, &D::set_isLowHpBoss),
        Toggle(eStat::CHASE_DEBUG, 2, "FEWER HUNTING", D::FEWER_HUNTING, &D::isFewerHunting, &D::set_isFewerHunting),
        Toggle(eStat::CHASE_DEBUG, 2, "SHORT CHASE", D::SHORT_CHASE, &D::isShortChase, &D::set_isShortChase),
        Toggle(eStat::CHASE_DEBUG, 2, "FAST PB PLAYER", D::FAST_PB_PLAYER, &D::isFastPBPlayer, &D::set_isFastPBPlayer),
        Toggle(eStat::CHASE_DEBUG, 2, "FAST PB BOSS", D::FAST_PB_BOSS, &D::isFastPBBoss, &D::set_isFastPBBoss),
        Number(eStat::CHASE_DEBUG, "swipeTime", D::SWIPE_TIME, eKind::FLOAT, 0.01f, 0.2f, &D::swipeTime,
               &D::set_swipeTime),
        Number(
            eStat::CHASE_DEBUG, "tapRoom", D::TAP_ROOM, eKind::INT, 1, 60, [] { return float(D::tapRoom()); },
            [](float v) { D::set_tapRoom(int32_t(v)); }),
        Number(eStat::CHASE_DEBUG, "xMoveScale", D::XMOVE_SCALE, eKind::FLOAT, 0.1f, 1.2f, &D::xMoveScale,
               &D::set_xMoveScale),
        Number(eStat::CHASE_DEBUG, "zMoveScale", D::ZMOVE_SCALE, eKind::FLOAT, 0.1f, 1.2f, &D::zMoveScale,
               &D::set_zMoveScale),
        // The duel debug page.
        Toggle(eStat::DUEL_DEBUG, 1, "DUEL MOTION DEBUG", D::DUEL_MOTION_DEBUG, &D::isDuelMotionDebug,
               &D::set_isDuelMotionDebug),
        Toggle(eStat::DUEL_DEBUG, 1, "Roulette Candidate Show", D::ROULETTE_CANDIDATE_SHOW, &D::isRouletteCandidateShow,
               &D::set_isRouletteCandidateShow),
        // The device classification (not persisted by this page).
        Grid<Tovrin1::Sys::eSysMemory>(eStat::SYSINFO, 1, "SysMemory", nullptr, kSysMemory, 3, 50,
                                       &Tovrin1::Sys::cSysInfo::sysMemory, &Tovrin1::Sys::cSysInfo::set_sysMemory),
        {eStat::SYSINFO,
         1,
         "Support Gyro",
         eKind::TOGGLE,
         nullptr,
         {},
         0,
         50,
         0,
         1,
         [] { return Tovrin1::Sys::cSysInfo::isSupportGyro ? 1.0f : 0.0f; },
         [](float v) { Tovrin1::Sys::cSysInfo::isSupportGyro = v != 0; }},
        // The other settings page.
        Toggle(eStat::DEBUGSETTING, 1, "FPS INDICATE", D::FPS_INDICATE, &D::isFpsIndicate, &D::set_isFpsIndicate),
        Toggle(eStat::DEBUGSETTING, 1, "MEM INDICATE", D::MEM_INDICATE, &D::isMemIndicate, &D::set_isMemIndicate),
        Toggle(eStat::DEBUGSETTING, 1, "GUI ON/OFF", D::GUI_ON_OFF, &D::isGuiOnOff, &D::set_isGuiOnOff),
        Toggle(eStat::DEBUGSETTING, 1, "MenuDebug ON/OFF", D::MAINMENU_DEBUG, &D::isMenuDebug, &D::set_isMenuDebug),
        Grid<eFastBloomIs>(eStat::DEBUGSETTING, 1, "FAST BLOOM", D::FAST_BLOOM_IS, kFastBloomIs, 3, 50, &D::fastBloomIs,
                           &D::set_fastBloomIs),
    };
    return controls;
}

// Text that does not parse falls back to the current value. With swipeTime's range of 0.01 to 0.2,
// typing 5 gives 0.2.
float mbDebugSettingMain::ParseFloat(const std::string& text, float current, float min, float max) {
    const float v = Tovrin1::Sys::cMisc::floatParse(System::String::FromUTF8(text), current);
    // The finite test has to come before the clamp: a NaN compares false with both limits, so
    // std::clamp would pass it on to the store.
    return std::isfinite(v) ? std::clamp(v, min, max) : current;
}

// The fallback is clamped as well as the parsed number. With tapRoom's range of 1 to 60, typing 0
// gives 1 and typing 100 gives 60.
int32_t mbDebugSettingMain::ParseInt(const std::string& text, int32_t current, int32_t min, int32_t max) {
    return std::clamp(Tovrin1::Sys::cMisc::intParse(System::String::FromUTF8(text), current), min, max);
}

// Resets the page and reloads the copies. It is more than a start-up hook, since control() also
// calls it when m_work does not match the table.
void mbDebugSettingMain::Awake() {
    m_stat = eStat::TOP_MENU;
    // The menu shows these copies, loaded once here: a change made elsewhere while the scene runs is not shown.
    m_work.clear();
    // Pushing in table order makes m_work[i] the copy of row i, the pairing that control(),
    // apply() and shown() index by.
    for (const Control& c : Controls())
        m_work.push_back(c.get());
    m_dateTime.clear();
    const Obj<TavroEngine::TextAsset> date =
        TavroEngine::Resources::Load<TavroEngine::TextAsset>(System::String::FromUTF8(DATE_TIME_RESOURCE));
    // The build date resource is optional: without it m_dateTime stays empty and the top menu
    // leaves out the label.
    if (date != nullptr)
        m_dateTime = "Build:" + date->text().ToUTF8();
}

void mbDebugSettingMain::OnGUI() {
    if (m_skin != nullptr)
        TavroEngine::GUI::set_skin(m_skin);
    // The cases fall into three groups: pages with their own drawing method, pages drawn from the
    // control table by page(), and the remaining kinds, which are left to the object in
    // m_dumpSettings.
    switch (m_stat) {
    case eStat::TOP_MENU:
        topMenu();
        break;
    case eStat::CHASE_DEBUG:
    case eStat::DUEL_DEBUG:
    case eStat::SYSINFO:
    case eStat::DEBUGSETTING:
        // m_stat is passed by value, so a click on the back button during this call does not
        // change which rows the rest of the call draws.
        page(m_stat, "TopMenu");
        break;
    case eStat::RESOLUTION:
        resolution();
        break;
    default:
        // A dump page, while its sequence runs.
        Tovrin1::Sys::cLayout::GUILayoutCenter();
        // openDump() sets the object together with m_stat and DumpSettingsSeq() clears it together
        // with m_stat; the test keeps a kind without an object from being dereferenced.
        if (m_dumpSettings != nullptr)
            m_dumpSettings->OnGUI();
        break;
    }
}

// CreateDump receives the page kind as a plain number, so eStat's numbering is part of the
// contract with it and reordering the enum would open the wrong page. A null answer leaves the
// current page and m_stat untouched.
void mbDebugSettingMain::openDump(eStat stat) {
    std::unique_ptr<Tovrin1_Debug::cDumpSettingsBase> dump = Tovrin1_Debug::CreateDump(int32_t(stat));
    if (dump == nullptr)
        return;
    // The page object must be in place before the coroutine starts, because the coroutine's loop
    // ends as soon as it finds m_dumpSettings null.
    m_dumpSettings = std::move(dump);
    m_stat = stat;
    StartCoroutine(DumpSettingsSeq(Obj<mbDebugSettingMain>(this)));
}

// Static, with the behaviour passed as a handle held by value in the coroutine, so it can test
// whether the behaviour still exists after a wait instead of relying on a raw this pointer.
IEnumerator mbDebugSettingMain::DumpSettingsSeq(Obj<mbDebugSettingMain> self) {
    // Shown at least one frame, whatever the page answers in the frame it opened.
    do {
        // The handle is tested first after each wait, before a member is read through it.
        co_yield nullptr;
    } while (self != nullptr && self->m_dumpSettings != nullptr && !self->m_dumpSettings->IsExit());
    // The loop also ends when the behaviour is gone, and then there is no state left to put back.
    if (self == nullptr)
        co_return;
    // Releases the page object and leaves its kind in the same step, so the next OnGUI draws the
    // top menu.
    self->m_dumpSettings = nullptr;
    self->m_stat = eStat::TOP_MENU;
}

// Uses no member of the menu. If the manager is ready at the first test, the loop does not yield
// and the title is entered in the same run.
IEnumerator mbDebugSettingMain::LogoCautionSeq() {
    Tovrin1::Sys::cMisc::setUICommonCameraDepth();
    mbGameManager::Startup();
    while (!mbGameManager::IsReady())
        co_yield nullptr;
    // The depth is put back before the title is entered, which closes the change made ahead of
    // Startup().
    Tovrin1::Sys::cMisc::resetUICommonCameraDepth();
    mbEntryMain::GotoQRTTitle();
}

// The button lands in whichever layout group the caller has open, so calls must sit between a
// matching Begin and End.
void mbDebugSettingMain::dumpButton(const char* label, eStat stat, float width) {
    if (GUILayout::Button(System::String::FromUTF8(label), {GUILayout::Height(BUTTON_HEIGHT), GUILayout::Width(width)}))
        openDump(stat);
}

// Draws one row and applies an edit at once. The argument must refer to an element of Controls()
// itself; a copy of a row would give a meaningless index below.
void mbDebugSettingMain::control(const Control& c) {
    // The widths match the groups that hold the rows: 400 for the top menu's fourth column, 220
    // for a column of page().
    const float width = c.page == eStat::TOP_MENU ? 400 : 220;
    const TavroEngine::GUILayoutOptions tall = {GUILayout::Height(c.height), GUILayout::Width(width)};
    // Subtracting the start of the table gives the row number, so the fourth element yields 3.
    const size_t row = size_t(&c - Controls().data());
    // Covers drawing before the copies were loaded. Awake() also returns m_stat to the top menu,
    // so the following pass may show another page.
    if (m_work.size() != Controls().size())
        Awake();
    const float value = m_work[row];
    float next = value;
    switch (c.kind) {
    case eKind::TOGGLE:
        // The result is exactly 1 or 0, the same two values Toggle()'s getter gives, so the
        // comparison at the end sees a difference only when the box was switched.
        next = GUILayout::Toggle(value != 0, System::String::FromUTF8(c.label), tall) ? 1.0f : 0.0f;
        break;
    case eKind::GRID: {
        GUILayout::Label(System::String::FromUTF8(c.label));
        std::vector<System::String> texts;
        for (const char* choice : c.choices)
            texts.push_back(System::String::FromUTF8(choice));
        // The grid takes and returns a zero-based label index, which the row's setter turns into
        // the enum.
        next = float(GUILayout::SelectionGrid(int32_t(value), texts, c.gridColumns, tall));
        break;
    }
    case eKind::FLOAT:
    case eKind::INT: {
        // The field holds the current value as text each pass; a changed text is parsed (the current value when it
        // does not parse) and clamped, else the slider below the row moves the value.
        const bool isInt = c.kind == eKind::INT;
        // Kept in a variable because the same text is needed twice: it fills the field, and a
        // difference from it is the sign that the user typed something.
        const System::String shown =
            isInt ? System::String::FromUTF8(std::to_string(int32_t(value))) : System::Single::ToString(value);
        GUILayout::BeginHorizontal();
        GUILayout::Label(System::String::FromUTF8(c.label), {GUILayout::Height(20)});
        const System::String typed = GUILayout::TextField(shown, {GUILayout::Height(20)});
        GUILayout::EndHorizontal();
        // On a pass with a changed text the slider is not drawn, so the typed number cannot be
        // overwritten by the slider's old position.
        if (typed != shown) {
            next = isInt ? float(ParseInt(typed.ToUTF8(), int32_t(value), int32_t(c.min), int32_t(c.max)))
                         : ParseFloat(typed.ToUTF8(), value, c.min, c.max);
        } else {
            const float slid =
                GUILayout::HorizontalSlider(value, c.min, c.max, {GUILayout::Height(40), GUILayout::Width(160)});
            // Dropping the fraction keeps integer rows whole: with a copy of 12, a slider at 12.7
            // gives 12 and counts as unchanged, where 12.7 would call the setter again with the
            // same integer.
            next = isInt ? std::trunc(slid) : slid;
        }
        break;
    }
    }
    // An exact comparison is enough, since an untouched widget hands back the value it was given.
    // The setter therefore runs for edits and not on each drawing pass.
    if (next != value)
        apply(row, next);
}

// Neither the row nor the value is checked here: the row must exist in both the table and m_work,
// and numbers typed into a field are clamped by the caller.
void mbDebugSettingMain::apply(size_t row, float value) {
    const Control& c = Controls()[row];
    c.set(value);
    // The copy takes what the store kept, so a choice the store refuses (the game-server grid's "LOC") is not
    // shown as selected as if it had been taken.
    m_work[row] = c.get();
}

// Gives 0 for a row past the end, which includes every row until the copies are loaded.
float mbDebugSettingMain::shown(size_t row) const {
    return row < m_work.size() ? m_work[row] : 0.0f;
}

// Lays out four columns side by side. Each Begin call needs its End in the same pass, so the
// buttons change m_stat or start a coroutine and let the drawing run on instead of returning
// early.
void mbDebugSettingMain::topMenu() {
    Tovrin1::Sys::cLayout::GUILayoutCenter();
    const TavroEngine::GUILayoutOptions h = {GUILayout::Height(BUTTON_HEIGHT), GUILayout::Width(120)};
    const TavroEngine::GUILayoutOptions h2 = {GUILayout::Height(BUTTON_HEIGHT), GUILayout::Width(160)};
    // Two such buttons take 396 of the fourth column's 400, which lets them stand in pairs.
    const TavroEngine::GUILayoutOptions h4 = {GUILayout::Height(BUTTON_HEIGHT), GUILayout::Width(198)};
    GUILayout::BeginHorizontal();
    GUILayout::BeginVertical({GUILayout::Width(120)});
    if (!m_dateTime.empty())
        GUILayout::Label(System::String::FromUTF8(m_dateTime));
    if (GUILayout::Button(System::String(u"EXIT"), h))
        TavroEngine::Application::LoadLevel(System::String(u"00Entry"));
    if (GUILayout::Button(System::String(u"CleanCache"), h)) {
        // The database may not exist yet, in which case the engine's cache is still cleared.
        if (Database* db = Database::Instance())
            db->delete_();
        TavroEngine::Caching::CleanCache();
    }
    if (GUILayout::Button(System::String(u"QRT_Title"), h))
        StartCoroutine(LogoCautionSeq());
    GUILayout::EndVertical();
    GUILayout::BeginVertical({GUILayout::Width(160)});
    dumpButton("System Info", eStat::SYSTEM_INFO, 160);
    dumpButton("iPhone Settings", eStat::IPHONE_SETTINGS, 160);
    dumpButton("Quality Settings", eStat::QUALITY_SETTINGS, 160);
    dumpButton("Application", eStat::APPLICATION, 160);
    dumpButton("Render Settings", eStat::RENDER_SETTINGS, 160);
    // The resolution page has a drawing method of its own and no dump object, so it is entered by
    // m_stat alone and not through openDump().
    if (GUILayout::Button(System::String(u"Resolution"), h2))
        m_stat = eStat::RESOLUTION;
    GUILayout::EndVertical();
    GUILayout::BeginVertical({GUILayout::Width(160)});
    dumpButton("Audio Settings", eStat::AUDIO_SETTINGS, 160);
    dumpButton("Caching", eStat::CACHING, 160);
    dumpButton("StreamingAsset", eStat::STREAMING_ASSETS, 160);
    dumpButton("PlayerPrefs", eStat::PLAYER_PREFS, 160);
    dumpButton("Item", eStat::ITEM, 160);
    if (GUILayout::Button(System::String(u"OpenAllMission"), h2))
        cMissionTable::OpenAllMission();
    GUILayout::EndVertical();
    GUILayout::BeginVertical({GUILayout::Width(400)});
    // The rows' column number is not consulted here; being on the top menu's page is enough.
    for (const Control& c : Controls())
        if (c.page == eStat::TOP_MENU)
            control(c);
    GUILayout::BeginHorizontal();
    if (GUILayout::Button(System::String(u"Other"), h4))
        m_stat = eStat::DEBUGSETTING;
    if (GUILayout::Button(System::String(u"SysInfo"), h4))
        m_stat = eStat::SYSINFO;
    GUILayout::EndHorizontal();
    GUILayout::BeginHorizontal();
    if (GUILayout::Button(System::String(u"ChaseDebug"), h4))
        m_stat = eStat::CHASE_DEBUG;
    if (GUILayout::Button(System::String(u"DuelDebug"), h4))
        m_stat = eStat::DUEL_DEBUG;
    GUILayout::EndHorizontal();
    GUILayout::EndVertical();
    GUILayout::EndHorizontal();
}

// Draws a table-driven page: a button labelled with the given text that returns to the top menu,
// then the page's columns from left to right.
void mbDebugSettingMain::page(eStat which, const char* back) {
    Tovrin1::Sys::cLayout::GUILayoutCenter();
    GUILayout::BeginHorizontal();
    if (GUILayout::Button(System::String::FromUTF8(back), {GUILayout::Height(BUTTON_HEIGHT)}))
        m_stat = eStat::TOP_MENU;
    for (int32_t column = 1; column <= 3; ++column) {
        // A column without rows is skipped so that it does not take up 220 of width. The duel page
        // has rows in column 1 alone and shows a single column, while the chase page fills three.
        bool any = false;
        for (const Control& c : Controls())
            any = any || (c.page == which && c.column == column);
        if (!any)
            continue;
        GUILayout::BeginVertical({GUILayout::Width(220)});
        for (const Control& c : Controls())
            if (c.page == which && c.column == column)
                control(c);
        GUILayout::EndVertical();
    }
    GUILayout::EndHorizontal();
}

void mbDebugSettingMain::resolution() {
    Tovrin1::Sys::cLayout::GUILayoutCenter();
    GUILayout::BeginHorizontal();
    GUILayout::BeginVertical();
    if (GUILayout::Button(System::String(u"TOP_MENU"), {GUILayout::Height(BUTTON_HEIGHT)}))
        m_stat = eStat::TOP_MENU;
    const TavroEngine::Resolution now = TavroEngine::Screen::currentResolution();
    GUILayout::Label(
        System::String::FromUTF8("(" + std::to_string(now.width()) + "," + std::to_string(now.height()) + ")"));
    GUILayout::EndVertical();
    // One column of buttons per factor: double, equal and half size.
    for (float mul : {2.0f, 1.0f, 0.5f})
        changeRes(mul);
    GUILayout::EndHorizontal();
}

// Lists the current resolution and the supported ones, scaled by the factor. The supported list is
// fetched by the first column drawn, and later columns and passes reuse it.
void mbDebugSettingMain::changeRes(float mul) {
    GUILayout::BeginVertical();
    if (!m_resFetched) {
        // Set before the query, so an empty or null answer is remembered too and the query is not
        // repeated on each pass.
        m_resFetched = true;
        if (const Ref<System::Array<TavroEngine::Resolution>> all = TavroEngine::Screen::resolutions())
            m_res.assign(all->begin(), all->end());
    }
    // The current resolution comes first and is read anew on each pass. It appears a second time
    // if the supported list contains it.
    std::vector<TavroEngine::Resolution> list = {TavroEngine::Screen::currentResolution()};
    list.insert(list.end(), m_res.begin(), m_res.end());
    for (const TavroEngine::Resolution& r : list) {
        // The cast drops the fraction, so a width of 1125 at half size becomes 562. Label and
        // request use the same whole numbers.
        const int32_t w = int32_t(float(r.width()) * mul), h = int32_t(float(r.height()) * mul);
        if (GUILayout::Button(System::String::FromUTF8("(" + std::to_string(w) + "," + std::to_string(h) + ")"),
                              {GUILayout::Height(BUTTON_HEIGHT)}))
            TavroEngine::Screen::SetResolution(w, h, true);
    }
    GUILayout::EndVertical();
}

// The skin is the one member registered as a field; the page state and the working copies are
// run-time data.
TAVRO_REGISTER_SCRIPT_CLASS(mbDebugSettingMain, "", "Tovrin1.dll") {
    klass.Field<&mbDebugSettingMain::m_skin>();
}
namespace {
// The boot scene's debug menu offers a test scene's button while that scene's test behaviour has its flag set.
const bool s_testScenesSlot =
    (Tovrin1::Sys::AddSysServicesInstaller([] {
         // The flags are read when the slot is called and not when it is filled, so a flag set
         // later counts. A scene name outside these five answers false.
         Tovrin1::Sys::FillSlot(Tovrin1::Sys::SysServices().testSceneAvailable, [](const std::string& scene) {
             return (scene == "SysTest" && mbSysTestMain::isAvailable) ||
                    (scene == "CommonTest" && mbCommonTestMain::isAvailable) ||
                    (scene == "ChaseTest" && mbChaseTestMain::isAvailable) ||
                    (scene == "DuelTest" && Tovrin1_Debug::mbDuelTestMain::isAvailable) ||
                    (scene == "ChargeRoulette" && Tovrin1_Debug::mbQTEtest::isAvailable);
         });
     }),
     true);
} // namespace

// The test behaviours register no fields. mbDuelTestMain, whose flag the lookup above also reads,
// is registered in mbDuelEntrance.cpp.
TAVRO_REGISTER_SCRIPT_CLASS(mbChaseTestMain, "", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(mbCommonTestMain, "", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(mbSysTestMain, "", "Tovrin1.dll") {}
namespace Tovrin1_Debug {
TAVRO_REGISTER_SCRIPT_CLASS(mbQTEtest, "Tovrin1_Debug", "Tovrin1.dll") {}
} // namespace Tovrin1_Debug
