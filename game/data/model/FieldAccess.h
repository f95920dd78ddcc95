#pragma once

// Builders of RowField entries from typed members, for the sources of table-described rows (not for other headers:
// every member used instantiates two small accessors).
//
//   RowField F<&Row::Member>(column)          a member (text, 64-bit or enum, flag, date-time, float)
//   RowField F<&Row::Array, I>(column)        element I of an array member
//
// The stored form follows the member's type (text, decimal text, INTEGER flag, date text, float text) unless the
// entry says otherwise with stored(...).

#include "game/data/model/FieldRow.h"
#include "platform/runtime/Exception.h"

#include <array>
#include <cstddef>
#include <iterator>
#include <string>
#include <type_traits>
#include <utility>

namespace Tovrin1::Model::Fields {

template <class M> struct MemberOf;
template <class C, class V> struct MemberOf<V C::*> {
    using Class = C;
    using Value = V;
};

// The field value's making and reading, out of line (FieldRow.cpp): every member's two accessors are instantiated
// from the templates below, and with the variant's construction and checked access inline in each of them (about
// 1,500 in the row tables) the tables' sources took over 30 CPU seconds to compile. Access keeps the variant's own
// check (std::bad_variant_access).
FieldValue TextField(const NString& v);
FieldValue IntField(int64_t v);
FieldValue FlagField(bool v);
FieldValue RealField(double v);
FieldValue DateField(const System::DateTime& v);
const NString& FieldText(const FieldValue& f);
int64_t FieldInt(const FieldValue& f);
bool FieldFlag(const FieldValue& f);
double FieldReal(const FieldValue& f);
const System::DateTime& FieldDate(const FieldValue& f);

template <class V> FieldValue ToField(const V& v) {
    if constexpr (std::is_same_v<V, NString>)
        return TextField(v);
    else if constexpr (std::is_same_v<V, bool>)
        return FlagField(v);
    else if constexpr (std::is_enum_v<V>)
        return IntField(int64_t(v));
    else if constexpr (std::is_integral_v<V>)
        return IntField(int64_t(v));
    else if constexpr (std::is_floating_point_v<V>)
        return RealField(double(v));
    else if constexpr (std::is_same_v<V, System::DateTime>)
        return DateField(v);
    else
        return v;
}

template <class V> void FromField(V& out, const FieldValue& f) {
    if constexpr (std::is_same_v<V, NString>)
        out = FieldText(f);
    else if constexpr (std::is_same_v<V, bool>)
        out = FieldFlag(f);
    else if constexpr (std::is_enum_v<V>)
        out = V(int32_t(uint32_t(uint64_t(FieldInt(f)))));
    else if constexpr (std::is_integral_v<V>)
        out = V(FieldInt(f));
    else if constexpr (std::is_floating_point_v<V>)
        out = V(FieldReal(f));
    else if constexpr (std::is_same_v<V, System::DateTime>)
        out = FieldDate(f);
    else
        out = std::get<V>(f);
}

template <class V> RowField::Store DefaultStore() {
    if constexpr (std::is_same_v<V, NString>)
        return RowField::Store::Text;
    else if constexpr (std::is_same_v<V, bool>)
        return RowField::Store::FlagInt;
    else if constexpr (std::is_enum_v<V> || std::is_integral_v<V>)
        return RowField::Store::Decimal;
    else if constexpr (std::is_floating_point_v<V>)
        return RowField::Store::Real;
    else
        return RowField::Store::Date;
}

template <auto M> FieldValue GetMember(const FieldRow& r) {
    using T = MemberOf<decltype(M)>;
    return ToField(static_cast<const typename T::Class&>(r).*M);
}
template <auto M> void SetMember(FieldRow& r, const FieldValue& v) {
    using T = MemberOf<decltype(M)>;
    FromField(static_cast<typename T::Class&>(r).*M, v);
}
template <auto M, size_t I> FieldValue GetElement(const FieldRow& r) {
    using T = MemberOf<decltype(M)>;
    return ToField((static_cast<const typename T::Class&>(r).*M)[I]);
}
template <auto M, size_t I> void SetElement(FieldRow& r, const FieldValue& v) {
    using T = MemberOf<decltype(M)>;
    FromField((static_cast<typename T::Class&>(r).*M)[I], v);
}

// A column of the given stored form read and written through the two accessors (out of line, as above).
RowField MakeField(std::string column, RowField::Store store, FieldValue (*get)(const FieldRow&),
                   void (*set)(FieldRow&, const FieldValue&));
// The same for a column named by a literal: the tables' long lists of columns then build no string of their own.
RowField MakeField(const char* column, RowField::Store store, FieldValue (*get)(const FieldRow&),
                   void (*set)(FieldRow&, const FieldValue&));

template <auto M> RowField F(std::string column) {
    return MakeField(std::move(column), DefaultStore<typename MemberOf<decltype(M)>::Value>(), &GetMember<M>,
                     &SetMember<M>);
}
template <auto M> RowField F(const char* column) {
    return MakeField(column, DefaultStore<typename MemberOf<decltype(M)>::Value>(), &GetMember<M>, &SetMember<M>);
}

// A text column read and written through the row's AssetName property, so that a row class overriding the
// property takes part in the factory, the read-back and serialize.
template <class Row> FieldValue GetAssetNameProperty(const FieldRow& r) {
    return ToField(static_cast<const Row&>(r).AssetName());
}
template <class Row> void SetAssetNameProperty(FieldRow& r, const FieldValue& v) {
    NString name;
    FromField(name, v);
    static_cast<Row&>(r).set_AssetName(std::move(name));
}
template <class Row> RowField AssetNameProperty(const char* column) {
    return MakeField(column, RowField::Store::Text, &GetAssetNameProperty<Row>, &SetAssetNameProperty<Row>);
}

template <auto M, size_t I> RowField F(std::string column) {
    using V = std::remove_cvref_t<decltype(std::declval<typename MemberOf<decltype(M)>::Value&>()[0])>;
    return MakeField(std::move(column), DefaultStore<V>(), &GetElement<M, I>, &SetElement<M, I>);
}

// Columns prefix1 ... prefixN over the N entries of an array member, each read from the reply key of the same name
// when `from` is given.
template <auto M, size_t N>
std::vector<RowField> Numbered(const std::string& prefix, RowField::From from = RowField::From::None) {
    return [&]<size_t... I>(std::index_sequence<I...>) {
        std::vector<RowField> fields{F<M, I>(prefix + std::to_string(I + 1))...};
        if (from != RowField::From::None)
            for (RowField& f : fields)
                f.from_(f.column, from);
        return fields;
    }
    (std::make_index_sequence<N>());
}

// Member `R` of record I of a list or array member `L` (a material slot, a skill slot). Writing a list with fewer
// records is an IndexOutOfRangeException; reading back grows the list to hold record I.
template <class List> auto& SlotAt(List& list, size_t i, bool grow) {
    if constexpr (!requires { list.resize(i); }) {
        (void)grow;
        if (i >= std::size(list))
            throw System::IndexOutOfRangeException();
        return list[i];
    } else {
        if (i >= list.size()) {
            if (!grow)
                throw System::IndexOutOfRangeException();
            list.resize(i + 1);
        }
        return list[i];
    }
}
template <auto L, size_t I, auto R> FieldValue GetSlot(const FieldRow& r) {
    using T = MemberOf<decltype(L)>;
    auto& list = const_cast<typename T::Value&>(static_cast<const typename T::Class&>(r).*L);
    return ToField(SlotAt(list, I, false).*R);
}
template <auto L, size_t I, auto R> void SetSlot(FieldRow& r, const FieldValue& v) {
    using T = MemberOf<decltype(L)>;
    FromField(SlotAt(static_cast<typename T::Class&>(r).*L, I, true).*R, v);
}

// One column of a record slot; R == nullptr declares a column that is never written or read (it stays NULL).
template <auto L, size_t I, auto R> RowField S(std::string column) {
    if constexpr (std::is_same_v<decltype(R), std::nullptr_t>)
        return MakeField(std::move(column), RowField::Store::Custom, nullptr, nullptr);
    else
        return MakeField(std::move(column), DefaultStore<typename MemberOf<decltype(R)>::Value>(), &GetSlot<L, I, R>,
                         &SetSlot<L, I, R>);
}

// Column groups of N record slots: for slot 1 every prefix (with its member) followed by 1, then slot 2, ...
template <auto L, size_t N, auto... Rs>
std::vector<RowField> SlotGroups(std::array<const char*, sizeof...(Rs)> prefixes) {
    std::vector<RowField> fields;
    [&]<size_t... I>(std::index_sequence<I...>) {
        auto one = [&]<size_t Slot>(std::integral_constant<size_t, Slot>) {
            size_t k = 0;
            (fields.push_back(S<L, Slot, Rs>(prefixes[k++] + std::to_string(Slot + 1))), ...);
        };
        (one(std::integral_constant<size_t, I>{}), ...);
    }
    (std::make_index_sequence<N>());
    return fields;
}

// Field lists joined in order.
inline std::vector<RowField> Concat(std::initializer_list<std::vector<RowField>> parts) {
    std::vector<RowField> all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// A column whose value the row saves, loads and reads from a reply itself (JSON list columns).
inline RowField Custom(std::string column, DbValue (*save)(const FieldRow&), void (*load)(FieldRow&, const DbValue*),
                       void (*reply)(FieldRow&, const ReplyMap&)) {
    RowField f;
    f.column = std::move(column);
    f.store = RowField::Store::Custom;
    f.save = save;
    f.load = load;
    f.reply = reply;
    return f;
}

// A reply list under `key` (absent key: none); a value of another kind, or an element that is no map, is a null
// reference, as reading from an absent list.
template <class Each> void ForEachReplyMap(const ReplyMap& dic, const char* key, Each each) {
    if (!dic.ContainsKey(key))
        return;
    const ReplyList* list = dic[key].AsList();
    if (!list)
        throw System::NullReferenceException();
    for (const ReplyValue& v : *list)
        each(Reply::Map(v));
}

// A JSON array column read back as its list of maps (text that is no array: a null reference).
template <class Each> void ForEachStoredMap(const DbValue* stored, Each each) {
    const std::string* text = stored ? std::get_if<std::string>(stored) : nullptr;
    if (!text)
        throw System::NullReferenceException();
    ReplyValue parsed;
    std::string error;
    const ReplyList* list = ParseReplyJson(*text, parsed, error) ? parsed.AsList() : nullptr;
    if (!list)
        throw System::NullReferenceException();
    for (const ReplyValue& v : *list)
        each(Reply::Map(v));
}

} // namespace Tovrin1::Model::Fields
