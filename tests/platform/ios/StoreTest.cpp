// The store's file of unfinished transactions as a new process reads it: what a damaged or hand-edited file may
// hold must neither be told twice nor turn into nonsense, and a file that cannot be read is kept, not overwritten.
#include "platform/ios/Store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ios/Device.h"
#include "platform/ios/RunLoop.h"
#include "platform/ios/ServiceClient.h"
#include "tests/platform/ios/PlatformTestFixture.h"

namespace {

// Adds up what it is told over several calls and keeps the shared transaction pointers, so they
// can still be read after the listener itself is gone.
class Listener : public ios::PaymentTransactionObserver {
public:
    void UpdatedTransactions(const std::vector<ios::PaymentTransactionPtr>& transactions) override {
        told.insert(told.end(), transactions.begin(), transactions.end());
    }
    std::vector<ios::PaymentTransactionPtr> told;
};

// Each test writes the store's file by hand, lets the queue read it through Restart, and checks
// what the observer was told, what was logged or what is left on disk.
class StoreFileTest : public HeadlessPlatformTest {
protected:
    void SetUp() override {
        HeadlessPlatformTest::SetUp();
        ios::SetServicesBaseUrl("");
        // The queue is one object shared by the whole process, so transactions left by an earlier
        // test would otherwise be told here too.
        ios::PaymentQueue::Default().ResetForRestart();
        // mkdir makes one level at a time, so the parent comes first; the results are ignored,
        // since a folder that already exists serves as well.
        mkdir((ios::HomeDirectory() + "/Library").c_str(), 0700);
        mkdir((ios::HomeDirectory() + "/Library/StoreKit").c_str(), 0700);
    }
    void TearDown() override {
        // Running service work is waited for before the queue and the run loop are cleared, so
        // that it cannot add to them afterwards; the base fixture goes last.
        ios::WaitForServiceTasks();
        ios::PaymentQueue::Default().ResetForRestart();
        ios::RunLoop::Main().Reset();
        HeadlessPlatformTest::TearDown();
    }
    static std::string File() { return ios::HomeDirectory() + "/Library/StoreKit/unfinished.json"; }
    // The temporary stream closes at the end of the statement, so the whole text is on disk before
    // the queue reads it.
    static void Write(const std::string& text) { std::ofstream(File(), std::ios::binary) << text; }
    // A file that cannot be opened reads as empty text, not as an error.
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // A new process: the queue forgets, an observer is added and told in a later turn.
    static std::vector<ios::PaymentTransactionPtr> Restart() {
        ios::PaymentQueue::Default().ResetForRestart();
        Listener listener;
        ios::PaymentQueue::Default().AddTransactionObserver(&listener);
        // Stops as soon as nothing is pending; the limit of four turns keeps a block that posts
        // itself again from hanging the test.
        for (int turn = 0; turn < 4 && ios::RunLoop::Main().PendingBlockCount() > 0; ++turn)
            ios::RunLoop::Main().RunOnce();
        // The queue was given the address of a local object, so it must let go of it before this
        // function returns.
        ios::PaymentQueue::Default().RemoveTransactionObserver(&listener);
        return listener.told;
    }
};

TEST_F(StoreFileTest, AQuantityThatIsNoWholeNumberInRangeReadsAsOne) {
    // Each entry but the last breaks the rule differently: far too large, negative, a fraction, a
    // string, and 2147483648, one more than a signed 32-bit integer holds. The entry itself must
    // survive with quantity 1.
    Write(R"([{"transactionIdentifier":"A","quantity":1e300},{"transactionIdentifier":"B","quantity":-5},)"
          R"({"transactionIdentifier":"C","quantity":2.5},{"transactionIdentifier":"D","quantity":"3"},)"
          R"({"transactionIdentifier":"E","quantity":2147483648},{"transactionIdentifier":"F","quantity":3}])");
    const std::vector<ios::PaymentTransactionPtr> told = Restart();
    ASSERT_EQ(told.size(), 6u);
    std::string seen;
    for (const ios::PaymentTransactionPtr& t : told)
        seen += t->transactionIdentifier + "=" + std::to_string(t->quantity) + " ";
    EXPECT_EQ(seen, "A=1 B=1 C=1 D=1 E=1 F=3 ");
}

TEST_F(StoreFileTest, ATransactionListedTwiceIsToldOnceAndGoesWhenFinished) {
    // The two T-1 entries are not neighbours, so comparing each entry with the one before it would
    // not find the repeat.
    Write(R"([{"transactionIdentifier":"T-1","productIdentifier":"gem100"},)"
          R"({"transactionIdentifier":"T-2","productIdentifier":"gem500"},)"
          R"({"transactionIdentifier":"T-1","productIdentifier":"gem100"}])");
    std::vector<ios::PaymentTransactionPtr> told;
    testing::internal::CaptureStderr();
    told = Restart();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Store: transaction T-1 listed twice in the unfinished transactions file; once kept"),
              std::string::npos)
        << log;
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0]->transactionIdentifier, "T-1");
    EXPECT_EQ(told[1]->transactionIdentifier, "T-2");
    // Finishing must take T-1 out of the file for good: had the second copy stayed there, the next
    // Restart would tell it again.
    ios::PaymentQueue::Default().FinishTransaction(told[0]);
    ios::WaitForServiceTasks();
    const std::vector<ios::PaymentTransactionPtr> again = Restart();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0]->transactionIdentifier, "T-2");
    EXPECT_EQ(again[0]->productIdentifier, "gem500");
}

// The first text is JSON cut off in the middle, the second is complete JSON but an object instead
// of a list; both count as unreadable.
TEST_F(StoreFileTest, AnUnreadableFileIsKeptAsideNotOverwritten) {
    // Each unreadable file is kept, a later one beside the earlier (which once overwrote it).
    const std::vector<std::pair<std::string, std::string>> cases = {{"[{\"transactionIdentifier\":\"T-1\"", ".unreadable"},
                                                                    {"{\"a\":1}", ".unreadable.2"}};
    for (const auto& [bad, kept] : cases) {
        SCOPED_TRACE(bad);
        Write(bad);
        testing::internal::CaptureStderr();
        EXPECT_TRUE(Restart().empty());
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("Store: unfinished transactions file unreadable ("), std::string::npos) << log;
        // The line break pins the end of the name: in the first round, a file kept as
        // .unreadable.2 would not match.
        EXPECT_NE(log.find("kept as " + File() + kept + "\n"), std::string::npos) << log;
        EXPECT_EQ(Read(File() + kept), bad);
        struct stat info {};
        EXPECT_NE(stat(File().c_str(), &info), 0) << "the unreadable file is no longer in the store's place";
    }
    // Looked at again after both rounds, because the second one could have replaced the first kept
    // file.
    EXPECT_EQ(Read(File() + ".unreadable"), cases[0].first);
}

} // namespace
