#include "game/uikit/ByteReader.h"

#include "engine/render/api/MaterialApi.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

namespace {
const System::String& EscapedNewLine() {
    static const System::String s(u"\\n");
    return s;
}
const System::String& NewLine() {
    static const System::String s(u"\n");
    return s;
}
System::String Unescape(const System::String& text) { return text.Replace(EscapedNewLine(), NewLine()); }

// The characters of a quoted field between `start` and `end`, a doubled quote read as one.
System::String QuotedField(std::u16string_view line, size_t start, size_t end) {
    std::u16string field;
    field.reserve(end - start);
    for (size_t i = start; i < end; ++i) {
        field.push_back(line[i]);
        if (line[i] == u'"' && i + 1 < end && line[i + 1] == u'"')
            ++i;
    }
    return System::String(std::u16string_view(field));
}
} // namespace

ByteReader::ByteReader(const Obj<TavroEngine::TextAsset>& asset) {
    if (asset != nullptr)
        mBuffer = asset->bytes();
}

Ref<ByteReader> ByteReader::Open(const System::String& path) {
    std::ifstream file(path.ToUTF8(), std::ios::binary);
    if (!file)
        return nullptr;
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad())
        return nullptr;
    return MakeRef<ByteReader>(MakeRef<Bytes>(bytes.begin(), bytes.end()));
}

System::String ByteReader::ReadLine(const Ref<Bytes>& buffer, int32_t start, int32_t count) {
    if (buffer == nullptr)
        return System::String::Empty();
    const int32_t length = buffer->Length();
    start = std::clamp(start, 0, length);
    count = std::clamp(count, 0, length - start);
    return System::String::FromUTF8(reinterpret_cast<const char*>(buffer->Data()) + start, size_t(count));
}

System::String ByteReader::ReadLine(bool skipEmptyLines) {
    if (mBuffer == nullptr)
        return nullptr;
    const int32_t length = mBuffer->Length();
    const uint8_t* bytes = mBuffer->Data();
    if (skipEmptyLines)
        while (mOffset < length && bytes[mOffset] < 32)
            ++mOffset;
    if (mOffset >= length) {
        mOffset = length;
        return nullptr;
    }
    int32_t end = mOffset;
    while (end < length && bytes[end] != '\n' && bytes[end] != '\r')
        ++end;
    System::String line = ReadLine(mBuffer, mOffset, end - mOffset);
    mOffset = end + 1;
    return line;
}

Ref<ByteReader::StringDictionary> ByteReader::ReadDictionary() {
    Ref<StringDictionary> dictionary = MakeRef<StringDictionary>();
    while (canRead()) {
        const System::String line = ReadLine(true);
        if (line.IsNull())
            break;
        if (line.StartsWith(System::String(u"//")))
            continue;
        // Split at the first '=' into two non-empty parts ("a=b=c" keeps "b=c"; "a=" and "=b" are no entries).
        const int32_t split = line.IndexOf(u'=');
        if (split <= 0 || split + 1 >= line.Length())
            continue;
        const System::String key = line.Substring(0, split).Trim();
        const System::String value = Unescape(line.Substring(split + 1).Trim());
        dictionary->set_Item(key, value);
    }
    return dictionary;
}

BetterList<System::String>* ByteReader::ReadCSV() {
    mTemp.Clear();
    System::String line;
    bool quoted = false;
    size_t fieldStart = 0;
    while (canRead()) {
        if (!quoted) {
            line = ReadLine(true);
            if (line.IsNull())
                return nullptr;
            line = Unescape(line);
            fieldStart = 0;
        } else {
            const System::String next = ReadLine(false);
            if (next.IsNull())
                return nullptr; // the text ends inside a quoted field: the row read so far is lost
            line = line + NewLine() + Unescape(next);
        }
        const std::u16string_view text = line.View();
        const size_t length = text.size();
        for (size_t i = fieldStart; i < length; ++i) {
            const char16_t ch = text[i];
            if (ch == u',') {
                if (!quoted) {
                    mTemp.Add(System::String(text.substr(fieldStart, i - fieldStart)));
                    fieldStart = i + 1;
                }
            } else if (ch == u'"') {
                if (!quoted) {
                    fieldStart = i + 1;
                    quoted = true;
                } else if (i + 1 == length) {
                    mTemp.Add(QuotedField(text, fieldStart, i));
                    return &mTemp;
                } else if (text[i + 1] == u'"') {
                    ++i;
                } else if (text[i + 1] == u',') {
                    mTemp.Add(QuotedField(text, fieldStart, i));
                    quoted = false;
                    ++i;
                    fieldStart = i + 1;
                } else {
                    // Text after a closing quote stays in its field: the field still starts after the opening
                    // quote and runs, as written, to the next comma or the line's end ("b"c gives b"c).
                    quoted = false;
                }
            }
        }
        // An open quoted field goes on with the next line, also when it opened at this line's very end.
        if (quoted)
            continue;
        if (fieldStart < length)
            mTemp.Add(System::String(text.substr(fieldStart)));
        return &mTemp;
    }
    return nullptr;
}

TAVRO_REGISTER_SCRIPT_CLASS(ByteReader, "", "Tovrin1.dll") {}
