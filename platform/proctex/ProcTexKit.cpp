/*
 * Links text descriptions of procedural textures into a text binary, then renders that binary to
 * RGBA8 images on the CPU. A linker handle gathers parsed assemblies, constants, shuffled outputs
 * and a selection, and linking writes them as lines under a "proctexbin 1" header. A render handle
 * parses those lines, takes live input values and pictures, samples the generators for each pixel
 * and filters the mip levels. Assemblies must be pushed before their UIDs can be shuffled, fixed
 * or selected, since those calls look them up. The handles have no lock; only the shared table of
 * planned failures does.
 */
#include "platform/proctex/ProcTexKit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Sizes are powers of two: 4 means 16 x 16 pixels, and the limit of 11 means 2048 x 2048.
constexpr int kKitDefaultLog2Size = 4;
constexpr int kKitMaxLog2Size = 11;

// An input as its assembly declares it. UID 0 is refused when parsing, which leaves 0 free to mean
// "none" elsewhere.
struct KitInput {
    uint32_t uid = 0;
    std::string name;
    std::string kind; // float1..float4, int1..int4, image
};

// One source of pixels. The order of `inputs` matters, because KitSample reads them by position: a
// checker takes its cell count from the first and its colour from the second.
struct KitGenerator {
    uint32_t uid = 0;
    int channelType = 0;
    std::string kind;
    std::vector<uint32_t> inputs;
    // The "$outputsize" input of the generator's own assembly (0: none): graphs linked together keep their sizes.
    uint32_t sizeInput = 0;
};

// An output whose four channels are each picked from a generator. Plain outputs are wrapped in
// this form too when linked, so rendering handles one kind of output.
struct KitShuffled {
    uint32_t uid = 0;
    uint32_t format = 0;
    int32_t mips = 0;
    ProcTexShuffleRecord record{};
};

// Guards g_KitFaults, which KitFailNext fills and TakeKitFault empties.
std::mutex g_KitFaultMutex;
std::map<std::string, int> g_KitFaults;

// A planned fault strikes once: it is erased as it is returned. Callers check their arguments
// first, so a call with bad arguments does not use it up.
int TakeKitFault(const char* operation) {
    std::lock_guard<std::mutex> lock(g_KitFaultMutex);
    auto it = g_KitFaults.find(operation);
    if (it == g_KitFaults.end())
        return kProcTexOK;
    const int code = it->second;
    g_KitFaults.erase(it);
    return code;
}

// "int3" gives 3 components and integer true; "float5" and "int" are refused. On false the two
// results are left untouched.
bool ParseKind(const std::string& kind, uint32_t& components, bool& integer) {
    if (kind == "image") { // no numeric components: the value is a picture (KitSetInputImage)
        components = 0;
        integer = false;
        return true;
    }
    if (kind.size() != 6 && kind.size() != 4)
        return false;
    // rfind with position 0 looks for the word at the very start only, so together with the length
    // it leaves exactly one character for the digit.
    const bool isFloat = kind.rfind("float", 0) == 0 && kind.size() == 6;
    const bool isInt = kind.rfind("int", 0) == 0 && kind.size() == 4;
    if (!isFloat && !isInt)
        return false;
    const char digit = kind.back();
    if (digit < '1' || digit > '4')
        return false;
    components = uint32_t(digit - '0');
    integer = isInt;
    return true;
}

// Keep this list in step with KitSample, which treats a kind it does not recognise as noise.
bool IsKnownGenerator(const std::string& kind) {
    return kind == "solid" || kind == "checker" || kind == "gradient" || kind == "noise" || kind == "image";
}

} // namespace

// Holds no state; substanceHandleInit merely requires that one is passed.
struct ProcTexContext {
    int unused = 0;
};

// Handles keep a plain pointer to their linker and read the callback on each push, so the linker
// must still exist then.
struct ProcTexLinker {
    ProcTexUIDCallback callback = nullptr;
};

// Everything gathered for one link. It owns its lists and the linked text, but not the linker.
struct ProcTexLinkerHandle {
    ProcTexLinker* linker = nullptr;
    std::vector<KitInput> inputs;
    std::vector<KitGenerator> outputs;
    std::vector<KitShuffled> shuffled;
    std::map<uint32_t, std::array<int32_t, 4>> constants;
    std::vector<uint32_t> selection;
    std::string linked;

    // Inputs, generators and shuffled outputs share one range of numbers, so a UID taken by one
    // kind is taken for the others as well.
    bool UsesUID(uint32_t uid) const {
        for (const KitInput& input : inputs)
            if (input.uid == uid)
                return true;
        for (const KitGenerator& output : outputs)
            if (output.uid == uid)
                return true;
        for (const KitShuffled& output : shuffled)
            if (output.uid == uid)
                return true;
        return false;
    }
    // One above the highest UID in use: 3 and 7 give 8, and an empty handle gives 1.
    uint32_t NextUID() const {
        uint32_t highest = 0;
        for (const KitInput& input : inputs)
            highest = std::max(highest, input.uid);
        for (const KitGenerator& output : outputs)
            highest = std::max(highest, output.uid);
        for (const KitShuffled& output : shuffled)
            highest = std::max(highest, output.uid);
        return highest + 1;
    }
    // The result points into a vector, so it is good only until the next push of an assembly.
    const KitGenerator* FindGenerator(uint32_t uid) const {
        for (const KitGenerator& output : outputs)
            if (output.uid == uid)
                return &output;
        return nullptr;
    }
    const KitShuffled* FindShuffled(uint32_t uid) const {
        for (const KitShuffled& output : shuffled)
            if (output.uid == uid)
                return &output;
        return nullptr;
    }
};

// The state for rendering, built from the binary alone: it keeps no link to the linker handle,
// which may be released once the binary has been parsed.
struct ProcTexHandle {
    struct Input {
        KitInput declaration;
        uint32_t components = 1;
        bool integer = false;
        // Kept as floats for integer inputs too; rendering truncates where it needs a whole
        // number.
        float values[4] = {0, 0, 0, 0};
        // An image input's picture: RGBA8 rows from the top, empty while none was given.
        std::vector<uint8_t> image;
        uint32_t imageWidth = 0, imageHeight = 0;
    };
    std::vector<Input> inputs;
    // Key 0 is special: it holds a second copy of a constant "$outputsize", whose own UID the
    // renderer does not know.
    std::map<uint32_t, std::array<float, 4>> constants; // by input UID
    std::vector<KitGenerator> generators;
    std::vector<KitShuffled> outputs;
};

int KitCreateContext(ProcTexContext** outContext) {
    if (outContext == nullptr)
        return kProcTexBadArgument;
    if (const int fault = TakeKitFault("KitCreateContext"))
        return fault;
    *outContext = new ProcTexContext();
    return kProcTexOK;
}

void KitReleaseContext(ProcTexContext* context) {
    delete context;
}

// The two unnamed numbers are accepted and ignored. The result is cleared before the fault check,
// so a planned failure leaves null behind.
int KitCreateLinker(ProcTexLinker** outLinker, uint32_t, uint32_t) {
    if (outLinker == nullptr)
        return kProcTexBadArgument;
    *outLinker = nullptr;
    if (const int fault = TakeKitFault("KitCreateLinker"))
        return fault;
    *outLinker = new ProcTexLinker();
    return kProcTexOK;
}

// Set the callback before pushing assemblies: it is told of renumbered UIDs during the push, not
// afterwards. A null callback turns the reports off.
int KitSetLinkerCallback(ProcTexLinker* linker, int slot, ProcTexUIDCallback callback) {
    if (linker == nullptr || slot != 4)
        return kProcTexBadArgument;
    if (const int fault = TakeKitFault("KitSetLinkerCallback"))
        return fault;
    linker->callback = callback;
    return kProcTexOK;
}

int KitCreateLinkerHandle(ProcTexLinkerHandle** outHandle, ProcTexLinker* linker) {
    if (outHandle == nullptr || linker == nullptr)
        return kProcTexBadArgument;
    *outHandle = nullptr;
    if (const int fault = TakeKitFault("KitCreateLinkerHandle"))
        return fault;
    *outHandle = new ProcTexLinkerHandle();
    (*outHandle)->linker = linker;
    return kProcTexOK;
}

// Parses into local lists and adds them to the handle at the end, so a rejected package leaves the
// handle as it was. In between, UIDs that clash with earlier assemblies are renumbered.
int substanceLinkerHandlePushAssemblyMemory(ProcTexLinkerHandle* handle, const void* bytes, uint32_t byteCount) {
    if (handle == nullptr || (bytes == nullptr && byteCount != 0))
        return kProcTexBadArgument;
    if (const int fault = TakeKitFault("substanceLinkerHandlePushAssemblyMemory"))
        return fault;
    // The bytes are copied, so the caller's buffer is not needed after the call.
    std::istringstream text(std::string(static_cast<const char*>(bytes), byteCount));
    std::string line;
    bool header = false;
    std::vector<KitInput> inputs;
    std::vector<KitGenerator> outputs;
    // The UIDs of this assembly, shared by inputs and outputs; a repeat within it is an error
    // rather than something to renumber.
    std::set<uint32_t> seen;
    while (std::getline(text, line)) {
        const size_t hash = line.find('#');
        if (hash != std::string::npos)
            line.resize(hash);
        std::istringstream words(line);
        std::string word;
        if (!(words >> word))
            continue;
        // The first line with content must be "proctex 1"; blank lines and comments may come
        // before it.
        if (!header) {
            int version = 0;
            if (word != "proctex" || !(words >> version) || version != 1)
                return kProcTexBadPackage;
            header = true;
            continue;
        }
        if (word == "input") {
            KitInput input;
            uint32_t components = 0;
            bool integer = false;
            // Accepts a line such as "input 5 tint float4". The insert comes last, so a UID is
            // recorded only once the rest of the line has proved valid.
            if (!(words >> input.uid >> input.name >> input.kind) || input.uid == 0 ||
                !ParseKind(input.kind, components, integer) || !seen.insert(input.uid).second)
                return kProcTexBadPackage;
            inputs.push_back(input);
        } else if (word == "output") {
            KitGenerator output;
            if (!(words >> output.uid >> output.channelType >> output.kind) || output.uid == 0 ||
                !IsKnownGenerator(output.kind) || !seen.insert(output.uid).second)
                return kProcTexBadPackage;
            uint32_t input = 0;
            // Reads input UIDs until the line ends or a word is not a number.
            while (words >> input)
                output.inputs.push_back(input);
            outputs.push_back(output);
        } else {
            return kProcTexBadPackage;
        }
    }
    if (!header)
        return kProcTexBadPackage;
    // Checked after the whole text is read, so an output may name an input declared below it. Only
    // inputs of the same assembly count, because UIDs of other assemblies may change meaning by
    // renumbering.
    for (const KitGenerator& output : outputs)
        for (uint32_t input : output.inputs)
            if (std::none_of(inputs.begin(), inputs.end(), [&](const KitInput& i) { return i.uid == input; }))
                return kProcTexBadPackage;

    // Clashing UIDs get fresh ones, reported to the linker's callback, in declaration order (inputs first).
    const ProcTexUIDCallback callback = handle->linker != nullptr ? handle->linker->callback : nullptr;
    for (KitInput& input : inputs) {
        if (!handle->UsesUID(input.uid))
            continue;
        const uint32_t old = input.uid;
        // The new UID must be free both in the handle and in this assembly. If the handle's
        // highest is 5 and the assembly uses 3 and 9, a clashing 3 becomes max(6, 10) = 10. `seen`
        // is sorted, so its last element is the highest.
        input.uid = std::max(handle->NextUID(), *seen.rbegin() + 1);
        seen.insert(input.uid);
        // References inside the assembly follow the new number. As it is unused so far, this
        // cannot merge two different inputs.
        for (KitGenerator& output : outputs)
            std::replace(output.inputs.begin(), output.inputs.end(), old, input.uid);
        // The second argument tells the callback what was renumbered: 1 for an input, 0 for an
        // output. The handle does not yet contain the new entries at this point.
        if (callback != nullptr)
            callback(handle, 1, old, input.uid);
    }
    for (KitGenerator& output : outputs) {
        if (!handle->UsesUID(output.uid))
            continue;
        const uint32_t old = output.uid;
        output.uid = std::max(handle->NextUID(), *seen.rbegin() + 1);
        seen.insert(output.uid);
        if (callback != nullptr)
            callback(handle, 0, old, output.uid);
    }
    // Runs after the renumbering, so that the stored UID is the final one.
    for (const KitInput& input : inputs)
        if (input.name == "$outputsize")
            for (KitGenerator& output : outputs)
                output.sizeInput = input.uid;
    handle->inputs.insert(handle->inputs.end(), inputs.begin(), inputs.end());
    handle->outputs.insert(handle->outputs.end(), outputs.begin(), outputs.end());
    return kProcTexOK;
}

// Adds a new output whose channels come from generators already pushed, and hands back its UID.
// Nothing is stored until the format and all entries have been checked.
int KitShuffleOutput(ProcTexLinkerHandle* handle, uint32_t* outNewUID, uint32_t pixelFormat, int32_t mipCount,
                     uint32_t, const ProcTexShuffleRecord* record) {
    if (handle == nullptr || outNewUID == nullptr || record == nullptr || mipCount < 0)
        return kProcTexBadArgument;
    if (const int fault = TakeKitFault("KitShuffleOutput"))
        return fault;
    if (pixelFormat != 0)
        return kProcTexUnsupportedFormat;
    // Sources must be generators; the UID of another shuffled output is refused. Channels run from
    // 0 to 3, as they index the four bytes of a sample.
    for (const ProcTexShuffleEntry& entry : record->entries)
        if (handle->FindGenerator(entry.outputUID) == nullptr || entry.channel > 3)
            return kProcTexUnknownUID;
    KitShuffled shuffled;
    // Later pushes see this UID through UsesUID and move out of its way.
    shuffled.uid = handle->NextUID();
    shuffled.format = pixelFormat;
    shuffled.mips = mipCount;
    shuffled.record = *record;
    handle->shuffled.push_back(shuffled);
    *outNewUID = shuffled.uid;
    return kProcTexOK;
}

// Fixes an input at link time; setting it again replaces the values. Linking then writes it as
// "const", so the render handle does not list it among the inputs that can be changed.
int KitSetConstantInput(ProcTexLinkerHandle* handle, uint32_t inputUID, const int32_t values[4]) {
    if (handle == nullptr || values == nullptr)
        return kProcTexBadArgument;
    if (const int fault = TakeKitFault("KitSetConstantInput"))
        return fault;
    if (std::none_of(handle->inputs.begin(), handle->inputs.end(),
                     [&](const KitInput& input) { return input.uid == inputUID; }))
        return kProcTexUnknownUID;
    handle->constants[inputUID] = {values[0], values[1], values[2], values[3]};
    return kProcTexOK;
}

// Mode 1 adds one output, and mode 2 with UID 0 clears the selection; other combinations are
// refused. Selection order becomes the order of the linked outputs, and a repeated UID is ignored.
int substanceLinkerHandleSelectOutputs(ProcTexLinkerHandle* handle, int mode, uint32_t outputUID) {
    if (handle == nullptr)
        return kProcTexBadArgument;
    if (const int fault = TakeKitFault("substanceLinkerHandleSelectOutputs"))
        return fault;
    if (mode == 2 && outputUID == 0) {
        handle->selection.clear();
        return kProcTexOK;
    }
    if (mode != 1)
        return kProcTexBadArgument;
    if (handle->FindShuffled(outputUID) == nullptr && handle->FindGenerator(outputUID) == nullptr)
        return kProcTexUnknownUID;
    if (std::find(handle->selection.begin(), handle->selection.end(), outputUID) == handle->selection.end())
        handle->selection.push_back(outputUID);
    return kProcTexOK;
}

// Writes the binary from what the handle holds. The returned pointer belongs to the handle and
// lasts until its next link or its release.
int substanceLinkerHandleLink(ProcTexLinkerHandle* handle, const uint8_t** outData, uint32_t* outByteCount) {
    if (handle == nullptr || outData == nullptr || outByteCount == nullptr)
        return kProcTexBadArgument;
    if (const int fault = TakeKitFault("substanceLinkerHandleLink"))
        return fault;
    // Without a selection every plain output of the pushed assemblies is linked as it is.
    std::vector<uint32_t> selection = handle->selection;
    if (selection.empty())
        for (const KitGenerator& generator : handle->outputs)
            selection.push_back(generator.uid);
    if (selection.empty())
        return kProcTexNothingSelected;
    std::ostringstream out;
    out << "proctexbin 1\n";
    // A constant loses its kind here, because rendering needs only its four numbers.
    for (const KitInput& input : handle->inputs) {
        auto constant = handle->constants.find(input.uid);
        if (constant != handle->constants.end())
            out << "const " << input.uid << ' ' << input.name << ' ' << constant->second[0] << ' '
                << constant->second[1] << ' ' << constant->second[2] << ' ' << constant->second[3] << '\n';
        else
            out << "input " << input.uid << ' ' << input.name << ' ' << input.kind << '\n';
    }
    // Generators are written whether selected or not. Each "size" line follows its "gen" line,
    // since the parser applies a size only to generators it has already read.
    for (const KitGenerator& generator : handle->outputs) {
        out << "gen " << generator.uid << ' ' << generator.kind;
        for (uint32_t input : generator.inputs)
            out << ' ' << input;
        out << '\n';
        if (generator.sizeInput != 0)
            out << "size " << generator.uid << ' ' << generator.sizeInput << '\n';
    }
    // Selecting a plain output selects the shuffled outputs made from it (or the output itself when it has none).
    std::vector<KitShuffled> linkedOutputs;
    // The same shuffled output can be reached through several of its sources, or several times
    // through one, but must be linked once.
    auto addOutput = [&](const KitShuffled& output) {
        for (const KitShuffled& existing : linkedOutputs)
            if (existing.uid == output.uid)
                return;
        linkedOutputs.push_back(output);
    };
    // If output 3 is shuffled from generators 1 and 2, selecting 1 and 2 links 3 once and neither
    // generator by itself.
    for (uint32_t uid : selection) {
        if (const KitShuffled* shuffled = handle->FindShuffled(uid)) {
            addOutput(*shuffled);
            continue;
        }
        bool derived = false;
        for (const KitShuffled& shuffled : handle->shuffled)
            for (const ProcTexShuffleEntry& entry : shuffled.record.entries)
                if (entry.outputUID == uid) {
                    addOutput(shuffled);
                    derived = true;
                }
        if (derived)
            continue;
        // A plain output linked as it is: its own four channels.
        KitShuffled plain;
        plain.uid = uid;
        // Channel c takes channel c with scale 1 and constant 0, so the generator's pixels pass
        // through unchanged.
        for (uint32_t c = 0; c < 4; ++c)
            plain.record.entries[c] = ProcTexShuffleEntry{uid, c, 1.0f, 0.0f};
        addOutput(plain);
    }
    for (const KitShuffled& output : linkedOutputs) {
        out << "out " << output.uid << ' ' << output.mips << ' ' << output.record.mode;
        for (const ProcTexShuffleEntry& entry : output.record.entries)
            out << ' ' << entry.outputUID << ' ' << entry.channel << ' ' << entry.scale << ' ' << entry.constant;
        out << '\n';
    }
    // The text has to live in the handle: a pointer into a local string would dangle on return.
    handle->linked = out.str();
    *outData = reinterpret_cast<const uint8_t*>(handle->linked.c_str());
    *outByteCount = uint32_t(handle->linked.size() + 1); // the NUL is part of the binary
    return kProcTexOK;
}

void KitReleaseLinkerHandle(ProcTexLinkerHandle* handle) {
    delete handle;
}

void KitReleaseLinker(ProcTexLinker* linker) {
    delete linker;
}

// Parses a linked binary into a new handle that the caller owns. On failure *outHandle is null and
// the partly filled handle is deleted.
int substanceHandleInit(ProcTexHandle** outHandle, ProcTexContext* context, const uint8_t* data, uint32_t byteCount,
                        uint32_t) {
    if (outHandle == nullptr || context == nullptr || data == nullptr)
        return kProcTexBadArgument;
    *outHandle = nullptr;
    if (const int fault = TakeKitFault("substanceHandleInit"))
        return fault;
    // A byte count of 0 means the data is NUL-terminated text to be measured here, not that it is
    // empty.
    const size_t length =
        byteCount == 0 ? std::strlen(reinterpret_cast<const char*>(data)) : size_t(byteCount);
    std::string binary(reinterpret_cast<const char*>(data), length);
    // Linking counts the closing NUL as part of the binary. Left in place, it would be read as one
    // more line with an unknown word, and the binary would be refused.
    if (!binary.empty() && binary.back() == '\0')
        binary.pop_back();
    std::istringstream text(binary);
    std::string line;
    if (!std::getline(text, line) || line != "proctexbin 1")
        return kProcTexBadBinary;
    auto* handle = new ProcTexHandle();
    bool ok = true;
    while (ok && std::getline(text, line)) {
        std::istringstream words(line);
        std::string word;
        if (!(words >> word))
            continue;
        if (word == "input") {
            ProcTexHandle::Input input;
            ok = bool(words >> input.declaration.uid >> input.declaration.name >> input.declaration.kind) &&
                 ParseKind(input.declaration.kind, input.components, input.integer);
            // A live size input starts at 4, so an untouched handle renders 16 x 16 instead of the
            // single pixel that zeros would give.
            if (input.declaration.name == "$outputsize")
                input.values[0] = input.values[1] = float(kKitDefaultLog2Size);
            handle->inputs.push_back(input);
        } else if (word == "const") {
            uint32_t uid = 0;
            std::string name;
            std::array<float, 4> values{};
            ok = bool(words >> uid >> name >> values[0] >> values[1] >> values[2] >> values[3]);
            handle->constants[uid] = values;
            if (name == "$outputsize") // kept by name too, so that rendering finds the size
                handle->constants[0] = values;
        } else if (word == "gen") {
            KitGenerator generator;
            ok = bool(words >> generator.uid >> generator.kind) && IsKnownGenerator(generator.kind);
            uint32_t input = 0;
            while (words >> input)
                generator.inputs.push_back(input);
            handle->generators.push_back(generator);
        } else if (word == "size") {
            uint32_t generatorUID = 0;
            uint32_t inputUID = 0;
            ok = bool(words >> generatorUID >> inputUID);
            // Matches only generators read so far, which is why the linker writes "gen" first.
            for (KitGenerator& generator : handle->generators)
                if (generator.uid == generatorUID)
                    generator.sizeInput = inputUID;
        } else if (word == "out") {
            KitShuffled output;
            ok = bool(words >> output.uid >> output.mips >> output.record.mode);
            // Once a read fails, `ok` stays false and the remaining entries are not read.
            for (ProcTexShuffleEntry& entry : output.record.entries)
                ok = ok && bool(words >> entry.outputUID >> entry.channel >> entry.scale >> entry.constant) &&
                     entry.channel <= 3;
            // A binary is data: a negative mip count or a channel past alpha would index outside the image.
            ok = ok && output.mips >= 0;
            handle->outputs.push_back(output);
        } else {
            ok = false;
        }
    }
    // A binary without outputs is refused as well, since there would be nothing to render.
    if (!ok || handle->outputs.empty()) {
        delete handle;
        return kProcTexBadBinary;
    }
    *outHandle = handle;
    return kProcTexOK;
}

// The name points into the handle, so it must not be used after KitReleaseHandle. Constants are
// not listed; indices run over the live inputs in the order of the binary.
int KitGetInputDesc(ProcTexHandle* handle, uint32_t index, ProcTexInputDesc* outDesc) {
    if (handle == nullptr || outDesc == nullptr)
        return kProcTexBadArgument;
    if (index >= handle->inputs.size())
        return kProcTexNoSuchInput;
    const ProcTexHandle::Input& input = handle->inputs[index];
    outDesc->uid = input.declaration.uid;
    outDesc->componentCount = input.components;
    outDesc->isInteger = input.integer;
    outDesc->name = input.declaration.name.c_str();
    return kProcTexOK;
}

// Four values are read even when the input has fewer components, so the array must be full size.
int KitSetInputValue(ProcTexHandle* handle, uint32_t index, const float values[4]) {
    if (handle == nullptr || values == nullptr)
        return kProcTexBadArgument;
    if (index >= handle->inputs.size())
        return kProcTexNoSuchInput;
    std::copy(values, values + 4, handle->inputs[index].values);
    return kProcTexOK;
}

// Gives an image input its picture, replacing an earlier one. A size of 0 x 0 removes it, and the
// generator returns to opaque black.
int KitSetInputImage(ProcTexHandle* handle, uint32_t index, const uint8_t* rgba, uint32_t width, uint32_t height) {
    if (handle == nullptr || (rgba == nullptr && width * height != 0))
        return kProcTexBadArgument;
    if (index >= handle->inputs.size())
        return kProcTexNoSuchInput;
    ProcTexHandle::Input& input = handle->inputs[index];
    // Sides beyond the kit's largest output are refused rather than held (the caller's pixels are data).
    if (input.declaration.kind != "image" || width > (1u << kKitMaxLog2Size) || height > (1u << kKitMaxLog2Size) ||
        (width == 0) != (height == 0))
        return kProcTexBadArgument;
    // Four bytes per pixel with no padding between rows: a 2 x 3 picture takes 24 bytes. The
    // pixels are copied, so the caller keeps ownership of its own.
    input.image.assign(rgba, rgba + size_t(width) * size_t(height) * 4);
    input.imageWidth = width;
    input.imageHeight = height;
    return kProcTexOK;
}

namespace {

// Input values are caller data: clamped before they become integers (NaN gives 0).
int32_t KitInteger(float value) {
    // NaN is the one value that differs from itself.
    if (!(value == value))
        return 0;
    // The limit of 1e9 fits in an int32_t, so the conversion is defined; it drops the fraction,
    // turning 2.9 into 2.
    return int32_t(std::clamp(value, -1.0e9f, 1.0e9f));
}

// The value of an input by UID: a live input's value, else a constant's, else zeros.
std::array<float, 4> KitInputValue(const ProcTexHandle& handle, uint32_t uid) {
    for (const ProcTexHandle::Input& input : handle.inputs)
        if (input.declaration.uid == uid)
            return {input.values[0], input.values[1], input.values[2], input.values[3]};
    auto constant = handle.constants.find(uid);
    if (constant != handle.constants.end())
        return constant->second;
    return {0, 0, 0, 0};
}

// The size for outputs whose generators name no size input. A live "$outputsize" wins over the
// constant kept under key 0, and without either the default stands.
int KitOutputLog2Size(const ProcTexHandle& handle) {
    float value = float(kKitDefaultLog2Size);
    bool found = false;
    for (const ProcTexHandle::Input& input : handle.inputs)
        if (input.declaration.name == "$outputsize") {
            value = input.values[0];
            found = true;
        }
    if (!found) {
        auto constant = handle.constants.find(0);
        if (constant != handle.constants.end())
            value = constant->second[0];
    }
    // Out-of-range requests are pulled in: 20 becomes 11 and -3 becomes 0, a single pixel.
    return std::clamp(KitInteger(value), 0, kKitMaxLog2Size);
}

uint8_t KitByte(float unit) {
    if (!(unit == unit))
        return 0;
    // Adding a half rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128.
    return uint8_t(std::clamp(unit, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// One generator's RGBA at (x, y) of a size x size image.
std::array<uint8_t, 4> KitSample(const ProcTexHandle& handle, const KitGenerator& generator, int x, int y, int size) {
    // A generator that lists too few inputs reads zeros for the rest, so a "solid" without a
    // colour is transparent black.
    auto input = [&](size_t i) {
        return i < generator.inputs.size() ? KitInputValue(handle, generator.inputs[i])
                                           : std::array<float, 4>{0, 0, 0, 0};
    };
    if (generator.kind == "solid") {
        const std::array<float, 4> c = input(0);
        return {KitByte(c[0]), KitByte(c[1]), KitByte(c[2]), KitByte(c[3])};
    }
    if (generator.kind == "checker") {
        // With 4 cells across 16 pixels, each cell is 4 wide: x = 5, y = 0 falls in cell 1 + 0,
        // which is odd and therefore black. Both max calls keep the divisions away from zero,
        // including when there are more cells than pixels.
        const int cells = std::max(1, KitInteger(input(0)[0]));
        const std::array<float, 4> c = input(1);
        const int cell = std::max(1, size / cells);
        if (((x / cell) + (y / cell)) % 2 == 0)
            return {KitByte(c[0]), KitByte(c[1]), KitByte(c[2]), KitByte(c[3])};
        return {0, 0, 0, 255};
    }
    if (generator.kind == "gradient") {
        // Runs from 0 at the left to 255 at the right: at size 16, x = 5 gives 1275 / 15 = 85. A
        // single pixel is white, which avoids dividing by zero.
        const uint8_t v = size > 1 ? uint8_t((x * 255) / (size - 1)) : 255;
        return {v, v, v, 255};
    }
    if (generator.kind == "image") {
        // The image input's picture scaled to the output (nearest texel); opaque black without one. Output rows
        // run from the top, as the picture's do.
        for (const ProcTexHandle::Input& in : handle.inputs) {
            if (generator.inputs.empty() || in.declaration.uid != generator.inputs[0] || in.imageWidth == 0)
                continue;
            // A picture 4 wide on an output 16 wide maps x = 7 to 28 / 16 = 1. As x is below
            // `size`, the result stays below the picture's width.
            const size_t sx = size_t(x) * in.imageWidth / size_t(size);
            const size_t sy = size_t(y) * in.imageHeight / size_t(size);
            const uint8_t* t = in.image.data() + (sy * in.imageWidth + sx) * 4;
            return {t[0], t[1], t[2], t[3]};
        }
        return {0, 0, 0, 255};
    }
    // noise: a hash of the position and the seed.
    uint32_t h = uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u ^ uint32_t(KitInteger(input(0)[0])) * 83492791u;
    // Unsigned arithmetic wraps by definition, so the same pixel and seed give the same grey each
    // time. The position is in pixels, so a larger output adds more grain rather than enlarging
    // it.
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    const uint8_t v = uint8_t(h & 0xFF);
    return {v, v, v, 255};
}

} // namespace

namespace {

// The size of an output: that of its first source's assembly, else the handle's.
int KitOutputLog2Size(const ProcTexHandle& handle, const KitShuffled& output) {
    // Entries are tried in channel order, and the first whose generator has a size input decides.
    // An output that mixes assemblies thus takes the size of the earliest such channel.
    for (const ProcTexShuffleEntry& entry : output.record.entries)
        for (const KitGenerator& generator : handle.generators)
            if (generator.uid == entry.outputUID && generator.sizeInput != 0)
                return std::clamp(KitInteger(KitInputValue(handle, generator.sizeInput)[0]), 0, kKitMaxLog2Size);
    return KitOutputLog2Size(handle);
}

// Renders one output with its mip chain into `image`; false when its pixels cannot be allocated.
bool KitRenderOutput(const ProcTexHandle& handle, const KitShuffled& output, ProcTexImage& image) {
    const int log2Size = KitOutputLog2Size(handle, output);
    const int size = 1 << log2Size;
    const KitGenerator* sources[4] = {};
    // Sources are looked up once, before the pixel loops. A UID without a generator stays null and
    // is read as 0.
    for (int c = 0; c < 4; ++c)
        for (const KitGenerator& generator : handle.generators)
            if (generator.uid == output.record.entries[c].outputUID)
                sources[c] = &generator;
    // A requested mip count of 0 gets the full chain, reported as 0 ("not given").
    const int chain = log2Size + 1;
    // A 16 x 16 image has a chain of 5 levels: asking for 3 gives 3, asking for 9 gives 5.
    const int mips = output.mips == 0 ? chain : std::min(output.mips, chain);
    size_t bytes = 0;
    // All levels share one block, largest first: a size of 4 with its full chain needs 16 + 4 + 1
    // pixels, or 84 bytes.
    for (int m = 0; m < mips; ++m)
        bytes += size_t(std::max(size >> m, 1)) * size_t(std::max(size >> m, 1)) * 4;
    // Allocated with malloc because KitFreeImage releases it with free.
    auto* pixels = static_cast<uint8_t*>(std::malloc(bytes));
    if (pixels == nullptr)
        return false;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            uint8_t* p = pixels + (size_t(y) * size_t(size) + size_t(x)) * 4;
            for (int c = 0; c < 4; ++c) {
                const ProcTexShuffleEntry& entry = output.record.entries[c];
                const uint8_t source =
                    sources[c] != nullptr ? KitSample(handle, *sources[c], x, y, size)[entry.channel] : 0;
                // Scale and constant apply in mode 1 only. A scale of -1 with a constant of 1
                // inverts the channel: 128 becomes 127.
                p[c] = output.record.mode == 1 ? KitByte(float(source) / 255.0f * entry.scale + entry.constant)
                                               : source;
            }
        }
    // Lower levels: 2x2 box filter of the level above.
    uint8_t* above = pixels;
    for (int m = 1; m < mips; ++m) {
        const int aboveSize = std::max(size >> (m - 1), 1);
        const int levelSize = std::max(size >> m, 1);
        // Each level begins right after the one above it, so the order of the loop follows the
        // layout in memory.
        uint8_t* level = above + size_t(aboveSize) * size_t(aboveSize) * 4;
        for (int y = 0; y < levelSize; ++y)
            for (int x = 0; x < levelSize; ++x)
                for (int c = 0; c < 4; ++c) {
                    int sum = 0;
                    for (int dy = 0; dy < 2; ++dy)
                        for (int dx = 0; dx < 2; ++dx) {
                            const int sx = std::min(x * 2 + dx, aboveSize - 1);
                            const int sy = std::min(y * 2 + dy, aboveSize - 1);
                            sum += above[(size_t(sy) * size_t(aboveSize) + size_t(sx)) * 4 + size_t(c)];
                        }
                    // The average is rounded down: 255, 255, 255 and 254 sum to 1019 and give 254.
                    level[(size_t(y) * size_t(levelSize) + size_t(x)) * 4 + size_t(c)] = uint8_t(sum / 4);
                }
        above = level;
    }
    // The image is filled in last, so a failed allocation leaves the caller's entry untouched. The
    // largest side, 2048, fits the 16-bit width and height.
    image.outputUID = output.uid;
    image.pixels = pixels;
    image.byteCount = uint32_t(bytes);
    image.width = uint16_t(size);
    image.height = uint16_t(size);
    image.mipCount = uint8_t(output.mips == 0 ? 0 : mips);
    return true;
}

} // namespace

// Renders outputs in the order of the binary, up to `capacity`; a smaller capacity is not an
// error. It is all or nothing: if one output fails, those already rendered are freed and the count
// stays 0.
int KitRenderOutputs(ProcTexHandle* handle, ProcTexImage* outImages, uint32_t capacity, uint32_t* outCount) {
    if (handle == nullptr || outCount == nullptr || (outImages == nullptr && capacity != 0))
        return kProcTexBadArgument;
    *outCount = 0;
    if (const int fault = TakeKitFault("KitRenderOutputs"))
        return fault;
    const uint32_t count = std::min<uint32_t>(capacity, uint32_t(handle->outputs.size()));
    for (uint32_t o = 0; o < count; ++o) {
        if (!KitRenderOutput(*handle, handle->outputs[o], outImages[o])) {
            for (uint32_t k = 0; k < o; ++k)
                KitFreeImage(outImages[k]);
            return kProcTexBadArgument;
        }
    }
    *outCount = count;
    return kProcTexOK;
}

// Renders the named outputs in the order asked for. Unknown UIDs are skipped without leaving a
// gap, so match results by their outputUID, not by index. `outImages` needs room for `uidCount`
// entries, and a UID given twice is rendered twice.
int KitRenderOutputsOf(ProcTexHandle* handle, const uint32_t* outputUIDs, uint32_t uidCount, ProcTexImage* outImages,
                       uint32_t* outCount) {
    if (handle == nullptr || outCount == nullptr || ((outputUIDs == nullptr || outImages == nullptr) && uidCount != 0))
        return kProcTexBadArgument;
    *outCount = 0;
    // Shares its fault name with KitRenderOutputs: whichever of the two is called first takes the
    // planned failure.
    if (const int fault = TakeKitFault("KitRenderOutputs"))
        return fault;
    uint32_t count = 0;
    for (uint32_t i = 0; i < uidCount; ++i) {
        const KitShuffled* output = nullptr;
        for (const KitShuffled& candidate : handle->outputs)
            if (candidate.uid == outputUIDs[i])
                output = &candidate;
        if (output == nullptr)
            continue;
        if (!KitRenderOutput(*handle, *output, outImages[count])) {
            for (uint32_t k = 0; k < count; ++k)
                KitFreeImage(outImages[k]);
            return kProcTexBadArgument;
        }
        ++count;
    }
    *outCount = count;
    return kProcTexOK;
}

// Clearing the pointer makes a second call harmless, because free accepts null. Width, height and
// UID are left as they were.
void KitFreeImage(ProcTexImage& image) {
    std::free(image.pixels);
    image.pixels = nullptr;
    image.byteCount = 0;
}

// Ends the life of names given out by KitGetInputDesc. Rendered images have their own memory and
// must still be freed one by one.
void KitReleaseHandle(ProcTexHandle* handle) {
    delete handle;
}

// Plans a failure for the next call that checks in under `operation`, replacing one already
// planned for it. A null or empty name cancels all planned failures.
void KitFailNext(const char* operation, int code) {
    std::lock_guard<std::mutex> lock(g_KitFaultMutex);
    if (operation == nullptr || operation[0] == '\0') {
        g_KitFaults.clear();
        return;
    }
    g_KitFaults[operation] = code;
}
