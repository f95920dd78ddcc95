#pragma once

// The main-thread queue of database requests: starts one request, waits until it reports completion, finishes it
// (terminate) and starts the next in the same frame. Every request ends exactly once: by terminate() after it
// completed, or by abort(), which must report failure to its caller so that nothing waits for it forever.
// Main thread only; Update() once per frame (Database::Update drives it).

#include <deque>
#include <memory>

class QueryStack {
public:
    class IQuery {
    public:
        virtual ~IQuery() = default;
        virtual void execute() = 0;
        virtual void abort() = 0;
        virtual void terminate() = 0;
        virtual bool IsComplete() const = 0;
    };

    static QueryStack& Instance();

    void request(std::shared_ptr<IQuery> query);
    // Aborts the running request and every waiting one (each reports failure); safe when nothing runs.
    void abort();
    void Update();
    size_t Count() const { return Queries.size(); }
    IQuery* CurrentQuery() const { return Queries.empty() ? nullptr : Queries.front().query.get(); }

private:
    struct Entry {
        std::shared_ptr<IQuery> query;
        bool started = false;
    };
    void startFront();

    std::deque<Entry> Queries;
};
