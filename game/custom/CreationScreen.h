#pragma once

// One design's creation, written once for the bike's and the weapon's screens (UI_Custom_Bike_Create,
// UI_Custom_Weapon_Create): the item the design gives in the status panel, its Kor cost (red when the player's Kor is
// short), every material with the count needed and the count held (read one a frame), the great-success rate and
// the fever gauge, from the preview ("/pre_composition" with the kind's category and execute type Create). Execute
// asks in the icon box and sends the kind's request with no check of its own: the server decides. The presentation
// (`direction`) runs until `directionSecond`, a touch or the back key; one voice of `voiceClips` plays once, at
// `voiceStartSec` or when the presentation ends before it; then the kind's result opens.
//
// The bike's screen builds on entering and takes the preview's rate; the weapon's builds when the preview arrives and
// its rate comes from the fever gauge (`Self::kBuildsOnPreview`). `Self` is the screen (its script class, which
// registers its fields with its status panel's parent); it gives its names and menus, category, texts, refusals,
// the design in gv, the status panel, the request, where the result is kept and the presentation. `Design` is the
// design row, `Row` the item made. Included only by the two screens' headers; the bodies are in
// CreationScreenImpl.h. Main thread only.

#include "engine/script/api/Vector3.h"
#include "game/custom/CompositionFrame.h"
#include "game/menu/framework/MenuContents.h"

#include <memory>
#include <vector>

class UILabel;
class RowMessage;
class UI_CreateMaterialItem;
namespace TavroEngine {
class AudioClip;
} // namespace TavroEngine

namespace Tovrin1::Custom {

template <class Self, class Design, class Row> class CreationScreenOf : public MenuContents {
public:
    Obj<UILabel> successValue, costValue;
    Obj<TavroEngine::GameObject> materialParent, feverParent;
    TavroEngine::Vector3 feverPosition;
    Obj<TavroEngine::GameObject> direction;
    float directionSecond = 10.0f;
    Ref<System::Array<Obj<TavroEngine::AudioClip>>> voiceClips;
    float voiceStartSec = 0.5f;

    std::shared_ptr<Design> SelectedData;
    std::vector<Obj<UI_CreateMaterialItem>> MaterialObjectList;
    size_t GetMaterialIndex = 0;
    bool IsMaterialDataGetting = false;
    bool IsPlayVoice = false;
    CompositionFrame Frame; // the presentation's clock and veil

    void onEnter(CompleteEventHandler handler) override;
    void onLeave(CompleteEventHandler handler) override;
    void Update();

    void preComposition();
    void onPreComposition(int32_t greatSuccessProb);
    void onPreCompositionFailed(int errorCode);
    void onClick_Execute();
    void onClick_Back();
    // A material's tap: its held row, which the material detail shows.
    void onClick_MaterialIcon(Ref<RowMessage> row);
    void onChargeFeverGauge(int32_t greatSuccessProb);
    void createItem();
    // The create request's answers, from the screen's listener.
    void onCreated(std::shared_ptr<Row> item);
    void onCreateFailed(int errorCode);
    void endDirection();
    void playVoice();
    bool IsRunDirection() const { return Frame.IsRunDirection; }

    class Listener; // the preview's answers

private:
    Self& self() { return static_cast<Self&>(*this); }
    // The status panel, the cost and the material cells of the design (their reads start over).
    void build(const Design& design);
    void makeFever();
    std::shared_ptr<Listener> m_Listener;
    uint32_t m_ReadSerial = 0; // of the material list; a row read for an earlier list is dropped
};

} // namespace Tovrin1::Custom
