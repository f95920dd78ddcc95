#pragma once

// A bike given up for materials ("Menu_Custom_Bike_Decomposition", on gv.CustomSelectedBike): its status panel, the
// materials it gives with their counts (each material's held row read one a frame), and the decompose button, off
// with its note for the equipped bike (the note wins) and for a protected one. Execute asks in the icon box (the
// bike's name and level, and a second line when a preset holds it) and sends "/decompose_bike"; the materials got go
// to gv.DecomposeMaterials and "Menu_Custom_Bike_ResultDecomposition" opens. No preview, no presentation: the screen
// shows at once. Main thread only.

#include "engine/script/api/Vector3.h"
#include "game/data/model/BikeRows.h"
#include "game/data/model/Item.h"
#include "game/menu/framework/MenuContents.h"

#include <memory>
#include <vector>

class UIButton;
class UILabel;
class UI_BikeStatus;
class RowMessage;
class UI_DecomposeMaterialItem;

class UI_Custom_Bike_Decomposition : public MenuContents {
    TAVRO_SCRIPT_CLASS(UI_Custom_Bike_Decomposition, MenuContents)
public:
    Obj<TavroEngine::GameObject> bikeStatusParent;
    Obj<UI_BikeStatus> bikeStatus;
    Obj<UILabel> successValue;
    Obj<TavroEngine::GameObject> materialParent, feverParent;
    TavroEngine::Vector3 feverPosition;
    Obj<UIButton> buttonDecomposition;
    Obj<TavroEngine::GameObject> buttonState;
    Obj<UILabel> buttonStateLabel;

    std::shared_ptr<Tovrin1::Model::Bike> SelectedBikeData;
    std::vector<Obj<UI_DecomposeMaterialItem>> MaterialObjectList;
    size_t GetMaterialIndex = 0;
    bool IsMaterialDataGetting = false;

    void onEnter(CompleteEventHandler handler) override;
    void onLeave(CompleteEventHandler handler) override;
    void Update();
    void setData(const Tovrin1::Model::Bike& bike);
    void onClick_Execute();
    void onClick_Back();
    void onClick_MaterialIcon(Ref<RowMessage> row);
    void DecomposeBike();
    void onDecomposeBike(std::vector<Tovrin1::Model::Item> items);
    void onDecomposeBikeFailed(int errorCode);

    // The confirmation's message: the bike's name and level, and a line naming the preset (counted from 1) that holds
    // it, when one does (presetNum below 0: none).
    static System::String confirmMessage(const System::String& format, const System::String& name, int64_t level,
                                         const System::String& presetFormat, int32_t presetNum);

    class Listener;

private:
    std::shared_ptr<Listener> m_Listener;
    uint32_t m_ReadSerial = 0;
};
