#pragma once

// One batch of the UI kit: a hidden game object with a mesh, a mesh filter and a mesh renderer that draws the
// geometry of a run of consecutive widgets of one panel sharing material, texture and shader.
//
// Who calls what, in order (main thread only, inside the panels' late update and the engine's render callbacks):
// - the panel takes a draw call with `Create(panel, material, texture, shader)` (from the inactive pool when one is
//   there, so panels can release and re-acquire draw calls every frame without making game objects), sets `panel`,
//   `depthStart` and `depthEnd`, lets its widgets append to the five buffers (`verts`, `norms`, `tans`, `uvs`,
//   `cols`) and calls `UpdateGeometry`, which turns the buffers into the mesh and empties them (keeping their
//   storage); the panel then places the draw call's transform and sets `renderQueue`, `sortingOrder` and
//   `alwaysOnScreen`;
// - just before the engine draws it, `OnWillRenderObject` makes sure the material is current and hands the clip
//   rectangles of its panel and every soft-clipping panel above it to the clipped shader;
// - `Destroy` hands a draw call back to the inactive pool (its game object deactivated); `ReleaseAll` (the last panel
//   going away) destroys every pooled game object.
//
// The drawn material is a copy of the widgets' material (`mDynamicMat`, owned) whose shader is swapped for the
// clipped variant named after it: "Hidden/" + base name + " " + number of clipping panels (one to three), the plain
// name with that suffix, or for one region the older " (SoftClip)" form. Triangle index arrays are shared through
// a small cache keyed by length. Failures are engine log messages with fixed texts; a bad batch draws nothing.

#include <cstdint>

#include "engine/script/Obj.h"
#include "engine/script/api/Color.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector2.h"
#include "engine/script/api/Vector3.h"
#include "engine/script/api/Vector4.h"
#include "game/uikit/BetterList.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ScriptTraits.h"
#include "platform/runtime/String.h"

namespace TavroEngine {
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
class Shader;
class Texture;
class Transform;
} // namespace TavroEngine

class UIPanel;

class UIDrawCall : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UIDrawCall, TavroEngine::ScriptBehaviour)
public:
    // The panel's clipping mode: only SoftClip clips; ConstrainButDontClip gives a region without clipping.
    enum class Clipping : int32_t { None = 0, SoftClip = 3, ConstrainButDontClip = 4 };

    static constexpr int32_t maxIndexBufferCache = 10;
    // Shader vector names of the clip regions (the fourth name ends in 4, as the shaders expect).
    static constexpr const char* ClipRange[4] = {"_ClipRange0", "_ClipRange1", "_ClipRange2", "_ClipRange4"};
    static constexpr const char* ClipArgs[4] = {"_ClipArgs0", "_ClipArgs1", "_ClipArgs2", "_ClipArgs3"};

    // Every draw call in use, and those released for reuse.
    static BetterList<Obj<UIDrawCall>>& list() { return mActiveList; }
    static BetterList<Obj<UIDrawCall>>& activeList() { return mActiveList; }
    static BetterList<Obj<UIDrawCall>>& inactiveList() { return mInactiveList; }

    int32_t renderQueue() const { return mRenderQueue; }
    // Stores a different value and applies it to the dynamic material when there is one.
    void set_renderQueue(int32_t value);
    // The renderer's sorting order (0 without a renderer).
    int32_t sortingOrder();
    void set_sortingOrder(int32_t value);
    int32_t finalRenderQueue();
    Obj<TavroEngine::Transform> cachedTransform();
    Obj<TavroEngine::Material> baseMaterial() const { return mMaterial; }
    void set_baseMaterial(const Obj<TavroEngine::Material>& value);
    Obj<TavroEngine::Material> dynamicMaterial() const { return mDynamicMat; }
    Obj<TavroEngine::Texture> mainTexture() const { return mTexture; }
    void set_mainTexture(const Obj<TavroEngine::Texture>& value);
    Obj<TavroEngine::Shader> shader() const { return mShader; }
    void set_shader(const Obj<TavroEngine::Shader>& value);
    int32_t triangles() const;
    bool isClipped() const { return mClipCount != 0; }

    // A draw call from the pool or a new one, set up for `panel` (layer, materials, queue, sorting order, manager).
    static Obj<UIDrawCall> Create(const Obj<UIPanel>& panel, const Obj<TavroEngine::Material>& mat,
                                  const Obj<TavroEngine::Texture>& tex, const Obj<TavroEngine::Shader>& shader);
    static Obj<UIDrawCall> Create(System::String name, const Obj<UIPanel>& pan, const Obj<TavroEngine::Material>& mat,
                                  const Obj<TavroEngine::Texture>& tex, const Obj<TavroEngine::Shader>& shader);
    static Obj<UIDrawCall> Create(System::String name);
    // A draw call of a panel's last fill taken back by the run of its next fill that the pool would have handed it
    // to (UIPanel::FillAllDrawCalls): set up as Create sets up a pooled one, but left active. Handed back and taken
    // again, its object was deactivated and activated, which destroyed the drawn material and made it anew; kept
    // active, it keeps the drawn material while a new one would be the same: the same base material, its change
    // count as when the drawn one was made from it, and the same shader. False, with nothing done, for a draw call
    // no longer in use (it would not have been pooled).
    static bool TakeBack(const Obj<UIDrawCall>& dc, const Obj<UIPanel>& pan, const Obj<TavroEngine::Material>& mat,
                         const Obj<TavroEngine::Texture>& tex, const Obj<TavroEngine::Shader>& shader);
    // Back to the inactive pool (only a draw call that is in use).
    static void Destroy(const Obj<UIDrawCall>& dc);
    // Deactivates every draw call in use and forgets them.
    static void ClearAll();
    // ClearAll, then ReleaseInactive.
    static void ReleaseAll();
    // Destroys the game objects of the pooled draw calls.
    static void ReleaseInactive();
    // Draw calls in use whose manager is `panel`.
    static int32_t Count(const Obj<UIPanel>& panel);

    // Builds the mesh from the buffers and empties them.
    void UpdateGeometry();
    // Triangle indices for `vertexCount` vertices in quads: shared through the cache by `indexCount`.
    static Ref<System::Array<int32_t>> GenerateCachedIndexBuffer(int32_t vertexCount, int32_t indexCount);
    void CreateMaterial();
    Obj<TavroEngine::Material> RebuildMaterial();
    void UpdateMaterials();
    // One clip region's shader vectors (nothing past the fourth region).
    void SetClipping(int32_t index, const TavroEngine::Vector4& cr, const TavroEngine::Vector2& soft, float angle);

    // A shader name without its clipped-variant dressing ("Hidden/" prefix, " 1".." 9" suffix, " (SoftClip)"), and
    // with the old text shader's name replaced.
    static System::String NormalizeShaderName(System::String name);
    // The index cache's arrays, oldest first (for tests).
    static int32_t CachedIndexBufferCount();

    int32_t depthStart = 2147483647;
    int32_t depthEnd = -2147483647 - 1;
    Obj<UIPanel> manager;
    Obj<UIPanel> panel;
    bool alwaysOnScreen = false;
    BetterList<TavroEngine::Vector3> verts;
    BetterList<TavroEngine::Vector3> norms;
    BetterList<TavroEngine::Vector4> tans;
    BetterList<TavroEngine::Vector2> uvs;
    BetterList<TavroEngine::Color32> cols;
    bool isDirty = false;

    inline static BetterList<Obj<UIDrawCall>> mActiveList;
    inline static BetterList<Obj<UIDrawCall>> mInactiveList;

    Obj<TavroEngine::Material> mMaterial;
    Obj<TavroEngine::Texture> mTexture;
    Obj<TavroEngine::Shader> mShader;
    int32_t mClipCount = 0;
    Obj<TavroEngine::Transform> mTrans;
    Obj<TavroEngine::Mesh> mMesh;
    Obj<TavroEngine::MeshFilter> mFilter;
    Obj<TavroEngine::MeshRenderer> mRenderer;
    Obj<TavroEngine::Material> mDynamicMat;
    Ref<System::Array<int32_t>> mIndices;
    bool mRebuildMat = true;
    bool mLegacyShader = false;
    // The base material's change count when the drawn material was made from it (0: made without one), and the
    // shader the last set-up asked for (mShader becomes the variant CreateMaterial finds for it).
    uint32_t mMadeFromChangeCount = 0;
    Obj<TavroEngine::Shader> mRequestedShader;
    int32_t mRenderQueue = 3000;
    int32_t mTriangles = 0;

private:
    // Create's and TakeBack's set-up of a draw call for `pan` (the shader set only with `setShader`).
    static void SetUp(UIDrawCall& dc, const Obj<UIPanel>& pan, const Obj<TavroEngine::Material>& mat,
                      const Obj<TavroEngine::Texture>& tex, const Obj<TavroEngine::Shader>& shader, bool setShader);
    void OnWillRenderObject();
    void OnEnable();
    void OnDisable();
    void OnDestroy();
};

TAVRO_DECLARE_SCRIPT_TYPE(UIDrawCall::Clipping)
