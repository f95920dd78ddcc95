#pragma once

// One bike design's creation ("Menu_Custom_Bike_Create", on gv.UnlockSelectBike) on the creation frame
// (CreationScreen.h): the screen is built on entering with the bike the design gives in its status panel, the
// great-success rate comes from the preview ("/pre_composition" with category Bike; the screen fades in on it);
// "/create_bike", the presentation DirectionCreateBike of the new bike, then the result
// "Menu_Custom_Bike_ResultCreate" on gv.CreateBikeResult. Main thread only.

#include "game/custom/CreationScreen.h"
#include "game/data/model/BikeRows.h"

#include <memory>

class gv;
class UI_BikeStatus;

class UI_Custom_Bike_Create : public Tovrin1::Custom::CreationScreenOf<UI_Custom_Bike_Create, Tovrin1::Model::UnlockBike,
                                                                       Tovrin1::Model::Bike> {
    TAVRO_SCRIPT_CLASS(UI_Custom_Bike_Create, MenuContents)
public:
    using Bike = Tovrin1::Model::Bike;
    using UnlockBike = Tovrin1::Model::UnlockBike;

    Obj<TavroEngine::GameObject> bikeStatusParent;
    Obj<UI_BikeStatus> bikeStatus;

    // What the bike's creation differs in, for the frame.
    static constexpr const char* kScreen = "UI_Custom_Bike_Create";
    static constexpr const char16_t* kResult = u"Menu_Custom_Bike_ResultCreate";
    static constexpr int32_t kCategory = 2; // GameEnum's CustomCategory Bike
    // Leaving takes the fever gauge down at once, with the materials.
    static constexpr bool kFeverFadesOut = false;
    static constexpr bool kBuildsOnPreview = false;
    static constexpr GameEnum::Item kItemKind = GameEnum::Item::Bike;
    static constexpr const char16_t* kCaption = u"Caption_Menu_Custom_Bike_BikeCreate_Check";
    static constexpr const char16_t* kMessage = u"Message_Menu_Custom_Bike_BikeCreate_Check";
    static constexpr const char16_t* kYes = u"Label_Menu_Custom_Bike_BikeCreate_Check_Yes";
    static constexpr int32_t kClosedCode = 191, kFullCode = 213;
    static constexpr const char16_t* kClosedKey = u"Error_Create_Bike_Failed";
    static constexpr const char16_t* kFullKey = u"Error_Over_Bike_Count";
    static std::shared_ptr<UnlockBike> SelectedDesign(const gv& g);
    static void KeepResult(gv& g, std::shared_ptr<Bike> result);
    void makeStatus(const UnlockBike& design);
    void sendCreate(const UnlockBike& design);
    Obj<TavroEngine::GameObject> presentation(const std::shared_ptr<Bike>& created);

    class CreateListener;

private:
    std::shared_ptr<CreateListener> m_CreateListener;
};
