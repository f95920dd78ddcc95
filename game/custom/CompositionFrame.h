#pragma once

// The machinery every composition screen shares (strengthen, over-limit, evolve), written once; a screen owns one
// CompositionFrame and adds what its operation differs in. It holds:
// - the fade-in latch: the screen shows only after both of its loads (the preview and its last list) arrived;
// - the material rows: one strengthen material widget per needed material, whose player rows are read from the
//   local table one at a time (step() once per frame) into a dictionary kept for the visit;
// - the ticket counts of the visit, read from the consumption items (every kind starts at 0 on each read);
// - the ticket icons of a window from the login's ticket values in gv;
// - the confirm box (the icon message box with the item) and the presentation: started under the screen's parent
//   with the cameras off and the veil on, ended after `directionSecond` seconds, at the first touch or by back.
// Main thread only.

#include "engine/script/api/GameObject.h"
#include "game/custom/CompositionRules.h"
#include "game/custom/DirectionStopwatch.h"
#include "game/data/model/GameEnum.h"
#include "game/data/model/Item.h"
#include "game/data/session/gv.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class UILabel;
class UISprite;
class UI_StrengthenMaterialItem;

namespace Tovrin1::Model {
class EquipmentCompositionMaterial;
class IAssetBundleIcon;
} // namespace Tovrin1::Model

namespace Tovrin1::Custom {

class CompositionFrame {
public:
    // ---- fade-in latch: the second arrival starts the screen's fade (once per visit).
    bool IsFadeIn = false;
    // True when this arrival is the second.
    bool arrive();

    // ---- material rows
    std::vector<Obj<UI_StrengthenMaterialItem>> MaterialObjectList;
    OwnedMaterials MaterialDataDictionary; // item id -> count (nullopt: never obtained)
    std::map<std::string, Tovrin1::Model::Item> MaterialRows;
    size_t GetMaterialIndex = 0;
    bool IsMaterialDataGetting = false;
    // A fresh dictionary for a new visit.
    void resetVisit();
    // The widgets for `materials` (empty ids skipped) under `parent`, `target` receiving their taps.
    void makeMaterialWidgets(const Obj<TavroEngine::GameObject>& parent, const Obj<TavroEngine::GameObject>& target,
                             const std::vector<Tovrin1::Model::EquipmentCompositionMaterial>& materials);
    // One row read per call while rows are missing; true once every widget's row is known.
    bool step();
    bool rowsKnown() const { return GetMaterialIndex >= MaterialObjectList.size(); }
    // What a strengthen presentation shows as spent: the player's own row of every material looked up this visit
    // (its held count, which orders the presentation's slots), the current tiles' materials first in tile order,
    // then any other in id order. A material never held has no row and is left out, as the presentation passes it
    // over.
    std::vector<Tovrin1::Model::Item> spentMaterials() const;

    // ---- tickets of the visit
    TicketCounts Tickets;
    std::vector<Tovrin1::Model::Item> TicketRows; // the consumption items as read
    void readTickets(const std::vector<Tovrin1::Model::Item>& consumption, GameEnum::MaterialType itemKind);
    // The held row of a ticket kind: the last one read, the same row whose count the window shows; null when none.
    const Tovrin1::Model::Item* ticketRow(GameEnum::MaterialType kind) const;

    // The icons of one ticket row: icon, its background and rarity from gv's ticket values.
    static void setTicketIcon(const Obj<UISprite>& icon, const Obj<UISprite>& background, const Obj<UISprite>& rarity,
                              const gv::ItemDescription& ticket);
    // A ticket item for the request, built from gv's ticket values (TicketType, AssetName, Rarity).
    static Tovrin1::Model::Item ticketItem(GameEnum::MaterialType kind, const gv::ItemDescription& ticket);

    // ---- confirm: the icon box with the item; `onYes` on Yes only.
    static void confirm(const System::String& caption, const System::String& message, const char16_t* yesKey,
                        GameEnum::Item itemKind, const Tovrin1::Model::IAssetBundleIcon& icon, GameEnum::Rarity rarity,
                        bool isEquip, bool isProtected, bool isNew, bool isPreset, std::function<void()> onYes);
    // The caption-"Error_Message" OK box of a check before the confirm.
    static void errorBox(const char16_t* messageKey);

    // ---- presentation
    bool IsRunDirection = false;
    Obj<TavroEngine::GameObject> DirectionObject;
    float directionSecond = 10.0f;
    void startDirection(Obj<TavroEngine::GameObject> presentation);
    // The same for a presentation still to be built: the flag, the camera and the veil are set first, then `build`
    // makes it, then its stopwatch starts.
    using MakePresentation = std::function<Obj<TavroEngine::GameObject>()>;
    void startDirection(const MakePresentation& build);
    // True in the frame the presentation is to end: its stopwatch has reached `directionSecond`, or a touch went
    // down.
    bool directionDone() const;
    // Ends it: the presentation destroyed, its stopwatch stopped, the veil off, the cameras on.
    void endDirection();
    // The presentation's time so far, in milliseconds, on the stopwatch started with it.
    double directionElapsedMs() const { return DirectionStopwatch.elapsedMs(); }
    Tovrin1::Custom::DirectionStopwatch DirectionStopwatch;

private:
    uint32_t m_Serial = 0; // of the widget list; a row read for an earlier list is dropped
};

} // namespace Tovrin1::Custom
