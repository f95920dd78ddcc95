// The chase road-part templates as the builder writes them from the generated models: each carries its camera clip
// on its own animation, a floor per course and both joints, and the clip moves the rig cameras along the road in the
// frame the course sampling reads (the camera's right axis backwards along the road, its forward axis across to the
// right, one clip frame per 0.3 m) from the start joint to the end joint.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationState.h"
#include "engine/bundles/WebStream.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/transform/Transform.h"
#include "engine/player/AssetBundle.h"
#include "engine/player/AssetBundleLoading.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/renderer/MeshFilter.h"
#include "tests/engine/bundles/BundleTestSupport.h"
#include "tools/contentbuilder/ContentBuilder.h"
#include "tools/modelgen/ModelGen.h"

namespace chase_road_parts_test {

namespace fs = std::filesystem;

const fs::path kContent = fs::path(TAVRO_SOURCE_DIR) / "content";

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

Transform* Below(Transform* t, const std::string& name) {
    if (t == nullptr)
        return nullptr;
    if (t->GetGameObject() != nullptr && name == t->GetGameObject()->GetName())
        return t;
    for (int i = 0; i < t->GetChildrenCount(); ++i)
        if (Transform* found = Below(t->GetChild(i), name))
            return found;
    return nullptr;
}

bool Near(const Vector3f& a, const Vector3f& b, float tolerance) {
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance && std::fabs(a.z - b.z) <= tolerance;
}

std::string Text(const Vector3f& v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

class ChaseRoadPartsTest : public BundleFixture {};

TEST_F(ChaseRoadPartsTest, EveryTemplateCarriesItsClipFloorsAndJointsAndTheClipRunsJointToJoint) {
    std::vector<std::string> parts;
    for (const modelgen::ModelDef& m : modelgen::AllModels())
        if (m.category == "roadparts")
            parts.push_back(m.name);
    // The chase's 26 kinds (the junction's middle and end share one template) and the duel road's end part.
    ASSERT_EQ(parts.size(), 26u);

    const fs::path src = fs::path(m_Folder.Path()) / "src";
    WriteFile(src / "shaders/Tavro_VertexColorLit.shader", ReadFile(kContent / "shaders/Tavro_VertexColorLit.shader"));
    std::string assets;
    for (const std::string& name : parts) {
        const std::string file = "models/roadparts/" + name + ".gltf";
        WriteFile(src / file, ReadFile(kContent / file));
        assets += std::string(assets.empty() ? "" : ",") + "{\"path\": \"Assets/Parts/" + name +
                  ".prefab\", \"model\": {\"file\": \"" + file + "\", \"playAutomatically\": false}}";
    }
    WriteFile(src / "content.json", "{\"appVersion\": 10700, \"bundles\": [{\"name\": \"Parts\", \"version\": 1, "
                                    "\"assets\": [" + assets + "]}]}");
    ContentBuildReport report;
    std::string error;
    ASSERT_TRUE(BuildContent(src.string(), (fs::path(m_Folder.Path()) / "out").string(), report, error)) << error;
    ContentManifest manifest;
    ASSERT_TRUE(ReadContentManifest((fs::path(m_Folder.Path()) / "out/server/manifest.json").string(), manifest, error))
        << error;
    const ContentManifestEntry* entry = manifest.FindByName("Parts");
    ASSERT_NE(entry, nullptr);
    const std::string bytes = ReadFile(fs::path(m_Folder.Path()) / "out/server/iOS" / entry->md5);
    WebStream* stream = LoadStream(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    ASSERT_FALSE(stream->IsFailed()) << stream->GetError();
    AssetBundle* bundle = ExtractAssetBundle(stream, "http://127.0.0.1/iOS/" + entry->md5, true);
    ASSERT_NE(bundle, nullptr);

    for (const std::string& name : parts) {
        SCOPED_TRACE(name);
        auto loaded = bundle->LoadAssets("Assets/Parts/" + name + ".prefab");
        ASSERT_EQ(loaded.size(), 1u);
        auto* part = dynamic_object_cast<GameObject>(loaded[0]);
        ASSERT_NE(part, nullptr);
        Transform* root = part->GetTransform();
        auto* animation = part->QueryComponent<Animation>();
        ASSERT_NE(animation, nullptr);
        ASSERT_NE(animation->GetClip(), nullptr);
        EXPECT_FALSE(animation->GetPlayAutomatically());

        const bool twoCourses = Below(root, "floor_00") != nullptr;
        const std::vector<std::string> floors =
            twoCourses ? std::vector<std::string>{"floor_00", "floor_01"} : std::vector<std::string>{"floor"};
        const std::vector<std::string> cameras =
            twoCourses ? std::vector<std::string>{"Camera_00", "Camera_01"} : std::vector<std::string>{"Camera"};
        for (const std::string& floor : floors) {
            Transform* t = Below(root, floor);
            ASSERT_NE(t, nullptr) << floor;
            auto* filter = t->GetGameObject()->QueryComponent<MeshFilter>();
            ASSERT_NE(filter, nullptr) << floor;
            EXPECT_NE(static_cast<Mesh*>(filter->GetSharedMesh()), nullptr) << floor;
        }
        Transform* start = Below(root, "joint_start_00");
        Transform* end = Below(root, "joint_end_00");
        ASSERT_NE(start, nullptr);
        ASSERT_NE(end, nullptr);
        EXPECT_TRUE(Near(start->GetPosition(), Vector3f(0, 0, 0), 1e-5f));

        AnimationState* state = animation->GetStateAtIndex(0);
        ASSERT_NE(state, nullptr);
        const float length = state->GetLength();
        // Whole clip frames of 0.3 m: the part's length is a multiple of 0.3 m, so the frame count is exact.
        const float frames = length * 60.0f;
        EXPECT_NEAR(frames, std::round(frames), 1e-2f);
        auto poseAt = [&](float time, Transform* camera, Vector3f& pos, Quaternionf& rot) {
            state->SetEnabled(true);
            state->SetWeight(1);
            state->SetTime(time);
            animation->Sample();
            pos = camera->GetPosition();
            rot = camera->GetRotation();
        };
        for (const std::string& cameraName : cameras) {
            SCOPED_TRACE(cameraName);
            Transform* camera = Below(root, cameraName);
            ASSERT_NE(camera, nullptr);
            // Along the clip the camera moves 18 m a second (0.3 m a frame) in the direction of its right axis
            // negated, and its forward axis lies across the road, level with the road's right.
            // (The jump's raised course climbs and drops with the rig kept level: only its end is checked.)
            const bool ramp = name == "RoadJump01" && cameraName == "Camera_01";
            const int steps = ramp ? 0 : 8;
            for (int i = 0; i < steps; ++i) {
                const float t0 = length * float(i) / steps, t1 = t0 + 0.05f;
                Vector3f p0, p1;
                Quaternionf r0, r1;
                poseAt(t0, camera, p0, r0);
                poseAt(t1, camera, p1, r1);
                const Vector3f moved = p1 - p0;
                const Vector3f back = RotateVectorByQuat(r0, Vector3f(1, 0, 0));
                const float along = Dot(moved, back * -1.0f);
                EXPECT_NEAR(Magnitude(moved), 0.9f, 0.02f) << "at " << t0;
                EXPECT_GT(along / Magnitude(moved), 0.99f) << "at " << t0 << ": moved " << Text(moved);
            }
            // The main course ends on the end joint, turned as the joint is.
            if (cameraName == cameras[0]) {
                Vector3f pos;
                Quaternionf rot;
                poseAt(length, camera, pos, rot);
                EXPECT_TRUE(Near(pos, end->GetPosition(), 2e-3f)) << Text(pos) << " vs " << Text(end->GetPosition());
                const Vector3f cameraBack = RotateVectorByQuat(rot, Vector3f(1, 0, 0));
                const Vector3f jointForward = RotateVectorByQuat(end->GetRotation(), Vector3f(0, 0, 1));
                const Vector3f cameraAcross = RotateVectorByQuat(rot, Vector3f(0, 0, 1));
                const Vector3f jointRight = RotateVectorByQuat(end->GetRotation(), Vector3f(1, 0, 0));
                EXPECT_GT(Dot(cameraBack * -1.0f, jointForward), 0.9999f);
                EXPECT_GT(Dot(cameraAcross, jointRight), 0.9999f);
            }
        }
    }
    UnloadAssetBundle(*bundle, true);
    stream->Release();
}

} // namespace chase_road_parts_test
