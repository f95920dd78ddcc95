#include "game/data/db/QueryStack.h"

#include "game/data/util/Logger.h"

QueryStack& QueryStack::Instance() {
    static QueryStack stack;
    return stack;
}

void QueryStack::startFront() {
    Entry& front = Queries.front();
    if (front.started) return;
    front.started = true;
    std::shared_ptr<IQuery> query = front.query; // execute() may abort the stack
    query->execute();
}

void QueryStack::request(std::shared_ptr<IQuery> query) {
    Queries.push_back(Entry{std::move(query), false});
    if (Queries.size() == 1) {
        Logger::info("[QueryStack] クエリの実行を開始しました");
        startFront();
    }
}

void QueryStack::abort() {
    // Taken out first: an abort callback may queue new requests, which then start afresh.
    std::deque<Entry> aborted;
    aborted.swap(Queries);
    for (auto& entry : aborted) entry.query->abort();
}

void QueryStack::Update() {
    while (!Queries.empty() && Queries.front().started && Queries.front().query->IsComplete()) {
        std::shared_ptr<IQuery> finished = Queries.front().query;
        // Stays queued while it finishes, so a request made from its callback waits behind it.
        finished->terminate();
        if (!Queries.empty() && Queries.front().query == finished) Queries.pop_front();
        if (Queries.empty()) {
            Logger::info("[QueryStack] 全てのクエリを実行しました");
            return;
        }
        startFront();
    }
}
