// Models and described objects together: a model asset with described children under its root (what the model file
// cannot carry, such as a light with its range), and a described prefab whose child is a model's hierarchy (the
// download screen's animated bike), its layer given to every object of that hierarchy.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationModule.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/transform/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/renderer/MeshRenderer.h"
#include "tests/tools/contentbuilder/MediaBuildFixture.h"

namespace {

namespace fs = std::filesystem;

// The comma expression runs the module's initialization while globals are constructed, before
// gtest starts a test; the bool only gives the call a place at namespace scope.
const bool g_ModelChildrenAnimation = (InitializeAnimationModule(), true);
const fs::path kModelChildrenContent = fs::path(TAVRO_SOURCE_DIR) / "content";

// Depth-first search that tests `t` itself before its children, so the first match in that order
// wins when names repeat. Null comes back for a null start or when no name matches exactly.
Transform* NamedBelow(Transform* t, const std::string& name) {
    if (t == nullptr)
        return nullptr;
    if (t->GetGameObject() != nullptr && name == t->GetGameObject()->GetName())
        return t;
    for (int i = 0; i < t->GetChildrenCount(); ++i)
        if (Transform* found = NamedBelow(t->GetChild(i), name))
            return found;
    return nullptr;
}

class ModelChildrenTest : public MediaBuildFixture {
protected:
    // Keeps each file's path relative to the content folder, so the JSON can name
    // "models/loading/LoadingBike.gltf" as the real content does. Call it before BuildMedia, which
    // reads these copies.
    void CopyModels() {
        for (const char* file : {"models/roadparts/RoadStraight00.gltf", "models/loading/LoadingBike.gltf",
                                 "shaders/Tavro_VertexColorLit.shader"})
            WriteSource(file, ReadFileBytes(kModelChildrenContent / file));
    }
};

TEST_F(ModelChildrenTest, AModelTakesDescribedChildrenAndADescribedChildTakesAModel) {
    CopyModels();
    std::string error;
    ASSERT_TRUE(BuildMedia(R"([
        {"path": "Assets/Road.prefab", "model": {"file": "models/roadparts/RoadStraight00.gltf"},
         "children": [{"name": "light", "position": [0, 8, 10],
                       "components": [{"class": "Light", "fields": {"m_Range": 80, "m_Intensity": 0.6}}]}]},
        {"path": "Assets/Screen.prefab", "prefab": {"name": "Screen", "children": [
            {"name": "Bike", "layer": 30, "position": [0, 110, -4],
             "model": {"file": "models/loading/LoadingBike.gltf", "playAutomatically": false}}]}}
    ])",
                           error))
        << error;

    auto* road = LoadOne<GameObject>("Assets/Road.prefab");
    ASSERT_NE(road, nullptr);
    Transform* light = NamedBelow(road->QueryComponent<Transform>(), "light");
    ASSERT_NE(light, nullptr);
    // NamedBelow searches at any depth, so the parent is checked separately to show that the light
    // hangs directly under the model's root.
    EXPECT_EQ(light->GetParent(), road->QueryComponent<Transform>());
    auto* lightComponent = light->GetGameObject()->QueryComponent<Light>();
    ASSERT_NE(lightComponent, nullptr);
    EXPECT_FLOAT_EQ(lightComponent->GetRange(), 80);
    EXPECT_FLOAT_EQ(lightComponent->GetIntensity(), 0.6f);
    EXPECT_NE(NamedBelow(road->QueryComponent<Transform>(), "joint_end_00"), nullptr) << "the model's own nodes stay";

    auto* screen = LoadOne<GameObject>("Assets/Screen.prefab");
    ASSERT_NE(screen, nullptr);
    Transform* bike = NamedBelow(screen->QueryComponent<Transform>(), "Bike");
    ASSERT_NE(bike, nullptr);
    EXPECT_EQ(bike->GetParent(), screen->QueryComponent<Transform>());
    // The described position must survive on the object that takes the model.
    EXPECT_EQ(bike->GetLocalPosition(), Vector3f(0, 110, -4));
    // The Animation is looked up on "Bike" itself, so the described child has to carry the model's
    // component rather than merely hold an object that does.
    auto* animation = bike->GetGameObject()->QueryComponent<Animation>();
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->GetClipCount(), 2);
    // Turning automatic play off must not cost the model its clips, hence the count of 2 above.
    EXPECT_FALSE(animation->GetPlayAutomatically());
    Transform* body = NamedBelow(bike, "body");
    ASSERT_NE(body, nullptr);
    EXPECT_NE(body->GetGameObject()->QueryComponent<MeshRenderer>(), nullptr);
    EXPECT_EQ(bike->GetGameObject()->GetLayer(), 30u);
    EXPECT_EQ(body->GetGameObject()->GetLayer(), 30u) << "the layer goes to the whole hierarchy";
    // The layer spreads downwards only: "Bike" and "body" have 30 while their parent "Screen"
    // stays at 0.
    EXPECT_EQ(screen->GetLayer(), 0u);
}

TEST_F(ModelChildrenTest, ChildrenNeedAMadeHierarchyAndAChildsModelMustBuild) {
    CopyModels();
    std::string error;
    // A text asset makes no objects for children to hang under, so the build must fail with an
    // error that quotes the offending key.
    EXPECT_FALSE(BuildMedia(R"([{"path": "Assets/T.txt", "text": "x", "children": [{"name": "a"}]}])", error));
    EXPECT_NE(error.find("\"children\""), std::string::npos) << error;
    // Emptied so that the next check can only match text from the second build.
    error.clear();
    // The failure sits in a nested child, and its error has to reach the caller with the name of
    // the file. The real models and shader are in place, which leaves the absent file as the
    // intended cause.
    EXPECT_FALSE(BuildMedia(R"([{"path": "Assets/S.prefab", "prefab": {"name": "S", "children": [
        {"name": "Bike", "model": {"file": "models/loading/Missing.gltf"}}]}}])",
                            error));
    EXPECT_NE(error.find("Missing.gltf"), std::string::npos) << error;
}

} // namespace
