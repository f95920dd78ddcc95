#pragma once

#include <array>
#include <string_view>
#include <type_traits>

// The name of a class member, read at compile time from the member pointer itself, so that a registration line
// (`klass.Fields<&mbEnemy::speed>()`) or a typed call (`SendMessage<&mbEnemy::Hit>()`) cannot name a member that
// does not exist or spell it differently from the code; static member functions are named the same way. The
// compiler's text of a function template over the member pointer ends with its argument: "... [with auto Member =
// &Ns::Class::name]" (GCC) or "... [Member = &Ns::Class::name]" (clang); the name is what follows its last "::".
//
// ScriptTypeNameText<T>() is the compiler's text for a type, used to recognise closure types (lambdas), which have
// no name a trait could test.

namespace ScriptMemberNameDetail {

consteval std::string_view ArgumentText(std::string_view text, std::string_view parameter) {
    const size_t start = text.find(parameter);
    if (start == std::string_view::npos)
        return {};
    text.remove_prefix(start + parameter.size());
    const size_t end = text.find_first_of(";]");
    return end == std::string_view::npos ? text : text.substr(0, end);
}

// The compiler's text of this function and its length. The return type is no alias, so GCC appends no "; type =
// ..." note after the argument and the text ends with it.
struct FunctionText {
    const char* text;
    size_t size;
};
template <auto Member> consteval FunctionText MemberPointerText() {
    return {__PRETTY_FUNCTION__, sizeof(__PRETTY_FUNCTION__) - 1};
}

struct NameSpan {
    size_t begin = 0;
    size_t size = 0;
};

// Where the name lies in such a text: between the last "::" and the closing ']', read backwards from the end. Every
// registered member of every batch that registers a class is read this way by the constant evaluator, where the
// library's searches over the whole text (std::string_view::find, rfind) cost several times as much: half of a
// syntax check of a batch of script classes went there.
consteval NameSpan LastSegmentSpan(FunctionText function) {
    const char* text = function.text;
    size_t end = function.size;
    if (end == 0 || text[end - 1] != ']')
        return {};
    --end;
    for (size_t i = end; i >= 2; --i) {
        if (text[i - 1] == ':' && text[i - 2] == ':')
            return {i, end - i};
        if (text[i - 1] == ' ' || text[i - 1] == '=' || text[i - 1] == '&')
            return {}; // the argument began without a qualified name
    }
    return {};
}

template <class T> consteval std::string_view TypeText() {
    return ArgumentText(__PRETTY_FUNCTION__, "T = ");
}

// A name kept in static storage with a terminating NUL, for the records' std::string and C interfaces.
template <auto Member> struct StoredName {
    static constexpr NameSpan span = LastSegmentSpan(MemberPointerText<Member>());
    static constexpr std::array<char, span.size + 1> text = [] {
        const char* full = MemberPointerText<Member>().text;
        std::array<char, span.size + 1> stored{};
        for (size_t i = 0; i < span.size; ++i)
            stored[i] = full[span.begin + i];
        return stored;
    }();
};

} // namespace ScriptMemberNameDetail

template <auto Member> constexpr const char* ScriptMemberName() {
    static_assert(std::is_member_pointer_v<decltype(Member)> ||
                      std::is_function_v<std::remove_pointer_t<decltype(Member)>>,
                  "a member pointer (&Class::member or &Class::StaticMethod) names the member");
    static_assert(ScriptMemberNameDetail::StoredName<Member>::span.size != 0,
                  "the member's name could not be read from the compiler's text");
    return ScriptMemberNameDetail::StoredName<Member>::text.data();
}

template <class T> constexpr std::string_view ScriptTypeNameText() {
    return ScriptMemberNameDetail::TypeText<T>();
}

// Closure types read "main()::<lambda()>" (GCC) or "(lambda at file:line:column)" (clang).
template <class T>
constexpr bool kIsLambdaClosure = ScriptTypeNameText<T>().find("<lambda") != std::string_view::npos
                                  || ScriptTypeNameText<T>().starts_with("(lambda at ");
