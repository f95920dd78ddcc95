/*
 * Holds one process-wide hash table from a texture's integer ID to an opaque record pointer,
 * stored with the kind that entered it and an optional free function. Lookup and removal treat a
 * record of another kind as absent, while listing and counting scan the whole table. Nothing here
 * takes a lock.
 */
#include "engine/gfx/TextureIDMap.h"

#include <unordered_map>

#include "engine/core/log/Log.h"

namespace {

struct Record {
    void* record = nullptr;
    TextureRecordKind kind = TextureRecordKind::kGLES;
    TextureIDMap::RecordFree free = nullptr;
};

// Records left at exit are freed with their family's function.
struct Map {
    std::unordered_map<int32_t, Record> records;
    ~Map() {
        for (auto& [id, r] : records)
            if (r.free != nullptr)
                r.free(r.record);
    }
};

Map& TheMap() {
    static Map map;
    return map;
}

} // namespace

namespace TextureIDMap {

void* Find(TextureID texture, TextureRecordKind kind) {
    auto& records = TheMap().records;
    auto found = records.find(texture.m_ID);
    return found != records.end() && found->second.kind == kind ? found->second.record : nullptr;
}

bool Set(TextureID texture, TextureRecordKind kind, void* record, RecordFree free) {
    // Indexing inserts an empty record for an unknown ID, so a null pointer means that either kind
    // may claim the entry.
    Record& r = TheMap().records[texture.m_ID];
    if (r.record != nullptr && r.kind != kind) {
        ErrorString("Texture ID map: the texture ID holds another device family's record; not replaced");
        return false;
    }
    // A replaced record is overwritten without being freed; its owner must still hold the old
    // pointer.
    r = Record{record, kind, free};
    return true;
}

void* Remove(TextureID texture, TextureRecordKind kind) {
    auto& records = TheMap().records;
    auto found = records.find(texture.m_ID);
    if (found == records.end() || found->second.kind != kind)
        return nullptr;
    void* record = found->second.record;
    // Erasing also drops the free function, so the exit cleanup can't free what the caller now
    // owns.
    records.erase(found);
    return record;
}

std::vector<int32_t> IDs(TextureRecordKind kind) {
    std::vector<int32_t> ids;
    for (const auto& [id, r] : TheMap().records)
        if (r.kind == kind)
            ids.push_back(id);
    return ids;
}

size_t Count(TextureRecordKind kind) {
    size_t count = 0;
    for (const auto& [id, r] : TheMap().records)
        count += r.kind == kind ? 1 : 0;
    return count;
}

} // namespace TextureIDMap
