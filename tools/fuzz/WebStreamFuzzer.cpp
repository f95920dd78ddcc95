// libFuzzer target: a downloaded web stream read the way the engine reads it: the header parser, the file streams
// (raw LZMA1 or plain, fed in pieces of a size the first input byte picks), the directory with its name and overlap
// checks, the CRC and the length check; the directory parser alone over the same bytes; and the download cache's
// entry information parser over them as text.
// Built by scripts/fuzz.sh (see docs/fuzzing.md).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/bundles/CachingManager.h"
#include "engine/bundles/WebStreamFormat.h"
#include "engine/bundles/WebStreamWriter.h"
#include "tools/fuzz/FuzzEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzEngine();
    if (size == 0)
        return 0;
    const size_t pieces[] = {1, 13, 4096, 131072, 1 << 20};
    const size_t piece = pieces[data[0] % 5];
    // Under the sanitizers every byte the decoder reserves is mapped: a small ceiling keeps each input cheap while
    // every announced size still goes through the same checks.
    SetWebStreamSizeLimit(16u << 20);
    WebStreamHeader header;
    std::vector<WebStreamFile> files;
    std::string error;
    if (ReadWebStream(data + 1, size - 1, 0, header, files, error, piece)) {
        // What was read writes back and reads again to the same files.
        std::vector<uint8_t> again;
        if (WriteWebStream(files, WebStreamWriteOptions(), again)) {
            std::vector<WebStreamFile> reread;
            if (!ReadWebStream(again.data(), again.size(), ComputeWebStreamFilesCrc(files), header, reread, error) ||
                reread.size() != files.size())
                __builtin_trap();
        }
    }
    std::vector<WebStreamDirectoryEntry> entries;
    ParseWebStreamDirectory(data, size, 0, entries);
    CacheEntryInfo info;
    ParseCacheEntryInfo(std::string(reinterpret_cast<const char*>(data), size), true, info);
    return 0;
}
