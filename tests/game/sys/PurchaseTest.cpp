// Purchases end to end: the game's Purchase service on a game object named "Purchase", the shell's purchase
// plug-in, the store stand-in and the local services server, with the plug-in's answers delivered as the player
// loop delivers them.
#include "game/sys/Purchase.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "Classes/Plugins/InAppPurchase.h"
#include "Classes/Plugins/PluginMessages.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/script/QueuedSendMessages.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/ScriptingObjectWrapper.h"
#include "engine/script/api/GameObject.h"
#include "game/data/util/Logger.h"
#include "platform/ios/Device.h"
#include "platform/ios/RunLoop.h"
#include "platform/ios/ServiceClient.h"
#include "platform/ios/Store.h"
#include "tests/platform/ios/PlatformTestFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptHostTestSetup.h"
#include "tools/deviceservices/DeviceServicesServer.h"

namespace PurchaseTestCases {

using Tovrin1::Sys::Purchase;

// This runs during static initialization, before gtest starts a test. The result is kept and
// asserted in SetUp, so a host that did not start shows up as a test failure.
const bool s_PurchaseHostStarts = StartScriptHostForTestProgram();

// Flattens every callback into one line of text, so a test can check order and content by
// comparing a single vector. `receipts` grows on success alone, so its index counts successes and
// not calls: after {"initialized", "success gem100"} the receipt is receipts[0].
class RecordingNotify : public Tovrin1::Sys::IPurchaseNotify {
public:
    void onPurchaseFailed() override { calls.push_back("failed"); }
    void onPurchaseCancel() override { calls.push_back("cancel"); }
    void onPurchaseStoreSuccess(const std::string& productId, const std::string& receipt, const std::string& info,
                                const std::string& signature) override {
        calls.push_back("success " + productId);
        receipts.push_back(receipt);
        EXPECT_EQ(info, "");
        EXPECT_EQ(signature, "");
    }
    void onInitializeSuccess() override { calls.push_back("initialized"); }
    void onCheckProductListSuccess() override { calls.push_back("products"); }
    void onCheckProductListFailed(const std::string& error) override { calls.push_back("products failed " + error); }
    std::vector<std::string> calls;
    std::vector<std::string> receipts;
};

class PurchaseTest : public HeadlessPlatformTest {
protected:
    void SetUp() override {
        HeadlessPlatformTest::SetUp();
        ASSERT_TRUE(s_PurchaseHostStarts);
        scripts = static_cast<ScriptRuntimeManager*>(
            ::Object::Produce(ScriptRuntimeManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        scripts->SetAssemblyNames({"TavroEngine.dll", "Tovrin1.dll"});
        {
            // The braces end the capture as soon as the assemblies are loaded, so log lines
            // written by the test itself fall outside it.
            LogCapture quiet;
            scripts->AwakeFromLoad(kDefaultAwakeFromLoad);
        }
        // The payment queue is one object for the whole process, so it is reset here and again in
        // TearDown to keep one test's transactions and observer out of the next.
        ios::PaymentQueue::Default().ResetForRestart();
        ios::SetServicesBaseUrl(server.BaseUrl());
        // The one product the server knows. Identifiers such as "unknown" and "nope" in the tests
        // below are therefore invalid ones.
        server.AddProduct({"gem100", "100 gems", "A pouch of gems", "ja_JP@currency=JPY", 120});
        // Plug-in messages are addressed to a game object by its name, so the name given here
        // matters for delivery.
        holder = TavroEngine::GameObject::Create(System::String::FromUTF8("Purchase"));
        purchase = holder->AddComponent<Purchase>();
        ASSERT_TRUE(purchase);
    }
    void TearDown() override {
        // The plug-in goes first and running service tasks are waited for, so neither is still at
        // work while the objects below are destroyed. A test's RecordingNotify is a local and
        // already gone at this point, so do not deliver queued messages from here.
        _releaseInAppPurchase();
        ios::WaitForServiceTasks();
        // gtest calls TearDown even when an ASSERT ended SetUp early, and the holder is still null
        // then.
        if (holder)
            DestroyObjectImmediate(static_cast<::GameObject*>(holder->GetCachedPtr()), true);
        DestroySingleObject(scripts);
        FlushDeferredScriptReleases();
        ios::SetServicesBaseUrl("");
        ios::PaymentQueue::Default().ResetForRestart();
        HeadlessPlatformTest::TearDown();
    }
    // Runs the services, the main run loop and the player loop's delivery of plug-in messages until `notify` has
    // heard `count` calls (or a bounded number of turns).
    void PumpUntil(const RecordingNotify& notify, size_t count) {
        // `count` is the total heard since `notify` was created, not the number of further calls.
        // Running out of turns is no failure in itself: a test that expects silence asks for one
        // call too many, lets all 200 turns pass and then compares the list.
        for (int turn = 0; turn < 200 && notify.calls.size() < count; ++turn) {
            // The order follows an answer's path: the service task ends, the main run loop hands
            // its result to the plug-in, and the queue then delivers the plug-in's message to the
            // game object. In this order one turn can carry an answer all the way.
            ios::WaitForServiceTasks();
            ios::RunLoop::Main().RunOnce();
            DeliverQueuedSendMessages(GetSendMessageQueue());
        }
    }
    // Starts the plug-in with `notify`, buys "gem100" and answers the transaction's identifier ("" when the purchase
    // was not heard to succeed).
    std::string BuyOnce(RecordingNotify& notify) {
        purchase->initializePurchae(&notify);
        if (!purchase->purchase("gem100", ""))
            return {};
        // Two calls are "initialized" and the outcome of the purchase. This count, and receipts[0]
        // below, need a `notify` that has heard nothing before.
        PumpUntil(notify, 2);
        if (notify.calls.back() != "success gem100")
            return {};
        const ios::JsonValue receipt = Parse(notify.receipts[0]);
        const ios::JsonValue* id = receipt.Find("transactionIdentifier");
        return id != nullptr ? id->string : std::string();
    }
    static ios::JsonValue Parse(const std::string& text) {
        ios::JsonValue value;
        std::string error;
        // A parse error is recorded but does not stop the test; the caller goes on with whatever
        // `value` holds.
        EXPECT_TRUE(ios::ParseJson(text, value, error)) << error;
        return value;
    }

    // Declared first, so it is destroyed last, after the handles below. gtest builds a new fixture
    // for every test, so the lists of payments and finished transactions start empty.
    DeviceServicesServer server;
    ScriptRuntimeManager* scripts = nullptr;
    Obj<TavroEngine::GameObject> holder;
    Obj<Purchase> purchase;
};

TEST_F(PurchaseTest, PurchaseReachesTheServiceWithABase64ReceiptAndCompleteFinishesIt) {
    // State, error code and receipt bytes. The state comes back as "transactionState" below, and
    // the receipt includes a byte that is not valid UTF-8, so it could not stand in JSON text as
    // it is.
    server.SetPaymentOutcome("gem100", {1, 0, std::string("\x01\x02\x03\xff", 4)});
    RecordingNotify notify;
    EXPECT_EQ(Purchase::Instance(), purchase);
    purchase->initializePurchae(&notify);
    EXPECT_TRUE(purchase->isSupported());
    ASSERT_TRUE(purchase->purchase("gem100", "developer payload"));
    // Set by the time purchase() returns, before any answer has been pumped.
    EXPECT_EQ(purchase->TmpProductIdentifier, "gem100");
    PumpUntil(notify, 2);
    ASSERT_EQ(notify.calls, (std::vector<std::string>{"initialized", "success gem100"}));
    ios::JsonValue receipt = Parse(notify.receipts[0]);
    // The bytes 01 02 03 fill one group and give "AQID"; the single byte ff left over gives "/w"
    // and two padding signs.
    EXPECT_EQ(receipt.Find("transactionReceipt")->string, "AQID/w==");
    EXPECT_EQ(receipt.Find("payment_quantity")->number, 1);
    EXPECT_EQ(receipt.Find("transactionState")->number, 1);
    const std::string id = receipt.Find("transactionIdentifier")->string;
    EXPECT_FALSE(id.empty());
    EXPECT_TRUE(server.FinishedTransactions().empty()); // open until the game server accepted it

    purchase->complete();
    // The server hears of a finished transaction through a service task, so its list may be read
    // only after this wait.
    ios::WaitForServiceTasks();
    EXPECT_EQ(server.FinishedTransactions(), std::vector<std::string>{id});
    EXPECT_EQ(ios::PaymentQueue::Default().UnfinishedCount(), 0u);
    EXPECT_FALSE(InAppPurchaseHasLastTransaction());
    // A second complete has no transaction left to finish.
    purchase->complete();
    ios::WaitForServiceTasks();
    EXPECT_EQ(server.FinishedTransactions().size(), 1u);
}

// RecordQuietLine is a plain function with no context argument, so the lines go to a variable at
// namespace level. It outlives a test and has to be cleared before use.
std::vector<std::string> s_QuietLines;
void RecordQuietLine(Logger::Level, std::string_view line) {
    s_QuietLines.emplace_back(line);
}

// The screens hand complete() the receipt the game server accepted: that transaction is finished even when another
// was delivered after it, and one no longer open finishes nothing. Without a receipt the last one delivered goes.
TEST_F(PurchaseTest, CompleteFinishesTheTransactionItsReceiptNamesElseTheLast) {
    server.SetPaymentOutcome("gem100", {1, 0, "receipt!"});
    RecordingNotify notify;
    purchase->initializePurchae(&notify);
    s_QuietLines.clear();
    Logger::setQuietWatcher(&RecordQuietLine);
    ASSERT_TRUE(purchase->purchase("gem100", ""));
    ASSERT_TRUE(purchase->purchase("gem100", ""));
    // One "initialized" and two successes.
    PumpUntil(notify, 3);
    Logger::setQuietWatcher(nullptr);
    ASSERT_EQ(notify.calls, (std::vector<std::string>{"initialized", "success gem100", "success gem100"}));
    const std::string first = Parse(notify.receipts[0]).Find("transactionIdentifier")->string;
    const std::string second = Parse(notify.receipts[1]).Find("transactionIdentifier")->string;
    ASSERT_NE(first, second);

    // The message is logged with the receipt itself masked.
    const std::string receipt = Parse(notify.receipts[0]).Find("transactionReceipt")->string;
    size_t logged = 0;
    for (const std::string& line : s_QuietLines) {
        // rfind with position 0 matches at the start of the line or not at all, so this is a
        // prefix test.
        if (line.rfind("completePurchaseProduct -> ", 0) != 0)
            continue;
        ++logged;
        EXPECT_EQ(line.find(receipt), std::string::npos) << line;
        // The mask states the length of the encoded text, not of the raw bytes: the 8 bytes of
        // "receipt!" become 12 Base64 characters, so the line must hold "(12 characters)".
        EXPECT_NE(line.find("\"transactionReceipt\":\"(" + std::to_string(receipt.size()) + " characters)\""),
                  std::string::npos)
            << line;
        EXPECT_NE(line.find("\"payment_productIdentifier\":\"gem100\""), std::string::npos) << line;
    }
    // Without this count the loop above would pass even if no message had been logged.
    EXPECT_EQ(logged, 2u);

    EXPECT_TRUE(purchase->complete(notify.receipts[0]));
    ios::WaitForServiceTasks();
    EXPECT_EQ(server.FinishedTransactions(), std::vector<std::string>{first});
    EXPECT_FALSE(purchase->complete(notify.receipts[0])); // already finished: the other one is not taken instead
    ios::WaitForServiceTasks();
    EXPECT_EQ(server.FinishedTransactions().size(), 1u);
    // The result is false although a transaction is finished, as the next check shows: with no
    // receipt given, the last one delivered is taken. False therefore does not mean that nothing
    // was finished.
    EXPECT_FALSE(purchase->complete(""));
    ios::WaitForServiceTasks();
    EXPECT_EQ(server.FinishedTransactions(), (std::vector<std::string>{first, second}));
    EXPECT_EQ(ios::PaymentQueue::Default().UnfinishedCount(), 0u);
}

// A release (the background) keeps the last transaction: started again, the plug-in can finish it before the queue
// tells of it anew, and the queue then does not tell of the finished one.
TEST_F(PurchaseTest, TheLastTransactionOutlivesARelease) {
    RecordingNotify first;
    const std::string id = BuyOnce(first);
    ASSERT_FALSE(id.empty());
    purchase->terminate();
    EXPECT_TRUE(InAppPurchaseHasLastTransaction());

    RecordingNotify second;
    purchase->initializePurchae(&second);
    // Called before anything is pumped, so the queue has had no chance to report the transaction
    // to `second`.
    purchase->complete();
    ios::WaitForServiceTasks();
    EXPECT_EQ(server.FinishedTransactions(), std::vector<std::string>{id});
    // The second call must not come, so this runs through all its turns before the list is
    // compared.
    PumpUntil(second, 2);
    EXPECT_EQ(second.calls, std::vector<std::string>{"initialized"});
}

TEST_F(PurchaseTest, FailedPaymentsAreFinishedAtOnceAndCancelTakesItsOwnPath) {
    struct Case {
        int code;
        const char* call;
    };
    // Code 2 alone is reported as a cancel. Code 0 still counts as a failure, because the state
    // decides that and not the code.
    for (const Case& c : {Case{2, "cancel"}, Case{5, "failed"}, Case{0, "failed"}}) {
        SCOPED_TRACE(c.code);
        server.SetPaymentOutcome("gem100", {2, c.code, ""});
        RecordingNotify notify;
        purchase->initializePurchae(&notify);
        ASSERT_TRUE(purchase->purchase("gem100", ""));
        PumpUntil(notify, 2);
        EXPECT_EQ(notify.calls, (std::vector<std::string>{"initialized", c.call}));
        ios::WaitForServiceTasks();
        EXPECT_EQ(ios::PaymentQueue::Default().UnfinishedCount(), 0u);
        EXPECT_FALSE(InAppPurchaseHasLastTransaction());
        // `notify` lives for one round, so the plug-in is stopped before it goes and the next
        // round starts with a fresh one.
        purchase->terminate();
    }
    // The server is shared by the three rounds, so its list adds up. No round called complete().
    EXPECT_EQ(server.FinishedTransactions().size(), 3u);
}

TEST_F(PurchaseTest, AnUnfinishedPurchaseComesAgainAfterARestart) {
    RecordingNotify first;
    const std::string id = BuyOnce(first);
    ASSERT_FALSE(id.empty());
    struct stat info {};
    ASSERT_EQ(stat((ios::HomeDirectory() + "/Library/StoreKit/unfinished.json").c_str(), &info), 0);
    // The mask drops the file type bits; what remains must be read and write for the owner and
    // nothing for others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // The process ends before the game server answered.
    purchase->terminate();
    // terminate() alone keeps the last transaction, so the end of a process needs this reset too.
    // The unfinished purchase then has to come from what was stored.
    ios::PaymentQueue::Default().ResetForRestart();

    RecordingNotify second;
    purchase->initializePurchae(&second);
    PumpUntil(second, 2);
    ASSERT_EQ(second.calls, (std::vector<std::string>{"initialized", "success gem100"}));
    ios::JsonValue again = Parse(second.receipts[0]);
    EXPECT_EQ(again.Find("transactionIdentifier")->string, id);
    EXPECT_EQ(again.Find("transactionReceipt")->string, InAppPurchaseBase64("receipt-bytes"));
    purchase->complete();
    ios::WaitForServiceTasks();
    // The purchase was heard of twice but paid for once.
    EXPECT_EQ(server.PaymentCount(), 1);

    purchase->terminate();
    ios::PaymentQueue::Default().ResetForRestart();
    RecordingNotify third;
    purchase->initializePurchae(&third);
    PumpUntil(third, 2);
    EXPECT_EQ(third.calls, std::vector<std::string>{"initialized"});
}

TEST_F(PurchaseTest, ProductListsAndTheirFailures) {
    RecordingNotify notify;
    EXPECT_FALSE(purchase->checkProductList({"gem100"})); // the plug-in is not running yet
    purchase->initializePurchae(&notify);
    ASSERT_TRUE(purchase->checkProductList({"gem100", "unknown"}));
    PumpUntil(notify, 2);
    // Set after the first answer has been heard, since it applies to the next request. Its
    // argument returns as the error text in "products failed 0".
    server.FailNextProductsRequest(0);
    ASSERT_TRUE(purchase->checkProductList({"gem100"}));
    PumpUntil(notify, 3);
    EXPECT_EQ(notify.calls, (std::vector<std::string>{"initialized", "products", "products failed 0"}));
}

TEST_F(PurchaseTest, PluginMessagesCarryTheStoresFields) {
    std::vector<std::pair<std::string, std::string>> sent;
    // The sink receives the messages directly, so the loops below need no queue delivery. It
    // refers to the local `sent` and is removed at the end of the test.
    SetPluginMessageSink([&](const std::string& object, const std::string& method, const std::string& message) {
        EXPECT_EQ(object, "Shop");
        sent.emplace_back(method, message);
    });
    _initInAppPurchase("Receiver");
    _initInAppPurchase("Shop"); // renames; still one observer
    EXPECT_EQ(ios::PaymentQueue::Default().ObserverCount(), 1u);
    // Bad arguments start nothing.
    EXPECT_EQ(_purchaseProduct("{not json"), 0);
    EXPECT_EQ(_purchaseProduct("[1]"), 0);
    EXPECT_EQ(_requestProductData(nullptr), 0);
    ASSERT_EQ(_requestProductData("{\"product_ids\":[\"gem100\",\"nope\"]}"), 1);
    ASSERT_EQ(_purchaseProduct("{\"product_id\":\"gem100\",\"quantity\":1}"), 1);
    for (int turn = 0; turn < 50 && sent.size() < 2; ++turn) {
        ios::WaitForServiceTasks();
        ios::RunLoop::Main().RunOnce();
    }
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].first, "didReceiveProductData");
    ios::JsonValue products = Parse(sent[0].second);
    // An unknown identifier does not fail the request: "gem100" is listed as a product and "nope"
    // is reported separately as invalid.
    ASSERT_EQ(products.Find("products")->array.size(), 1u);
    const ios::JsonValue& product = products.Find("products")->array[0];
    EXPECT_EQ(product.Find("priceLocale_localeIdentifier")->string, "ja_JP@currency=JPY");
    EXPECT_EQ(product.Find("price")->number, 120);
    EXPECT_EQ(products.Find("invalidProductIdentifiers")->array[0].string, "nope");
    EXPECT_EQ(sent[1].first, "completePurchaseProduct");

    // A restore reports the original purchase's fields under the purchase's message.
    ios::PaymentQueue::Default().RestoreCompletedTransactions();
    for (int turn = 0; turn < 10 && sent.size() < 3; ++turn)
        ios::RunLoop::Main().RunOnce();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[2].first, "completePurchaseProduct");
    ios::JsonValue original = Parse(sent[1].second), restored = Parse(sent[2].second);
    // Comparing the written text covers all fields at once, the transaction identifier included.
    EXPECT_EQ(WriteJson(original), WriteJson(restored));

    _releaseInAppPurchase();
    _releaseInAppPurchase(); // nothing left to release
    EXPECT_FALSE(InAppPurchaseRunning());
    EXPECT_EQ(_purchaseProduct("{\"product_id\":\"gem100\",\"quantity\":1}"), 0);
    SetPluginMessageSink(nullptr);
}

TEST_F(PurchaseTest, WithoutTheServicePaymentsFailInsteadOfSucceeding) {
    ios::SetServicesBaseUrl("");
    RecordingNotify notify;
    purchase->initializePurchae(&notify);
    EXPECT_FALSE(purchase->isSupported());
    // The request is accepted even though purchases are not supported; the failure arrives later
    // through the callback.
    ASSERT_TRUE(purchase->purchase("gem100", ""));
    PumpUntil(notify, 2);
    EXPECT_EQ(notify.calls, (std::vector<std::string>{"initialized", "failed"}));
}

TEST(PurchaseReceiptTest, Base64OfTheReceipt) {
    // The inputs cover zero, one and two bytes left over after groups of three. The last one
    // starts with a zero byte, hence the explicit length: 00 ff fe splits into the values 0, 15,
    // 63 and 62, which are "AP/+".
    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"a", "YQ=="}, {"ab", "YWI="}, {"abc", "YWJj"}, {std::string("\0\xff\xfe", 3), "AP/+"}};
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(InAppPurchaseBase64(bytes), text);
}

} // namespace PurchaseTestCases
