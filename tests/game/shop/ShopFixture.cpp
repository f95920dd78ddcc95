/*
 * Gives the shop and reward tests a private resource manager filled with hand-built prefabs, and a
 * logged-in session to run against. SetUp puts the new manager in the engine's context slot, and
 * TearDown puts the previous one back. The two Register methods build object trees, wire the
 * components' fields to them and hand each root to RegisterPrefab, which writes into that manager,
 * so they have to run after SetUp. Sync then brings in the user data through a real request to the
 * test server. ActiveChildren and Child keep no state and read the resulting object trees.
 */
#include "tests/game/shop/ShopFixture.h"

#include <algorithm>
#include <cctype>

#include "engine/core/object/managers/ManagerContext.h"
#include "game/data/db/Database.h"
#include "engine/script/api/Transform.h"
#include "game/data/session/User.h"
#include "game/data/session/gv.h"
#include "game/network/CallResponses.h"
#include "game/network/RequestHelper.h"
#include "game/network/Responses.h"
#include "game/screens/mission/UI_MaterialDetailItem.h"
#include "game/screens/mission/UI_MissionClearRewardItem.h"
#include "game/screens/mission/UI_MissionClearRewardsDetail.h"
#include "game/screens/mission/UI_RewardMaterialDetailInfomation.h"
#include "game/screens/shop/UI_ShopJem.h"
#include "game/screens/shop/UI_Shop_GemExchange.h"
#include "game/uikit/UIGrid.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UIPanel.h"
#include "game/uikit/UIScrollView.h"
#include "game/uikit/UISprite.h"

namespace ShopTests {

using TavroEngine::GameObject;
using namespace Tovrin1::Network;

namespace {
// Success and failure are kept as separate flags so that a waiting loop can stop on either one and
// the test can still tell which happened. The response and the error code are not kept.
struct SyncDone : SyncUserDataListener::IEventListener {
    bool done = false, failed = false;
    void onSyncUserData(SyncUserDataResponse*) override { done = true; }
    void onSyncUserDataFailed(int) override { failed = true; }
};
} // namespace

void ShopTest::SetUp() {
    TitleTest::SetUp();
    // The current manager has to be read before the slot is overwritten below, because TearDown
    // restores it from this pointer. With a new manager for each test, prefabs registered by one
    // test are not carried into the next.
    m_SavedResources = GetResourceManager();
    m_Resources = static_cast<ResourceManager*>(
        Object::Produce(ResourceManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    SetManagerPtrInContext(kResourceManagerSlot, m_Resources);
    // The clock and the user are replaced after the base SetUp, so these new objects are the ones
    // in place when the test body starts. The fixed server time keeps time-dependent results
    // independent of the day of the run.
    gv::Instance()->Now = std::make_shared<TimeNow>();
    gv::Instance()->Now->set_ServerTime(System::DateTime(2026, 12, 17, 10, 0, 0));
    gv::Instance()->My = std::make_shared<gv::User>();
}

void ShopTest::TearDown() {
    // The saved manager goes back into the slot before the base class tears down, so that teardown
    // runs with the same manager the base SetUp left there.
    SetManagerPtrInContext(kResourceManagerSlot, m_SavedResources);
    TitleTest::TearDown();
}

void ShopTest::RegisterPrefab(const std::string& path, const Obj<GameObject>& prefab) {
    // Switched off so that the template itself does not act as a live object in the scene.
    prefab->SetActive(false);
    std::string key = path;
    // Assets are stored under lower-case keys: "Prefabs/UI/UI_ShopJemItem" becomes
    // "prefabs/ui/ui_shopjemitem". The lambda takes an unsigned char because std::tolower is
    // undefined for negative values other than EOF, which a plain char can hold for non-ASCII
    // bytes.
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    m_Resources->AddAsset(key, prefab->GetCachedPtr());
}

void ShopTest::Sync() {
    // Client and server must hold the same session id and key before the request goes out, so the
    // server's session is opened from the very values just stored on the client.
    gv::Instance()->SessionId = std::string("shop-session");
    gv::Instance()->SharedKey = std::string("0123456789abcdef");
    server->OpenSession(*gv::Instance()->SessionId, *gv::Instance()->SharedKey);
    RequestHelper::createDefaultTable();
    auto listener = std::make_shared<SyncDone>();
    RequestHelper::syncUserDataRequest(listener);
    // Waiting for either flag ends the loop as soon as the request fails instead of running into
    // the time limit. The first assertion therefore reports a timeout and the second a refused
    // sync. A failed assertion returns from Sync alone; the caller goes on unless it checks
    // HasFatalFailure.
    ASSERT_TRUE(RunUntil([&] { return listener->done || listener->failed; }));
    ASSERT_TRUE(listener->done);
    // Sets the clock to the SetUp time again, so the test starts from the same moment whatever the
    // sync did to it.
    gv::Instance()->Now->set_ServerTime(System::DateTime(2026, 12, 17, 10, 0, 0));
}


void ShopTest::RegisterRewardPrefabs() {
    // An icon holder with its five parts.
    auto IconParts = [this](const Obj<GameObject>& holder) {
        // These four parts carry a sprite, while sprite_secret below is a bare object. No field
        // refers to any of the five, so their names and their place under the holder are what
        // identifies them.
        for (const char* part : {"sprite_iconBg", "sprite_rarity", "sprite_itemIcon", "sprite_iconEffect"})
            MakeGroup(part, holder)->AddComponent<UISprite>();
        MakeGroup("sprite_secret", holder);
    };
    {
        Obj<GameObject> cell = MakeGroup("UI_MissionRewardsDetailItem", Obj<GameObject>());
        auto c = cell->AddComponent<UI_MissionClearRewardItem>();
        Obj<GameObject> root = MakeGroup("root", cell);
        c->m_icon = MakeGroup("Icon", root);
        c->m_iconBg = MakeGroup("IconBg", root)->AddComponent<UISprite>();
        c->m_itemName = MakeGroup("Name", root)->AddComponent<UILabel>();
        c->m_itemType = MakeGroup("Type", root)->AddComponent<UILabel>();
        c->m_rarity = MakeGroup("Rarity", root)->AddComponent<UISprite>();
        c->m_specialIcon = MakeGroup("Special", root);
        c->m_rareIcon = MakeGroup("Rare", root);
        c->m_rarestIcon = MakeGroup("Rarest", root);
        c->m_countLabelSet = MakeGroup("CountSet", root);
        c->m_countValue = MakeGroup("Count", c->m_countLabelSet)->AddComponent<UILabel>();
        // The count's label sits inside this set, so switching the set off hides the label too,
        // and showing a count means switching the set on.
        c->m_countLabelSet->SetActive(false);
        c->m_itemIconFrame = MakeGroup("Frame", root);
        c->m_itemIconFrame->AddComponent<UISprite>();
        c->m_itemLevel = MakeGroup("Level", root)->AddComponent<UILabel>();
        c->m_itemLevel->gameObject()->SetActive(false);
        Obj<GameObject> overLimit = MakeGroup("OverLimit", root);
        // The field refers to the inner value label, but the object switched off below is its
        // parent. Activating the label alone would not make it visible.
        c->m_itemOverLimit = MakeGroup("OverLimitValue", overLimit)->AddComponent<UILabel>();
        overLimit->SetActive(false);
        Obj<GameObject> buttons = MakeGroup("UITemplate_CmnWinBtn", cell);
        c->m_buttonObject = MakeGroup("Detail", buttons);
        MakeGroup("Plate", buttons);
        RegisterPrefab("Prefabs/UI/UI_MissionRewardsDetailItem", cell);
    }
    {
        Obj<GameObject> cell = MakeGroup("UI_MissionRewardsDetailSaucerName", Obj<GameObject>());
        auto c = cell->AddComponent<UI_MissionClearRewardSaucerName>();
        c->saucerNameLabel = MakeGroup("Name", cell)->AddComponent<UILabel>();
        MakeGroup("WinPrize", cell);
        c->jemLabel = MakeGroup("Jem", MakeGroup("JemRoot", cell))->AddComponent<UILabel>();
        RegisterPrefab("Prefabs/UI/UI_MissionRewardsDetailSaucerName", cell);
    }
    {
        using Tovrin1::Roulette::MaterialInfo::UI_MaterialDetailItem;
        Obj<GameObject> entry = MakeGroup("UI_materialDetailItem", Obj<GameObject>());
        auto e = entry->AddComponent<UI_MaterialDetailItem>();
        e->m_equipIconObj = MakeGroup("EquipIcon", entry);
        IconParts(e->m_equipIconObj);
        e->m_equipNameLabel = MakeGroup("Name", entry)->AddComponent<UILabel>();
        e->m_levelLabel = MakeGroup("Level", entry)->AddComponent<UILabel>();
        e->m_equipParameterLabel = MakeGroup("ParamCaption", entry)->AddComponent<UILabel>();
        e->m_equipParameterValueLabel = MakeGroup("ParamValue", entry)->AddComponent<UILabel>();
        // Both this label's object and the next one's are named "Value"; their parents, OverLimit
        // and Veyl, tell them apart.
        e->m_overLimitLabel = MakeGroup("Value", MakeGroup("OverLimit", entry))->AddComponent<UILabel>();
        e->m_veylLabel = MakeGroup("Value", MakeGroup("Veyl", entry))->AddComponent<UILabel>();
        e->m_antiEnemyObj = MakeGroup("AntiEnemy", entry);
        e->m_equipObj = MakeGroup("Equipped", entry);
        // The array length and the loop bound must stay equal. The slots are named Material0 to
        // Material4, and each is stored at the index in its name, with its own icon parts and its
        // two count labels.
        e->m_materialInfoObjs = MakeRef<System::Array<Obj<GameObject>>>(5);
        for (int32_t i = 0; i < 5; ++i) {
            Obj<GameObject> slot = MakeGroup(("Material" + std::to_string(i)).c_str(), entry);
            IconParts(MakeGroup("icon", slot));
            MakeGroup("label_needText", MakeGroup("needCount", slot))->AddComponent<UILabel>();
            MakeGroup("label_remainNeedText", MakeGroup("remainNeedCount", slot))->AddComponent<UILabel>();
            (*e->m_materialInfoObjs)[i] = slot;
        }
        RegisterPrefab("Prefabs/UI/UI_materialDetailItem", entry);
    }
    {
        Obj<GameObject> panel = MakeGroup("UI_RewardMaterialDetailInfomation", Obj<GameObject>());
        auto p = panel->AddComponent<UI_RewardMaterialDetailInfomation>();
        Obj<GameObject> createTab = MakeGroup("CreateTab", panel);
        MakeGroup("Caption", createTab)->AddComponent<UILabel>();
        p->m_createInfoSelectedTab = MakeGroup("Selected", createTab);
        Obj<GameObject> strengthTab = MakeGroup("StrengthTab", panel);
        MakeGroup("Caption", strengthTab)->AddComponent<UILabel>();
        p->m_strengthInfoSelectedTab = MakeGroup("Selected", strengthTab);
        p->m_createInfoParent = MakeGroup("CreatePage", panel);
        p->m_createInfoTitle = MakeGroup("Title", p->m_createInfoParent)->AddComponent<UILabel>();
        // Returns the inner grid rather than the scroll object, so the two list-parent fields
        // point at the object that receives the entries. The panel and the scroll view sit
        // together on the grid's parent.
        auto scrollGrid = [this](const Obj<GameObject>& page) {
            Obj<GameObject> scroll = MakeGroup("Scroll", page);
            scroll->AddComponent<UIPanel>();
            scroll->AddComponent<UIScrollView>();
            Obj<GameObject> grid = MakeGroup("Grid", scroll);
            grid->AddComponent<UIGrid>();
            return grid;
        };
        p->m_createListParent = scrollGrid(p->m_createInfoParent);
        p->m_strengthInfoParent = MakeGroup("StrengthPage", panel);
        p->m_strengthInfoTitle = MakeGroup("Title", p->m_strengthInfoParent)->AddComponent<UILabel>();
        p->m_strengthListParent = scrollGrid(p->m_strengthInfoParent);
        RegisterPrefab("Prefabs/UI/UI_RewardMaterialDetailInfomation", panel);
    }
}

// Registers the rows alone; the screen that lists them is built by the test itself, as MakeScreen
// does in ShopJemTest.
void ShopTest::RegisterShopPrefabs() {
    {
        Obj<GameObject> row = MakeGroup("UI_ShopJemItem", Obj<GameObject>());
        auto r = row->AddComponent<UI_ShopJemItem>();
        r->icon = MakeGroup("Icon", row);
        r->iconCount = MakeGroup("IconCount", row)->AddComponent<UILabel>();
        r->count = MakeGroup("Count", row)->AddComponent<UILabel>();
        r->price = MakeGroup("Price", row)->AddComponent<UILabel>();
        RegisterPrefab("Prefabs/UI/UI_ShopJemItem", row);
    }
    {
        Obj<GameObject> row = MakeGroup("UI_ShopGemExchangeItem", Obj<GameObject>());
        auto r = row->AddComponent<UI_ShopGemExchangeItem>();
        r->iconBg = MakeGroup("IconBg", row)->AddComponent<UISprite>();
        r->icon = MakeGroup("Icon", row);
        r->rarity = MakeGroup("Rarity", row)->AddComponent<UISprite>();
        r->name = MakeGroup("Name", row)->AddComponent<UILabel>();
        r->count = MakeGroup("Count", row)->AddComponent<UILabel>();
        r->priceGem = MakeGroup("Price", row)->AddComponent<UILabel>();
        r->objectPossessionCount = MakeGroup("Owned", row);
        // Placed under the Owned object, so hiding that object hides the number with it.
        r->possessionCount = MakeGroup("OwnedValue", r->objectPossessionCount)->AddComponent<UILabel>();
        r->saleIcon = MakeGroup("Sale", row);
        RegisterPrefab("Prefabs/UI/UI_ShopGemExchangeItem", row);
    }
}

std::vector<std::string> ShopTest::ActiveChildren(const Obj<GameObject>& parent) {
    std::vector<std::string> names;
    Obj<TavroEngine::Transform> t = parent->transform();
    // Tests each child's own switch, so a child that is on counts even when the parent is off.
    // Positions in the result are not child indices: with three children and the second one off,
    // the third child's name is at index 1.
    for (int32_t i = 0; i < t->childCount(); ++i)
        if (t->GetChild(i)->gameObject()->activeSelf())
            names.push_back(t->GetChild(i)->name().ToUTF8());
    return names;
}

Obj<GameObject> ShopTest::Child(const Obj<GameObject>& parent, const char* path) {
    Obj<TavroEngine::Transform> t = parent->transform()->Find(System::String::FromUTF8(path));
    // A path that leads nowhere gives an empty handle instead of a failure, so a caller can test
    // for a missing object.
    return t != nullptr ? t->gameObject() : Obj<GameObject>();
}

} // namespace ShopTests
