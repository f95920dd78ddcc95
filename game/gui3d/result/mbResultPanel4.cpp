/*
 * Shows the event ranking result as pages inside one window: first the score and rank page, then
 * one page per reward, each brought up by a tap. Start copies the mission reply into fields,
 * begins loading the reward icons and builds the window with the first page. Update then holds
 * back input until the opening wait is over and the icons are loaded, and swaps pages until it
 * sets m_DoneAll. The page builders read only fields, so those must be filled before a builder is
 * called.
 */
#include "game/gui3d/result/mbResultPanel4.h"

#include "engine/script/api/Color.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/data/model/EventRows.h"
#include "game/data/session/gv.h"
#include "game/duel/Common.h"
#include "game/gui3d/common/cCommonAtlas.h"
#include "game/gui3d/common/cCommonWindow.h"
#include "game/gui3d/parts/mbAudioStore.h"
#include "game/gui3d/result/mbResultPanels.h"
#include "game/mission/cMissionEndBridge.h"
#include "game/model/cBattleParam.h"
#include "game/network/MissionResponses.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cIconManager.h"
#include "game/sys/cInput.h"
#include "game/sys/cTextObj.h"
#include "game/uikit/Localization.h"

using TavroEngine::GameObject;
using TavroEngine::Vector3;
using Tovrin1::Sys::cIconManager;
using Tovrin1_Debug::cDebugSetting;

TAVRO_REGISTER_SCRIPT_CLASS(mbResultPanel4, "", "Tovrin1.dll") {}

namespace {

System::String L(const char16_t* key) { return Localization::Get(System::String(key)); }

// Composite formatting of a localised format; a text that is no valid format shows as it is rather than failing
// the page.
template <class... A> System::String Fmt(const System::String& format, const A&... args) {
    try {
        return System::String::Format(format, args...);
    } catch (const System::Exception&) {
        return format;
    }
}

// A null text counts as empty, so callers need only one check.
std::string Utf8(const NString& text) { return text.value_or(std::string()); }

// Leaves the position alone, for objects that were given their place when generated; AttachAt is
// for those placed afterwards. Both skip a null child, so an element that could not be made is
// simply absent, but `top` must exist.
void AttachKeepingPose(const Obj<GameObject>& child, const Obj<GameObject>& top) {
    if (child == nullptr)
        return;
    child->transform()->set_parent(top->transform());
    child->transform()->set_localScale(Vector3(1, 1, 1));
}

void AttachAt(const Obj<GameObject>& child, const Obj<GameObject>& top, Vector3 local) {
    if (child == nullptr)
        return;
    child->transform()->set_parent(top->transform());
    child->transform()->set_localPosition(local);
    child->transform()->set_localScale(Vector3(1, 1, 1));
}

Obj<GameObject> NewChild(const char16_t* name, const Obj<GameObject>& top) {
    Obj<GameObject> obj = GameObject::Create(name);
    AttachAt(obj, top, Vector3(0, 0, 0));
    return obj;
}

// Decides whether Start reads the mission reply at all. When false, the banner, scores and reward
// count keep the values they had before.
bool RankingFlow() {
    const gv* values = gv::Instance();
    return cDebugSetting::isQRTMenu() && values != nullptr && values->EventInfoData != nullptr &&
           values->EventInfoData->IsRanking;
}

} // namespace

// A smaller number is the better rank: 120 to 95 reads as up by 25, 95 to 120 as down by 25. The
// result is empty for an unchanged rank or when there was no earlier one, and setupPanel1 then
// draws no text.
System::String mbResultPanel4::RankChangeText(int64_t prevRank, int64_t nowRank) {
    if (prevRank <= 0 || prevRank == nowRank)
        return System::String(u"");
    if (prevRank > nowRank)
        return Fmt(L(u"Ranking_Result_Up"), prevRank - nowRank);
    return Fmt(L(u"Ranking_Result_Down"), nowRank - prevRank);
}

void mbResultPanel4::Start() {
    m_DoneAll = false;
    m_WaitTime = WAIT_TIME;
    m_ShowAhead = false;
    m_Pages = 0;
    if (RankingFlow()) {
        m_BannerId = Tovrin1::GM::cBattleParam::GetEventBannerId();
        if (const auto& res = cMissionEndBridge::endMissionRes) {
            m_RankPoint = res->EventMissionGetScore;
            m_TotalRankPoint = res->AfterEventScore;
            m_PrevRank = res->BeforeEventRank;
            m_NowRank = res->AfterEventRank;
            m_BonusTime = res->IsBonusTime;
            // The count must be known before the check below, which decides whether Update has
            // icons to wait for.
            m_RewardCount = res->EventCommonRewards != nullptr ? int32_t(res->EventCommonRewards->size()) : 0;
        }
    }
    if (m_RewardCount < 1) {
        // With nothing to load the flag is set at once; otherwise Update would never get past its
        // icon check.
        m_IconLoaded = true;
    } else {
        m_IconLoaded = false;
        StartCoroutine(loadIcon());
    }
    // The banner id has to be read before this call, and the first page needs the window it makes.
    setup();
    m_Panel1 = setupPanel1(m_Window);
}

IEnumerator mbResultPanel4::loadIcon() {
    if (cDebugSetting::isQRTMenu()) {
        const auto& res = cMissionEndBridge::endMissionRes;
        // All icons of all rewards are requested up front, before the polling starts, so that
        // turning pages later needs no further wait.
        if (res != nullptr && res->EventCommonRewards != nullptr)
            for (const auto& reward : *res->EventCommonRewards)
                for (const auto& info : reward.EventRewardInformationDataList)
                    if (!Utf8(info.AssetName).empty())
                        cIconManager::RegistLoad(Utf8(info.AssetName));
    } else {
        cIconManager::RegistLoad(m_RewardIcon.ToUTF8());
    }
    // Asks the manager as a whole rather than for single icons, so the flag is set only once it
    // reports no loading.
    while (cIconManager::IsLoading())
        co_yield nullptr;
    m_IconLoaded = true;
}

void mbResultPanel4::setup() {
    m_Window = genWindow(TavroEngine::Rect(0, 0, 1279.5f, 512), gameObject());
    const Obj<GameObject> banner = cIconManager::GenerateObj(Tovrin1::Sys::eIcon::EVENT_BANNERS, m_BannerId,
                                                             eOriginIs::CENTER);
    AttachAt(banner, m_Window, Vector3(0, 163, 0));
}

mbResultPanel4::GameObjectRef mbResultPanel4::genWindow(TavroEngine::Rect r, const GameObjectRef& top) {
    Obj<GameObject> window = NewChild(u"Window", top);
    const Ref<Tovrin1::Common::cChaseDuelAtlas> atlas = Tovrin1::Common::cChaseDuelAtlas::instance();
    // Without the atlas the window stays an empty object, not null, so the pages can still be
    // attached to it.
    if (atlas == nullptr || atlas->script() == nullptr)
        return window;
    const auto topInfo = atlas->GetInfo("result_win1");
    const auto bottomInfo = atlas->GetInfo("result_win3");
    const float h1 = topInfo != nullptr ? float(topInfo->texHei) : 0;
    const float h3 = bottomInfo != nullptr ? float(bottomInfo->texHei) : 0;
    const TavroEngine::Color white(1, 1, 1, 1);
    // Stacks a top, a stretched middle and a bottom piece around the rectangle's centre. With a
    // height of 512 and end pieces of 64, the top sits at y + 224, the middle is 384 high and the
    // bottom sits at y - 224, so the edges meet at y + 192 and y - 192. A piece the atlas does not
    // know counts as height 0 and is left out.
    const struct {
        const char* name;
        float y, hei;
    } pieces[] = {{"result_win1", r.y() + (r.height() - h1) * 0.5f, h1},
                  {"result_win2", r.y(), r.height() - h1 - h3},
                  {"result_win3", r.y() - (r.height() - h3) * 0.5f, h3}};
    for (const auto& piece : pieces) {
        if (atlas->GetInfo(piece.name) == nullptr)
            continue;
        AttachKeepingPose(atlas->GenerateObj(std::string(piece.name), white, Vector3(r.x(), piece.y, 1),
                                             eOriginIs::CENTER, r.width(), piece.hei, true),
                          window);
    }
    return window;
}

mbResultPanel4::GameObjectRef mbResultPanel4::genLine(float x, float y, float w, const GameObjectRef& top) {
    const Obj<GameObject> line = MakeRef<Tovrin1::Common::cCommonLine>()->generateObj(Tovrin1::Common::eLineKind::ONE, w, eOriginIs::CENTER);
    AttachAt(line, top, Vector3(x, y, 0));
    return line;
}

// x and y place the point named by `origin`: with RIGHT_MIDDLE the text ends at x, with
// LEFT_MIDDLE it starts there.
mbResultPanel4::GameObjectRef mbResultPanel4::genString(int32_t size, float x, float y, const System::String& str,
                                                        eOriginIs origin, const GameObjectRef& top) {
    Tovrin1::Sys::cTextObjParam param;
    param.fontSize = size;
    Ref<Tovrin1::Sys::cTextObj> text = MakeRef<Tovrin1::Sys::cTextObj>(param);
    const Obj<GameObject> obj = text->GenerateObj(str, origin);
    AttachAt(obj, top, Vector3(x, y, 0));
    return obj;
}

// The answer is null when the atlas or the named piece is missing, so a caller that attaches
// something to the piece has to check it first.
mbResultPanel4::GameObjectRef mbResultPanel4::genPiece(const char* name, Vector3 centre, const GameObjectRef& top) {
    const Ref<Tovrin1::Common::cChaseDuelAtlas> atlas = Tovrin1::Common::cChaseDuelAtlas::instance();
    if (atlas == nullptr || atlas->script() == nullptr || atlas->GetInfo(name) == nullptr)
        return nullptr;
    const Obj<GameObject> piece =
        atlas->GenerateObj(std::string(name), TavroEngine::Color(1, 1, 1, 1), centre, eOriginIs::CENTER, 0.0f, 0.0f, false);
    AttachKeepingPose(piece, top);
    return piece;
}

mbResultPanel4::GameObjectRef mbResultPanel4::setupPanel1(const GameObjectRef& win) {
    Obj<GameObject> page = NewChild(u"Panel1", win);
    // Only the number is left open here, so one format serves both scores: 1500 becomes "1500 "
    // followed by the localised unit.
    const System::String pts = System::String(u"{0} ") + L(u"Ranking_Result_Pts");
    const System::String unit = L(u"Ranking_Result_Unit");
    // The lines are 600 wide and centred, so they run from -300 to 300, the same edges the labels
    // on the left and the scores on the right align to.
    for (float y : {16.0f, -80.0f, -176.0f})
        genLine(0, y, 600, page);
    genPiece("arrow_gold", Vector3(0, -194, 0.5f), page);
    genString(22, -300, 32, L(u"Ranking_Result_Point"), eOriginIs::LEFT_MIDDLE, page);
    genString(24, 300, 0, Fmt(pts, m_RankPoint), eOriginIs::RIGHT_MIDDLE, page);
    genString(22, -300, -64, L(u"Ranking_Result_Total"), eOriginIs::LEFT_MIDDLE, page);
    genString(24, 300, -96, Fmt(pts, m_TotalRankPoint), eOriginIs::RIGHT_MIDDLE, page);
    genString(22, -300, -160, L(u"Ranking_Result_Rank"), eOriginIs::LEFT_MIDDLE, page);
    // An earlier rank of 0 or less means there was none and shows as "--". It is turned into text
    // first, so the same format with the unit takes either form.
    const System::String prev = m_PrevRank <= 0 ? System::String(u"--") : System::String::Format(u"{0}", m_PrevRank);
    genString(24, -32, -192, Fmt(System::String(u"{0} ") + unit, prev), eOriginIs::RIGHT_MIDDLE, page);
    genString(32, 160, -192, System::String::Format(u"{0}", m_NowRank), eOriginIs::RIGHT_MIDDLE, page);
    genString(24, 176, -192, unit, eOriginIs::LEFT_MIDDLE, page);
    const System::String change = RankChangeText(m_PrevRank, m_NowRank);
    if (change.Length() > 0)
        genString(24, 364, -192, change, eOriginIs::RIGHT_MIDDLE, page);
    if (m_BonusTime) {
        const Obj<GameObject> badge = genPiece("bonus_r_orange", Vector3(50, 36, 0.5f), page);
        // The label hangs on the badge, and AttachAt does not check its parent, so without a badge
        // the text is left out too.
        if (badge != nullptr)
            genString(18, 50, 36, L(u"Ranking_Result_BonusTime"), eOriginIs::CENTER, badge);
    }
    // Nothing fills the boost above 1 yet; the badge is ready for when the reply carries it.
    if (m_Boost > 1) {
        const Obj<GameObject> badge = genPiece("bonus_r_blue", Vector3(230, 36, 0.5f), page);
        if (badge != nullptr)
            genString(18, 230, 36, Fmt(L(u"Ranking_Result_BoostRate"), m_Boost), eOriginIs::CENTER, badge);
    }
    return page;
}

// Shows the reward fields as Update last set them, so it has to be called after they change and
// once the icons are loaded.
mbResultPanel4::GameObjectRef mbResultPanel4::setupPanel2(const GameObjectRef& win) {
    Obj<GameObject> page = NewChild(u"Panel2", win);
    const Obj<GameObject> icon = cIconManager::GenerateObj(m_RewardIcon.ToUTF8(), "RewardIcon", eOriginIs::CENTER);
    AttachAt(icon, page, Vector3(0, -80, 0));
    genLine(0, 32, 600, page);
    genString(22, 0, 48, L(u"Ranking_Result_Total"), eOriginIs::CENTER, page);
    // The number ends at -8 and its unit starts at 8, which keeps the gap at 16 however many
    // digits there are.
    genString(32, -8, 0, System::String::Format(u"{0}", m_RewardPoint), eOriginIs::RIGHT_MIDDLE, page);
    genString(24, 8, 0, L(u"Ranking_Result_RewardPoint"), eOriginIs::LEFT_MIDDLE, page);
    genString(24, 0, -160, Fmt(L(u"Ranking_Result_RewardGet"), m_RewardName, m_RewardNum), eOriginIs::CENTER, page);
    genString(20, 0, -192, L(u"Ranking_Result_Present"), eOriginIs::CENTER, page);
    return page;
}

void mbResultPanel4::Update() {
    if (m_DoneAll)
        return;
    // The wait applies once, before the first tap; turning a page does not restart it. Taps made
    // during it or while icons load are not read.
    if (m_WaitTime > 0) {
        m_WaitTime -= TavroEngine::Time::deltaTime();
        return;
    }
    if (!m_IconLoaded)
        return;
    // Runs once, on the first frame in which a tap can count.
    if (!m_ShowAhead) {
        if (m_Panel0 != nullptr)
            m_Panel0->setAheadVisible(true);
        m_ShowAhead = true;
    }
    if (!Tovrin1::Sys::cInput::GetTouchUp())
        return;
    if (Tovrin1::Duel::Common::AudioStore != nullptr)
        Tovrin1::Duel::Common::AudioStore->playOneShot(u"se_ui_tap_general");
    // k is the number of pages already turned. With 2 rewards, taps at k = 0 and k = 1 show the
    // rewards with index 0 and 1, and the tap at k = 2 finishes. With none, the first tap
    // finishes. The last page is not removed here.
    const int32_t k = m_Pages;
    ++m_Pages;
    if (k >= m_RewardCount) {
        m_DoneAll = true;
        return;
    }
    // The first tap removes the score page, later ones the previous reward page. Clearing the
    // fields keeps a destroyed page from being destroyed again.
    for (GameObjectRef* page : {&m_Panel1, &m_Panel2}) {
        if (*page != nullptr)
            TavroEngine::Object::Destroy(*page);
        *page = nullptr;
    }
    if (cDebugSetting::isQRTMenu()) {
        const auto& res = cMissionEndBridge::endMissionRes;
        // The reply is read afresh on each tap, so its size is checked again before indexing.
        // m_Pages has already been raised, which makes m_Pages - 1 the current reward.
        if (res != nullptr && res->EventCommonRewards != nullptr &&
            int32_t(res->EventCommonRewards->size()) >= m_Pages) {
            const auto& reward = (*res->EventCommonRewards)[size_t(m_Pages - 1)];
            m_RewardPoint = reward.EventRewardThreshold;
            if (!reward.EventRewardInformationDataList.empty()) {
                // A reward may list several items; the page shows the first. Its name is a
                // localisation key, looked up here.
                const auto& info = reward.EventRewardInformationDataList.front();
                m_RewardIcon = System::String::FromUTF8(Utf8(info.AssetName));
                m_RewardName = Localization::Get(System::String::FromUTF8(Utf8(info.Name)));
                m_RewardNum = info.Count;
            }
        }
    }
    m_Panel2 = setupPanel2(m_Window);
}
