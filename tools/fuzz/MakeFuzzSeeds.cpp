// Writes the seed corpora of the fuzz targets, one folder per target under the folder given:
//   SerializedFileFuzzer  the generated player data (global managers, scenes with game objects, transforms and the
//                         demo game's script component, assets), the level again with hierarchy links that close
//                         cycles, and a bundle file
//   ScriptFieldFuzzer     the stored fields of a new instance of each script class with fields (first byte: class)
//   ResourceImageFuzzer   an image and a stream that takes arrays, a transform and script fields from it
//   AssetBundleFuzzer     a bundle's stored form with named assets and a main asset
//   PreferencesFuzzer     a preferences file as the store writes it
//   ShaderLanguageFuzzer  shader texts using every part of the language
//   InputScriptFuzzer     input lines of every event type; files at its stream bound and one byte past it
//   WebStreamFuzzer       web streams (LZMA and plain, one and several files and levels) behind a piece-size byte,
//                         and an entry's __info text
//   ServerReplyFuzzer     reply bodies and session results of the main calls, deflated
//   FontFuzzer            a font with a character table and kerning pairs, the built-in stroke font, and a dynamic
//                         font whose bytes are only a TrueType header
//   SpriteFuzzer          a rectangle sprite and a tight one, each followed by pixels with an opaque blob
//   TextMarkupFuzzer      texts using every markup tag, nested, unclosed and malformed, with tabs and line breaks
//   ClientDatabaseFuzzer  client-database records and model rows, and a record file as the database writes them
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

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationModule.h"
#include "engine/animation/CompressedAnimationCurve.h"
#include "engine/animation/MuscleClip.h"
#include "engine/core/object/base/Object.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/base/TextAsset.h"
#include "engine/core/utility/DynamicArray.h"
#include "engine/bundles/WebStreamWriter.h"
#include "engine/player/AssetBundle.h"
#include "engine/render/mesh/Mesh.h"
#include "tests/support/NavMeshFixtures.h"
#include "engine/render/image/Image.h"
#include "engine/render/image/ImageFiles.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/terrain/TerrainData.h"
#include "engine/terrain/TerrainModule.h"
#include "engine/script/ScriptFieldSerialization.h"
#include "engine/serialize/PersistentManager.h"
#include "engine/serialize/SerializedFileWriter.h"
#include "engine/serialize/TransferUtility.h"
#include "engine/sprites/Sprite.h"
#include "engine/text/Font.h"
#include "engine/text/StrokeFont.h"
#include "engine/text/TextModule.h"
#include "platform/ios/UserDefaults.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/ScriptClass.h"
#include "tests/support/playerdata/PlayerDataGenerator.h"
#include "platform/runtime/BinaryObjectGraph.h"
#include "game/chase/stage/ChaseStageFile.h"
#include "game/chase/stage/ChaseStageRecords.h"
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
    bool ok = WriteSeed(out / "InputScriptFuzzer", "events", std::vector<uint8_t>(text.begin(), text.end()));
    // At the fuzz target's stream bound (4000 bytes) and one byte past it: good lines that load, then are refused.
    std::string edge;
    while (edge.size() < 4000)
        edge += "{\"frame\": 1, \"type\": \"key\", \"key\": \"a\", \"down\": true}\n";
    edge.resize(3999);
    edge += '\n';
    ok = WriteSeed(out / "InputScriptFuzzer", "at-bound", std::vector<uint8_t>(edge.begin(), edge.end())) && ok;
    edge += '\n';
    return WriteSeed(out / "InputScriptFuzzer", "past-bound", std::vector<uint8_t>(edge.begin(), edge.end())) && ok;
}
bool WebStreamSeeds(const fs::path& out) {
    const std::vector<WebStreamFile> files = {{"CAB-seed", std::vector<uint8_t>(300, 7)},
                                              {"CAB-seed.resS", {}},
                                              {"more", std::vector<uint8_t>{'a', 'b', 'c'}}};
    bool ok = true;
    int index = 0;
    for (bool compressed : {true, false}) {
        for (uint32_t version : {1u, 3u}) {
            WebStreamWriteOptions options;
            options.compressed = compressed;
            options.formatVersion = version;
            options.filesPerLevel = {1, 2};
            options.levelsNeeded = 1;
            std::vector<uint8_t> stream;
            ok = WriteWebStream(files, options, stream) && ok;
            stream.insert(stream.begin(), uint8_t(index % 5));
            ok = WriteSeed(out / "WebStreamFuzzer", "stream" + std::to_string(index++), stream) && ok;
        }
    }
    const std::string info = "-1\n1700000000\n2\nCAB-seed\nCAB-seed.resS\n";
    return WriteSeed(out / "WebStreamFuzzer", "info", std::vector<uint8_t>(info.begin(), info.end())) && ok;
}

// Shader texts that reach every part of the language: properties, categories, state blocks, texture stages,
// programs with sub-programs, fallbacks, UsePass, grab passes and the scanner's directives and comments.
bool ShaderLanguageSeeds(const fs::path& out) {
    const char* const texts[] = {
        ("Shader \"Seed/Base\" {\n"
        "Properties {\n  _Color (\"Color\", Color) = (1, 0.5, 0, 1)\n  [HideInInspector] _F (\"f\", Float) = 2\n"
        "  _R (\"r\", Range (0, 10)) = 3\n  _V (\"v\", Vector) = (1, 2, 3, 4)\n"
        "  _MainTex (\"t\", 2D) = \"white\" { TexGen CubeReflect Matrix [_Rot] }\n}\n"
        "Category { ZWrite Off Cull Front\n"
        "SubShader { Tags { \"Queue\" = \"Transparent+1\" } LOD 200\n"
        "Pass { Name \"Main\" Tags { LightMode = ForwardBase } Blend SrcAlpha OneMinusSrcAlpha, One Zero\n"
        "  BlendOp Add ColorMask RGB ZTest [_ZTest] AlphaTest Greater 0.5 Offset -1, -1\n"
        "  Fog { Mode Linear Color (1, 1, 1, 1) Range 1, 10 Density 0.5 }\n"
        "  Stencil { Ref 1 Comp Equal Pass Replace CompBack Always ZFailFront DecrWrap }\n"
        "  Material { Diffuse [_Color] Shininess [_F] } Lighting On SeparateSpecular On ColorMaterial Emission\n"
        "  BindChannels { Bind \"vertex\", vertex Bind \"texcoord\", texcoord0 }\n"
        "  SetTexture [_MainTex] { ConstantColor (1, [_F], 0, 1) Combine texture * primary Double, previous }\n"
        "  SetTexture [_MainTex] { Combine texture lerp (previous) One - constant alpha }\n}\n"
        "UsePass \"Seed/Base/MAIN\" GrabPass { Name \"g\" \"_Grab\" }\n}\n}\n"
         "Fallback \"Seed/Other\", 1\nDependency \"A\" = \"B\"\nCustomEditor \"E\"\n}\n"),
        ("Shader \"Seed/Program\" { SubShader { Pass {\n"
        "GpuProgramID 3\n"
        "Program \"vp\" { SubProgram \"gles \" { Keywords { \"SPOT\" \"FOO\" } Bind \"vertex\" Vertex\n"
        "  Vector 0 [_Color] Matrix 1 [_M] 3 ConstBuffer \"cb\" 20 VectorInt 2 [_I] 2 BindCB \"cb\" 0\n"
        "  SetBuffer 1 [_B] SetTexture 0 [_MainTex] 2D 1 \"!!GLES\n#ifdef VERTEX\nvoid main(){}\n#endif\n\" }\n"
        "  SubProgram \"d3d9 \" { \"x\" } }\n"
         "Program \"fp\" { SubProgram { \"t\" } }\n} } Fallback Off }\n"),
        ("/* a /* nested */ comment */\n#line 40\n#warning careful\n// line\n"
         "Shader \"Seed/Directives\" { SubShader { Pass { Color (1, 0, 1) } } }\n"),
    };
    bool ok = true;
    int index = 0;
    for (const char* text : texts) {
        const std::string s(text);
        ok = WriteSeed(out / "ShaderLanguageFuzzer", "shader" + std::to_string(index++),
                       std::vector<uint8_t>(s.begin(), s.end())) &&
             ok;
    }
    return ok;
}

// A small terrain: a 33 x 33 slope, one splat layer, a detail prototype on a 2 x 2 patch grid, one tree.
bool TerrainDataSeeds(const fs::path& out) {
    EnsureTerrainModuleStarted();
    auto* terrain = static_cast<TerrainData*>(
        Object::Produce(TerrainData::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    terrain->Reset();
    terrain->SetName("seed");
    std::vector<int16_t> heights(33 * 33);
    for (size_t i = 0; i < heights.size(); ++i)
        heights[i] = int16_t((i / 33) * 200 + (i % 33) * 7);
    terrain->GetHeightmap().SetData(33, 33, 1, Vector3f(2, 100, 2), heights);
    terrain->GetSplatDatabase().GetSplatPrototypes().resize(1);
    terrain->GetSplatDatabase().SetAlphamapResolution(4);
    terrain->GetSplatDatabase().SetBaseMapResolution(8);
    DetailDatabase& details = terrain->GetDetailDatabase();
    details.GetDetailPrototypes().resize(1);
    details.SetPatchGrid(2, 4);
    for (DetailPatch& patch : details.GetPatches()) {
        patch.layerIndices = {0};
        patch.numberOfObjects.assign(16, 3);
    }
    terrain->GetTreeDatabase().GetTreePrototypes().resize(1);
    terrain->GetTreeDatabase().GetInstances().resize(1);
    DynamicArray<uint8_t> bytes(kMemTempAlloc);
    const bool ok = WriteObjectToBuffer(*terrain, bytes, 0) &&
                    WriteSeed(out / "TerrainDataFuzzer", "small-terrain", ToVector(bytes));
    DestroySingleObject(terrain);
    return ok;
}

// A skinned quad with a blend shape, stored raw and compressed.
bool MeshSeeds(const fs::path& out) {
    Mesh* mesh = static_cast<Mesh*>(
        Object::Produce(Mesh::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    const Vector3f positions[4] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    const Vector3f normals[4] = {{0, 0, 1}, {0, 0, 1}, {0, 0, -1}, {0, 0, 1}};
    const Vector2f uv[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    const uint32_t triangles[6] = {0, 1, 2, 2, 1, 3};
    mesh->GetSkin().resize(4);
    mesh->GetBindPoses().resize(2);
    mesh->SetVertices(positions, 4);
    mesh->SetNormals(normals, 4);
    mesh->SetUv(0, uv, 4);
    mesh->SetTriangles(triangles, 6, 0);
    for (int v = 0; v < 4; ++v)
        mesh->GetSkin()[size_t(v)] = BoneInfluence{{0.7f, 0.3f, 0, 0}, {v & 1, 1 - (v & 1), 0, 0}};
    BlendShapeData& shapes = mesh->GetBlendShapeData();
    shapes.vertices.resize(1);
    shapes.vertices[0].vertex = Vector3f(0, 0, 1);
    shapes.vertices[0].index = 3;
    shapes.shapes.push_back(MeshBlendShape{0, 1, false, false});
    shapes.channels.push_back(MeshBlendShapeChannel{"bulge", 7, 0, 1});
    shapes.fullWeights.push_back(100.0f);
    bool ok = true;
    for (int level : {0, 1}) {
        mesh->SetMeshCompression(uint8_t(level));
        DynamicArray<uint8_t> bytes(kMemTempAlloc);
        ok = ok && WriteObjectToBuffer(*mesh, bytes, 0) &&
             WriteSeed(out / "MeshFuzzer", level == 0 ? "skinned-raw" : "skinned-compressed", ToVector(bytes));
    }
    DestroySingleObject(mesh);
    return ok;
}

// A PNG and a JPEG made in code, a stored 4x4 texture with mip maps, a DXT1 and an ETC2 block image, a blit.
bool TextureImageSeeds(const fs::path& out) {
    Image picture(8, 6, kTexFormatRGBA32);
    for (int i = 0; i < 8 * 6 * 4; ++i)
        picture.GetImageData()[i] = uint8_t(i * 7);
    DynamicArray<uint8_t> png = {0}, jpg = {1};
    bool ok = ConvertImageToPNGBuffer(picture.GetReference(), png) &&
              WriteSeed(out / "TextureImageFuzzer", "png", ToVector(png));
    ok = ok && ConvertImageToJPGBuffer(picture.GetReference(), jpg, 75) &&
         WriteSeed(out / "TextureImageFuzzer", "jpg", ToVector(jpg));
    Object* object = Object::Produce(Texture2D::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault);
    if (auto* texture = dynamic_cast<Texture2D*>(object)) {
        texture->InitTexture(4, 4, kTexFormatRGBA32, Texture2D::kMipmapMask);
        DynamicArray<uint8_t> bytes(kMemTempAlloc);
        ok = ok && WriteObjectToBuffer(*texture, bytes, 0);
        std::vector<uint8_t> seed = {2};
        seed.insert(seed.end(), bytes.begin(), bytes.end());
        ok = ok && WriteSeed(out / "TextureImageFuzzer", "texture2d", seed);
        DestroySingleObject(texture);
    }
    std::vector<uint8_t> dxt = {3, 10, 7, 5};
    dxt.resize(4 + 4 * 8, 0x5A);
    std::vector<uint8_t> etc = {3, 47, 9, 9};
    etc.resize(4 + 9 * 16, 0xA5);
    std::vector<uint8_t> blit = {4, 0x21, 4, 3, 3, 5, 6};
    blit.resize(64, 0x3C);
    return ok && WriteSeed(out / "TextureImageFuzzer", "dxt1", dxt) &&
           WriteSeed(out / "TextureImageFuzzer", "etc2", etc) && WriteSeed(out / "TextureImageFuzzer", "blit", blit);
}

// Mode byte, then a raw DEFLATE stream of the JSON (modes 0 and 1).
// Object graphs as the game's data files hold them: an asset list, a version map, and a class graph with a shared
// string, a typed object array, a null run and a primitive array.
bool BinaryObjectGraphSeeds(const fs::path& out) {
    using namespace System::Runtime::Serialization;
    // The same graphs seed the game's data-file reader with its whitelist.
    auto seed = [&out](const char* name, const std::vector<uint8_t>& bytes) {
        return WriteSeed(out / "BinaryObjectGraphFuzzer", name, bytes) &&
               WriteSeed(out / "SerializeUtilFuzzer", name, bytes);
    };
    std::vector<uint8_t> bytes;
    bool ok = WriteStringArray({"Assets/ABResources/Text/Localization.txt", "Assets/a.prefab"}, bytes) &&
              seed("asset-list", bytes);
    ok = WriteStringInt32Dictionary({{"Resident", 3}, {"Chase_e001001", 1}, {"Common", 2}}, bytes) &&
         seed("version-map", bytes) && ok;
    auto shared = GraphNode::String("shared");
    auto rows = GraphNode::ObjectArray("Tovrin1.Model.Row", "Tovrin1");
    for (int i = 0; i < 2; ++i) {
        auto row = GraphNode::Object("Tovrin1.Model.Row", "Tovrin1");
        row->members.emplace_back("id", GraphNode::Int32(i));
        row->members.emplace_back("name", shared);
        rows->elements.push_back(row);
    }
    for (int i = 0; i < 3; ++i)
        rows->elements.push_back(GraphNode::Null());
    auto table = GraphNode::Object("Tovrin1.Model.Table", "Tovrin1");
    table->members.emplace_back("rows", rows);
    table->members.emplace_back("ids", GraphNode::PrimitiveArray(PrimitiveType::Int16, {1, 2}));
    ok = WriteObjectGraph(table, bytes) && seed("class-graph", bytes) && ok;
    return ok;
}

// The chase stage tables as the content builder writes them: a stage, an entry list, a course, boss phases and a
// parameter table.
bool ChaseStageFileSeeds(const fs::path& out) {
    const fs::path folder = out / "ChaseStageFileFuzzer";
    auto names = [](std::initializer_list<const char16_t*> list) {
        auto array = MakeRef<System::Array<System::String>>(int32_t(list.size()));
        int32_t i = 0;
        for (const char16_t* name : list)
            (*array)[i++] = System::String(name);
        return array;
    };
    auto stage = MakeRef<cChaseStageBinary>();
    stage->m_StageParam = u"StageParam0001";
    stage->m_EntryNames = names({u"entry0001"});
    stage->m_MapNames = names({u"map001"});
    stage->m_BossaiNames = names({});
    auto entries = MakeRef<cChaseMapEntryBinary>();
    entries->m_Data = MakeRef<System::Array<Ref<cChaseEntry>>>(3);
    for (int32_t i = 0; i < 2; ++i) {
        (*entries->m_Data)[i] = MakeRef<cChaseEntry>();
        (*entries->m_Data)[i]->m_ItemKind = i == 0 ? u"ENERGY01" : u"GOAL01";
        (*entries->m_Data)[i]->m_Z = 4 * i;
    }
    auto course = MakeRef<cChaseMapCourseBinary>();
    course->m_PartsIdx = MakeRef<System::Array<eMAPID>>(
        std::initializer_list<eMAPID>{eMAPID::STRAIGHT00, eMAPID::JUMP_00, eMAPID::TUNNEL_END00});
    auto boss = MakeRef<cChaseBossEntryBinary>();
    auto phase = MakeRef<cChaseBossEntry>();
    phase->farTable = MakeRef<System::Array<Ref<cChaseBossOne>>>(1);
    (*phase->farTable)[0] = MakeRef<cChaseBossOne>();
    boss->m_Data = MakeRef<System::Array<Ref<cChaseBossEntry>>>(std::initializer_list<Ref<cChaseBossEntry>>{phase});
    auto params = MakeRef<cChaseStageParamsBinary>();
    params->m_Size = 1;
    params->m_Data = MakeRef<System::Array<Ref<cChaseStageParamBinary>>>(1);
    (*params->m_Data)[0] = MakeRef<cChaseStageParamBinary>();
    (*params->m_Data)[0]->m_Kind = u"STAGE_TIME_LIMIT";
    (*params->m_Data)[0]->m_Value = 30;
    return WriteSeed(folder, "stage", ChaseStageFile::Write(stage)) &&
           WriteSeed(folder, "entry", ChaseStageFile::Write(entries)) &&
           WriteSeed(folder, "course", ChaseStageFile::Write(course)) &&
           WriteSeed(folder, "bossai", ChaseStageFile::Write(boss)) &&
           WriteSeed(folder, "params", ChaseStageFile::Write(params));
}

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

// AnimationClipFuzzer: a clip with every curve kind, an event, bindings and a muscle clip, stored plain and compressed
// (first byte 0); a muscle clip with dense samples alone (1); a list of compressed rotation curves (2).
bool AnimationClipSeeds(const fs::path& out) {
    AnimationClip* clip = static_cast<AnimationClip*>(
        Object::Produce(AnimationClip::kClassID, 0, kMemAnimation, ObjectCreationMode::CreateDefault));
    clip->SetName("walk");
    QuaternionCurve rotation;
    rotation.path = "root/arm";
    rotation.curve.m_Curve = {KeyframeTpl<Quaternionf>(0, Quaternionf(0, 0, 0, 1)),
                              KeyframeTpl<Quaternionf>(1, Quaternionf(0, 0.6f, 0, 0.8f))};
    clip->m_RotationCurves.push_back(rotation);
    Vector3Curve position;
    position.path = "root";
    position.curve.m_Curve = {KeyframeTpl<Vector3f>(0, Vector3f(0, 0, 0)), KeyframeTpl<Vector3f>(1, Vector3f(1, 2, 3))};
    clip->m_PositionCurves.push_back(position);
    FloatCurve value;
    value.attribute = "m_Intensity";
    value.classID = 108;
    value.curve.m_Curve = {Keyframe(0, 0, 0, 1), Keyframe(1, 1, 1, 0)};
    clip->m_FloatCurves.push_back(value);
    PPtrCurve references;
    references.attribute = "m_Sprite";
    references.curve = {{0.0f, {}}, {0.5f, {}}};
    clip->m_PPtrCurves.push_back(references);
    AnimationEvent event;
    event.time = 0.5f;
    event.functionName = "Step";
    clip->m_Events.push_back(event);
    clip->m_ClipBindingConstant.genericBindings.push_back(GenericBinding{});
    kinetra::ClipMuscleConstant* muscle = clip->GetOrCreateMuscleClip();
    auto* samples = static_cast<float*>(clip->GetClipAllocator().Allocate(4 * sizeof(float), 4));
    for (int i = 0; i < 4; ++i)
        samples[i] = float(i) * 0.5f;
    auto* record = ::new (clip->GetClipAllocator().Allocate(sizeof(kinetra::Clip), 8)) kinetra::Clip();
    record->m_DenseClip.m_SampleArray.m_Data.Set(samples);
    record->m_DenseClip.m_SampleArray.m_Count = 4;
    muscle->m_Clip.Set(record);
    clip->m_MuscleClipSize = 2048;
    bool ok = true;
    for (bool compressed : {false, true}) {
        clip->m_Compressed = compressed;
        DynamicArray<uint8_t> bytes(kMemTempAlloc);
        ok = ok && WriteObjectToBuffer(*clip, bytes, 0);
        std::vector<uint8_t> seed = {0};
        seed.insert(seed.end(), bytes.begin(), bytes.end());
        ok = ok && WriteSeed(out / "AnimationClipFuzzer", compressed ? "clip-compressed" : "clip-plain", seed);
    }
    {
        DynamicArray<uint8_t> bytes(kMemTempAlloc);
        ok = ok && WriteValueToBuffer(*muscle, bytes);
        std::vector<uint8_t> seed = {1};
        seed.insert(seed.end(), bytes.begin(), bytes.end());
        ok = ok && WriteSeed(out / "AnimationClipFuzzer", "muscle", seed);
    }
    {
        std::vector<CompressedAnimationCurve> curves(1);
        curves[0].CompressQuatCurve(rotation);
        DynamicArray<uint8_t> bytes(kMemTempAlloc);
        ok = ok && WriteValueToBuffer(curves, bytes);
        std::vector<uint8_t> seed = {2};
        seed.insert(seed.end(), bytes.begin(), bytes.end());
        ok = ok && WriteSeed(out / "AnimationClipFuzzer", "compressed-curves", seed);
    }
    DestroySingleObject(clip);
    return ok;
}

} // namespace

// The fixture tile sets: one flat tile, a linked 2 x 2 grid, a wall, two islands joined by an off-mesh connection.
bool NavMeshTileSeeds(const fs::path& out) {
    const fs::path folder = out / "NavMeshTileFuzzer";
    return WriteSeed(folder, "flat", navfixture::FlatSquareSet()) && WriteSeed(folder, "grid", navfixture::GridSet(2, 2)) &&
           WriteSeed(folder, "wall", navfixture::WallSet()) && WriteSeed(folder, "islands", navfixture::IslandsSet());
}

namespace {

std::vector<uint8_t> StoredForm(Object& object) {
    DynamicArray<uint8_t> bytes(kMemTempAlloc);
    WriteObjectToBuffer(object, bytes, 0);
    return ToVector(bytes);
}

bool FontSeeds(const fs::path& out) {
    const fs::path folder = out / "FontFuzzer";
    auto* table = static_cast<Font*>(Object::Produce(Font::kClassID, 0, kMemFont, ObjectCreationMode::CreateDefault));
    table->Reset();
    table->SetFontSize(16);
    table->SetLineSpacing(20.0f);
    table->SetAscent(16.0f);
    for (int c : {32, 65, 86, 97, 98, 103, 0x4E00}) {
        CharacterInfo info;
        info.index = uint32_t(c);
        info.uv = Rectf(0.1f, 0.2f, 0.05f, 0.05f);
        info.vert = Rectf(1.0f, 12.0f, 8.0f, -12.0f);
        info.width = 10.0f;
        info.flipped = c == 98;
        table->GetCharacterRects().push_back(info);
    }
    table->SetKerningValues({{'A', 'V', -2.0f}, {'a', 'b', -1.0f}});
    table->GetFontNames() = {"Seed Sans", "Fallback"};
    bool ok = WriteSeed(folder, "character-table", StoredForm(*table));
    DestroySingleObject(table);

    Font* stroke = CreateStrokeFont(16);
    ok = WriteSeed(folder, "stroke-font", StoredForm(*stroke)) && ok;
    // A dynamic font whose bytes start like a TrueType file (version 1.0, no tables): FreeType opens and refuses it.
    stroke->SetFontData({0, 1, 0, 0, 0, 0, 0, 16, 0, 0, 0, 0});
    ok = WriteSeed(folder, "truetype-header", StoredForm(*stroke)) && ok;
    Object* texture = stroke->GetTexture();
    DestroySingleObject(stroke);
    if (texture != nullptr)
        DestroySingleObject(texture);
    return ok;
}

// The target's input: a byte giving the sprite's length in eighths, the sprite, then RGBA pixels.
std::vector<uint8_t> SpriteInput(Sprite& sprite, int side) {
    std::vector<uint8_t> form = StoredForm(sprite);
    form.resize((form.size() + 7) / 8 * 8, 0);
    std::vector<uint8_t> input{uint8_t(form.size() / 8)};
    input.insert(input.end(), form.begin(), form.end());
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const bool inside = (x - side / 2) * (x - side / 2) + (y - side / 2) * (y - side / 2) < side * side / 8;
            input.insert(input.end(), {200, 100, 50, uint8_t(inside ? 255 : 0)});
        }
    return input;
}

bool SpriteSeeds(const fs::path& out) {
    const fs::path folder = out / "SpriteFuzzer";
    auto* sprite =
        static_cast<Sprite*>(Object::Produce(Sprite::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    sprite->m_Rect = Rectf(0, 0, 16, 16);
    sprite->m_Offset = Vector2f(0.5f, 0.5f);
    sprite->m_Border = Vector4f(2, 2, 2, 2);
    SpriteRenderData& rd = sprite->GetRenderData();
    rd.vertices = {{Vector3f(-0.08f, -0.08f, 0), Vector2f(0, 0)},
                   {Vector3f(0.08f, -0.08f, 0), Vector2f(1, 0)},
                   {Vector3f(-0.08f, 0.08f, 0), Vector2f(0, 1)},
                   {Vector3f(0.08f, 0.08f, 0), Vector2f(1, 1)}};
    rd.indices = {0, 2, 1, 1, 2, 3};
    rd.textureRect = Rectf(0, 0, 16, 16);
    bool ok = WriteSeed(folder, "rectangle", SpriteInput(*sprite, 12));
    // Tightly packed, UVs from the positions.
    rd.settingsRaw = 1u | (1u << 7);
    rd.vertices.push_back({Vector3f(0, 0.1f, 0), Vector2f(0.5f, 1)});
    rd.indices.insert(rd.indices.end(), {2, 4, 3});
    sprite->m_Extrude = 1;
    ok = WriteSeed(folder, "tight", SpriteInput(*sprite, 20)) && ok;
    DestroySingleObject(sprite);
    return ok;
}

// A settings byte, then the text as UTF-16 code units.
std::vector<uint8_t> MarkupInput(uint8_t settings, const std::u16string& text) {
    std::vector<uint8_t> input{settings};
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    input.insert(input.end(), bytes, bytes + text.size() * 2);
    return input;
}

bool TextMarkupSeeds(const fs::path& out) {
    const fs::path folder = out / "TextMarkupFuzzer";
    const std::pair<const char*, std::u16string> texts[] = {
        {"tags", u"<b>bold</b> <i>italic</i> <color=#ff8000>orange</color> <color=red>red</color> "
                 u"<size=24>big</size> <material=1>m</material> <quad material=1 size=20 x=0.1 y=0.1 width=0.5 "
                 u"height=0.5/> end"},
        {"nested", u"<b><i><size=10><color=#00ff00aa>deep</color></size></i></b>\tAV ab\nnext line"},
        {"malformed", u"<b>open <i>cross</b> close</i> <size=> <color=#zz> </b> <<b>> <size=99999>x</size> <"},
        {"wrapping", u"A long line of words that wraps inside a narrow box\t\ttabs\r\nand\u3000wide \u4E00 glyphs"},
    };
    bool ok = true;
    uint8_t settings = 0x15;
    for (const auto& [name, text] : texts) {
        ok = WriteSeed(folder, name, MarkupInput(settings, text)) && ok;
        settings = uint8_t(settings * 7 + 0x2D);
    }
    return ok;
}

// The first byte picks the row class (its place in the target's table) and the form: server replies for a few
// classes, and for every class a record naming its first columns with texts.
bool ClientDatabaseSeeds(const fs::path& out) {
    const fs::path folder = out / "ClientDatabaseFuzzer";
    const std::pair<uint8_t, std::string> replies[] = {
        {14, R"({"id": 7, "type": 2, "condition_count": 10, "point": 5, "current_count": 3, "is_clear": 1,
                 "is_receipt": 0})"},
        {15, R"({"id": 1, "costume_id": 2, "name": 3, "asset_bundle_name": "costume_001"})"},
        {16, R"({"id": 42, "name": "Rider \u00e9"})"},
        {18, R"({"nationality_id": 81, "name": 5})"},
    };
    bool ok = true;
    for (const auto& [row, text] : replies) {
        std::vector<uint8_t> input{row};
        input.insert(input.end(), text.begin(), text.end());
        ok = WriteSeed(folder, "reply-" + std::to_string(row), input) && ok;
    }
    constexpr int kRowClassCount = 36;
    for (int row = 0; row < kRowClassCount; ++row) {
        std::vector<uint8_t> input{uint8_t(0x80 | row)};
        // The update date, then texts as the row readers take them: the first in the database's carriage (Base64
        // of "1"), the others plain.
        const std::string date = "2026/12/19 18:00:00";
        input.insert(input.end(), {0, 2, uint8_t(date.size())});
        input.insert(input.end(), date.begin(), date.end());
        input.insert(input.end(), {1, 1, 4, 'M', 'Q', '=', '='});
        for (uint8_t column = 2; column < 24; ++column)
            input.insert(input.end(), {column, 2, 1, '1'});
        ok = WriteSeed(folder, "record-" + std::to_string(row), input) && ok;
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
    InitializeAnimationModule();
    // The font and sprite classes join before the start, as their targets register them.
    RegisterTextClasses();
    RegisterSpriteClasses();
    StartFuzzEngine();
    bool ok = true;
    ok = SerializedFileSeeds(out) && ok;
    ok = BundleSeeds(out) && ok;
    ok = ScriptFieldSeeds(out) && ok;
    ok = ResourceImageSeeds(out) && ok;
    ok = PreferenceSeeds(out) && ok;
    ok = InputScriptSeeds(out) && ok;
    ok = WebStreamSeeds(out) && ok;
    ok = ShaderLanguageSeeds(out) && ok;
    ok = MeshSeeds(out) && ok;
    ok = TextureImageSeeds(out) && ok;
    ok = ServerReplySeeds(out) && ok;
    ok = TerrainDataSeeds(out) && ok;
    ok = NavMeshTileSeeds(out) && ok;
    ok = AnimationClipSeeds(out) && ok;
    ok = BinaryObjectGraphSeeds(out) && ok;
    ok = ChaseStageFileSeeds(out) && ok;
    ok = FontSeeds(out) && ok;
    ok = SpriteSeeds(out) && ok;
    ok = TextMarkupSeeds(out) && ok;
    ok = ClientDatabaseSeeds(out) && ok;
    fs::remove_all(out / "work");
    if (!ok)
        std::fprintf(stderr, "MakeFuzzSeeds: some seeds could not be written\n");
    return ok ? 0 : 1;
}
