// Writes the seed corpora of the fuzz targets, one folder per target under the folder given:
//   SerializedFileFuzzer  the generated player data (global managers, scenes with game objects, transforms and the
//                         demo game's script component, assets), the level again with hierarchy links that close
//                         cycles, and a bundle file
//   ScriptFieldFuzzer     the stored fields of a new instance of each script class with fields (first byte: class)
//   ResourceImageFuzzer   an image and a stream that takes arrays, a transform and script fields from it
//   AssetBundleFuzzer     a bundle's stored form with named assets and a main asset
//   PreferencesFuzzer     a preferences file as the store writes it
//   InputScriptFuzzer     input lines of every event type
//   ServerReplyFuzzer     reply bodies and session results of the main calls, deflated
//
//   MakeFuzzSeeds <folder>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/object/Object.h"
#include "engine/core/object/ObjectDestruction.h"
#include "engine/core/object/TextAsset.h"
#include "engine/core/utility/DynamicArray.h"
#include "engine/player/AssetBundle.h"
#include "engine/script/ScriptFieldSerialization.h"
#include "engine/serialize/PersistentManager.h"
#include "engine/serialize/SerializedFileWriter.h"
#include "engine/serialize/TransferUtility.h"
#include "platform/ios/UserDefaults.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/ScriptClass.h"
#include "tests/support/playerdata/PlayerDataGenerator.h"
#include "tools/fuzz/FuzzEngine.h"

#include <zlib.h>

namespace fs = std::filesystem;

namespace {
bool WriteSeed(const fs::path& folder, const std::string& name, const std::vector<uint8_t>& bytes) {
    fs::create_directories(folder);
    return WriteFuzzFile((folder / name).string(), bytes.data(), bytes.size());
}

std::vector<uint8_t> ToVector(const DynamicArray<uint8_t>& bytes) { return std::vector<uint8_t>(bytes.begin(), bytes.end()); }

std::vector<uint8_t> ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The generated folder's files, and the level once more with cycles.
bool SerializedFileSeeds(const fs::path& out) {
    const fs::path plain = out / "work" / "data";
    const fs::path cyclic = out / "work" / "cyclic";
    PlayerDataOptions options;
    options.cyclicLevel = true;
    if (!GeneratePlayerData(plain.string()))
        return false;
    // A new manager for the second folder: the first one's objects stay tied to the same path names.
    CleanupPersistentManager();
    InitPersistentManager();
    if (!GeneratePlayerData(cyclic.string(), nullptr, options))
        return false;
    const fs::path seeds = out / "SerializedFileFuzzer";
    for (const fs::directory_entry& entry : fs::directory_iterator(plain))
        WriteSeed(seeds, entry.path().filename().string(), ReadWhole(entry.path()));
    WriteSeed(seeds, "level0-cyclic", ReadWhole(cyclic / "level0"));
    return true;
}

AssetBundle* MakeBundle(std::vector<SerializedObjectToWrite>& objects) {
    auto* bundle = static_cast<AssetBundle*>(
        Object::Produce(AssetBundle::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    auto* first = static_cast<TextAsset*>(
        Object::Produce(TextAsset::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    auto* second = static_cast<TextAsset*>(
        Object::Produce(TextAsset::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    first->SetName("Intro");
    first->SetScript("Welcome.\n");
    second->SetName("Outro");
    second->SetScript("Bye.\n");
    bundle->SetName("bundle");
    bundle->AddAsset("texts/intro", first, {second});
    bundle->AddAsset("texts/outro", second);
    bundle->AddAsset("texts/intro", second);
    bundle->SetMainAsset(first, {second});
    objects = {{bundle, 1}, {first, 2}, {second, 3}};
    return bundle;
}

bool BundleSeeds(const fs::path& out) {
    std::vector<SerializedObjectToWrite> objects;
    AssetBundle* bundle = MakeBundle(objects);
    const fs::path file = out / "work" / "bundle";
    bool ok = WriteSerializedFileToDisk("bundle", objects, file.string());
    if (ok)
        ok = WriteSeed(out / "SerializedFileFuzzer", "bundle", ReadWhole(file));
    DynamicArray<uint8_t> bytes(kMemTempAlloc);
    ok = ok && WriteObjectToBuffer(*bundle, bytes, 0) && WriteSeed(out / "AssetBundleFuzzer", "bundle", ToVector(bytes));
    for (const SerializedObjectToWrite& entry : objects)
        DestroySingleObject(entry.object);
    return ok;
}

struct FieldsCall {
    System::Object* instance;
    const ScriptClass* klass;
};

// The classes in the order the targets index them (see ScriptFieldFuzzer.cpp and ResourceImageFuzzer.cpp).
bool ScriptFieldSeeds(const fs::path& out) {
    std::vector<const ScriptClass*> withFields;
    for (const ScriptClass* klass : GetScriptClassRegistry().GetClasses()) {
        if (klass->factory == nullptr || klass->IsValueType() || klass->isGenericDefinition)
            continue;
        bool fields = false;
        for (const ScriptClass* c = klass; c != nullptr; c = c->parent)
            fields = fields || !c->fields.empty();
        if (fields)
            withFields.push_back(klass);
    }
    for (size_t i = 0; i < withFields.size() && i < 256; ++i) {
        Ref<System::Object> instance = withFields[i]->CreateInstance();
        if (instance == nullptr)
            continue;
        FieldsCall call{instance.Get(), withFields[i]};
        DynamicArray<uint8_t> bytes(kMemTempAlloc);
        if (!WriteToBufferWith(
                bytes, 0,
                [](BinaryWriteTransfer& transfer, void* context) {
                    auto* c = static_cast<FieldsCall*>(context);
                    TransferScriptFields(transfer, c->instance, c->klass, nullptr);
                },
                &call))
            return false;
        std::vector<uint8_t> seed{uint8_t(i)};
        seed.insert(seed.end(), bytes.begin(), bytes.end());
        WriteSeed(out / "ScriptFieldFuzzer", withFields[i]->fullName, seed);
    }
    return true;
}

void Append32(std::vector<uint8_t>& bytes, int32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes.push_back(uint8_t(uint32_t(value) >> (8 * i)));
}

// Image of 16 words; the stream reads a float array, an int array and a transform's children from it, then a
// plain byte array, a string and a transform stored inline.
bool ResourceImageSeeds(const fs::path& out) {
    std::vector<uint8_t> seed{64, 0};
    for (int i = 0; i < 16; ++i)
        Append32(seed, i * 2);
    seed.push_back(0x90); // float array from the loaded image
    Append32(seed, 4);
    Append32(seed, 0);
    seed.push_back(0x91); // int array
    Append32(seed, 3);
    Append32(seed, 16);
    seed.push_back(0x02); // inline byte array
    Append32(seed, 2);
    seed.insert(seed.end(), {7, 9, 0, 0});
    seed.push_back(0x03); // inline string
    Append32(seed, 3);
    seed.insert(seed.end(), {'a', 'b', 'c', 0});
    seed.push_back(0x04); // a transform stored inline: game object reference, ten floats, no children, no parent
    Append32(seed, 0);
    for (float value : {0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 2.0f, 3.0f, 1.0f, 1.0f, 1.0f}) {
        int32_t word;
        std::memcpy(&word, &value, sizeof(word));
        Append32(seed, word);
    }
    Append32(seed, 0);
    Append32(seed, 0);
    return WriteSeed(out / "ResourceImageFuzzer", "arrays", seed);
}

bool PreferenceSeeds(const fs::path& out) {
    const fs::path home = out / "work" / "home";
    ::setenv("TAVRO_HOME", home.string().c_str(), 1);
    ::setenv("TAVRO_BUNDLE", (out / "work").string().c_str(), 1);
    ::setenv("TAVRO_PLATFORM", "headless", 1);
    ios::UserDefaults& defaults = ios::UserDefaults::Standard();
    defaults.Reset();
    defaults.SetInteger("level", 12);
    defaults.SetFloat("volume", 0.25f);
    defaults.SetDouble("best time", 61.5);
    defaults.SetBool("sound", true);
    defaults.SetString("name", std::string("Rider \"one\"\t\\ \0 end", 20));
    defaults.SetObject("list", ios::PreferenceValue::StringArray({"a", "", "c"}));
    if (!defaults.Synchronize())
        return false;
    const std::vector<uint8_t> file = ReadWhole(defaults.FilePath());
    defaults.Reset();
    return WriteSeed(out / "PreferencesFuzzer", "store", file);
}

bool InputScriptSeeds(const fs::path& out) {
    const char* lines =
        "# every event type\n"
        "{\"frame\": 10, \"type\": \"touch\", \"phase\": \"began\", \"x\": 100, \"y\": 200, \"finger\": 0}\n"
        "{\"frame\": 12, \"type\": \"touch\", \"phase\": \"ended\", \"x\": 110, \"y\": 200}\n"
        "{\"frame\": 13, \"type\": \"key\", \"key\": \"left shift\", \"down\": true}\n"
        "{\"frame\": 14, \"type\": \"text\", \"text\": \"h\\u00e9llo \\ud83d\\ude00\"}\n"
        "{\"frame\": 15, \"type\": \"keyboard\", \"action\": \"done\"}\n"
        "{\"frame\": 16, \"type\": \"motion\", \"attitude\": [0, 0, 0, 1], \"gravity\": [0, -1, 0]}\n"
        "{\"frame\": 17, \"type\": \"pad\", \"pad\": 1, \"button\": \"a\", \"pressed\": true, \"value\": 0.5}\n"
        "{\"frame\": 18, \"type\": \"pad\", \"pad\": 0, \"stick\": \"left\", \"x\": -0.5, \"y\": 1e-1}\n"
        "{\"frame\": 19, \"type\": \"url\", \"url\": \"tavro://x\", \"source\": \"s\"}\n"
        "{\"frame\": 20, \"type\": \"notification\", \"kind\": \"local\", \"payload\": {\"a\": 1, \"b\": false}}\n"
        "{\"frame\": 21, \"type\": \"orientation\", \"value\": \"landscapeLeft\"}\n"
        "{\"frame\": 30, \"type\": \"capture\", \"path\": \"shots/after-tap.png\"}\n"
        "{\"frame\": 90, \"type\": \"lifecycle\", \"event\": \"terminate\"}\n";
    const std::string text(lines);
    return WriteSeed(out / "InputScriptFuzzer", "events", std::vector<uint8_t>(text.begin(), text.end()));
}
// Mode byte, then a raw DEFLATE stream of the JSON (modes 0 and 1).
bool ServerReplySeeds(const fs::path& out) {
    const char* replies[] = {
        R"({"result_code":0,"app_version":"1","server_time":"2026/12/17 10:00:00",
            "result":{"asset_bundle":{"common":{"version":"3"}},"apple_judging":false}})",
        R"({"result_code":71,"app_version":"1","server_time":"2026/12/17 10:00:00","result":{}})",
        R"({"asset_bundle":{"a":{"version":"12"},"b":{"version":"-4"}},"apple_judging":true,
            "data_backup_help_url":"https://example.com/help"})",
    };
    bool ok = true;
    for (int i = 0; i < 3; ++i) {
        std::string json = replies[i];
        std::vector<uint8_t> stream(compressBound(uLong(json.size())) + 64);
        z_stream z{};
        deflateInit2(&z, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
        z.next_in = reinterpret_cast<Bytef*>(json.data());
        z.avail_in = uInt(json.size());
        z.next_out = stream.data();
        z.avail_out = uInt(stream.size());
        deflate(&z, Z_FINISH);
        stream.resize(z.total_out);
        deflateEnd(&z);
        stream.insert(stream.begin(), uint8_t(i == 2 ? 1 : 0));
        ok = WriteSeed(out / "ServerReplyFuzzer", "reply" + std::to_string(i), stream) && ok;
    }
    return ok;
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <seed folder>\n", argv[0]);
        return 2;
    }
    const fs::path out = fs::absolute(argv[1]);
    fs::create_directories(out / "work");
    StartFuzzEngine();
    bool ok = true;
    ok = SerializedFileSeeds(out) && ok;
    ok = BundleSeeds(out) && ok;
    ok = ScriptFieldSeeds(out) && ok;
    ok = ResourceImageSeeds(out) && ok;
    ok = PreferenceSeeds(out) && ok;
    ok = InputScriptSeeds(out) && ok;
    ok = ServerReplySeeds(out) && ok;
    fs::remove_all(out / "work");
    if (!ok)
        std::fprintf(stderr, "MakeFuzzSeeds: some seeds could not be written\n");
    return ok ? 0 : 1;
}
