#include "tools/modelgen/ModelGen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace fs = std::filesystem;

namespace {

const fs::path kModels = fs::path(TAVRO_SOURCE_DIR) / "content" / "models";

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

// The committed models are what the generator writes now, byte for byte, and nothing else lies in their folder: a
// change to the generator must come with the regenerated files ("modelgen content/models").
TEST(ModelGenTest, CommittedModelsEqualTheGeneratorsOutput) {
    const std::vector<modelgen::GeneratedFile> files = modelgen::GenerateAll();
    std::set<std::string> expected;
    for (const modelgen::GeneratedFile& file : files) {
        SCOPED_TRACE(file.path);
        expected.insert(file.path);
        EXPECT_TRUE(ReadFile(kModels / file.path) == file.bytes) << "regenerate with: modelgen content/models";
    }
    for (const auto& entry : fs::recursive_directory_iterator(kModels)) {
        if (entry.is_regular_file()) {
            EXPECT_TRUE(expected.count(fs::relative(entry.path(), kModels).string())) << entry.path();
        }
    }
}

TEST(ModelGenTest, TwoRunsGiveTheSameBytes) {
    const auto a = modelgen::GenerateAll();
    const auto b = modelgen::GenerateAll();
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].path, b[i].path);
        EXPECT_TRUE(a[i].bytes == b[i].bytes) << a[i].path;
    }
}

// Every family the game needs is there, the skinned ones with their clips, and each model's parts have distinct
// colours so they tell apart on screen.
TEST(ModelGenTest, EveryFamilyIsPresentWithDistinctPartColours) {
    std::set<std::string> categories;
    for (const modelgen::ModelDef& m : modelgen::AllModels()) {
        SCOPED_TRACE(m.name);
        categories.insert(m.category);
        std::set<std::array<float, 4>> colours;
        for (const auto& material : m.materials)
            EXPECT_TRUE(colours.insert(material.color).second) << material.name << " repeats a colour";
        for (const auto& skin : m.skins)
            for (int joint : skin.joints)
                EXPECT_GE(joint, 0);
    }
    EXPECT_EQ(categories, (std::set<std::string>{"bikes", "riders", "enemies", "bosses", "road", "props", "roadparts", "roadbg", "chaseui", "loading", "duel"}));
    for (const modelgen::ModelDef& m : modelgen::AllModels()) {
        if (m.name == "Rider") {
            std::set<std::string> clips;
            for (const auto& a : m.animations)
                clips.insert(a.name);
            EXPECT_EQ(clips, (std::set<std::string>{"idle", "lean_left", "lean_right", "jump"}));
            EXPECT_EQ(m.skins.at(0).joints.size(), 7u);
        }
        if (m.name == "EnemyWalker") {
            EXPECT_EQ(m.animations.size(), 1u);
        }
    }
}

// The jump course, the super jump's flight over the whole road, hides no rider riding on below it: its climb faces
// down (drawn only from beneath, so not from the camera above it on the approach), its deck and drop face up (drawn
// only from above, so not from the main course below). It is marked as a ramp by yellow marks along both road edges
// where it climbs and where it drops (none on its flat deck), beyond the outer lanes. No other part is marked.
TEST(ModelGenTest, TheJumpCourseHidesNoRiderAndIsMarkedAlongTheRoadEdges) {
    for (const modelgen::ModelDef& m : modelgen::AllModels()) {
        if (m.category != "roadparts")
            continue;
        SCOPED_TRACE(m.name);
        int mark = -1;
        for (size_t i = 0; i < m.materials.size(); ++i)
            if (m.materials[i].name == "RampMark")
                mark = static_cast<int>(i);
        if (m.name != "RoadJump01") {
            EXPECT_EQ(mark, -1);
            continue;
        }
        ASSERT_GE(mark, 0);
        size_t bands = 0, floorFaces = 0;
        float lowest = 1e9f, highest = -1e9f, innermost = 1e9f;
        for (const modelgen::MeshDef& mesh : m.meshes)
            for (const modelgen::Primitive& p : mesh.primitives) {
                if (mesh.name == "floor_01")
                    for (size_t t = 0; t + 2 < p.indices.size(); t += 3, ++floorFaces) {
                        // Forward is -Z: a climbing face is higher at its forward end.
                        const modelgen::Vec3 *front = nullptr, *back = nullptr;
                        for (size_t k = 0; k < 3; ++k) {
                            const modelgen::Vec3& v = p.positions[p.indices[t + k]];
                            if (front == nullptr || v.z < front->z)
                                front = &v;
                            if (back == nullptr || v.z > back->z)
                                back = &v;
                        }
                        const bool climb = front->y > back->y + 1e-3f;
                        const float ny = p.normals[p.indices[t]].y;
                        EXPECT_EQ(ny < 0, climb) << "a face at z " << back->z << (climb ? ": the climb faces up over "
                                                                                          "the main course"
                                                                                        : ": faces down over it");
                    }
                if (p.material != mark)
                    continue;
                bands += p.positions.size() / 4;
                for (const modelgen::Vec3& v : p.positions) {
                    lowest = std::min(lowest, v.y);
                    highest = std::max(highest, v.y);
                    innermost = std::min(innermost, std::fabs(v.x));
                }
            }
        EXPECT_GT(floorFaces, 0u);
        // 10 steps of 1.8 m climb to 3 m and 10 drop again: a mark at each edge on every other one of them.
        EXPECT_EQ(bands, 20u);
        EXPECT_GT(lowest, 0.0f);
        EXPECT_LT(highest, 3.1f);
        EXPECT_GT(innermost, 5.2f + 0.5f) << "a mark over the outer lane";
    }
}

// A body pressed to the road's side stops 7.9 m out (lane 7.6 of the 2D mover, 0.4 m a unit, 2.6 units a lane): the side
// walls stand beyond it and half a bike's width, so it is drawn beside the wall, not inside it. The floor, which
// takes the taps and the course's samples, keeps its 7 m; the shoulders between are drawn only.
TEST(ModelGenTest, TheSideWallsStandClearOfABodyPressedToTheRoadsSide) {
    const float bound = 7.6f * 0.4f * 2.6f, halfBike = 0.4f;
    for (const modelgen::ModelDef& m : modelgen::AllModels()) {
        if (m.name != "RoadStraight00" && m.name != "RoadTunnelMid")
            continue;
        SCOPED_TRACE(m.name);
        float wallNearest = 1e9f, floorWidest = 0;
        for (const modelgen::MeshDef& mesh : m.meshes)
            for (const modelgen::Primitive& p : mesh.primitives)
                for (const modelgen::Vec3& v : p.positions) {
                    if (mesh.name == "walls" && m.materials[static_cast<size_t>(p.material)].name == "Wall")
                        wallNearest = std::min(wallNearest, std::fabs(v.x));
                    if (mesh.name.rfind("floor", 0) == 0)
                        floorWidest = std::max(floorWidest, std::fabs(v.x));
                }
        EXPECT_GE(wallNearest, bound + halfBike);
        EXPECT_FLOAT_EQ(floorWidest, 7.0f);
    }
}

// Every area has a sky of its own: a dome round the viewer from below the horizon to the zenith, every face turned to
// its centre, inside the chase camera's far plane (600 m), and no two areas' skies alike.
TEST(ModelGenTest, EveryAreaHasASkyDomeFacingItsCentre) {
    std::set<std::string> areas, skies;
    std::set<std::vector<std::array<float, 4>>> looks;
    for (const modelgen::ModelDef& m : modelgen::AllModels()) {
        if (m.category == "roadbg" && m.name.starts_with("Straight00_"))
            areas.insert(m.name.substr(std::string("Straight00_").size()));
        if (!m.name.starts_with("Sky_"))
            continue;
        SCOPED_TRACE(m.name);
        skies.insert(m.name.substr(4));
        std::vector<std::array<float, 4>> colours;
        for (const auto& material : m.materials)
            colours.push_back(material.color);
        EXPECT_TRUE(looks.insert(colours).second) << "the same sky as another area's";
        float lowest = 1e9f, highest = -1e9f, farthest = 0;
        for (const modelgen::MeshDef& mesh : m.meshes)
            for (const modelgen::Primitive& p : mesh.primitives)
                for (size_t i = 0; i < p.positions.size(); ++i) {
                    const modelgen::Vec3& v = p.positions[i];
                    const modelgen::Vec3& n = p.normals[i];
                    EXPECT_LT(v.x * n.x + v.y * n.y + v.z * n.z, 0.0f) << "a face turned away from the centre";
                    lowest = std::min(lowest, v.y);
                    highest = std::max(highest, v.y);
                    farthest = std::max(farthest, std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z));
                }
        EXPECT_LT(lowest, -50.0f) << "a skirt below the horizon";
        EXPECT_NEAR(highest, farthest, 1e-2f) << "closed at the zenith";
        EXPECT_LT(farthest, 600.0f) << "beyond the camera's far plane";
    }
    EXPECT_EQ(skies, areas);
}

// A junction's left course leaves across the main course's left edge: no wall stands on the left course's road (a
// wall there stood between the camera and a rider who took it), and the left course is walled on its outer side.
TEST(ModelGenTest, NoWallOfAJunctionStandsOnItsLeftCourse) {
    size_t junctions = 0;
    for (const modelgen::ModelDef& m : modelgen::AllModels()) {
        if (m.category != "roadparts" || !m.name.starts_with("RoadLJunc"))
            continue;
        SCOPED_TRACE(m.name);
        ++junctions;
        const modelgen::MeshDef* floor = nullptr;
        const modelgen::MeshDef* walls = nullptr;
        for (const modelgen::MeshDef& mesh : m.meshes) {
            if (mesh.name == "floor_01")
                floor = &mesh;
            if (mesh.name == "walls")
                walls = &mesh;
        }
        ASSERT_NE(floor, nullptr);
        ASSERT_NE(walls, nullptr);
        // Inside a triangle of the left course's road, seen from above, by more than 10 cm.
        auto onRoad = [floor](const modelgen::Vec3& v) {
            for (const modelgen::Primitive& p : floor->primitives)
                for (size_t t = 0; t + 2 < p.indices.size(); t += 3) {
                    const modelgen::Vec3 &a = p.positions[p.indices[t]], &b = p.positions[p.indices[t + 1]],
                                         &c = p.positions[p.indices[t + 2]];
                    auto side = [&v](const modelgen::Vec3& p0, const modelgen::Vec3& p1) {
                        const float ex = p1.x - p0.x, ez = p1.z - p0.z, len = std::sqrt(ex * ex + ez * ez);
                        return len > 0 ? (ex * (v.z - p0.z) - ez * (v.x - p0.x)) / len : 0.0f;
                    };
                    const float s0 = side(a, b), s1 = side(b, c), s2 = side(c, a);
                    if ((s0 > 0.1f && s1 > 0.1f && s2 > 0.1f) || (s0 < -0.1f && s1 < -0.1f && s2 < -0.1f))
                        return true;
                }
            return false;
        };
        float floorLeft = 1e9f, wallLeft = 1e9f;
        for (const modelgen::Primitive& p : floor->primitives)
            for (const modelgen::Vec3& v : p.positions)
                floorLeft = std::min(floorLeft, v.x);
        for (const modelgen::Primitive& p : walls->primitives)
            for (const modelgen::Vec3& v : p.positions) {
                EXPECT_FALSE(onRoad(v)) << "a wall at (" << v.x << ", " << v.z << ") on the left course";
                wallLeft = std::min(wallLeft, v.x);
            }
        EXPECT_LT(wallLeft, floorLeft) << "the left course's outer side has no wall";
    }
    EXPECT_EQ(junctions, 2u);
}
