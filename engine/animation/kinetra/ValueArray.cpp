/*
 * Builds, copies, combines and blends arrays of animation values kept by kind: bools, ints,
 * floats, positions, quaternions and scales. A ValueArrayConstant lists the entries in declared
 * order; an entry's type selects the kind and its index gives the place in that kind's array, and
 * arrays and masks are sized by counting those types. Gather and scatter use these descriptions to
 * move values between different layouts, while copies, blends and mixes run straight over the
 * per-kind arrays and so need matching layouts. BlendValueArrays joins weighted inputs into one
 * array, then MixLayerValues folds layers onto an output one after another, sharing a mask of
 * entries still unwritten. SubtractValueArray produces the differences that an additive mix adds.
 */
#include "engine/animation/kinetra/ValueArray.h"

#include <cstring>
#include <new>

#include "engine/animation/kinetra/KinetraAllocator.h"
#include "engine/animation/kinetra/KinetraLanes.h"
#include "engine/animation/kinetra/KinetraMath.h"

namespace kinetra {

namespace {

// kSlotNone must stay last: besides marking a type without storage, it is the length of the
// per-kind counter arrays.
enum ValueSlot { kSlotBool, kSlotInt, kSlotFloat, kSlotPosition, kSlotQuaternion, kSlotScale, kSlotNone };

// Bools and triggers share one array, so they are also numbered together. An unknown type gives
// kSlotNone, which callers skip instead of treating as an error.
ValueSlot SlotOfType(uint32_t type) {
    switch (type) {
    case kFloatType: return kSlotFloat;
    case kIntType: return kSlotInt;
    case kBoolType:
    case kTriggerType: return kSlotBool;
    case kPositionType: return kSlotPosition;
    case kQuaternionType: return kSlotQuaternion;
    case kScaleType: return kSlotScale;
    default: return kSlotNone;
    }
}

// Records and arrays are always placed at their type's own alignment: the headers hold pointer-wide offsets and the
// vector slots are 16-byte values, so a smaller alignment is undefined behaviour with a bump allocator.
using memory::NewRecord;

// A count of zero allocates nothing and gives null, which is why users of these arrays test the
// count or the pointer first. Elements are copy-constructed in place, and the destroy functions
// release the memory without running destructors, so T has to be plain data.
template <class T> T* NewFilled(uint32_t count, const T& value, Allocator& allocator) {
    if (count == 0) return nullptr;
    auto* p = static_cast<T*>(allocator.Allocate(sizeof(T) * count, kElementAlignment<T>));
    for (uint32_t i = 0; i < count; ++i) new (&p[i]) T(value);
    return p;
}

// The caller's array needs kSlotNone elements and is cleared here first. Entries of unknown type
// are left out of the counts, so they take no room in arrays or masks.
void CountSlots(const ValueArrayConstant& constant, uint32_t counts[kSlotNone]) {
    for (int s = 0; s < kSlotNone; ++s) counts[s] = 0;
    for (uint32_t i = 0; i < constant.m_ValueArray.m_Count; ++i) {
        ValueSlot slot = SlotOfType(constant.m_ValueArray[i].m_Type);
        if (slot != kSlotNone) ++counts[slot];
    }
}

// The five maskable slots of a mask as (count, bytes) pairs.
template <class Fn> void ForEachMaskSlot(ValueArrayMask& m, Fn fn) {
    fn(m.m_IntCount, m.m_IntValues.Get());
    fn(m.m_FloatCount, m.m_FloatValues.Get());
    fn(m.m_PositionCount, m.m_PositionValues.Get());
    fn(m.m_QuaternionCount, m.m_QuaternionValues.Get());
    fn(m.m_ScaleCount, m.m_ScaleValues.Get());
}

// Only the destination's counts are handed on, so the source mask must hold at least as many bytes
// of each kind. The two masks are expected to come from the same layout.
template <class Fn> void ForEachMaskSlotPair(ValueArrayMask& d, const ValueArrayMask& s, Fn fn) {
    fn(d.m_IntCount, d.m_IntValues.Get(), s.m_IntValues.Get());
    fn(d.m_FloatCount, d.m_FloatValues.Get(), s.m_FloatValues.Get());
    fn(d.m_PositionCount, d.m_PositionValues.Get(), s.m_PositionValues.Get());
    fn(d.m_QuaternionCount, d.m_QuaternionValues.Get(), s.m_QuaternionValues.Get());
    fn(d.m_ScaleCount, d.m_ScaleValues.Get(), s.m_ScaleValues.Get());
}

// Entries beyond the mask's count read as unset, so a short mask leaves the surplus values
// untouched instead of reading past its end. The count is tested before the bytes, which also
// covers a null array of length zero.
bool MaskSet(const OffsetPtr<uint8_t>& bytes, uint32_t count, uint32_t i) {
    return i < count && bytes.Get()[i] != 0;
}

// Both indices are checked against their own array, because gather and scatter join two layouts
// whose counts can differ. A copy out of range on either side is dropped without notice.
void CopyOneValue(ValueSlot slot, const ValueArray& source, uint32_t sourceIndex, ValueArray& destination,
                  uint32_t destinationIndex) {
    switch (slot) {
    case kSlotBool:
        if (sourceIndex < source.m_BoolCount && destinationIndex < destination.m_BoolCount)
            destination.m_BoolValues.Get()[destinationIndex] = source.m_BoolValues.Get()[sourceIndex];
        break;
    case kSlotInt:
        if (sourceIndex < source.m_IntCount && destinationIndex < destination.m_IntCount)
            destination.m_IntValues.Get()[destinationIndex] = source.m_IntValues.Get()[sourceIndex];
        break;
    case kSlotFloat:
        if (sourceIndex < source.m_FloatCount && destinationIndex < destination.m_FloatCount)
            destination.m_FloatValues.Get()[destinationIndex] = source.m_FloatValues.Get()[sourceIndex];
        break;
    case kSlotPosition:
        if (sourceIndex < source.m_PositionCount && destinationIndex < destination.m_PositionCount)
            destination.m_PositionValues.Get()[destinationIndex] = source.m_PositionValues.Get()[sourceIndex];
        break;
    case kSlotQuaternion:
        if (sourceIndex < source.m_QuaternionCount && destinationIndex < destination.m_QuaternionCount)
            destination.m_QuaternionValues.Get()[destinationIndex] = source.m_QuaternionValues.Get()[sourceIndex];
        break;
    case kSlotScale:
        if (sourceIndex < source.m_ScaleCount && destinationIndex < destination.m_ScaleCount)
            destination.m_ScaleValues.Get()[destinationIndex] = source.m_ScaleValues.Get()[sourceIndex];
        break;
    case kSlotNone: break;
    }
}

} // namespace

// With a count of zero this returns null, so a description without entries has a null data
// pointer.
ValueConstant* ConstructValueConstantArray(Allocator& allocator, uint32_t count) {
    return NewFilled(count, ValueConstant(), allocator);
}

// The caller owns the result and gives it back through DestroyValueArrayConstant with the same
// allocator. IDs keep their default value here; only type and index are filled in.
ValueArrayConstant* CreateValueArrayConstant(const uint32_t* types, uint32_t count, Allocator& allocator) {
    auto* constant = NewRecord<ValueArrayConstant>(allocator);
    constant->m_ValueArray.m_Count = count;
    constant->m_ValueArray.m_Data.Set(ConstructValueConstantArray(allocator, count));
    uint32_t running[kSlotNone] = {};
    for (uint32_t i = 0; i < count; ++i) {
        ValueConstant& entry = constant->m_ValueArray[i];
        entry.m_Type = types[i];
        ValueSlot slot = SlotOfType(types[i]);
        // Each kind counts its own entries: the types float, int, float get the indices 0, 0, 1,
        // and a bool followed by a trigger gets 0 and 1 because they share a slot. An unknown type
        // takes index 0 and advances no counter.
        entry.m_Index = slot == kSlotNone ? 0 : running[slot]++;
    }
    return constant;
}

ValueArrayConstant* CreateUniformValueArrayConstant(uint32_t type, uint32_t count, Allocator& allocator) {
    auto* constant = NewRecord<ValueArrayConstant>(allocator);
    InitValueArrayConstant(constant, type, count, allocator);
    return constant;
}

// With one type throughout, an entry's place in its kind's array equals its place in the list, so
// no counters are needed. An array the constant already held is not released, so the constant
// should be a new one.
void InitValueArrayConstant(ValueArrayConstant* constant, uint32_t type, uint32_t count, Allocator& allocator) {
    constant->m_ValueArray.m_Count = count;
    constant->m_ValueArray.m_Data.Set(ConstructValueConstantArray(allocator, count));
    for (uint32_t i = 0; i < count; ++i) {
        constant->m_ValueArray[i].m_Type = type;
        constant->m_ValueArray[i].m_Index = i;
    }
}

// A count beyond the source is cut to the source's length. Since indices within a kind grow in
// declared order, the entries kept still number their kinds from 0 without gaps, and arrays can be
// created from the shorter description.
ValueArrayConstant* CopyValueArrayConstantPrefix(const ValueArrayConstant& source, uint32_t count,
                                                 Allocator& allocator) {
    if (count > source.m_ValueArray.m_Count) count = source.m_ValueArray.m_Count;
    auto* constant = NewRecord<ValueArrayConstant>(allocator);
    constant->m_ValueArray.m_Count = count;
    constant->m_ValueArray.m_Data.Set(ConstructValueConstantArray(allocator, count));
    for (uint32_t i = 0; i < count; ++i) constant->m_ValueArray[i] = source.m_ValueArray[i];
    return constant;
}

// The entry array goes first because its address is stored in the record that is released after
// it. Null is accepted, and the data pointer is tested because an empty description has none.
void DestroyValueArrayConstant(ValueArrayConstant* constant, Allocator& allocator) {
    if (constant == nullptr) return;
    if (!constant->m_ValueArray.m_Data.IsNull()) allocator.Deallocate(constant->m_ValueArray.m_Data.Get());
    allocator.Deallocate(constant);
}

// The result is a position in the declared list, not an index into a kind's array; m_Index of the
// entry found gives that. The search is linear and the first of several equal IDs wins. A missing
// ID or a null description gives -1, which gather and scatter maps treat as unmapped.
int32_t FindValueIndex(const ValueArrayConstant* constant, uint32_t id) {
    if (constant == nullptr) return -1;
    for (uint32_t i = 0; i < constant->m_ValueArray.m_Count; ++i)
        if (constant->m_ValueArray[i].m_ID == id) return static_cast<int32_t>(i);
    return -1;
}

// The starting values are neutral ones: zero for numbers and positions, the identity rotation (0,
// 0, 0, 1) for quaternions and one for scales. An array that nobody has written yet therefore
// describes an unmoved, unscaled pose.
ValueArray* CreateValueArray(const ValueArrayConstant& constant, Allocator& allocator) {
    uint32_t counts[kSlotNone];
    CountSlots(constant, counts);
    auto* values = NewRecord<ValueArray>(allocator);
    values->m_BoolCount = counts[kSlotBool];
    values->m_BoolValues.Set(NewFilled<bool>(counts[kSlotBool], false, allocator));
    values->m_IntCount = counts[kSlotInt];
    values->m_IntValues.Set(NewFilled<int32_t>(counts[kSlotInt], 0, allocator));
    values->m_FloatCount = counts[kSlotFloat];
    values->m_FloatValues.Set(NewFilled<float>(counts[kSlotFloat], 0.0f, allocator));
    values->m_PositionCount = counts[kSlotPosition];
    values->m_PositionValues.Set(NewFilled(counts[kSlotPosition], float4{0, 0, 0, 0}, allocator));
    values->m_QuaternionCount = counts[kSlotQuaternion];
    values->m_QuaternionValues.Set(NewFilled(counts[kSlotQuaternion], float4{0, 0, 0, 1}, allocator));
    values->m_ScaleCount = counts[kSlotScale];
    values->m_ScaleValues.Set(NewFilled(counts[kSlotScale], float4{1, 1, 1, 1}, allocator));
    return values;
}

// Kinds without entries have null arrays and are passed over. The record holding the pointers has
// to be released last.
void DestroyValueArray(ValueArray* values, Allocator& allocator) {
    if (values == nullptr) return;
    if (!values->m_BoolValues.IsNull()) allocator.Deallocate(values->m_BoolValues.Get());
    if (!values->m_IntValues.IsNull()) allocator.Deallocate(values->m_IntValues.Get());
    if (!values->m_FloatValues.IsNull()) allocator.Deallocate(values->m_FloatValues.Get());
    if (!values->m_PositionValues.IsNull()) allocator.Deallocate(values->m_PositionValues.Get());
    if (!values->m_QuaternionValues.IsNull()) allocator.Deallocate(values->m_QuaternionValues.Get());
    if (!values->m_ScaleValues.IsNull()) allocator.Deallocate(values->m_ScaleValues.Get());
    allocator.Deallocate(values);
}

// The mask starts with no entry selected and has one byte per value of the five kinds that
// ForEachMaskSlot visits; bools get no bytes here.
ValueArrayMask* CreateValueArrayMask(const ValueArrayConstant& constant, Allocator& allocator) {
    uint32_t counts[kSlotNone];
    CountSlots(constant, counts);
    auto* mask = NewRecord<ValueArrayMask>(allocator);
    mask->m_IntCount = counts[kSlotInt];
    mask->m_IntValues.Set(NewFilled<uint8_t>(counts[kSlotInt], 0, allocator));
    mask->m_FloatCount = counts[kSlotFloat];
    mask->m_FloatValues.Set(NewFilled<uint8_t>(counts[kSlotFloat], 0, allocator));
    mask->m_PositionCount = counts[kSlotPosition];
    mask->m_PositionValues.Set(NewFilled<uint8_t>(counts[kSlotPosition], 0, allocator));
    mask->m_QuaternionCount = counts[kSlotQuaternion];
    mask->m_QuaternionValues.Set(NewFilled<uint8_t>(counts[kSlotQuaternion], 0, allocator));
    mask->m_ScaleCount = counts[kSlotScale];
    mask->m_ScaleValues.Set(NewFilled<uint8_t>(counts[kSlotScale], 0, allocator));
    return mask;
}

void DestroyValueArrayMask(ValueArrayMask* mask, Allocator& allocator) {
    if (mask == nullptr) return;
    ForEachMaskSlot(*mask, [&](uint32_t, uint8_t* bytes) {
        if (bytes != nullptr) allocator.Deallocate(bytes);
    });
    allocator.Deallocate(mask);
}

// The masks are filled, copied and combined every frame for every animator. A byte store may alias anything, so
// written byte by byte through the slot pointers these loops could neither become block fills nor run several bytes
// at a time; the masks of two different arrays never overlap, so the combinations are told so (the same mask on
// both sides keeps the byte loop). Each byte gets the value it got before.
// They run eight bytes at a time: a word's non-zero bytes become 0xff bytes of a select mask, so each byte is chosen
// exactly as the byte loop chooses it, whatever values the bytes hold.
namespace {
// Adding 0x7f to the low seven bits carries into the top bit exactly when one of them is set, and
// cannot overflow into the next byte since 0x7f + 0x7f is 0xfe. OR-ing x adds the bytes whose own
// top bit is set. So 0x03 gives 0x82, 0x80 gives 0xff and 0x00 gives 0x7f; keeping the top bits,
// moving them down and multiplying by 0xff yields 0xff, 0xff and 0x00.
inline uint64_t NonZeroBytes(uint64_t x) {
    const uint64_t low7 = 0x7f7f7f7f7f7f7f7full;
    const uint64_t high = (((x & low7) + low7) | x) & ~low7; // the top bit of each non-zero byte
    return (high >> 7) * 0xffu;
}
// The destination byte decides and select combines: it gets a mask of 0xff or 0x00 per byte plus
// the source bytes. The same select serves words and single bytes, so it must treat each byte on
// its own, without carries between neighbours. The pointers are declared not to overlap, so
// callers have to sort out equal ones beforehand.
template <class Select> void SelectMaskBytes(uint32_t count, uint8_t* __restrict d, const uint8_t* __restrict s,
                                             Select select) {
    const auto word = [&](uint32_t at) {
        uint64_t dw, sw;
        std::memcpy(&dw, d + at, 8);
        std::memcpy(&sw, s + at, 8);
        return select(NonZeroBytes(dw), sw);
    };
    if (count < 8) {
        for (uint32_t i = 0; i < count; ++i) {
            const uint64_t m = d[i] != 0 ? 0xffu : 0u;
            d[i] = uint8_t(select(m, s[i]));
        }
        return;
    }
    // The last eight bytes are worked out first, from the bytes as they were, and stored last: where they overlap
    // the words before, they hold the same results.
    const uint64_t last = word(count - 8);
    // With a count of 10 this loop handles bytes 0 to 7 and the saved word covers 2 to 9. Working
    // out that word after the loop would process bytes 2 to 7 twice: OR-ing a 2 into a 0 gives 2,
    // and a second pass would turn it into 1.
    for (uint32_t i = 0; i + 8 <= count; i += 8) {
        const uint64_t w = word(i);
        std::memcpy(d + i, &w, 8);
    }
    std::memcpy(d + count - 8, &last, 8);
}
// A set destination byte becomes 1 whatever it held, while an unset one takes the source byte
// unchanged: 5 with 0 gives 1, and 0 with 2 gives 2.
void OrMaskBytes(uint32_t count, uint8_t* __restrict d, const uint8_t* __restrict s) {
    // d ? 1 : s
    SelectMaskBytes(count, d, s, [](uint64_t m, uint64_t sw) { return (m & 0x0101010101010101ull) | (~m & sw); });
}
void AndMaskBytes(uint32_t count, uint8_t* __restrict d, const uint8_t* __restrict s) {
    // d ? s : 0
    SelectMaskBytes(count, d, s, [](uint64_t m, uint64_t sw) { return m & sw; });
}
} // namespace

// The count test keeps the null pointer of an empty kind away from memset, which requires a valid
// pointer even for zero bytes.
void FillValueArrayMask(ValueArrayMask& mask, uint8_t value) {
    ForEachMaskSlot(mask, [value](uint32_t count, uint8_t* bytes) {
        if (count != 0) std::memset(bytes, value, count);
    });
}

// Copying a mask onto itself is skipped because memcpy does not allow overlapping ranges, not even
// identical ones.
void CopyValueArrayMask(ValueArrayMask& destination, const ValueArrayMask& source) {
    ForEachMaskSlotPair(destination, source, [](uint32_t count, uint8_t* d, const uint8_t* s) {
        if (count != 0 && d != s) std::memcpy(d, s, count);
    });
}

void OrValueArrayMask(ValueArrayMask& destination, const ValueArrayMask& source) {
    ForEachMaskSlotPair(destination, source, [](uint32_t count, uint8_t* d, const uint8_t* s) {
        if (d != s) {
            OrMaskBytes(count, d, s);
            return;
        }
        for (uint32_t i = 0; i < count; ++i) d[i] = d[i] ? 1 : s[i];
    });
}

// A set destination byte takes over the source byte instead of becoming 1, so the result can hold
// non-zero values other than 1. Readers of masks test for non-zero, so this makes no difference to
// them.
void AndValueArrayMask(ValueArrayMask& destination, const ValueArrayMask& source) {
    ForEachMaskSlotPair(destination, source, [](uint32_t count, uint8_t* d, const uint8_t* s) {
        if (d != s) {
            AndMaskBytes(count, d, s);
            return;
        }
        for (uint32_t i = 0; i < count; ++i) d[i] = d[i] ? s[i] : 0;
    });
}

// Flipping the lowest bit inverts only bytes that are 0 or 1. A mask filled with another non-zero
// value, such as 2, would become 3 and still count as set.
void InvertValueArrayMask(ValueArrayMask& mask) {
    ForEachMaskSlot(mask, [](uint32_t count, uint8_t* bytes) {
        for (uint32_t i = 0; i < count; ++i) bytes[i] ^= 1;
    });
}

// Runs every frame per leaf and layer: each kind is one block copy (the value types are plain data; two arrays'
// values never overlap, and an array copied onto itself stays as it is).
void CopyValueArray(const ValueArray& s, ValueArray& d) {
    // The shorter of the two arrays sets the length, so surplus destination values keep what they
    // had. The count and pointer tests keep null and identical addresses away from memcpy.
    auto copy = [](uint32_t sc, const auto* sv, uint32_t dc, auto* dv) {
        const uint32_t n = sc < dc ? sc : dc;
        if (n != 0 && static_cast<const void*>(dv) != static_cast<const void*>(sv))
            std::memcpy(dv, sv, sizeof(*dv) * n);
    };
    copy(s.m_BoolCount, s.m_BoolValues.Get(), d.m_BoolCount, d.m_BoolValues.Get());
    copy(s.m_IntCount, s.m_IntValues.Get(), d.m_IntCount, d.m_IntValues.Get());
    copy(s.m_FloatCount, s.m_FloatValues.Get(), d.m_FloatCount, d.m_FloatValues.Get());
    copy(s.m_PositionCount, s.m_PositionValues.Get(), d.m_PositionCount, d.m_PositionValues.Get());
    copy(s.m_QuaternionCount, s.m_QuaternionValues.Get(), d.m_QuaternionCount, d.m_QuaternionValues.Get());
    copy(s.m_ScaleCount, s.m_ScaleValues.Get(), d.m_ScaleCount, d.m_ScaleValues.Get());
}

// The map is indexed by destination entry and names the source entry to read, so it needs one
// element per destination entry. Negative or too large numbers leave that destination value as it
// was. Types must be equal, not just stored alike: a trigger is not copied into a bool although
// both live in the bool array.
void GatherValueArray(const ValueArrayConstant& sourceConstant, const ValueArray& source,
                      const ValueArrayConstant& destinationConstant, ValueArray& destination, const int32_t* map) {
    for (uint32_t i = 0; i < destinationConstant.m_ValueArray.m_Count; ++i) {
        int32_t s = map[i];
        if (s < 0 || static_cast<uint32_t>(s) >= sourceConstant.m_ValueArray.m_Count) continue;
        const ValueConstant& from = sourceConstant.m_ValueArray[s];
        const ValueConstant& to = destinationConstant.m_ValueArray[i];
        if (from.m_Type != to.m_Type) continue;
        CopyOneValue(SlotOfType(to.m_Type), source, from.m_Index, destination, to.m_Index);
    }
}

// The reverse direction of GatherValueArray: here the map has one element per source entry and
// names the destination entry. If two source entries name the same destination, the later one
// stays.
void ScatterValueArray(const ValueArrayConstant& sourceConstant, const ValueArray& source,
                       const ValueArrayConstant& destinationConstant, ValueArray& destination, const int32_t* map) {
    for (uint32_t i = 0; i < sourceConstant.m_ValueArray.m_Count; ++i) {
        int32_t d = map[i];
        if (d < 0 || static_cast<uint32_t>(d) >= destinationConstant.m_ValueArray.m_Count) continue;
        const ValueConstant& from = sourceConstant.m_ValueArray[i];
        const ValueConstant& to = destinationConstant.m_ValueArray[d];
        if (from.m_Type != to.m_Type) continue;
        CopyOneValue(SlotOfType(to.m_Type), source, from.m_Index, destination, to.m_Index);
    }
}

// The hot loops below take every array's address once per kind: read through the offset pointers at every entry,
// each store could alias them, so they were loaded and null-checked again per entry. The arithmetic per entry is
// unchanged.
namespace {
// The mask's byte for entry i, or 0 past its count (MaskSet with the address taken once).
struct MaskBytes {
    // Borrowed from the mask, so this view must not outlive it. It may be null when the count is
    // 0.
    const uint8_t* bytes;
    uint32_t count;
    MaskBytes(const OffsetPtr<uint8_t>& m, uint32_t c) : bytes(m.Get()), count(c) {}
    bool operator[](uint32_t i) const { return i < count && bytes[i] != 0; }
    // Whether every one (or none) of the first n entries is set, eight bytes at a time: the loops below then run
    // without a test per entry (or not at all), for the same stores.
    bool AllSet(uint32_t n) const {
        // Entries past the count read as unset, so a longer range can't be wholly set. For n = 0
        // the answer is true, and callers that go on to memcpy or memset check n themselves.
        if (n > count) return false;
        uint32_t i = 0;
        for (; i + 8 <= n; i += 8)
            if (NonZeroBytes(Word(i)) != ~uint64_t(0)) return false;
        for (; i < n; ++i)
            if (bytes[i] == 0) return false;
        return true;
    }
    // Cutting n to the count is enough here, since the entries past it are unset by definition. A
    // word can be compared with zero directly, without NonZeroBytes.
    bool NoneSet(uint32_t n) const {
        if (n > count) n = count;
        uint32_t i = 0;
        for (; i + 8 <= n; i += 8)
            if (Word(i) != 0) return false;
        for (; i < n; ++i)
            if (bytes[i] != 0) return false;
        return true;
    }
    uint64_t Word(uint32_t i) const {
        uint64_t w;
        std::memcpy(&w, bytes + i, 8);
        return w;
    }
};

// The length comes from the destination, so the source must have at least n values. Fully unset
// and fully set masks are settled up front; just a mixed mask pays for a test per entry.
template <class T> void CopyMasked(uint32_t n, const T* s, T* d, MaskBytes m) {
    if (n == 0 || m.NoneSet(n))
        return;
    if (m.AllSet(n)) {
        if (static_cast<const void*>(d) != static_cast<const void*>(s))
            std::memcpy(static_cast<void*>(d), s, sizeof(T) * n);
        return;
    }
    for (uint32_t i = 0; i < n; ++i)
        if (m[i])
            d[i] = s[i];
}

// Blends of more inputs than this take their addresses through the arrays at every entry.
constexpr uint32_t kHoistedInputs = 8;
} // namespace

void CopyValueArrayMasked(const ValueArray& s, ValueArray& d, const ValueArrayMask& m) {
    CopyMasked(d.m_BoolCount, s.m_BoolValues.Get(), d.m_BoolValues.Get(), MaskBytes(m.m_BoolValues, m.m_BoolCount));
    CopyMasked(d.m_IntCount, s.m_IntValues.Get(), d.m_IntValues.Get(), MaskBytes(m.m_IntValues, m.m_IntCount));
    CopyMasked(d.m_FloatCount, s.m_FloatValues.Get(), d.m_FloatValues.Get(),
               MaskBytes(m.m_FloatValues, m.m_FloatCount));
    CopyMasked(d.m_PositionCount, s.m_PositionValues.Get(), d.m_PositionValues.Get(),
               MaskBytes(m.m_PositionValues, m.m_PositionCount));
    CopyMasked(d.m_QuaternionCount, s.m_QuaternionValues.Get(), d.m_QuaternionValues.Get(),
               MaskBytes(m.m_QuaternionValues, m.m_QuaternionCount));
    CopyMasked(d.m_ScaleCount, s.m_ScaleValues.Get(), d.m_ScaleValues.Get(),
               MaskBytes(m.m_ScaleValues, m.m_ScaleCount));
}

// Writes only entries set in the mask and never touches the output's bools. Each input, and the
// defaults when given, must have at least as many values per kind as the output. Without inputs,
// masked entries take the defaults; if there are none either, vectors and floats become zero and
// quaternions the identity, while ints keep their value.
void BlendValueArrays(const ValueArray* defaults, ValueArray& output, const ValueArray* const* inputs,
                      const float* weights, uint32_t count, const ValueArrayMask& mask) {
    float total = 0.0f;
    for (uint32_t k = 0; k < count; ++k)
        total += weights[k];
    // The defaults fill up whatever weight is missing: weights of 0.5 and 0.25 leave a rest of
    // 0.25 for them. A total of 1 or more leaves them out, and the sum is not scaled back, so 0.75
    // and 0.75 give one and a half times the average.
    const bool useDefault = defaults != nullptr && total < 1.0f;
    const float rest = 1.0f - total;
    const bool hoisted = count <= kHoistedInputs;

    // The inputs' arrays of one kind, their addresses taken once (for up to kHoistedInputs inputs).
    auto arrays = [&](auto ValueArray::*slot, auto** out) {
        if (hoisted)
            for (uint32_t k = 0; k < count; ++k)
                out[k] = (inputs[k]->*slot).Get();
    };
    auto blendVectors = [&](uint32_t n, const OffsetPtr<uint8_t>& m, uint32_t mc, OffsetPtr<float4> ValueArray::*slot) {
        const MaskBytes set(m, mc);
        // Stays unfilled when there are more than kHoistedInputs inputs, so reads of it outside
        // the two-input case have to check hoisted first.
        const float4* in[kHoistedInputs];
        arrays(slot, in);
        const float4* def = useDefault ? (defaults->*slot).Get() : nullptr;
        float4* out = (output.*slot).Get();
        if (count == 2) {
            // The usual blend of two leaves, its input loop written out (the same sums in the same order).
            const float4* a = in[0];
            const float4* b = in[1];
            const lanes::V4 wa = lanes::Splat(weights[0]), wb = lanes::Splat(weights[1]), wr = lanes::Splat(rest);
            const bool all = set.AllSet(n);
            if (all && !useDefault) {
                // The usual case (every entry, full weight) without its per-entry tests.
                for (uint32_t i = 0; i < n; ++i)
                    lanes::Store(out[i], (lanes::V4{0, 0, 0, 0} + lanes::Load(a[i]) * wa) + lanes::Load(b[i]) * wb);
                return;
            }
            for (uint32_t i = 0; i < n; ++i) {
                if (!all && !set[i])
                    continue;
                // Starting from zero looks redundant but matches the general loop to the bit: zero
                // plus a negative zero is positive zero, where the bare product would keep its
                // sign.
                lanes::V4 sum = lanes::V4{0, 0, 0, 0} + lanes::Load(a[i]) * wa;
                sum = sum + lanes::Load(b[i]) * wb;
                if (useDefault)
                    sum = sum + lanes::Load(def[i]) * wr;
                lanes::Store(out[i], sum);
            }
            return;
        }
        for (uint32_t i = 0; i < n; ++i) {
            if (!set[i])
                continue;
            float4 sum{0, 0, 0, 0};
            for (uint32_t k = 0; k < count; ++k)
                sum = sum + (hoisted ? in[k] : (inputs[k]->*slot).Get())[i] * weights[k];
            if (useDefault)
                sum = sum + def[i] * rest;
            out[i] = sum;
        }
    };
    blendVectors(output.m_PositionCount, mask.m_PositionValues, mask.m_PositionCount, &ValueArray::m_PositionValues);
    blendVectors(output.m_ScaleCount, mask.m_ScaleValues, mask.m_ScaleCount, &ValueArray::m_ScaleValues);

    {
        const MaskBytes set(mask.m_QuaternionValues, mask.m_QuaternionCount);
        const float4* in[kHoistedInputs];
        arrays(&ValueArray::m_QuaternionValues, in);
        const float4* def = useDefault ? defaults->m_QuaternionValues.Get() : nullptr;
        float4* out = output.m_QuaternionValues.Get();
        // Each input joins the sum on the sum's side (negated when it points away from it).
        const auto add = [](const float4& sum, const float4& q, float w) {
            return sum + (Dot4(sum, q) < 0.0f ? q * -w : q * w);
        };
        // A quaternion and its negation are the same rotation, hence the sign test. Take (0, 0, 0,
        // 1) and (0, 0, 0, -1) at 0.5 each: the dot product of sum and second input is -0.5, its
        // weight turns to -0.5 and the sum is (0, 0, 0, 1). Without the test the two would cancel
        // to zero.
        if (count == 2) {
            const float4* a = in[0];
            const float4* b = in[1];
            const float wa = weights[0], wb = weights[1];
            const auto addLanes = [](lanes::V4 sum, lanes::V4 q, float w) {
                return sum + q * lanes::Splat(lanes::Dot(sum, q) < 0.0f ? -w : w);
            };
            const auto blended = [&](uint32_t i) {
                // The first input's sign test reads a zero sum: its dot product is a zero or not a number,
                // never below zero, so the input joins as it is.
                lanes::V4 sum = lanes::V4{0, 0, 0, 0} + lanes::Load(a[i]) * lanes::Splat(wa);
                sum = addLanes(sum, lanes::Load(b[i]), wb);
                if (useDefault)
                    sum = addLanes(sum, lanes::Load(def[i]), rest);
                return sum;
            };
            const uint32_t n = output.m_QuaternionCount;
            uint32_t i = 0;
            // Four at a time while the four are all in the mask, their normalisations side by side.
            const bool all = set.AllSet(n);
            for (; i + 4 <= n && (all || (set[i] && set[i + 1] && set[i + 2] && set[i + 3])); i += 4) {
                const lanes::V4 sums[4] = {blended(i), blended(i + 1), blended(i + 2), blended(i + 3)};
                lanes::V4 normalized[4];
                lanes::NormalizedOrIdentity4(sums, normalized);
                for (int k = 0; k < 4; ++k) lanes::Store(out[i + k], normalized[k]);
            }
            // Continues where the groups stopped, either at the last few entries or at the first
            // group with an unset one. With 10 entries all set, 8 and 9 are left; if entry 5 is
            // unset, 4 to 9 are done here one by one.
            for (; i < n; ++i)
                if (set[i])
                    lanes::Store(out[i], lanes::NormalizedOrIdentity(blended(i)));
        } else {
            for (uint32_t i = 0; i < output.m_QuaternionCount; ++i) {
                if (!set[i])
                    continue;
                float4 sum{0, 0, 0, 0};
                for (uint32_t k = 0; k < count; ++k)
                    sum = add(sum, (hoisted ? in[k] : inputs[k]->m_QuaternionValues.Get())[i], weights[k]);
                if (useDefault)
                    sum = add(sum, def[i], rest);
                // Inputs can add up to zero length, for instance when all weights are 0. Such a
                // sum has no direction and normalising it would divide by zero, so the identity
                // stands in.
                out[i] = Dot4(sum, sum) > 0.0f ? Normalize4(sum) : QuatIdentity();
            }
        }
    }
    {
        const MaskBytes set(mask.m_FloatValues, mask.m_FloatCount);
        const float* in[kHoistedInputs];
        arrays(&ValueArray::m_FloatValues, in);
        const float* def = useDefault ? defaults->m_FloatValues.Get() : nullptr;
        float* out = output.m_FloatValues.Get();
        for (uint32_t i = 0; i < output.m_FloatCount; ++i) {
            if (!set[i])
                continue;
            float sum = 0.0f;
            for (uint32_t k = 0; k < count; ++k)
                sum += (hoisted ? in[k] : inputs[k]->m_FloatValues.Get())[i] * weights[k];
            if (useDefault)
                sum += def[i] * rest;
            out[i] = sum;
        }
    }
    // Ints are not averaged; the input with the largest weight gives its value as a whole. The
    // comparison is strict, so among equals the first wins: 0.4, 0.4, 0.2 picks input 0. The
    // defaults play no part, even if the weights stay below 1.
    for (uint32_t i = 0; i < output.m_IntCount; ++i) {
        if (!MaskSet(mask.m_IntValues, mask.m_IntCount, i) || count == 0)
            continue;
        uint32_t best = 0;
        for (uint32_t k = 1; k < count; ++k)
            if (weights[k] > weights[best])
                best = k;
        output.m_IntValues.Get()[i] = inputs[best]->m_IntValues.Get()[i];
    }
}

// Call once per layer, bottom layer first, with the same output and unwritten mask throughout. A
// non-zero unwritten byte means no layer has set that entry yet, so the default is the base;
// afterwards the output so far is. With default 1, a full override of 3 gives 3, and a further
// override of 5 at weight 0.5 gives 3 + (5 - 3) * 0.5 = 4. The mask needs a byte per output value,
// and bools are not mixed.
void MixLayerValues(const ValueArray& defaults, const ValueArray& layer, const ValueArrayMask& layerMask, float weight,
                    bool additive, ValueArray& output, ValueArrayMask& unwritten) {
    const float w = weight;
    // A full-weight override layer (layer 0's case) takes its values as they are: the mixes below give v then, so
    // they are copied without reading the bases.
    const bool takes = !additive && !(w < 1.0f);
    auto mixVectors = [&](uint32_t n, const OffsetPtr<uint8_t>& m, uint32_t mc, uint8_t* unwrittenBytes,
                          OffsetPtr<float4> ValueArray::*slot) {
        const MaskBytes set(m, mc);
        const float4* def = (defaults.*slot).Get();
        const float4* in = (layer.*slot).Get();
        float4* out = (output.*slot).Get();
        if (takes) {
            // AllSet is true for an empty range, so n is tested too; otherwise null arrays would
            // reach memset.
            if (n != 0 && set.AllSet(n)) {
                // Layer 0 blends in place: its values are there already.
                if (out != in)
                    std::memcpy(static_cast<void*>(out), in, sizeof(float4) * n);
                std::memset(unwrittenBytes, 0, n);
                return;
            }
            for (uint32_t i = 0; i < n; ++i)
                if (set[i]) {
                    out[i] = in[i];
                    unwrittenBytes[i] = 0;
                }
            return;
        }
        for (uint32_t i = 0; i < n; ++i) {
            if (!set[i])
                continue;
            // The base has to be picked before the unwritten byte is cleared below, or a first
            // write would mix with whatever the output happened to hold.
            const float4& base = unwrittenBytes[i] ? def[i] : out[i];
            const float4& v = in[i];
            float4 result;
            if (additive)
                result = base + v * w;
            else if (w < 1.0f)
                result = base + (v - base) * w;
            else
                result = v;
            out[i] = result;
            unwrittenBytes[i] = 0;
        }
    };
    mixVectors(output.m_PositionCount, layerMask.m_PositionValues, layerMask.m_PositionCount,
               unwritten.m_PositionValues.Get(), &ValueArray::m_PositionValues);
    mixVectors(output.m_ScaleCount, layerMask.m_ScaleValues, layerMask.m_ScaleCount, unwritten.m_ScaleValues.Get(),
               &ValueArray::m_ScaleValues);

    {
        const MaskBytes set(layerMask.m_QuaternionValues, layerMask.m_QuaternionCount);
        uint8_t* unwrittenBytes = unwritten.m_QuaternionValues.Get();
        const float4* def = defaults.m_QuaternionValues.Get();
        const float4* in = layer.m_QuaternionValues.Get();
        float4* out = output.m_QuaternionValues.Get();
        const uint32_t n = output.m_QuaternionCount;
        if (takes && n != 0 && set.AllSet(n)) {
            if (out != in)
                std::memcpy(static_cast<void*>(out), in, sizeof(float4) * n);
            std::memset(unwrittenBytes, 0, n);
        } else
            for (uint32_t i = 0; takes && i < n; ++i)
                if (set[i]) {
                    out[i] = in[i];
                    unwrittenBytes[i] = 0;
                }
        // The conditions on takes in this loop and the one before make sure that an entry is
        // handled by one of them only. A second pass would see the cleared byte and mix the layer
        // onto its own result.
        for (uint32_t i = 0; !takes && i < output.m_QuaternionCount; ++i) {
            if (!set[i])
                continue;
            uint8_t& u = unwrittenBytes[i];
            const float4 base = u ? def[i] : out[i];
            const float4& v = in[i];
            // The additive case multiplies the weighted difference on the right, matching
            // SubtractValueArray: reference * (conjugate(reference) * value) gives value back. The
            // partial override is a linear mix, which shortens the quaternion, so it is normalised
            // again.
            float4 result;
            if (additive)
                result = Normalize4(QuatMul(base, QuatWeight(v, w)));
            else if (w < 1.0f)
                result = Normalize4(base + (SignCorrected(base, v) - base) * w);
            else
                result = v;
            out[i] = result;
            u = 0;
        }
    }
    {
        const MaskBytes set(layerMask.m_FloatValues, layerMask.m_FloatCount);
        uint8_t* unwrittenBytes = unwritten.m_FloatValues.Get();
        const float* def = defaults.m_FloatValues.Get();
        const float* in = layer.m_FloatValues.Get();
        float* out = output.m_FloatValues.Get();
        for (uint32_t i = 0; i < output.m_FloatCount; ++i) {
            if (!set[i])
                continue;
            uint8_t& u = unwrittenBytes[i];
            const float base = u ? def[i] : out[i];
            const float v = in[i];
            // The partial override is the same weighted mean as for vectors, written as two
            // products: base 2 and value 4 at weight 0.25 give 1 + 1.5 = 2.5.
            float result;
            if (additive)
                result = base + v * w;
            else if (w < 1.0f)
                result = v * w + (1.0f - w) * base;
            else
                result = v;
            out[i] = result;
            u = 0;
        }
    }
    for (uint32_t i = 0; i < output.m_IntCount; ++i) {
        if (!MaskSet(layerMask.m_IntValues, layerMask.m_IntCount, i))
            continue;
        uint8_t& u = unwritten.m_IntValues.Get()[i];
        const int32_t base = u ? defaults.m_IntValues.Get()[i] : output.m_IntValues.Get()[i];
        // An int can't be mixed, so the layer's value is taken above a weight of one half; at
        // exactly 0.5 the base stays. The base is stored and marked as written even then, so a
        // default becomes the value later layers build on. The additive flag has no effect on
        // ints.
        output.m_IntValues.Get()[i] = w > 0.5f ? layer.m_IntValues.Get()[i] : base;
        u = 0;
    }
}

// Replaces masked values in place with their difference from the reference, the form an additive
// layer needs. Scale becomes a difference, not a ratio: 1.5 against a reference of 1 gives 0.5,
// which at weight 0.5 raises a base of 1 to 1.25. Ints and bools stay as they are. The reference
// must be at least as long as the values in each kind.
void SubtractValueArray(const ValueArray& reference, ValueArray& values, const ValueArrayMask& mask) {
    for (uint32_t i = 0; i < values.m_PositionCount; ++i)
        if (MaskSet(mask.m_PositionValues, mask.m_PositionCount, i))
            values.m_PositionValues.Get()[i] = values.m_PositionValues.Get()[i] - reference.m_PositionValues.Get()[i];
    // The conjugate inverts a unit quaternion, so this is the rotation leading from the reference
    // to the value. The product's order matters and must agree with the right-hand multiplication
    // in MixLayerValues.
    for (uint32_t i = 0; i < values.m_QuaternionCount; ++i)
        if (MaskSet(mask.m_QuaternionValues, mask.m_QuaternionCount, i))
            values.m_QuaternionValues.Get()[i] = Normalize4(
                QuatMul(QuatConj(reference.m_QuaternionValues.Get()[i]), values.m_QuaternionValues.Get()[i]));
    for (uint32_t i = 0; i < values.m_ScaleCount; ++i)
        if (MaskSet(mask.m_ScaleValues, mask.m_ScaleCount, i))
            values.m_ScaleValues.Get()[i] = values.m_ScaleValues.Get()[i] - reference.m_ScaleValues.Get()[i];
    for (uint32_t i = 0; i < values.m_FloatCount; ++i)
        if (MaskSet(mask.m_FloatValues, mask.m_FloatCount, i))
            values.m_FloatValues.Get()[i] -= reference.m_FloatValues.Get()[i];
}

// Adds the weighted step from b to a on top of the present values, in one pass and without a
// temporary array. For a float of 10 with a = 5, b = 3 and weight 0.5 the result is 11. Ints and
// bools are left alone, and a and b need at least as many values per kind as the target.
void AddValueArrayDifference(const ValueArray& a, const ValueArray& b, ValueArray& values, float weight,
                             const ValueArrayMask& mask) {
    for (uint32_t i = 0; i < values.m_PositionCount; ++i)
        if (MaskSet(mask.m_PositionValues, mask.m_PositionCount, i))
            values.m_PositionValues.Get()[i] = values.m_PositionValues.Get()[i] +
                                               (a.m_PositionValues.Get()[i] - b.m_PositionValues.Get()[i]) * weight;
    for (uint32_t i = 0; i < values.m_QuaternionCount; ++i)
        if (MaskSet(mask.m_QuaternionValues, mask.m_QuaternionCount, i)) {
            // The step from b to a is taken in b's own frame, with the same order of factors as in
            // SubtractValueArray, and is then applied on the right of the current rotation.
            // Swapping either product would turn about different axes.
            float4 d = Normalize4(QuatMul(QuatConj(b.m_QuaternionValues.Get()[i]), a.m_QuaternionValues.Get()[i]));
            values.m_QuaternionValues.Get()[i] =
                Normalize4(QuatMul(values.m_QuaternionValues.Get()[i], QuatWeight(d, weight)));
        }
    for (uint32_t i = 0; i < values.m_ScaleCount; ++i)
        if (MaskSet(mask.m_ScaleValues, mask.m_ScaleCount, i))
            values.m_ScaleValues.Get()[i] =
                values.m_ScaleValues.Get()[i] + (a.m_ScaleValues.Get()[i] - b.m_ScaleValues.Get()[i]) * weight;
    for (uint32_t i = 0; i < values.m_FloatCount; ++i)
        if (MaskSet(mask.m_FloatValues, mask.m_FloatCount, i))
            values.m_FloatValues.Get()[i] += (a.m_FloatValues.Get()[i] - b.m_FloatValues.Get()[i]) * weight;
}

} // namespace kinetra
