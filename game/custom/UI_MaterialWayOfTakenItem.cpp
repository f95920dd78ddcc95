#include "game/custom/UI_MaterialWayOfTakenItem.h"

#include "game/custom/CustomKit.h"
#include "game/data/util/Logger.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UIButton.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using TavroEngine::GameObject;
using Tovrin1::Model::WayOfTakeMaterial;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_MaterialWayOfTakenItem, "", "Tovrin1.dll") {
    using S = UI_MaterialWayOfTakenItem;
    klass.Fields<&S::category, &S::chapterName, &S::missionName, &S::gasoline, &S::toMissionButton>();
    klass.Method<&S::onClick_ToMission>();
}

namespace {
const char16_t* CategoryKey(GameEnum::MissionCategory c) {
    switch (c) {
    case GameEnum::MissionCategory::Normal:
        return u"Label_Menu_Mission_MissionCategory_Normal";
    case GameEnum::MissionCategory::Dayly:
        return u"Label_Menu_Mission_MissionCategory_Dayly";
    case GameEnum::MissionCategory::Event:
        return u"Label_Menu_Mission_MissionCategory_Event";
    default:
        return u"Label_Menu_Mission_MissionCategory_Raid";
    }
}
} // namespace

Obj<UI_MaterialWayOfTakenItem> UI_MaterialWayOfTakenItem::create(const Obj<GameObject>& parent,
                                                                 const Obj<GameObject>& target,
                                                                 const WayOfTakeMaterial& row) {
    Obj<GameObject> go =
        PrefabFactory::create(String(u"Prefabs/UI/UI_MaterialWayOfTakenItem"),
                              String::FromUTF8("UI_MaterialWayOfTakenItem_" + row.Id.value_or("")), parent, true);
    Obj<UI_MaterialWayOfTakenItem> item =
        go != nullptr ? go->GetComponent<UI_MaterialWayOfTakenItem>() : Obj<UI_MaterialWayOfTakenItem>();
    if (item == nullptr)
        return item;
    item->Target = target;
    item->setData(row);
    return item;
}

void UI_MaterialWayOfTakenItem::setData(const WayOfTakeMaterial& row) {
    Row = std::make_shared<WayOfTakeMaterial>(row);
    SetText(category, Localization::Get(CategoryKey(row.MissionCategory)));
    SetText(chapterName, Localization::Get(Text(row.ChapterName)));
    SetText(missionName, Localization::Get(Text(row.MissionName)));
    SetText(gasoline, Decimal(row.Gasoline));
    if (toMissionButton != nullptr)
        toMissionButton->set_isEnabled(row.MissionCategory == GameEnum::MissionCategory::Normal);
}

void UI_MaterialWayOfTakenItem::onClick_ToMission() {
    Logger::info("Click => Custom_MaterialWayOfTakenItem_ToMission");
    if (Target == nullptr || Row == nullptr || Row->MissionCategory != GameEnum::MissionCategory::Normal)
        return;
    Target->SendMessage(String(u"onClick_ToMission"), Ref<System::Object>(this),
                        TavroEngine::SendMessageOptions::DontRequireReceiver);
}
