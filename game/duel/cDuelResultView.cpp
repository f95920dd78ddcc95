/*
 * Runs the result screens of a duel as coroutines, in two runs: one before the roulette and one
 * after it. The first shows growth, then the score panel or the raid ranking, and ends by packing
 * a fade, the rank badge and a caption into an object that survives the scene change. The second
 * puts the treasure panel into a window passed in by the caller. Prefab panels have their
 * placeholders swapped for generated texts and values. The badge m_TotalRank is one object that
 * moves from panel to panel, so it has to be detached before its current panel is destroyed.
 */
#include "game/duel/cDuelResultView.h"

#include "engine/core/log/Log.h"
#include "engine/render/api/MeshApi.h"
#include "game/gui3d/common/cCommonString.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/YieldInstruction.h"
#include "game/chase/hud/cSpeedProgressPanel.h"
#include "game/chase/runtime/mbChaseLoadAudio.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/custom/Utility.h"
#include "game/data/session/User.h"
#include "game/data/session/gv.h"
#include "game/data/util/Logger.h"
#include "game/duel/Common.h"
#include "game/duel/cDuelViewRunner.h"
#include "game/gui3d/common/cCommonAtlas.h"
#include "game/gui3d/result/mbPanel2Parts.h"
#include "game/gui3d/result/mbPanelPartsBase.h"
#include "game/gui3d/result/mbResultPanel4.h"
#include "game/gui3d/result/mbResultPanels.h"
#include "game/mission/cMissionEndBridge.h"
#include "game/mission/cMissionStartBridge.h"
#include "game/mission/cRouletteRestart.h"
#include "game/data/model/Mission.h"
#include "game/model/cBattleParam.h"
#include "game/model/cMissionData.h"
#include "game/model/cPlayerWealth.h"
#include "game/gui3d/parts/mbAudioStore.h"
#include "game/roulette/mbResultThrough.h"
#include "game/roulette/mbRouletteManager.h"
#include "game/screens/mission/UI_RaidRankingWindow.h"
#include "game/sys/cBgm.h"
#include "game/sys/cFade.h"
#include "game/sys/cIconManager.h"
#include "game/sys/cInput.h"
#include "game/sys/cLayout.h"
#include "game/sys/cMisc.h"
#include "game/sys/cResources.h"
#include "game/sys/cTextObj.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UILabel.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>

namespace Tovrin1::Duel {

using Sys::eOriginIs;
using TavroEngine::GameObject;
using TavroEngine::Vector3;
using Tovrin1::GM::cBattleParam;
using Tovrin1::GM::cRewardItem;
using Tovrin1::GM::cRewardItemPtr;
using GameObjectRef = cDuelResultView::GameObjectRef;

namespace {

// Plain digits without group separators: 1234567 gives "1234567".
System::String Num(int64_t v) {
    return System::String::Format(System::String(u"{0}"), v);
}

Ref<TavroEngine::WaitForSeconds> Wait(float s) {
    return MakeRef<TavroEngine::WaitForSeconds>(s);
}

// A null array or an index outside it gives null, and the line setters return early on null. A
// panel prefab with fewer lines than the code fills therefore just shows fewer of them.
template <class T> Obj<T> lineAt(const Ref<System::Array<Obj<T>>>& a, int32_t i) {
    return a != nullptr && i >= 0 && i < a->Length() ? (*a)[i] : nullptr;
}

} // namespace

// The response may be null. The Kor and rare drop lines then read cBattleParam and
// cMissionEndBridge instead, and only then can the first-reward line be shown.
cDuelResultView::cDuelResultView(Obj<TavroEngine::ScriptBehaviour> mb,
                                 std::shared_ptr<Tovrin1::Network::EndMissionResponse> emr4raid)
    : m_mb(std::move(mb)), m_EndMissionResponse(std::move(emr4raid)) {
    // The value makers: one attribute set (size 33, outline #333333); the smaller two change the size alone, so
    // they keep the outline colour.
    m_genVal = getGenValue();
    // The numbers in the two names are not the sizes set here: m_genVal14 draws at 18 and
    // m_genVal18 at 20.
    m_genVal14 = getGenValue();
    m_genVal14->set_fontSize(18);
    m_genVal18 = getGenValue();
    m_genVal18->set_fontSize(20);
}

cDuelResultView::~cDuelResultView() = default;

// Wraps a sequence for StartCoroutine. The callback holds a counted reference to the view, so the
// view lives for as long as RunGuarded keeps the callback, even if its owner lets go earlier.
// endsView says whether that callback also clears m_avail; both starters ask for it.
IEnumerator cDuelResultView::guard(IEnumerator body, bool endsView) {
    Ref<cDuelResultView> self(this);
    return RunGuarded(std::move(body), "cDuelResultView", [self, endsView] {
        if (endsView)
            self->m_avail = false;
    });
}

// m_avail goes up before the coroutine is started, so a caller that polls it right after this call
// already sees a running view.
void cDuelResultView::startBeforeRoulette() {
    m_avail = true;
    if (m_mb != nullptr)
        m_mb->StartCoroutine(guard(ResultSeq(), true));
}

// back_window becomes the parent of the treasure panel. It is passed down by value, so the
// coroutine keeps its own reference across its yields.
void cDuelResultView::startAfterRoulette(GameObjectRef back_window) {
    m_avail = true;
    if (m_mb != nullptr)
        m_mb->StartCoroutine(guard(ResultSeqAfter(std::move(back_window)), true));
}

void cDuelResultView::destroyPanel0() {
    Sys::cMisc::DestroyObj(m_panel0);
}
void cDuelResultView::destroyPanel1() {
    Sys::cMisc::DestroyObj(m_panel1);
}
void cDuelResultView::destroyPanel2() {
    Sys::cMisc::DestroyObj(m_panel2);
}
void cDuelResultView::destroyPanel3() {
    Sys::cMisc::DestroyObj(m_panel3);
}

// Removes the panels held in members. m_ForRoulette is left out on purpose of its role: it is
// marked to survive the scene change and carries the fade, the badge and the caption onward.
void cDuelResultView::Destroy() {
    destroyPanel0();
    destroyPanel1();
    destroyPanel2();
    destroyPanel3();
    Sys::cMisc::DestroyObj(m_Growth);
    Sys::cMisc::DestroyObj(m_Treasure);
}

// ---- names

namespace {
// The rank letters C, B, A, S by index 0..3; any other rank is C.
int32_t LetterOf(ClearRank rank) {
    // The subtraction relies on B, A and S being the consecutive values 2, 3 and 4: S gives 4 - 1
    // = 3, the last badge. A renumbered enum would shift the letters.
    const int32_t r = int32_t(rank);
    return r >= int32_t(ClearRank::B) && r <= int32_t(ClearRank::S) ? r - 1 : 0;
}
int32_t LetterOf(eMissionEvaluation rank) {
    // This enum runs the other way, with S as its lowest value: S, A and B at 1, 2 and 3 give 3, 2
    // and 1. Values outside that range fall back to 0, the C badge.
    const int32_t r = int32_t(rank);
    return r >= int32_t(eMissionEvaluation::RankS) && r <= int32_t(eMissionEvaluation::RankB) ? 4 - r : 0;
}
// Indexed by LetterOf, so the order has to stay C, B, A, S.
constexpr const char* kBadges[4] = {"result_c", "result_b", "result_a", "result_s"};
} // namespace

std::string cDuelResultView::getRankPrefabName(ClearRank rank) {
    return kBadges[LetterOf(rank)];
}

std::string cDuelResultView::getRankPrefabName_s(ClearRank rank) {
    constexpr const char* names[4] = {"rank_C_s", "rank_B_s", "rank_A_s", "rank_S_s"};
    return names[LetterOf(rank)];
}

std::string cDuelResultView::getRankPrefabName(eMissionEvaluation rank) {
    return kBadges[LetterOf(rank)];
}

// The limits are inclusive and tried from the top: 0.8 is an S, 0.7 an A, 0.5 a B and 0.49 a C. A
// NaN fails each comparison and ends as C.
std::string cDuelResultView::getRankPrefabName(float ratio) {
    return ratio >= 0.8f ? "result_s" : ratio >= 0.65f ? "result_a" : ratio >= 0.5f ? "result_b" : "result_c";
}

// The same 0..3 scale as the badges, used by setItemBonus as the bonus level.
int32_t cDuelResultView::getRankIndex(eMissionEvaluation rank) {
    return LetterOf(rank);
}

// Picks the score panel layout from the evaluation types the mission was scored on, not from the
// mission's goal. A layout matches when its whole set is present; further types do not prevent a
// match.
eMissionGoal cDuelResultView::getPanel1Type(const std::vector<cEvalParam>& details) {
    bool has[8] = {};
    // One flag per type value. The range test keeps an unknown type from writing outside the
    // array.
    for (const cEvalParam& e : details)
        if (int32_t t = int32_t(e.Type); t >= 0 && t < 8 && e.Type != EvaluationType::ChainCount)
            has[t] = true;
    auto all = [&](std::initializer_list<EvaluationType> types) {
        return std::all_of(types.begin(), types.end(), [&](EvaluationType t) { return has[int32_t(t)]; });
    };
    using E = EvaluationType;
    // ENEMY has to be tried before COLLECT, whose set is a part of this one. With kills, damage,
    // time and cool actions present both would match, and COLLECT would leave the damage line out.
    if (all({E::KillEnemyCount, E::DamagedRatio, E::ClearTime, E::CoolActionCount}))
        return eMissionGoal::ENEMY;
    if (all({E::MaxDamageValue, E::DamagedRatio, E::ClearTime}))
        return eMissionGoal::BOSS;
    if (all({E::KillEnemyCount, E::EscortTargetDamagedRatio, E::DamagedRatio}))
        return eMissionGoal::CONVOY;
    if (all({E::KillEnemyCount, E::SurvivalDistance, E::CoolActionCount}))
        return eMissionGoal::SURVIVAL;
    if (all({E::KillEnemyCount, E::CoolActionCount, E::ClearTime}))
        return eMissionGoal::COLLECT;
    // No set was complete; setupPanel1 sends this to its default, layout 1A.
    return eMissionGoal::NONE;
}

// Cuts the fraction off and clamps to 0..100: 0.456 gives 45, 0.999 gives 99, 1.3 gives 100 and a
// negative rate 0.
int32_t cDuelResultView::Percent(float rate) {
    const float p = rate * 100;
    return p <= 0 ? 0 : p >= 100 ? 100 : int32_t(p);
}

// One reward is its kind and its id: two drops of it merge whatever their rarity, level or name texts say.
bool cDuelResultView::SameReward(const cRewardItem& a, const cRewardItem& b) {
    return a.checkSame(b);
}

// Adds up equal rewards and keeps the order in which they first appear: A x2, B x1, A x3 becomes A
// x5, B x1. Null entries are dropped. A merged entry keeps the remaining fields of the first drop
// of its kind.
std::vector<cRewardItemPtr> cDuelResultView::MergeDrops(const std::vector<cRewardItemPtr>& drops) {
    std::vector<cRewardItemPtr> merged;
    merged.reserve(drops.size());
    for (const cRewardItemPtr& drop : drops) {
        if (drop == nullptr)
            continue;
        auto same =
            std::find_if(merged.begin(), merged.end(), [&](const cRewardItemPtr& m) { return SameReward(*m, *drop); });
        // The sum goes into the copy made below, so the caller's drops keep their own numbers.
        if (same != merged.end())
            (*same)->Number += drop->Number;
        else
            merged.push_back(std::make_shared<cRewardItem>(*drop));
    }
    return merged;
}

// ---- support

GameObjectRef cDuelResultView::createPanel(const std::string& prefabName) {
    // Returns null when the prefab gives no object. The sequences then skip the wait for the
    // panel's m_DoneAll, and those that ask for a tap still do, so a missing prefab does not stop
    // the run.
    const GameObjectRef panel = Sys::cMisc::CreateObj(std::string(PREFAB_DIR) + "/" + prefabName + ".prefab");
    if (panel == nullptr)
        return nullptr;
    Sys::cLayout::SetPosition(panel->transform(), Sys::eLayout::CENTER, Sys::cLayout::LAYOUT_CENTER_X,
                              Sys::cLayout::LAYOUT_CENTER_Y, -100.0f);
    Sys::cLayout::SetScale(panel->transform());
    return panel;
}

// Puts n in the place of o and destroys o. If either is null nothing is moved or destroyed and n
// comes back as it is, so a missing placeholder leaves n where it was made. Callers store the
// result, because their old reference points to a destroyed object.
GameObjectRef cDuelResultView::changeGameObject(const GameObjectRef& o, const GameObjectRef& n) {
    if (o != nullptr && n != nullptr) {
        // The parent is set first because the position and scale that follow are local to it.
        n->transform()->set_parent(o->transform()->parent());
        n->transform()->set_localPosition(o->transform()->localPosition());
        n->transform()->set_localScale(o->transform()->localScale());
        TavroEngine::Object::Destroy(o);
    }
    return n;
}

// Makes the text with a title maker of the wanted size and hands it to changeGameObject. Callers
// write the result back into the field that held the placeholder.
GameObjectRef cDuelResultView::changeText(const GameObjectRef& o, int32_t fsize, const System::String& str,
                                          eOriginIs origin) {
    // Without a font the text still takes the placeholder's place, as an empty object; either way it is named
    // after its text, which is what the view's checks read.
    GameObjectRef n = getGenTitle(fsize)->GenerateObj(str, origin);
    if (n == nullptr)
        n = GameObject::Create(str);
    n->set_name(str);
    return changeGameObject(o, n);
}

// Makes a new maker on each call, so a caller with several texts of one size, such as
// printCoolNice, keeps one and reuses it.
Ref<Sys::cTextObj> cDuelResultView::getGenTitle(int32_t fontSize) {
    Sys::cTextObjParam p;
    p.fontSize = fontSize;
    return MakeRef<Sys::cTextObj>(p);
}

Ref<Tovrin1::Common::cCommonString> cDuelResultView::getGenValue() {
    auto gen = MakeRef<Tovrin1::Common::cCommonString>(Tovrin1::Common::eFont::NRODIN1);
    gen->readAttr(u"f33 e#333333");
    return gen;
}

// The returned object may be o itself or its replacement, so callers assign it back in both cases.
// On the rewrite path o keeps its parent, position and scale.
GameObjectRef cDuelResultView::changeValue(const GameObjectRef& o, const Ref<Tovrin1::Common::cCommonString>& gen,
                                           const System::String& str, eOriginIs origin) {
    // A value the maker drew before is rewritten in its own mesh; the prefab's placeholder (no mesh) gives way to
    // a new string object in its place. Either way the object is named after its text, as the view's texts are.
    if (gen != nullptr && o != nullptr && Sys::cMisc::GetSharedMesh(o) != nullptr) {
        gen->changeObj(o, str, origin);
        o->set_name(str);
        return o;
    }
    GameObjectRef n = gen != nullptr ? gen->generateObj(str, origin) : GameObjectRef();
    if (n == nullptr)
        n = GameObject::Create(str);
    n->set_name(str);
    return changeGameObject(o, n);
}

// After the roulette the view runs in the roulette's scene, where the duel's store is gone: the roulette's serves.
void cDuelResultView::playSe(const char16_t* name) {
    // With neither store present the sound is left out.
    if (Common::AudioStore != nullptr)
        Common::AudioStore->playOneShot(System::String(name));
    else if (mbRouletteManager::AudioStore != nullptr)
        mbRouletteManager::AudioStore->playOneShot(System::String(name));
}

// Starts the narration through the two fields of the voice component: m_PlaySet chooses the set
// and m_Play asks for it. It needs the narration object that ResultSeq creates, and does nothing
// without it.
void cDuelResultView::playVoice() {
    if (m_PlayerNarration == nullptr)
        return;
    const Obj<mbChasePlayVoice> voice = m_PlayerNarration->GetComponent<mbChasePlayVoice>();
    if (voice == nullptr)
        return;
    int32_t set = -1;
    // The goal is the one the stage left in cMakeMap. A goal outside these cases returns before
    // m_Play is set, so no voice is asked for.
    switch (::cMakeMap::m_MissionGoal) {
    case eMissionGoal::ENEMY:
    case eMissionGoal::ARRIVAL2:
        set = 1;
        break;
    case eMissionGoal::BOSS:
        set = 2;
        break;
    case eMissionGoal::CONVOY:
    case eMissionGoal::ARRIVAL:
    case eMissionGoal::TIMELIMIT:
    case eMissionGoal::SURVIVAL:
        set = 0;
        break;
    default:
        return;
    }
    voice->m_PlaySet = set;
    voice->m_Play = true;
}

// The tap prompt belongs to panel 0, which stays up behind the changing panels. After the roulette
// this view has made no panel 0, and the call does nothing.
void cDuelResultView::setAheadVisible(bool v) {
    if (m_script0 != nullptr)
        m_script0->setAheadVisible(v);
}

// ---- before the roulette

IEnumerator cDuelResultView::ResultSeq() {
    // The order of the run: badge and panel 0, growth, raid ranking or score, the extra panel of a
    // ranking mission, then the hand-over to the roulette. Each yielded sequence finishes before
    // the next one starts.
    m_avail = true;
    // Without a battle record the rank is None, which LetterOf turns into the C badge.
    const ClearRank rank = cBattleParam::instance() != nullptr ? cBattleParam::getMissionClearRank() : ClearRank::None;
    // The badge is made once, here, and kept hidden. setRankObj later moves it into a panel and
    // switches it on.
    m_TotalRank = Sys::cMisc::CreateObj(std::string(PREFAB_DIR) + "/" + getRankPrefabName(rank) + ".prefab");
    SetActiveIf(m_TotalRank, false);
    m_panel0 = createPanel("ResultPanel0");
    m_script0 = m_panel0 != nullptr ? m_panel0->GetComponent<mbResultPanel0>() : nullptr;
    if (m_script0 != nullptr)
        m_script0->m_text = changeText(m_script0->m_text, 18, ViewText(u"Result_TapNext"), eOriginIs::CENTER);
    // The narration is placed under panel 0, so it belongs to that panel's hierarchy. It has to
    // exist before playVoice is called below.
    if (const GameObjectRef voice = Sys::cMisc::LoadPrefab("Assets/ABResources/Chase/Char/001/voice002.prefab");
        voice != nullptr) {
        m_PlayerNarration =
            TavroEngine::Object::Instantiate(voice, Vector3(0, 0, 0), TavroEngine::Quaternion::identity()).As<GameObject>();
        m_PlayerNarration->set_name(System::String(u"PlayerNarration"));
        if (m_panel0 != nullptr)
            m_PlayerNarration->transform()->set_parent(m_panel0->transform());
    }
    // No panel is up yet, so the prompt stays off until there is something to tap on.
    setAheadVisible(false);
    co_yield Wait(0.1f);

    playVoice();
    co_yield ResultGrowth_Seq();

    // A raid shows its ranking in place of the score panel, so in a raid the badge has not been
    // placed in a panel by the time of the hand-over.
    if (cMissionStartBridge::isRaid()) {
        co_yield RaidRanking_Seq();
    } else {
        co_yield Result1_Seq();
        co_yield Wait(0.1f);
    }

    if (const auto& battle = Tovrin1::GM::cBattleParam::instance(); battle != nullptr && battle->IsRankingMission()) {
        // The badge must not show over the ranking mission's panel, nor go down with panel 3. It
        // is switched on again once Result4_Seq is done, in time for the hand-over.
        if (m_TotalRank != nullptr) {
            m_TotalRank->transform()->set_parent(nullptr);
            m_TotalRank->SetActive(false);
        }
        destroyPanel3();
        co_yield Wait(0.1f);
        co_yield Result4_Seq();
        SetActiveIf(m_TotalRank, true);
    }

    Sys::cBgm::Stop(1.25f);
    co_yield Wait(1.0f);

    // A rescue raid ends here: no hand-over object, fade or caption is made for it.
    if (cMissionStartBridge::raidType() != eRaidType::RESCUE)
        co_yield ForRoulette_Seq();
    m_avail = false;
}

// Shows the score panel, waits until it is done and then for a tap, and frees the badge before the
// panel goes.
IEnumerator cDuelResultView::Result1_Seq() {
    SetActiveIf(m_panel3, false);
    const eMissionGoal type = getPanel1Type(cBattleParam::getMissionScoreDetails());
    setupPanel1(type);
    if (m_panel1 != nullptr)
        printCoolNice(m_panel1);
    // Null when the prefab or its component is missing. The wait below then falls through at once,
    // and the tap is still asked for.
    const Obj<mbResultPanel1> panel = m_panel1 != nullptr ? m_panel1->GetComponent<mbResultPanel1>() : nullptr;
    while (panel != nullptr && !panel->m_DoneAll)
        co_yield nullptr;
    setAheadVisible(true);
    // A touch released during the wait is not taken: the first test is in the frame the wait ends.
    co_yield Wait(RESULT_NEXT_WAIT_TIME);
    while (!cViewInput::TouchUp())
        co_yield nullptr;
    playSe(u"se_ui_tap_general");
    // Each panel's tap prompt answered, in the log: a run's log tells the panels a player went on from.
    PrintfConsole("cDuelResultView: score panel tapped on\n");
    // setRankObj made the badge a child of this panel. Detached here, it outlives destroyPanel1
    // and can be handed on by ForRoulette_Seq.
    if (m_TotalRank != nullptr)
        m_TotalRank->transform()->set_parent(nullptr);
    setAheadVisible(false);
    destroyPanel1();
}

// The score panel of a layout kind (getPanel1Type's): ENEMY and any other kind 1A, BOSS 1B, CONVOY 1C, SURVIVAL 1D,
// COLLECT 1E.
void cDuelResultView::setupPanel1(eMissionGoal type) {
    switch (type) {
    case eMissionGoal::BOSS:
        setupPanel1B();
        break;
    case eMissionGoal::CONVOY:
        setupPanel1C();
        break;
    case eMissionGoal::SURVIVAL:
        setupPanel1D();
        break;
    case eMissionGoal::COLLECT:
        setupPanel1E();
        break;
    default:
        setupPanel1A();
        break;
    }
}

// m_panel1 keeps the object even when the component is missing, so Result1_Seq can still destroy
// it.
Obj<mbResultPanel1> cDuelResultView::createPanel1(const std::string& prefabName) {
    m_panel1 = createPanel(prefabName);
    return m_panel1 != nullptr ? m_panel1->GetComponent<mbResultPanel1>() : nullptr;
}

// The shared end of the five layouts; panel must not be null. The types have to be listed in the
// order of the panel's lines. The line after the last type takes the total score and the next one
// the badge: layout 1A has four types, so the total is on m_ss[4] and the badge on m_ss[5].
void cDuelResultView::finishPanel1(const Obj<mbResultPanel1>& panel, std::initializer_list<EvaluationType> types) {
    int32_t i = 0;
    // This runs after the values are filled in, and hides a line again when the mission did not
    // score its type.
    for (const EvaluationType type : types)
        setRankObj_s(lineAt(panel->m_ss, i++), type);
    setRankObj(lineAt(panel->m_ss, i), lineAt(panel->m_ss, i + 1));
    // Entry 14 of the mission score array holds the mission's evaluation.
    const auto& score = Tovrin1::GM::cBattleParamSub::getMissionScore();
    setItemBonus(m_panel1, eMissionEvaluation(score[Tovrin1::GM::cBattleResult::MISSION_EVALUATION]));
}

// Fills the lines in the order the prefab has them. The list given to finishPanel1 repeats that
// order, so a moved line has to be moved in both places.
void cDuelResultView::setupPanel1A() {
    using E = EvaluationType;
    const Obj<mbResultPanel1> panel = createPanel1("ResultPanel1A");
    const auto& bp = cBattleParam::instance();
    // The prefab has been created by now. Without a battle record it stays up with its
    // placeholders, and Result1_Seq removes it after the tap as usual.
    if (panel == nullptr || bp == nullptr)
        return;
    setupPanel1_ClearTime(lineAt(panel->m_ss, 0), bp->clearTime);
    setupPanel1_Count(lineAt(panel->m_ss, 1), int64_t(Percent(bp->damagedRate)));
    setupPanel1_Count(lineAt(panel->m_ss, 2), int64_t(bp->defeatEnemyCount));
    setupPanel1_Count2(lineAt(panel->m_ss, 3).As<mbRankBarParts2>(), bp->coolActionCount, bp->niceActionCount);
    finishPanel1(panel, {E::ClearTime, E::DamagedRatio, E::KillEnemyCount, E::CoolActionCount});
}

// Three types only, so the total is on m_ss[3] and the badge on m_ss[4]. The biggest hit takes the
// place of the kills and cool actions of 1A.
void cDuelResultView::setupPanel1B() {
    using E = EvaluationType;
    const Obj<mbResultPanel1> panel = createPanel1("ResultPanel1B");
    const auto& bp = cBattleParam::instance();
    if (panel == nullptr || bp == nullptr)
        return;
    setupPanel1_ClearTime(lineAt(panel->m_ss, 0), bp->clearTime);
    setupPanel1_Count(lineAt(panel->m_ss, 1), int64_t(Percent(bp->damagedRate)));
    setupPanel1_Count(lineAt(panel->m_ss, 2), bp->maxDamage);
    finishPanel1(panel, {E::ClearTime, E::DamagedRatio, E::MaxDamageValue});
}

// Two lines are percentages, first the escorted target's damage and then the player's. Percent
// gives the whole number, and setRankObj_s puts the % sign beside it.
void cDuelResultView::setupPanel1C() {
    using E = EvaluationType;
    const Obj<mbResultPanel1> panel = createPanel1("ResultPanel1C");
    const auto& bp = cBattleParam::instance();
    if (panel == nullptr || bp == nullptr)
        return;
    setupPanel1_Count(lineAt(panel->m_ss, 0), int64_t(bp->defeatEnemyCount));
    setupPanel1_Count(lineAt(panel->m_ss, 1), int64_t(Percent(bp->targetDamagedRate)));
    setupPanel1_Count(lineAt(panel->m_ss, 2), int64_t(Percent(bp->damagedRate)));
    finishPanel1(panel, {E::KillEnemyCount, E::EscortTargetDamagedRatio, E::DamagedRatio});
}

// The distance is shown in whole metres; the "m" comes from setRankObj_s. The line with two counts
// is the third here and the fourth in 1A, and the cast to mbRankBarParts2 has to follow it.
void cDuelResultView::setupPanel1D() {
    using E = EvaluationType;
    const Obj<mbResultPanel1> panel = createPanel1("ResultPanel1D");
    const auto& bp = cBattleParam::instance();
    if (panel == nullptr || bp == nullptr)
        return;
    setupPanel1_Count(lineAt(panel->m_ss, 0), int64_t(bp->survivalDistance));
    setupPanel1_Count(lineAt(panel->m_ss, 1), int64_t(bp->defeatEnemyCount));
    setupPanel1_Count2(lineAt(panel->m_ss, 2).As<mbRankBarParts2>(), bp->coolActionCount, bp->niceActionCount);
    finishPanel1(panel, {E::SurvivalDistance, E::KillEnemyCount, E::CoolActionCount});
}

// Layout 1A without the damage line, so the later lines move up by one.
void cDuelResultView::setupPanel1E() {
    using E = EvaluationType;
    const Obj<mbResultPanel1> panel = createPanel1("ResultPanel1E");
    const auto& bp = cBattleParam::instance();
    if (panel == nullptr || bp == nullptr)
        return;
    setupPanel1_ClearTime(lineAt(panel->m_ss, 0), bp->clearTime);
    setupPanel1_Count(lineAt(panel->m_ss, 1), int64_t(bp->defeatEnemyCount));
    setupPanel1_Count2(lineAt(panel->m_ss, 2).As<mbRankBarParts2>(), bp->coolActionCount, bp->niceActionCount);
    finishPanel1(panel, {E::ClearTime, E::KillEnemyCount, E::CoolActionCount});
}

// Takes the text from the chase's speed panel, so the time reads as that panel formats it. That
// text is UTF-8 and is converted first.
void cDuelResultView::setupPanel1_ClearTime(const Obj<mbRankBarParts>& line, float time) {
    setupPanel1_Count(line, System::String::FromUTF8(Tovrin1::Chase::cSpeedProgressPanel::getTimeStr(time, 20)));
}

// The other line values pass through here or use the same maker, so the numbers of a score panel
// share one size. A null line is skipped.
void cDuelResultView::setupPanel1_Count(const Obj<mbRankBarParts>& line, const System::String& str) {
    if (line != nullptr)
        line->m_value = changeValue(line->m_value, m_genVal18, str, eOriginIs::RIGHT_MIDDLE);
}

void cDuelResultView::setupPanel1_Count(const Obj<mbRankBarParts>& line, int64_t value) {
    setupPanel1_Count(line, Num(value));
}

// For the line with two numbers, cool actions first and nice actions second. line2 is null when
// the panel has no such line.
void cDuelResultView::setupPanel1_Count2(const Obj<mbRankBarParts2>& line2, int32_t count1, int32_t count2) {
    if (line2 == nullptr)
        return;
    line2->m_value = changeValue(line2->m_value, m_genVal18, Num(count1), eOriginIs::RIGHT_MIDDLE);
    line2->m_value2 = changeValue(line2->m_value2, m_genVal18, Num(count2), eOriginIs::RIGHT_MIDDLE);
}

// Sets a line's title and unit and then its score. A line whose type the mission did not score is
// hidden at the end, whatever was written into it before.
void cDuelResultView::setRankObj_s(const Obj<mbRankBarParts>& line, EvaluationType type) {
    if (line == nullptr)
        return;
    // Title keys by evaluation type (ChainCount has none).
    constexpr const char16_t* keys[8] = {
        u"Result_ClearTime", u"Result_PlayerDamage", u"Result_CoolNum", u"Result_KillNum", u"",
        u"Result_DamageMax", u"Result_EscortDamage", u"Result_Survive"};
    // The type's value is the index into the keys, so their order has to follow the enum. A value
    // outside 0..7 gets an empty title.
    const int32_t t = int32_t(type);
    const char16_t* key = t >= 0 && t < 8 ? keys[t] : u"";
    line->m_title =
        changeText(line->m_title, 22, *key != 0 ? ViewText(key) : System::String(u""), eOriginIs::LEFT_MIDDLE);
    // Types not named here keep whatever the prefab has in m_sub.
    if (type == EvaluationType::DamagedRatio || type == EvaluationType::EscortTargetDamagedRatio)
        line->m_sub = changeText(line->m_sub, 14, System::String(u"%"), eOriginIs::LEFT_MIDDLE);
    else if (type == EvaluationType::KillEnemyCount)
        line->m_sub = changeText(line->m_sub, 14, ViewText(u"Result_Body"), eOriginIs::LEFT_MIDDLE);
    else if (type == EvaluationType::SurvivalDistance)
        line->m_sub = changeText(line->m_sub, 14, System::String(u"m"), eOriginIs::LEFT_MIDDLE);
    // The first entry of this type with a positive maximum is used: a score of 30 out of 40 shows
    // as "30" and "/40". An entry with a maximum of 0 counts as not scored.
    for (const cEvalParam& e : cBattleParam::getMissionScoreDetails()) {
        if (e.Type != type || e.MaxScore <= 0)
            continue;
        line->m_score2 = changeValue(line->m_score2, m_genVal18, Num(e.Score), eOriginIs::RIGHT_MIDDLE);
        line->m_score3 =
            changeValue(line->m_score3, m_genVal14, System::String(u"/") + Num(e.MaxScore), eOriginIs::LEFT_MIDDLE);
        // These lines show their score as numbers, so the letter mark is switched off.
        SetActiveIf(line->m_rank, false);
        return;
    }
    // Reached only when no entry matched.
    line->gameObject()->SetActive(false);
}

// Writes the total score and places the badge. The two lines are separate, and either may be
// missing without stopping the other.
void cDuelResultView::setRankObj(const Obj<mbRankBarParts>& scriptTitle, const Obj<mbRankBarParts>& script) {
    if (scriptTitle != nullptr)
        scriptTitle->m_title =
            changeText(scriptTitle->m_title, 22, ViewText(u"Result_TotalRank"), eOriginIs::LEFT_MIDDLE);
    if (script != nullptr && m_TotalRank != nullptr) {
        // The badge takes the parent, position and scale of the slot's placeholder, which is
        // destroyed. From here on m_rank and m_TotalRank are the same object, which is why the
        // badge is detached before its panel is destroyed.
        script->m_rank = changeGameObject(script->m_rank, m_TotalRank);
        m_TotalRank->SetActive(true);
    }
    // Entries without a positive maximum are left out, as in setRankObj_s. Entries of 30/40, 50/60
    // and 5/0 give 80/100.
    int64_t score = 0, max = 0;
    for (const cEvalParam& e : cBattleParam::getMissionScoreDetails())
        if (e.MaxScore > 0)
            score += e.Score, max += e.MaxScore;
    if (scriptTitle == nullptr)
        return;
    scriptTitle->m_score2 = changeValue(scriptTitle->m_score2, m_genVal18, Num(score), eOriginIs::RIGHT_MIDDLE);
    scriptTitle->m_score3 =
        changeValue(scriptTitle->m_score3, m_genVal18, System::String(u"/") + Num(max), eOriginIs::LEFT_MIDDLE);
}

// Leaves as many bonus marks on as the rank earns. C hides the whole "bonus" group, B hides marks
// 2 and 3, A hides mark 3, and S leaves them all as the prefab has them.
void cDuelResultView::setItemBonus(const GameObjectRef& panel, eMissionEvaluation rank) {
    if (panel == nullptr)
        return;
    const int32_t level = getRankIndex(rank);
    // The panel's active parts only: a mark kept switched off in the prefab stays as the prefab has it.
    const auto transforms = panel->GetComponentsInChildren<TavroEngine::Transform>();
    for (int32_t i = 0; transforms != nullptr && i < transforms->Length(); ++i) {
        const GameObjectRef o = (*transforms)[i]->gameObject();
        const std::string name = o->name().ToUTF8();
        // With the group off, its marks need no handling of their own, so the search ends here.
        if (name == "bonus" && level == 0) {
            o->SetActive(false);
            return;
        }
        if ((name == "result_itembonus2" && level <= 1) || (name == "result_itembonus3" && level <= 2))
            o->SetActive(false);
    }
}

// Swaps the four named placeholders for coloured words and multiplication marks. Layouts without a
// cool action line lack these names and are passed over.
void cDuelResultView::printCoolNice(const GameObjectRef& panel1) {
    const std::pair<const char16_t*, const char16_t*> texts[] = {
        {u"cool", u"[c#6CF0E8]Cool!"}, {u"nice", u"[c#6CF0E8]Nice!"}, {u"coolx", u"x"}, {u"nicex", u"x"}};
    const Ref<Sys::cTextObj> title = getGenTitle(18);
    for (const auto& [name, text] : texts) {
        const GameObjectRef o = Sys::cMisc::FindGameObjectIn(panel1, System::String(name));
        if (o == nullptr)
            continue;
        // Names ending in "x" are the multiplication marks, which are anchored on the right; the
        // words are anchored on the left. The names are literals of at least four letters, so the
        // index is valid.
        const bool mark = name[std::char_traits<char16_t>::length(name) - 1] == u'x';
        GameObjectRef n =
            title->GenerateObj(System::String(text), mark ? eOriginIs::RIGHT_MIDDLE : eOriginIs::LEFT_MIDDLE);
        if (n == nullptr)
            n = GameObject::Create(System::String(text));
        // The name keeps the colour tag, so the word's object is called "[c#6CF0E8]Cool!" and not
        // "Cool!".
        n->set_name(System::String(text));
        changeGameObject(o, n);
    }
}

// This panel is built in code and not from a prefab, but placed the same way as createPanel does.
// It is kept in no member: Result4_Seq holds it and destroys it.
Obj<mbResultPanel4> cDuelResultView::setupPanel4() {
    const GameObjectRef panel = GameObject::Create(System::String(u"ResultPanel4"));
    Sys::cLayout::SetPosition(panel->transform(), Sys::eLayout::CENTER, Sys::cLayout::LAYOUT_CENTER_X,
                              Sys::cLayout::LAYOUT_CENTER_Y, -100.0f);
    Sys::cLayout::SetScale(panel->transform());
    const Obj<mbResultPanel4> script = panel->AddComponent<mbResultPanel4>();
    script->SetPanel0(m_script0);
    return script;
}

IEnumerator cDuelResultView::Result4_Seq() {
    // The yield below gives the new component a frame before IsBusy is first asked.
    const Obj<mbResultPanel4> script = setupPanel4();
    GameObjectRef panel = script->gameObject();
    co_yield nullptr;
    while (script != nullptr && script->IsBusy())
        co_yield nullptr;
    setAheadVisible(false);
    Sys::cMisc::DestroyObj(panel);
}

IEnumerator cDuelResultView::RaidRanking_Seq() {
    // Without the window, its component or the raid data after the mission, the sequence ends
    // without asking for a tap, and ResultSeq goes on.
    co_yield nullptr;
    const GameObjectRef window = LoomObject(System::String(u"UI_RaidRankingWindow"));
    const Obj<UI_RaidRankingWindow> ranking =
        window != nullptr ? window->GetComponent<UI_RaidRankingWindow>() : nullptr;
    const auto after = m_EndMissionResponse != nullptr ? m_EndMissionResponse->AfterRaidData : nullptr;
    if (ranking == nullptr || after == nullptr)
        co_return;
    // Shown first: the rows it makes are laid out by the grid of an active window.
    window->SetActive(true);
    ranking->setData(*after);
    PrintfConsole("cDuelResultView: raid ranking, %lld points\n", static_cast<long long>(after->Point));
    // A tap anywhere goes on from this window, so its own button is hidden.
    SetActiveIf(Common::FindOffspring(window, System::String(u"UITemplate_CmnBtn3")), false);
    // The gain is the difference of the two totals: 1500 after and 1200 before gives "(+300)".
    // Without data from before the mission the base is 0, and the whole 1500 counts as gained.
    const int64_t before =
        m_EndMissionResponse->BeforeRaidData != nullptr ? m_EndMissionResponse->BeforeRaidData->Point : 0;
    m_AdditionScore = System::String(u"(+") + Num(after->Point - before) + System::String(u")");
    if (const GameObjectRef label = Common::FindOffspring(window, System::String(u"Label_AdditionScore")))
        if (const Obj<UILabel> l = label->GetComponent<UILabel>())
            l->set_text(m_AdditionScore);
    setAheadVisible(true);
    while (!Common::anywhereClick())
        co_yield nullptr;
    playSe(u"se_ui_tap_general");
    PrintfConsole("cDuelResultView: raid ranking tapped on\n");
    setAheadVisible(false);
}

IEnumerator cDuelResultView::ForRoulette_Seq() {
    // Everything the roulette takes over hangs under this object, which survives the scene change.
    // mbResultThrough carries the references to the fade, the badge and the caption.
    m_ForRoulette = GameObject::Create(System::String(u"ForRouletteObject"));
    TavroEngine::Object::DontDestroyOnLoad(m_ForRoulette);
    const Obj<mbResultThrough> through = m_ForRoulette->AddComponent<mbResultThrough>();

    const Ref<Sys::cFade3D> fade = MakeRef<Sys::cFade3D>();
    if (const GameObjectRef plane = fade->obj(); plane != nullptr) {
        // The depths go down in steps: panels at -100, this plane at -400, the caption at -500 and
        // the badge at -600. The plane thus lies between the panels and the two things meant to
        // stay visible with it.
        Tovrin1::Custom::Utility::set2D(plane, Sys::eLayout::CENTER, Vector3(426.5f, 320, -400), Vector3(1, 1, 1),
                                        nullptr);
        plane->transform()->set_parent(m_ForRoulette->transform());
        plane->SetActive(true);
    }
    fade->fadeSet(TavroEngine::Color(0, 0, 0, 1), 0);
    through->m_Fade = fade;

    if (m_TotalRank != nullptr) {
        m_TotalRank->SetActive(true);
        m_TotalRank->transform()->set_parent(m_ForRoulette->transform());
        Vector3 p = m_TotalRank->transform()->localPosition();
        // Only the depth changes; x and y stay as the move to the new parent left them.
        p.z = -600.0f;
        m_TotalRank->transform()->set_localPosition(p);
        // A raid hands the badge over as well, but switched off.
        if (cMissionStartBridge::isRaid())
            m_TotalRank->SetActive(false);
    }
    through->m_MissionRank = m_TotalRank;

    const GameObjectRef welcome = GameObject::Create(System::String(u"WelcomeToFairdome"));
    const Ref<Tovrin1::Common::cChaseDuelAtlas> atlas = Tovrin1::Common::cChaseDuelAtlas::instance();
    // When the atlas has no such sprite, an empty object of the same name stands in, so the
    // placing and scaling below have something to work on.
    GameObjectRef caption = atlas != nullptr && atlas->GetInfo("welcome_cutin") != nullptr
                                ? atlas->GenerateObj(std::string("welcome_cutin"), eOriginIs::CENTER, 0.0f, 0.0f, false)
                                : GameObject::Create(System::String(u"welcome_cutin"));
    // The caption starts at scale 0 and stays invisible until the loop at the end opens it.
    Tovrin1::Custom::Utility::set2D(caption, Sys::eLayout::CENTER, Vector3(426.5f, 220, -500), Vector3(0, 0, 0),
                                    welcome);
    Sys::cLayout::SetScale(welcome->transform());
    welcome->transform()->set_parent(m_ForRoulette->transform());
    through->m_Caption = caption;

    fade->fadeStart(TavroEngine::Color(0, 0, 0, 1), 1.0f, 0.25f);
    // The caption and its sound wait until the fade is over.
    while (fade->isFadeExec())
        co_yield nullptr;

    playSe(u"se_sys_roulette_welcome");
    m_CaptionTime = 0;
    while (true) {
        // Opens the caption vertically from 0 to full height in 0.125 seconds. At 60 frames a
        // second the first step gives a height of about 0.13, and the eighth reaches the end. The
        // min stops the time at exactly 0.125, so the last height is exactly 1 even after a long
        // frame.
        m_CaptionTime = std::min(m_CaptionTime + TavroEngine::Time::deltaTime(), 0.125f);
        if (caption != nullptr)
            caption->transform()->set_localScale(Vector3(1, m_CaptionTime / 0.125f, 1));
        // Tested after the scale is written, so the full height is set before the loop ends.
        if (m_CaptionTime >= 0.125f)
            break;
        co_yield nullptr;
    }
    // One more frame with the caption fully open before ResultSeq reports the end.
    co_yield nullptr;
}

IEnumerator cDuelResultView::ResultSeqAfter(GameObjectRef back_window) {
    // Unlike the panels before the roulette, the treasure panel asks for no tap here and stays up
    // when the sequence ends; Destroy removes it.
    m_avail = true;
    co_yield ResultTreasure_Seq(back_window);
    co_yield nullptr;
    m_avail = false;
}

// ---- growth and rewards

void cDuelResultView::setupPanel2_ExpReward(const Obj<mbPanel2Parts>& line) {
    // Used by both the growth panel and the reward panel.
    if (line == nullptr)
        return;
    line->m_title = changeText(line->m_title, 22, ViewText(u"Result_Exp"), eOriginIs::LEFT_MIDDLE);
    line->m_value = changeValue(line->m_value, m_genVal, Num(Tovrin1::GM::cBattleParam::getMissionAddExp()), eOriginIs::RIGHT_MIDDLE);
    const gv* g = gv::Instance();
    // The player's own icon needs the session, its user and that user's icon; if one of them is
    // missing, the general user icon is drawn.
    const GameObjectRef icon =
        g != nullptr && g->My != nullptr && g->My->UserIcon != nullptr
            ? Sys::cIconManager::GenerateObj(g->My->UserIcon->AssetName().value_or(""), eOriginIs::CENTER)
            : Sys::cIconManager::GenerateObj(Sys::eIcon::USERICON, 1, eOriginIs::CENTER);
    if (icon != nullptr && line->m_item != nullptr)
        Sys::cMisc::SetChild(icon, 0, 0, 0, line->m_item);
}

void cDuelResultView::setupPanel2_KorReward(const Obj<mbPanel2Parts>& line) {
    if (line == nullptr)
        return;
    line->m_title = changeText(line->m_title, 22, ViewText(u"Result_Kor"), eOriginIs::LEFT_MIDDLE);
    // A response, when there is one, is the source of the amount; otherwise the battle record is.
    const int64_t kor = m_EndMissionResponse != nullptr ? m_EndMissionResponse->AddKor : Tovrin1::GM::cBattleParam::getMissionAddKor();
    line->m_value = changeValue(line->m_value, m_genVal, Num(kor), eOriginIs::RIGHT_MIDDLE);
}

namespace {
// CreateRewardIcon is a hook that may be unset. An empty object then takes the icon's place, so
// the callers lay out their lines in the same way.
GameObjectRef RewardIcon(const cRewardItem& item) {
    if (cDuelResultView::CreateRewardIcon)
        return cDuelResultView::CreateRewardIcon(item);
    return GameObject::Create(System::String(u"RewardItem"));
}
} // namespace

void cDuelResultView::setupPanel2_ItemReward(const Obj<mbPanel2Parts>& line) {
    if (line == nullptr)
        return;
    line->m_title = changeText(line->m_title, 22, ViewText(u"Result_FirstReward"), eOriginIs::LEFT_MIDDLE);
    // The mission's own record: after a roulette restart it is the restarted mission's, cleared once by then.
    const auto& mission = Tovrin1::GM::cMissionData::instance();
    const auto& row = mission != nullptr ? mission->row : nullptr;
    const auto& reward = row != nullptr ? row->RecommendFromFirstReward : nullptr;
    // The line needs three things: no response held by the view, a first reward on the mission's
    // row, and the consent of ShowsFirstReward, which weighs the clear count, a restart and the
    // item type. Otherwise the line is hidden at the end.
    if (m_EndMissionResponse == nullptr && reward != nullptr &&
        ShowsFirstReward(int32_t(row->ClearCount), cRouletteRestart::isRestart(), int32_t(reward->ItemType))) {
        const cRewardItemPtr entry = cMissionEndBridge::Equipment2RewardItem(reward->AssetName(), reward->Rarity, 1,
                                                                             reward->Count, reward->IconBackground);
        // If no entry or icon can be made, the line still stays on, with its title alone.
        if (entry != nullptr)
            if (const GameObjectRef icon = RewardIcon(*entry); icon != nullptr && line->m_item != nullptr)
                Sys::cMisc::SetChild(icon, -298, 19, -10, line->m_item);
        return;
    }
    line->gameObject()->SetActive(false);
}

// The line starts hidden and comes back only if there is a list of drops. ResultTreasure_Seq reads
// this state afterwards to place the line.
void cDuelResultView::setupPanel2_RareDrop(const Obj<mbPanel2Parts>& line) {
    if (line == nullptr)
        return;
    line->m_title = changeText(line->m_title, 22, ViewText(u"Result_DefiniteRareDrop"), eOriginIs::LEFT_MIDDLE);
    line->gameObject()->SetActive(false);
    // The list comes from the response when there is one, and otherwise from the mission's end
    // data.
    const auto drops = m_EndMissionResponse != nullptr
                           ? cMissionEndBridge::extractDefiniteReward(m_EndMissionResponse.get())
                           : cMissionEndBridge::getDefiniteReward();
    // Only a missing list hides the line; an empty one leaves the title showing without icons.
    if (drops == nullptr)
        return;
    line->gameObject()->SetActive(true);
    const std::vector<cRewardItemPtr> merged = MergeDrops(*drops);
    // k is the place in the row. An icon that could not be made leaves its place empty, and the
    // later ones do not move up.
    for (int32_t k = 0; k < int32_t(merged.size()); ++k) {
        const GameObjectRef icon = RewardIcon(*merged[size_t(k)]);
        if (icon == nullptr || line->m_item == nullptr)
            continue;
        const Vector3 p = RareDropPosition(k);
        Sys::cMisc::SetChild(icon, p.x, p.y, p.z, line->m_item);
    }
}

// gem has to be a real one: setupOrbiumRows passes on only those with an id other than 0. The id
// selects the icon.
void cDuelResultView::setupPanel3_Orbium(const Obj<mbPanel3Parts>& row, const Tovrin1::GM::cOrbium& gem) {
    if (row == nullptr)
        return;
    row->m_Icon = changeGameObject(row->m_Icon,
                                   Sys::cIconManager::GenerateObj(Sys::eIcon::ORBIUM, gem.getID(), eOriginIs::CENTER));
    row->m_QvName =
        changeText(row->m_QvName, 22, System::String::FromUTF8(gem.getName()), eOriginIs::LEFT_MIDDLE);
}

void cDuelResultView::setupOrbiumExp(const Obj<mbRankBarParts>& line) {
    if (line == nullptr)
        return;
    line->m_title = changeText(line->m_title, 22, ViewText(u"Result_OrbiumExp"), eOriginIs::LEFT_MIDDLE);
    line->m_value = changeValue(line->m_value, m_genVal, Num(Tovrin1::GM::cBattleParam::getMissionAddOrbiumExp()), eOriginIs::RIGHT_MIDDLE);
}

// One row for each pit of the current weapon; the rest are hidden. With five rows and three pits,
// the second one empty, rows 0 and 2 show and rows 1, 3 and 4 go off. Without a weapon all rows go
// off.
void cDuelResultView::setupOrbiumRows(const Ref<System::Array<Obj<mbPanel3Parts>>>& rows) {
    const auto wealth = Tovrin1::GM::cPlayerWealth::Instance();
    const auto weapon = wealth != nullptr ? wealth->CurrentWeapon : nullptr;
    for (int32_t j = 0; rows != nullptr && j < rows->Length(); ++j) {
        const Obj<mbPanel3Parts> row = (*rows)[j];
        if (row == nullptr)
            continue;
        // The pit count is checked before getOrbium, so a panel with more rows than pits does not
        // ask for a pit the weapon lacks.
        const auto gem = weapon != nullptr && j < weapon->getMaxPitNumber() ? weapon->getOrbium(j) : nullptr;
        if (gem != nullptr && gem->getID() != 0)
            setupPanel3_Orbium(row, *gem);
        else
            row->gameObject()->SetActive(false);
    }
}

// The first panel of the run. Without its component the filling and the wait are skipped, but the
// tap is still asked for.
IEnumerator cDuelResultView::ResultGrowth_Seq() {
    m_Growth = createPanel("ResultGrowth");
    const Obj<mbResultGrowth> growth = m_Growth != nullptr ? m_Growth->GetComponent<mbResultGrowth>() : nullptr;
    if (growth != nullptr) {
        setupPanel2_ExpReward(growth->m_PlayerExp);
        setupOrbiumExp(growth->m_OrbiumExp);
        setupOrbiumRows(growth->m_Orbiums);
        while (!growth->m_DoneAll)
            co_yield nullptr;
        // A touch that cut the panel's animation short gets the tap sound too.
        if (growth->m_Skipped)
            playSe(u"se_ui_tap_general");
    }
    setAheadVisible(true);
    // The tap is first tested a frame later, so the touch that ended the animation does not also
    // close the panel.
    co_yield nullptr;
    while (!cViewInput::TouchUp())
        co_yield nullptr;
    playSe(u"se_ui_tap_general");
    PrintfConsole("cDuelResultView: growth panel tapped on\n");
    setAheadVisible(false);
    Sys::cMisc::DestroyObj(m_Growth);
    co_yield nullptr;
}

IEnumerator cDuelResultView::ResultTreasure_Seq(GameObjectRef back_window) {
    m_Treasure = createPanel("ResultTreasure");
    // createPanel placed the panel for the whole screen. Inside the window its scale and position
    // are set anew, after the change of parent because they are local to it. Without a window it
    // keeps createPanel's place.
    if (m_Treasure != nullptr && back_window != nullptr) {
        m_Treasure->transform()->set_parent(back_window->transform());
        m_Treasure->transform()->set_localScale(Vector3(1, 1, 1));
        m_Treasure->transform()->set_localPosition(Vector3(0, -100, -10));
    }
    const Obj<mbResultTreasure> treasure =
        m_Treasure != nullptr ? m_Treasure->GetComponent<mbResultTreasure>() : nullptr;
    if (treasure != nullptr) {
        setupPanel2_ItemReward(treasure->m_FirstTreasure);
        setupPanel2_KorReward(treasure->m_Kor);
        setupPanel2_RareDrop(treasure->m_RareDrop);
        // With the first-reward line hidden, the rare drop line moves to y = 38 to fill the gap.
        // Both lines have to be set up before this, because their setup decides what is shown.
        // activeSelf reads the line's own switch, so a hidden parent does not change the answer.
        if (treasure->m_RareDrop != nullptr && treasure->m_FirstTreasure != nullptr &&
            treasure->m_RareDrop->gameObject()->activeSelf() &&
            !treasure->m_FirstTreasure->gameObject()->activeSelf()) {
            Vector3 p = treasure->m_RareDrop->transform()->localPosition();
            p.y = 38;
            treasure->m_RareDrop->transform()->set_localPosition(p);
        }
    }
    co_yield nullptr;
}

// The rewards and the total on one panel. setRankObj moves the badge in here, so Result2_Seq has
// to take it out again.
void cDuelResultView::setupPanel2() {
    m_panel2 = createPanel("ResultPanel2");
    const Obj<mbResultPanel2> panel = m_panel2 != nullptr ? m_panel2->GetComponent<mbResultPanel2>() : nullptr;
    if (panel == nullptr)
        return;
    setupPanel2_ItemReward(panel->m_s1);
    setupPanel2_KorReward(panel->m_s2);
    setupPanel2_ExpReward(panel->m_s3);
    setRankObj(lineAt(panel->m_ss, 0), lineAt(panel->m_ss, 1));
}

IEnumerator cDuelResultView::Result2_Seq() {
    setupPanel2();
    const Obj<mbResultPanel2> panel = m_panel2 != nullptr ? m_panel2->GetComponent<mbResultPanel2>() : nullptr;
    while (panel != nullptr && !panel->m_DoneAll)
        co_yield nullptr;
    setAheadVisible(true);
    while (!cViewInput::TouchUp())
        co_yield nullptr;
    playSe(u"se_ui_tap_general");
    PrintfConsole("cDuelResultView: reward panel tapped on\n");
    setAheadVisible(false);
    // Detached so that it survives destroyPanel2, and hidden so that it does not hang on the
    // screen without a panel.
    if (m_TotalRank != nullptr) {
        m_TotalRank->transform()->set_parent(nullptr);
        m_TotalRank->SetActive(false);
    }
    destroyPanel2();
}

// The first line is the orbium experience, the second the total score and the third the badge's
// slot.
void cDuelResultView::setupPanel3() {
    m_panel3 = createPanel("ResultPanel3");
    const Obj<mbResultPanel3> panel = m_panel3 != nullptr ? m_panel3->GetComponent<mbResultPanel3>() : nullptr;
    if (panel == nullptr)
        return;
    setupOrbiumExp(lineAt(panel->m_ss, 0));
    setupOrbiumRows(panel->m_qv);
    setRankObj(lineAt(panel->m_ss, 1), lineAt(panel->m_ss, 2));
}

// Leaves panel 3 standing after the tap: Result1_Seq hides it, and destroyPanel3 removes it.
IEnumerator cDuelResultView::Result3_Seq() {
    setupPanel3();
    const Obj<mbResultPanel3> panel = m_panel3 != nullptr ? m_panel3->GetComponent<mbResultPanel3>() : nullptr;
    while (panel != nullptr && !panel->m_DoneAll)
        co_yield nullptr;
    setAheadVisible(true);
    while (!cViewInput::TouchUp())
        co_yield nullptr;
    playSe(u"se_ui_tap_general");
    PrintfConsole("cDuelResultView: orbium panel tapped on\n");
    // The rows are told to stop their looping sounds here because the panel is not destroyed at
    // this point.
    if (panel != nullptr && panel->m_qv != nullptr)
        for (int32_t i = 0; i < panel->m_qv->Length(); ++i)
            if ((*panel->m_qv)[i] != nullptr)
                (*panel->m_qv)[i]->StopLoopSe();
    setAheadVisible(false);
}

// Registers the class under its script namespace and assembly name. The empty body adds nothing
// further to the registration.
TAVRO_REGISTER_SCRIPT_CLASS(cDuelResultView, "Tovrin1.Duel", "Tovrin1.dll") {}

} // namespace Tovrin1::Duel
