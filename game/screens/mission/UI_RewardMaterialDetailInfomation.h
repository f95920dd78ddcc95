#pragma once

// The panel a tapped reward cell opens over the interface: what the reward's material is good for. At its head the
// reward as a cell with the owned count; below, behind two tabs, the weapons and bikes that can be created with the
// material (from the local creatable tables and the server's answer to "/get_material_equipment_info") and the
// player's weapons and bikes it strengthens (from the server's answer). Every entry is converted into one shared
// parameter record, its materials' owned counts are read one at a time from the local item table, and the entry is
// added; the loading indicator stays up until all three sources have reported.
//
// Counts are matched to the request that asked for them (the material's own count, then one per material), so a
// failed or late reply never lands on another material. An entry with more than five distinct materials keeps the
// first five (the record has five slots) and logs the drop. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/data/model/BikeRows.h"
#include "game/data/model/Item.h"
#include "game/data/model/WeaponRows.h"
#include "game/model/cRouletteData.h"
#include "game/network/DefaultRequestListener.h"
#include "game/network/LocalReadListeners.h"
#include "game/screens/mission/UI_MaterialDetailItem.h"
#include "platform/runtime/IEnumerator.h"

class UILabel;

// The request facade's replies reach the panel as the listener operations below; its callbacks, and the forwarder
// the server request takes, hold it by handle, so a reply after it is gone calls nothing.
class UI_RewardMaterialDetailInfomation : public TavroEngine::ScriptBehaviour,
                                          public Tovrin1::Network::GetItemListener::IEventListener,
                                          public Tovrin1::Network::GetUnlockBikeListListener::IEventListener,
                                          public Tovrin1::Network::GetUnlockWeaponListListener::IEventListener,
                                          public Tovrin1::Network::GetMaterialEquipmentInfoListener::IEventListener {
    TAVRO_SCRIPT_CLASS(UI_RewardMaterialDetailInfomation, TavroEngine::ScriptBehaviour)
public:
    using cEquipmentParameter = Tovrin1::Roulette::MaterialInfo::cEquipmentParameter;

    Obj<TavroEngine::GameObject> m_createInfoSelectedTab;
    Obj<TavroEngine::GameObject> m_strengthInfoSelectedTab;
    Obj<TavroEngine::GameObject> m_createInfoParent;
    Obj<TavroEngine::GameObject> m_strengthInfoParent;
    Obj<UILabel> m_createInfoTitle;
    Obj<UILabel> m_strengthInfoTitle;
    Obj<TavroEngine::GameObject> m_createListParent;
    Obj<TavroEngine::GameObject> m_strengthListParent;
    Obj<TavroEngine::GameObject> m_rewardItemObj;
    std::string m_rewardMaterialId;
    int32_t m_rewardMaterialCount = -1;
    bool m_loadedCreateWeapons = false, m_loadedCreateBikes = false, m_loadedEquipments = false;
    bool m_isActiveAddList = false;
    bool m_isActiveGetItemCount = false;
    int32_t m_selectItemCount = 0;
    std::shared_ptr<cEquipmentParameter> m_equipParam;

    // "Prefabs/UI/UI_RewardMaterialDetailInfomation" under `parent` as the active object "rewardMaterialInfo".
    static Obj<TavroEngine::GameObject> Create(const Obj<TavroEngine::GameObject>& parent,
                                               const Tovrin1::GM::cRewardItemPtr& rewardItem);
    void setRewardItemParameter(const Tovrin1::GM::cRewardItemPtr& rewardItem);
    void onClickCreateInfomation();
    void onClickStrengthInfomation();
    static void setTextForChildLabel(const Obj<TavroEngine::GameObject>& obj, const System::String& text);

    // Replies. The count operations answer the count request in flight; the callbacks pass a reply on with the
    // serial of the request it answers, and one that is not the request in flight is dropped.
    void onGetItem(std::optional<Tovrin1::Model::Item> item) override;
    void onGetItemFailed() override;
    void onGetItem(const Tovrin1::Model::Item* item, uint32_t serial);
    void onGetItemFailed(uint32_t serial);
    void onGetUnlockBikeList(std::vector<Tovrin1::Model::UnlockBike> list) override;
    void onGetUnlockBikeListFailed() override { m_loadedCreateBikes = true; }
    void onGetUnlockWeaponList(std::vector<Tovrin1::Model::UnlockWeapon> list) override;
    void onGetUnlockWeaponListFailed() override { m_loadedCreateWeapons = true; }
    void onGetMaterialEquipmentInfo(Tovrin1::Network::GetMaterialEquipmentInfoResponse* response) override;
    void onGetMaterialEquipmentInfoFailed(int errorCode) override;

    // Conversions into the shared record (returned).
    cEquipmentParameter& convertWeaponInfo(const Tovrin1::Model::UnlockWeapon& weapon);
    cEquipmentParameter& convertBikeInfo(const Tovrin1::Model::UnlockBike& bike);
    cEquipmentParameter& convertWeaponInfo(const Tovrin1::Model::Weapon& weapon,
                                           const std::vector<Tovrin1::Model::EquipmentCompositionMaterial>& materials);
    cEquipmentParameter& convertBikeInfo(const Tovrin1::Model::Bike& bike,
                                         const std::vector<Tovrin1::Model::EquipmentCompositionMaterial>& materials);
    template <class Materials> bool checkSameMaterial(const Materials& materials) const;
    static bool checkEqualItem(const cEquipmentParameter& param, int32_t count, const std::string& iconName);
    static GameEnum::IconBackground getEquipmentIconBackGround(GameEnum::Rarity rarity);

    static IEnumerator checkLoadedList(Obj<UI_RewardMaterialDetailInfomation> self);
    // Count requests sent so far (each a local read of the item table).
    uint32_t CountRequests() const { return m_countSerial; }

private:
    class EquipmentListener;
    struct Entry {
        bool creatable = true;
        std::shared_ptr<cEquipmentParameter> param; // filled by the conversion, counted, then added
    };
    // One list-adding sequence: its entries are converted when the sequence gets its turn.
    using Converter = std::function<std::vector<Entry>(UI_RewardMaterialDetailInfomation&)>;
    static IEnumerator addListSeq(Obj<UI_RewardMaterialDetailInfomation> self, Converter convert, int which);
    static IEnumerator getItemCountCoroutine(Obj<UI_RewardMaterialDetailInfomation> self, std::string itemId);
    void requestItemCount(const std::string& itemId);
    void setCommon(const std::string& name, const std::string& assetName, GameEnum::Rarity rarity,
                   Tovrin1::Roulette::MaterialInfo::eEquipmentType type);
    template <class Materials, class IdOf> void setMaterials(const Materials& materials, IdOf idOf);

    uint32_t m_countSerial = 0;   // the count request in flight
    uint32_t m_ownCountSerial = 0; // the request of the material's own count
    std::shared_ptr<EquipmentListener> m_listener;
};

template <class Materials> bool UI_RewardMaterialDetailInfomation::checkSameMaterial(const Materials& materials) const {
    for (const auto& m : materials)
        if (m.MaterialId && *m.MaterialId == m_rewardMaterialId)
            return true;
    return false;
}
