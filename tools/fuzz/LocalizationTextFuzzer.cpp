// libFuzzer target: the UI kit's text tables read from outside bytes. The first byte picks the reader:
//   0  ByteReader's key=value dictionary (a single-language table), then its lines;
//   1  ByteReader's CSV rows, row by row;
//   2  Localization::LoadCSV (the early table and the bundle's table), then lookups of the keys its rows name, in
//      every language its header names.
// Every failure must be a refusal or a logged line; nothing may crash, hang or read out of bounds.
// Built by scripts/fuzz.sh (see docs/fuzzing.md).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/uikit/BetterList.h"
#include "game/uikit/ByteReader.h"
#include "game/uikit/Localization.h"
#include "platform/runtime/Exception.h"
#include "tools/fuzz/FuzzEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzEngine();
    if (size < 1)
        return 0;
    const uint8_t mode = data[0] % 3;
    auto bytes = MakeRef<ByteReader::Bytes>(data + 1, data + size);
    try {
        if (mode == 0) {
            ByteReader reader(bytes);
            Ref<ByteReader::StringDictionary> table = reader.ReadDictionary();
            ByteReader lines(bytes);
            while (lines.canRead() && !lines.ReadLine(false).IsNull()) {
            }
        } else if (mode == 1) {
            ByteReader reader(bytes);
            for (int rows = 0; rows < 100000 && reader.ReadCSV() != nullptr; ++rows) {
            }
        } else {
            Localization::Clear();
            if (Localization::LoadCSV(bytes)) {
                // The keys the table holds, asked in each of its languages.
                std::vector<System::String> keys;
                ByteReader reader(bytes);
                for (BetterList<System::String>* row; keys.size() < 64 && (row = reader.ReadCSV()) != nullptr;)
                    if (row->size > 0)
                        keys.push_back((*row)[0]);
                Ref<Localization::Row> languages = Localization::knownLanguages();
                for (int32_t l = 0; languages != nullptr && l < languages->Length() && l < 8; ++l) {
                    Localization::set_language((*languages)[l]);
                    for (const System::String& key : keys)
                        if (Localization::Exists(key))
                            Localization::Get(key);
                }
            }
            Localization::Clear();
        }
    } catch (const System::Exception&) {
    }
    return 0;
}
