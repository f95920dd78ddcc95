/*
 * Finds the value an animation curve drives and writes floats into it. BindKey goes from a path to
 * a transform, then to an object and a value in it, and records the result in a slot;
 * SetCurveSlotFloat later writes through that slot according to its kind. Well-known attributes
 * are matched by name, and the rest are looked up in a type tree. Slots hold raw addresses and
 * object pointers, so they are usable only while their target lives. One shared resolver exists
 * between the start-up and clean-up callbacks registered here.
 */
#include "engine/animation/CurveTargetResolver.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/animation/AnimationBindingCache.h"
#include "engine/animation/AnimationBindingHooks.h"
#include "engine/core/gfx/ShaderPropertyNames.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/gameobject/GameObjectSearch.h"
#include "engine/core/object/base/RuntimeInitCleanupRegistry.h"
#include "engine/core/transform/Transform.h"
#include "engine/render/renderer/Renderer.h"
#include "engine/script/ScriptAsset.h"
#include "engine/serialize/TransferUtility.h"
#include "engine/serialize/TypeTree.h"
#include "engine/shaders/Material.h"

namespace {

constexpr int32_t kGameObjectClass = 1;
constexpr int32_t kTransformClass = 4;
constexpr int32_t kMaterialClass = 21;
constexpr int32_t kRendererClass = 25;
constexpr int32_t kScriptBehaviourClass = 114;
constexpr int32_t kSkinnedMeshRendererClass = 137;
constexpr int32_t kIntegerIsBooleanFlag = 0x100;

CurveTargetResolver* g_CurveTargetResolver = nullptr;

bool StartsWith(const char* text, const char* prefix) {
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

bool EndsWithX(const char* text) {
    const size_t length = std::strlen(text);
    return length > 0 && text[length - 1] == 'x';
}

// The bool exists only to run the registration during static initialisation. The resolver itself
// is created later, when the registry calls the first callback.
const bool s_ResolverRegistered = [] {
    RuntimeInitCleanupRegistry::Register(
        0, [] { g_CurveTargetResolver = new CurveTargetResolver(); },
        [] {
            delete g_CurveTargetResolver;
            g_CurveTargetResolver = nullptr;
        });
    return true;
}();

} // namespace

// A function-local static is built on first use, so hooks can be installed from another file's
// static initialiser whatever the order. Entries may be null, and the code here tests each one
// before calling it.
AnimationBindingHooks& GetAnimationBindingHooks() {
    static AnimationBindingHooks hooks;
    return hooks;
}

Component* FindComponentByClassIDOrScript(GameObject& gameObject, int32_t classID, Object* script) {
    return GetComponentByClassIDOrScript(gameObject, classID, dynamic_object_cast<ScriptAsset>(script));
}

CurveTargetResolver* GetCurveTargetResolver() {
    return g_CurveTargetResolver;
}

// Defined here rather than in the header because destroying the map's unique_ptr values needs the
// complete TypeTree, which the header only declares.
CurveTargetResolver::CurveTargetResolver() = default;
CurveTargetResolver::~CurveTargetResolver() = default;

// Splits the attribute into a material index, a property name and an optional suffix, then packs
// the last two into kind. "[2]._Color.g" gives index 2, property "_Color" and component 1;
// "_Cutoff" has no prefix or suffix, so it is a plain float on material 0.
bool CurveTargetResolver::ParseMaterialAttribute(const char* attribute, int& materialIndex, uint32_t& kind) {
    const char* property = attribute;
    materialIndex = 0;
    if (attribute[0] == '[') {
        // atoi stops at the closing bracket and gives 0 when no number follows the opening one.
        materialIndex = std::atoi(attribute + 1);
        const char* dot = std::strchr(attribute, '.');
        if (dot == nullptr)
            return false;
        property = dot + 1;
    }
    // The search starts after the index prefix, so the dot that ends "[2]" is not taken for the
    // start of a suffix.
    const char* dot = std::strchr(property, '.');
    uint32_t baseKind = BoundCurveSlot::kMaterialFloat;
    uint32_t component = 0;
    std::string name(property);
    if (dot != nullptr) {
        name.assign(property, size_t(dot - property));
        const char* suffix = dot + 1;
        baseKind = BoundCurveSlot::kMaterialComponent;
        // Colour and vector letters share component numbers: x and r are 0, y and g 1, z and b 2,
        // w and a 3.
        switch (suffix[0]) {
        case 'x': component = 0; break;
        case 'y': component = 1; break;
        case 'z': component = 2; break;
        case 'w': component = 3; break;
        case 'g': component = 1; break;
        case 'b': component = 2; break;
        case 'a': component = 3; break;
        // Unlike the other letters, r must be the whole suffix; a longer word that begins with it
        // is refused.
        case 'r':
            if (suffix[1] != '\0')
                return false;
            component = 0;
            break;
        // Suffixes starting with s or o address one group of four numbers: scale x and y are 0 and
        // 1, offset x and y are 2 and 3. The last letter of the attribute picks the axis, so
        // "_MainTex.offset.y" gives 3.
        case 's':
            baseKind = BoundCurveSlot::kMaterialScaleOffset;
            component = EndsWithX(attribute) ? 0 : 1;
            break;
        case 'o':
            baseKind = BoundCurveSlot::kMaterialScaleOffset;
            component = EndsWithX(attribute) ? 2 : 3;
            break;
        default: return false;
        }
    }
    const uint32_t id = uint32_t(Tincture::PropertyName::Init(name.c_str()).index);
    // Must match the accessors of BoundCurveSlot. Kind 12 with property ID 5 and component 2 packs
    // to 0x2000005C. The mask keeps the ID out of the component bits.
    kind = baseKind | (component << 28) | ((id & 0xFFFFFF) << 4);
    return true;
}

bool CurveTargetResolver::ResolveAttribute(int32_t classID, Object& target, const char* attribute, uintptr_t& value,
                                           uint32_t& kind) {
    if (attribute == nullptr)
        return false;
    switch (classID) {
    case kTransformClass: {
        auto& transform = static_cast<Transform&>(target);
        if (std::strcmp(attribute, "m_LocalPosition") == 0 || std::strcmp(attribute, "m_LocalRotation") == 0 ||
            std::strcmp(attribute, "m_LocalScale") == 0) {
            // The three names share the 7 characters "m_Local", so the character at index 7 tells
            // them apart.
            kind = attribute[7] == 'P' ? BoundCurveSlot::kPosition
                   : attribute[7] == 'R' ? BoundCurveSlot::kRotation
                                         : BoundCurveSlot::kScale;
            // The value is the field itself; the blend writes through the target transform's setters.
            value = kind == BoundCurveSlot::kPosition ? reinterpret_cast<uintptr_t>(&transform.GetLocalPosition())
                    : kind == BoundCurveSlot::kRotation ? reinterpret_cast<uintptr_t>(&transform.GetLocalRotation())
                                                        : reinterpret_cast<uintptr_t>(&transform.GetLocalScale());
            return true;
        }
        break;
    }
    case kGameObjectClass:
        if (std::strcmp(attribute, "m_IsActive") == 0) {
            value = reinterpret_cast<uintptr_t>(&target);
            kind = BoundCurveSlot::kActiveFlag;
            return true;
        }
        break;
    case kSkinnedMeshRendererClass:
        if (StartsWith(attribute, "blendShape.") && GetAnimationBindingHooks().getBlendShapeIndex != nullptr) {
            // The shape's name starts after the 11 characters of "blendShape.". The index is
            // looked up once here and kept in the slot, so writing needs no name search. An
            // unknown shape falls through to the type tree.
            const int index = GetAnimationBindingHooks().getBlendShapeIndex(&target, attribute + 11);
            if (index >= 0) {
                value = reinterpret_cast<uintptr_t>(&target);
                kind = BoundCurveSlot::kBlendShape | (uint32_t(index) << 4);
                return true;
            }
        }
        break;
    // Materials never fall through to the type tree: BindKey passes the renderer as the target, so
    // a tree stored under the material class would describe the wrong object.
    case kMaterialClass: {
        int materialIndex = 0;
        if (!ParseMaterialAttribute(attribute, materialIndex, kind))
            return false;
        // A negative index turns into a huge unsigned value, which the range check in
        // SetCurveSlotFloat then rejects.
        value = uintptr_t(materialIndex);
        return true;
    }
    default: break;
    }
    return ResolveThroughTypeTree(classID, target, attribute, value, kind);
}

// Treats the attribute as a path in the class's type tree. The node found gives the value's
// address, and its type name decides the slot kind.
bool CurveTargetResolver::ResolveThroughTypeTree(int32_t classID, Object& target, const char* attribute,
                                                 uintptr_t& value, uint32_t& kind) {
    // Owns a script's tree for this call only. The node below points into it, so only the address
    // and the kind may leave this method.
    std::unique_ptr<TypeTree> scriptTree;
    TypeTree* tree = nullptr;
    if (classID == kScriptBehaviourClass) {
        scriptTree = std::make_unique<TypeTree>();
        BuildTypeTreeOfObject(target, *scriptTree, 0);
        tree = scriptTree.get();
    } else {
        // The first object seen of a class builds the tree, and later objects of that class reuse
        // it.
        std::unique_ptr<TypeTree>& cached = m_TypeTrees[classID];
        if (cached == nullptr) {
            cached = std::make_unique<TypeTree>();
            BuildTypeTreeOfObject(target, *cached, 0);
        }
        tree = cached.get();
    }
    const TypeTree* node = tree->FindChildByPath(attribute);
    if (node == nullptr)
        return false;
    const AnimationBindingHooks& hooks = GetAnimationBindingHooks();
    // A node with a byte offset is placed relative to the target, which is what lets one cached
    // tree serve many objects. An offset of -1 leaves only script behaviours a way to be accepted.
    bool accepted = node->m_ByteOffset != -1;
    const void* address = accepted ? reinterpret_cast<const uint8_t*>(&target) + node->m_ByteOffset : node->m_DataAddress;
    if (!accepted && classID == kScriptBehaviourClass) {
        // The script host's type tree describes copies of the values: the instance's own field at the node's path
        // says where the value lives. Either address must lie inside the behaviour's script instance.
        if (hooks.findScriptFieldAddress != nullptr)
            address = hooks.findScriptFieldAddress(&target, attribute);
        auto inside = hooks.isInsideScriptInstance;
        // Without the hook that checks the range, the field is refused rather than accepted
        // unchecked.
        accepted = inside != nullptr && address != nullptr && inside(&target, address);
    }
    if (!accepted)
        return false;
    // Other types, such as plain integers, cannot be bound; a UInt8 counts as a bool only when its
    // meta flag says so.
    const TypeTreeString& type = node->m_TypeName;
    if (type == "float")
        kind = BoundCurveSlot::kFloatField;
    else if (type == "bool" || (type == "UInt8" && (node->m_MetaFlags & kIntegerIsBooleanFlag) != 0))
        kind = BoundCurveSlot::kBoolField;
    else if (type == "PPtr<Material>")
        kind = BoundCurveSlot::kMaterialReference;
    else if (type == "PPtr<Sprite>")
        kind = BoundCurveSlot::kSpriteReference;
    else
        return false;
    value = reinterpret_cast<uintptr_t>(address);
    return true;
}

Object* FindCurveTargetObject(Transform& transform, int32_t classID, Object* script) {
    GameObject* gameObject = transform.GetGameObject();
    if (gameObject == nullptr)
        return nullptr;
    if (classID == kGameObjectClass)
        return gameObject;
    // A material is not a component, so its curves bind to the renderer; the index in the
    // attribute picks the material when a value is written.
    if (classID == kMaterialClass)
        return gameObject->QueryComponent(kRendererClass);
    return FindComponentByClassIDOrScript(*gameObject, classID, script);
}

// The slot is filled only after every step has succeeded, so a failed bind leaves it as it was. A
// null or empty path means the root itself.
bool CurveTargetResolver::BindKey(const char* path, int32_t classID, const char* attribute, Object* script,
                                  Transform& root, BoundCurveSlot& slot) {
    Transform* transform = path == nullptr || path[0] == '\0' ? &root : root.Find(path);
    if (transform == nullptr)
        return false;
    Object* target = FindCurveTargetObject(*transform, classID, script);
    if (target == nullptr)
        return false;
    uintptr_t value = 0;
    uint32_t kind = 0;
    if (!ResolveAttribute(classID, *target, attribute, value, kind))
        return false;
    slot.targetInstanceID = target->GetInstanceID();
    slot.value = value;
    slot.kind = kind;
    slot.target = target;
    return true;
}

bool SetCurveSlotFloat(const BoundCurveSlot& slot, float x) {
    // Used for both boolean fields and active flags. Values within 0.001 of zero are off: 0.0005
    // is off, -1 is on, and NaN fails both comparisons and is off.
    const bool on = x > 0.001f || x < -0.001f;
    switch (slot.GetKind()) {
    // Field kinds are written straight to memory, so the owner learns of the change only through
    // NotifyCurveSlotOwner.
    case BoundCurveSlot::kFloatField:
        *reinterpret_cast<float*>(slot.value) = x;
        return true;
    case BoundCurveSlot::kBoolField:
        *reinterpret_cast<uint8_t*>(slot.value) = on ? 1 : 0;
        return true;
    case BoundCurveSlot::kBlendShape:
        if (GetAnimationBindingHooks().setBlendShapeWeight == nullptr)
            return false;
        GetAnimationBindingHooks().setBlendShapeWeight(slot.target, int(slot.GetSubIndex()), x);
        return true;
    case BoundCurveSlot::kActiveFlag:
        static_cast<GameObject*>(slot.target)->SetActive(on);
        return true;
    case BoundCurveSlot::kMaterialFloat:
    case BoundCurveSlot::kMaterialComponent:
    case BoundCurveSlot::kMaterialScaleOffset: {
        // The slot holds a plain Object pointer, so the class is checked before the cast; renderer
        // subclasses pass too.
        Renderer* renderer = slot.target != nullptr && slot.target->IsDerivedFromClass(Renderer::kClassID)
                                 ? static_cast<Renderer*>(slot.target)
                                 : nullptr;
        // A slot past the renderer's materials writes nothing, and above all makes no copy to write into.
        const uintptr_t index = slot.value;
        if (renderer == nullptr || index >= uintptr_t(renderer->GetMaterialCount()))
            return false;
        // Animating a material changes this renderer's own copy, never the shared asset other renderers draw with.
        // Animation also runs outside play (sampling a clip onto a scene), so the copy is made without a warning.
        Material* material = renderer->GetMaterialForWriting(int(index), true);
        if (material == nullptr)
            return false;
        // The property ID and component were packed by ParseMaterialAttribute, so no name is
        // parsed again for each write.
        const int32_t id = int32_t(slot.GetSubIndex());
        const int component = int(slot.GetComponent());
        if (slot.GetKind() == BoundCurveSlot::kMaterialScaleOffset)
            material->SetTextureScaleAndOffsetIndexed(id, component, x);
        else if (slot.GetKind() == BoundCurveSlot::kMaterialComponent)
            material->SetColorIndexed(id, component, x);
        else
            material->SetFloat(id, x);
        return true;
    }
    // Transform values and object references are not single floats, so their kinds end here with
    // nothing written, as does an unbound slot.
    default: return false;
    }
}

void NotifyCurveSlotOwner(const BoundCurveSlot& slot) {
    // Only these two kinds are written through a raw address; the others go through a setter or
    // hook and need no call here.
    const uint32_t kind = slot.GetKind();
    if ((kind == BoundCurveSlot::kFloatField || kind == BoundCurveSlot::kBoolField) && slot.target != nullptr)
        slot.target->AwakeFromLoad(AwakeFromLoadMode(16));
}
