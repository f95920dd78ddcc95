// Evaluating 100 animators per frame, each playing a one-dimensional blend of two clips on a 30-bone generic
// skeleton (position and rotation per bone), against a bare loop that samples the same two clips and blends the
// same values. Both run the same number of curves per frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationBindingCache.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationModule.h"
#include "engine/animation/animator/Animator.h"
#include "engine/animation/animator/AnimatorController.h"
#include "engine/animation/animator/AnimatorManager.h"
#include "engine/animation/animator/Avatar.h"
#include "engine/animation/kinetra/AvatarConstant.h"
#include "engine/animation/kinetra/KinetraAllocator.h"
#include "engine/animation/kinetra/KinetraMath.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/memory/MemoryLabels.h"
#include "engine/core/memory/MemoryManager.h"
#include "engine/core/object/gameobject/AddComponent.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/hooks/IAnimation.h"
#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/threads/JobScheduler.h"
#include "engine/core/transform/Transform.h"
#include "engine/player/EngineStartup.h"
#include "engine/render/mesh/SkinnedMeshRenderer.h"
#include "tests/support/AnimatorFixtures.h"

namespace {

using namespace kinetra;
using namespace animatorfixtures;

constexpr int kBones = 30;
constexpr int kAnimators = 100;
constexpr int kFrames = 31;
constexpr uint32_t kSpeedID = 1;

struct BenchScene {
    memory::ChainedAllocator arena{1 << 20};
    memory::KinetraAllocator heap;
    std::vector<GenericBinding> bindings;
    ControllerConstant* controller = nullptr;
    ClipMuscleConstant* clips[2] = {};
    std::vector<std::unique_ptr<ControllerRun>> runs;

    BenchScene() {
        for (int b = 0; b < kBones; ++b) {
            bindings.push_back(Channel(uint32_t(100 + b), 1));
            bindings.push_back(Channel(uint32_t(100 + b), 2));
        }
        for (int c = 0; c < 2; ++c) {
            std::vector<std::vector<float>> frames(kFrames);
            for (int f = 0; f < kFrames; ++f)
                for (int b = 0; b < kBones; ++b) {
                    const float a = 0.1f * float(f) * (c + 1) + 0.05f * float(b);
                    frames[f].insert(frames[f].end(), {std::sin(a), 0.1f * b, std::cos(a)});
                    frames[f].insert(frames[f].end(), {0, std::sin(a * 0.5f), 0, std::cos(a * 0.5f)});
                }
            clips[c] = MakeClip(arena, frames, 30.0f, {}, 1.0f, true);
        }
        auto* params = Parameters(arena, {{kSpeedID, kFloatType}});
        auto* tree = Tree1d(arena, kSpeedID, {{0.0f, 1}, {1.0f, 2}});
        const BlendTreeConstant* trees[] = {tree};
        const StateConstant* state = CreateStateConstant(nullptr, 0, 1, false, false, 0, trees, 1, 1, 1, 0, true, arena);
        controller = New<ControllerConstant>(arena);
        auto* layer = New<LayerConstant>(arena);
        layer->m_StateMachineIndex = 0;
        FillRefs(arena, controller->m_LayerArray, std::vector<LayerConstant*>{layer});
        FillRefs(arena, controller->m_StateMachineArray,
                 std::vector<StateMachineConstant*>{CreateStateMachineConstant(&state, 1, 0, nullptr, 0, 1, arena)});
        controller->m_Values.Set(params);
        controller->m_DefaultValues.Set(CreateValueArray(*params, arena));
        AssignLeafIndexOffsets(*controller);
        const std::vector<LeafClip> leaves = {{1, clips[0], bindings.data(), uint32_t(bindings.size())},
                                              {2, clips[1], bindings.data(), uint32_t(bindings.size())}};
        for (int i = 0; i < kAnimators; ++i) {
            runs.push_back(std::make_unique<ControllerRun>(heap, *controller, leaves));
            runs.back()->memory->m_Values.Get()->m_FloatValues.Get()[0] = 0.3f + 0.004f * i;
        }
    }
};

void BM_Animators100(benchmark::State& state) {
    BenchScene scene;
    for (auto _ : state) {
        for (auto& run : scene.runs) run->Step(1.0f / 60.0f);
        benchmark::DoNotOptimize(scene.runs[0]->output->m_Values->m_PositionValues.Get()[0]);
    }
    state.SetItemsProcessed(state.iterations() * kAnimators);
}
BENCHMARK(BM_Animators100);

// The same sampling and blending written out by hand: two clips sampled, positions lerped, rotations nlerped.
void BM_RawSampling100(benchmark::State& state) {
    BenchScene scene;
    const uint32_t curves = kBones * 7;
    std::vector<ClipMemory*> memories;
    for (int i = 0; i < kAnimators * 2; ++i)
        memories.push_back(CreateClipMemory(*scene.clips[i % 2]->m_Clip.Get(), curves, scene.heap));
    std::vector<float> a(curves), b(curves), out(curves);
    float time = 0;
    for (auto _ : state) {
        time += 1.0f / 60.0f;
        const float t = std::fmod(time, 1.0f);
        for (int i = 0; i < kAnimators; ++i) {
            const float w = 0.3f + 0.004f * i;
            SampleClip(*scene.clips[0]->m_Clip.Get(), t, *memories[2 * i], a.data());
            SampleClip(*scene.clips[1]->m_Clip.Get(), t, *memories[2 * i + 1], b.data());
            for (int bone = 0; bone < kBones; ++bone) {
                const float* pa = &a[bone * 7];
                const float* pb = &b[bone * 7];
                float* po = &out[bone * 7];
                for (int k = 0; k < 3; ++k) po[k] = pa[k] + (pb[k] - pa[k]) * w;
                const float4 q = QuatNLerp(float4{pa[3], pa[4], pa[5], pa[6]}, float4{pb[3], pb[4], pb[5], pb[6]}, w);
                po[3] = q.x;
                po[4] = q.y;
                po[5] = q.z;
                po[6] = q.w;
            }
            benchmark::DoNotOptimize(out.data());
        }
    }
    for (ClipMemory* memory : memories) DestroyClipMemory(memory, scene.heap);
    state.SetItemsProcessed(state.iterations() * kAnimators);
}
BENCHMARK(BM_RawSampling100);

// The same controller on 100 characters as components: a body with 30 bone transforms, a generic avatar whose
// skeleton they are (bone b0 may carry root motion), the two clips as assets. Each frame runs the manager's move pass
// (evaluation jobs, root motion, events) and write pass (the bones' transforms), then the 30 bone matrices of each as
// a skinned mesh on a body that keeps its hierarchy takes them: its bones' world matrices. (Such an animator has no
// skeleton pose of its own; only an optimised one, whose bones are not transforms, poses its skeleton for the
// skinning, which BM_SkinBoneMatrices times.)
void EnsureEngine() {
    static bool started = false;
    if (started) return;
    started = true;
    InitializeAnimationModule();
    PlayerPreInitialize();
    InitializeEngineNoGraphics();
    InitializeEngineGraphics();
}

template <class T> T* ProduceAsset(const char* name) {
    auto* object = static_cast<T*>(Object::Produce(T::kClassID, 0, kMemAnimation, ObjectCreationMode::CreateDefault));
    object->SetName(name);
    return object;
}

struct CharacterScene {
    BenchScene runtime; // its clips and controller constant are copied into the assets below
    std::vector<Object*> assets;
    std::vector<GameObject*> bodies;
    std::vector<Animator*> animators;
    uint16_t boneIndices[kBones];

    // keepHierarchy false: optimised animators, whose bones are not animated as transforms; the write pass poses
    // the avatar skeleton for the skinning (the 30 bones stay as the body's exposed children, placed from it).
    explicit CharacterScene(bool rootMotion, bool keepHierarchy = true) {
        EnsureEngine();
        std::vector<GenericBinding> generic;
        for (int b = 0; b < kBones; ++b) {
            const std::string name = "b" + std::to_string(b);
            for (uint32_t attribute : {1u, 2u}) {
                GenericBinding binding;
                binding.path = AnimationNameHash(name.c_str());
                binding.attribute = attribute;
                binding.classID = 4;
                generic.push_back(binding);
            }
        }
        const char* clipNames[2] = {"Walk", "Run"};
        std::vector<PPtr<AnimationClip>> clipRefs;
        for (int c = 0; c < 2; ++c) {
            AnimationClip* clip = ProduceAsset<AnimationClip>(clipNames[c]);
            ClipMuscleConstant* muscle = clip->GetOrCreateMuscleClip();
            muscle->m_Clip.Set(runtime.clips[c]->m_Clip.Get());
            clip->m_MuscleClipSize = MuscleClipByteSize(*muscle);
            muscle->m_StopTime = 1;
            muscle->m_LoopTime = true;
            // Bone b0 is the root-motion node: its own curves (position 0-2, rotation 3-6) are the clip's motion.
            for (int k = 0; k < 7; ++k) muscle->m_IndexArray[k] = k;
            for (const GenericBinding& binding : generic) clip->m_ClipBindingConstant.genericBindings.push_back(binding);
            clipRefs.push_back(PPtr<AnimationClip>(clip));
            assets.push_back(clip);
        }
        auto* controller = ProduceAsset<AnimatorController>("characters");
        memory::Allocator& a = controller->GetAllocator();
        auto* params = Parameters(a, {{kSpeedID, kFloatType}});
        auto* tree = Tree1d(a, kSpeedID, {{0.0f, AnimationNameHash("Walk")}, {1.0f, AnimationNameHash("Run")}});
        const BlendTreeConstant* trees[] = {tree};
        const StateConstant* state = CreateStateConstant(nullptr, 0, 1, false, false, 0, trees, 1, 1, 1, 0, true, a);
        auto* constant = New<ControllerConstant>(a);
        auto* layer = New<LayerConstant>(a);
        layer->m_StateMachineIndex = 0;
        FillRefs(a, constant->m_LayerArray, std::vector<LayerConstant*>{layer});
        FillRefs(a, constant->m_StateMachineArray,
                 std::vector<StateMachineConstant*>{CreateStateMachineConstant(&state, 1, 0, nullptr, 0, 1, a)});
        constant->m_Values.Set(params);
        constant->m_DefaultValues.Set(CreateValueArray(*params, a));
        AssignLeafIndexOffsets(*constant);
        controller->SetAsset(constant, 0);
        controller->SetAnimationClips(clipRefs);
        assets.push_back(controller);

        auto* avatar = ProduceAsset<Avatar>("skeleton");
        memory::Allocator& b = avatar->GetAllocator();
        auto* body = New<AvatarConstant>(b);
        Skeleton* skeleton = CreateSkeleton(kBones + 1, 0, b);
        for (int n = 0; n <= kBones; ++n) {
            skeleton->m_Node.Get()[n].m_ParentId = n == 0 ? -1 : 0;
            skeleton->m_ID.Get()[n] = n == 0 ? 0 : AnimationNameHash(("b" + std::to_string(n - 1)).c_str());
        }
        body->m_AvatarSkeleton.Set(skeleton);
        body->m_AvatarSkeletonPose.Set(CreateSkeletonPose(*skeleton, b));
        body->m_DefaultPose.Set(CreateSkeletonPose(*skeleton, b));
        // Root motion through the chain root -> b0: b0's travel moves the body and b0 keeps its place under it.
        Skeleton* chain = CreateSkeleton(2, 0, b);
        chain->m_Node.Get()[1].m_ParentId = 0;
        chain->m_ID.Get()[1] = skeleton->m_ID.Get()[1];
        if (rootMotion) {
            body->m_RootMotionBoneIndex = 1;
            body->m_RootMotionSkeleton.Set(chain);
            FillArray<int32_t>(b, body->m_RootMotionSkeletonIndexArray, {0, 1});
        }
        avatar->SetAsset(body, 0);
        assets.push_back(avatar);

        for (int i = 0; i < kAnimators; ++i) {
            GameObject* character = CreateGameObject("character", {"Transform"});
            for (int bone = 0; bone < kBones; ++bone) {
                GameObject* limb = CreateGameObject(("b" + std::to_string(bone)).c_str(), {"Transform"});
                limb->GetTransform()->SetParent(character->GetTransform(), false);
            }
            auto* animator = static_cast<Animator*>(AddComponent(*character, Animator::kClassID));
            animator->SetHasTransformHierarchy(keepHierarchy);
            animator->SetAvatar(avatar);
            animator->SetController(controller);
            animator->SetFloatID(int32_t(kSpeedID), 0.3f + 0.004f * i);
            bodies.push_back(character);
            animators.push_back(animator);
        }
        for (int bone = 0; bone < kBones; ++bone) boneIndices[bone] = uint16_t(bone + 1);
    }
    ~CharacterScene() {
        for (GameObject* character : bodies) DestroyObjectImmediate(character);
        for (Object* asset : assets) DestroySingleObject(asset);
    }
};

// One frame of the characters as components: the manager's passes, then the bone matrices of each from its bones'
// transforms (SkinnedMeshRenderer::GetBoneWorldMatrices with bones).
struct CharacterFrame {
    CharacterScene& scene;
    AnimatorManager* manager = GetAnimatorManager();
    std::vector<Transform*> bones;
    std::vector<Matrix4x4f> matrices = std::vector<Matrix4x4f>(kBones);

    explicit CharacterFrame(CharacterScene& s) : scene(s) {
        for (GameObject* body : scene.bodies)
            for (int bone = 0; bone < kBones; ++bone)
                bones.push_back(body->GetTransform()->GetChild(bone));
    }
    void Run() {
        manager->Update(false, 1.0f / 60.0f);
        for (size_t i = 0; i < scene.bodies.size(); ++i) {
            Transform** own = &bones[i * kBones];
            for (int bone = 0; bone < kBones; ++bone)
                matrices[size_t(bone)] = own[bone]->GetLocalToWorldMatrix();
            benchmark::DoNotOptimize(matrices.data());
        }
    }
};

// First argument 0: the evaluation jobs run on the calling thread (a scheduler without workers); 1: the engine's
// workers. Second argument 1: bone b0 carries root motion (the bodies move); 0: no root motion.
void BM_Characters100(benchmark::State& state) {
    CharacterScene scene(state.range(1) != 0);
    CharacterFrame frame(scene);
    JobScheduler inline_(0, 2);
    frame.manager->SetJobScheduler(state.range(0) == 0 ? &inline_ : nullptr);
    frame.Run(); // binds every animator: the frames after it are warm
    uint64_t allocations = 0, frames = 0;
    for (auto _ : state) {
        const uint64_t before = GetThreadHeapAllocationCount();
        frame.Run();
        allocations += GetThreadHeapAllocationCount() - before;
        ++frames;
    }
    frame.manager->SetJobScheduler(nullptr);
    // Heap allocations per warm frame made on the calling thread (all of them when the jobs run here too): none,
    // with root motion or without (the transform's hierarchy walk keeps ordinary depths on the stack).
    state.counters["allocs_per_frame"] = frames != 0 ? double(allocations) / double(frames) : 0.0;
    if (state.range(0) == 0 && allocations != 0)
        state.SkipWithError("a warm frame allocated");
    // The bones must have moved (bone 0's y is 0.1 * 0 in both clips, its x a sine): a scene that stopped
    // animating would time nothing.
    const Vector3f p = scene.bodies[0]->GetTransform()->GetChild(1)->GetLocalPosition();
    if (!(p.y > 0.05f))
        state.SkipWithError("the characters are not animated");
    state.SetItemsProcessed(state.iterations() * kAnimators);
}
BENCHMARK(BM_Characters100)->Args({0, 1})->Args({1, 1})->Args({0, 0});

// The fair baseline of BM_Characters100: the same 100 characters (bodies and 30 bones each) driven by a bare loop
// that does what the frame must do without the animator's generality: per character sample the same two clips at
// the state's time, blend them by the same weight (positions lerped, rotations nlerped), with root motion take the
// blended motion of b0 from the previous to this time (each clip's motion at the previous time, across the loop end
// through its stop and start), move the body by it and keep b0 in place under it, write the 30 bones' local
// position and rotation with the same change checks and one change notification from the body, build the skeleton's
// world pose and the 30 skin matrices. No masks, defaults, state machine, value arrays or bindings.
struct BareCharacterFrame {
    static constexpr uint32_t kCurves = kBones * 7;
    CharacterScene& scene;
    const bool rootMotion;
    std::vector<ClipMemory*> memories;
    std::vector<Transform*> bones;
    std::vector<float> a = std::vector<float>(kCurves), b = std::vector<float>(kCurves);
    std::vector<xform> local = std::vector<xform>(kBones), global = std::vector<xform>(kBones);
    std::vector<Matrix4x4f> matrices = std::vector<Matrix4x4f>(kBones);
    const ClipMuscleConstant* clips[2];
    float time = 0;

    BareCharacterFrame(CharacterScene& s, bool motion) : scene(s), rootMotion(motion) {
        for (int i = 0; i < kAnimators * 2; ++i)
            memories.push_back(
                CreateClipMemory(*scene.runtime.clips[i % 2]->m_Clip.Get(), kCurves, scene.runtime.heap));
        for (GameObject* body : scene.bodies)
            for (int bone = 0; bone < kBones; ++bone)
                bones.push_back(body->GetTransform()->GetChild(bone));
        clips[0] = scene.runtime.clips[0];
        clips[1] = scene.runtime.clips[1];
    }
    ~BareCharacterFrame() {
        for (ClipMemory* memory : memories)
            DestroyClipMemory(memory, scene.runtime.heap);
    }
    static xform Read(const float* p) {
        xform x;
        x.t = float4{p[0], p[1], p[2], 0};
        x.q = float4{p[3], p[4], p[5], p[6]};
        return x;
    }
    // A clip's motion from the previous to this time (normalized times of a one-second looping clip).
    static xform Delta(const ClipMuscleConstant& clip, const xform& previous, const xform& current, bool wrapped) {
        if (!wrapped)
            return XformMul(XformInverse(previous), current);
        return XformMul(
            XformMul(XformMul(XformInverse(previous), clip.m_MotionStopX), XformInverse(clip.m_MotionStartX)), current);
    }

    void Run() {
        const float previous = std::fmod(time, 1.0f);
        time += 1.0f / 60.0f;
        const float t = std::fmod(time, 1.0f);
        const bool wrapped = t < previous;
        for (int i = 0; i < kAnimators; ++i) {
            const float w = 0.3f + 0.004f * i;
            ClipMemory& ma = *memories[2 * i];
            ClipMemory& mb = *memories[2 * i + 1];
            xform motionDelta, motion;
            if (rootMotion) {
                const xform pa = ClipMotionXAt(*clips[0], ma, previous);
                const xform pb = ClipMotionXAt(*clips[1], mb, previous);
                SampleClip(*clips[0]->m_Clip.Get(), t, ma, a.data());
                SampleClip(*clips[1]->m_Clip.Get(), t, mb, b.data());
                const xform ca = Read(&a[0]), cb = Read(&b[0]);
                const xform da = Delta(*clips[0], pa, ca, wrapped), db = Delta(*clips[1], pb, cb, wrapped);
                motionDelta.t = da.t + (db.t - da.t) * w;
                motionDelta.q = QuatNLerp(da.q, db.q, w);
                motion.t = ca.t + (cb.t - ca.t) * w;
                motion.q = QuatNLerp(ca.q, cb.q, w);
            } else {
                SampleClip(*clips[0]->m_Clip.Get(), t, ma, a.data());
                SampleClip(*clips[1]->m_Clip.Get(), t, mb, b.data());
            }
            for (int bone = 0; bone < kBones; ++bone) {
                const xform xa = Read(&a[bone * 7]), xb = Read(&b[bone * 7]);
                local[bone].t = xa.t + (xb.t - xa.t) * w;
                local[bone].q = QuatNLerp(xa.q, xb.q, w);
            }
            Transform* body = scene.bodies[i]->GetTransform();
            if (rootMotion) {
                local[0] = XformMul(XformInverse(motion), local[0]); // b0 stays in place under the motion
                const Vector3f p = body->GetPosition();
                const Quaternionf q = body->GetRotation();
                const float4 bq{q.x, q.y, q.z, q.w};
                const float4 moved = QuatRotate(bq, motionDelta.t);
                const float4 nq = Normalize4(QuatMul(bq, motionDelta.q));
                body->SetPositionAndRotation(Vector3f(p.x + moved.x, p.y + moved.y, p.z + moved.z),
                                             Quaternionf(nq.x, nq.y, nq.z, nq.w));
            }
            Transform** own = &bones[size_t(i) * kBones];
            for (int bone = 0; bone < kBones; ++bone) {
                const xform& x = local[bone];
                own[bone]->SetLocalPositionIfChanged(Vector3f(x.t.x, x.t.y, x.t.z));
                own[bone]->SetLocalRotationIfChanged(Quaternionf(x.q.x, x.q.y, x.q.z, x.q.w));
            }
            body->SendPendingChanges();
            const Vector3f p = body->GetPosition();
            const Quaternionf q = body->GetRotation();
            xform root;
            root.t = float4{p.x, p.y, p.z, 0};
            root.q = float4{q.x, q.y, q.z, q.w};
            for (int bone = 0; bone < kBones; ++bone) {
                global[bone] = XformMul(root, local[bone]);
                const xform& g = global[bone];
                matrices[bone].SetTRS(Vector3f(g.t.x, g.t.y, g.t.z), Quaternionf(g.q.x, g.q.y, g.q.z, g.q.w),
                                      Vector3f(g.s.x, g.s.y, g.s.z));
            }
            benchmark::DoNotOptimize(matrices.data());
        }
    }
};

// Argument: 1 with root motion, 0 without.
void BM_BareCharacters100(benchmark::State& state) {
    CharacterScene scene(state.range(0) != 0);
    BareCharacterFrame bare(scene, state.range(0) != 0);
    for (auto _ : state)
        bare.Run();
    const Vector3f p = scene.bodies[0]->GetTransform()->GetChild(1)->GetLocalPosition();
    if (!(p.y > 0.05f))
        state.SkipWithError("the characters are not animated");
    state.SetItemsProcessed(state.iterations() * kAnimators);
}
BENCHMARK(BM_BareCharacters100)->Arg(1)->Arg(0);

double ThreadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// The target as one figure: ten character frames (jobs on the calling thread) and ten bare frames in turn, each on
// its own scene, twenty rounds per iteration, the ratio of their thread CPU times ("characters_over_bare"), so that
// the machine's load falls on both alike. Argument: 1 with root motion, 0 without.
void BM_CharactersOverBare(benchmark::State& state) {
    const bool rootMotion = state.range(0) != 0;
    CharacterScene scene(rootMotion), bareScene(rootMotion);
    CharacterFrame frame(scene);
    JobScheduler inline_(0, 2);
    frame.manager->SetJobScheduler(&inline_);
    // The bare loop's bodies have animators too: the manager must not run them.
    for (Animator* animator : bareScene.animators)
        animator->SetEnabled(false);
    BareCharacterFrame bare(bareScene, rootMotion);
    frame.Run();
    bare.Run();
    double characters = 0, baseline = 0;
    for (auto _ : state) {
        for (int round = 0; round < 20; ++round) {
            double start = ThreadSeconds();
            for (int i = 0; i < 10; ++i)
                frame.Run();
            characters += ThreadSeconds() - start;
            start = ThreadSeconds();
            for (int i = 0; i < 10; ++i)
                bare.Run();
            baseline += ThreadSeconds() - start;
        }
    }
    frame.manager->SetJobScheduler(nullptr);
    state.counters["characters_over_bare"] = baseline > 0 ? characters / baseline : 0.0;
}
BENCHMARK(BM_CharactersOverBare)->Arg(1)->Arg(0)->Iterations(3)->Unit(benchmark::kMillisecond);

// The skin matrices of the 100 characters from their evaluated poses, as the skinning pass needs them, repeated
// `copies` times (each copy its own output). The characters are optimised animators: only those pose their avatar
// skeleton (one that keeps its hierarchy has no pose, and its skinned meshes read their bone transforms). Argument
// 0: main thread through CalculateSkinMatrices and the bind-pose product, as SkinImmediate does it; 1: the job
// function on the calling thread; 2: the skinning pass's RunSkinBoneMatrixJobs (one job per character); 3: one job
// per character on the workers, written out here.
void SkinBoneMatrices(benchmark::State& state, int copies) {
    CharacterScene scene(false, false);
    GetAnimatorManager()->Update(false, 1.0f / 60.0f);
    IAnimation* animation = GetIAnimation();
    IAnimation::CalculateSkinMatricesTask function = animation->GetCalculateSkinMatricesTask();
    std::vector<Matrix4x4f> bindPoses(kBones);
    for (int b = 0; b < kBones; ++b) bindPoses[size_t(b)].SetTranslate(Vector3f(0, -0.1f * float(b), 0));
    Matrix4x4f root;
    root.SetTranslate(Vector3f(-1, 0, 0));
    const size_t count = size_t(kAnimators) * size_t(copies);
    std::vector<Matrix4x4f> output(count * kBones);
    std::vector<SkinBoneMatrixJob> jobs(count);
    for (size_t i = 0; i < count; ++i) {
        SkinBoneMatrixJob& job = jobs[i];
        job.pose = animation->GetGlobalSpaceSkeletonPose(*scene.animators[i % kAnimators]);
        job.binding = scene.boneIndices;
        job.rootMatrix = root;
        job.boneCount = kBones;
        job.bindPoses = bindPoses.data();
        job.output = output.data() + i * kBones;
        if (job.pose == nullptr) {
            state.SkipWithError("a character has no evaluated pose");
            return;
        }
    }
    JobScheduler* scheduler = GetJobScheduler();
    if (state.range(0) >= 2 && (scheduler == nullptr || scheduler->GetWorkerCount() == 0)) {
        state.SkipWithError("no workers");
        return;
    }
    for (auto _ : state) {
        if (state.range(0) == 0) {
            for (size_t i = 0; i < count; ++i) {
                Matrix4x4f* out = jobs[i].output;
                animation->CalculateSkinMatrices(*scene.animators[i % kAnimators], scene.boneIndices, kBones, out);
                MultiplyMatrixArrayWithBase4x4(root, out, bindPoses.data(), out, kBones);
            }
        } else if (state.range(0) == 1) {
            for (SkinBoneMatrixJob& job : jobs) function(&job);
        } else if (state.range(0) == 2) {
            RunSkinBoneMatrixJobs(jobs.data(), jobs.size());
        } else {
            const int group = scheduler->BeginGroup(int(count));
            for (SkinBoneMatrixJob& job : jobs) scheduler->SubmitJob(group, function, &job, nullptr);
            scheduler->WaitForGroup(group);
        }
        benchmark::DoNotOptimize(output.data());
    }
    state.counters["workers"] = state.range(0) >= 2 ? scheduler->GetWorkerCount() : 0;
    state.SetItemsProcessed(state.iterations() * int64_t(count));
}
void BM_SkinBoneMatrices100(benchmark::State& state) {
    SkinBoneMatrices(state, 1);
}
BENCHMARK(BM_SkinBoneMatrices100)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->UseRealTime();
// Ten times the characters: enough work for the pass to hand batches to the workers.
void BM_SkinBoneMatrices1000(benchmark::State& state) {
    SkinBoneMatrices(state, 10);
}
BENCHMARK(BM_SkinBoneMatrices1000)->Arg(0)->Arg(2)->Arg(3)->UseRealTime();

} // namespace
