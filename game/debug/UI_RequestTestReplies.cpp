/*
 * Callbacks that run when a server call, a local list query or the purchase wrapper has something
 * to report. Success callbacks turn the rows they are given, or the player record held by gv, into
 * log lines through Write. Most coded failures go through Fail, which picks the log level, looks
 * up an extra message and decides whether the common error dialog opens. Login and character
 * creation also update the screen through m_Screen, and a few callbacks start follow-up work:
 * default tables for a new player, a player query after creation, a purchase once its payload
 * arrives.
 */
#include "game/debug/UI_RequestTestReplies.h"

#include "game/data/model/BikeRows.h"
#include "game/data/model/EventRows.h"
#include "game/data/model/Gift.h"
#include "game/data/model/Item.h"
#include "game/data/model/Mission.h"
#include "game/data/model/OrbiumRows.h"
#include "game/data/model/ProfileRows.h"
#include "game/data/model/StoreRows.h"
#include "game/data/model/WeaponRows.h"
#include "game/data/session/User.h"
#include "game/data/session/gv.h"
#include "game/menu/framework/CommonErrorHelper.h"
#include "game/network/CallResponses.h"
#include "game/network/RequestHelper.h"
#include "game/network/Responses.h"

#include <array>
#include <utility>

using Tovrin1::Network::RequestHelper;

namespace {

// A null column becomes empty text, so in the log a null field and an empty one look the same. The
// row printers rely on this to concatenate fields without checking each one.
std::string Utf8(const NString& value) {
    return value.value_or(std::string());
}

std::string Flag(bool value) {
    return value ? "True" : "False";
}

// Enumeration values by member name, the way the rows' dumps show them; a value outside the list by its number.
template <size_t N> std::string EnumName(const std::array<const char*, N>& names, int32_t value) {
    // The range test comes before the lookup, so an unexpected number from a row cannot read past
    // the array. With the ten element names, 4 gives "Water", while 10 and -1 come out as "10" and
    // "-1".
    return value >= 0 && size_t(value) < N ? names[size_t(value)] : std::to_string(value);
}
// The position in the array is the enum's numeric value. The list has to keep the order of
// GameEnum::Element without gaps, because a name inserted in the middle would silently relabel
// every value after it.
std::string ElementName(GameEnum::Element e) {
    static constexpr std::array<const char*, 10> names = {"None", "Fire",  "Thunder", "Freeze", "Water",
                                                          "Air",  "Earth", "Gravity", "Poison", "Holy"};
    return EnumName(names, int32_t(e));
}
std::string RarityName(GameEnum::Rarity r) {
    // Same positional rule as the element names: value 5 prints "Sr" and value 6 prints "Srp".
    static constexpr std::array<const char*, 9> names = {"None", "N", "Np", "R", "Rp", "Sr", "Srp", "Ssr", "Ssrp"};
    return EnumName(names, int32_t(r));
}
std::string EffectTypeName(GameEnum::OrbiumEffectType t) {
    // Eleven names for the values 0 to 10, again by position, so 5 prints "DebuffParalysis" and 11
    // prints "11".
    static constexpr std::array<const char*, 11> names = {
        "None",       "Damage",      "Absorption",    "Heal",          "OrbiumStrengthen", "DebuffParalysis",
        "DebuffDark", "DebuffAnger", "DebuffSadness", "DebuffSlience", "DebuffMinimum"};
    return EnumName(names, int32_t(t));
}

// The key is the pair of call and code, since one code can appear under several calls, as 48 does
// for ChangeEquipWeapon and StrengthenWeapon. The call text must equal, letter for letter, the
// name a handler passes to Fail; a mismatch raises no error, the message is just not found.
struct CodeMessageRow {
    const char* call;
    int code;
    const char* message;
};
// The coded failure handlers' own messages, written between the handler's line and the dialog.
constexpr CodeMessageRow CODE_MESSAGES[] = {
    {"ChangeEquipWeapon", 50, "既に装備されている"},
    {"ChangeEquipWeapon", 48, "武器が存在しない"},
    {"EvolveOrbium", 62, "デッキコストをオーバーした"},
    {"StrengthenWeapon", 40, "コルが足りない"},
    {"StrengthenWeapon", 90, "武器素材がない"},
    {"StrengthenWeapon", 48, "武器が存在しない"},
    {"StrengthenWeapon", 93, "武器強化に使用される素材に関しての情報が無い"},
    {"ReceiveGift", 28, "指定されたギフトの種類は存在しない"},
    {"ReceiveGift", 29, "受取期限を過ぎている"},
    {"ReceiveGift", 30, "ギフト情報の更新に失敗"},
    {"ReceiveGift", 37, "ギフトは存在しない"},
    {"UseCrystal", 39, "クリスタルが足りない"},
};

// The serial-code failure's message once its dialog has closed.
const char* SerialCodeMessage(int code) {
    // The default branch covers every code not listed, so the result is never null and can go
    // straight into a log line.
    switch (code) {
    case 220:
        return "既に使われているシリアルコードです";
    case 12:
        return "ポートウェイとの接続に失敗しました";
    case 219:
        return "有効なコードではありません";
    default:
        return "その他エラー";
    }
}

} // namespace

// The single way out to the log for the reply callbacks. Anything that is not Level::Error is
// written as info.
void UI_RequestTest::Replies::Write(Level level, std::string_view line) {
    if (level == Level::Error)
        UI_RequestTest::LogError(line);
    else
        UI_RequestTest::LogInfo(line);
}

// Finds the extra line for a coded failure. An empty result means there is nothing to add, and
// Fail then skips the line. For example ReceiveGift with 37 returns the text saying the gift does
// not exist, while ReceiveGift with 99 returns empty text.
std::string UI_RequestTest::Replies::CodeMessage(std::string_view call, int code) {
    // The comparison is by content, because call is a string_view, so it does not depend on both
    // sides sharing the same literal. The first matching row wins.
    for (const CodeMessageRow& row : CODE_MESSAGES)
        if (call == row.call && code == row.code)
            return row.message;
    // This runs after the table, so code 39 still gets its own text and any other UseCrystal code
    // gets its number, for example "Error Code = 7". This call therefore never yields an empty
    // message.
    if (call == "UseCrystal")
        return "Error Code = " + std::to_string(code);
    return {};
}

// Common path for failures. The call name matters only for the Coded kind, where it selects the
// message; the other kinds ignore it. For ReceiveGift with code 37 the order is the handler's
// line, the table's message, then the dialog.
void UI_RequestTest::Replies::Fail(std::string_view call, FailureKind kind, std::string_view line, int code) {
    switch (kind) {
    // The one kind that returns instead of breaking, so no dialog opens. The code is appended
    // directly to the line, so any separator has to be part of the line passed in.
    case FailureKind::CodeLine:
        Write(Level::Info, std::string(line) + std::to_string(code));
        return;
    // Differs from Common only in log level; both leave the switch and reach the dialog below.
    case FailureKind::CommonInfoLine:
        Write(Level::Info, line);
        break;
    case FailureKind::Common:
        Write(Level::Error, line);
        break;
    // The handler's line is written even if the code has no message of its own, so an unknown code
    // still leaves a trace before the dialog.
    case FailureKind::Coded: {
        Write(Level::Error, line);
        const std::string message = CodeMessage(call, code);
        if (!message.empty())
            Write(Level::Error, message);
        break;
    }
    }
    // The callback is empty because the log lines are already written and nothing has to happen
    // once the dialog is done. The serial-code failure needs such a step and therefore calls
    // process itself.
    CommonErrorHelper::process(code, [](CommonErrorHelper::Type) {});
}

// Keeps the length so that an empty value can be told from a filled one without showing its
// content: a value of 1200 bytes gives "<redacted, 1200 characters>".
std::string UI_RequestTest::Replies::Redacted(const std::string& secret) {
    return "<redacted, " + std::to_string(secret.size()) + " characters>";
}

// ---- the calls with more than a line

void UI_RequestTest::Replies::onLogin(Tovrin1::Network::LoginResponse* response) {
    Write(Level::Info, "===call onLogin===");
    // The reply's number is cast without a range check, so LoginState can hold a value outside the
    // named ones. A missing reply counts as None.
    const auto state = response != nullptr ? UserState(int32_t(response->State)) : UserState::None;
    // isLogin is set even when the reply is null, because reaching this callback is what counts as
    // logged in. The screen pointer may be null, in which case only the log line and the table
    // step below remain.
    if (m_Screen != nullptr) {
        m_Screen->isLogin = true;
        m_Screen->LoginState = state;
    }
    // Only state 1 creates the default tables. The test uses the local copy of the state, so it
    // works without a screen.
    if (state == UserState::Newer)
        RequestHelper::createDefaultTable();
}

// The screen's fields are left alone, so a failed login keeps the isLogin and LoginState values it
// had before.
void UI_RequestTest::Replies::onLoginFailed(int code) {
    Fail("Login", FailureKind::Common, "===call onLoginFailed===", code);
}

// The reply's content is not read. LoginState goes back to None so that the next layout pass
// leaves the creation state, and the player record is then logged. The lambda ignores the User it
// receives because onGetUserData reads the record from gv itself.
void UI_RequestTest::Replies::onCreateCharacter(Tovrin1::Network::CreateCharacterResponse*) {
    Write(Level::Info, "===call onSuccess===");
    if (m_Screen != nullptr)
        m_Screen->LoginState = UserState::None;
    // The facade answers at once from the player record.
    RequestHelper::getUserData([](std::shared_ptr<::User>) { onGetUserData(); });
}

void UI_RequestTest::Replies::onCreateCharacterFailed(int code) {
    Fail("CreateCharacter", FailureKind::Common, "===call onFailed===", code);
}

void UI_RequestTest::Replies::onKeepAlive() {
    Write(Level::Info, "===call onSuccess===");
}

void UI_RequestTest::Replies::onKeepAliveFailed(int code) {
    Fail("KeepAlive", FailureKind::Common, "===call onFailed===", code);
}

namespace {
// Shared by the success and failure of retiring a mission. Both the gv instance and its player
// record are checked; if either is missing, the value stays blank and the line reads "===now
// gasoline is ===", which differs from a real 0.
void WriteGasoline() {
    const gv* values = gv::Instance();
    const std::string gasoline =
        values != nullptr && values->My != nullptr ? std::to_string(values->My->Gasoline) : std::string();
    UI_RequestTest::LogInfo("===now gasoline is " + gasoline + "===");
}
} // namespace

void UI_RequestTest::Replies::onRetireMission(Tovrin1::Network::RetireMissionResponse*) {
    Write(Level::Info, "===call onRetireMission===");
    WriteGasoline();
}

// Written as info, with the code ignored and no dialog. The gasoline is logged here too, so its
// value can be compared with that of a successful retirement.
void UI_RequestTest::Replies::onRetireMissionFailed(int) {
    Write(Level::Info, "===call onRetireMissionFailed===");
    WriteGasoline();
}

void UI_RequestTest::Replies::onReceiveGift(Tovrin1::Network::ReceiveGiftResponse* response) {
    Write(Level::Info, "===call onReceiveGift ===");
    // A reply without a body leaves just the heading line in the log.
    if (response == nullptr)
        return;
    Write(Level::Info, "受け取ったギフトの個数:" + std::to_string(response->ReceivedCount));
    // Kor and crystal are written only when they are not zero, so a missing line means the reply
    // carried 0 for that field.
    if (response->UserKor != 0)
        Write(Level::Info, "[Kor] " + std::to_string(response->UserKor));
    if (response->UserCrystal != 0)
        Write(Level::Info, "[Crystal] " + std::to_string(response->UserCrystal));
    // The reply's own bike list (its received bikes otherwise come inside "tables").
    if (response->UserBike != nullptr)
        for (const Tovrin1::Model::Bike& bike : *response->UserBike)
            Write(Level::Info, "[Bike] ID:" + bike.Id.value_or("") + " MasterID:" + bike.BikeId.value_or(""));
}

// Coded kind: codes 28, 29, 30 and 37 add their own message from the table, and others go straight
// to the dialog.
void UI_RequestTest::Replies::onReceiveGiftFailed(int code) {
    Fail("ReceiveGift", FailureKind::Coded, "===call onReceiveGiftFailed===", code);
}

void UI_RequestTest::Replies::onInputSerialCode(Tovrin1::Network::InputSerialCodeResponse*) {
    Write(Level::Info, "===call onInputSerialCodSuccess===");
}

void UI_RequestTest::Replies::onInputSerialCodeFailed(int code) {
    Write(Level::Error, "===call onInputSerialCodFailed===");
    // This bypasses Fail because the message has to wait for the dialog's callback. The code is
    // captured by value, since the callback may run after this function has returned and a
    // reference to the parameter would then dangle.
    CommonErrorHelper::process(code, [code](CommonErrorHelper::Type) { Write(Level::Error, SerialCodeMessage(code)); });
}

// Second half of a two-step purchase: the server first issues the payload, and the purchase starts
// here with the product id and payload of the reply, not with the screen's own constants.
void UI_RequestTest::Replies::onGetDeveloperPayload(Tovrin1::Network::GetDeveloperPayloadResponse* response) {
    Write(Level::Info, "===call onSuccess onGetDeveloperPayload===");
    if (response == nullptr)
        return;
    // Without a Purchase instance nothing is started and only the heading line is logged. A null
    // id or payload is passed on as empty text.
    if (Obj<Tovrin1::Sys::Purchase> purchase = Tovrin1::Sys::Purchase::Instance())
        purchase->purchase(Utf8(response->ProductId), Utf8(response->DeveloperPayload));
}

void UI_RequestTest::Replies::onGetDeveloperPayloadFailed(int code) {
    Fail("GetDeveloperPayload", FailureKind::Common, "===call onFailed===", code);
}

void UI_RequestTest::Replies::onGetWeaponLibrary(Tovrin1::Network::GetWeaponLibraryResponse* response) {
    Write(Level::Info, "===call onGetWeaponLibrary===");
    // A null list and an empty one give the same log: the heading and no rows.
    if (response == nullptr || response->weaponLibraryList == nullptr)
        return;
    const auto& list = *response->weaponLibraryList;
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& w = list[i];
        // Rarity and attack range are text columns in this reply, so they are printed as received,
        // without the enum name lookup used for the player's orbiums.
        Write(Level::Info, "weaponId : " + Utf8(w.WeaponId) + " ; name : " + Utf8(w.Name) +
                               " ; description : " + Utf8(w.Description) + " ; rarity : " + Utf8(w.Rarity) +
                               " ; skillId : " + Utf8(w.SkillId) + " ; attackRange : " + Utf8(w.AttackRange) +
                               " ; isArchived : " + Flag(w.IsArchived) + " ; ");
    }
}

void UI_RequestTest::Replies::onGetWeaponLibraryFailed(int code) {
    Fail("GetWeaponLibrary", FailureKind::Common, "===call onGetWeaponLibraryFailed===", code);
}

void UI_RequestTest::Replies::onGetOrbiumLibrary(Tovrin1::Network::GetOrbiumLibraryResponse* response) {
    Write(Level::Info, "===call onGetOrbiumLibrary===");
    if (response == nullptr || response->OrbiumList == nullptr)
        return;
    const auto& list = *response->OrbiumList;
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& o = list[i];
        // Cost and rarity are text here as well, unlike the numeric and enum fields of the owned
        // orbiums in onGetOrbiumList.
        Write(Level::Info, "orbium_id : " + Utf8(o.OrbiumId) + ", name : " + Utf8(o.Name) +
                               ", description : " + Utf8(o.Description) + ",  rarity : " + Utf8(o.Rarity) +
                               ", skillId : " + Utf8(o.SkillId) + ", cost : " + Utf8(o.Cost) +
                               ", isArchived : " + Flag(o.IsArchived));
    }
}

void UI_RequestTest::Replies::onGetOrbiumLibraryFailed(int code) {
    Fail("GetOrbiumLibrary", FailureKind::Common, "===call onGetOrbiumLibraryFailed===", code);
}

void UI_RequestTest::Replies::onReceiveAchievement(Tovrin1::Network::ReceiveAchievementResponse* response) {
    Write(Level::Info, "===call onReceiveAchievement===");
    // A missing reply is logged as 0 AP, so this line alone does not tell it from a reply that
    // granted nothing.
    Write(Level::Info, "===Receipt AP = " + std::to_string(response != nullptr ? response->ap : 0) + " ===");
}

// The code is dropped and no dialog opens; the error line is the only sign of this failure.
void UI_RequestTest::Replies::onReceiveAchievementFailed(int) {
    Write(Level::Error, "===call onReceiveAchievementFailed===");
}

// ---- the local list queries

void UI_RequestTest::Replies::onGetMissionList(const std::vector<Tovrin1::Model::Mission>& list) {
    Write(Level::Info, "===call onGetMissionList===");
    for (const auto& m : list)
        Write(Level::Info, "ID : " + Utf8(m.Id) + "\nミッション名 : " + Utf8(m.Name));
}

void UI_RequestTest::Replies::onGetMissionGimmickList(const std::vector<Tovrin1::Model::Gimmick>& list) {
    Write(Level::Info, "===call onGetMissionGimmickList===");
    for (const auto& g : list)
        Write(Level::Info, "ID : " + Utf8(g.Id) + " , ミッションID : " + Utf8(g.MissionId));
}

// There is no heading line, so an empty list leaves no trace in the log. Element, rarity and
// effect type go through the name tables; a row with element 4 and rarity 5 shows "Water" and
// "Sr".
void UI_RequestTest::Replies::onGetOrbiumList(const std::vector<Tovrin1::Model::Orbium>& list) {
    for (const auto& o : list)
        Write(Level::Info, "ID : " + Utf8(o.Id) + " ユーザID : " + Utf8(o.UserId) +
                               " オルビウムID : " + Utf8(o.OrbiumId) + " 名前 : " + Utf8(o.Name) +
                               " 属性 : " + ElementName(o.Element()) + " 経験値：" + std::to_string(o.Exp) +
                               " レベル：" + std::to_string(o.Level) + " スキルレアリティ：" + RarityName(o.Rarity) +
                               " スキル効果量：" + std::to_string(o.EffectValue()) + " スキル効果タイプ：" +
                               EffectTypeName(o.EffectType) + " 防止フラグ：" + Flag(o.Protected));
}

// Takes no argument and reads the player record from gv, which lets onCreateCharacter call it from
// a lambda that captures nothing. If there is no record, only the heading is written.
void UI_RequestTest::Replies::onGetUserData() {
    Write(Level::Info, "===call onGetUserData===");
    const gv* values = gv::Instance();
    if (values == nullptr || values->My == nullptr)
        return;
    const ::User& my = *values->My;
    Write(Level::Info, "ID : " + Utf8(my.Id) + "\nUserID : " + Utf8(my.UserId) + "\nKor : " + std::to_string(my.Kor));
    // Icon and costume are separate objects that can each be absent; an absent one gives an empty
    // id instead of a null access.
    const std::string icon = my.UserIcon != nullptr ? Utf8(my.UserIcon->Id) : std::string();
    const std::string costume = my.Costume != nullptr ? Utf8(my.Costume->Id) : std::string();
    Write(Level::Info, "IconId : " + icon + ", CostumeId : " + costume);
}

// Failures of the local queries carry no code, so there is nothing to hand to the dialog and they
// write one error line directly.
void UI_RequestTest::Replies::onGetUserDataFailed() {
    Write(Level::Error, "===call onGetUserDataFailed===");
}

void UI_RequestTest::Replies::onGetEventMissionList(const std::vector<Tovrin1::Model::EventMission>& list) {
    for ([[maybe_unused]] const auto& mission : list) {
    }
}

void UI_RequestTest::Replies::onGetDeck(const std::vector<Tovrin1::Model::Orbium>& list) {
    for ([[maybe_unused]] const auto& orbium : list) {
    }
}

// Logs only that the answer arrived; neither the rows nor their number is written.
void UI_RequestTest::Replies::onGetFriendRequestList(const std::vector<Tovrin1::Model::FriendRequest>&) {
    Write(Level::Info, "===call onSuccess===");
}

void UI_RequestTest::Replies::onGetFriendRequestListFailed() {
    Write(Level::Error, "===call onFailed===");
}

// Several callbacks write this same line, keep-alive, life recovery and library among them, so the
// console note of the pressed button is what tells which call it belongs to.
void UI_RequestTest::Replies::onExtendPossession() {
    Write(Level::Info, "===call onSuccess===");
}

void UI_RequestTest::Replies::onExtendPossessionFailed(int code) {
    Fail("ExtendPossession", FailureKind::Common, "===call onFailed===", code);
}

void UI_RequestTest::Replies::onRecoveryLife() {
    Write(Level::Info, "===call onSuccess===");
}

void UI_RequestTest::Replies::onRecoveryLifeFailed(int code) {
    Fail("RecoveryLife", FailureKind::Common, "===call onFailed===", code);
}

void UI_RequestTest::Replies::onGetLibrary() {
    Write(Level::Info, "===call onSuccess===");
}

void UI_RequestTest::Replies::onGetLibraryFailed(int code) {
    Fail("GetLibrary", FailureKind::Common, "===call onFailed===", code);
}

void UI_RequestTest::Replies::onChangeEquipCustomParts() {
    Write(Level::Info, "===call onChangeEquipCustomParts===");
}

void UI_RequestTest::Replies::onChangeEquipCustomPartsFailed(int code) {
    Fail("ChangeEquipCustomParts", FailureKind::Common, "===call onChangeEquipCustomPartsFailed===", code);
}

void UI_RequestTest::Replies::onGetCustomPartsListFailed() {
    Write(Level::Error, "===call onGetItemListFailed===");
}

void UI_RequestTest::Replies::onGetGiftList(const std::vector<Tovrin1::Model::Gift>& list) {
    // The count comes first, so an empty list still shows up, as a line ending in 0.
    Write(Level::Info, "Gift 件数 : " + std::to_string(int32_t(list.size())));
    for (const auto& g : list)
        Write(Level::Info, "Gift ID = " + Utf8(g.Id));
}

void UI_RequestTest::Replies::onGetReceivedGiftList(const std::vector<Tovrin1::Model::ReceivedGift>& list) {
    // The rows below use the same "Gift ID" label as the open gifts; this count line is what
    // separates the two lists in the log.
    Write(Level::Info, "ReceivedGift 件数 : " + std::to_string(int32_t(list.size())));
    for (const auto& g : list)
        Write(Level::Info, "Gift ID = " + Utf8(g.Id));
}

void UI_RequestTest::Replies::onGetWeaponList(const std::vector<Tovrin1::Model::Weapon>& list) {
    Write(Level::Info, "===call onGetWeaponList===");
    Write(Level::Info, "武器リスト");
    for (const auto& w : list)
        Write(Level::Info, "ID : " + Utf8(w.Id) + " 名前 : " + Utf8(w.Name) + " </color>");
}

void UI_RequestTest::Replies::onGetWeaponListFailed() {
    Write(Level::Error, "===call onGetWeaponListFailed===");
}

void UI_RequestTest::Replies::onGetItemList(const std::vector<Tovrin1::Model::Item>& list) {
    Write(Level::Info, "===call onGetItemList===");
    Write(Level::Info, "アイテムリスト");
    for (const auto& i : list)
        Write(Level::Info, "名前 : " + Utf8(i.Name) + " x" + std::to_string(i.Count));
}

void UI_RequestTest::Replies::onGetItemListFailed() {
    Write(Level::Error, "===call onGetItemListFailed===");
}

void UI_RequestTest::Replies::onGetBikeList(const std::vector<Tovrin1::Model::Bike>& list) {
    Write(Level::Info, "===call onGetBikeList===");
    for (const auto& b : list)
        Write(Level::Info, "名前 : " + Utf8(b.Name) + ", Equipped:" + Flag(b.Equipped));
}

// The bike list's failure writes the item list's line, as the screen always has.
void UI_RequestTest::Replies::onGetBikeListFailed() {
    Write(Level::Error, "===call onGetItemListFailed===");
}

void UI_RequestTest::Replies::onGetUserCostumeList(const std::vector<Tovrin1::Model::Costume>& list) {
    Write(Level::Info, "===call onGetUserCostumeList===");
    for (const auto& c : list)
        Write(Level::Info, "名前 : " + Utf8(c.Name));
}

void UI_RequestTest::Replies::onGetUserCostumeListFailed() {
    Write(Level::Error, "===call onGetUserCostumeListFailed===");
}

void UI_RequestTest::Replies::onGetShopItemList(const std::vector<Tovrin1::Model::ShopItem>& list) {
    Write(Level::Info, "===call onGetShopItemList===");
    // The dates are converted in two steps: ToString gives the engine's own string type, and
    // ToUTF8 makes it fit the std::string being built.
    for (const auto& s : list)
        Write(Level::Info, "ID:" + Utf8(s.Id) + " Name:" + Utf8(s.Name) + " 値段:" + std::to_string(s.Price) +
                               " 個数:" + std::to_string(s.Count) + " 使用機種別:" + Utf8(s.ProductKey) + " 開始日 " +
                               s.StartDate.ToString().ToUTF8() + " 終了日 " + s.EndDate.ToString().ToUTF8());
}

// Materials use the same Item rows as the item list, but their id is printed as well.
void UI_RequestTest::Replies::onGetMaterialList(const std::vector<Tovrin1::Model::Item>& list) {
    Write(Level::Info, "===call onGetMaterialList===");
    for (const auto& i : list)
        Write(Level::Info,
              "id : " + Utf8(i.Id) + " ;  name : " + Utf8(i.Name) + " ; count : " + std::to_string(i.Count) + " ; ");
}

void UI_RequestTest::Replies::onGetMaterialListFailed() {
    Write(Level::Error, "===call onGetMaterialListFailed===");
}

void UI_RequestTest::Replies::onGetUnlockBikeList(const std::vector<Tovrin1::Model::UnlockBike>& list) {
    Write(Level::Info, "===call onGetUnlockBikeList===");
    // Each row has two ids: the row's own and that of the bike it refers to.
    for (const auto& u : list)
        Write(Level::Info, "id : " + Utf8(u.Id) + " ; bikeId : " + Utf8(u.BikeId) + " ; ");
}

void UI_RequestTest::Replies::onGetUnlockBikeListFailed() {
    Write(Level::Error, "===call onGetUnlockBikeListFailed===");
}

void UI_RequestTest::Replies::onGetUnlockWeaponList(const std::vector<Tovrin1::Model::UnlockWeapon>& list) {
    Write(Level::Info, "===call onGetUnlockWeaponList===");
    for (const auto& u : list)
        Write(Level::Info, "id : " + Utf8(u.Id) + " ; weaponId : " + Utf8(u.WeaponId) + " ; ");
}

void UI_RequestTest::Replies::onGetUnlockWeaponListFailed() {
    Write(Level::Error, "===call onGetUnlockWeaponListFailed===");
}

// ---- purchase notifications

void UI_RequestTest::Replies::onPurchaseFailed() {
    Write(Level::Info, "===call onPurchaseFailed===");
}
void UI_RequestTest::Replies::onPurchaseCancel() {
    Write(Level::Info, "===call onPurchaseCancel===");
}
// The receipt, the purchase record and its signature are a purchase's proof: log text never carries them (a watcher
// of the logger, or a build that keeps info lines, would otherwise hand them on), so only their lengths are written.
void UI_RequestTest::Replies::onPurchaseStoreSuccess(const std::string& productId, const std::string& receipt,
                                                     const std::string& purchaseInfo, const std::string& signature) {
    // All fields go out in one Write call with line breaks inside, so a purchase stays together as
    // a single log entry.
    Write(Level::Info, "===call onPurchaseStoreSuccess===\nproductId -> " + productId + "\nreceipt -> " +
                           Redacted(receipt) + "\npurchaseInfo -> " + Redacted(purchaseInfo) + "\nsignature -> " +
                           Redacted(signature) + "\n");
}
void UI_RequestTest::Replies::onInitializeSuccess() {
    Write(Level::Info, "===call onInitializeSuccess===");
}
void UI_RequestTest::Replies::onInitializeSuccess_NoCosumedPurchaseExisted() {
    Write(Level::Info, "===call onInitializeSuccess_NoCosumedPurchaseExisted===");
}
// The message is written as received, at info level like the other purchase notifications, even
// though it reports a failure.
void UI_RequestTest::Replies::onInitializeFailed_NoConsumedPurchaseExecute(const std::string& errorMessage) {
    Write(Level::Info, "===call onInitializeFailed_NoConsumedPurchaseExecute=== errorMessage -> " + errorMessage);
}
void UI_RequestTest::Replies::onCheckProductListSuccess() {
    Write(Level::Info, "===call onCheckProductListSuccess===");
}
void UI_RequestTest::Replies::onCheckProductListFailed(const std::string& errorMessage) {
    Write(Level::Info, "===call onCheckProductListFailed=== errorMessage -> " + errorMessage);
}
// Both arguments are left unnamed and their content is not logged; only the arrival of the answer
// is.
void UI_RequestTest::Replies::queryInventorySucceeded(const std::string&, const std::string&) {
    Write(Level::Info, "===call queryInventorySucceeded===");
}
void UI_RequestTest::Replies::queryInventorySucceededNothing() {
    Write(Level::Info, "===call queryInventorySucceededNothing===");
}
void UI_RequestTest::Replies::onConsumePurchaseSucceeded() {
    Write(Level::Info, "===call onConsumePurchaseSucceeded===");
}
void UI_RequestTest::Replies::onConsumePurchaseFailed() {
    Write(Level::Info, "===call onConsumePurchaseFailed===");
}
