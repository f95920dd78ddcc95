#pragma once

// dynamic_cast<To*> for hot paths that keep casting objects of the same few dynamic types (a binding handing out
// wrappers of one class): each thread remembers, per target type, the last source it saw (its dynamic type and
// where the From part sits inside the whole object) and the answer (the offset of the To part, or "not a To"). A
// source of the same dynamic type at the same place gets the same answer from two loads and two compares, instead of
// the runtime's class-graph walk with its type-name comparisons. Any other source takes dynamic_cast and becomes the
// remembered one. Exact for every class graph, repeated and virtual bases included: for one dynamic type and one
// subobject position the cast always gives the same subobject.

#include <cstddef>
#include <type_traits>
#include <typeinfo>

template <class To, class From> To* RememberedCast(From* from) {
    static_assert(std::is_polymorphic_v<From>, "RememberedCast needs a polymorphic source");
    if (from == nullptr)
        return nullptr;
    struct Answer {
        const std::type_info* type = nullptr;
        std::ptrdiff_t fromOffset = 0;
        std::ptrdiff_t toOffset = 0;
        bool isTo = false;
    };
    static thread_local Answer last;
    const std::type_info* type = &typeid(*from);
    const char* whole = static_cast<const char*>(dynamic_cast<const void*>(from));
    const char* source = reinterpret_cast<const char*>(from);
    const std::ptrdiff_t fromOffset = source - whole;
    if (type == last.type && fromOffset == last.fromOffset)
        return last.isTo ? reinterpret_cast<To*>(const_cast<char*>(whole) + last.toOffset) : nullptr;
    To* to = dynamic_cast<To*>(from);
    last.type = type;
    last.fromOffset = fromOffset;
    last.isTo = to != nullptr;
    last.toOffset = to != nullptr ? reinterpret_cast<const char*>(to) - whole : 0;
    return to;
}
