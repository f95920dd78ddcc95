// What the chase draws of its course objects and effects, from the built world's bundles, registered as the game
// registers a download, on the script loop: every fence kind draws a model over the box its hurting collider spans,
// standing on the road; the bosses' shock waves are rings (open in the middle) whose front lies on the ring's hit
// line and which fade out and go by the end of their life; the common fade-in sparks end by themselves; every map
// has its reflection cube map, and the riders' and bosses' bikes have reflective materials whose shader takes it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/player/AssetBundle.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/render/texture/Cubemap.h"
#include "engine/audio/api/Audio.h"
#include "engine/script/api/AssetBundle.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Object.h"
#include "engine/script/api/Transform.h"
#include "game/chase/runtime/mbChaseLoadAudio.h"
#include "game/model/MapReflection.h"
#include "game/sys/cResources.h"
#include "tests/game/chase/stage/ChaseWorldContentFixture.h"

namespace chase_drawn_objects_test {

using TavroEngine::GameObject;
using TavroEngine::Vector3;

const std::string kEffects = "Assets/ABResources/Chase/Effect/Enemy/Boss/";

class ChaseDrawnObjectsContentTest : public ChaseWorldContentTest {
protected:
    void TearDown() override {
        for (const Obj<GameObject>& made : m_Made)
            if (made != nullptr)
                TavroEngine::Object::DestroyImmediate(made);
        ChaseWorldContentTest::TearDown();
    }

    // An instance of the prefab at `path` at the origin, as the game places one.
    Obj<GameObject> Make(const std::string& path) {
        const Obj<GameObject> prefab = Tovrin1::Sys::cResources::Load(path).As<GameObject>();
        if (prefab == nullptr)
            return nullptr;
        const Obj<GameObject> made = TavroEngine::Object::Instantiate(prefab);
        m_Made.push_back(made);
        return made;
    }
    void StepFor(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60.0)
            Step();
    }
    // The renderers under `root` that draw: enabled, on an active object.
    static std::vector<Obj<TavroEngine::Renderer>> Drawn(const Obj<GameObject>& root) {
        std::vector<Obj<TavroEngine::Renderer>> drawn;
        const auto renderers = root->GetComponentsInChildren<TavroEngine::Renderer>(true);
        for (const Obj<TavroEngine::Renderer>& r : *renderers)
            if (r->enabled() && r->gameObject()->activeInHierarchy())
                drawn.push_back(r);
        return drawn;
    }

    std::vector<Obj<GameObject>> m_Made;
};

// Every map's three fence kinds: what they draw spans the hurting box across, up and along, from the road up (the
// slide bar's posts stand higher, to its slide zone's 2.4 m).
TEST_F(ChaseDrawnObjectsContentTest, EveryFenceDrawsItsHurtingBoxOnTheRoad) {
    ASSERT_TRUE(Register("Chase_m001"));
    for (int area = 1; area <= 8; ++area) {
        for (int condition = 1; condition <= 3; ++condition) {
            char folder[64];
            std::snprintf(folder, sizeof folder, "Assets/ABResources/Chase/MapParts/BG/m%03d/%03d/gimic/", area,
                          condition);
            for (const char* kind : {"fence01", "fence02", "fence03"}) {
                SCOPED_TRACE(std::string(folder) + kind);
                const Obj<GameObject> fence = Make(std::string(folder) + kind + ".prefab");
                ASSERT_NE(fence, nullptr);
                const Obj<TavroEngine::BoxCollider> hurt = fence->GetComponent<TavroEngine::BoxCollider>();
                ASSERT_NE(hurt, nullptr);
                const Vector3 lo = hurt->center() - hurt->size() * 0.5f, hi = hurt->center() + hurt->size() * 0.5f;
                const auto drawn = Drawn(fence);
                ASSERT_FALSE(drawn.empty()) << "nothing drawn";
                Vector3 min = drawn[0]->bounds().min(), max = drawn[0]->bounds().max();
                for (const Obj<TavroEngine::Renderer>& r : drawn) {
                    min = Vector3::Min(min, r->bounds().min());
                    max = Vector3::Max(max, r->bounds().max());
                }
                constexpr float kSlack = 0.05f;
                EXPECT_NEAR(min.x, lo.x, kSlack);
                EXPECT_NEAR(max.x, hi.x, kSlack);
                EXPECT_NEAR(min.y, lo.y, kSlack) << "on the road";
                EXPECT_GE(max.y, hi.y - kSlack);
                EXPECT_LE(max.y, 2.4f + kSlack);
                EXPECT_LE(min.z, lo.z + kSlack);
                EXPECT_GE(max.z, hi.z - kSlack);
                EXPECT_LE(max.z - min.z, 1.0f) << "a barrier, not a slab along the road";
            }
        }
    }
}

// The shock waves: (bundle, prefab, the ring's radius in its "anim" child's units: the ring class's collision scale,
// the seconds it lives at rate 1).
TEST_F(ChaseDrawnObjectsContentTest, ShockWavesAreRingsOnTheirHitLineThatFadeOut) {
    const struct {
        const char* bundle;
        const char* prefab;
        float radius, life;
    } rows[] = {
        {"Chase_Boss057", "Boss015_Type001/Eff_Boss015_Type001_ShockWave_00.prefab", 1.0f, 5.0f},
        {"Chase_Boss053", "Boss014_Type001/Eff_Boss014_Type001_GrandShock_00.prefab", 1.0f, 3.0f},
        {"Chase_Boss054", "Boss014_Type002/Eff_Boss014_Type002_GrandShock_00.prefab", 4.5f, 3.0f},
        {"Chase_Boss031", "Boss004_Type004/Eff_Boss004_Type004_whirlwind_00.prefab", 1.0f, 3.0f},
        {"Chase_Boss018", "Boss009_Type002/Eff_Boss009_Type002_Attack03_02.prefab", 1.0f, 3.0f},
        {"Chase_Boss012", "Boss006_Type001/Eff_Boss012_GrandShock_00.prefab", 1.0f, 1.5f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.prefab);
        ASSERT_TRUE(Register(row.bundle)) << row.bundle;
        const Obj<GameObject> wave = Make(kEffects + row.prefab);
        ASSERT_NE(wave, nullptr);
        const Obj<TavroEngine::Transform> anim = wave->transform()->Find(System::String(u"anim"));
        ASSERT_NE(anim, nullptr) << "the ring classes read its scale";
        const auto drawn = Drawn(wave);
        ASSERT_EQ(drawn.size(), 1u);
        const Obj<TavroEngine::Transform> ring = drawn[0]->transform();
        bool underAnim = false;
        for (Obj<TavroEngine::Transform> t = ring; t != nullptr && !underAnim; t = t->parent())
            underAnim = t == anim;
        EXPECT_TRUE(underAnim) << "the ring grows with the hit line";
        // In the anim child's units: the nearest and farthest points of the mesh from the ring's middle.
        const Obj<TavroEngine::MeshFilter> filter = drawn[0]->gameObject()->GetComponent<TavroEngine::MeshFilter>();
        ASSERT_NE(filter, nullptr);
        const auto vertices = filter->sharedMesh()->vertices();
        ASSERT_GT(vertices->Length(), 0);
        float nearest = 1e9f, farthest = 0, low = 1e9f, high = -1e9f;
        for (const Vector3& v : *vertices) {
            const Vector3 p = anim->InverseTransformPoint(ring->TransformPoint(v));
            const float r = std::sqrt(p.x * p.x + p.z * p.z);
            nearest = std::min(nearest, r);
            farthest = std::max(farthest, r);
            low = std::min(low, p.y);
            high = std::max(high, p.y);
        }
        EXPECT_NEAR(farthest, row.radius, 0.01f) << "the front on the hit line";
        EXPECT_GT(nearest, farthest * 0.5f) << "open in the middle, not a slab";
        EXPECT_GT(low, 0.0f) << "above the road, which would show through it";
        EXPECT_LT(high, 0.5f) << "a low wave along the road";

        // Shown at full strength for most of its life, then fading, and gone by its end.
        const Obj<TavroEngine::Renderer> renderer = drawn[0];
        StepFor(row.life * 0.5);
        ASSERT_TRUE(renderer->gameObject()->activeInHierarchy());
        EXPECT_GT(renderer->material()->GetColor(System::String(u"_Color")).a, 0.95f);
        StepFor(row.life * 0.4);
        ASSERT_TRUE(renderer->gameObject()->activeInHierarchy()) << "still fading";
        const float fading = renderer->material()->GetColor(System::String(u"_Color")).a;
        EXPECT_GT(fading, 0.0f);
        EXPECT_LT(fading, 0.9f);
        StepFor(row.life * 0.1 + 0.1);
        EXPECT_TRUE(Drawn(wave).empty()) << "gone by the end of its life";
    }
}

// The common fade-in sparks enemies and bosses place on themselves as they come in end by themselves within a second.
TEST_F(ChaseDrawnObjectsContentTest, FadeInSparksEndByThemselves) {
    ASSERT_TRUE(Register("Chase_Boss001"));
    for (const char* kind : {"Animal", "Robot"}) {
        for (const char* size : {"L", "M", "S"}) {
            const std::string path =
                kEffects + "Common000/Eff_Fade_00/Eff_" + kind + "EnemyFadeIn_" + size + "_00.prefab";
            SCOPED_TRACE(path);
            const Obj<GameObject> spark = Make(path);
            ASSERT_NE(spark, nullptr);
            StepFor(0.1);
            EXPECT_FALSE(Drawn(spark).empty()) << "the flash shows as the enemy comes in";
            StepFor(1.0);
            EXPECT_TRUE(Drawn(spark).empty()) << "and ends";
        }
    }
}

// Every stage map's reflection is a cube map of the map's folder, and each map's differs from the others of other
// areas (the area's sky and ground). The player's bike, the enemy riders', a bike boss's and the duel's have reflective
// materials ("_ref") whose shader samples "_Cube"; the current map gives them its cube map, and their other
// materials keep what they had.
TEST_F(ChaseDrawnObjectsContentTest, EveryMapHasItsReflectionAndTheBikesTakeIt) {
    using Tovrin1::Map::cMap;
    using Tovrin1::Map::eMap;
    for (const char* bundle : {"Chase_m001", "Chase_Player", "Chase_Enemy", "Chase_Boss001", "Duel_b001003"})
        ASSERT_TRUE(Register(bundle)) << bundle;
    std::vector<std::vector<uint8_t>> skies;
    for (int id = 1; id < int(eMap::Max); ++id) {
        SCOPED_TRACE(cMap::ReflectionPath(eMap(id)));
        const Obj<TavroEngine::Texture> cube =
            Tovrin1::Sys::cResources::Load(cMap::ReflectionPath(eMap(id))).As<TavroEngine::Texture>();
        ASSERT_NE(cube, nullptr);
        auto* native = dynamic_cast<::Cubemap*>(::Object::IDToPointer(cube->GetInstanceID()));
        ASSERT_NE(native, nullptr) << "a cube map";
        EXPECT_EQ(native->GetDataWidth(), 32);
        // The top face's first texel: the area's sky.
        const uint8_t* top = native->GetRawImageData(2);
        ASSERT_NE(top, nullptr) << "the faces are kept";
        skies.emplace_back(top, top + 4);
    }
    for (size_t map = 3; map < skies.size(); map += 3)
        EXPECT_NE(skies[map], skies[0]) << "area " << map / 3 + 1 << " has a sky of its own";

    cMap::Setup(eMap::m002001);
    const Obj<TavroEngine::Texture> expected = cMap::Current()->getReflection();
    ASSERT_NE(expected, nullptr);
    for (const char* bike :
         {"Assets/ABResources/Chase/Bike/bike001001.prefab", "Assets/ABResources/Chase/Enemy/enemy024.prefab",
          "Assets/ABResources/Chase/Enemy/enemy025.prefab", "Assets/ABResources/Chase/Boss/boss001.prefab",
          "Assets/Fixdata/Duel/model_prefab/b001003.prefab"}) {
        SCOPED_TRACE(bike);
        const Obj<GameObject> made = Make(bike);
        ASSERT_NE(made, nullptr);
        cMap::SetReflection(made);
        int reflective = 0;
        const auto renderers = made->GetComponentsInChildren<TavroEngine::Renderer>(true);
        for (const Obj<TavroEngine::Renderer>& r : *renderers) {
            const auto materials = r->sharedMaterials();
            for (const Obj<TavroEngine::Material>& m : *materials) {
                const std::string name = m->name().ToUTF8();
                if (name.ends_with("_ref (Instance)")) {
                    ++reflective;
                    EXPECT_TRUE(m->HasProperty(System::String(u"_Cube"))) << name << ": its shader takes the cube";
                    EXPECT_EQ(m->GetTexture(System::String(u"_Cube")), expected) << name;
                } else {
                    EXPECT_EQ(m->GetTexture(System::String(u"_Cube")), nullptr) << name;
                }
            }
        }
        EXPECT_GT(reflective, 0) << "reflective paint";
    }
    cMap::Release();
}

// The player's voice objects: voice behaviours whose sets are what the stage asks for (the in-race voice by the
// stage's voice ids, of which the three attack cries have a voice each; the opening's narration by the mission
// goal), each named voice found as the behaviour finds it (the character's body by the name's first two characters,
// the sound "na_" + the rest) with a clip to play.
TEST_F(ChaseDrawnObjectsContentTest, ThePlayerVoicesFindAVoiceWithAClipForEachSetTheStageAsksFor) {
    ASSERT_TRUE(Register("Chase_Common"));
    const struct {
        const char* prefab;
        int32_t sets, voiced;
    } rows[] = {{"Assets/ABResources/Chase/Char/001/voice004.prefab", 18, 3},
                {"Assets/ABResources/Chase/Char/001/voice001.prefab", 4, 4}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.prefab);
        const Obj<GameObject> made = Make(r.prefab);
        ASSERT_NE(made, nullptr);
        const Obj<mbChasePlayVoice> voice = made->GetComponent<mbChasePlayVoice>();
        ASSERT_NE(voice, nullptr);
        Step(); // its Start makes the bodies
        ASSERT_NE(voice->m_Set, nullptr);
        EXPECT_EQ(voice->m_Set->Length(), r.sets);
        ASSERT_NE(voice->m_SeBody, nullptr);
        ASSERT_EQ(voice->m_SeBody->Length(), 1);
        std::vector<System::String> bodies;
        for (const Obj<GameObject>& refer : *voice->m_ReferObjects)
            bodies.push_back(refer->name());
        for (int32_t id = 0; id < r.voiced; ++id) {
            const Ref<cChaseNames> set = (*voice->m_Set)[id];
            ASSERT_TRUE(set != nullptr && set->m_Names != nullptr && set->m_Names->Length() == 1) << id;
            System::String sound;
            const int32_t body = mbChasePlayVoice::VoiceOf((*set->m_Names)[0], bodies, sound);
            ASSERT_EQ(body, 0) << id;
            const Obj<TavroEngine::Transform> found = (*voice->m_SeBody)[body]->transform()->Find(sound);
            ASSERT_NE(found, nullptr) << sound.ToUTF8();
            const Obj<TavroEngine::AudioSource> source = found->GetComponent<TavroEngine::AudioSource>();
            ASSERT_NE(source, nullptr) << sound.ToUTF8();
            EXPECT_NE(source->clip(), nullptr) << sound.ToUTF8();
        }
    }
}

} // namespace chase_drawn_objects_test
