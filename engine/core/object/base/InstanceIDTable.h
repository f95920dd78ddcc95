#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

class Object;
struct ScriptingWrapper;

// A direct table indexed by instance ID, beside the registry's open-addressing map (whose iteration order the
// registry keeps for its walks). Each slot holds the loaded object of its ID, mirrored by the registry under its
// lock, and the number of script-side handles (`Obj<T>`) that name the ID, which unloading unused assets treats as
// roots.
//
// Index: the ID's 32 bits shifted right once (IDs are even, so negative run-time IDs and positive file IDs never
// share a slot). Pages of 4096 slots are made on first use and live as long as the process: a handle may outlive the
// registry (a static released at exit), and a page is never moved, so lookups take no lock on any thread.
//
// The slot also mirrors the loaded object's cached script wrapper (null without an object), so a handle can confirm
// the wrapper it remembers from the slot alone, without loading the object's own memory.
struct InstanceIDSlot {
    std::atomic<Object*> object{nullptr};
    std::atomic<ScriptingWrapper*> wrapper{nullptr};
    std::atomic<int32_t> scriptHolds{0};
};

class InstanceIDTable {
public:
    static constexpr int kPageBits = 12;
    static constexpr uint32_t kPageMask = (1u << kPageBits) - 1;
    static constexpr size_t kPageCount = size_t(1) << (31 - kPageBits);

    // The slot of an ID, or null while its page does not exist (then the ID has no object and no holds).
    static InstanceIDSlot* Find(int32_t instanceID) {
        const uint32_t index = uint32_t(instanceID) >> 1;
        InstanceIDSlot* page = s_Pages[index >> kPageBits].load(std::memory_order_acquire);
        return page != nullptr ? &page[index & kPageMask] : nullptr;
    }
    static InstanceIDSlot& FindOrCreate(int32_t instanceID) {
        const uint32_t index = uint32_t(instanceID) >> 1;
        InstanceIDSlot* page = s_Pages[index >> kPageBits].load(std::memory_order_acquire);
        if (page == nullptr)
            page = CreatePage(index >> kPageBits);
        return page[index & kPageMask];
    }

    // Script-side holds. ID 0 (no object) and odd IDs (never an object's) are not counted.
    static void AddScriptHold(int32_t instanceID) {
        if (instanceID != 0 && (instanceID & 1) == 0)
            FindOrCreate(instanceID).scriptHolds.fetch_add(1, std::memory_order_relaxed);
    }
    static void ReleaseScriptHold(int32_t instanceID) {
        if (instanceID == 0 || (instanceID & 1) != 0)
            return;
        // The hold made the page; a handle copied bit by bit (never counted) finds none and changes nothing.
        if (InstanceIDSlot* slot = Find(instanceID))
            slot->scriptHolds.fetch_sub(1, std::memory_order_relaxed);
    }
    static int32_t GetScriptHoldCount(int32_t instanceID) {
        if (instanceID == 0 || (instanceID & 1) != 0)
            return 0;
        const InstanceIDSlot* slot = Find(instanceID);
        return slot != nullptr ? slot->scriptHolds.load(std::memory_order_relaxed) : 0;
    }

    // How many times any slot's object or wrapper was written (never 0). While it reads the same, every slot holds
    // what it held: an asker that confirmed some IDs' objects and wrappers may trust them without reading the slots
    // again (nothing was destroyed, registered, or given another wrapper since). Moved after every such write (a
    // reader that sees the new count sees the write).
    static uint64_t GetSlotWriteCount() { return s_SlotWrites.load(std::memory_order_acquire); }
    static void NoteSlotWrite() { s_SlotWrites.fetch_add(1, std::memory_order_acq_rel); }

private:
    static InstanceIDSlot* CreatePage(uint32_t pageIndex);
    static std::atomic<InstanceIDSlot*> s_Pages[kPageCount];
    static std::atomic<uint64_t> s_SlotWrites;
};
