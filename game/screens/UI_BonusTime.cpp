/*
 * Computes when the bonus time ends and shows or hides the badge to match. create and setData
 * store the event and refresh at once, and Update repeats the refresh each frame, so a start date
 * or length changed in gv is picked up without a further call.
 */
#include "game/screens/UI_BonusTime.h"

#include "engine/script/api/Transform.h"
#include "engine/script/api/Vector3.h"
#include "game/data/session/gv.h"
#include "game/data/util/Logger.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UIPanel.h"
#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_CLASS(UI_BonusTime, "", "Tovrin1.dll") {
    klass.Fields<&UI_BonusTime::target, &UI_BonusTime::bonusLimitTime, &UI_BonusTime::panel>();
}

namespace {
// Without a session clock this is MinValue, and a badge whose end is still at its initial MinValue
// then stays hidden.
System::DateTime BonusNow() {
    gv* g = gv::Instance();
    return g != nullptr && g->Now != nullptr ? g->Now->DateTimeNow() : System::DateTime::MinValue();
}
} // namespace

Obj<TavroEngine::GameObject> UI_BonusTime::create(const Obj<TavroEngine::GameObject>& parent,
                                                  const Tovrin1::Model::EventInfo& eventInfo) {
    Obj<TavroEngine::GameObject> go = PrefabFactory::create(u"Prefabs/UI/UI_BonusTime", u"bonusTime", parent, true);
    Obj<UI_BonusTime> badge = go != nullptr ? go->GetComponent<UI_BonusTime>() : Obj<UI_BonusTime>();
    if (badge == nullptr) {
        Logger::warning("[UI_BonusTime] no badge prefab");
        return go;
    }
    badge->target = go;
    badge->EventInfoData = eventInfo;
    badge->updateBonusTime();
    go->transform()->set_localPosition(TavroEngine::Vector3(0, 0, 0));
    return go;
}

void UI_BonusTime::setData(const Tovrin1::Model::EventInfo& eventInfo) {
    EventInfoData = eventInfo;
    updateBonusTime();
}

// The end is recomputed only once the start has been reached; before that the earlier value stays,
// which is MinValue on a new badge.
void UI_BonusTime::updateBonusTime() {
    gv* g = gv::Instance();
    const System::DateTime now = BonusNow();
    if (g != nullptr && g->BonusTimeStartDate <= now)
        endBonusTime = g->BonusTimeStartDate.Add(g->BonusTime);
    bool visible = false;
    if (endBonusTime > now && EventInfoData.IsRanking) {
        if (bonusLimitTime != nullptr)
            bonusLimitTime->set_text(
                System::String::Format(Localization::Get(u"Label_UI_BonusTime_LimitTime"), getBonusTimeString()));
        visible = true;
    }
    // Hides by alpha rather than by deactivating, because an inactive object gets no Update and
    // could not show itself again.
    if (panel != nullptr)
        panel->set_alpha(visible ? 1.0f : 0.0f);
}

System::TimeSpan UI_BonusTime::getBonusTime() const {
    const System::DateTime now = BonusNow();
    if (endBonusTime <= now)
        return System::TimeSpan(0);
    // The extra minute makes the truncated count include the running one: 20 seconds left become
    // 80 seconds, shown as 1 and not 0.
    return (endBonusTime - now) + System::TimeSpan::FromMinutes(1);
}

System::String UI_BonusTime::getBonusTimeString() const {
    return System::String::FromUTF8(std::to_string(int64_t(getBonusTime().TotalMinutes())));
}

bool UI_BonusTime::IsShown() const {
    return panel != nullptr && panel->alpha() > 0;
}
