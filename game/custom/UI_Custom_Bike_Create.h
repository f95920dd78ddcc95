#pragma once

// One bike design's creation ("Menu_Custom_Bike_Create", on gv.UnlockSelectBike): the bike it gives in the status
// panel, its Kor cost (red when the player's Kor is short), every material with the count needed and the count held
// (read one a frame), the great-success rate from the preview ("/pre_composition" with category Bike and execute type
// Create; the screen fades in on it) and the fever gauge. Execute asks in the icon box and sends "/create_bike" with no
// check of its own: the server decides. The presentation (`direction`) runs until `directionSecond`, a touch or the
// back key; one voice of `voiceClips` plays once, at `voiceStartSec` or when the presentation ends before it; then the
// result "Menu_Custom_Bike_ResultCreate" opens on gv.CreateBikeResult. Main thread only.

#include "engine/script/api/Vector3.h"
#include "game/custom/CompositionFrame.h"
#include "game/data/model/BikeRows.h"
#include "game/menu/framework/MenuContents.h"

#include <memory>
#include <vector>

class UILabel;
class UI_BikeStatus;
class UI_CreateMaterialItem;
namespace TavroEngine {
class AudioClip;
} // namespace TavroEngine
namespace Tovrin1::Network {
class CreateBikeResponse;
} // namespace Tovrin1::Network

class UI_Custom_Bike_Create : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Custom_Bike_Create, MenuContents)
public:
    Obj<TavroEngine::GameObject> bikeStatusParent;
    Obj<UI_BikeStatus> bikeStatus;
    Obj<UILabel> successValue, costValue;
    Obj<TavroEngine::GameObject> materialParent, feverParent;
    TavroEngine::Vector3 feverPosition;
    Obj<TavroEngine::GameObject> direction;
    float directionSecond = 10.0f;
    Ref<System::Array<Obj<TavroEngine::AudioClip>>> voiceClips;
    float voiceStartSec = 0.5f;

    std::shared_ptr<Tovrin1::Model::UnlockBike> SelectedBikeData;
    std::vector<Obj<UI_CreateMaterialItem>> MaterialObjectList;
    size_t GetMaterialIndex = 0;
    bool IsMaterialDataGetting = false;
    bool IsPlayVoice = false;
    Tovrin1::Custom::CompositionFrame Frame; // the presentation's clock and veil

    void onEnter(CompleteEventHandler handler) override;
    void onLeave(CompleteEventHandler handler) override;
    void Update();

    void setData(const Tovrin1::Model::UnlockBike& unlockBike);
    void preComposition();
    void onPreComposition(int32_t greatSuccessProb);
    void onPreCompositionFailed(int errorCode);
    void onClick_Execute();
    void onClick_Back();
    void onClick_MaterialIcon(Obj<UI_CreateMaterialItem> item);
    void onChargeFeverGauge(int32_t greatSuccessProb);
    void createNewBike();
    void onCreateBike(std::shared_ptr<Tovrin1::Model::Bike> newBike);
    void onCreateBikeFailed(int errorCode);
    void endDirection();
    void playVoice();
    bool IsRunDirection() const { return Frame.IsRunDirection; }

    class Listener;

private:
    std::shared_ptr<Listener> m_Listener;
    uint32_t m_ReadSerial = 0; // of the material list; a row read for an earlier list is dropped
};
