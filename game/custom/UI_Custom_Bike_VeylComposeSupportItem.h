#pragma once

// The last step of a bike's veyl composition ("Menu_Custom_Bike_VeylComposeSupportItem") on the support-item frame
// (VeylComposeSupportItemScreen.h), which fills every widget: the bike's defence in the blend's element;
// "/veyl_compose_bike", the result kept in
// gv.VeylComposeBikeResult and shown by "Menu_Custom_Bike_VeylComposeResult". Main thread only.

#include "game/custom/VeylComposeSupportItemScreen.h"
#include "game/custom/VeylComposeShared.h"
#include "game/data/model/BikeRows.h"

class gv;
class User;

class UI_Custom_Bike_VeylComposeSupportItem
    : public Tovrin1::Custom::VeylComposeSupportItemOf<UI_Custom_Bike_VeylComposeSupportItem, Tovrin1::Model::Bike> {
    TAVRO_SCRIPT_CLASS(UI_Custom_Bike_VeylComposeSupportItem, MenuContents)
public:
    using Bike = Tovrin1::Model::Bike;

    Obj<UILabel> elementDefence;

    // What the bike's composition differs in, for the frame.
    static constexpr const char* kScreen = "UI_Custom_Bike_VeylComposeSupportItem";
    static constexpr const char16_t* kHub = u"Menu_Custom_Bike_VeylCompose";
    static constexpr const char16_t* kResult = u"Menu_Custom_Bike_VeylComposeResult";
    static constexpr int32_t kCategory = 2; // GameEnum's CustomCategory Bike
    static constexpr bool kIsBike = true;
    static constexpr GameEnum::Item kItemKind = GameEnum::Item::Bike;
    static constexpr int32_t kMissingCode = 45;
    static constexpr const char16_t* kMissingKey = u"Error_Bike_Not_Exist";
    static std::shared_ptr<Bike> SelectedItem(const gv& g);
    static bool Equipped(const User& my, const Bike& b);
    static bool Preset(const User& my, const Bike& b);
    static const NString& DesignId(const Bike& b) { return b.BikeId; }
    static void KeepResult(gv& g, std::shared_ptr<Bike> result);
    static const auto& ElementValues(const Bike& b) { return b.DefenceElement; }
    const Obj<UILabel>& elementValueLabel() const { return elementDefence; }
    void sendCompose(const Bike& b, const gv& g);

    class ComposeListener;

private:
    std::shared_ptr<ComposeListener> m_ComposeListener;
};
