/*
 * Runs the screen on which the player moves orbium between the slots of the selected weapon and a
 * scrolling list. Taps go to the working copy `Work`, which carries out the move and answers with
 * an OrbiumMove; apply() then turns that answer into sounds, icons, rows and panels. Entry resets
 * `Work` to the weapon's slot count, and a later answer to the list read fills it and builds the
 * rows. A slot change is sent only on leaving, after which the weapon is read again before the
 * leave completes. Rows get their objects lazily, so covers and marks are both applied to existing
 * rows and remembered for later ones.
 */
#include "game/custom/UI_Custom_Weapon_ChangeOrbium.h"

#include "engine/audio/api/Audio.h"
#include "engine/core/log/Log.h"
#include "engine/script/api/Time.h"
#include "game/custom/CustomErrors.h"
#include "game/custom/CustomKit.h"
#include "game/custom/CustomList.h"
#include "game/custom/UI_ChangeOrbiumItem.h"
#include "game/custom/UI_CustomShortcut.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/grids/OrbiumGrids.h"
#include "game/menu/grids/UI_FilterItem.h"
#include "game/menu/grids/UI_SortFilterWindow.h"
#include "game/menu/widgets/MessageBox.h"
#include "game/menu/widgets/UI_Common.h"
#include "game/network/CallResponses.h"
#include "game/network/RequestHelper.h"
#include "game/sys/cSe.h"
#include "game/uikit/Localization.h"
#include "game/uikit/LoomUtils.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UIGrid.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UIScrollView.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cstdio>

using System::String;
using TavroEngine::GameObject;
using Tovrin1::Custom::OrbiumMove;
using Tovrin1::Custom::OrbiumMoveSound;
using Tovrin1::Custom::OrbiumSelectedStatus;
using Tovrin1::Custom::WeaponOrbiumWork;
using Tovrin1::Model::Orbium;
using Tovrin1::Model::Weapon;
using Tovrin1::Network::RequestHelper;
using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Custom_Weapon_ChangeOrbium, "", "Tovrin1.dll") {
    using S = UI_Custom_Weapon_ChangeOrbium;
    klass.Fields<&S::weaponIcon, &S::iconBackground, &S::rarity, &S::name, &S::level, &S::isEquip, &S::isProtect,
                 &S::isNew, &S::isAntiEnemy, &S::equipOrbiumButton, &S::orbiumIcons, &S::orbiumLevels, &S::orbiumValues,
                 &S::weaponOrbiumLock, &S::orbiumBackGround, &S::orbiumPossesion, &S::orbiumConnections,
                 &S::orbiumPossesionBase, &S::selectCursor, &S::selectMessage, &S::equipOrbiumInfo, &S::equipOrbiumIcon,
                 &S::equipOrbiumName, &S::equipOrbiumLevel, &S::removeButton, &S::idleCollider, &S::scrollView,
                 &S::orbiumParent, &S::sortWindow, &S::sortLabel, &S::customBoxParent, &S::customBoxPosition,
                 &S::audioClipOrbiumSelect, &S::audioClipOrbiumEquip, &S::audioClipOrbiumExchange,
                 &S::audioClipOrbiumRelease, &S::audioClipHoldGeneral, &S::ExecutePressTime>();
    klass.Method<&S::onClick_OrbiumSlot1>();
    klass.Method<&S::onClick_OrbiumSlot2>();
    klass.Method<&S::onClick_OrbiumSlot3>();
    klass.Method<&S::onClick_OrbiumSlot4>();
    klass.Method<&S::onPress_Orbium1>();
    klass.Method<&S::onPress_Orbium2>();
    klass.Method<&S::onPress_Orbium3>();
    klass.Method<&S::onPress_Orbium4>();
    klass.Method<&S::onRelease_Orbium1>();
    klass.Method<&S::onRelease_Orbium2>();
    klass.Method<&S::onRelease_Orbium3>();
    klass.Method<&S::onRelease_Orbium4>();
    klass.Method<&S::onClick_ChangeOrbiumItem>();
    klass.Method<&S::onLongPress_ChangeOrbiumItem>();
    klass.Method<&S::onPress_ChangeOrbiumItem>();
    klass.Method<&S::onRelease_ChangeOrbiumItem>();
    // buildList() hands the list the text "onCreate_Item", so renaming this method means changing
    // the text there as well.
    klass.Method<&S::onCreate_Item>();
    klass.Method<&S::onClick_ChangeOrbium_Off>();
    klass.Method<&S::onClick_ChangeOrbium_Release>();
    klass.Method<&S::onClick_Sort>();
    klass.Method<&S::onSetSort>();
    klass.Method<&S::onChangeActiveSort>();
    klass.Method<&S::onClick_Back>();
    klass.Method<&S::Update>();
}

// Passes the answer of the slot change on to the screen. The checks let an answer that finds no
// screen object pass without effect.
class UI_Custom_Weapon_ChangeOrbium::Listener : public Tovrin1::Network::ChangeEquipOrbiumListener::IEventListener {
public:
    explicit Listener(Obj<UI_Custom_Weapon_ChangeOrbium> screen) : m_Screen(std::move(screen)) {}
    void onChangeEquipOrbium(Tovrin1::Network::ChangeEquipOrbiumResponse*) override {
        if (m_Screen != nullptr)
            m_Screen->onChangeEquipOrbium();
    }
    void onChangeEquipOrbiumFailed(int code) override {
        if (m_Screen != nullptr)
            m_Screen->onChangeEquipOrbiumFailed(code);
    }

private:
    Obj<UI_Custom_Weapon_ChangeOrbium> m_Screen;
};

namespace {
const char16_t* const kSelectMessage = u"Menu_Custom_Weapon_ChangeOrbium_SelectMessage";
const char16_t* const kEquipMessage = u"Menu_Custom_Weapon_ChangeOrbium_EquipOrbiumMessage";
} // namespace

// True only when gv, My and Tutorial are all set, which onGetOrbiumList() relies on when it reads
// My()->Tutorial without a test of its own.
bool UI_Custom_Weapon_ChangeOrbium::inTutorial() const {
    const gv* g = gv::Instance();
    return g != nullptr && g->My != nullptr && g->My->Tutorial != nullptr && g->My->Tutorial->IsShowCustomEquipOrbium;
}

// Sets up everything that the weapon alone decides, then asks for the orbium list. Slot icons,
// levels and rows have to wait for onGetOrbiumList(), so until then the slots show only their
// percentages, locks and backgrounds.
void UI_Custom_Weapon_ChangeOrbium::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    Show(selectCursor, false);
    BindHeaderBack(this);
    const gv* g = gv::Instance();
    SelectedWeapon = g != nullptr ? g->CustomSelectedWeapon : nullptr;
    Show(equipOrbiumInfo, false);
    Show(idleCollider, true);
    Show(removeButton, false);
    // A default weapon stands in when none is selected, so the slot code below needs no null
    // tests.
    const Weapon none;
    const Weapon& w = SelectedWeapon != nullptr ? *SelectedWeapon : none;
    if (SelectedWeapon == nullptr)
        Logger::warning("[UI_Custom_Weapon_ChangeOrbium] no weapon selected");
    const int32_t unlock = w.getNowOrbiumSlot();
    // Has to come before setUnlockOrbiumSlot(), which reads Work.UnlockSlots to switch the slot
    // buttons.
    Work.reset(unlock);
    m_PluralMarks = false; // the entries start without the mark
    m_PluralSlots.clear();
    const int64_t performance[WeaponOrbiumWork::kSlots] = {w.OrbiumPerformance1, w.OrbiumPerformance2,
                                                           w.OrbiumPerformance3, w.OrbiumPerformance4};
    for (int32_t n = 0; n < WeaponOrbiumWork::kSlots; ++n) {
        // `n` counts from 0 and `unlock` is a count: with 2 unlocked, slots 0 and 1 show their
        // percentage and slots 2 and 3 get an empty text, which also wipes what an earlier weapon
        // left there.
        SetText(At(orbiumValues, n), unlock >= n + 1 ? Decimal(performance[n]) + String(u"%") : String::Empty());
        // Hidden until setEquipStatus() knows which slots hold an orbium; otherwise the level of
        // the previous visit would show while the list is being read.
        if (Obj<UILabel> l = At(orbiumLevels, n))
            l->gameObject()->SetActive(false);
    }
    Show(At(orbiumConnections, 0), w.IsJoin1);
    Show(At(orbiumConnections, 1), w.IsJoin2());
    MyGrid =
        orbiumParent != nullptr ? orbiumParent->GetComponent<ChangeWeaponOrbiumGrid>() : Obj<ChangeWeaponOrbiumGrid>();
    setWeaponStatus();
    if (Obj<UI_CommonMenu> menu = UI_CommonMenu::Instance())
        menu->hideMenuTitle();
    // The sort has to be set before the read is sent, because onGetOrbiumList() orders the answer
    // with this grid's customSort().
    Tovrin1::Custom::DefaultSort(MyGrid, GridBase::SortType::GetTiming);
    SetText(sortLabel, UI_FilterItem::getLabel(GridBase::SortType::GetTiming));
    // In the equip tutorial the entries keep their order, the tutorial's orbium first.
    if (MyGrid != nullptr && inTutorial())
        MyGrid->sorting = UIGrid::Sorting::None;
    Tovrin1::Custom::BindSortWindow(gameObject(), u"HaveOrbium", GridBase::SortType::GetTiming, inTutorial());
    // Ties the answer to this entry. If entering makes the serial 5 and leaving makes it 6, an
    // answer that still carries 5 is dropped instead of filling a screen that has moved on.
    const uint32_t serial = ++m_ReadSerial;
    Obj<UI_Custom_Weapon_ChangeOrbium> self(this);
    RequestHelper::getOrbiumList({[self, serial](std::vector<Orbium> list) {
                                      if (self != nullptr && serial == self->m_ReadSerial)
                                          self->onGetOrbiumList(std::move(list));
                                  },
                                  [] { Tovrin1::Custom::AnswerReadFailure(); }});
    setUnlockOrbiumSlot();
    SetText(selectMessage, Localization::Get(kSelectMessage));
    // Emptied first, so entering again does not stack a second box on the one made last time.
    ClearChildren(customBoxParent);
    UI_CustomBox::create(customBoxParent, customBoxPosition, UI_CustomBox::CustomType::Orbium);
}

void UI_Custom_Weapon_ChangeOrbium::setWeaponStatus() {
    if (SelectedWeapon == nullptr)
        return;
    const Weapon& w = *SelectedWeapon;
    LoadIcon(weaponIcon, w.AssetName());
    SetSprite(iconBackground,
              MenuHelper::getIconBgSpriteName(GameEnum::Item::Weapon, w.Rarity, GameEnum::IconBackground::KorAndGem));
    SetSprite(rarity, MenuHelper::getRaritySpriteName(w.Rarity));
    const User* my = My();
    // Being in hand wins over being in a preset: the preset look is asked for only when the weapon
    // is in a preset and not equipped, while either one is enough to show the badge.
    const bool equipped = my != nullptr && w.Id == my->EquipWeaponId;
    const bool preset = my != nullptr && my->isPresetWeapon(w.Id);
    Show(isEquip, equipped || preset);
    if (isEquip != nullptr)
        MenuHelper::setPresetEquip(isEquip, !equipped && preset);
    Show(isProtect, w.Protected);
    Show(isNew, w.IsNew);
    Show(isAntiEnemy, w.isAntiEnemyEnable(ServerTime()));
    SetText(name, Localization::Get(Text(w.Name)));
    // The cap as a 64-bit sum (wrapping, never trapping, on the server's extremes).
    const int64_t cap = int64_t(uint64_t(w.LimitLevel) + uint64_t(w.OverLimitLevel));
    // The second number is the sum of both limits: a LimitLevel of 50 with an OverLimitLevel of 10
    // shows a cap of 60.
    SetText(level,
            String::Format(Localization::Get(u"Label_Menu_Custom_ChangeOrbium_Level"), Decimal(w.Level), Decimal(cap)));
}

// Sets three independent things per slot: the button follows Work.UnlockSlots, the lock follows
// the weapon's release flags, and the background follows the number of slots the weapon can have
// at all.
void UI_Custom_Weapon_ChangeOrbium::setUnlockOrbiumSlot() {
    const Weapon none;
    const Weapon& w = SelectedWeapon != nullptr ? *SelectedWeapon : none;
    const bool released[WeaponOrbiumWork::kSlots] = {w.OrbiumRelease1, w.OrbiumRelease2, w.OrbiumRelease3,
                                                     w.OrbiumRelease4};
    // `n` is the slot's number from 1, the arrays count from 0. With MaxOrbiumSlotNum 3, slots 1
    // and 2 released and UnlockSlots 2, buttons 1 and 2 are on, slot 3 shows its background under
    // a lock, and slot 4 shows neither.
    for (int32_t n = 1; n <= WeaponOrbiumWork::kSlots; ++n) {
        if (Obj<UIButton> b = At(equipOrbiumButton, n - 1))
            b->set_isEnabled(n <= Work.UnlockSlots);
        const bool exists = n <= w.MaxOrbiumSlotNum;
        Show(At(weaponOrbiumLock, n - 1), exists && !released[n - 1]);
        Show(At(orbiumBackGround, n - 1), exists);
    }
}

// Fills the working copy and only then builds what is drawn from it: rows index Work.List and slot
// icons read Work.Slots, so both calls have to follow fill().
void UI_Custom_Weapon_ChangeOrbium::onGetOrbiumList(std::vector<Orbium> list) {
    if (!gameObject()->activeSelf())
        return; // rows arriving after the player left
    PlaceholderList::ClearOf(orbiumParent);
    if (MyGrid != nullptr) {
        const ChangeWeaponOrbiumGrid& grid = *MyGrid;
        // The stable sort keeps entries that compare equal in the order the answer listed them.
        std::stable_sort(list.begin(), list.end(),
                         [&grid](const Orbium& a, const Orbium& b) { return grid.customSort(a, b) < 0; });
    }
    std::optional<std::string> tutorialOrbium;
    if (inTutorial())
        tutorialOrbium = My()->Tutorial->EquipOrbiumId;
    // Without a weapon the working copy stays as reset() left it, and the list is built from that.
    if (SelectedWeapon != nullptr)
        Work.fill(*SelectedWeapon, list, tutorialOrbium);
    Logger::info("[UI_Custom_Weapon_ChangeOrbium] " + std::to_string(Work.List.size()) + " orbium listed");
    buildList();
    setEquipStatus();
    if (scrollView != nullptr)
        if (Obj<UIScrollView> view = scrollView->GetComponent<UIScrollView>())
            view->set_enabled(!inTutorial());
    // The fade starts here and not in onEnter(), so the rows and slot icons are in place before
    // the screen appears.
    startFadeIn();
}

// Describes to the PlaceholderList how a row is made, compared, renumbered and refilled. The rules
// capture the screen and look into Work.List when they run, so they follow later moves without
// being built again.
void UI_Custom_Weapon_ChangeOrbium::buildList() {
    const Obj<PlaceholderList> rows = PlaceholderList::Of(orbiumParent);
    if (rows == nullptr)
        return;
    // One row per entry of the working copy's list: an entry's Order is its row, a removal renumbers the entries
    // made after it, and a grid in its tutorial mode (no sorting) lays the rows out in the order of its objects.
    const Obj<UI_Custom_Weapon_ChangeOrbium> self(this);
    PlaceholderList::Rules rules;
    rules.make = [self](size_t order) { return self != nullptr ? self->makeItem(order) : PlaceholderList::Made(); };
    // Answers 0, meaning equal, when the grid does not sort by its custom order or when an index
    // is past the list: with 5 entries, comparing rows 2 and 5 gives 0 instead of reading beyond
    // the end.
    rules.compare = [self](size_t a, size_t b) {
        if (self == nullptr || self->MyGrid == nullptr || self->MyGrid->sorting != UIGrid::Sorting::Custom ||
            std::max(a, b) >= self->Work.List.size())
            return 0;
        return self->MyGrid->customSort(self->Work.List[a], self->Work.List[b]);
    };
    // `Order` is what a tapped row reports, and it is used as an index into Work.List. After row 3
    // is removed, the former row 4 must carry 3, or a tap on it would pick its neighbour.
    rules.renumbered = [](size_t order, const Obj<GameObject>& cell) {
        if (Obj<UI_ChangeOrbiumItem> item = cell->GetComponent<UI_ChangeOrbiumItem>())
            item->Order = int32_t(order);
    };
    // Reads the entry at the time of the call, so a row whose entry was exchanged takes on the new
    // orbium while its object and number stay.
    rules.refill = [self](size_t order, const Obj<GameObject>& cell) {
        if (self == nullptr || order >= self->Work.List.size())
            return;
        if (Obj<UI_ChangeOrbiumItem> item = cell->GetComponent<UI_ChangeOrbiumItem>())
            item->setOrbiumData(self->Work.List[order]);
    };
    rows->build(scrollView, Work.List.size(), std::move(rules), gameObject(), String(u"onCreate_Item"));
}

// Makes one row on request, perhaps long after the list was built. It therefore takes the orbium
// from the current Work.List and the mark from the state saved by setPluralMarks(); an order past
// the end gives an empty result.
PlaceholderList::Made UI_Custom_Weapon_ChangeOrbium::makeItem(size_t order) {
    if (order >= Work.List.size())
        return {};
    const Orbium& orbium = Work.List[order];
    // The plural mark the entry would have had since the marks were last set.
    std::vector<const Orbium*> slots;
    // The pointers lead into m_PluralSlots, which does not change during this call, and they are
    // dropped when it returns.
    for (const Orbium& o : m_PluralSlots)
        slots.push_back(&o);
    const bool plural = m_PluralMarks && WeaponOrbiumWork::PluralMarkOf(orbium, &slots, false);
    return Tovrin1::Custom::MadeOf(
        UI_ChangeOrbiumItem::create(gameObject(), orbiumParent, orbium, int32_t(order), plural));
}

// Null when the parent is missing or has no PlaceholderList, so callers test the result before
// touching rows.
Obj<PlaceholderList> UI_Custom_Weapon_ChangeOrbium::list() const {
    return orbiumParent != nullptr ? orbiumParent->GetComponent<PlaceholderList>() : Obj<PlaceholderList>();
}

// Gives only the rows that have an object at the moment. Whatever is set through it misses rows
// still waiting as placeholders; makeItem() and onCreate_Item() make up for that when those rows
// appear.
std::vector<Obj<UI_ChangeOrbiumItem>> UI_Custom_Weapon_ChangeOrbium::items() const {
    std::vector<Obj<UI_ChangeOrbiumItem>> found;
    if (const Obj<PlaceholderList> rows = list())
        for (const Obj<GameObject>& cell : rows->cellObjects())
            if (Obj<UI_ChangeOrbiumItem> item = cell->GetComponent<UI_ChangeOrbiumItem>())
                found.push_back(item);
    return found;
}

// Null for a negative order, for a row without an object and for an object without the item
// component.
Obj<UI_ChangeOrbiumItem> UI_Custom_Weapon_ChangeOrbium::itemAt(int32_t order) const {
    const Obj<PlaceholderList> rows = list();
    const Obj<GameObject> cell = rows != nullptr && order >= 0 ? rows->cellObject(size_t(order)) : Obj<GameObject>();
    return cell != nullptr ? cell->GetComponent<UI_ChangeOrbiumItem>() : Obj<UI_ChangeOrbiumItem>();
}

// `order` is the number the entry had before the move; by the time of this call the working copy
// has already dropped it.
void UI_Custom_Weapon_ChangeOrbium::destroyItem(int32_t order) {
    // The later entries move up, as the working copy's list did.
    if (const Obj<PlaceholderList> rows = list(); rows != nullptr && order >= 0)
        rows->removeRow(size_t(order));
    // The layout alone: the entries' visibility and covers stay as this screen set them.
    if (MyGrid != nullptr)
        MyGrid->RepositionBase();
}

// Brings a freshly made row in line with those already on view: first the grid's filter, then the
// cover. Its plural mark was already given to it in makeItem().
void UI_Custom_Weapon_ChangeOrbium::onCreate_Item(Obj<UI_ChangeOrbiumItem> item) {
    if (MyGrid != nullptr && item != nullptr && item->OrbiumData() != nullptr)
        MyGrid->setEnableFilter(*item->OrbiumData(), Obj<ListItemBase>(item.Get()));
    // An entry made while another is chosen shows the cover the others show.
    if (item != nullptr && Work.Status == OrbiumSelectedStatus::List)
        item->showFilter(item->Order != Work.SelectNumber);
}

// Redraws all slots from Work.Slots instead of only the one tapped, because a swap changes two of
// them at once. It has to follow each move that changes a slot.
void UI_Custom_Weapon_ChangeOrbium::setEquipStatus() {
    for (int32_t i = 0; i < WeaponOrbiumWork::kSlots; ++i) {
        const Orbium& o = Work.Slots[size_t(i)];
        Obj<GameObject> icon = At(orbiumIcons, i);
        Show(icon, WeaponOrbiumWork::HasAsset(o));
        if (WeaponOrbiumWork::HasAsset(o))
            LoadIcon(icon, o.AssetName());
        if (Obj<UILabel> l = At(orbiumLevels, i)) {
            l->gameObject()->SetActive(WeaponOrbiumWork::Filled(o));
            // The level text is a format in the text table ("Lv {0}").
            l->set_text(String::Format(Localization::Get(u"Label_CommonMenu_Level"), Decimal(o.Level)));
        }
    }
}

// `slot` indexes Work.Slots directly, so the caller must pass one that exists. An orbium without a
// name leaves the panel as it was, shown or hidden.
void UI_Custom_Weapon_ChangeOrbium::setEquipOrbiumInfo(int32_t slot) {
    const Orbium& o = Work.Slots[size_t(slot)];
    if (!o.Name)
        return;
    Show(equipOrbiumInfo, true);
    SetText(equipOrbiumName, Localization::Get(Text(o.Name)));
    SetText(equipOrbiumLevel, String::Format(Localization::Get(u"Label_Menu_Custom_ChangeOrbium_Level"),
                                             Decimal(o.Level), Decimal(o.MaxLevel)));
    LoadIcon(equipOrbiumIcon, o.AssetName());
}

// Puts the cursor at the x of the slot's anchor and one cursor height above the common base line:
// a base y of -40 and a sprite height of 96 give 56. The local coordinates are taken over
// unchanged, so cursor, anchors and base need parents with the same origin.
void UI_Custom_Weapon_ChangeOrbium::changeSelect(int32_t slot) {
    Obj<GameObject> anchor = At(orbiumPossesion, slot);
    if (selectCursor == nullptr || anchor == nullptr)
        return;
    selectCursor->SetActive(true);
    Obj<UISprite> sprite = selectCursor->GetComponent<UISprite>();
    const float baseY = orbiumPossesionBase != nullptr ? orbiumPossesionBase->transform()->localPosition().y : 0.0f;
    selectCursor->transform()->set_localPosition(TavroEngine::Vector3(
        anchor->transform()->localPosition().x, baseY + (sprite != nullptr ? float(sprite->height()) : 0.0f), 0));
}

// Resets only what is drawn around the selection. The working copy, the slot icons and the covers
// on the rows are not touched; a move that changed those calls setEquipStatus() or setCovers()
// itself.
void UI_Custom_Weapon_ChangeOrbium::resetToIdle() {
    Show(selectCursor, false);
    Show(equipOrbiumInfo, false);
    Show(removeButton, false);
    Show(idleCollider, true);
    setPluralMarks(false);
    SetText(selectMessage, Localization::Get(kSelectMessage));
}

// With `others` true, each existing row except the chosen one is covered: for SelectNumber 3, row
// 3 stays clear and rows 2 and 4 are covered. With false all of them are uncovered, whatever the
// selection is.
void UI_Custom_Weapon_ChangeOrbium::setCovers(bool others) {
    for (const Obj<UI_ChangeOrbiumItem>& item : items())
        item->showFilter(others && item->Order != Work.SelectNumber);
}

// Marks the entries that cannot be worn together with the orbium in the other slots. Switching off
// passes an empty set of slots to the same update, so there is nothing left for an entry to clash
// with.
void UI_Custom_Weapon_ChangeOrbium::setPluralMarks(bool on) {
    const std::vector<const Orbium*> slots = on ? Work.otherSlots() : std::vector<const Orbium*>();
    m_PluralMarks = on;
    m_PluralSlots.clear();
    // Copies are kept, not pointers: a row made later is then judged by the slots as they were
    // when the marks were set, even if a move has changed the working copy since.
    for (const Orbium* o : slots)
        m_PluralSlots.push_back(*o);
    for (const Obj<UI_ChangeOrbiumItem>& item : items())
        item->updateImpossiblePluralEquipFilter(&slots);
}

void UI_Custom_Weapon_ChangeOrbium::playClip(const Obj<TavroEngine::AudioClip>& clip) {
    // One line per sound, so a run can tell which a move played.
    PrintfConsole("UI_Custom_Weapon_ChangeOrbium: sound %s\n", clip != nullptr ? clip->name().ToUTF8().c_str() : "-");
    Tovrin1::Sys::cSe::PlayOneShot(clip);
}

void UI_Custom_Weapon_ChangeOrbium::play(OrbiumMoveSound sound) {
    switch (sound) {
    case OrbiumMoveSound::Select:
        playClip(audioClipOrbiumSelect);
        break;
    case OrbiumMoveSound::Equip:
        playClip(audioClipOrbiumEquip);
        break;
    case OrbiumMoveSound::Exchange:
        playClip(audioClipOrbiumExchange);
        break;
    case OrbiumMoveSound::Release:
        playClip(audioClipOrbiumRelease);
        break;
    case OrbiumMoveSound::None:
        break;
    }
}

// Shows the result of a move that `Work` has already made, so Work.Slots and Work.List hold the
// state after it. Calling it twice for one move would remove or append a row twice and put the
// rows out of step with the list.
void UI_Custom_Weapon_ChangeOrbium::apply(const OrbiumMove& move) {
    using Kind = OrbiumMove::Kind;
    play(move.sound);
    switch (move.kind) {
    case Kind::Nothing:
        return;
    case Kind::SlotSelected:
        Show(idleCollider, false);
        // The button is offered only for a filled slot, as an empty one has nothing to take out.
        Show(removeButton, WeaponOrbiumWork::Filled(Work.Slots[size_t(Work.SelectNumber)]));
        setPluralMarks(true);
        SetText(selectMessage, Localization::Get(kEquipMessage));
        return;
    case Kind::Deselected:
        resetToIdle();
        return;
    // Two slots exchanged their contents; the list did not change, so the rows are left alone.
    case Kind::Swapped:
        setEquipStatus();
        resetToIdle();
        return;
    case Kind::ListSelected:
        setCovers(true);
        Show(idleCollider, false);
        SetText(selectMessage, Localization::Get(kSelectMessage));
        return;
    case Kind::PlacedFromList:
        // A replaced entry keeps its row and number and is only redrawn. A removed one shortens
        // the list: taking out row 2 of 5 leaves 4 rows, and the former row 3 becomes row 2.
        if (move.list == OrbiumMove::ListChange::Replaced) {
            if (const Obj<PlaceholderList> rows = list())
                rows->replaceRow(size_t(move.order));
        } else if (move.list == OrbiumMove::ListChange::Removed) {
            destroyItem(move.order);
        }
        setEquipStatus();
        setCovers(false);
        // The sound also decides the flow here: Equip marks the path on which a slot was chosen
        // first. Giving a move another sound in the working copy would therefore change which
        // panels are reset, not just what is heard.
        if (move.sound == OrbiumMoveSound::Equip) {
            // A slot chosen first: the move ends the slot's selection as a whole.
            TavroLibs::LoomUtils::resetScroll(scrollView, orbiumParent);
            resetToIdle();
            return;
        }
        // An entry chosen first (into a slot, or the quick equip): only the cursor and the slot's panel go; the
        // remove button, the idle object, the plural marks and the guide stay as the entry's choice left them.
        Show(selectCursor, false);
        Show(equipOrbiumInfo, false);
        return;
    // The message names the refused entry, so move.order must be a valid index into Work.List. No
    // panel is reset, and the selection stays on show behind the box.
    case Kind::Refused:
        if (Obj<MessageBox> box = MessageBox::Instance())
            box->open(
                String::Empty(),
                String::Format(Localization::Get(u"Message_Menu_Custom_Weapon_ChangeOrbium_ImpossiblePluralEquip"),
                               Localization::Get(Text(Work.List[size_t(move.order)].Name))),
                MessageBox::Kind::Ok, nullptr, MessageBox::Selected::No, String(MessageBox::Default_Ok_Text),
                String(MessageBox::Default_Yes_Text), String(MessageBox::Default_No_Text));
        return;
    // The working copy must have grown before the row is appended, because makeItem() answers an
    // order past the end of Work.List with nothing.
    case Kind::Removed:
        // The orbium taken out is listed last, a placeholder until it nears the view.
        if (const Obj<PlaceholderList> rows = list())
            rows->appendRow();
        setEquipStatus();
        TavroLibs::LoomUtils::resetScroll(scrollView, orbiumParent);
        resetToIdle();
        return;
    }
}

void UI_Custom_Weapon_ChangeOrbium::onClickSlot(int32_t slot) {
    Logger::info("Click => Custom_Weapon_ChangeOrbium_Slot" + std::to_string(slot + 1));
    if (slot >= Work.UnlockSlots)
        return; // a slot past the released ones has its button off
    // Cursor and info panel are set before the move is applied. The panel thus describes the
    // orbium that was in the slot when it was tapped, and a deselection or swap can hide both
    // again through resetToIdle(); in the opposite order they would stay visible after it.
    changeSelect(slot);
    setEquipOrbiumInfo(slot);
    apply(Work.tapSlot(slot));
    if (slot == 0)
        if (Obj<UI_Tutorial> tutorial = UI_Tutorial::Instance())
            tutorial->showNextStep();
}

// `order` is the entry's index in Work.List, not its position on screen, which the grid's sorting
// may have changed.
void UI_Custom_Weapon_ChangeOrbium::onClick_ChangeOrbiumItem(int32_t order) {
    Logger::info("Click => Custom_Weapon_ChangeOrbium_Item " + std::to_string(order));
    if (Obj<UI_Tutorial> tutorial = UI_Tutorial::Instance())
        tutorial->showNextStep();
    apply(Work.tapListItem(order));
}

// Takes the orbium out of the chosen slot. The cursor goes in any case, but the rest happens only
// while a slot is the current selection.
void UI_Custom_Weapon_ChangeOrbium::onClick_ChangeOrbium_Off() {
    Logger::info("Click => Custom_Weapon_ChangeOrbium_Off");
    Show(selectCursor, false);
    if (Work.Status != OrbiumSelectedStatus::Equip)
        return;
    apply(Work.remove());
    // A Removed answer has already done this through resetToIdle(). It is repeated for an answer
    // such as Nothing, on which apply() leaves the panels alone.
    Show(idleCollider, true);
    Show(removeButton, false);
}

// Gives up the current choice. When cancel() answers false the screen is left exactly as it is.
void UI_Custom_Weapon_ChangeOrbium::onClick_ChangeOrbium_Release() {
    Logger::info("Click => Custom_Weapon_ChangeOrbium_Release");
    if (!Work.cancel())
        return;
    setCovers(false);
    Show(selectCursor, false);
    Show(equipOrbiumInfo, false);
    Show(idleCollider, true);
    Show(removeButton, false);
    SetText(selectMessage, Localization::Get(kSelectMessage));
}

// Starts the timing of a press on a slot. Setting IsTap is what lets Update() fire the long press
// while the finger is still down.
void UI_Custom_Weapon_ChangeOrbium::onPressSlot(int32_t slot) {
    IsTap = true;
    PressStartTime = TavroEngine::Time::realtimeSinceStartup();
    PressTarget = PressType::Equip;
    PressNumber = slot;
}

void UI_Custom_Weapon_ChangeOrbium::Update() {
    if (inTutorial() || !IsTap)
        return;
    // The clock runs in seconds and ExecutePressTime is in milliseconds, hence the factor of 1000.
    // With a limit of 500, a press begun at 10.0 s fires on the first frame at or after 10.5 s.
    if ((double(TavroEngine::Time::realtimeSinceStartup()) - PressStartTime) * 1000.0 >= double(ExecutePressTime)) {
        IsTap = false; // one long press per press
        onLongPress();
    }
}

void UI_Custom_Weapon_ChangeOrbium::onLongPress_ChangeOrbiumItem(int32_t order) {
    PressTarget = PressType::List;
    PressNumber = order;
    onLongPress();
}

// Unlike onPressSlot(), this leaves IsTap alone, so Update() is not armed by a press on an entry;
// onRelease_ChangeOrbiumItem() measures it when the finger lifts.
void UI_Custom_Weapon_ChangeOrbium::onPress_ChangeOrbiumItem(int32_t order) {
    PressStartTime = TavroEngine::Time::realtimeSinceStartup();
    PressTarget = PressType::List;
    PressNumber = order;
}

void UI_Custom_Weapon_ChangeOrbium::onRelease_ChangeOrbiumItem(int32_t order) {
    // With a limit of 500 ms, a release after 320 ms counts as a tap, while one after 500 ms or
    // more opens the orbium's own screen. During the tutorial the longer press does nothing at
    // all, not even a tap.
    if ((double(TavroEngine::Time::realtimeSinceStartup()) - PressStartTime) * 1000.0 < double(ExecutePressTime)) {
        onClick_ChangeOrbiumItem(order);
        return;
    }
    if (inTutorial())
        return; // no long press while the tutorial runs
    onLongPress();
}

// Opens the detail screen for the orbium named by PressTarget and PressNumber, which the press
// handlers must have set. Both branches hand over a copy, so the other screen does not depend on a
// row or a slot that may change or disappear.
void UI_Custom_Weapon_ChangeOrbium::onLongPress() {
    std::shared_ptr<Orbium> chosen;
    if (PressTarget == PressType::List) {
        if (Obj<UI_ChangeOrbiumItem> item = itemAt(PressNumber); item != nullptr && item->OrbiumData() != nullptr)
            chosen = std::make_shared<Orbium>(*item->OrbiumData());
    } else {
        if (PressNumber < 0 || PressNumber >= WeaponOrbiumWork::kSlots ||
            !WeaponOrbiumWork::HasAsset(Work.Slots[size_t(PressNumber)]))
            return; // an empty slot
        chosen = std::make_shared<Orbium>(Work.Slots[size_t(PressNumber)]);
    }
    if (chosen != nullptr) {
        playClip(audioClipHoldGeneral);
        if (gv* g = gv::Instance())
            g->CustomSelectedOrbium = chosen;
    }
    Select(u"Menu_Custom_Orbium_Selected");
}

void UI_Custom_Weapon_ChangeOrbium::onClick_Sort() {
    Logger::info("Click => Custom_Weapon_ChangeOrbium_Sort");
    // Sorting is refused while an entry of the list is the selection; with a slot chosen, or
    // nothing, the window opens.
    if (Work.Status == OrbiumSelectedStatus::List)
        return;
    Tovrin1::Custom::OpenSortWindow(gameObject(), u"Label_SortFilterWindow_Title_Orbium",
                                    Tovrin1::Custom::OrbiumSortList(), Tovrin1::Custom::FavoriteEvolveFilters(),
                                    GridBase::SortType::AttackPower);
}

// Only stores the sort and filters in the grid; the rows do not move until something lays the grid
// out, as onChangeActiveSort() does right after. The indices 0 and 1 follow the order of the
// filters given to the window: favourites first, then evolve only.
void UI_Custom_Weapon_ChangeOrbium::onSetSort(Ref<GridBase::SortInfo> sortInfo) {
    if (sortInfo == nullptr)
        return;
    SetText(sortLabel, UI_FilterItem::getLabel(sortInfo->Type1));
    if (MyGrid != nullptr) {
        MyGrid->SortInfoData = sortInfo;
        MyGrid->favoritePrior = Tovrin1::Custom::SortFilterOn(0);
        MyGrid->OrbiumFilter =
            Tovrin1::Custom::SortFilterOn(1) ? GridBase::OrbiumFilterType::IsEvolve : GridBase::OrbiumFilterType::All;
    }
}

void UI_Custom_Weapon_ChangeOrbium::onChangeActiveSort(Ref<GridBase::SortInfo> sortInfo) {
    onSetSort(sortInfo);
    // The entries keep their numbers: an Order names its entry of the working copy, wherever the grid shows it.
    if (MyGrid != nullptr)
        MyGrid->Reposition();
}

// An open sort window takes the first press and closes; the next press leaves the screen. The
// shared window is looked up only when the screen has none of its own.
void UI_Custom_Weapon_ChangeOrbium::onClick_Back() {
    Logger::info("Click => Custom_Weapon_ChangeOrbium_Back");
    Obj<GameObject> window = sortWindow;
    if (window == nullptr)
        if (Obj<UI_SortFilterWindow> shared = UI_SortFilterWindow::Instance())
            window = shared->gameObject();
    if (window != nullptr && window->activeSelf()) {
        window->SetActive(false);
        return;
    }
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->back();
}

void UI_Custom_Weapon_ChangeOrbium::onLeave(CompleteEventHandler handler) {
    PlaceholderList::ClearOf(orbiumParent);
    // onEnter() may have switched sorting off for the tutorial, and without this the grid would
    // stay unsorted on a later visit.
    if (MyGrid != nullptr)
        MyGrid->sorting = UIGrid::Sorting::Custom;
    // Makes a list answer that is still under way stale, so it cannot fill the screen after the
    // leave.
    ++m_ReadSerial;
    if (Work.UnlockSlots == 0) {
        // Nothing can have been placed: nothing is sent. The menu title hidden on entry comes back here too, or the
        // next screen would show without it.
        if (Obj<UI_CommonMenu> menu = UI_CommonMenu::Instance())
            menu->showMenuTitle();
        MenuContents::onLeave(std::move(handler));
        return;
    }
    // Stored before the check below, so that a second leave during a save replaces the handler the
    // save will complete.
    m_Handler = std::move(handler);
    if (m_Leaving)
        return; // the save in flight completes the newest leave
    changeEquipOrbium();
}

// Second half of the leave, and also the retry after a failed save. It ends in onGetWeapon(),
// which completes the leave, except without a weapon, when the leave completes at once.
void UI_Custom_Weapon_ChangeOrbium::changeEquipOrbium() {
    if (SelectedWeapon == nullptr) {
        // Taken out and cleared before the call: if completing the leave stores a new handler,
        // clearing the member afterwards would wipe it.
        CompleteEventHandler h = std::move(m_Handler);
        m_Handler = nullptr;
        MenuContents::onLeave(std::move(h));
        return;
    }
    m_Leaving = true;
    // With no change there is nothing to send, but the weapon is still read, because the leave is
    // completed by the answer to that read.
    if (!Work.IsChanged) {
        readWeapon();
        return;
    }
    if (!m_Listener)
        m_Listener = std::make_shared<Listener>(Obj<UI_Custom_Weapon_ChangeOrbium>(this));
    RequestHelper::changeEquipOrbium(m_Listener, SelectedWeapon->Id, Work.equipList());
}

// The content of the answer is not used; the changed weapon comes from a fresh read.
void UI_Custom_Weapon_ChangeOrbium::onChangeEquipOrbium() {
    readWeapon();
}

// Needs SelectedWeapon to be set; changeEquipOrbium() checks it before either way that leads here.
void UI_Custom_Weapon_ChangeOrbium::readWeapon() {
    Obj<UI_Custom_Weapon_ChangeOrbium> self(this);
    RequestHelper::getWeapon({[self](std::optional<Weapon> row) {
                                  if (self != nullptr)
                                      self->onGetWeapon(row ? std::make_shared<Weapon>(std::move(*row)) : nullptr);
                              },
                              [self] {
                                  // Without clearing the flag, later leaves would be turned away
                                  // as if a save were still in flight.
                                  if (self != nullptr)
                                      self->m_Leaving = false;
                                  Tovrin1::Custom::AnswerReadFailure();
                              }},
                             SelectedWeapon->Id);
}

// Puts the fresh weapon where the other screens look for it and completes the leave. When the read
// finds no weapon, the previous selection stays and the leave completes all the same.
void UI_Custom_Weapon_ChangeOrbium::onGetWeapon(std::shared_ptr<Weapon> weapon) {
    if (gv* g = gv::Instance(); g != nullptr && weapon != nullptr) {
        g->CustomSelectedWeapon = weapon;
        // The weapon in hand is the one the lists mark their orbium against.
        if (g->CurrentEquipWeapon != nullptr && g->CurrentEquipWeapon->Id == weapon->Id)
            g->CurrentEquipWeapon = weapon;
    }
    NextTutorialStep();
    // Counterpart of hideMenuTitle() in onEnter().
    if (Obj<UI_CommonMenu> menu = UI_CommonMenu::Instance())
        menu->showMenuTitle();
    // Cleared before the handler runs, so a leave started from within it is not taken for one
    // already in progress.
    m_Leaving = false;
    CompleteEventHandler h = std::move(m_Handler);
    m_Handler = nullptr;
    MenuContents::onLeave(std::move(h));
}

void UI_Custom_Weapon_ChangeOrbium::onChangeEquipOrbiumFailed(int errorCode) {
    Logger::warning("[UI_Custom_Weapon_ChangeOrbium] the slot change failed with " + std::to_string(errorCode));
    // Cleared before the failure is answered, since the retry passed below sets it again through
    // changeEquipOrbium(); clearing it afterwards could undo that for a retry that starts at once.
    m_Leaving = false;
    Obj<UI_Custom_Weapon_ChangeOrbium> self(this);
    std::vector<Tovrin1::Custom::KnownError> known;
    // These codes share one message text; other codes are left to AnswerFailure()'s own handling.
    for (int32_t code : {54, 55, 56, 57, 59, 60, 64, 78, 82})
        known.push_back({code, u"Error_Orbium_Change", u""});
    const bool kept = Tovrin1::Custom::AnswerFailure(errorCode, known, [self] {
        if (self != nullptr)
            self->changeEquipOrbium();
    });
    if (!kept)
        return;
    // The screen stays with its working copy: the list the leave took down comes back from it, so the player can
    // change the slots again; the next leave sends again.
    buildList();
    setEquipStatus();
    resetToIdle();
}
