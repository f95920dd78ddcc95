/*
 * Carries one visit to a composition screen from its loads to its presentation. resetVisit starts
 * the visit, makeMaterialWidgets lays out the tiles, and step, called repeatedly, fills them one
 * read at a time until the index passes the last tile. The rows outlive the tiles, so a rebuilt
 * list reuses what the visit has read, while a serial number lets replies for a replaced list be
 * dropped. A presentation turns the cameras off and the filter on, and endDirection has to follow
 * to undo both.
 */
#include "game/custom/CompositionFrame.h"

#include "engine/script/api/Input.h"
#include "game/custom/CustomKit.h"
#include "game/custom/UI_StrengthenMaterialItem.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/GlobalFilter.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/grids/IconMessageBox.h"
#include "game/menu/widgets/MessageBox.h"
#include "game/network/RequestHelper.h"
#include "game/uikit/Localization.h"

#include <set>

using System::String;
using TavroEngine::GameObject;
using Tovrin1::Model::Item;
using namespace Tovrin1::Custom::Kit;

namespace Tovrin1::Custom {

bool CompositionFrame::arrive() {
    // The value from before this call is returned: the first arrival gets false, the second true.
    // The latch stays set until resetVisit, so a later arrival in the same visit gets true as
    // well.
    const bool second = IsFadeIn;
    IsFadeIn = true;
    return second;
}

void CompositionFrame::resetVisit() {
    // Raised so that a read still under way from the last visit can't write into the cleared maps;
    // the index is 0 again after the reset and could match by chance.
    ++m_Serial;
    IsFadeIn = false;
    MaterialObjectList.clear();
    MaterialDataDictionary.clear();
    MaterialRows.clear();
    GetMaterialIndex = 0;
    IsMaterialDataGetting = false;
    Tickets = {};
    TicketRows.clear();
}

void CompositionFrame::makeMaterialWidgets(const Obj<GameObject>& parent, const Obj<GameObject>& target,
                                           const std::vector<Tovrin1::Model::EquipmentCompositionMaterial>& materials) {
    ClearChildren(parent);
    // The serial moves with the list because the index restarts at 0: a late reply for the old
    // tile 0 would otherwise pass the index test and fill the new tile 0. The maps are left alone,
    // so rows already read stay usable.
    ++m_Serial;
    MaterialObjectList.clear();
    GetMaterialIndex = 0;
    IsMaterialDataGetting = false;
    for (const auto& m : materials) {
        if (!m.ItemId || m.ItemId->empty())
            continue;
        Obj<UI_StrengthenMaterialItem> w = UI_StrengthenMaterialItem::create(parent, target, m);
        if (w == nullptr)
            continue;
        // A row already read goes to its tile at once, a never-obtained one (null) too.
        if (const auto owned = MaterialDataDictionary.find(*m.ItemId); owned != MaterialDataDictionary.end()) {
            const auto known = MaterialRows.find(*m.ItemId);
            w->setItemData(owned->second && known != MaterialRows.end() ? &known->second : nullptr);
        }
        MaterialObjectList.push_back(w);
    }
}

std::vector<Item> CompositionFrame::spentMaterials() const {
    std::vector<std::string> order;
    for (const Obj<UI_StrengthenMaterialItem>& w : MaterialObjectList)
        if (w != nullptr)
            order.push_back(w->MaterialId.ToUTF8());
    // The dictionary repeats the ids of tiles already read; the set below keeps the first place of
    // each. Tiles B, A and a dictionary of A, B, C give the order B, A, C.
    for (const auto& [id, count] : MaterialDataDictionary)
        order.push_back(id);
    std::vector<Item> spent;
    std::set<std::string> taken;
    for (const std::string& id : order) {
        if (!taken.insert(id).second)
            continue;
        const auto owned = MaterialDataDictionary.find(id);
        const auto row = MaterialRows.find(id);
        // The optional is tested for presence, not for its number, so a row with a count of 0 is
        // still listed.
        if (owned != MaterialDataDictionary.end() && owned->second && row != MaterialRows.end())
            spent.push_back(row->second);
    }
    return spent;
}

bool CompositionFrame::step() {
    if (rowsKnown())
        return true;
    if (IsMaterialDataGetting)
        return false;
    // Set before the request so that a reply delivered inside the call can clear it again; set
    // afterwards, it would stay true and step would wait for ever.
    IsMaterialDataGetting = true;
    const Obj<UI_StrengthenMaterialItem> w = MaterialObjectList[GetMaterialIndex];
    const std::string id = w != nullptr ? w->MaterialId.ToUTF8() : std::string();
    const size_t index = GetMaterialIndex;
    const uint32_t serial = m_Serial;
    auto arrived = [this, index, serial, id](const Item* row) {
        if (serial != m_Serial || index != GetMaterialIndex)
            return; // a read for an earlier list
        if (const Obj<UI_StrengthenMaterialItem> widget = MaterialObjectList[index])
            widget->setItemData(row);
        if (row != nullptr) {
            MaterialRows[id] = *row;
            MaterialDataDictionary[id] = row->Count;
        } else {
            MaterialDataDictionary[id] = std::nullopt; // never obtained
        }
        ++GetMaterialIndex;
        IsMaterialDataGetting = false;
    };
    // An id read earlier in the visit, or for an earlier tile of this list, is answered from the
    // maps without a request. The same handler runs, so tile, index and flag end up as after a
    // real read, and this call may already complete the list.
    if (MaterialDataDictionary.count(id) != 0) {
        const auto row = MaterialRows.find(id);
        arrived(row != MaterialRows.end() ? &row->second : nullptr);
        return rowsKnown();
    }
    // The frame lives as long as its screen object, which the menu controller keeps.
    Tovrin1::Network::RequestHelper::getItem({[arrived](std::optional<Item> row) { arrived(row ? &*row : nullptr); },
                                              [this, index, serial] {
                                                  // No entry: the material counts as wholly missing.
                                                  if (serial != m_Serial || index != GetMaterialIndex)
                                                      return;
                                                  // The index moves on after a failure too, or this
                                                  // tile would hold up the list. No dictionary entry
                                                  // is made, so ShortageOf takes the material as held
                                                  // 0 times and a rebuilt list asks for it again.
                                                  ++GetMaterialIndex;
                                                  IsMaterialDataGetting = false;
                                              }},
                                             NString(id));
    return false;
}

void CompositionFrame::readTickets(const std::vector<Item>& consumption, GameEnum::MaterialType itemKind) {
    TicketRows = consumption;
    std::vector<ConsumptionRow> rows;
    for (const Item& i : consumption)
        rows.push_back({int32_t(i.TicketType), i.Count});
    Tickets = CountTickets(rows, int32_t(itemKind));
}

const Item* CompositionFrame::ticketRow(GameEnum::MaterialType kind) const {
    // Searched from the back because CountTickets lets a later row of a kind overwrite an earlier
    // one: with counts 3 then 5 the window shows 5, and this finds the row with 5. The pointer
    // holds only until TicketRows is next filled or cleared.
    for (auto row = TicketRows.rbegin(); row != TicketRows.rend(); ++row)
        if (row->TicketType == kind)
            return &*row;
    return nullptr;
}

void CompositionFrame::setTicketIcon(const Obj<UISprite>& icon, const Obj<UISprite>& background,
                                     const Obj<UISprite>& rarity, const gv::ItemDescription& ticket) {
    // Without an asset name the icon is left as it was, while the background and rarity are still
    // set.
    if (icon != nullptr && ticket.AssetName && !ticket.AssetName->empty())
        LoadIcon(icon->gameObject(), ticket.AssetName);
    SetSprite(background,
              MenuHelper::getIconBgSpriteName(GameEnum::Item::Consume, ticket.Rarity, ticket.IconBackground));
    SetSprite(rarity, MenuHelper::getRaritySpriteName(ticket.Rarity));
}

Item CompositionFrame::ticketItem(GameEnum::MaterialType kind, const gv::ItemDescription& ticket) {
    Item i;
    i.TicketType = kind;
    i.set_AssetName(ticket.AssetName);
    i.Rarity = ticket.Rarity;
    return i;
}

void CompositionFrame::confirm(const String& caption, const String& message, const char16_t* yesKey,
                               GameEnum::Item itemKind, const Tovrin1::Model::IAssetBundleIcon& icon,
                               GameEnum::Rarity rarity, bool isEquip, bool isProtected, bool isNew, bool isPreset,
                               std::function<void()> onYes) {
    Obj<IconMessageBox> box = IconMessageBox::Instance();
    if (box == nullptr) {
        Logger::warning("[Custom] no icon message box for the confirm");
        return;
    }
    // The screen's texts are formatted already (not keys): the box opens with them, so it is never shown, or
    // logged, empty.
    box->openText(
        caption, message, IconMessageBox::Kind::YesNo,
        [onYes = std::move(onYes)](IconMessageBox::Selected selected) {
            if (selected == IconMessageBox::Selected::Yes && onYes)
                onYes();
        },
        IconMessageBox::Selected::No, String(IconMessageBox::Default_Ok_Text), String(yesKey),
        String(IconMessageBox::Default_Cancel_Text));
    box->setIcon(itemKind, icon, rarity, GameEnum::IconBackground::KorAndGem);
    box->setIconInfo(isEquip, isProtected, isNew, isPreset);
}

void CompositionFrame::errorBox(const char16_t* messageKey) {
    if (Obj<MessageBox> box = MessageBox::Instance())
        box->open(Localization::Get(u"Error_Message"), Localization::Get(messageKey), MessageBox::Kind::Ok, nullptr,
                  MessageBox::Selected::No, String(MessageBox::Default_Ok_Text), String(MessageBox::Default_Yes_Text),
                  String(MessageBox::Default_No_Text));
}

void CompositionFrame::startDirection(Obj<GameObject> presentation) {
    // The parameter can be captured by reference because the builder runs before this call
    // returns.
    startDirection([&presentation] { return std::move(presentation); });
}

void CompositionFrame::startDirection(const MakePresentation& build) {
    IsRunDirection = true;
    MenuHelper::setCameraEnable(false);
    if (Obj<GlobalFilter> filter = GlobalFilter::Instance())
        filter->show(true);
    DirectionObject = build != nullptr ? build() : Obj<GameObject>();
    // Started after the build, so the time spent making the presentation doesn't count towards
    // directionSecond.
    DirectionStopwatch.start();
}

bool CompositionFrame::directionDone() const {
    if (!IsRunDirection)
        return false;
    return float(DirectionStopwatch.elapsedMs()) >= directionSecond * 1000.0f ||
           TavroEngine::Input::GetMouseButtonDown(0);
}

void CompositionFrame::endDirection() {
    // Off at once: its destruction waits for the frame's end, and it must not play or draw until then.
    if (DirectionObject != nullptr) {
        DirectionObject->SetActive(false);
        TavroEngine::Object::Destroy(DirectionObject);
    }
    DirectionObject = nullptr;
    DirectionStopwatch.stop();
    if (Obj<GlobalFilter> filter = GlobalFilter::Instance())
        filter->hide();
    MenuHelper::setCameraEnable(true);
    IsRunDirection = false;
}

} // namespace Tovrin1::Custom
