// libFuzzer target: the store's file of unfinished transactions (Library/StoreKit/unfinished.json in the home
// folder) as the disk may hold it, read the way a new process reads it: the queue forgets what it held, an observer
// is added and the run loop turns until the observer heard of the transactions the file keeps. Every transaction
// told must be a purchase with its identifier and a quantity of at least one, each identifier once. The first is then
// finished (which writes the file whole) and the file read again by a fresh queue: the others must come back with
// the same fields. A file that is no list of transactions must read as holding none; nothing may crash, hang or read
// out of bounds. Built by scripts/fuzz.sh (see docs/fuzzing.md).
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/ios/Platform.h"
#include "platform/ios/PlatformOptions.h"
#include "platform/ios/RunLoop.h"
#include "platform/ios/ServiceClient.h"
#include "platform/ios/Store.h"
#include "tools/fuzz/FuzzEngine.h"

namespace {

class Listener : public ios::PaymentTransactionObserver {
public:
    void UpdatedTransactions(const std::vector<ios::PaymentTransactionPtr>& transactions) override {
        told.insert(told.end(), transactions.begin(), transactions.end());
        ++calls;
    }
    std::vector<ios::PaymentTransactionPtr> told;
    int calls = 0;
};

// A headless platform (the run loop needs its clock) whose home is the target's own folder, without the services
// server: finishing a transaction then posts nothing.
std::string SetUpHome() {
    const std::string home = FuzzTemporaryFolder() + "/home";
    ::mkdir(home.c_str(), 0700);
    ::mkdir((home + "/Library").c_str(), 0700);
    ::mkdir((home + "/Library/StoreKit").c_str(), 0700);
    ios::PlatformOptions options;
    options.backend = ios::BackendChoice::kHeadless;
    options.homeDirectory = home;
    options.captureDirectory = FuzzTemporaryFolder();
    options.bundlePath = FuzzTemporaryFolder();
    options.vendorIdentifier = "00000000-0000-4000-8000-000000000001";
    if (!ios::Platform::Start(options))
        __builtin_trap();
    ios::SetServicesBaseUrl("");
    return home + "/Library/StoreKit/unfinished.json";
}

// What a new process hears from the file: the observer is told in a later turn, once.
std::vector<ios::PaymentTransactionPtr> ReadAsANewProcess() {
    ios::PaymentQueue& queue = ios::PaymentQueue::Default();
    queue.ResetForRestart();
    Listener listener;
    queue.AddTransactionObserver(&listener);
    for (int turn = 0; turn < 4 && ios::RunLoop::Main().PendingBlockCount() > 0; ++turn)
        ios::RunLoop::Main().RunOnce();
    ios::RunLoop::Main().Reset();
    queue.RemoveTransactionObserver(&listener);
    if (listener.calls > 1 || queue.UnfinishedCount() != listener.told.size())
        __builtin_trap();
    std::set<std::string> ids;
    for (const ios::PaymentTransactionPtr& t : listener.told)
        if (t == nullptr || t->state != ios::PaymentTransaction::kPurchased || t->transactionIdentifier.empty() ||
            t->quantity < 1 || !ids.insert(t->transactionIdentifier).second)
            __builtin_trap();
    return listener.told;
}

bool Same(const ios::PaymentTransaction& a, const ios::PaymentTransaction& b) {
    return a.productIdentifier == b.productIdentifier && a.quantity == b.quantity &&
           a.transactionIdentifier == b.transactionIdentifier && a.transactionDate == b.transactionDate &&
           a.receipt.value_or("") == b.receipt.value_or("");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string file = SetUpHome();
    StartFuzzEngine();
    if (!WriteFuzzFile(file, data, size))
        return 0;
    const std::vector<ios::PaymentTransactionPtr> first = ReadAsANewProcess();
    if (first.empty())
        return 0;
    ios::PaymentQueue::Default().FinishTransaction(first.front());
    ios::WaitForServiceTasks();
    const std::vector<ios::PaymentTransactionPtr> second = ReadAsANewProcess();
    if (second.size() != first.size() - 1)
        __builtin_trap();
    for (size_t i = 0; i < second.size(); ++i)
        if (!Same(*first[i + 1], *second[i]))
            __builtin_trap();
    ios::PaymentQueue::Default().ResetForRestart();
    return 0;
}
