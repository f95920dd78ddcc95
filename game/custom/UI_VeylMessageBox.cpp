/*
 * Shows a question beside a list of veyl compositions and returns the answer through a callback. A
 * setData call keeps a copy of the bike or weapon and has fill rebuild the rows, while open sets
 * the message and the callback. Neither undoes the other's work, but close removes the rows, so
 * the data must be given again before the next question.
 */
#include "game/custom/UI_VeylMessageBox.h"

#include "game/custom/CustomKit.h"
#include "game/custom/UI_VeylStatusItem.h"
#include "game/data/util/Logger.h"
#include "game/uikit/LoomUtils.h"
#include "game/uikit/UIGrid.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;
using TavroEngine::GameObject;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_VeylMessageBox, "", "Tovrin1.dll") {
    using S = UI_VeylMessageBox;
    klass.Fields<&S::messageLabel, &S::veylCount, &S::overLimitCount, &S::veylScrollView, &S::veylParent,
                 &S::initializeListCount>();
    klass.Method<&S::onClick_Yes>();
    klass.Method<&S::onClick_No>();
}
// The bike and weapon boxes register no fields or methods of their own.
TAVRO_REGISTER_SCRIPT_CLASS(UI_BikeVeylMessageBox, "", "Tovrin1.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(UI_WeaponVeylMessageBox, "", "Tovrin1.dll") {}

// params is sorted in place. Both callers pass the list inside their own stored copy, so the bike
// or weapon they were given keeps its order.
void UI_VeylMessageBox::fill(int64_t frameCount, int64_t limitFrameCount, int64_t compositionCount,
                             std::vector<Tovrin1::Model::EquipmentVeylCompositionParam>& params, bool bike) {
    // With 3 frames out of a limit of 5 the label reads "3/5".
    SetText(veylCount, String::Format(String(u"{0}/{1}"), Decimal(frameCount), Decimal(limitFrameCount)));
    SetText(overLimitCount, Decimal(compositionCount));
    ClearChildren(veylParent);
    createList = std::make_shared<std::vector<Obj<GameObject>>>();
    // Sorting comes before the loop because each row is given its position as its index.
    Tovrin1::Model::SortVeylCompositionParams(params);
    for (size_t i = 0; i < params.size(); ++i)
        createList->push_back(
            UI_VeylStatusItem::create(veylParent, params[i], int32_t(i), 0, false,
                                      bike ? UI_VeylStatusItem::Form::Bike : UI_VeylStatusItem::Form::Weapon));
    gameObject()->SetActive(true);
    // The scroll is reset once the rows exist and the box is active, and just when the parent
    // carries a UIGrid.
    if (veylScrollView != nullptr && veylParent != nullptr && veylParent->GetComponent<UIGrid>() != nullptr)
        TavroLibs::LoomUtils::resetScroll(veylScrollView, veylParent);
}

void UI_VeylMessageBox::open(const String& message, ClickEventHandler handler) {
    gameObject()->SetActive(true);
    SetText(messageLabel, message);
    // This replaces any earlier callback, which then gets no answer. An empty one is accepted:
    // close logs and returns.
    Handler = std::move(handler);
}

// The box is emptied and hidden before the callback runs; the other way round, a question opened
// from the callback would be hidden at once.
void UI_VeylMessageBox::close(Selected selected) {
    ClearChildren(veylParent);
    createList.reset();
    gameObject()->SetActive(false);
    if (!Handler) {
        Logger::info("[UI_VeylMessageBox] closed with no question pending");
        return;
    }
    // A copy: the answer may open the box again with a new callback.
    const ClickEventHandler handler = Handler;
    handler(selected);
}

// activeSelf is the object's own flag, so this is true after fill alone, and also while a parent
// is inactive.
bool UI_VeylMessageBox::isOpen() {
    return gameObject()->activeSelf();
}

void UI_BikeVeylMessageBox::setData(const Tovrin1::Model::Bike& bikeData) {
    BikeData = std::make_shared<Tovrin1::Model::Bike>(bikeData);
    fill(BikeData->VeylCompositionFrameCount, BikeData->VeylCompositionLimitFrameCount, BikeData->CompositionCount,
         BikeData->VeylCompositionParams, true);
}

// Works as the bike's setData does, but the false flag makes fill create rows in the Weapon form.
void UI_WeaponVeylMessageBox::setData(const Tovrin1::Model::Weapon& weaponData) {
    WeaponData = std::make_shared<Tovrin1::Model::Weapon>(weaponData);
    fill(WeaponData->VeylCompositionFrameCount, WeaponData->VeylCompositionLimitFrameCount,
         WeaponData->CompositionCount, WeaponData->VeylCompositionParams, false);
}
