/*
 * Holds the non-template support code for the generic containers and for delegates: the functions
 * that raise their exceptions, the bracketed names of generic classes, the choice of dictionary
 * table sizes and the numbering of callables. Table growth runs from ExpandPrime, which doubles
 * and caps the size, into GetPrime, which rounds it up to a prime. The throwing functions do not
 * return, so a caller needs no fallback path after them. The one mutable state is the atomic
 * counter in NextCallableIdentity.
 */
#include <cstdint>

#include "platform/runtime/Dictionary.h"
#include "platform/runtime/List.h"

namespace System {

namespace ContainerDetail {
void ThrowCollectionModified() {
    throw InvalidOperationException(u"Collection was modified; enumeration operation may not execute.");
}
void ThrowEnumerationNotStarted() {
    throw InvalidOperationException(u"Enumeration has either not started or has already finished.");
}
// The digit after the backtick is the number of type arguments: "List" with an argument whose full
// name is "System.Int32" gives "List`1[System.Int32]". With two arguments a comma without a space
// separates them, so lookups by name must use exactly this spelling.
std::string GenericClassName(const char* name, const ScriptClass& argument) {
    return std::string(name) + "`1[" + argument.fullName + "]";
}
std::string GenericClassName(const char* name, const ScriptClass& first, const ScriptClass& second) {
    return std::string(name) + "`2[" + first.fullName + "," + second.fullName + "]";
}
} // namespace ContainerDetail

namespace Collections::Generic {

namespace ListDetail {
void ThrowIndexOutOfRange(const char16_t* paramName) {
    throw ArgumentOutOfRangeException(String(paramName));
}
void ThrowInvalidRange() {
    throw ArgumentException(String(u"Offset and length were out of bounds for the array or count is greater than the "
                                   u"number of elements from index to the end of the source collection."));
}
} // namespace ListDetail

namespace DictionaryDetail {

namespace {
// The runtime's table sizes; past the last one the next prime is searched.
constexpr int32_t kPrimes[] = {
    3,       7,       11,      17,      23,      29,      37,      47,      59,      71,      89,      107,
    131,     163,     197,     239,     293,     353,     431,     521,     631,     761,     919,     1103,
    1327,    1597,    1931,    2333,    2801,    3371,    4049,    4861,    5839,    7013,    8419,    10103,
    12143,   14591,   17519,   21023,   25229,   30293,   36353,   43627,   52361,   62851,   75431,   90523,
    108631,  130363,  156437,  187751,  225307,  270371,  324449,  389357,  467237,  560689,  672827,  807403,
    968897,  1162687, 1395263, 1674319, 2009191, 2411033, 2893249, 3471899, 4166287, 4999559, 5999471, 7199369};
constexpr int32_t kMaxPrimeArrayLength = 0x7FEFFFFD;

bool IsPrime(int32_t candidate) {
    if ((candidate & 1) == 0)
        return candidate == 2;
    // The 64-bit divisor keeps its square from overflowing for candidates near INT32_MAX.
    for (int64_t divisor = 3; divisor * divisor <= candidate; divisor += 2)
        if (candidate % divisor == 0)
            return false;
    return true;
}
} // namespace

// The table must stay in ascending order, because the first entry not below the minimum is taken:
// 8 gives 11, and 11 gives 11 itself.
int32_t GetPrime(int32_t minimum) {
    for (int32_t prime : kPrimes)
        if (prime >= minimum)
            return prime;
    // Setting the low bit starts at an odd number, and steps of two skip the even ones.
    for (int32_t i = minimum | 1; i < INT32_MAX; i += 2)
        if (IsPrime(i) && (i - 1) % 101 != 0)
            return i;
    return minimum;
}

// A size of 11 doubles to 22 and becomes 23. Doubling in 64 bits lets a result beyond the int32
// range be compared with the cap. The first overshoot yields the cap itself; a table already at
// the cap cannot grow and throws.
int32_t ExpandPrime(int32_t oldSize) {
    const int64_t newSize = int64_t(oldSize) * 2;
    if (newSize > kMaxPrimeArrayLength && oldSize < kMaxPrimeArrayLength)
        return kMaxPrimeArrayLength;
    if (newSize > kMaxPrimeArrayLength)
        throw OutOfMemoryException();
    return GetPrime(int32_t(newSize));
}

void ThrowNullKey() {
    throw ArgumentNullException(String(u"key"));
}
void ThrowDuplicateKey() {
    throw ArgumentException(String(u"An element with the same key already exists in the dictionary."));
}
void ThrowKeyNotFound() {
    throw KeyNotFoundException();
}
void ThrowNegativeCapacity() {
    throw ArgumentOutOfRangeException(String(u"capacity"));
}

} // namespace DictionaryDetail

} // namespace Collections::Generic

} // namespace System

#include <atomic>

#include "platform/runtime/Delegate.h"

namespace System::DelegateDetail {

// Counting starts at 1, so 0 is not among the first identities given out. Relaxed order is enough,
// since the atomic increment alone makes concurrent callers receive different numbers.
uint64_t NextCallableIdentity() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

void ThrowNullDelegate() {
    throw NullReferenceException();
}

} // namespace System::DelegateDetail
