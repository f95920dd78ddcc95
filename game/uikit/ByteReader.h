#pragma once

// The UI kit's reader of text assets: a byte buffer read line by line as UTF-8, with the two table forms the kit
// loads: key=value dictionaries (a single-language table) and CSV rows (the localisation table, Localization.h).
//
// ReadLine(true) skips every byte below 32 before a line, so empty lines and a line's leading tabs go; a CR LF pair
// ends the line at the CR and leaves the LF, which the next skipping read drops and a non-skipping read returns as
// an empty line. "\n" written as backslash and n inside a value becomes a line feed.
//
// CSV rows: fields are separated by commas and not trimmed; a field may be quoted, and then holds commas, doubled
// quotes (one quote each) and line feeds, the file's own included (the row continues on the next lines). A comma at
// the very end adds no empty field. Text after a closing quote stays in its field, which then runs as written from
// after the opening quote to the next comma (a,"b"c,d gives a | b"c | d). A text that ends inside a quoted field
// loses its last row (ReadCSV answers null there, as at the end).
//
// ReadCSV fills one list shared by every reader: the row it returns is valid until the next ReadCSV of any reader.
// Main thread only.

#include "game/uikit/BetterList.h"
#include "engine/script/Obj.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Dictionary.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/ScriptTraits.h"
#include "platform/runtime/String.h"

#include <cstdint>

namespace TavroEngine {
class TextAsset;
} // namespace TavroEngine

class ByteReader : public System::Object {
    TAVRO_SCRIPT_CLASS(ByteReader, System::Object)
public:
    using Bytes = System::Array<uint8_t>;
    using StringDictionary = System::Collections::Generic::Dictionary<System::String, System::String>;

    ByteReader() = default;
    explicit ByteReader(Ref<Bytes> bytes) : mBuffer(std::move(bytes)) {}
    // The asset's bytes; a missing asset gives a reader that cannot read.
    explicit ByteReader(const Obj<TavroEngine::TextAsset>& asset);

    // The whole file at `path`; null when it cannot be opened or read.
    static Ref<ByteReader> Open(const System::String& path);

    bool canRead() const { return mBuffer != nullptr && mOffset < mBuffer->Length(); }

    // `count` bytes from `start`, decoded as UTF-8 (the range is clamped to the buffer).
    static System::String ReadLine(const Ref<Bytes>& buffer, int32_t start, int32_t count);
    // The next line, or null at the end.
    System::String ReadLine() { return ReadLine(true); }
    System::String ReadLine(bool skipEmptyLines);

    // Every remaining "key = value" line (trimmed; "//" lines are comments; a later key wins).
    Ref<StringDictionary> ReadDictionary();

    // The fields of the next row, or null at the end of the text.
    BetterList<System::String>* ReadCSV();

private:
    Ref<Bytes> mBuffer;
    int32_t mOffset = 0;
    static inline BetterList<System::String> mTemp;
};
