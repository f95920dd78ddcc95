#pragma once

// The grids without two-key settings: friends and gifts sort by the single key Type (no direction), the gift list
// also hides by item kind, and the custom-equipment list has one fixed order. None greys items out. Main thread only.

#include "game/data/model/EventRows.h"
#include "game/data/model/StoreRows.h"
#include "game/data/session/SessionRecords.h"
#include "game/menu/grids/RowGrid.h"

class FriendGrid : public RowGrid<FriendGrid> {
    TAVRO_SCRIPT_CLASS(FriendGrid, GridBase)
public:
    class IFriend {
    public:
        virtual ~IFriend() = default;
        virtual const Tovrin1::Model::Friend* FriendData() const = 0;
    };
    struct Entry {
        const Tovrin1::Model::Friend* row = nullptr;
    };

    static bool makeEntry(const Obj<TavroEngine::Transform>& item, Entry& entry);
    int32_t compareEntries(const Entry& l, const Entry& r) const;
    bool filterEntry(const Entry&, const Obj<TavroEngine::Transform>&) { return false; }
};

class GiftGrid : public RowGrid<GiftGrid> {
    TAVRO_SCRIPT_CLASS(GiftGrid, GridBase)
public:
    // An item carries a gift row, a received-gift row, or both.
    class IGift {
    public:
        virtual ~IGift() = default;
        virtual const Tovrin1::Model::Gift* GiftData() const = 0;
        virtual const Tovrin1::Model::ReceivedGift* ReceivedGiftData() const = 0;
    };
    struct Entry {
        const Tovrin1::Model::Gift* gift = nullptr;
        const Tovrin1::Model::ReceivedGift* received = nullptr;
    };

    static bool makeEntry(const Obj<TavroEngine::Transform>& item, Entry& entry);
    int32_t compareEntries(const Entry& l, const Entry& r) const;
    bool filterEntry(const Entry& entry, const Obj<TavroEngine::Transform>& item);
};

class CustomEquipmentGrid : public RowGrid<CustomEquipmentGrid> {
    TAVRO_SCRIPT_CLASS(CustomEquipmentGrid, GridBase)
public:
    class ICustomEquipment {
    public:
        virtual ~ICustomEquipment() = default;
        virtual const ::CustomEquipment* CustomEquipmentData() const = 0;
    };
    struct Entry {
        const ::CustomEquipment* row = nullptr;
    };

    static bool makeEntry(const Obj<TavroEngine::Transform>& item, Entry& entry);
    int32_t compareEntries(const Entry& l, const Entry& r) const;
    bool filterEntry(const Entry&, const Obj<TavroEngine::Transform>&) { return false; }
};

extern template class RowGrid<FriendGrid>;
extern template class RowGrid<GiftGrid>;
extern template class RowGrid<CustomEquipmentGrid>;
