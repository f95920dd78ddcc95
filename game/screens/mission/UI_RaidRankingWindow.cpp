/*
 * Lists the helpers of a raid in rank order and the player's own result in a separate row. The
 * window's setData empties both parents, builds a RescueUser for the player from the session
 * profile and the raid's own figures, and sends it through the same row code as the helpers, told
 * apart by isMyUser. Confirming hides and empties the window but keeps the object and its handler,
 * so a later setData can fill it again.
 */
#include "game/screens/mission/UI_RaidRankingWindow.h"

#include "engine/script/api/Transform.h"
#include "game/data/session/gv.h"
#include "game/data/util/GameObjectUtils.h"
#include "game/menu/widgets/LinkedWidgets.h"
#include "game/screens/mission/MissionScreenKit.h"
#include "game/screens/mission/UI_Mission_RaidHistory.h"
#include "game/sys/AssetBundleHelper.h"
#include "game/uikit/LoomUtils.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UIWidget.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>

using System::String;
using TavroEngine::GameObject;
using Tovrin1::Model::RaidBase;
using namespace MissionScreenKit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_RaidHistoryRankingItem, "", "Tovrin1.dll") {
    using I = UI_RaidHistoryRankingItem;
    klass.Fields<&I::userIcon, &I::ranking, &I::helpPoint, &I::userLevel, &I::userName>();
}
TAVRO_REGISTER_SCRIPT_CLASS(UI_RaidRankingWindow, "", "Tovrin1.dll") {
    using W = UI_RaidRankingWindow;
    klass.Fields<&W::helperValue, &W::parentRanking, &W::parentMyRanking>();
    klass.Method<&W::onClick_Confirm>();
}
// ---- helper ranking ----

Obj<GameObject> UI_RaidHistoryRankingItem::create(const Obj<GameObject>& target, const Obj<GameObject>& parent,
                                                  const RescueUser& user, bool isMyUser) {
    const Obj<GameObject> go = PrefabFactory::create(String(u"Prefabs/UI/UI_RaidHistoryRankingItem"),
                                                     String(u"UI_RaidHistoryRankingItem"), parent, true);
    const Obj<UI_RaidHistoryRankingItem> item = go->GetComponent<UI_RaidHistoryRankingItem>();
    item->setData(user, isMyUser);
    item->Target = target;
    item->Parent = parent;
    return go;
}

void UI_RaidHistoryRankingItem::setData(const RescueUser& user, bool isMyUser) {
    // Without a helper instance the icon is left as the prefab has it, and the texts below are
    // still set.
    if (const Obj<AssetBundleHelper> helper = AssetBundleHelper::Instance(); helper != nullptr)
        helper->loadIcon(userIcon, user.AssetName().value_or(std::string()));
    SetLabel(userLevel, String::Format(L("Label_RaidHistory_Ranking_UserLevel"), Num(user.Level)));
    SetLabel(userName, user.Name ? String::FromUTF8(*user.Name) : String::Empty());
    SetLabel(helpPoint, String::Format(L("Label_RaidHistory_HelpPointValue"), Num(user.Point)));
    // The rank text is joined from keys. The body is the text of its key, with formatArg put in
    // when formatted is set, and a prefix, if there is one, goes directly in front without a
    // separator.
    const RaidRules::RankParts parts = RaidRules::RankPartsFor(user.PointRanking, user.RankingDiff);
    const String body =
        parts.formatted ? String::Format(L(parts.key), String::FromUTF8(parts.formatArg)) : L(parts.key);
    SetLabel(ranking, parts.prefixKey.empty() ? body : L(parts.prefixKey) + body);
    const bool blink = RaidRules::RankBlinks(isMyUser, user.PointRanking);
    // The blinks are the labels' own LinkedTweenAlpha_Child components.
    SwitchLinkedAlpha(Obj<UIRect>(ranking.Get()), blink, u"Blink", 1.0f, 0.2f, 0.5f);
    SwitchLinkedAlpha(Obj<UIRect>(helpPoint.Get()), blink, u"Blink", 1.0f, 0.2f, 0.5f);
}

Obj<GameObject> UI_RaidRankingWindow::create(const Obj<GameObject>& parent, const RaidBase& raidData,
                                             CloseEventHandler closeEventHandler) {
    const Obj<GameObject> go = PrefabFactory::create(String(u"Prefabs/UI/UI_RaidRankingWindow"),
                                                     String(u"UI_RaidRankingWindow"), parent, true);
    const Obj<UI_RaidRankingWindow> window = go->GetComponent<UI_RaidRankingWindow>();
    window->setData(raidData);
    window->Handler = std::move(closeEventHandler);
    return go;
}

void UI_RaidRankingWindow::setData(const RaidBase& raid) {
    SetLabel(helperValue, String::Format(L("Label_RaidHistory_HelperValue"), Num(raid.RescueUserNum)));
    destroyAllChilds(parentRanking);
    destroyAllChilds(parentMyRanking);
    const gv& g = *gv::Instance();
    // Stands in for a helper record so that the player's row can use the same code. Without a
    // session profile the name, level and icon keep their defaults, while points and rank are
    // still filled.
    RaidBase::RescueUser me;
    if (g.My != nullptr) {
        if (g.My->UserIcon != nullptr)
            me.set_AssetName(g.My->UserIcon->AssetName());
        me.Name = g.My->Name;
        me.Level = g.My->Level;
    }
    // Points and rank are read from the raid, not looked up in the helper list, so the own row is
    // right even when the player is not in that list.
    me.Point = raid.Point;
    me.PointRanking = raid.PointRanking;
    me.RankingDiff = raid.RankingDiff();
    if (raid.RescueUserRankingList != nullptr && !raid.RescueUserRankingList->empty()) {
        // The raid is const and its list keeps the received order, so the sort works on a copy.
        std::vector<RaidBase::RescueUser> helpers = *raid.RescueUserRankingList;
        // Three-way on the 64-bit ranks: a sort needs a strict weak order, which a difference cut to 32 bits is not.
        std::stable_sort(helpers.begin(), helpers.end(),
                         [](const RaidBase::RescueUser& a, const RaidBase::RescueUser& b) {
                             // Equal ranks compare as neither less, and the stable sort then keeps
                             // their received order: ranks 3, 1, 1 become 1, 1, 3 with the two
                             // first places as they came.
                             return a.PointRanking < b.PointRanking;
                         });
        for (const RaidBase::RescueUser& h : helpers)
            UI_RaidHistoryRankingItem::create(gameObject(), parentRanking, h, false);
        TavroLibs::LoomUtils::reposition(parentRanking);
    }
    // Outside the list check, so the player's row is there for a raid without helpers too.
    const Obj<GameObject> mine = UI_RaidHistoryRankingItem::create(gameObject(), parentMyRanking, me, true);
    // This parent gets no reposition call, so its single row is put at the origin by hand.
    mine->transform()->set_localPosition(TavroEngine::Vector3(0, 0, 0));
}

void UI_RaidRankingWindow::onClick_Confirm() {
    gameObject()->SetActive(false);
    destroyAllChilds(parentRanking);
    destroyAllChilds(parentMyRanking);
    // Runs last, so a handler that shows or fills the window again is not undone by the hiding and
    // clearing above.
    if (Handler)
        Handler.Invoke();
}
