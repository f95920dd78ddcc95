// The request test screen's receiving side, in process, as the game's logger gets it (info lines through a watcher,
// error lines on the engine log): the list dumps with their rows (an empty list writes only
// its header, the orbium list has none), the gift reply's money lines, the coded failure messages, and the purchase
// notification whose store secrets are written redacted. The screen itself is played on the built world
// (RequestTestScreenTest.sh).

#include <gtest/gtest.h>

#include "game/data/model/BikeRows.h"
#include "game/data/model/EventRows.h"
#include "game/data/model/Gift.h"
#include "game/data/model/OrbiumRows.h"
#include "game/data/model/StoreRows.h"
#include "game/debug/UI_RequestTestReplies.h"
#include "game/network/CallResponses.h"
#include "platform/runtime/ScriptClass.h"
#include "tests/support/InfoLogLines.h"
#include "tests/support/LogCapture.h"

#include <string>
#include <vector>

namespace {

using Replies = UI_RequestTest::Replies;

// The screen writes through the game's logger: its info lines reach only a watcher, its error lines the engine log.
class ScreenLog {
public:
    ScreenLog() {
        InfoLog::Lines().clear();
        Logger::setQuietWatcher(&InfoLog::Record);
    }
    ~ScreenLog() { Logger::setQuietWatcher(nullptr); }
    const std::vector<std::string>& Info() const { return InfoLog::Lines(); }
    LogCapture errors;
};

// The engine log's messages, without the source line the error output adds after them.
std::vector<std::string> Lines(const LogCapture& log) {
    std::vector<std::string> lines;
    for (const LogCapture::Entry& e : log.Entries())
        lines.push_back(e.text.substr(0, e.text.find('\n')));
    return lines;
}

TEST(RequestTestRepliesTest, ListDumpsWriteTheirHeaderAndARowEach) {
    Replies replies{Obj<UI_RequestTest>()};
    ScreenLog log;
    replies.onGetBikeList({});
    Tovrin1::Model::Bike bike;
    bike.Name = std::string("Comet");
    bike.Equipped = true;
    replies.onGetBikeList({bike});
    replies.onGetGiftList({});
    Tovrin1::Model::Gift gift;
    gift.Id = std::string("77");
    replies.onGetGiftList({gift, gift});
    replies.onGetBikeListFailed();
    EXPECT_EQ(log.Info(), (std::vector<std::string>{
                              "===call onGetBikeList===",
                              "===call onGetBikeList===",
                              "名前 : Comet, Equipped:True",
                              "Gift 件数 : 0",
                              "Gift 件数 : 2",
                              "Gift ID = 77",
                              "Gift ID = 77",
                          }));
    // The bike list's failure writes the item list's line, at error level.
    EXPECT_EQ(Lines(log.errors), (std::vector<std::string>{"===call onGetItemListFailed==="}));
}

TEST(RequestTestRepliesTest, OrbiumRowsHaveNoHeaderAndNameTheirEnumerations) {
    Replies replies{Obj<UI_RequestTest>()};
    ScreenLog log;
    replies.onGetOrbiumList({});
    Tovrin1::Model::Orbium orbium;
    orbium.Id = std::string("41");
    orbium.UserId = std::string("9");
    orbium.OrbiumId = std::string("1001");
    orbium.Name = std::string("Ember");
    orbium.Exp = 120;
    orbium.Level = 3;
    orbium.Rarity = GameEnum::Rarity::Sr;
    orbium.EffectType = GameEnum::OrbiumEffectType::Damage;
    orbium.AttackElement[int(GameEnum::Element::Fire)] = 50;
    orbium.Protected = true;
    replies.onGetOrbiumList({orbium});
    EXPECT_EQ(log.Info(), (std::vector<std::string>{
                              "ID : 41 ユーザID : 9 オルビウムID : 1001 名前 : Ember 属性 : Fire "
                              "経験値：120 レベル：3 スキルレアリティ：Sr スキル効果量：50 スキル効果タイプ：Damage "
                              "防止フラグ：True",
                          }));
}

TEST(RequestTestRepliesTest, GiftReplyWritesOnlyTheMoneyAndBikesItGave) {
    Replies replies{Obj<UI_RequestTest>()};
    ScreenLog log;
    Tovrin1::Network::ReceiveGiftResponse none;
    none.ReceivedCount = 2;
    replies.onReceiveGift(&none);
    Tovrin1::Network::ReceiveGiftResponse money;
    money.ReceivedCount = 1;
    money.UserKor = 500;
    money.UserCrystal = -3;
    Tovrin1::Model::Bike bike;
    bike.Id = std::string("9");
    bike.BikeId = std::string("b001003");
    money.UserBike = std::make_shared<std::vector<Tovrin1::Model::Bike>>(std::vector<Tovrin1::Model::Bike>{bike});
    replies.onReceiveGift(&money);
    EXPECT_EQ(log.Info(), (std::vector<std::string>{
                              "===call onReceiveGift ===",
                              "受け取ったギフトの個数:2",
                              "===call onReceiveGift ===",
                              "受け取ったギフトの個数:1",
                              "[Kor] 500",
                              "[Crystal] -3",
                              "[Bike] ID:9 MasterID:b001003",
                          }));
    EXPECT_TRUE(log.errors.Entries().empty());
}

// The local lists the screen only walks, the gift lists' failures, the friend-request list and the handlers of calls
// the screen has no button for (their failures that open no dialog).
TEST(RequestTestRepliesTest, QuietListsAndUnusedHandlersWriteTheirLines) {
    Replies replies{Obj<UI_RequestTest>()};
    ScreenLog log;
    replies.onGetEventMissionList(std::vector<Tovrin1::Model::EventMission>(2));
    replies.onGetDeck(std::vector<Tovrin1::Model::Orbium>(3));
    replies.onGetGiftListFailed();
    replies.onGetReceivedGiftListFailed();
    EXPECT_TRUE(log.Info().empty());
    EXPECT_TRUE(log.errors.Entries().empty());
    replies.onGetFriendRequestList({});
    replies.onExtendPossession();
    replies.onRecoveryLife();
    replies.onGetLibrary();
    replies.onChangeEquipCustomParts();
    EXPECT_EQ(log.Info(),
              (std::vector<std::string>{"===call onSuccess===", "===call onSuccess===", "===call onSuccess===",
                                        "===call onSuccess===", "===call onChangeEquipCustomParts==="}));
    replies.onGetCustomPartsListFailed();
    replies.onGetFriendRequestListFailed();
    EXPECT_EQ(Lines(log.errors), (std::vector<std::string>{"===call onGetItemListFailed===", "===call onFailed==="}));
}

TEST(RequestTestRepliesTest, CodedFailuresHaveTheirOwnMessages) {
    struct Row {
        const char* call;
        int code;
        const char* message; // empty: none
    };
    const Row rows[] = {
        {"UseCrystal", 39, "クリスタルが足りない"},
        {"UseCrystal", 38, "Error Code = 38"},
        {"StrengthenWeapon", 40, "コルが足りない"},
        {"StrengthenWeapon", 41, ""},
        {"StrengthenWeapon", 93, "武器強化に使用される素材に関しての情報が無い"},
        {"ReceiveGift", 29, "受取期限を過ぎている"},
        {"ReceiveGift", 33, ""},
        {"ChangeEquipWeapon", 50, "既に装備されている"},
        {"EvolveOrbium", 62, "デッキコストをオーバーした"},
        {"EvolveOrbium", 50, ""},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Replies::CodeMessage(row.call, row.code), row.message) << row.call << " " << row.code;
}

TEST(RequestTestRepliesTest, PurchaseSecretsAreRedacted) {
    Replies replies{Obj<UI_RequestTest>()};
    ScreenLog log;
    replies.onPurchaseStoreSuccess("com.tavro.gem", "RECEIPT-BODY", "{\"orderId\":1}", "sig");
    ASSERT_EQ(log.Info().size(), 1u);
    const std::string text = log.Info()[0];
    EXPECT_EQ(text, "===call onPurchaseStoreSuccess===\nproductId -> com.tavro.gem\nreceipt -> "
                    "<redacted, 12 characters>\npurchaseInfo -> <redacted, 13 characters>\nsignature -> <redacted, 3 "
                    "characters>\n");
    EXPECT_EQ(text.find("RECEIPT-BODY"), std::string::npos);
}

// The screen's scene settings, text field included, are the fields its prefab binds, in declaration order.
TEST(RequestTestScreenFieldsTest, ThePrefabBindsTheSevenSceneSettingsInOrder) {
    const ScriptClass* k = GetScriptClassRegistry().FindInAnyAssembly("", "UI_RequestTest");
    ASSERT_NE(k, nullptr);
    std::vector<std::string> names;
    for (const auto& field : k->fields)
        names.push_back(field.name);
    EXPECT_EQ(names, (std::vector<std::string>{"ButtonWidth", "ButtonHeight", "ButtonMarginX", "ButtonMarginY",
                                               "RowNum", "requestNumText", "cube"}));
}

} // namespace
