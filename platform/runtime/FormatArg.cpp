/*
 * Expands composite format strings such as "{0,8:F2}" and turns each argument into text.
 * String::Format wraps its arguments in an array of FormatArg and hands it to FormatArgs, which
 * copies literal text, parses each item, and calls Format on the argument it names. A FormatArg is
 * a tagged value: the constructors set the kind and the matching field, and Format must read that
 * same field back.
 */
#include "platform/runtime/FormatArg.h"

#include <string>

#include "platform/runtime/DateTime.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/Number.h"
#include "platform/runtime/ScriptClass.h"
#include "platform/runtime/ScriptValue.h"

namespace System {

// The text goes into m_OwnedString and m_String stays null, which is how Format knows to use the
// owned copy.
FormatArg::FormatArg(const char16_t* value) : m_Kind(Kind::String), m_OwnedString(value) {}

FormatArg::FormatArg(const char* utf8) : m_Kind(Kind::String), m_OwnedString(utf8) {}

// The date is split into ticks and kind so it fits the shared fields. m_Bits holds the kind here,
// whereas for integers it holds the width in bits.
FormatArg::FormatArg(const DateTime& value) noexcept : m_Kind(Kind::DateTime) {
    m_Int = value.ticks;
    m_Bits = uint8_t(value.kind);
}

FormatArg::FormatArg(const TimeSpan& value) noexcept : m_Kind(Kind::TimeSpan) {
    m_Int = value.ticks;
}

// The object starts as Null through its member initializers, so the Null case has nothing to set.
// Number and boolean cases build a FormatArg from the unwrapped value and assign it, so they
// follow the same rules as direct arguments.
FormatArg::FormatArg(const ScriptValue& value) {
    switch (value.GetKind()) {
    case ScriptValueKind::Null:
        break;
    case ScriptValueKind::Boolean:
        *this = FormatArg(value.GetBool());
        break;
    case ScriptValueKind::Int32:
        *this = FormatArg(value.GetInt32());
        break;
    case ScriptValueKind::Int64:
        *this = FormatArg(value.GetInt64());
        break;
    case ScriptValueKind::Single:
        *this = FormatArg(value.GetFloat());
        break;
    case ScriptValueKind::Double:
        *this = FormatArg(value.GetDouble());
        break;
    case ScriptValueKind::String:
        // Stored as an owned copy, because the String constructor would keep just the address of
        // whatever GetString returns, and that may be a temporary.
        m_Kind = Kind::String;
        m_OwnedString = value.GetString();
        break;
    case ScriptValueKind::Object:
        *this = FormatArg(value.GetObject());
        break;
    case ScriptValueKind::Struct:
    case ScriptValueKind::Type:
        // The runtime's default text of a value type or a type: its full name.
        m_Kind = Kind::String;
        m_OwnedString = String::FromUTF8(value.DescribeType());
        break;
    }
}

String FormatArg::Format(const String& format) const {
    switch (m_Kind) {
    case Kind::Null:
        return String::Empty();
    case Kind::Boolean:
        return String(m_Int != 0 ? u"True" : u"False");
    case Kind::Char:
        return String(char16_t(m_Int), 1);
    case Kind::Int:
        // Widening to 64 bits hides the original size, so m_Bits passes it along: an int16_t of -1
        // arrives as -1 with 16 bits.
        return Number::FormatInt64(m_Int, format, m_Bits);
    case Kind::UInt:
        return Number::FormatUInt64(m_UInt, format, m_Bits);
    case Kind::Single:
        return Number::FormatDouble(m_Double, format, true);
    case Kind::Double:
        return Number::FormatDouble(m_Double, format, false);
    case Kind::String: {
        // A String argument is borrowed through m_String; literals and script values use the owned
        // text. A null string gives empty text.
        const String& text = m_String != nullptr ? *m_String : m_OwnedString;
        return text.IsNull() ? String::Empty() : text;
    }
    case Kind::DateTime:
        return DateTime(m_Int, DateTimeKind(m_Bits)).ToString(format);
    case Kind::TimeSpan:
        return TimeSpan(m_Int).ToString(format);
    case Kind::Custom: {
        // m_ToString was set together with m_Pointer and casts it back to the original type, so
        // the two must stay paired.
        String text = m_ToString(m_Pointer);
        return text.IsNull() ? String::Empty() : text;
    }
    }
    return String::Empty();
}

namespace {
[[noreturn]] void ThrowFormatError() {
    throw FormatException(u"Input string was not in a correct format.");
}
} // namespace

// args must hold count entries. It may be null when count is 0, since any item then fails the
// index check before args is read.
String String::FormatArgs(const String& format, const FormatArg* args, int32_t count) {
    if (format.IsNull())
        throw ArgumentNullException(u"format");
    const std::u16string_view text = format.View();
    const size_t length = text.size();
    std::u16string out;
    // An estimate to cut down on reallocation, not a limit: 10 characters and 2 arguments reserve
    // 26.
    out.reserve(length + size_t(count) * 8);
    size_t pos = 0;
    char16_t ch = 0;
    for (;;) {
        // Literal text up to the next item; doubled braces stand for one.
        while (pos < length) {
            ch = text[pos++];
            // "a}}b" gives "a}b": the second brace is skipped and one is appended below. A single
            // closing brace outside an item is an error.
            if (ch == u'}') {
                if (pos < length && text[pos] == u'}')
                    ++pos;
                else
                    ThrowFormatError();
            }
            if (ch == u'{') {
                if (pos < length && text[pos] == u'{') {
                    ++pos;
                } else {
                    // Stepping back leaves pos on the opening brace, so the end test below can
                    // tell an item from finished text. Without it, "abc{" would pass as complete
                    // instead of throwing.
                    --pos;
                    break;
                }
            }
            out.push_back(ch);
        }
        if (pos == length)
            break;
        ++pos;
        // A digit must follow the brace directly, so "{}" and "{ 0}" both throw.
        if (pos == length || (ch = text[pos]) < u'0' || ch > u'9')
            ThrowFormatError();
        int32_t index = 0;
        // The limit stops the loop before the index can overflow: the largest value it can reach
        // is 9,999,999.
        do {
            index = index * 10 + (ch - u'0');
            ++pos;
            if (pos == length)
                ThrowFormatError();
            ch = text[pos];
        } while (ch >= u'0' && ch <= u'9' && index < 1000000);
        // Must come before args[index] is read.
        if (index >= count)
            throw FormatException(
                u"Index (zero based) must be greater than or equal to zero and less than the size of the argument list.");
        while (pos < length && (ch = text[pos]) == u' ')
            ++pos;
        bool leftJustify = false;
        int32_t width = 0;
        if (ch == u',') {
            ++pos;
            while (pos < length && text[pos] == u' ')
                ++pos;
            if (pos == length)
                ThrowFormatError();
            ch = text[pos];
            // A minus sign puts the padding after the text: "{0,-5}" with "ab" gives "ab" and
            // three spaces.
            if (ch == u'-') {
                leftJustify = true;
                ++pos;
                if (pos == length)
                    ThrowFormatError();
                ch = text[pos];
            }
            if (ch < u'0' || ch > u'9')
                ThrowFormatError();
            // Bounded like the index. A digit left over after the limit is not a valid next
            // character, so the closing brace test below throws.
            do {
                width = width * 10 + (ch - u'0');
                ++pos;
                if (pos == length)
                    ThrowFormatError();
                ch = text[pos];
            } while (ch >= u'0' && ch <= u'9' && width < 1000000);
        }
        while (pos < length && (ch = text[pos]) == u' ')
            ++pos;
        std::u16string itemFormat;
        bool hasFormat = false;
        if (ch == u':') {
            ++pos;
            hasFormat = true;
            for (;;) {
                if (pos == length)
                    ThrowFormatError();
                ch = text[pos++];
                // Braces are doubled inside the item format too: "{0:a}}b}" passes "a}b" to the
                // argument.
                if (ch == u'{') {
                    if (pos < length && text[pos] == u'{')
                        ++pos;
                    else
                        ThrowFormatError();
                } else if (ch == u'}') {
                    if (pos < length && text[pos] == u'}') {
                        ++pos;
                    } else {
                        // Leaves pos on the closing brace, as it is for an item without a format,
                        // so the single step after the check serves both.
                        --pos;
                        break;
                    }
                }
                itemFormat.push_back(ch);
            }
        }
        // Also catches text that ends in spaces after the index or width, where ch still holds a
        // space.
        if (ch != u'}')
            ThrowFormatError();
        ++pos;
        // Kept in a named variable because the view below points into its characters.
        const String formatted =
            args[index].Format(hasFormat ? String(std::u16string_view(itemFormat)) : String());
        const std::u16string_view value = formatted.View();
        // Signed, so text longer than the width gives a negative pad and is written whole. Width 5
        // with "ab" gives 3 spaces; width 2 with five characters gives -3 and no padding.
        const int64_t pad = int64_t(width) - int64_t(value.size());
        if (!leftJustify && pad > 0)
            out.append(size_t(pad), u' ');
        out.append(value);
        if (leftJustify && pad > 0)
            out.append(size_t(pad), u' ');
    }
    return String(std::u16string_view(out));
}

} // namespace System
