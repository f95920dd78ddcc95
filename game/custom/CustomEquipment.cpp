#include "game/custom/CustomEquipment.h"

#include "engine/core/log/Log.h"
#include "game/custom/CustomKit.h"
#include "game/custom/CustomList.h"
#include "game/custom/UI_CustomEquipmentItem.h"
#include "game/data/session/gv.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/MenuController.h"
#include "game/menu/framework/PlaceholderList.h"
#include "game/menu/grids/ListGrids.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <memory>
#include <vector>

using System::String;
using namespace Tovrin1::Custom::Kit;

namespace Tovrin1::Custom {

TAVRO_REGISTER_SCRIPT_CLASS(CustomEquipment, "Tovrin1.Custom", "Tovrin1.dll") {
    klass.Fields<&CustomEquipment::scrollView, &CustomEquipment::parent>();
    klass.Method<&CustomEquipment::onClick_Close>();
    klass.Method<&CustomEquipment::onClick_UnlockWeapon>();
    klass.Method<&CustomEquipment::onClick_UnlockBike>();
    klass.Method<&CustomEquipment::onClick_Weapon>();
    klass.Method<&CustomEquipment::onClick_Bike>();
}

void CustomEquipment::registerWithMenuController() {
    MenuController::RegisterPopupOf(MenuController::Popup::CustomEquipment, this);
    // The list's close is its one button of its own (a row's button is the person's choice of where to go).
    MenuController::RegisterDialogKeysOf<&CustomEquipment::close, &CustomEquipment::close>(
        MenuController::BackKeyReceiver::CustomEquipment, this);
}

void CustomEquipment::OnEnable() {
    MenuController::DialogOpened();
}

void CustomEquipment::Start() {
    // The menu scene's first pop-up check can open the window before it starts (a reward's list carried over from
    // the mission); such a window stays open.
    if (!m_open)
        deactivate();
}

void CustomEquipment::open(CompleteCallback callback) {
    activate(true);
    m_open = true;
    m_closing = false;
    setData();
    Callback = std::move(callback);
}

void CustomEquipment::setData() {
    PlaceholderList::ClearOf(parent);
    // One row per record, in list order, each starting its read as it is listed.
    using Source = UI_CustomEquipmentItem::Source;
    const auto sources = std::make_shared<std::vector<std::shared_ptr<Source>>>();
    const gv* g = gv::Instance();
    if (g != nullptr && g->CustomEquipmentList != nullptr)
        for (const ::CustomEquipment& record : *g->CustomEquipmentList) {
            sources->push_back(std::make_shared<Source>(Source{record, {}, {}, {}, {}}));
            UI_CustomEquipmentItem::read(sources->back());
        }
    PrintfConsole("CustomEquipment: %d entries\n", int(sources->size()));
    const Obj<CustomEquipmentGrid> grid =
        parent != nullptr ? parent->GetComponent<CustomEquipmentGrid>() : Obj<CustomEquipmentGrid>();
    if (const Obj<PlaceholderList> list = PlaceholderList::Of(parent)) {
        PlaceholderList::Rules rules;
        const Obj<TavroEngine::GameObject> cells = parent, target = gameObject();
        rules.make = [sources, cells, target](size_t row) {
            return MadeOf(UI_CustomEquipmentItem::create(cells, target, *(*sources)[row]));
        };
        // A row turns only once its read has answered.
        rules.ready = [sources](size_t row) { return (*sources)[row]->ready(); };
        if (grid != nullptr)
            rules.compare = [sources, grid](size_t a, size_t b) {
                return grid != nullptr ? grid->compareEntries({&(*sources)[a]->record}, {&(*sources)[b]->record}) : 0;
            };
        list->build(scrollView, sources->size(), std::move(rules), Obj<TavroEngine::GameObject>(), String());
    }
    if (grid != nullptr)
        grid->Reposition();
}

void CustomEquipment::close() {
    // A second tap while closing starts no second close (the completion runs once either way).
    if (m_closing)
        return;
    m_closing = true;
    // Emptied at once: a tapped entry switches the menu in this frame, and that switch's pop-up check would open
    // the window again from a list still holding the records.
    if (gv* g = gv::Instance())
        g->resetCustomEquipment();
    StartCoroutine(closeCoroutine(Obj<CustomEquipment>(this)));
}

IEnumerator CustomEquipment::closeCoroutine(Obj<CustomEquipment> self) {
    if (self == nullptr)
        co_return;
    PlaceholderList::ClearOf(self->parent);
    co_yield nullptr;
    if (self == nullptr)
        co_return;
    if (gv* g = gv::Instance())
        g->resetCustomEquipment();
    PrintfConsole("CustomEquipment: closed\n");
    self->m_closing = false;
    self->m_open = false;
    MenuController::ClosePopup(*self, self->Callback);
}

namespace {

void OpenFromPopup(const char16_t* menu, const NString& id) {
    PrintfConsole("CustomEquipment: %s for %s\n", String(menu).ToUTF8().c_str(), id.value_or("-").c_str());
    Select(menu);
}

} // namespace

void CustomEquipment::onClick_UnlockWeapon(Obj<UI_CustomEquipmentItem> item) {
    Logger::info("Click => CustomEquipment_UnlockWeapon");
    const Obj<UI_CustomEquipmentItem>& entry = item;
    if (entry == nullptr || entry->UnlockWeaponData == nullptr)
        return;
    const auto row = entry->UnlockWeaponData;
    close();
    if (gv* g = gv::Instance())
        g->UnlockSelectWeapon = row;
    OpenFromPopup(u"Menu_Custom_Weapon_Create", row->Id);
}

void CustomEquipment::onClick_UnlockBike(Obj<UI_CustomEquipmentItem> item) {
    Logger::info("Click => CustomEquipment_UnlockBike");
    const Obj<UI_CustomEquipmentItem>& entry = item;
    if (entry == nullptr || entry->UnlockBikeData == nullptr)
        return;
    const auto row = entry->UnlockBikeData;
    close();
    if (gv* g = gv::Instance())
        g->UnlockSelectBike = row;
    OpenFromPopup(u"Menu_Custom_Bike_Create", row->Id);
}

void CustomEquipment::onClick_Weapon(Obj<UI_CustomEquipmentItem> item) {
    Logger::info("Click => CustomEquipment_Weapon");
    const Obj<UI_CustomEquipmentItem>& entry = item;
    if (entry == nullptr || entry->WeaponData == nullptr)
        return;
    const auto row = entry->WeaponData;
    close();
    if (gv* g = gv::Instance())
        g->CustomSelectedWeapon = row;
    OpenFromPopup(u"Menu_Custom_Weapon_Strengthen", row->Id);
}

void CustomEquipment::onClick_Bike(Obj<UI_CustomEquipmentItem> item) {
    Logger::info("Click => CustomEquipment_Bike");
    const Obj<UI_CustomEquipmentItem>& entry = item;
    if (entry == nullptr || entry->BikeData == nullptr)
        return;
    const auto row = entry->BikeData;
    close();
    if (gv* g = gv::Instance())
        g->CustomSelectedBike = row;
    OpenFromPopup(u"Menu_Custom_Bike_Strengthen", row->Id);
}

} // namespace Tovrin1::Custom
