#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/animation/api/AnimationApi.h"
#include "engine/script/api/Behaviour.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Vector3.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/String.h"

// The script side of the state-machine animator: Animator, its controller, the state and clip records. Members
// call the internal calls of engine/animation/animator/bindings.
namespace TavroEngine {

enum class AnimatorCullingMode : int32_t { AlwaysAnimate = 0, BasedOnRenderers = 1 };
enum class AvatarIKGoal : int32_t { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };

struct AnimatorStateInfo {
    int32_t m_Name = 0;
    int32_t m_Path = 0;
    float m_NormalizedTime = 0;
    float m_Length = 0;
    int32_t m_Tag = 0;
    int32_t m_Loop = 0;

    bool IsName(System::String name) const;
    int32_t nameHash() const { return m_Path; }
    float normalizedTime() const { return m_NormalizedTime; }
    float length() const { return m_Length; }
    int32_t tagHash() const { return m_Tag; }
    bool IsTag(System::String tag) const;
    bool loop() const { return m_Loop != 0; }
    static const ScriptClass& StaticClass();
};

struct AnimationInfo {
    int32_t m_ClipInstanceID = 0;
    float m_Weight = 0;

    Obj<AnimationClip> clip() const;
    float weight() const { return m_Weight; }
    static const ScriptClass& StaticClass();
};

// The transition a layer is in, as the engine writes it.
struct AnimatorTransitionInfo {
    int32_t m_Name = 0;
    int32_t m_UserName = 0;
    float m_NormalizedTime = 0;

    bool IsName(System::String name) const;
    bool IsUserName(System::String name) const;
    int32_t nameHash() const { return m_Name; }
    int32_t userNameHash() const { return m_UserName; }
    float normalizedTime() const { return m_NormalizedTime; }
    static const ScriptClass& StaticClass();
};

// The humanoid description records: a bone's muscle limits, the mapping of a model bone onto a human bone, and a
// bone of the model's skeleton at rest.
struct HumanLimit {
    Vector3 m_Min;
    Vector3 m_Max;
    Vector3 m_Center;
    float m_AxisLength = 0;
    int32_t m_UseDefaultValues = 0;
    static const ScriptClass& StaticClass();
};

struct HumanBone {
    System::String m_BoneName;
    System::String m_HumanName;
    HumanLimit limit;

    System::String boneName() const { return m_BoneName; }
    void set_boneName(System::String value) { m_BoneName = std::move(value); }
    System::String humanName() const { return m_HumanName; }
    void set_humanName(System::String value) { m_HumanName = std::move(value); }
    static const ScriptClass& StaticClass();
};

struct SkeletonBone {
    System::String name;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    int32_t transformModified = 0;
    static const ScriptClass& StaticClass();
};

// The records as native code takes them: the strings as UTF-8 text of their own, every other field as it is.
struct NativeHumanBone {
    std::string boneName;
    std::string humanName;
    HumanLimit limit;
};
struct NativeSkeletonBone {
    std::string name;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    int32_t transformModified = 0;
};
NativeHumanBone ToNative(const HumanBone& bone);
HumanBone FromNative(const NativeHumanBone& bone);
NativeSkeletonBone ToNative(const SkeletonBone& bone);
SkeletonBone FromNative(const NativeSkeletonBone& bone);

class RuntimeAnimatorController : public Object {
    TAVRO_SCRIPT_CLASS(RuntimeAnimatorController, Object)
};

// A controller that replaces clips of another; scripts only hold references to it.
class AnimatorOverrideController : public RuntimeAnimatorController {
    TAVRO_SCRIPT_CLASS(AnimatorOverrideController, RuntimeAnimatorController)
};

class Animator : public Behaviour {
    TAVRO_SCRIPT_CLASS(Animator, Behaviour)

    static int32_t StringToHash(System::String name);

    float GetFloat(System::String name);
    void SetFloat(System::String name, float value);
    bool GetBool(System::String name);
    void SetBool(System::String name, bool value);
    void SetInteger(System::String name, int32_t value);
    void SetTrigger(System::String name);
    void ResetTrigger(System::String name);

    void Play(System::String stateName, int32_t layer = -1, float normalizedTime = -__builtin_inff());
    void Play(int32_t stateNameHash, int32_t layer = -1, float normalizedTime = -__builtin_inff());
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int32_t layerIndex);
    AnimatorStateInfo GetNextAnimatorStateInfo(int32_t layerIndex);
    Ref<System::Array<AnimationInfo>> GetCurrentAnimationClipState(int32_t layerIndex);
    System::String GetLayerName(int32_t layerIndex);

    void SetIKPosition(AvatarIKGoal goal, Vector3 goalPosition);
    void SetIKPositionWeight(AvatarIKGoal goal, float value);
    void SetIKRotationWeight(AvatarIKGoal goal, float value);

    float speed();
    void set_speed(float value);
    void set_cullingMode(AnimatorCullingMode value);
    void StopPlayback();
    Obj<RuntimeAnimatorController> runtimeAnimatorController();
    void set_runtimeAnimatorController(Obj<RuntimeAnimatorController> value);
    void Update(float deltaTime);
};

} // namespace TavroEngine

TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::AnimatorCullingMode)
TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::AvatarIKGoal)
