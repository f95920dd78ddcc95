/*
 * Builds one event banner and passes its taps on. create makes the prefab copy, stores the
 * receiver and the event, makes the bonus-time badge and then calls setData, which loads the
 * picture and gives the badge its event. A later tap sends a copy of the stored event to Target.
 */
#include "game/screens/UI_EventBannerItem.h"

#include "engine/script/api/Transform.h"
#include "game/data/util/Logger.h"
#include "game/screens/UI_BonusTime.h"
#include "game/screens/UI_Home.h"
#include "game/screens/mission/MissionRowRefs.h"
#include "game/sys/AssetBundleHelper.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_CLASS(UI_EventBannerItem, "", "Tovrin1.dll") {
    klass.Fields<&UI_EventBannerItem::sprite, &UI_EventBannerItem::bonusTime>();
    klass.Method<&UI_EventBannerItem::onClick_EventBannerItem>();
}

Obj<UI_EventBannerItem> UI_EventBannerItem::create(const Obj<TavroEngine::GameObject>& target,
                                                   const Obj<TavroEngine::GameObject>& parent,
                                                   const Tovrin1::Model::EventInfo& eventInfo) {
    const System::String name =
        System::String(u"EventBannerItem - ") + System::String::FromUTF8(eventInfo.Id.value_or(""));
    // Without the prefab, or without this component on it, the caller gets a null item and has to
    // cope with it.
    Obj<TavroEngine::GameObject> go = PrefabFactory::create(u"Prefabs/UI/UI_EventBannerItem", name, parent, true);
    Obj<UI_EventBannerItem> item = go != nullptr ? go->GetComponent<UI_EventBannerItem>() : Obj<UI_EventBannerItem>();
    if (item == nullptr) {
        Logger::warning("[UI_EventBannerItem] no banner prefab");
        return item;
    }
    item->Target = target;
    item->EventInfoData = eventInfo;
    // Has to come before setData, which reaches the badge through bonusTimeTarget and skips it
    // while that is null.
    item->bonusTimeTarget = UI_BonusTime::create(item->bonusTime, eventInfo);
    item->setData(eventInfo);
    return item;
}

// The ranking picture wins only for a ranking result whose name is set. A set but empty name is
// returned as it is, with no fall back to AssetName, and setData then loads nothing.
std::string UI_EventBannerItem::PictureAsset(const Tovrin1::Model::EventInfo& e) {
    if (e.EventMenuType == GameEnum::EventMenuType::EventMission_RankingResult && e.RankingResultAssetName)
        return *e.RankingResultAssetName;
    return e.AssetName().value_or("");
}

void UI_EventBannerItem::setData(const Tovrin1::Model::EventInfo& eventInfo) {
    const std::string asset = PictureAsset(eventInfo);
    Obj<AssetBundleHelper> helper = AssetBundleHelper::Instance();
    if (!asset.empty() && helper != nullptr && sprite != nullptr) {
        // The callback holds its own handle to the sprite and tests it again, since the load may
        // end after the banner has gone.
        Obj<UISprite> picture = sprite;
        helper->loadSprite(sprite->gameObject(), asset, [picture](const Obj<TavroEngine::GameObject>&) {
            if (picture == nullptr)
                return;
            // The button keeps the loaded picture as its idle look.
            Obj<TavroEngine::Transform> up = picture->transform()->parent();
            // The button is looked for on the sprite's direct parent only, so moving the sprite
            // deeper in the prefab would leave the button's idle picture unchanged.
            Obj<UIButton> button = up != nullptr ? up->GetComponent<UIButton>() : Obj<UIButton>();
            if (button != nullptr)
                button->set_normalSprite(picture->spriteName());
        });
    }
    if (bonusTimeTarget != nullptr)
        if (Obj<UI_BonusTime> badge = bonusTimeTarget->GetComponent<UI_BonusTime>())
            badge->EventInfoData = eventInfo;
}

void UI_EventBannerItem::onClick_EventBannerItem() {
    // The row goes in its holder: a message carries one script object.
    if (Target != nullptr)
        Target->SendMessage(System::String(u"onClick_EventBannerItem"),
                            Ref<System::Object>(MakeRef<EventInfoRef>(std::make_shared<Tovrin1::Model::EventInfo>(
                                EventInfoData))),
                            TavroEngine::SendMessageOptions::DontRequireReceiver);
}
