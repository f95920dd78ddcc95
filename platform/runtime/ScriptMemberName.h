#pragma once

#include <array>
#include <string_view>
#include <type_traits>

// The name of a class member, read at compile time from the member pointer itself, so that a registration line
// (`klass.Fields<&mbEnemy::speed>()`) or a typed call (`SendMessage<&mbEnemy::Hit>()`) cannot name a member that
// does not exist or spell it differently from the code; static member functions are named the same way. The
// compiler's text of a template over the member pointer is "... [with auto Member = &Ns::Class::name; ...]" (GCC)
// or "... [Member = &Ns::Class::name]" (clang); the name is what follows the last "::" of the argument.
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

consteval std::string_view LastSegment(std::string_view argument) {
    const size_t colons = argument.rfind("::");
    return colons == std::string_view::npos ? std::string_view{} : argument.substr(colons + 2);
}

template <auto Member> consteval std::string_view MemberPointerText() {
    return ArgumentText(__PRETTY_FUNCTION__, "Member = ");
}

template <class T> consteval std::string_view TypeText() {
    return ArgumentText(__PRETTY_FUNCTION__, "T = ");
}

// A name kept in static storage with a terminating NUL, for the records' std::string and C interfaces.
template <auto Member> struct StoredName {
    static constexpr std::string_view view = LastSegment(MemberPointerText<Member>());
    static constexpr std::array<char, view.size() + 1> text = [] {
        std::array<char, view.size() + 1> stored{};
        for (size_t i = 0; i < view.size(); ++i)
            stored[i] = view[i];
        return stored;
    }();
};

} // namespace ScriptMemberNameDetail

template <auto Member> constexpr const char* ScriptMemberName() {
    static_assert(std::is_member_pointer_v<decltype(Member)> ||
                      std::is_function_v<std::remove_pointer_t<decltype(Member)>>,
                  "a member pointer (&Class::member or &Class::StaticMethod) names the member");
    static_assert(!ScriptMemberNameDetail::StoredName<Member>::view.empty(),
                  "the member's name could not be read from the compiler's text");
    return ScriptMemberNameDetail::StoredName<Member>::text.data();
}

template <class T> constexpr std::string_view ScriptTypeNameText() {
    return ScriptMemberNameDetail::TypeText<T>();
}

// Closure types read "main()::<lambda()>" (GCC) or "(lambda at file:line:column)" (clang).
template <class T>
constexpr bool kIsLambdaClosure = ScriptTypeNameText<T>().find("<lambda") != std::string_view::npos ||
                                  ScriptTypeNameText<T>().starts_with("(lambda at ");
