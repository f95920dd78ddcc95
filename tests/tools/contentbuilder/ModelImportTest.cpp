#include "tools/contentbuilder/ModelImport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <tuple>
#include <set>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationBindingCache.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationModule.h"
#include "engine/animation/AnimationState.h"
#include "engine/animation/animator/Animator.h"
#include "engine/animation/animator/AnimatorController.h"
#include "engine/animation/kinetra/Controller.h"
#include "engine/bundles/WebStream.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/transform/Transform.h"
#include "engine/player/AssetBundle.h"
#include "engine/player/AssetBundleLoading.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/mesh/SkinnedMeshRenderer.h"
#include "engine/render/renderer/MeshFilter.h"
#include "engine/render/renderer/MeshRenderer.h"
#include "engine/serialize/CloneObject.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/PropertyNames.h"
#include "platform/ios/Base64.h"
#include "platform/ios/JsonValue.h"
#include "tests/engine/bundles/BundleTestSupport.h"
#include "tests/support/JsonFile.h"
#include "tools/contentbuilder/AnimatorDescription.h"
#include "tools/contentbuilder/ContentBuilder.h"
#include "tools/contentbuilder/ModelAsset.h"
#include "tools/modelgen/ModelGen.h"

namespace fs = std::filesystem;

// Clips, animations and animators join the engine's start-up through the module table.
const bool g_ModelImportTestAnimation = (InitializeAnimationModule(), true);

namespace {

const fs::path kContent = fs::path(TAVRO_SOURCE_DIR) / "content";

modelgen::ModelDef ModelNamed(const std::string& name) {
    for (modelgen::ModelDef& m : modelgen::AllModels())
        if (m.name == name)
            return m;
    return {};
}

// The generator's right-handed values as the engine holds them (Z mirrored).
Vector3f Mirrored(float x, float y, float z) {
    return Vector3f(x, y, -z);
}
Quaternionf MirroredRotation(const std::vector<float>& q) {
    return Quaternionf(-q[0], -q[1], q[2], q[3]);
}

Transform* FindBelow(Transform* t, const std::string& name) {
    if (t == nullptr)
        return nullptr;
    if (t->GetGameObject() != nullptr && name == t->GetGameObject()->GetName())
        return t;
    for (int i = 0; i < t->GetChildrenCount(); ++i)
        if (Transform* found = FindBelow(t->GetChild(i), name))
            return found;
    return nullptr;
}

void Write(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ModelImportTest : public BundleFixture {
protected:
    void TearDown() override {
        Destroy();
        BundleFixture::TearDown();
    }
    bool Import(const fs::path& root, const std::string& file, std::string& error,
                const ModelImportSettings& settings = {}) {
        Destroy();
        return ImportModel(root.string(), file, "Model", settings, model, error);
    }
    void Destroy() {
        std::vector<int32_t> ids;
        if (model.root != nullptr)
            ids.push_back(model.root->GetInstanceID());
        for (Object* o : model.objects)
            ids.push_back(o->GetInstanceID());
        DestroyObjectsWithHierarchies(ids.data(), static_cast<int>(ids.size()));
        model = ImportedModel();
    }
    fs::path Folder() const { return fs::path(m_Folder.Path()); }

    ImportedModel model;
};

} // namespace

// Each generated kind imports into the shapes it was written with: static glTF, skinned glTF, OBJ with its material
// library. Vertex counts, sub-meshes per coloured part and the colours themselves come from the generator.
TEST_F(ModelImportTest, EachGeneratedKindImportsWithItsPartsAndColours) {
    const struct {
        const char* file;
        const char* model;
        bool skinned;
    } cases[] = {
        {"models/bikes/BikeRed.gltf", "BikeRed", false},          {"models/riders/Rider.gltf", "Rider", true},
        {"models/enemies/EnemyWalker.gltf", "EnemyWalker", true}, {"models/bosses/BossTitan.gltf", "BossTitan", false},
        {"models/road/RoadCurve.obj", "RoadCurve", false},        {"models/props/Barrel.obj", "Barrel", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::string error;
        ASSERT_TRUE(Import(kContent, c.file, error)) << error;
        const modelgen::ModelDef def = ModelNamed(c.model);
        ASSERT_EQ(model.meshes.size(), 1u);
        Mesh* mesh = model.meshes[0];
        // OBJ faces name their corners one by one, so every corner comes in as a vertex of its own.
        const bool obj = def.format == modelgen::ModelFormat::kObj;
        size_t vertices = 0;
        for (const auto& p : def.meshes[0].primitives)
            vertices += obj ? p.indices.size() : p.positions.size();
        EXPECT_EQ(mesh->GetVertexCount(), vertices);
        ASSERT_EQ(mesh->GetSubMeshCount(), def.meshes[0].primitives.size());
        EXPECT_EQ(model.materials.size(), def.meshes[0].primitives.size());

        // Each part's colour reaches the material and the part's vertices.
        std::vector<ColorRGBAf> colours(mesh->GetVertexCount());
        mesh->ExtractColorArray(colours.data());
        for (size_t s = 0; s < def.meshes[0].primitives.size(); ++s) {
            const auto& wanted = def.materials[static_cast<size_t>(def.meshes[0].primitives[s].material)].color;
            const SubMesh& sub = mesh->GetSubMesh(s);
            const ColorRGBAf got = colours[sub.firstVertex];
            EXPECT_NEAR(got.r, wanted[0], 1.0f / 255);
            EXPECT_NEAR(got.g, wanted[1], 1.0f / 255);
            EXPECT_NEAR(got.b, wanted[2], 1.0f / 255);
        }
        // Bounds hold the generator's points with Z mirrored.
        const AABB bounds = mesh->GetLocalAABB();
        for (const auto& p : def.meshes[0].primitives)
            for (const auto& v : p.positions) {
                const Vector3f m = Mirrored(v.x, v.y, v.z);
                const Vector3f d = m - bounds.GetCenter();
                EXPECT_LE(std::fabs(d.x), bounds.GetExtent().x + 1e-4f);
                EXPECT_LE(std::fabs(d.z), bounds.GetExtent().z + 1e-4f);
            }
        Transform* meshNode = FindBelow(
            model.root->GetTransform(),
            def.nodes[static_cast<size_t>(def.nodes[0].mesh >= 0 ? 0 : def.FindNode(std::string(c.model) + "Body"))]
                .name);
        if (c.skinned) {
            ASSERT_NE(meshNode, nullptr);
            auto* renderer = meshNode->GetGameObject()->QueryComponent<SkinnedMeshRenderer>();
            ASSERT_NE(renderer, nullptr);
            EXPECT_EQ(renderer->GetBones().size(), def.skins[0].joints.size());
            EXPECT_EQ(mesh->GetBindPoses().size(), def.skins[0].joints.size());
            EXPECT_EQ(renderer->GetRootBone()->GetName(), def.nodes[static_cast<size_t>(def.skins[0].skeleton)].name);
        } else {
            bool found = false;
            for (Object* o : model.objects)
                if (auto* filter = dynamic_object_cast<MeshFilter>(o)) {
                    found = true;
                    EXPECT_EQ(filter->GetSharedMesh().Get(), mesh);
                    EXPECT_NE(filter->GetGameObject()->QueryComponent<MeshRenderer>(), nullptr);
                }
            EXPECT_TRUE(found);
        }
    }
}

// Every chase enemy's body is a shape of several parts in two or more colours (a gunship a helicopter, a bomb a
// finned ball), not one coloured box; its mesh fills the box the enemy had and its node draws it 1.8 times larger,
// grown up from the box's bottom, so that from the chase camera far behind the rider it reads at about a rider's
// size and a ground enemy still stands where it stood. Each body keeps its node under "Hips" under "model", its one
// renderer, and every model of the folder is in the table.
TEST_F(ModelImportTest, EnemyBodiesAreShapesOfSeveralColoursInTheirBoxes) {
    const struct {
        const char* file;
        const char* body;
        float x, y, z; // the half-size of the box the chase sees
    } cases[] = {
        {"enemy001", "en_001_001_body", 0.6f, 0.2f, 0.6f},     {"enemy002", "en_001_002_body", 0.6f, 0.2f, 0.6f},
        {"enemy003", "en_001_003_body", 0.6f, 0.2f, 0.6f},     {"enemy004", "en_002_001_body", 0.9f, 0.3f, 0.6f},
        {"enemy005", "mdl_all", 0.9f, 0.3f, 0.6f},             {"enemy006", "mdl_all", 0.9f, 0.3f, 0.6f},
        {"enemy007", "mdl_all", 0.4f, 0.4f, 0.8f},             {"enemy008", "mdl_all", 0.4f, 0.4f, 0.8f},
        {"enemy010", "mdl_all", 0.4f, 0.4f, 0.8f},             {"enemy011", "en_004_001_body", 0.5f, 0.5f, 0.5f},
        {"enemy012", "en_004_002_body", 0.5f, 0.5f, 0.5f},     {"enemy013", "mdl_all", 0.4f, 0.4f, 0.7f},
        {"enemy014", "mdl_all", 0.5f, 0.5f, 0.5f},             {"enemy015", "mdl_all", 0.5f, 0.5f, 0.5f},
        {"enemy016", "mdl_all", 0.5f, 0.5f, 0.5f},             {"enemy017", "mdl_all", 0.6f, 0.6f, 0.5f},
        {"enemy018", "mdl_all", 0.5f, 0.6f, 0.5f},             {"enemy019", "mdl_all", 0.5f, 0.6f, 0.5f},
        {"enemy020", "en_007_001_body", 0.4f, 0.8f, 0.4f},     {"enemy021", "mdl_all", 0.4f, 0.4f, 0.8f},
        {"enemy022", "en_008_001_body", 0.5f, 0.7f, 0.4f},     {"enemy023", "en_008_002_body", 0.5f, 0.7f, 0.4f},
        {"enemy024_bike", "bi_002_008_body", 0.3f, 0.4f, 0.9f}, {"enemy024_human", "rider_body", 0.25f, 0.5f, 0.25f},
        {"enemy025_bike", "bi_002_009_body", 0.3f, 0.4f, 0.9f}, {"enemy025_human", "rider_body", 0.25f, 0.5f, 0.25f},
        {"enemy026", "mdl_all", 0.3f, 0.5f, 0.8f},             {"enemy027", "mdl_all", 0.3f, 0.5f, 0.8f},
        {"enemy028", "en_011_001_body", 0.4f, 0.4f, 0.8f},     {"enemy029", "en_012_001_body", 0.6f, 0.3f, 0.5f},
        {"enemy030", "mdl_all", 0.5f, 0.5f, 0.5f},             {"enemy031", "mdl_all", 0.5f, 0.5f, 0.5f},
        {"enemy032", "mdl_all", 0.5f, 0.5f, 0.5f},             {"enemy033", "mdl_all", 0.5f, 0.5f, 0.5f},
        {"enemy034", "en_008_001_body", 0.45f, 0.6f, 0.35f},   {"enemy044", "mdl_all", 0.3f, 0.5f, 0.8f},
        {"enemy046", "en_011_002_body", 0.4f, 0.4f, 0.8f},     {"enemy047", "en_011_003_body", 0.4f, 0.4f, 0.8f},
        {"enemy052", "mdl_all", 0.5f, 0.8f, 0.4f},             {"enemy056", "mdl_all", 0.7f, 0.3f, 0.6f},
        {"enemy057", "mdl_all", 0.7f, 0.3f, 0.6f},             {"enemy058", "mdl_all", 0.7f, 0.3f, 0.6f},
        {"enemy060", "mdl_all", 0.6f, 0.35f, 0.6f},            {"enemy064", "mdl_all", 0.5f, 0.5f, 0.8f},
        {"enemy065", "mdl_all", 0.5f, 0.6f, 0.9f},             {"enemy068", "bi_002_013_body", 0.3f, 0.5f, 0.8f},
        {"enemy080", "mdl_all", 0.7f, 0.35f, 0.7f},            {"enemy084", "en_021_001_body", 0.4f, 0.4f, 0.7f}};
    std::set<std::string> listed;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        listed.insert(std::string(c.file) + ".gltf");
        std::string error;
        ASSERT_TRUE(Import(kContent, std::string("enemies/models/") + c.file + ".gltf", error)) << error;
        ASSERT_EQ(model.meshes.size(), 1u);
        Mesh* mesh = model.meshes[0];
        // More than one box's corners, in at least two colours each with its material.
        EXPECT_GT(mesh->GetVertexCount(), 24u);
        ASSERT_GE(mesh->GetSubMeshCount(), 2u);
        std::vector<ColorRGBAf> colours(mesh->GetVertexCount());
        mesh->ExtractColorArray(colours.data());
        std::set<std::tuple<int, int, int>> distinct;
        for (size_t s = 0; s < mesh->GetSubMeshCount(); ++s) {
            const ColorRGBAf c0 = colours[mesh->GetSubMesh(s).firstVertex];
            distinct.insert({int(c0.r * 255 + 0.5f), int(c0.g * 255 + 0.5f), int(c0.b * 255 + 0.5f)});
        }
        EXPECT_EQ(distinct.size(), mesh->GetSubMeshCount());
        const AABB bounds = mesh->GetLocalAABB();
        EXPECT_FLOAT_EQ(bounds.GetCenter().x, 0.0f);
        EXPECT_FLOAT_EQ(bounds.GetCenter().y, 0.0f);
        EXPECT_FLOAT_EQ(bounds.GetCenter().z, 0.0f);
        EXPECT_FLOAT_EQ(bounds.GetExtent().x, c.x);
        EXPECT_FLOAT_EQ(bounds.GetExtent().y, c.y);
        EXPECT_FLOAT_EQ(bounds.GetExtent().z, c.z);
        Transform* body = FindBelow(model.root->GetTransform(), c.body);
        ASSERT_NE(body, nullptr);
        ASSERT_NE(body->GetParent(), nullptr);
        EXPECT_STREQ(body->GetParent()->GetName(), "Hips");
        const float drawn = 1.8f;
        EXPECT_FLOAT_EQ(body->GetLocalScale().x, drawn);
        EXPECT_FLOAT_EQ(body->GetLocalScale().y, drawn);
        EXPECT_FLOAT_EQ(body->GetLocalScale().z, drawn);
        EXPECT_NEAR(body->GetLocalPosition().y - drawn * c.y, -c.y, 1e-5f);
        // The file's "model" node is the imported model's root.
        EXPECT_EQ(body->GetParent()->GetParent(), model.root->GetTransform());
        auto* renderer = body->GetGameObject()->QueryComponent<MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(static_cast<size_t>(renderer->GetMaterialCount()), mesh->GetSubMeshCount());
    }
    for (const auto& entry : fs::directory_iterator(kContent / "enemies" / "models")) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("enemy", 0) == 0) {
            EXPECT_TRUE(listed.count(name)) << name << " is a model the table lacks";
        }
    }
}

// A boss is fought ahead of the rider, 20 m and more from the chase camera: every boss body that is not a rider on a
// bike (whose parts are the rider's size, like the player's) is drawn at least twice a rider's height at its largest,
// so it shows round the rider in front of it. Read from the bosses' bundles (each prefab's body node, times its
// scale), the models measured as imported.
TEST_F(ModelImportTest, BossBodiesAreDrawnLargerThanTheRiderBeforeThem) {
    const auto isRiderPart = [](const std::string& file) {
        for (const char* part : {"Rider", "Bike", "Tire", "Swordsman"})
            if (file.find(part) != std::string::npos)
                return true;
        return false;
    };
    std::string error;
    ASSERT_TRUE(Import(kContent, "models/bosses/Boss001Rider.gltf", error)) << error;
    const float rider = 2.0f * model.meshes[0]->GetLocalAABB().GetExtent().y;
    int bodies = 0;
    for (const auto& entry : fs::directory_iterator(kContent / "parts")) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("boss0", 0) != 0)
            continue;
        std::vector<const ios::JsonValue*> nodes;
        const ios::JsonValue bundle = ReadJsonFile(entry.path());
        std::vector<const ios::JsonValue*> open{&bundle};
        while (!open.empty()) {
            const ios::JsonValue* v = open.back();
            open.pop_back();
            for (const ios::JsonValue& e : v->array)
                open.push_back(&e);
            for (const auto& [key, member] : v->object)
                open.push_back(&member);
            // A boss's body is its prefab's "body" (a tank's "model"); its effects' models are other nodes.
            const ios::JsonValue* m = v->Find("model");
            const ios::JsonValue* named = v->Find("name");
            if (m != nullptr && m->Find("file") != nullptr && named != nullptr &&
                (named->string == "body" || named->string == "model"))
                nodes.push_back(v);
        }
        for (const ios::JsonValue* node : nodes) {
            const std::string file = node->Find("model")->Find("file")->string;
            if (file.rfind("models/bosses/", 0) != 0 || isRiderPart(file))
                continue;
            SCOPED_TRACE(name + ": " + file);
            ASSERT_TRUE(Import(kContent, file, error)) << error;
            float largest = 0;
            for (Mesh* mesh : model.meshes) {
                const Vector3f size = mesh->GetLocalAABB().GetExtent() * 2.0f;
                largest = std::max({largest, size.x, size.y, size.z});
            }
            const ios::JsonValue* scale = node->Find("scale");
            const float drawn = scale != nullptr && scale->array.size() == 3 ? float(scale->array[1].number) : 1.0f;
            EXPECT_GE(largest * drawn, 2.0f * rider);
            ++bodies;
        }
    }
    EXPECT_GE(bodies, 20);
}

// The rider's skin: every bone's bind pose undoes its rest place (mirrored), and each vertex's weights sum to one,
// heaviest first, naming bones of the renderer.
TEST_F(ModelImportTest, RiderSkinBindsEachBoneAtItsRestPlace) {
    std::string error;
    ASSERT_TRUE(Import(kContent, "models/riders/Rider.gltf", error)) << error;
    const modelgen::ModelDef def = ModelNamed("Rider");
    Mesh* mesh = model.meshes.at(0);
    auto* renderer =
        FindBelow(model.root->GetTransform(), "RiderBody")->GetGameObject()->QueryComponent<SkinnedMeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    const auto& bones = renderer->GetBones();
    for (size_t b = 0; b < bones.size(); ++b) {
        SCOPED_TRACE(bones[b]->GetName());
        const int node = def.FindNode(bones[b]->GetName());
        ASSERT_GE(node, 0);
        const auto rest = def.RestModelMatrix(node);
        const Vector3f restPlace = Mirrored(rest[12], rest[13], rest[14]);
        EXPECT_NEAR(bones[b]->GetPosition().y, restPlace.y, 1e-5f);
        const Vector3f undone = mesh->GetBindPoses()[b].MultiplyPoint3(restPlace);
        EXPECT_NEAR(undone.x, 0, 1e-5f);
        EXPECT_NEAR(undone.y, 0, 1e-5f);
        EXPECT_NEAR(undone.z, 0, 1e-5f);
    }
    bool shared = false;
    for (const BoneInfluence& influence : mesh->GetSkin()) {
        const float total = influence.weight[0] + influence.weight[1] + influence.weight[2] + influence.weight[3];
        EXPECT_NEAR(total, 1.0f, 1e-5f);
        EXPECT_GE(influence.weight[0], influence.weight[1]);
        for (int k = 0; k < 4; ++k)
            EXPECT_LT(influence.boneIndex[k], static_cast<int32_t>(bones.size()));
        shared = shared || influence.weight[1] > 0;
    }
    EXPECT_TRUE(shared) << "the waist is shared between hips and spine";
}

// Malformed or unsafe files are errors naming the file, never crashes, and leave nothing made.
TEST_F(ModelImportTest, BadFilesAreErrorsNamingTheFile) {
    const fs::path root = Folder() / "content";
    const std::string rider = Read(kContent / "models/riders/Rider.gltf");
    Write(root / "m/Truncated.gltf", rider.substr(0, rider.size() / 2));
    Write(root / "m/Garbage.obj", std::string("\x7f\x45LF\x01\x02garbage \xff\xfe\n f 9 9 9\n v nan\n", 32));
    Write(root / "m/Empty.obj", "# nothing\n");
    // Indices the file does not declare (the importer threw on them and leaked the meshes it was making).
    Write(root / "m/Past.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nf 1/1 2/1 3/1\nf 1 2 15\n");
    Write(root / "m/Before.obj", "v 0 0 0\nf -1 -2 -3\nv 1 0 0\nv 0 1 0\n");
    Write(root / "m/NoNormal.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1//1 2//1 3//1\n");
    Write(root / "m/Model.fbx", "x");
    Write(root / "m/Huge.obj", std::string(4096, '#'));
    Write(root / "m/Deep.gltf", std::string(1 << 21, '[')); // ran the importer's reader out of stack
    Write(Folder() / "outside.obj", Read(kContent / "models/props/Crate.obj"));
    fs::create_symlink(Folder() / "outside.obj", root / "m/Link.obj");
    // A skin with more bones than allowed.
    Write(root / "m/Rider.gltf", rider);

    ModelImportSettings small;
    small.limits.maxFileBytes = 1024;
    ModelImportSettings fewBones;
    fewBones.limits.maxBones = 3;
    const struct {
        std::string file;
        ModelImportSettings settings;
        const char* says;
    } cases[] = {{"m/Truncated.gltf", {}, "does not parse"},
                 {"m/Garbage.obj", {}, "m/Garbage.obj"},
                 {"m/Empty.obj", {}, "m/Empty.obj"},
                 {"m/Past.obj", {}, "line 6 names position 15, which the file does not declare"},
                 {"m/Before.obj", {}, "names position -2"},
                 {"m/NoNormal.obj", {}, "names normal 1"},
                 {"m/Missing.gltf", {}, "cannot read"},
                 {"m/Model.fbx", {}, ".gltf, .glb or .obj"},
                 {"m/Huge.obj", small, "larger than"},
                 {"m/Deep.gltf", {}, "nests deeper"},
                 {"../outside.obj", {}, "climbs out"},
                 {(Folder() / "outside.obj").string(), {}, "relative"},
                 {"m/Link.obj", {}, "outside the content folder"},
                 {"m/Rider.gltf", fewBones, "bones"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::string error;
        EXPECT_FALSE(Import(root, c.file, error, c.settings));
        EXPECT_EQ(error.rfind(c.file, 0), 0u) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(model.root, nullptr);
        EXPECT_TRUE(model.objects.empty());
    }
}

// A glTF is checked before the importer reads it: a binary container's header and chunks (lengths inside the file),
// and the JSON's skins, as one without inverse bind matrices crashed the importer. A sound container (one triangle,
// its data in the binary chunk) imports.
TEST_F(ModelImportTest, BinaryGltfContainersAreCheckedBeforeImport) {
    const fs::path root = Folder() / "content";
    auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    auto glb = [&](const std::string& magic, uint32_t version, int64_t lengthDelta, const std::string& chunk,
                   int64_t chunkDelta, const char* type, const std::string& binary = "") {
        std::string body = u32(uint32_t(int64_t(chunk.size()) + chunkDelta)) + std::string(type, 4) + chunk;
        if (!binary.empty())
            body += u32(uint32_t(binary.size())) + std::string("BIN\0", 4) + binary;
        return magic + u32(version) + u32(uint32_t(int64_t(12 + body.size()) + lengthDelta)) + body;
    };
    const float positions[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const uint16_t indices[] = {0, 1, 2, 0};
    const std::string data = std::string(reinterpret_cast<const char*>(positions), sizeof(positions)) +
                             std::string(reinterpret_cast<const char*>(indices), sizeof(indices));
    std::string triangle = R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],
        "nodes":[{"name":"Tri","mesh":0}],"meshes":[{"primitives":[{"attributes":{"POSITION":0},"indices":1}]}],
        "accessors":[{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3","min":[0,0,0],"max":[1,1,0]},
                     {"bufferView":1,"componentType":5123,"count":3,"type":"SCALAR"}],
        "bufferViews":[{"buffer":0,"byteOffset":0,"byteLength":36},{"buffer":0,"byteOffset":36,"byteLength":6}],
        "buffers":[{"byteLength":44}]})";
    triangle.append((4 - triangle.size() % 4) % 4, ' ');
    Write(root / "m/Triangle.glb", glb("glTF", 2, 0, triangle, 0, "JSON", data));
    std::string error;
    ASSERT_TRUE(Import(root, "m/Triangle.glb", error)) << error;
    ASSERT_EQ(model.meshes.size(), 1u);
    EXPECT_EQ(model.meshes[0]->GetVertexCount(), 3u);

    const std::string tiny = R"({"asset":{"version":"2.0"}})";
    const struct {
        const char* name;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"m/Overrun.glb", glb("glTF", 2, 0, tiny, 0x7a000, "JSON"), "runs past the end"},
        {"m/Length.glb", glb("glTF", 2, 0x94000, tiny, 0, "JSON"), "length"},
        {"m/Version.glb", glb("glTF", 1, 0, tiny, 0, "JSON"), "version 1"},
        {"m/Magic.glb", glb("glTX", 2, 0, tiny, 0, "JSON"), "not a binary glTF"},
        {"m/Binary.glb", glb("glTF", 2, 0, tiny, 0, "BIN\0"), "JSON chunk"},
        {"m/Short.glb", "glTF", "not a binary glTF"},
        // Inside the container: a skin without joints (one without matrices gets identities, see below).
        {"m/Unbound.glb",
         glb("glTF", 2, 0, R"({"asset":{"version":"2.0"},"nodes":[{"name":"A"}],"skins":[{"joints":[]}]})", 0, "JSON"),
         "skin 0 has no joints"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write(root / c.name, c.bytes);
        EXPECT_FALSE(Import(root, c.name, error));
        EXPECT_EQ(error.rfind(c.name, 0), 0u) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(model.root, nullptr);
    }
}

// A glTF written here: a triangle node and a moving node, whose animation's sampler is STEP, STEP again beside a
// channel that names no node, or CUBICSPLINE; then a skinned triangle whose skin names no inverse bind matrices.
// Stepped keys hold their value until the next key (the importer gives every key linear slopes); a channel without
// its node is left out with a warning (the importer put it on another node); CUBICSPLINE is refused by name (its
// tangents would be dropped); a skin without its matrices binds with identities, as the format says.
TEST_F(ModelImportTest, InterpolationsChannelsWithoutNodesAndSkinsWithoutMatrices) {
    const fs::path root = Folder() / "content";
    const float positions[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const uint16_t indices[] = {0, 1, 2, 0};
    const float times[] = {0, 1};
    const float moves[] = {0, 0, 0, 2, 0, 0};
    const uint8_t joints[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const float weights[] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    auto bytes = [](const auto& array) { return std::string(reinterpret_cast<const char*>(array), sizeof(array)); };
    const std::string data = bytes(positions) + bytes(indices) + bytes(times) + bytes(moves) + bytes(joints) +
                             bytes(weights); // offsets 0, 36, 44, 52, 76, 88; 136 bytes
    const std::string buffer = R"("buffers":[{"byteLength":136,"uri":"data:application/octet-stream;base64,)" +
                               ios::Base64Encode(data) + R"("}])";
    const std::string views = R"("bufferViews":[{"buffer":0,"byteOffset":0,"byteLength":36},
        {"buffer":0,"byteOffset":36,"byteLength":6},{"buffer":0,"byteOffset":44,"byteLength":8},
        {"buffer":0,"byteOffset":52,"byteLength":24},{"buffer":0,"byteOffset":76,"byteLength":12},
        {"buffer":0,"byteOffset":88,"byteLength":48}])";
    const std::string accessors = R"("accessors":[
        {"bufferView":0,"componentType":5126,"count":3,"type":"VEC3","min":[0,0,0],"max":[1,1,0]},
        {"bufferView":1,"componentType":5123,"count":3,"type":"SCALAR"},
        {"bufferView":2,"componentType":5126,"count":2,"type":"SCALAR","min":[0],"max":[1]},
        {"bufferView":3,"componentType":5126,"count":2,"type":"VEC3"},
        {"bufferView":4,"componentType":5121,"count":3,"type":"VEC4"},
        {"bufferView":5,"componentType":5126,"count":3,"type":"VEC4"}])";
    auto animated = [&](const std::string& interpolation, const std::string& extraChannel) {
        return R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0,1]}],
            "nodes":[{"name":"Tri","mesh":0},{"name":"Mover"}],
            "meshes":[{"primitives":[{"attributes":{"POSITION":0},"indices":1}]}],
            "animations":[{"name":"hop","samplers":[{"input":2,"output":3,"interpolation":")" +
               interpolation + R"("}],"channels":[{"sampler":0,"target":{"node":1,"path":"translation"}})" +
               extraChannel + "]}]," + accessors + "," + views + "," + buffer + "}";
    };
    Write(root / "m/Step.gltf", animated("STEP", ""));
    Write(root / "m/Orphan.gltf", animated("STEP", R"(,{"sampler":0,"target":{"path":"translation"}})"));
    Write(root / "m/Cubic.gltf", animated("CUBICSPLINE", ""));

    std::string error;
    for (const char* file : {"m/Step.gltf", "m/Orphan.gltf"}) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(Import(root, file, error)) << error;
        ASSERT_EQ(model.clips.size(), 1u);
        const AnimationClip& clip = *model.clips[0];
        ASSERT_EQ(clip.m_PositionCurves.size(), 1u) << "only the node the channel names moves";
        EXPECT_EQ(clip.m_PositionCurves[0].path, "Mover");
        const AnimationCurveTpl<Vector3f>& curve = clip.m_PositionCurves[0].curve;
        EXPECT_FLOAT_EQ(curve.EvaluateClamp(0.5f).x, 0.0f) << "a stepped key holds until the next";
        EXPECT_FLOAT_EQ(curve.EvaluateClamp(0.99f).x, 0.0f);
        EXPECT_FLOAT_EQ(curve.EvaluateClamp(1.0f).x, 2.0f);
    }
    ASSERT_EQ(model.warnings.size(), 1u);
    EXPECT_EQ(model.warnings[0], "m/Orphan.gltf: animation hop: channel 1 names no node; it is left out");
    EXPECT_FALSE(Import(root, "m/Cubic.gltf", error));
    EXPECT_EQ(error, "m/Cubic.gltf: animation hop has CUBICSPLINE keys, whose tangents the import does not read: "
                     "write its keys LINEAR or STEP");

    // Linear keys stay linear.
    Write(root / "m/Linear.gltf", animated("LINEAR", ""));
    ASSERT_TRUE(Import(root, "m/Linear.gltf", error)) << error;
    ASSERT_EQ(model.clips.size(), 1u);
    EXPECT_FLOAT_EQ(model.clips[0]->m_PositionCurves[0].curve.EvaluateClamp(0.5f).x, 1.0f);

    Write(root / "m/Skinned.gltf", R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0,1]}],
        "nodes":[{"name":"Skin","mesh":0,"skin":0},{"name":"Bone"}],"skins":[{"joints":[1]}],
        "meshes":[{"primitives":[{"attributes":{"POSITION":0,"JOINTS_0":4,"WEIGHTS_0":5},"indices":1}]}],)" +
                                       accessors + "," + views + "," + buffer + "}");
    ASSERT_TRUE(Import(root, "m/Skinned.gltf", error)) << error;
    ASSERT_EQ(model.meshes.size(), 1u);
    ASSERT_EQ(model.meshes[0]->GetBindPoses().size(), 1u);
    const Matrix4x4f& bind = model.meshes[0]->GetBindPoses()[0];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_FLOAT_EQ(bind.Get(r, c), r == c ? 1.0f : 0.0f) << r << "," << c;

    // The format names nodes by index: of two nodes named "Arm" (under A and under B), the channel and the joint
    // that name the second move and bind the second, and both keep their name.
    Write(root / "m/Twins.gltf", R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0,1,2]}],
        "nodes":[{"name":"Skin","mesh":0,"skin":0},{"name":"A","children":[3]},{"name":"B","children":[4]},
                 {"name":"Arm"},{"name":"Arm"}],"skins":[{"joints":[4]}],
        "meshes":[{"primitives":[{"attributes":{"POSITION":0,"JOINTS_0":4,"WEIGHTS_0":5},"indices":1}]}],
        "animations":[{"name":"wave","samplers":[{"input":2,"output":3}],
                       "channels":[{"sampler":0,"target":{"node":4,"path":"translation"}}]}],)" +
                                     accessors + "," + views + "," + buffer + "}");
    ASSERT_TRUE(Import(root, "m/Twins.gltf", error)) << error;
    ASSERT_EQ(model.clips.size(), 1u);
    ASSERT_EQ(model.clips[0]->m_PositionCurves.size(), 1u);
    EXPECT_EQ(model.clips[0]->m_PositionCurves[0].path, "B/Arm");
    Transform* skin = FindBelow(model.root->GetTransform(), "Skin");
    ASSERT_NE(skin, nullptr);
    auto* renderer = skin->GetGameObject()->QueryComponent<SkinnedMeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_EQ(renderer->GetBones().size(), 1u);
    EXPECT_STREQ(renderer->GetBones()[0]->GetName(), "Arm");
    ASSERT_NE(renderer->GetBones()[0]->GetParent(), nullptr);
    EXPECT_STREQ(renderer->GetBones()[0]->GetParent()->GetName(), "B");
    EXPECT_TRUE(model.warnings.empty());

    // An animation whose one channel names no node goes, with a warning; the model and its other animation stay.
    Write(root / "m/Empty.gltf", R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0,1]}],
        "nodes":[{"name":"Tri","mesh":0},{"name":"Mover"}],
        "meshes":[{"primitives":[{"attributes":{"POSITION":0},"indices":1}]}],
        "animations":[{"name":"lost","samplers":[{"input":2,"output":3}],
                       "channels":[{"sampler":0,"target":{"path":"translation"}}]},
                      {"name":"hop","samplers":[{"input":2,"output":3,"interpolation":"STEP"}],
                       "channels":[{"sampler":0,"target":{"node":1,"path":"translation"}}]}],)" +
                                     accessors + "," + views + "," + buffer + "}");
    ASSERT_TRUE(Import(root, "m/Empty.gltf", error)) << error;
    ASSERT_EQ(model.clips.size(), 1u);
    EXPECT_STREQ(model.clips[0]->GetName(), "hop");
    EXPECT_FLOAT_EQ(model.clips[0]->m_PositionCurves[0].curve.EvaluateClamp(0.5f).x, 0.0f) << "still stepped";
    EXPECT_EQ(model.warnings, (std::vector<std::string>{"m/Empty.gltf: animation lost: channel 0 names no node; it is "
                                                        "left out",
                                                        "m/Empty.gltf: animation lost: none of its channels names a "
                                                        "node; it is left out"}));
}

// A glTF written here: one triangle with COLOR_0 of three components, its material naming a base-colour texture;
// then the same triangle with a morph target. The colours come with alpha 1 and the texture is warned about; the
// morph target is refused by name.
TEST_F(ModelImportTest, RgbColoursAreOpaqueTexturesAreWarnedAndMorphTargetsRefused) {
    const fs::path root = Folder() / "content";
    const float positions[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const float colours[] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    const float moved[] = {0, 0, 1, 0, 0, 1, 0, 0, 1};
    const uint16_t indices[] = {0, 1, 2, 0};
    auto bytes = [](const auto& array) { return std::string(reinterpret_cast<const char*>(array), sizeof(array)); };
    const std::string data = bytes(positions) + bytes(colours) + bytes(indices) + bytes(moved);
    auto gltf = [&](const std::string& targets) {
        return R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],
            "nodes":[{"name":"Tri","mesh":0}],
            "meshes":[{"name":"Tri","primitives":[{"attributes":{"POSITION":0,"COLOR_0":1},"indices":2,"material":0)" +
               targets + R"(}]}],
            "materials":[{"name":"Painted","pbrMetallicRoughness":{"baseColorTexture":{"index":0}}}],
            "textures":[{"source":0}],"images":[{"uri":"paint.png"}],
            "accessors":[{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3","min":[0,0,0],"max":[1,1,0]},
                         {"bufferView":1,"componentType":5126,"count":3,"type":"VEC3"},
                         {"bufferView":2,"componentType":5123,"count":3,"type":"SCALAR"},
                         {"bufferView":3,"componentType":5126,"count":3,"type":"VEC3","min":[0,0,1],"max":[0,0,1]}],
            "bufferViews":[{"buffer":0,"byteOffset":0,"byteLength":36},{"buffer":0,"byteOffset":36,"byteLength":36},
                           {"buffer":0,"byteOffset":72,"byteLength":6},{"buffer":0,"byteOffset":80,"byteLength":36}],
            "buffers":[{"byteLength":116,"uri":"data:application/octet-stream;base64,)" +
               ios::Base64Encode(data) + R"("}]})";
    };
    Write(root / "m/Painted.gltf", gltf(""));
    Write(root / "m/Morph.gltf", gltf(R"(,"targets":[{"POSITION":3}])"));

    std::string error;
    ASSERT_TRUE(Import(root, "m/Painted.gltf", error)) << error;
    ASSERT_EQ(model.meshes.size(), 1u);
    std::vector<ColorRGBAf> read(model.meshes[0]->GetVertexCount());
    ASSERT_EQ(read.size(), 3u);
    model.meshes[0]->ExtractColorArray(read.data());
    for (size_t v = 0; v < read.size(); ++v) {
        EXPECT_FLOAT_EQ(read[v].a, 1.0f) << v;
        EXPECT_FLOAT_EQ(read[v].r + read[v].g + read[v].b, 1.0f) << v;
    }
    EXPECT_FLOAT_EQ(read[0].r, 1.0f);
    ASSERT_EQ(model.warnings.size(), 1u);
    EXPECT_EQ(model.warnings[0], "m/Painted.gltf: the base-colour texture paint.png of material Painted is not "
                                 "imported; the material shows its colour only");

    EXPECT_FALSE(Import(root, "m/Morph.gltf", error));
    EXPECT_EQ(error, "m/Morph.gltf: mesh Tri has 1 morph targets: blend shapes and their weights are not imported");
    EXPECT_EQ(model.root, nullptr);
}

// Geometry the import cannot use is said, never dropped in silence: a glTF whose primitives are all points or lines
// (an OBJ's too) is refused, one with triangles beside its lines imports the triangles and warns about the lines;
// indices past the vertices, a vertex array cut short (by its buffer view, its buffer's bytes or an attribute with
// fewer entries), corners that are not whole triangles, a required extension and a text of glTF 1.0 (or of no
// version) are refused, each naming the file and the place.
TEST_F(ModelImportTest, GeometryTheImportCannotUseIsRefusedOrWarned) {
    const fs::path root = Folder() / "content";
    const float positions[] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
    const uint16_t indices[] = {0, 1, 2, 0, 2, 3, /* lines */ 0, 1, /* past */ 0, 1, 7, 0};
    auto bytes = [](const auto& array) { return std::string(reinterpret_cast<const char*>(array), sizeof(array)); };
    const std::string data = bytes(positions) + bytes(indices); // 48 + 24 bytes
    // Accessors: 0 positions (4), 1 the two triangles, 2 the line, 3 two triangles, the second naming vertex 7 (the
    // importer dropped it and kept the first), 4 five corners, 5 (with `more`) a further one.
    auto gltf = [&](const std::string& primitives, const std::string& top = "", const std::string& buffer = "",
                    const std::string& more = "") {
        return R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],)" + top +
               R"("nodes":[{"name":"Panel","mesh":0}],"meshes":[{"name":"Panel","primitives":[)" + primitives +
               R"(]}],
            "accessors":[{"bufferView":0,"componentType":5126,"count":4,"type":"VEC3","min":[0,0,0],"max":[1,1,0]},
                         {"bufferView":1,"componentType":5123,"count":6,"type":"SCALAR"},
                         {"bufferView":1,"byteOffset":12,"componentType":5123,"count":2,"type":"SCALAR"},
                         {"bufferView":1,"byteOffset":12,"componentType":5123,"count":6,"type":"SCALAR"},
                         {"bufferView":1,"componentType":5123,"count":5,"type":"SCALAR"})" +
               more + R"(],
            "bufferViews":[{"buffer":0,"byteOffset":0,"byteLength":48},{"buffer":0,"byteOffset":48,"byteLength":24},
                           {"buffer":0,"byteOffset":0,"byteLength":36}],
            "buffers":[{"byteLength":72,"uri":"data:application/octet-stream;base64,)" +
               ios::Base64Encode(buffer.empty() ? data : buffer) + R"("}]})";
    };
    const std::string triangles = R"({"attributes":{"POSITION":0},"indices":1})";
    const std::string lines = R"({"attributes":{"POSITION":0},"indices":2,"mode":1})";
    Write(root / "m/Mixed.gltf", gltf(triangles + "," + lines));
    std::string error;
    ASSERT_TRUE(Import(root, "m/Mixed.gltf", error)) << error;
    ASSERT_EQ(model.meshes.size(), 1u);
    EXPECT_EQ(model.meshes[0]->GetVertexCount(), 4u);
    EXPECT_EQ(model.meshes[0]->GetSubMeshCount(), 1u);
    EXPECT_EQ(model.warnings, std::vector<std::string>{"m/Mixed.gltf: the lines of mesh Panel-1 are not imported; only "
                                                       "triangles are drawn"});

    const struct {
        const char* name;
        std::string text;
        const char* says;
    } cases[] = {
        {"m/Lines.gltf", gltf(lines), "holds only points and lines, which are not imported"},
        {"m/Points.gltf", gltf(R"({"attributes":{"POSITION":0},"mode":0})"), "holds only points and lines"},
        {"m/Lines.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nl 1 2\nl 2 3\n", "holds only points and lines"},
        {"m/Past.gltf", gltf(R"({"attributes":{"POSITION":0},"indices":3})"),
         "mesh Panel primitive 0 has the index 7 (corner 4), past its 4 vertices"},
        {"m/Corners.gltf", gltf(R"({"attributes":{"POSITION":0},"indices":4})"),
         "mesh Panel primitive 0 has 5 corners, which are not whole triangles"},
        // Four positions over a view of three.
        {"m/ShortView.gltf",
         gltf(R"({"attributes":{"POSITION":5},"indices":1})", "", "",
              R"(,{"bufferView":2,"componentType":5126,"count":4,"type":"VEC3","min":[0,0,0],"max":[1,1,0]})"),
         "accessor 5 (4 elements) runs past the end of its buffer view"},
        {"m/ShortBuffer.gltf", gltf(triangles, "", data.substr(0, 40)), "buffer 0 holds 40 bytes, fewer than the 72"},
        {"m/ShortNormals.gltf",
         gltf(R"({"attributes":{"POSITION":0,"NORMAL":5},"indices":1})", "", "",
              R"(,{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3"})"),
         "mesh Panel primitive 0 has 3 NORMAL entries for its 4 vertices"},
        // A glTF 1.0 text (objects keyed by id) whose index names vertex 7 of 4: refused by its version, as the
        // checks above read the 2.0 arrays (the importer's 1.0 reader ended the builder on its assertion).
        {"m/Old.gltf",
         R"({"asset":{"version":"1.0"},"scene":"s","scenes":{"s":{"nodes":["n"]}},"nodes":{"n":{"meshes":["m"]}},
            "meshes":{"m":{"primitives":[{"attributes":{"POSITION":"p"},"indices":"i","mode":4}]}},
            "accessors":{"p":{"bufferView":"v","byteOffset":0,"componentType":5126,"count":4,"type":"VEC3"},
                         "i":{"bufferView":"x","byteOffset":12,"componentType":5123,"count":6,"type":"SCALAR"}},
            "bufferViews":{"v":{"buffer":"b","byteOffset":0,"byteLength":48},
                           "x":{"buffer":"b","byteOffset":48,"byteLength":24}},
            "buffers":{"b":{"byteLength":72,"uri":"data:application/octet-stream;base64,)" +
             ios::Base64Encode(data) + R"("}}})",
         "is a glTF of version 1.0; the import reads glTF 2.0"},
        {"m/Unversioned.gltf", R"({"scene":0,"scenes":[{"nodes":[0]}],"nodes":[{"name":"A"}]})",
         "gives no glTF version (asset.version)"},
        {"m/Required.gltf",
         gltf(triangles, R"("extensionsUsed":["KHR_materials_pbrSpecularGlossiness"],)"
                         R"("extensionsRequired":["KHR_materials_pbrSpecularGlossiness"],)"),
         "requires the extension KHR_materials_pbrSpecularGlossiness, which the import does not support"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write(root / c.name, c.text);
        EXPECT_FALSE(Import(root, c.name, error));
        EXPECT_EQ(error.rfind(std::string(c.name) + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(model.root, nullptr);
        EXPECT_TRUE(model.objects.empty());
    }
}

// An OBJ naming a material library outside its folder does not get it read: the import goes on with the file's
// own colours and the outside file's colour never appears.
TEST_F(ModelImportTest, MaterialLibrariesAreReadOnlyFromTheModelsFolder) {
    const fs::path root = Folder() / "content";
    Write(Folder() / "secret.mtl", "newmtl Wood\nKd 0 1 0\n");
    std::string obj = Read(kContent / "models/props/Crate.obj");
    obj.replace(obj.find("mtllib Crate.mtl"), 16, "mtllib ../../secret.mtl");
    Write(root / "m/Crate.obj", obj);
    // The same through a link in the model's folder that points outside it.
    obj.replace(obj.find("mtllib ../../secret.mtl"), 23, "mtllib Linked.mtl");
    Write(root / "m/Linked.obj", obj);
    fs::create_symlink(Folder() / "secret.mtl", root / "m/Linked.mtl");
    for (const char* file : {"m/Crate.obj", "m/Linked.obj"}) {
        SCOPED_TRACE(file);
        std::string error;
        ASSERT_TRUE(Import(root, file, error)) << error;
        ASSERT_EQ(model.materials.size(), 1u);
        const ColorValue colour = model.materials[0]->GetColor(Tincture::PropertyNameRegistry::Init("_Color"));
        EXPECT_FALSE(colour.r == 0 && colour.g == 1 && colour.b == 0) << "the outside library was read";
    }
}

// Controllers from descriptions: names resolve, wrong ones are errors naming the description and the place.
TEST_F(ModelImportTest, ControllerDescriptionsBuildAndTheirErrorsNameThePlace) {
    std::string error;
    ModelImportSettings settings;
    settings.legacyAnimation = false;
    ASSERT_TRUE(Import(kContent, "models/riders/Rider.gltf", error, settings)) << error;
    std::map<std::string, AnimationClip*> clips;
    for (AnimationClip* clip : model.clips) {
        ASSERT_TRUE(MakeGenericClip(*clip, 30, false, error)) << error;
        clips[clip->GetName()] = clip;
        // The compiled clip stores its muscle data's size, so the animator plays it (and a load reserves it whole).
        const kinetra::ClipMuscleConstant* muscle = clip->GetRuntimeAsset();
        ASSERT_NE(muscle, nullptr) << clip->GetName();
        EXPECT_EQ(clip->m_MuscleClipSize, kinetra::MuscleClipByteSize(*muscle)) << clip->GetName();
        // Each curve's start and stop value travels with the compiled clip (an additive layer's reference).
        const kinetra::DenseClip& dense = muscle->m_Clip.Get()->m_DenseClip;
        ASSERT_EQ(muscle->m_ValueArrayDelta.m_Count, dense.m_CurveCount);
        const uint32_t last = uint32_t(dense.m_FrameCount - 1) * dense.m_CurveCount;
        for (uint32_t c = 0; c < dense.m_CurveCount; ++c) {
            EXPECT_EQ(muscle->m_ValueArrayDelta[c].m_Start, dense.m_SampleArray[c]) << clip->GetName();
            EXPECT_NEAR(muscle->m_ValueArrayDelta[c].m_Stop, dense.m_SampleArray[last + c], 1e-4f) << clip->GetName();
        }
    }
    ios::JsonValue desc;
    AssetMakeContext reading;
    reading.source = kContent;
    ASSERT_TRUE(ReadAnimatorDescription(reading, "animators/rider.json", desc)) << reading.error;
    auto* controller = static_cast<AnimatorController*>(
        Object::Produce(AnimatorController::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    controller->Reset();
    ASSERT_TRUE(BuildAnimatorController(desc, "rider.json", clips, *controller, error)) << error;
    ASSERT_NE(controller->GetAsset(), nullptr);
    EXPECT_EQ(controller->GetAsset()->m_LayerArray.m_Count, 2u);
    EXPECT_EQ(controller->GetAnimationClips().size(), 4u) << "idle, both leans and jump";
    EXPECT_EQ(controller->GetStringFromID(AnimationNameHash("Base Layer.Jump")), "Base Layer.Jump");
    ASSERT_NE(controller->GetClipSetBindings(), nullptr) << "every leaf found its clip";
    const kinetra::LayerConstant& upper = *controller->GetAsset()->m_LayerArray[1].Get();
    ASSERT_NE(upper.m_SkeletonMask.Get(), nullptr);
    EXPECT_EQ(upper.m_SkeletonMask.Get()->m_Data.m_Count, 4u);
    DestroyObjectsWithHierarchies(std::vector<int32_t>{controller->GetInstanceID()}.data(), 1);

    // A 2D tree over two parameters passes the controller's checks and finds its four clips.
    ios::JsonValue steer;
    ASSERT_TRUE(ios::ParseJson(R"({"parameters": [{"name": "X", "type": "float"}, {"name": "Y", "type": "float"}],
        "layers": [{"name": "L", "states": [{"name": "Steer", "blendTree": {"type": "freeformCartesian2d",
        "parameterX": "X", "parameterY": "Y", "children": [{"position": [-1, 0], "clip": "lean_left"},
        {"position": [1, 0], "clip": "lean_right"}, {"position": [0, 1], "clip": "jump"},
        {"position": [0, 0], "clip": "idle"}]}}]}]})",
                               steer, error))
        << error;
    controller = static_cast<AnimatorController*>(
        Object::Produce(AnimatorController::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    controller->Reset();
    ASSERT_TRUE(BuildAnimatorController(steer, "steer.json", clips, *controller, error)) << error;
    EXPECT_EQ(controller->GetAnimationClips().size(), 4u);
    EXPECT_NE(controller->GetClipSetBindings(), nullptr);
    DestroyObjectsWithHierarchies(std::vector<int32_t>{controller->GetInstanceID()}.data(), 1);

    const struct {
        const char* json;
        const char* says;
    } cases[] = {
        {R"({"layers": [{"name": "L", "states": [{"name": "S", "clip": "walk"}]}]})", "L/S: no clip named \"walk\""},
        {R"({"layers": [{"name": "L", "states": [{"name": "S", "clip": "idle", "transitions": [{"to": "T", "exitTime": 1}]}]}]})",
         "L/S -> T: the destination"},
        {R"({"layers": [{"name": "L", "states": [{"name": "S", "clip": "idle", "transitions": [{"to": "S", "conditions": [{"parameter": "Go", "mode": "if"}]}]}]}]})",
         "parameter \"Go\""},
        {R"({"parameters": [{"name": "F", "type": "float"}], "layers": [{"name": "L", "states": [{"name": "S", "clip": "idle", "transitions": [{"to": "S", "conditions": [{"parameter": "F", "mode": "if"}]}]}]}]})",
         "mode \"if\" does not apply"},
        {R"({"parameters": [{"name": "F", "type": "double"}], "layers": []})", "parameter F: type"},
        {R"({"layers": [{"name": "L", "mask": "Upper", "states": [{"name": "S", "clip": "idle"}]}]})",
         "mask \"Upper\""},
        {R"({"masks": {"Upper": {"Hips": 2}}, "layers": []})", "mask Upper"},
        {R"({"layers": [{"name": "L", "states": [{"name": "S", "clip": "idle"}, {"name": "S", "clip": "idle"}]}]})",
         "described twice"},
        {R"({"layers": [{"name": "L", "states": [{"name": "S", "clip": "idle", "transitions": [{"to": "S"}]}]}]})",
         "needs an exit time or a condition"},
        {R"({"layers": []})", "layers"},
        {R"({"parameters": [{"name": "X", "type": "float"}], "layers": [{"name": "L", "states": [{"name": "S", "blendTree": {"type": "3d", "parameter": "X", "children": []}}]}]})",
         "a blend tree's type"},
        {R"({"parameters": [{"name": "X", "type": "float"}], "layers": [{"name": "L", "states": [{"name": "S", "blendTree": {"type": "simpleDirectional2d", "parameterX": "X", "parameterY": "X", "children": [{"position": [0, 1], "clip": "idle"}, {"position": [0, 1], "clip": "jump"}]}}]}]})",
         "share a position"},
        {R"({"parameters": [{"name": "N", "type": "int"}], "layers": [{"name": "L", "states": [{"name": "S", "blendTree": {"parameter": "N", "children": [{"threshold": 0, "clip": "idle"}, {"threshold": 1, "clip": "jump"}]}}]}]})",
         "names a float parameter"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        ios::JsonValue bad;
        ASSERT_TRUE(ios::ParseJson(c.json, bad, error)) << error;
        auto* other = static_cast<AnimatorController*>(
            Object::Produce(AnimatorController::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        other->Reset();
        error.clear();
        EXPECT_FALSE(BuildAnimatorController(bad, "bad.json", clips, *other, error));
        EXPECT_EQ(error.rfind("bad.json: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(other->GetAsset(), nullptr);
        DestroyObjectsWithHierarchies(std::vector<int32_t>{other->GetInstanceID()}.data(), 1);
    }
}

// Through the builder and back: a bundle with the rider (legacy clips, events) and the rider with its animator is
// written, read as the player reads it, and the loaded rider's jump clip sampled at two times puts the bones where
// the file says.
TEST_F(ModelImportTest, BuiltRiderClipMovesTheBonesAsTheFileSays) {
    const fs::path src = Folder() / "src";
    for (const char* f :
         {"models/riders/Rider.gltf", "models/props/Crate.obj", "models/props/Crate.mtl",
          "shaders/Tavro_VertexColorLit.shader", "animators/rider.json", "animators/upper_body.mask.json"})
        Write(src / f, Read(kContent / f));
    Write(src / "content.json", R"({"appVersion": 10700, "bundles": [{"name": "Models", "version": 1, "assets": [
        {"path": "Assets/Rider.prefab", "main": true, "model": {"file": "models/riders/Rider.gltf",
         "loop": ["jump"], "clip": "jump", "events": {"jump": [{"time": 0.4, "function": "OnJumpTop", "int": 3}]}}},
        {"path": "Assets/StillRider.prefab", "model": {"file": "models/riders/Rider.gltf",
         "playAutomatically": false, "wrapMode": "PingPong"}},
        {"path": "Assets/AnimatedRider.prefab", "model": {"file": "models/riders/Rider.gltf",
         "animatorController": "animators/rider.json", "loop": ["idle"]}},
        {"path": "Assets/Rider.controller", "animatorController": {"file": "animators/rider.json",
         "model": "models/riders/Rider.gltf"}},
        {"path": "Assets/Crate.prefab", "model": {"file": "models/props/Crate.obj"}}]}]})");
    ContentBuildReport report;
    std::string error;
    ASSERT_TRUE(BuildContent(src.string(), (Folder() / "out").string(), report, error)) << error;
    ContentManifest manifest;
    ASSERT_TRUE(ReadContentManifest((Folder() / "out/server/manifest.json").string(), manifest, error)) << error;
    const ContentManifestEntry* entry = manifest.FindByName("Models");
    ASSERT_NE(entry, nullptr);
    const std::string bytes = Read(Folder() / "out/server/iOS" / entry->md5);
    WebStream* stream = LoadStream(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    ASSERT_FALSE(stream->IsFailed()) << stream->GetError();
    AssetBundle* bundle = ExtractAssetBundle(stream, "http://127.0.0.1/iOS/" + entry->md5, true);
    ASSERT_NE(bundle, nullptr);

    auto* rider = dynamic_object_cast<GameObject>(bundle->GetMainAsset());
    ASSERT_NE(rider, nullptr);
    EXPECT_EQ(std::string(rider->GetName()), "Rider");
    auto* animation = rider->QueryComponent<Animation>();
    ASSERT_NE(animation, nullptr);
    AnimationClip* jumpClip = nullptr;
    for (int i = 0; i < animation->GetClipCount(); ++i)
        if (AnimationState* state = animation->GetStateAtIndex(i))
            if (state->GetName() == "jump")
                jumpClip = state->GetClip();
    ASSERT_NE(jumpClip, nullptr);
    // The description's settings reach the clips and the component: the named clip plays by itself, looping; the
    // other clips keep the default wrap mode.
    EXPECT_TRUE(animation->GetPlayAutomatically());
    EXPECT_EQ(animation->GetClip(), jumpClip);
    EXPECT_EQ(jumpClip->m_WrapMode, AnimationState::kLoop);
    EXPECT_EQ(animation->GetState("idle")->GetClip()->m_WrapMode, AnimationState::kDefault);
    auto still = bundle->LoadAssets("Assets/StillRider.prefab");
    ASSERT_EQ(still.size(), 1u);
    Animation* stillAnimation = static_cast<GameObject*>(still[0])->QueryComponent<Animation>();
    ASSERT_NE(stillAnimation, nullptr);
    EXPECT_FALSE(stillAnimation->GetPlayAutomatically());
    EXPECT_EQ(stillAnimation->GetWrapMode(), AnimationState::kPingPong);
    ASSERT_NE(stillAnimation->GetClip(), nullptr);
    EXPECT_EQ(std::string(stillAnimation->GetClip()->GetName()), "idle");
    ASSERT_EQ(jumpClip->m_Events.size(), 1u);
    EXPECT_EQ(jumpClip->m_Events[0].functionName, "OnJumpTop");
    EXPECT_EQ(jumpClip->m_Events[0].intParameter, 3);

    const modelgen::ModelDef def = ModelNamed("Rider");
    const modelgen::AnimationDef* jump = nullptr;
    for (const auto& a : def.animations)
        if (a.name == "jump")
            jump = &a;
    ASSERT_NE(jump, nullptr);
    Transform* hips = FindBelow(rider->GetTransform(), "Hips");
    Transform* legL = FindBelow(rider->GetTransform(), "LegL");
    ASSERT_NE(hips, nullptr);
    ASSERT_NE(legL, nullptr);
    AnimationState* state = animation->GetState("jump");
    ASSERT_NE(state, nullptr);
    for (float time : {0.2f, 0.4f}) {
        SCOPED_TRACE(time);
        state->SetEnabled(true);
        state->SetWeight(1);
        state->SetTime(time);
        animation->Sample();
        for (const auto& channel : jump->channels) {
            const std::string bone = def.nodes[static_cast<size_t>(channel.node)].name;
            Transform* t = bone == "Hips" ? hips : bone == "LegL" ? legL : nullptr;
            if (t == nullptr)
                continue;
            const std::vector<float> v = modelgen::SampleChannel(channel, time);
            if (channel.path == modelgen::ChannelPath::kTranslation) {
                const Vector3f want = Mirrored(v[0], v[1], v[2]);
                EXPECT_NEAR(t->GetLocalPosition().y, want.y, 1e-4f) << bone;
                EXPECT_NEAR(t->GetLocalPosition().z, want.z, 1e-4f) << bone;
            } else if (channel.path == modelgen::ChannelPath::kRotation) {
                const Quaternionf want = MirroredRotation(v);
                const Quaternionf got = t->GetLocalRotation();
                const float dot = want.x * got.x + want.y * got.y + want.z * got.z + want.w * got.w;
                EXPECT_NEAR(std::fabs(dot), 1.0f, 1e-4f) << bone;
            }
        }
    }
    // The two sample times put the hips at different heights: the clip moves them.
    state->SetTime(0.0f);
    animation->Sample();
    const float low = hips->GetLocalPosition().y;
    state->SetTime(0.4f);
    animation->Sample();
    EXPECT_NEAR(hips->GetLocalPosition().y - low, 0.6f, 1e-4f);

    // The animated rider carries an animator whose controller plays the generic clips; the standalone controller too.
    auto animated = bundle->LoadAssets("Assets/AnimatedRider.prefab");
    ASSERT_EQ(animated.size(), 1u);
    auto* animator = static_cast<GameObject*>(animated[0])->QueryComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    auto* controller = dynamic_object_cast<AnimatorController>(animator->GetRuntimeAnimatorController());
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(controller->GetAsset(), nullptr) << "the stored constant passed the load checks";
    EXPECT_NE(controller->GetClipSetBindings(), nullptr);
    // Played by the animator on a placed copy (a loaded prefab rests inactive), the jump state puts the hips and the
    // left leg where the file says at two times (the sampled frames fall on them: 30 per second).
    auto* animatedRoot = dynamic_object_cast<GameObject>(DuplicateObject(static_cast<GameObject*>(animated[0])));
    ASSERT_NE(animatedRoot, nullptr);
    ASSERT_TRUE(animatedRoot->IsActive());
    animator = animatedRoot->QueryComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    Transform* animatedHips = FindBelow(animatedRoot->GetTransform(), "Hips");
    Transform* animatedLeg = FindBelow(animatedRoot->GetTransform(), "LegL");
    ASSERT_NE(animatedHips, nullptr);
    ASSERT_NE(animatedLeg, nullptr);
    for (float time : {0.2f, 0.4f}) {
        SCOPED_TRACE(time);
        animator->GotoState(0, static_cast<int32_t>(AnimationNameHash("Base Layer.Jump")), time / 0.8f);
        animator->Update(0.0f);
        ASSERT_TRUE(animator->IsBound());
        for (const auto& channel : jump->channels) {
            const std::string bone = def.nodes[static_cast<size_t>(channel.node)].name;
            const std::vector<float> v = modelgen::SampleChannel(channel, time);
            if (bone == "Hips" && channel.path == modelgen::ChannelPath::kTranslation) {
                EXPECT_NEAR(animatedHips->GetLocalPosition().y, v[1], 1e-4f);
            }
            if (bone == "LegL" && channel.path == modelgen::ChannelPath::kRotation) {
                const Quaternionf want = MirroredRotation(v);
                const Quaternionf got = animatedLeg->GetLocalRotation();
                EXPECT_NEAR(std::fabs(want.x * got.x + want.y * got.y + want.z * got.z + want.w * got.w), 1.0f, 1e-4f);
            }
        }
    }
    DestroyObjectsWithHierarchies(std::vector<int32_t>{animatedRoot->GetInstanceID()}.data(), 1);
    // Left to itself, a placed copy plays the controller's default state ("Ride": the idle clip at the blend tree's
    // middle) at the clip's own pace: after each frame the hips stand where the file puts them at that time.
    const modelgen::AnimationDef* idle = nullptr;
    for (const auto& a : def.animations)
        if (a.name == "idle")
            idle = &a;
    ASSERT_NE(idle, nullptr);
    const modelgen::ChannelDef* idleHips = nullptr;
    for (const auto& channel : idle->channels)
        if (def.nodes[static_cast<size_t>(channel.node)].name == "Hips" &&
            channel.path == modelgen::ChannelPath::kTranslation)
            idleHips = &channel;
    ASSERT_NE(idleHips, nullptr);
    animatedRoot = dynamic_object_cast<GameObject>(DuplicateObject(static_cast<GameObject*>(animated[0])));
    ASSERT_NE(animatedRoot, nullptr);
    animator = animatedRoot->QueryComponent<Animator>();
    animatedHips = FindBelow(animatedRoot->GetTransform(), "Hips");
    ASSERT_NE(animatedHips, nullptr);
    for (int frame = 1; frame <= 6; ++frame) {
        animator->Update(0.25f);
        const float time = 0.25f * static_cast<float>(frame);
        SCOPED_TRACE(time);
        EXPECT_NEAR(animatedHips->GetLocalPosition().y, modelgen::SampleChannel(*idleHips, time)[1], 1e-4f);
    }
    DestroyObjectsWithHierarchies(std::vector<int32_t>{animatedRoot->GetInstanceID()}.data(), 1);
    auto controllers = bundle->LoadAssets("Assets/Rider.controller");
    ASSERT_EQ(controllers.size(), 1u);
    auto* standalone = dynamic_object_cast<AnimatorController>(controllers[0]);
    ASSERT_NE(standalone, nullptr);
    EXPECT_EQ(standalone->GetAnimationClips().size(), 4u);
    EXPECT_NE(standalone->GetClipSetBindings(), nullptr);
    auto crates = bundle->LoadAssets("Assets/Crate.prefab");
    ASSERT_EQ(crates.size(), 1u);
    EXPECT_NE(static_cast<GameObject*>(crates[0])->GetTransform()->GetChildrenCount(), 0);

    UnloadAssetBundle(*bundle, true);
    stream->Release();
}
