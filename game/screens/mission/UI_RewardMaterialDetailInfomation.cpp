/*
 * Shows one reward material with two tabs: equipment that can be created from it and equipment it
 * strengthens, each entry with the owned count of its materials. setRewardItemParameter starts the
 * material's own count, the unlockable bikes and weapons and the equipment request; each list that
 * arrives becomes an addListSeq coroutine. These coroutines take turns through m_isActiveAddList,
 * because they share the conversion record m_equipParam and the single count result
 * m_selectItemCount. checkLoadedList keeps the loading display up until all three sources have
 * reported.
 */
#include "game/screens/mission/UI_RewardMaterialDetailInfomation.h"

#include <algorithm>

#include "engine/script/api/Transform.h"
#include "game/data/util/Logger.h"
#include "game/model/cRewardType.h"
#include "game/network/CallResponses.h"
#include "game/network/RequestHelper.h"
#include "game/screens/mission/MissionScreenKit.h"
#include "game/screens/mission/UI_MissionClearRewardItem.h"
#include "game/sys/NowLoading.h"
#include "game/uikit/LoomUtils.h"
#include "game/uikit/UILabel.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/ScriptClassBuilder.h"

using MissionScreenKit::L;
using MissionScreenKit::SetLabel;
using MissionScreenKit::Show;
using System::String;
using TavroEngine::GameObject;
using Tovrin1::Network::GetMaterialEquipmentInfoResponse;
using Tovrin1::Network::RequestHelper;
using Tovrin1::Roulette::MaterialInfo::cEquipmentParameter;
using Tovrin1::Roulette::MaterialInfo::eEquipmentType;
using Tovrin1::Roulette::MaterialInfo::UI_MaterialDetailItem;
using Self = UI_RewardMaterialDetailInfomation;

TAVRO_REGISTER_SCRIPT_CLASS(UI_RewardMaterialDetailInfomation, "", "Tovrin1.dll") {
    klass.Fields<&Self::m_createInfoSelectedTab, &Self::m_strengthInfoSelectedTab, &Self::m_createInfoParent,
                 &Self::m_strengthInfoParent, &Self::m_createInfoTitle, &Self::m_strengthInfoTitle,
                 &Self::m_createListParent, &Self::m_strengthListParent, &Self::m_rewardItemObj>();
    klass.Method<&Self::onClickCreateInfomation>();
    klass.Method<&Self::onClickStrengthInfomation>();
}

// Stands between the network request and the panel, so a reply that comes after the panel has gone
// is dropped here instead of reaching it.
class UI_RewardMaterialDetailInfomation::EquipmentListener
    : public Tovrin1::Network::GetMaterialEquipmentInfoListener::IEventListener {
public:
    explicit EquipmentListener(Obj<Self> panel) : m_Panel(std::move(panel)) {}
    // The panel's own listener operations, while the panel exists.
    void onGetMaterialEquipmentInfo(GetMaterialEquipmentInfoResponse* response) override {
        if (const auto target = panel())
            target->onGetMaterialEquipmentInfo(response);
    }
    void onGetMaterialEquipmentInfoFailed(int errorCode) override {
        if (const auto target = panel())
            target->onGetMaterialEquipmentInfoFailed(errorCode);
    }

private:
    // Asked anew at each reply, since the panel may go away between the request and its answer. It
    // returns the listener interface, through which both callbacks are forwarded.
    Tovrin1::Network::GetMaterialEquipmentInfoListener::IEventListener* panel() const {
        return m_Panel != nullptr ? m_Panel.Get() : nullptr;
    }
    Obj<Self> m_Panel;
};

namespace {
void SetActive(const Obj<GameObject>& go, bool on) {
    if (go != nullptr)
        go->SetActive(on);
}
// Gives an empty reference for a null object and for one without a parent, so callers can pass the
// result on to code that checks for null.
Obj<GameObject> ParentOf(const Obj<GameObject>& go) {
    if (go == nullptr)
        return Obj<GameObject>();
    Obj<TavroEngine::Transform> up = go->transform()->parent();
    return up != nullptr ? up->gameObject() : Obj<GameObject>();
}
std::string Text(const NString& s) {
    return s.value_or(std::string());
}
// The grid's parent is taken as the scroll view, so a grid must sit directly below it in the
// layout.
void ResetScroll(const Obj<GameObject>& grid) {
    if (grid != nullptr)
        TavroLibs::LoomUtils::resetScroll(ParentOf(grid), grid);
}
// Which list a converted entry goes to.
enum class Where { Skip, Create, Strength };
} // namespace

// Returns an empty reference when the prefab cannot be made or lacks the panel component; in the
// second case the half-usable object is destroyed first, so nothing stays under the parent. A null
// reward item still gives a panel, but an unfilled one that sends no request.
Obj<GameObject> UI_RewardMaterialDetailInfomation::Create(const Obj<GameObject>& parent,
                                                          const Tovrin1::GM::cRewardItemPtr& rewardItem) {
    Obj<GameObject> go = PrefabFactory::create(String(u"Prefabs/UI/UI_RewardMaterialDetailInfomation"),
                                               String(u"rewardMaterialInfo"), parent, true);
    if (go == nullptr)
        return go;
    Obj<Self> panel = go->GetComponent<Self>();
    if (panel == nullptr) {
        TavroEngine::Object::Destroy(go);
        return Obj<GameObject>();
    }
    panel->setRewardItemParameter(rewardItem);
    return go;
}

void UI_RewardMaterialDetailInfomation::setRewardItemParameter(const Tovrin1::GM::cRewardItemPtr& rewardItem) {
    if (!rewardItem)
        return;
    m_rewardItemObj =
        UI_MissionClearRewardItem::create(gameObject(), rewardItem, Tovrin1::GM::eItemRareType::NORMAL, false);
    // Without the item cell the method stops before any request, so neither the loading display
    // nor the lists are started.
    if (m_rewardItemObj == nullptr)
        return;
    m_rewardItemObj->transform()->set_localPosition(TavroEngine::Vector3(45, 220, 0));
    // Kept as text, because the material ids of the entries are strings and getItemCountCoroutine
    // compares the two directly.
    m_rewardMaterialId = std::to_string(rewardItem->ID);
    requestItemCount(m_rewardMaterialId);
    // requestItemCount has just taken this number. It marks the one reply that counts the reward
    // material itself; replies with other numbers count an entry's material.
    m_ownCountSerial = m_countSerial;

    const String name = L(Tovrin1::GM::getName(*rewardItem));
    SetLabel(m_createInfoTitle, String::Format(L("Label_Roulette_Reward_Info_Creatable_Equipment"), name));
    SetLabel(m_strengthInfoTitle, String::Format(L("Label_Roulette_Reward_Info_Strengthenable_Equipment"), name));
    // The tab's label is searched from the parent of the selected mark, because the mark itself is
    // what the tab handlers switch on and off.
    setTextForChildLabel(ParentOf(m_createInfoSelectedTab), L("Label_Roulette_Reward_Info_CreateInfo"));
    setTextForChildLabel(ParentOf(m_strengthInfoSelectedTab), L("Label_Roulette_Reward_Info_StrengthInfo"));
    m_equipParam = std::make_shared<cEquipmentParameter>();

    // The callbacks below hold this reference and test it when they run, as the answers may come
    // after the panel is gone.
    Obj<Self> self(this);
    try {
        RequestHelper::getUnlockBikeList({[self](std::vector<Tovrin1::Model::UnlockBike> list) {
                                              if (self != nullptr)
                                                  self->onGetUnlockBikeList(std::move(list));
                                          },
                                          [self] {
                                              if (self != nullptr)
                                                  self->onGetUnlockBikeListFailed();
                                          }});
    } catch (const System::Exception&) {
        // An exception from the call itself is treated like a failed read, so the method goes on
        // to the weapons and the equipment request.
        onGetUnlockBikeListFailed(); // no local database
    }
    try {
        RequestHelper::getUnlockWeaponList({[self](std::vector<Tovrin1::Model::UnlockWeapon> list) {
                                                if (self != nullptr)
                                                    self->onGetUnlockWeaponList(std::move(list));
                                            },
                                            [self] {
                                                if (self != nullptr)
                                                    self->onGetUnlockWeaponListFailed();
                                            }});
    } catch (const System::Exception&) {
        onGetUnlockWeaponListFailed();
    }
    m_listener = std::make_shared<EquipmentListener>(self);
    RequestHelper::getMaterialEquipmentInfoRequest(m_listener, m_rewardMaterialId);
    StartCoroutine(checkLoadedList(self));
}

// Both tab handlers set all four objects, so the result does not depend on which tab was shown
// before, and pressing the same tab twice changes nothing.
void UI_RewardMaterialDetailInfomation::onClickCreateInfomation() {
    SetActive(m_createInfoParent, true);
    SetActive(m_createInfoSelectedTab, true);
    SetActive(m_strengthInfoParent, false);
    SetActive(m_strengthInfoSelectedTab, false);
}

void UI_RewardMaterialDetailInfomation::onClickStrengthInfomation() {
    SetActive(m_createInfoParent, false);
    SetActive(m_createInfoSelectedTab, false);
    SetActive(m_strengthInfoParent, true);
    SetActive(m_strengthInfoSelectedTab, true);
}

void UI_RewardMaterialDetailInfomation::setTextForChildLabel(const Obj<GameObject>& obj, const String& text) {
    if (obj == nullptr)
        return;
    if (Obj<UILabel> label = obj->GetComponentInChildren<UILabel>())
        label->set_text(text);
}

// ---- loading ----------------------------------------------------------------------------------------------------

IEnumerator UI_RewardMaterialDetailInfomation::checkLoadedList(Obj<Self> self) {
    SetActive(self->m_createListParent, false);
    if (Obj<NowLoading> loading = NowLoading::Instance())
        loading->show();
    // Each flag is set once its source has added its last entry, or, for the equipment request,
    // when that request fails. One source that never reports would keep the loading display up.
    while (!(self->m_loadedCreateWeapons && self->m_loadedCreateBikes && self->m_loadedEquipments))
        co_yield nullptr;
    if (Obj<NowLoading> loading = NowLoading::Instance())
        loading->hide();
    SetActive(self->m_createListParent, true);
    // The rows are complete only now, so the scroll positions are set here and not after each
    // added entry.
    ResetScroll(self->m_createListParent);
    ResetScroll(self->m_strengthListParent);
    // No conversion is left to run, so the shared record can go; setCommon makes a new one if it
    // is needed again.
    self->m_equipParam = nullptr;
}

// ---- counts -----------------------------------------------------------------------------------------------------

void UI_RewardMaterialDetailInfomation::requestItemCount(const std::string& itemId) {
    const uint32_t serial = ++m_countSerial;
    // Set before the call, because the answer or the failure may come inside it. Set afterwards,
    // the flag would stay on and the waiting coroutines would never continue.
    m_isActiveGetItemCount = true;
    Obj<Self> self(this);
    try {
        RequestHelper::getItem({[self, serial](std::optional<Tovrin1::Model::Item> item) {
                                    if (self != nullptr)
                                        self->onGetItem(item ? &*item : nullptr, serial);
                                },
                                [self, serial] {
                                    if (self != nullptr)
                                        self->onGetItemFailed(serial);
                                }},
                               itemId);
    } catch (const System::Exception&) {
        onGetItemFailed(serial);
    }
}

void UI_RewardMaterialDetailInfomation::onGetItem(const Tovrin1::Model::Item* item, uint32_t serial) {
    // The flag is left alone on this path, as it belongs to the newer request that is still open.
    if (serial != m_countSerial) {
        Logger::warning("[UI_RewardMaterialDetailInfomation] a count reply for a request no longer asked, dropped");
        return;
    }
    // The own count goes to the reward cell as well and is kept for reuse. For another material, a
    // reply without an item is stored as -1, while a failed read stores 0.
    if (serial == m_ownCountSerial) {
        m_rewardMaterialCount = item != nullptr ? int32_t(item->Count) : 0;
        if (m_rewardItemObj != nullptr)
            if (Obj<UI_MissionClearRewardItem> cell = m_rewardItemObj->GetComponent<UI_MissionClearRewardItem>())
                cell->SetCount(m_rewardMaterialCount);
    } else {
        m_selectItemCount = item != nullptr ? int32_t(item->Count) : -1;
    }
    m_isActiveGetItemCount = false;
}

// The forms without a number use the current one, so they are taken as the answer to the latest
// request.
void UI_RewardMaterialDetailInfomation::onGetItem(std::optional<Tovrin1::Model::Item> item) {
    onGetItem(item ? &*item : nullptr, m_countSerial);
}

void UI_RewardMaterialDetailInfomation::onGetItemFailed() {
    onGetItemFailed(m_countSerial);
}

void UI_RewardMaterialDetailInfomation::onGetItemFailed(uint32_t serial) {
    // A late failure must not end the wait for the newer request, so it leaves both the counts and
    // the flag unchanged.
    if (serial != m_countSerial)
        return;
    // A failed read counts the material as none owned, the material's own count included.
    if (serial == m_ownCountSerial)
        m_rewardMaterialCount = 0;
    else
        m_selectItemCount = 0;
    m_isActiveGetItemCount = false;
}

// Leaves the owned count of itemId in m_selectItemCount. The caller must read it before the next
// count starts, since there is just one such field.
IEnumerator UI_RewardMaterialDetailInfomation::getItemCountCoroutine(Obj<Self> self, std::string itemId) {
    // The first request to wait for is the reward material's own. Asking for another count while
    // it is open would raise the serial number and its reply would be dropped.
    while (self->m_isActiveGetItemCount)
        co_yield nullptr;
    // The reward material was counted when the panel was filled, so that number is reused and no
    // second request is sent. The wait above makes sure it has arrived.
    if (itemId == self->m_rewardMaterialId) {
        self->m_selectItemCount = self->m_rewardMaterialCount;
        co_return;
    }
    self->requestItemCount(itemId);
    while (self->m_isActiveGetItemCount)
        co_yield nullptr;
}

// ---- sources and their sequences --------------------------------------------------------------------------------

void UI_RewardMaterialDetailInfomation::onGetUnlockWeaponList(std::vector<Tovrin1::Model::UnlockWeapon> list) {
    // The rows are held by a shared pointer because the converter runs later, when its sequence
    // has the turn, and this call's parameter is gone by then.
    auto rows = std::make_shared<std::vector<Tovrin1::Model::UnlockWeapon>>(std::move(list));
    StartCoroutine(addListSeq(Obj<Self>(this),
                              [rows](Self& panel) {
                                  // Every kept row is copied out of the conversion result, which
                                  // is a reference to the shared m_equipParam and is overwritten
                                  // by the next conversion.
                                  std::vector<Entry> entries;
                                  for (const auto& w : *rows)
                                      if (panel.checkSameMaterial(w.Materials))
                                          entries.push_back({true, std::make_shared<cEquipmentParameter>(
                                                                       panel.convertWeaponInfo(w))});
                                  return entries;
                              },
                              0));
}

// Works like the weapon list, but reports as source 1, which sets the flag for bikes.
void UI_RewardMaterialDetailInfomation::onGetUnlockBikeList(std::vector<Tovrin1::Model::UnlockBike> list) {
    auto rows = std::make_shared<std::vector<Tovrin1::Model::UnlockBike>>(std::move(list));
    StartCoroutine(addListSeq(Obj<Self>(this),
                              [rows](Self& panel) {
                                  std::vector<Entry> entries;
                                  for (const auto& b : *rows)
                                      if (panel.checkSameMaterial(b.Materials))
                                          entries.push_back({true, std::make_shared<cEquipmentParameter>(
                                                                       panel.convertBikeInfo(b))});
                                  return entries;
                              },
                              1));
}

void UI_RewardMaterialDetailInfomation::onGetMaterialEquipmentInfo(GetMaterialEquipmentInfoResponse* response) {
    // The reply's lists are copied: the sequence may run after the reply is gone.
    auto reply = std::make_shared<GetMaterialEquipmentInfoResponse>();
    // A null response leaves an empty reply. The sequence still runs, adds nothing and sets its
    // flag, so the loading display can end.
    if (response != nullptr) {
        reply->UnlockBikes = response->UnlockBikes;
        reply->UnlockWeapons = response->UnlockWeapons;
        reply->BikeInfos = response->BikeInfos;
        reply->WeaponInfos = response->WeaponInfos;
    }
    StartCoroutine(addListSeq(Obj<Self>(this),
                              [reply](Self& panel) {
                                  std::vector<Entry> entries;
                                  // Unlockable equipment from the reply goes to the creation list
                                  // after the same material check as the local lists. An absent
                                  // list is simply skipped.
                                  if (reply->UnlockBikes)
                                      for (const auto& b : *reply->UnlockBikes)
                                          if (panel.checkSameMaterial(b.Materials))
                                              entries.push_back({true, std::make_shared<cEquipmentParameter>(
                                                                           panel.convertBikeInfo(b))});
                                  if (reply->UnlockWeapons)
                                      for (const auto& w : *reply->UnlockWeapons)
                                          if (panel.checkSameMaterial(w.Materials))
                                              entries.push_back({true, std::make_shared<cEquipmentParameter>(
                                                                           panel.convertWeaponInfo(w))});
                                  // These go to the strengthening list (creatable is false). They
                                  // are not filtered by material here; a row only needs its
                                  // equipment data, and its materials come from
                                  // StrengthenMaterials beside it.
                                  if (reply->BikeInfos)
                                      for (const auto& b : *reply->BikeInfos)
                                          if (b.BikeData)
                                              entries.push_back({false, std::make_shared<cEquipmentParameter>(
                                                                            panel.convertBikeInfo(
                                                                                *b.BikeData, b.StrengthenMaterials))});
                                  if (reply->WeaponInfos)
                                      for (const auto& w : *reply->WeaponInfos)
                                          if (w.WeaponData)
                                              entries.push_back({false, std::make_shared<cEquipmentParameter>(
                                                                            panel.convertWeaponInfo(
                                                                                *w.WeaponData, w.StrengthenMaterials))});
                                  return entries;
                              },
                              2));
}

void UI_RewardMaterialDetailInfomation::onGetMaterialEquipmentInfoFailed(int errorCode) {
    Logger::warning("[UI_RewardMaterialDetailInfomation] material equipment information failed: " +
                    std::to_string(errorCode));
    // A failed request counts as finished. The wait in checkLoadedList can end, and the entries
    // from the other two sources are still shown.
    m_loadedEquipments = true;
}

// Turns one source into list entries; which is 0 for weapons, 1 for bikes and 2 for the equipment
// reply, and picks the flag to set at the end.
IEnumerator UI_RewardMaterialDetailInfomation::addListSeq(Obj<Self> self, Converter convert, int which) {
    while (self->m_isActiveAddList)
        co_yield nullptr;
    // There is no yield between the end of the wait and this line, so two waiting sequences cannot
    // both take the turn on the one script thread.
    self->m_isActiveAddList = true;
    // Each entry is converted when its sequence has the turn, then counted and added; entries copy what they
    // show, so one converted record per entry is kept only until it is added.
    std::vector<Entry> entries = convert(*self);
    for (Entry& entry : entries) {
        // Every slot is counted in turn, an empty one (hidden by the entry) as well.
        for (int32_t i = 0; i < cEquipmentParameter::MaterialLength; ++i) {
            auto& slot = *entry.param->MaterialIconParam[size_t(i)];
            // Yielding the started coroutine holds this sequence until the count is in. Only then
            // does m_selectItemCount belong to this slot and may be copied below.
            co_yield self->StartCoroutine(getItemCountCoroutine(self, slot.MaterialId));
            slot.ProsessionCount = self->m_selectItemCount;
        }
        // Created after all its slots are counted, so an entry appears with its final numbers and
        // is not updated later.
        UI_MaterialDetailItem::Create(entry.creatable ? self->m_createListParent : self->m_strengthListParent,
                                      entry.param.get());
    }
    (which == 0 ? self->m_loadedCreateWeapons : which == 1 ? self->m_loadedCreateBikes : self->m_loadedEquipments) =
        true;
    // Given back last, after the flag, so that the next sequence starts its conversions when this
    // one no longer uses the shared fields.
    self->m_isActiveAddList = false;
}

// ---- conversions ------------------------------------------------------------------------------------------------

GameEnum::IconBackground UI_RewardMaterialDetailInfomation::getEquipmentIconBackGround(GameEnum::Rarity rarity) {
    // Rarities above 5 share background 5: rarity 3 gives 3, rarity 7 gives 5.
    return GameEnum::IconBackground(std::min(int32_t(rarity), 5));
}

// Looks only at the first count slots, those already filled; with count 2 it checks slots 0 and 1,
// with 0 it finds nothing. Materials are compared by icon name and not by id, so two that share an
// icon are shown as one.
bool UI_RewardMaterialDetailInfomation::checkEqualItem(const cEquipmentParameter& param, int32_t count,
                                                       const std::string& iconName) {
    for (int32_t i = 0; i < std::min(count, cEquipmentParameter::MaterialLength); ++i)
        if (param.MaterialIconParam[size_t(i)]->IconAssetName == iconName)
            return true;
    return false;
}

// Starts each conversion by resetting the shared record and filling the part common to weapons and
// bikes. The reset matters for unlock rows, whose conversions do not set OverLimitCount or
// VeylCount and would otherwise keep those of the entry before.
void UI_RewardMaterialDetailInfomation::setCommon(const std::string& name, const std::string& assetName,
                                                  GameEnum::Rarity rarity, eEquipmentType type) {
    if (!m_equipParam)
        m_equipParam = std::make_shared<cEquipmentParameter>();
    *m_equipParam = cEquipmentParameter();
    cEquipmentParameter& p = *m_equipParam;
    p.EquipType = type;
    p.SelectedMaterialId = m_rewardMaterialId;
    p.EquipmentName = name;
    p.EquipIcon->IconAssetName = assetName;
    p.EquipIcon->Rarity = rarity;
    p.EquipIcon->Background = getEquipmentIconBackGround(rarity);
    p.IsCurrentEquip = false;
}

// Fills the material slots without gaps. It is a template because the unlock rows keep the id in
// MaterialId and the composition rows in ItemId; idOf picks the right one. setCommon must have run
// before, as the slots are those of m_equipParam.
template <class Materials, class IdOf> void UI_RewardMaterialDetailInfomation::setMaterials(const Materials& materials,
                                                                                          IdOf idOf) {
    cEquipmentParameter& p = *m_equipParam;
    int32_t j = 0;
    for (const auto& m : materials) {
        const std::string asset = Text(m.AssetName());
        // Rows without an id, a needed count or an icon, and repeated icons, take no slot. Needs
        // of 3, 0 and 2 for three different materials fill slot 0 with the first and slot 1 with
        // the third.
        if (!idOf(m) || m.Count == 0 || asset.empty() || checkEqualItem(p, j, asset))
            continue;
        // Tested after the skip above, so only a further usable material causes the warning; a
        // list that fills the slots exactly, or has just skipped rows left, passes quietly.
        if (j == cEquipmentParameter::MaterialLength) {
            Logger::warning("[UI_RewardMaterialDetailInfomation] " + p.EquipmentName +
                            " needs more materials than an entry shows; the rest are left out");
            break;
        }
        auto& slot = *p.MaterialIconParam[size_t(j)];
        slot.IconAssetName = asset;
        slot.Rarity = m.Rarity;
        slot.Background = m.IconBackground;
        slot.NeedCount = int32_t(m.Count);
        // The id can be read without a check, since rows without one were skipped above.
        slot.MaterialId = *idOf(m);
        ++j;
    }
    // j is now the number of filled slots and also the index of the first empty one.
    p.SetEmptyMaterial(j);
}

namespace {
// Without a session or its clock this is a default DateTime, and the anti-enemy checks then run
// against that value.
System::DateTime ServerTime() {
    const gv* g = gv::Instance();
    return g != nullptr && g->Now != nullptr ? g->Now->ServerTime() : System::DateTime();
}
// A creatable entry's anti-enemy period, both ends included.
bool InPeriod(const System::DateTime& start, const System::DateTime& end) {
    // Read once, so both ends of the period are compared with the same moment.
    const System::DateTime now = ServerTime();
    return start <= now && now <= end;
}
} // namespace

cEquipmentParameter& UI_RewardMaterialDetailInfomation::convertWeaponInfo(const Tovrin1::Model::UnlockWeapon& w) {
    setCommon(Text(w.Name), Text(w.AssetName()), w.Rarity, eEquipmentType::WEAPON);
    // Taken after setCommon, which may have made a new record. The returned reference is good only
    // until the next conversion, so callers copy it.
    cEquipmentParameter& p = *m_equipParam;
    p.CurrentLevel = int32_t(w.Level);
    p.MaxLevel = int32_t(w.LimitLevel);
    p.EquipParameter = int32_t(w.getTotalAttackPower());
    p.IsAntiEnemy = InPeriod(w.AntiEnemyStartDate, w.AntiEnemyEndDate);
    setMaterials(w.Materials, [](const auto& m) -> const NString& { return m.MaterialId; });
    return p;
}

cEquipmentParameter& UI_RewardMaterialDetailInfomation::convertBikeInfo(const Tovrin1::Model::UnlockBike& b) {
    setCommon(Text(b.Name), Text(b.AssetName()), b.Rarity, eEquipmentType::BIKE);
    cEquipmentParameter& p = *m_equipParam;
    p.CurrentLevel = int32_t(b.Level);
    p.MaxLevel = int32_t(b.MaxLevel);
    // EquipParameter has a meaning that depends on EquipType: total defence for a bike, total
    // attack power for a weapon.
    p.EquipParameter = int32_t(b.getTotalDefence());
    p.IsAntiEnemy = InPeriod(b.AntiEnemyStartDate, b.AntiEnemyEndDate);
    setMaterials(b.Materials, [](const auto& m) -> const NString& { return m.MaterialId; });
    return p;
}

cEquipmentParameter& UI_RewardMaterialDetailInfomation::convertWeaponInfo(
    const Tovrin1::Model::Weapon& w, const std::vector<Tovrin1::Model::EquipmentCompositionMaterial>& materials) {
    setCommon(Text(w.Name), Text(w.AssetName()), w.Rarity, eEquipmentType::WEAPON);
    cEquipmentParameter& p = *m_equipParam;
    p.CurrentLevel = int32_t(w.Level);
    // For equipment with its own record the maximum is the current limit level, while an unlock
    // row gives its limit as a plain field.
    p.MaxLevel = int32_t(w.CurrentLimitLevel());
    p.EquipParameter = int32_t(w.getTotalAttackPower());
    p.OverLimitCount = int32_t(w.CompositionCount);
    p.VeylCount = int32_t(w.VeylCompositionCount);
    // The equipment decides about its anti-enemy state itself from the server time; the unlock
    // rows are checked by InPeriod against their start and end dates.
    p.IsAntiEnemy = w.isAntiEnemyEnable(ServerTime());
    setMaterials(materials, [](const auto& m) -> const NString& { return m.ItemId; });
    return p;
}

cEquipmentParameter& UI_RewardMaterialDetailInfomation::convertBikeInfo(
    const Tovrin1::Model::Bike& b, const std::vector<Tovrin1::Model::EquipmentCompositionMaterial>& materials) {
    setCommon(Text(b.Name), Text(b.AssetName()), b.Rarity, eEquipmentType::BIKE);
    cEquipmentParameter& p = *m_equipParam;
    p.CurrentLevel = int32_t(b.Level);
    p.MaxLevel = int32_t(b.CurrentLimitLevel());
    p.EquipParameter = int32_t(b.getTotalDefence());
    // The composition counts exist for this kind of row only; for unlock rows they stay as the
    // reset in setCommon left them.
    p.OverLimitCount = int32_t(b.CompositionCount);
    p.VeylCount = int32_t(b.VeylCompositionCount);
    p.IsAntiEnemy = b.isAntiEnemyEnable(ServerTime());
    setMaterials(materials, [](const auto& m) -> const NString& { return m.ItemId; });
    return p;
}
