// The native halves of the script skinned mesh renderer ("TavroEngine.SkinnedMeshRenderer::..."), registered with
// the script runtime's start.
#include "engine/core/transform/Transform.h"
#include "engine/render/api/SkinnedMeshRenderer.h"
#include "engine/render/api/MeshApi.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/mesh/SkinnedMeshRenderer.h"
#include "engine/script/InternalCalls.h"
#include "engine/script/ScriptingExceptions.h"
#include "engine/script/bindings/BindingSupport.h"

namespace {

using SkinnedWrapper = TavroEngine::SkinnedMeshRenderer;

::SkinnedMeshRenderer& SkinnedSelf(SkinnedWrapper* self) {
    // The result is a reference, so the bindings below go straight to the native renderer with no
    // null test of their own. The leading :: matters throughout: the native and the script class
    // share one name, and only the namespace tells them apart.
    return ResolveOrRaise<::SkinnedMeshRenderer>(self);
}

TavroEngine::Mesh* get_sharedMesh(SkinnedWrapper* self) {
    // The cast settles the native mesh type before the wrapper lookup, and WrapperAs then gives
    // the script-side object of the same name.
    return WrapperAs<TavroEngine::Mesh>(static_cast<::Mesh*>(SkinnedSelf(self).GetSharedMesh()));
}

TavroEngine::Transform* get_rootBone(SkinnedWrapper* self) {
    return WrapperAs<TavroEngine::Transform>(SkinnedSelf(self).GetRootBone().Get());
}

void set_rootBone(SkinnedWrapper* self, TavroEngine::Transform* value) {
    // Unlike self, the bone may be missing: ResolveOrNull hands null on, and the renderer then
    // stores an empty root bone instead of the call raising an exception.
    SkinnedSelf(self).SetRootBone(PPtr<Transform>(ResolveOrNull<::Transform>(value)));
}

TavroEngine::SkinQuality get_quality(SkinnedWrapper* self) {
    // The cast goes by number alone, so the script enum's values have to stay equal to the
    // integers the native renderer stores. The setter relies on the same match.
    return TavroEngine::SkinQuality(SkinnedSelf(self).GetQuality());
}

void set_quality(SkinnedWrapper* self, TavroEngine::SkinQuality value) {
    SkinnedSelf(self).SetQuality(int(value));
}

bool get_updateWhenOffscreen(SkinnedWrapper* self) {
    return SkinnedSelf(self).GetUpdateWhenOffscreen();
}

void set_updateWhenOffscreen(SkinnedWrapper* self, bool value) {
    SkinnedSelf(self).SetUpdateWhenOffscreen(value);
}

void INTERNAL_get_localBounds(SkinnedWrapper* self, TavroEngine::Bounds* value) {
    const AABB& box = SkinnedSelf(self).GetLocalAABB();
    // Self is resolved before the out argument is checked, and the argument before anything is
    // written, so a failing call leaves the caller's bounds untouched.
    TavroEngine::Bounds& out = *NullCheckArgument(value);
    // Both types hold a centre and an extent, so the numbers are copied as they are, with no
    // halving or doubling.
    out.m_Center = TavroEngine::Vector3(box.m_Center.x, box.m_Center.y, box.m_Center.z);
    out.m_Extents = TavroEngine::Vector3(box.m_Extent.x, box.m_Extent.y, box.m_Extent.z);
}

void INTERNAL_set_localBounds(SkinnedWrapper* self, TavroEngine::Bounds* value) {
    ::SkinnedMeshRenderer& renderer = SkinnedSelf(self);
    const TavroEngine::Bounds& in = *NullCheckArgument(value);
    // The box is replaced as a whole. A script that wants to change only the centre has to read
    // the bounds first and pass the old extents back.
    renderer.SetLocalAABB(AABB(Vector3f(in.m_Center.x, in.m_Center.y, in.m_Center.z),
                               Vector3f(in.m_Extents.x, in.m_Extents.y, in.m_Extents.z)));
}

float GetBlendShapeWeight(SkinnedWrapper* self, int32_t index) {
    // The index changes sign type on the way: -1 arrives as 4294967295, so the native side sees a
    // negative index as a very large one.
    return SkinnedSelf(self).GetBlendShapeWeight(uint32_t(index));
}

void SetBlendShapeWeight(SkinnedWrapper* self, int32_t index, float value) {
    SkinnedSelf(self).SetBlendShapeWeight(uint32_t(index), value);
}

// Each name is the key for one script method, spelled with its namespace, class and method. A name
// and the signature of its function have to change together with the script declaration.
void RegisterSkinnedMeshRendererBindings() {
    RegisterInternalCall("TavroEngine.SkinnedMeshRenderer::get_sharedMesh", &get_sharedMesh);
    RegisterInternalCall("TavroEngine.SkinnedMeshRenderer::get_rootBone", &get_rootBone);
    RegisterInternalCall("TavroEngine.SkinnedMeshRenderer::set_rootBone", &set_rootBone);
    RegisterInternalCall("TavroEngine.SkinnedMeshRenderer::get_quality", &get_quality);
    RegisterInternalCall("TavroEngine.SkinnedMeshRenderer::set_quality", &set_quality);
    RegisterInternalCall("TavroEngine.SkinnedMeshRenderer::get_updateWhenOffscreen", &get_updateWhenOffscreen);
    RegisterInternalCall("TavroEngine.SkinnedMeshRenderer::set_updateWhenOffscreen", &set_updateWhenOffscreen);
    RegisterInternalCall("TavroEngine.SkinnedMeshRenderer::INTERNAL_get_localBounds", &INTERNAL_get_localBounds);
    RegisterInternalCall("TavroEngine.SkinnedMeshRenderer::INTERNAL_set_localBounds", &INTERNAL_set_localBounds);
    RegisterInternalCall("TavroEngine.SkinnedMeshRenderer::GetBlendShapeWeight", &GetBlendShapeWeight);
    RegisterInternalCall("TavroEngine.SkinnedMeshRenderer::SetBlendShapeWeight", &SetBlendShapeWeight);
}

// Joins the script runtime's start whenever this library is linked (programs link it whole for its classes).
const bool s_SkinnedMeshRendererBindingsAdded =
    (AddInternalCallRegistration(&RegisterSkinnedMeshRendererBindings), true);

} // namespace
