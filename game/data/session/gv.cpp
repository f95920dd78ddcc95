/*
 * Holds the single session store and the few operations on it that are more than plain member
 * access. The support address goes through Preferences and so outlives the instance, while the
 * other data goes with it. The table setters convert reply lists into records and throw on an
 * element of the wrong kind.
 */
#include "game/data/session/gv.h"

#include "game/data/session/GameConfig.h"
#include "game/data/session/Preferences.h"
#include "platform/runtime/Exception.h"

#include <algorithm>

std::unique_ptr<gv> gv::instance;

gv& gv::Create() {
    if (!instance) instance = std::make_unique<gv>();
    return *instance;
}

// Instance() returns null from here on, and references obtained from Create() are no longer valid.
void gv::Destroy() { instance.reset(); }

std::string gv::SupportUrl() const { return Preferences::GetString("support_url", GameConfig::Support_Url()); }

void gv::set_SupportUrl(const std::string& value) { Preferences::SetString("support_url", value); }

bool gv::isPromotionCodeProduct(const NString& productKey) const {
    if (!PromotionCodeProductKey) return false;
    return std::find(PromotionCodeProductKey->begin(), PromotionCodeProductKey->end(), productKey) !=
           PromotionCodeProductKey->end();
}

void gv::startMissionOrderliness() {
    // Only this store's hold is dropped; a screen that shares a table keeps its copy of the
    // pointer and the old contents.
    WayOfTakeMaterialDictionary.reset();
    MissionBossDictionary.reset();
    MissionEnemyDictionary.reset();
}

void gv::setCustomEquipment(const ReplyMap* dic) {
    // Entries are appended across calls until resetCustomEquipment starts a new list. The list is
    // made before the checks, so it exists even when the call throws or the key is absent.
    if (!CustomEquipmentList) CustomEquipmentList = std::make_shared<std::vector<CustomEquipment>>();
    if (!dic) throw System::NullReferenceException();
    if (!dic->ContainsKey("custom_equipment")) return;
    for (const ReplyValue& element : Reply::List((*dic)["custom_equipment"])) {
        const ReplyMap* map = element.AsMap();
        if (!map) throw System::InvalidCastException();
        CustomEquipmentList->emplace_back(*map);
    }
}

void gv::setLoginBonus(const ReplyList* response) {
    // The old table is replaced, not cleared, so its other holders are unaffected.
    LoginBonus = std::make_shared<std::vector<ListOf<Ptr<LoginBonusData>>>>();
    if (!response || response->empty()) return;
    for (const ReplyValue& day : *response) {
        if (day.IsNull()) throw System::NullReferenceException();
        const ReplyList* bonuses = day.AsList();
        if (!bonuses) throw System::InvalidCastException();
        auto list = std::make_shared<std::vector<Ptr<LoginBonusData>>>();
        for (const ReplyValue& bonus : *bonuses) {
            const ReplyMap* map = bonus.AsMap();
            if (!map) throw System::InvalidCastException();
            list->push_back(std::make_shared<LoginBonusData>(map));
        }
        // A day is added once complete: if its second bonus throws, earlier days remain and this
        // one is left out.
        LoginBonus->push_back(std::move(list));
    }
}
