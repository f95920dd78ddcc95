// The supporter widgets made from their prefabs: the skill list row (texts, locked veil, the one skill icon), a
// supporter row's skill slots and failure dialogs, the small sort window handing its key to the support select
// screen, and that screen's recovery-ticket slots in both views.

#include <gtest/gtest.h>

#include "engine/audio/api/Audio.h"
#include "engine/player/LoadedLevel.h"
#include "engine/script/api/Transform.h"
#include "game/data/db/Database.h"
#include "game/data/session/GameConfig.h"
#include "game/data/session/gv.h"
#include "game/menu/framework/CommonErrorHelper.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/grids/IconMessageBox.h"
#include "game/menu/grids/SupporterGrid.h"
#include "game/menu/grids/UI_FilterItem.h"
#include "game/menu/widgets/SupportSkillChunk.h"
#include "game/network/CallResponses.h"
#include "game/screens/mission/UI_SupportSelect.h"
#include "game/screens/mission/UI_SupporterSkillListItem.h"
#include "game/sys/AssetBundleHelper.h"
#include "game/uikit/UIAtlas.h"
#include "game/uikit/UIGrid.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"
#include "tests/game/menu/widgets/MenuBoxFixture.h"
#include "tests/game/screens/PrefabStore.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <unistd.h>

// A sort window's target that writes down the keys it is handed.
class mbSortProbe : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbSortProbe, TavroEngine::ScriptBehaviour)
public:
    std::vector<GridBase::SortType> got;
    void onChangeActiveSort(GridBase::SortType type) { got.push_back(type); }
};
TAVRO_REGISTER_SCRIPT_CLASS(mbSortProbe, "", "Tovrin1.dll") {
    klass.Method<&mbSortProbe::onChangeActiveSort>();
}

namespace MenuWidgetTests {
namespace {

using TavroEngine::GameObject;
using TavroEngine::Vector3;

class SupportersTest : public MenuBoxTest {
protected:
    void SetUp() override {
        MenuBoxTest::SetUp();
        if (gv::Instance() == nullptr) {
            gv::Create();
            m_OwnGv = true;
        }
        m_Prefabs.Install();
        m_SkillAtlas = MakeGroup("iOrbium0003", Obj<GameObject>())->AddComponent<UIAtlas>();
        AssetBundleHelper::AtlasCaches()["iOrbium0003"] = m_SkillAtlas;
        m_TicketAtlas = MakeGroup("iIngredient0801", Obj<GameObject>())->AddComponent<UIAtlas>();
        AssetBundleHelper::AtlasCaches()["iIngredient0801"] = m_TicketAtlas;
        AssetBundleHelper::AtlasCaches()["iIngredient0802"] = m_TicketAtlas;

        Obj<GameObject> row = MakeGroup("UI_SupporterSkillListItem", Obj<GameObject>());
        Obj<UI_SupporterSkillListItem> item = row->AddComponent<UI_SupporterSkillListItem>();
        item->effect1 = MakeGroup("Effect1", row)->AddComponent<UILabel>();
        item->effect2 = MakeGroup("Effect2", row)->AddComponent<UILabel>();
        item->needLevel = MakeGroup("NeedLevel", row)->AddComponent<UILabel>();
        item->iconSpriteObj = MakeGroup("Icon", row);
        item->iconSpriteObj->AddComponent<UISprite>();
        item->iconSpriteObj->SetActive(false);
        item->filter = MakeGroup("Filter", row);
        Register("Prefabs/UI/UI_SupporterSkillListItem", row);

        Obj<GameObject> sortItem = MakeGroup("UI_SupporterSortItem", Obj<GameObject>());
        sortItem->AddComponent<UI_FilterItem>()->label = MakeGroup("Label", sortItem)->AddComponent<UILabel>();
        Register("Prefabs/UI/UI_SupporterSortItem", sortItem);
    }
    void TearDown() override {
        m_Prefabs.Uninstall();
        AssetBundleHelper::ClearAtlasCaches();
        if (m_OwnGv)
            gv::Destroy();
        MenuBoxTest::TearDown();
    }
    void Register(const std::string& path, const Obj<GameObject>& prefab) { m_Prefabs.Register(path, prefab); }
    Obj<SupportSkillChunk> MakeChunk(const char* name, const Obj<GameObject>& parent) {
        Obj<GameObject> go = MakeGroup(name, parent);
        Obj<SupportSkillChunk> chunk = go->AddComponent<SupportSkillChunk>();
        chunk->icon = MakeGroup("Icon", go)->AddComponent<UISprite>();
        chunk->level = MakeGroup("Level", go)->AddComponent<UILabel>();
        return chunk;
    }
    static Tovrin1::Model::SupporterSkill Skill(int64_t level, int64_t need, const char* asset) {
        Tovrin1::Model::SupporterSkill skill;
        skill.Name = std::string("Label_Sort_WaitTime"); // any key with a text of its own
        skill.Description = std::string("Label_Sort_RecentlyUsed");
        skill.Level = level;
        skill.NeedFriendlyLevel = need;
        skill.set_AssetName(std::string(asset));
        return skill;
    }

    bool m_OwnGv = false;
    TestPrefabStore m_Prefabs;
    Obj<UIAtlas> m_SkillAtlas, m_TicketAtlas;
};

// The row's texts; the veil exactly while the supporter's level is below the skill's need; whatever the skill's own
// asset, the one skill icon, shown once loaded.
TEST_F(SupportersTest, SkillListRowShowsTheSkillAndVeilsALockedOne) {
    Obj<GameObject> list = MakeGroup("Skills", Obj<GameObject>());
    struct Case {
        int64_t supporterLevel, need;
        bool veiled;
    } cases[] = {{4, 5, true}, {5, 5, false}, {9, 5, false}};
    for (const Case& c : cases) {
        const Obj<UI_SupporterSkillListItem> row =
            UI_SupporterSkillListItem::create(list, Skill(3, c.need, "iSkill0042"), c.supporterLevel)
                ->GetComponent<UI_SupporterSkillListItem>();
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->filter->activeSelf(), c.veiled) << c.supporterLevel << " against " << c.need;
        EXPECT_EQ(row->effect1->text().ToUTF8(), "Wait(Lv.3)");
        EXPECT_EQ(row->effect2->text().ToUTF8(), "Recently used");
        EXPECT_EQ(row->needLevel->text().ToUTF8(), "Learnt at friendship " + std::to_string(c.need));
        EXPECT_EQ(row->iconSpriteObj->GetComponent<UISprite>()->atlas(), m_SkillAtlas);
        EXPECT_TRUE(row->iconSpriteObj->activeSelf()) << "the icon object itself, not the atlas's";
    }
}

// Slots fill in list order up to the fewer of skills and slots; the rest keep what they had. Released, a slot has no
// text and no icon.
TEST_F(SupportersTest, RowSkillSlotsTakeTheSkillsThereIsRoomFor) {
    Obj<GameObject> go = MakeGroup("Row", Obj<GameObject>());
    Obj<UI_SupportSelectItem> row = go->AddComponent<UI_SupportSelectItem>();
    row->skill = MakeRef<System::Array<Obj<SupportSkillChunk>>>(2);
    (*row->skill)[0] = MakeChunk("Skill0", go);
    (*row->skill)[1] = MakeChunk("Skill1", go);

    row->onGetSupporterSkillList({Skill(2, 0, "iOrbium0003"), Skill(7, 0, "iOrbium0003"), Skill(9, 0, "iOrbium0003")});
    EXPECT_EQ((*row->skill)[0]->level->text().ToUTF8(), "Lv.2");
    EXPECT_EQ((*row->skill)[1]->level->text().ToUTF8(), "Lv.7");
    EXPECT_EQ((*row->skill)[1]->icon->atlas(), m_SkillAtlas);

    row->onGetSupporterSkillList({Skill(4, 0, "iOrbium0003")});
    EXPECT_EQ((*row->skill)[0]->level->text().ToUTF8(), "Lv.4");
    EXPECT_EQ((*row->skill)[1]->level->text().ToUTF8(), "Lv.7") << "a slot without a skill is left as it was";

    // What a new supporter does to each slot before its skills arrive.
    for (int i = 0; i < 2; ++i)
        MenuHelper::releaseSupportSkill((*row->skill)[i]);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE((*row->skill)[i]->level->text().ToUTF8().empty());
        EXPECT_EQ((*row->skill)[i]->icon->atlas(), nullptr);
    }
}

// Shown, the window offers its two keys (older entries put away); a key picked reaches the window's target as the
// bare key. Back hides the window.
TEST_F(SupportersTest, SortWindowHandsItsKeyToItsTarget) {
    Obj<GameObject> targetGo = MakeGroup("SortTarget", Obj<GameObject>());
    Obj<mbSortProbe> probe = targetGo->AddComponent<mbSortProbe>();

    Obj<GameObject> windowGo = MakeGroup("SupporterSortWindow", Obj<GameObject>());
    windowGo->SetActive(false);
    Obj<UI_SupporterSortWindow> window = windowGo->AddComponent<UI_SupporterSortWindow>();
    window->filterParent = MakeGroup("Entries", windowGo);
    window->filterParent->AddComponent<UIGrid>();
    window->target = targetGo;
    Obj<GameObject> stale = MakeGroup("Stale", window->filterParent);
    windowGo->SetActive(true); // the engine runs OnEnable

    EXPECT_FALSE(stale->activeSelf());
    std::vector<Obj<UI_FilterItem>> entries;
    const Obj<TavroEngine::Transform> parent = window->filterParent->transform();
    for (int32_t i = 0; i < parent->childCount(); ++i)
        if (const auto entry = parent->GetChild(i)->gameObject()->GetComponent<UI_FilterItem>();
            entry != nullptr && entry->gameObject()->activeSelf())
            entries.push_back(entry);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]->sort, GridBase::SortType::RecentlyUsed);
    EXPECT_EQ(entries[1]->sort, GridBase::SortType::WaitTime);
    EXPECT_EQ(entries[1]->label->text().ToUTF8(), "Wait");

    entries[1]->onClick_Filter();
    entries[0]->onClick_Filter();
    EXPECT_EQ(probe->got, (std::vector<GridBase::SortType>{GridBase::SortType::WaitTime, GridBase::SortType::RecentlyUsed}));

    window->onClick_BackButton();
    EXPECT_FALSE(windowGo->activeSelf());
}

// A sort setting handed to the support select screen names its key and re-sorts the grid's rows, hiding none.
TEST_F(SupportersTest, TheScreenResortsItsRowsBySortSetting) {
    Obj<GameObject> screenGo = MakeGroup("Menu_Mission_SupportSelect", Obj<GameObject>());
    Obj<UI_SupportSelect> screen = screenGo->AddComponent<UI_SupportSelect>();
    screen->sortTypeLabel = MakeGroup("SortType", screenGo)->AddComponent<UILabel>();
    screen->Grid = MakeGroup("Grid", screenGo)->AddComponent<SupporterGrid>();
    screen->Grid->arrangement = UIGrid::Arrangement::Vertical;
    screen->Grid->sorting = UIGrid::Sorting::Custom; // as the screen's layout sets it

    // Two rows under the grid, the later sortie first.
    const auto addRow = [&](const char* name, int64_t sortieSeconds) {
        Obj<GameObject> go = MakeGroup(name, screen->Grid->gameObject());
        Obj<UI_SupportSelectItem> row = go->AddComponent<UI_SupportSelectItem>();
        row->SupporterData = std::make_shared<Tovrin1::Model::Supporter>();
        row->SupporterData->SortieTime = System::DateTime(2030, 1, 1).AddSeconds(double(sortieSeconds));
        return go;
    };
    const Obj<GameObject> later = addRow("Later", 600);
    const Obj<GameObject> earlier = addRow("Earlier", 60);

    Step(); // the grid's first layout
    const Ref<GridBase::SortInfo> info = MakeRef<GridBase::SortInfo>();
    info->Type1 = GridBase::SortType::WaitTime;
    screenGo->SendMessage(System::String(u"onChangeActiveSort"), Ref<System::Object>(info));
    ASSERT_NE(screen->Grid->SortInfoData, nullptr);
    EXPECT_EQ(screen->Grid->SortInfoData->Type1, GridBase::SortType::WaitTime);
    EXPECT_EQ(screen->sortTypeLabel->text().ToUTF8(), "Wait");
    EXPECT_TRUE(later->activeSelf() && earlier->activeSelf()) << "the grid reads the rows, hiding none";
    EXPECT_GT(earlier->transform()->localPosition().y, later->transform()->localPosition().y)
        << "re-sorted: the earlier sortie first";
}

// Both views' ticket slots: kinds beyond the tickets hidden, an unowned kind shown with count 0 and the disabled
// look, effects in whole minutes (1,799 s is 29), the gem button left alone but placed by the number of kinds.
TEST_F(SupportersTest, TicketSlotsOfBothViews) {
    Obj<GameObject> go = MakeGroup("Menu_Mission_SupportSelect", Obj<GameObject>());
    Obj<UI_SupportSelect> screen = go->AddComponent<UI_SupportSelect>();
    const auto objects = [&](const char* name, int n) {
        auto list = MakeRef<System::Array<Obj<GameObject>>>(n);
        for (int i = 0; i < n; ++i)
            (*list)[i] = MakeGroup((name + std::to_string(i)).c_str(), go);
        return list;
    };
    const auto sprites = [&](const Ref<System::Array<Obj<GameObject>>>& owners, int n) {
        auto list = MakeRef<System::Array<Obj<UISprite>>>(n);
        for (int i = 0; i < n; ++i)
            (*list)[i] = MakeGroup("Sprite", (*owners)[i])->AddComponent<UISprite>();
        return list;
    };
    const auto labels = [&](const Ref<System::Array<Obj<GameObject>>>& owners, int n) {
        auto list = MakeRef<System::Array<Obj<UILabel>>>(n);
        for (int i = 0; i < n; ++i)
            (*list)[i] = MakeGroup("Label", (*owners)[i])->AddComponent<UILabel>();
        return list;
    };
    screen->initialWindowTickets = objects("Initial", 3);
    screen->initialWindowTicketIcons = sprites(screen->initialWindowTickets, 3);
    screen->initialWindowTicketIconBackgrounds = sprites(screen->initialWindowTickets, 3);
    screen->initialWindowTicketRarities = sprites(screen->initialWindowTickets, 3);
    screen->initialWindowTicketCountValues = labels(screen->initialWindowTickets, 3);
    screen->initialWindowTicketEffectValues = labels(screen->initialWindowTickets, 3);
    screen->selectWindowTickets = objects("Select", 3);
    screen->selectWindowTicketIcons = sprites(screen->selectWindowTickets, 3);
    screen->selectWindowTicketIconBackgrounds = sprites(screen->selectWindowTickets, 3);
    screen->selectWindowTicketRarities = sprites(screen->selectWindowTickets, 3);
    screen->selectWindowTicketCountValues = labels(screen->selectWindowTickets, 3);
    screen->selectWindowTicketEffectValues = labels(screen->selectWindowTickets, 3);
    screen->selectEnableButtonList = sprites(screen->selectWindowTickets, 3);
    screen->selectDisableButtonList = sprites(screen->selectWindowTickets, 3);
    screen->button2Locations = MakeRef<System::Array<Vector3>>(3);
    screen->button3Locations = MakeRef<System::Array<Vector3>>(3);
    for (int i = 0; i < 3; ++i) {
        (*screen->button2Locations)[i] = Vector3(float(100 * i), 2, 0);
        (*screen->button3Locations)[i] = Vector3(float(100 * i), 3, 0);
    }
    (*screen->selectWindowTicketCountValues)[2]->set_text(System::String(u"gems"));

    gv& g = *gv::Instance();
    const auto kinds = [&](std::vector<NString> ids, std::vector<int64_t> effects) {
        g.SupporterRecoveryItemId = std::make_shared<std::vector<NString>>(ids);
        g.SupporterRecoveryItemEffectValue = std::make_shared<std::vector<int64_t>>(effects);
        g.SupporterRecoveryItemAssetName =
            std::make_shared<std::vector<NString>>(std::vector<NString>(ids.size(), std::string("iIngredient0801")));
        g.SupporterRecoveryItemRarity = std::make_shared<std::vector<GameEnum::Rarity>>(
            std::vector<GameEnum::Rarity>(ids.size(), GameEnum::Rarity::R));
    };
    kinds({std::string("801"), std::string("802")}, {1799, 3600});
    Tovrin1::Model::Item owned;
    owned.ItemId = std::string("801");
    owned.Count = 4;
    owned.EffectValue = 1799;
    owned.Rarity = GameEnum::Rarity::R;
    owned.set_AssetName(std::string("iIngredient0801"));
    screen->onGetConsumptionItemList({owned});

    // Largest effect first: the unowned 3,600 s kind, then the owned one.
    EXPECT_TRUE((*screen->initialWindowTickets)[0]->activeSelf());
    EXPECT_TRUE((*screen->initialWindowTickets)[1]->activeSelf());
    EXPECT_FALSE((*screen->initialWindowTickets)[2]->activeSelf());
    EXPECT_EQ((*screen->initialWindowTicketCountValues)[0]->text().ToUTF8(), "0");
    EXPECT_EQ((*screen->initialWindowTicketEffectValues)[0]->text().ToUTF8(), "60 min");
    EXPECT_EQ((*screen->initialWindowTicketCountValues)[1]->text().ToUTF8(), "4");
    EXPECT_EQ((*screen->initialWindowTicketEffectValues)[1]->text().ToUTF8(), "29 min");
    EXPECT_EQ((*screen->initialWindowTicketIcons)[1]->atlas(), m_TicketAtlas);
    EXPECT_EQ((*screen->initialWindowTicketRarities)[1]->spriteName().ToUTF8(), "ic_star03");
    EXPECT_EQ((*screen->selectWindowTicketCountValues)[1]->text().ToUTF8(), "Owned 4");
    EXPECT_EQ((*screen->selectWindowTicketEffectValues)[1]->text().ToUTF8(), "29 min sooner");
    EXPECT_FALSE((*screen->selectEnableButtonList)[0]->gameObject()->activeSelf());
    EXPECT_TRUE((*screen->selectDisableButtonList)[0]->gameObject()->activeSelf());
    EXPECT_TRUE((*screen->selectEnableButtonList)[1]->gameObject()->activeSelf());
    EXPECT_FALSE((*screen->selectDisableButtonList)[1]->gameObject()->activeSelf());
    EXPECT_EQ((*screen->selectWindowTicketCountValues)[2]->text().ToUTF8(), "gems") << "the gem button is not filled";
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ((*screen->selectWindowTickets)[i]->transform()->localPosition(), Vector3(float(100 * i), 3, 0));

    // One kind: the two-button places, the gem button included; the second ticket button hidden.
    kinds({std::string("801")}, {1799});
    screen->onGetConsumptionItemList({owned});
    EXPECT_FALSE((*screen->selectWindowTickets)[1]->activeSelf());
    EXPECT_FALSE((*screen->initialWindowTickets)[1]->activeSelf());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ((*screen->selectWindowTickets)[i]->transform()->localPosition(), Vector3(float(100 * i), 2, 0));
}

} // namespace
// A tap on a cooling row reaches the screen as the message "onClick_CanNoSortieSupporter" carrying the row, which
// the screen keeps for its recovery view; a row without a supporter logs and sends nothing. A ticket that shortens
// the cool-down without ending it shows the icon box: the ticket's icon, the counts before and after, and by how many
// minutes the supporter comes back sooner.
TEST_F(SupportersTest, CoolingRowTapsGoByNameAndAShortTicketShowsItsIcon) {
    Obj<GameObject> screenObject = MakeGroup("Menu_Mission_SupportSelect", Obj<GameObject>());
    Obj<UI_SupportSelect> screen = screenObject->AddComponent<UI_SupportSelect>();
    auto supporter = std::make_shared<Tovrin1::Model::Supporter>();
    supporter->Name = std::string("Label_Sort_WaitTime");
    supporter->SupporterId = std::string("3");
    supporter->set_AssetName(std::string("iIngredient0802"));
    supporter->SortieTime = System::DateTime(2999, 1, 1); // cooling at any clock the test has
    // A ticket kind exists: the screen opens its recovery view.
    gv::Instance()->SupporterRecoveryItemId = std::make_shared<std::vector<NString>>(1, std::string("801"));

    Obj<GameObject> rowObject = MakeGroup("UI_SupportSelectItem", Obj<GameObject>());
    Obj<UI_SupportSelectItem> row = rowObject->AddComponent<UI_SupportSelectItem>();
    row->icon = MakeGroup("Icon", rowObject);
    row->icon->AddComponent<UISprite>();
    row->Target = screenObject;
    row->onClick_CanNotSortie(); // no supporter yet
    EXPECT_EQ(screen->SelectedSupporter, nullptr);

    row->SupporterData = supporter;
    row->onClick_CanNotSortie();
    EXPECT_EQ(screen->SelectedSupporter, row);
    EXPECT_EQ(gv::Instance()->SelectedSupporterName, NString(std::string("Label_Sort_WaitTime")));

    Obj<GameObject> root = MakeGroup("IconMessageBox", Obj<GameObject>());
    Obj<IconMessageBox> iconBox = root->AddComponent<IconMessageBox>();
    for (auto [field, name] : {std::pair{&iconBox->caption, "Caption"}, std::pair{&iconBox->message, "Message"},
                               std::pair{&iconBox->okLabel, "OkLabel"}, std::pair{&iconBox->topMessage, "Top"}})
        *field = MakeGroup(name, root)->AddComponent<UILabel>();
    iconBox->yesNoObject = MakeGroup("YesNo", root);
    iconBox->confirmObject = MakeGroup("Confirm", root);
    iconBox->icon = MakeGroup("Icon", root);
    Obj<UISprite> iconSprite = iconBox->icon->AddComponent<UISprite>();
    Step();

    row->Target = nullptr; // the screen's own answer re-reads the tickets from the database
    Tovrin1::Model::Item ticket;
    ticket.ItemId = std::string("801");
    ticket.Count = 3;
    ticket.EffectValue = 1800;
    ticket.Rarity = GameEnum::Rarity::R;
    ticket.set_AssetName(std::string("iIngredient0801"));
    row->RecoveryItem = ticket;
    Tovrin1::Network::RecoverySupporterResponse reply;
    reply.Result = supporter;
    row->onRecoverySupporter(&reply);
    ASSERT_TRUE(iconBox->isShowing());
    EXPECT_EQ(iconBox->message->text().ToUTF8(), "A recovery item was used.\nRecovery items: 3 -> 2");
    EXPECT_EQ(iconBox->topMessage->text().ToUTF8(), "Wait is back 30 min sooner.");
    EXPECT_EQ(iconSprite->atlas(), m_TicketAtlas) << "the ticket's own icon";
}

// A recovery refused because the supporter is already available (265): the "Failed" box says so and the screen is
// told at once, without waiting for the OK, so it is back on its main view behind the box; gems short (39) only
// tell.
TEST_F(SupportersTest, AnAlreadyAvailableSupporterRefreshesTheScreenAtOnce) {
    // A store for the screen's ticket re-read (its answer does not matter here).
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tavro-supporters-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    TavroLibs::File::SetDataFolder(folder.string());
    GameConfig::SetDbAuthKey("0xSupportersTestPassphrase01234567");
    auto db = std::make_unique<Database>();

    Obj<GameObject> screenObject = MakeGroup("Menu_Mission_SupportSelect", Obj<GameObject>());
    Obj<UI_SupportSelect> screen = screenObject->AddComponent<UI_SupportSelect>();
    screen->mainPanel = MakeGroup("Main", screenObject);
    screen->selectItemPanel = MakeGroup("Recovery", screenObject);
    auto supporter = std::make_shared<Tovrin1::Model::Supporter>();
    supporter->Name = std::string("Label_Sort_WaitTime");
    gv::Instance()->Now = std::make_shared<TimeNow>();
    gv::Instance()->Now->set_ServerTime(System::DateTime(2026, 12, 17, 23, 30, 0));
    supporter->SortieTime = System::DateTime(2026, 12, 17, 23, 0, 0); // free half an hour ago
    Obj<GameObject> rowObject = MakeGroup("UI_SupportSelectItem", Obj<GameObject>());
    Obj<UI_SupportSelectItem> row = rowObject->AddComponent<UI_SupportSelectItem>();
    row->SupporterData = supporter;
    row->Target = screenObject;

    for (int code : {39, 265}) {
        screen->mainPanel->SetActive(false);
        screen->selectItemPanel->SetActive(true);
        row->onRecoverySupporterFailed(code);
        ASSERT_TRUE(box->gameObject()->activeSelf()) << code;
        EXPECT_EQ(box->caption->text().ToUTF8(), "Failed") << code;
        EXPECT_EQ(screen->mainPanel->activeSelf(), code == 265) << code;
        EXPECT_EQ(screen->selectItemPanel->activeSelf(), code != 265) << code;
        Tap(kOkX, kButtonY);
        Steps(3);
    }
    db.reset();
    std::filesystem::remove_all(folder);
}

// The row's other failures answer with the menus' common dialog of their code, made and kept as any menu screen's
// (MenuHelper::processCommonError): a recovery refused for a reason with no box of its own, and the skill read's
// data read failure (218).
TEST_F(SupportersTest, TheRowsOtherFailuresShowTheMenusCommonDialog) {
    Register("Prefabs/Common/CommonErrorHelper", MakeGroup("Prefab", Obj<GameObject>()));
    ResetLoadedLevel(-1);
    // The code of the dialog just made and how often the scene-load keep list names it; the dialog is then dropped
    // before it opens.
    const auto take = [] {
        const Obj<GameObject> go = GameObject::Find(System::String(u"CommonErrorHelper"));
        EXPECT_NE(go, nullptr);
        if (go == nullptr)
            return std::pair<int32_t, long>{0, 0};
        const Obj<CommonErrorHelper> dialog = go->GetComponent<CommonErrorHelper>();
        const auto& keep = GetLoadedLevel().keepList;
        const std::pair<int32_t, long> got{dialog != nullptr ? dialog->Code : 0,
                                           long(std::count(keep.begin(), keep.end(), go.GetInstanceID()))};
        TavroEngine::Object::DestroyImmediate(go);
        return got;
    };
    MenuHelper::processCommonError(225, [](CommonErrorHelper::Type) {});
    const auto menu = take();
    ASSERT_EQ(menu.first, 225);
    ASSERT_GT(menu.second, 0) << "a menu dialog outlives its scene until answered";

    Obj<UI_SupportSelectItem> row =
        MakeGroup("UI_SupportSelectItem", Obj<GameObject>())->AddComponent<UI_SupportSelectItem>();
    row->SupporterData = std::make_shared<Tovrin1::Model::Supporter>();
    const struct {
        const char* what;
        std::function<void()> fail;
        int32_t code;
    } cases[] = {
        {"recovery", [&] { row->onRecoverySupporterFailed(225); }, 225},
        {"skill read", [&] { row->onGetSupporterSkillListFailed(); }, 218},
    };
    for (const auto& c : cases) {
        c.fail();
        const auto got = take();
        EXPECT_EQ(got.first, c.code) << c.what;
        EXPECT_EQ(got.second, menu.second) << c.what << ": kept as a menu dialog is";
    }
    ResetLoadedLevel(-1);
}

// The chosen supporter is kept only on the way back from its character information (the long press's flag, used
// once); any other entry of the screen lets the choice go and empties the panel.
TEST_F(SupportersTest, TheChoiceIsKeptOnlyOnTheWayBackFromTheCharacterInformation) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tavro-supporters-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    TavroLibs::File::SetDataFolder(folder.string());
    GameConfig::SetDbAuthKey("0xSupportersTestPassphrase01234567");
    auto db = std::make_unique<Database>(); // for the supporter list read (its answer does not matter here)

    Obj<GameObject> screenObject = MakeGroup("Menu_Mission_SupportSelect", Obj<GameObject>());
    Obj<UI_SupportSelect> screen = screenObject->AddComponent<UI_SupportSelect>();
    screen->parent = MakeGroup("Grid", screenObject);
    screen->selected = MakeRef<SelectCharacter>();
    screen->selected->name = MakeGroup("Name", screenObject)->AddComponent<UILabel>();
    screen->selected->name->set_text(System::String(u"Chosen"));
    gv& g = *gv::Instance();
    g.SupporterData = std::make_shared<Tovrin1::Model::Supporter>();
    g.IsCheckSupporterData = true;
    screen->onEnter(nullptr);
    EXPECT_NE(g.SupporterData, nullptr);
    EXPECT_EQ(screen->selected->name->text().ToUTF8(), "Chosen");
    EXPECT_FALSE(g.IsCheckSupporterData) << "the way back is used once";
    screen->onLeave(nullptr);
    screen->onEnter(nullptr);
    EXPECT_EQ(g.SupporterData, nullptr);
    EXPECT_EQ(screen->selected->name->text().ToUTF8(), "");
    db.reset();
    std::filesystem::remove_all(folder);
}

// The row's countdown: a rest of 25 hours shows its hours component (1); the row turns available as soon as the
// server clock reaches the supporter's sortie time (a sortie time of exactly now is available).
TEST_F(SupportersTest, TheCountdownEndsWhenTheClockReachesTheSortieTime) {
    gv& g = *gv::Instance();
    g.Now = std::make_shared<TimeNow>();
    const System::DateTime now(2026, 12, 17, 10, 0, 0);
    g.Now->set_ServerTime(now);
    Obj<GameObject> rowObject = MakeGroup("UI_SupportSelectItem", Obj<GameObject>());
    Obj<UI_SupportSelectItem> row = rowObject->AddComponent<UI_SupportSelectItem>();
    row->icon = MakeGroup("Icon", rowObject);
    row->icon->AddComponent<UISprite>();
    row->sortie = MakeGroup("Sortie", rowObject)->AddComponent<UILabel>();
    row->sortieSliderTime = MakeGroup("Countdown", rowObject)->AddComponent<UILabel>();
    row->sortieFilter = MakeGroup("Veil", rowObject);
    row->skillObjects = MakeRef<System::Array<Obj<GameObject>>>(1);
    (*row->skillObjects)[0] = MakeGroup("Skills", rowObject);
    auto supporter = std::make_shared<Tovrin1::Model::Supporter>();
    supporter->Name = std::string("Label_Sort_WaitTime");
    supporter->set_AssetName(std::string("iIngredient0802"));
    supporter->SortieTime = now + System::TimeSpan::FromHours(25);
    row->setSupporter(supporter, false);
    EXPECT_EQ(row->sortie->text().ToUTF8(), "Resting");
    EXPECT_EQ(row->sortieSliderTime->text().ToUTF8(), "Back in 01:00:00");
    EXPECT_EQ(row->SortieDiffSpan, System::TimeSpan()) << "only the countdown keeps the rest";
    EXPECT_TRUE(row->sortieFilter->activeSelf());
    EXPECT_FALSE((*row->skillObjects)[0]->activeSelf());

    supporter->SortieTime = now + System::TimeSpan::FromSeconds(30);
    row->updateTimeValue();
    EXPECT_TRUE(row->IsUpdateTimeValue);
    EXPECT_EQ(row->sortieSliderTime->text().ToUTF8(), "Back in 00:00:30");
    EXPECT_EQ(row->SortieDiffSpan, System::TimeSpan::FromSeconds(30));
    supporter->SortieTime = now;
    row->updateTimeValue();
    EXPECT_FALSE(row->IsUpdateTimeValue);
    EXPECT_EQ(row->sortie->text().ToUTF8(), "Ready to ride");
    EXPECT_FALSE(row->sortieFilter->activeSelf());
    EXPECT_FALSE(row->sortieSliderTime->gameObject()->activeSelf());
    EXPECT_TRUE((*row->skillObjects)[0]->activeSelf());
}

// A ticket chosen for a supporter that is still resting asks in the icon box: the ticket's icon, the counts it
// leaves and, above them, whose rest it shortens and how long that rest still is.
TEST_F(SupportersTest, ATicketForARestingSupporterAsksInTheIconBox) {
    Obj<GameObject> screenObject = MakeGroup("Menu_Mission_SupportSelect", Obj<GameObject>());
    Obj<UI_SupportSelect> screen = screenObject->AddComponent<UI_SupportSelect>();
    auto supporter = std::make_shared<Tovrin1::Model::Supporter>();
    supporter->Name = std::string("Label_Sort_WaitTime");
    supporter->SupporterId = std::string("3");
    supporter->SortieTime = System::DateTime(2999, 1, 1); // resting at any clock the test has
    Obj<GameObject> rowObject = MakeGroup("UI_SupportSelectItem", Obj<GameObject>());
    Obj<UI_SupportSelectItem> row = rowObject->AddComponent<UI_SupportSelectItem>();
    row->SupporterData = supporter;
    screen->SelectedSupporter = row;

    Obj<GameObject> root = MakeGroup("IconMessageBox", Obj<GameObject>());
    Obj<IconMessageBox> iconBox = root->AddComponent<IconMessageBox>();
    for (auto [field, name] : {std::pair{&iconBox->caption, "Caption"}, std::pair{&iconBox->message, "Message"},
                               std::pair{&iconBox->okLabel, "OkLabel"}, std::pair{&iconBox->yesLabel, "YesLabel"},
                               std::pair{&iconBox->noLabel, "NoLabel"}, std::pair{&iconBox->topMessage, "Top"}})
        *field = MakeGroup(name, root)->AddComponent<UILabel>();
    iconBox->yesNoObject = MakeGroup("YesNo", root);
    iconBox->confirmObject = MakeGroup("Confirm", root);
    iconBox->icon = MakeGroup("Icon", root);
    Obj<UISprite> iconSprite = iconBox->icon->AddComponent<UISprite>();
    Step();

    Tovrin1::Model::Item ticket;
    ticket.ItemId = std::string("801");
    ticket.Count = 3;
    ticket.EffectValue = 1800;
    ticket.Rarity = GameEnum::Rarity::R;
    ticket.set_AssetName(std::string("iIngredient0801"));
    screen->onClick_SupporterRecoveryitem(&ticket);
    ASSERT_TRUE(iconBox->isShowing());
    EXPECT_EQ(iconBox->caption->text().ToUTF8(), "Use an item");
    EXPECT_EQ(iconBox->message->text().ToUTF8(), "You have 3.\nThe supporter is back 30 min sooner.");
    EXPECT_EQ(iconBox->yesLabel->text().ToUTF8(), "Use it");
    EXPECT_EQ(iconSprite->atlas(), m_TicketAtlas) << "the ticket's own icon";
    const std::string top = iconBox->topMessage->text().ToUTF8();
    EXPECT_EQ(top.rfind("Wait rests ", 0), 0u) << top;
    EXPECT_NE(top.find(" more min."), std::string::npos) << top;
}

} // namespace MenuWidgetTests

namespace MenuWidgetTests {
namespace {

// A set of `lines` lines; the greeting is told by index, so the clips themselves are left empty.
Ref<SupporterVoiceSet> VoiceSet(Tovrin1::GM::eSupporter kind, int32_t lines) {
    Ref<SupporterVoiceSet> set = MakeRef<SupporterVoiceSet>();
    set->supporterId = kind;
    set->voiceClips = MakeRef<System::Array<Obj<TavroEngine::AudioClip>>>(lines);
    return set;
}

// The greeting of a newly chosen supporter: a line of the first set of its kind (an id that is no kind from 1 to 6
// counts as kind 1); none for the supporter already stored, for a kind without lines and for a kind without a set.
TEST_F(SupportersTest, AGreetingLineOnlyWhenTheChoiceChanges) {
    using Tovrin1::GM::eSupporter;
    using Greeting = UI_SupportSelect::Greeting;
    auto voices = MakeRef<System::Array<Ref<SupporterVoiceSet>>>(
        std::initializer_list<Ref<SupporterVoiceSet>>{VoiceSet(eSupporter::Nera, 1), VoiceSet(eSupporter::Tev, 2),
                                                      VoiceSet(eSupporter::Kaelo, 0), VoiceSet(eSupporter::Nera, 1)});
    auto supporter = [](const char* id) {
        Tovrin1::Model::Supporter s;
        s.SupporterId = std::string(id);
        return s;
    };
    const struct {
        const char* id;
        const char* stored; // null: none stored
        Greeting expected;
    } rows[] = {{"1", nullptr, {0, 0}}, {"1", "2", {0, 0}},       {"1", "1", {}},     {"", nullptr, {0, 0}},
                {"9", nullptr, {0, 0}}, {"abc", nullptr, {0, 0}}, {"3", nullptr, {}}, {"5", nullptr, {}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.id) + " after " + (row.stored ? row.stored : "none"));
        const Tovrin1::Model::Supporter stored = supporter(row.stored ? row.stored : "");
        const Greeting got = UI_SupportSelect::GreetingVoice(voices, row.stored ? &stored : nullptr, supporter(row.id));
        EXPECT_EQ(got.set, row.expected.set);
        EXPECT_EQ(got.clip, row.expected.clip);
    }
    std::set<int32_t> drawn;
    for (int i = 0; i < 64; ++i) {
        const Greeting got = UI_SupportSelect::GreetingVoice(voices, nullptr, supporter("2"));
        ASSERT_EQ(got.set, 1);
        drawn.insert(got.clip);
    }
    EXPECT_EQ(drawn, (std::set<int32_t>{0, 1})) << "either line of the set";
    EXPECT_EQ(UI_SupportSelect::GreetingVoice(nullptr, nullptr, supporter("1")).set, -1);
}

} // namespace
} // namespace MenuWidgetTests
