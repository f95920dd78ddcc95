#pragma once

// One batch of the UI kit: a hidden game object with a mesh that draws the geometry of a run of consecutive widgets
// of one panel sharing material, texture and shader. The panel fills the five buffers (UIWidget::WriteToBuffers),
// then UpdateGeometry turns them into the mesh and empties them. Draw calls are pooled in two static lists (active
// and inactive) so panels can release and re-acquire them every frame without creating game objects.
// First declaration with the members the widget core uses; materials, clipping and the mesh grow here.

#include <cstdint>

#include "engine/script/Obj.h"
#include "engine/script/api/Color.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/Vector2.h"
#include "engine/script/api/Vector3.h"
#include "engine/script/api/Vector4.h"
#include "game/uikit/BetterList.h"
#include "platform/runtime/ScriptTraits.h"
#include "platform/runtime/String.h"

namespace TavroEngine {
class Material;
class Shader;
class Texture;
class Transform;
} // namespace TavroEngine

class UIPanel;

class UIDrawCall : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UIDrawCall, TavroEngine::ScriptBehaviour)
public:
    enum class Clipping : int32_t { None = 0, SoftClip = 3, ConstrainButDontClip = 4 };

    inline static BetterList<Obj<UIDrawCall>> mActiveList;
    inline static BetterList<Obj<UIDrawCall>> mInactiveList;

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
    Obj<TavroEngine::Material> mMaterial;
    Obj<TavroEngine::Texture> mTexture;
    Obj<TavroEngine::Shader> mShader;
    int32_t mClipCount = 0;
    Obj<TavroEngine::Transform> mTrans;
    bool mRebuildMat = true;
    bool mLegacyShader = false;
    int32_t mRenderQueue = 3000;
    int32_t mTriangles = 0;
    bool isDirty = false;

    static BetterList<Obj<UIDrawCall>>& list() { return mActiveList; }
    static BetterList<Obj<UIDrawCall>>& activeList() { return mActiveList; }
    static BetterList<Obj<UIDrawCall>>& inactiveList() { return mInactiveList; }

    int32_t renderQueue() const { return mRenderQueue; }
    void set_renderQueue(int32_t value);
    int32_t sortingOrder();
    void set_sortingOrder(int32_t value);
    Obj<TavroEngine::Transform> cachedTransform();
    Obj<TavroEngine::Material> baseMaterial() const { return mMaterial; }
    void set_baseMaterial(const Obj<TavroEngine::Material>& value);
    Obj<TavroEngine::Texture> mainTexture() const { return mTexture; }
    void set_mainTexture(const Obj<TavroEngine::Texture>& value);
    Obj<TavroEngine::Shader> shader() const { return mShader; }
    void set_shader(const Obj<TavroEngine::Shader>& value);
    bool isClipped() const { return mClipCount != 0; }

    static Obj<UIDrawCall> Create(const Obj<UIPanel>& panel, const Obj<TavroEngine::Material>& mat,
                                  const Obj<TavroEngine::Texture>& tex, const Obj<TavroEngine::Shader>& shader);
    static Obj<UIDrawCall> Create(System::String name, const Obj<UIPanel>& pan, const Obj<TavroEngine::Material>& mat,
                                  const Obj<TavroEngine::Texture>& tex, const Obj<TavroEngine::Shader>& shader);
    static Obj<UIDrawCall> Create(System::String name);
    static void Destroy(const Obj<UIDrawCall>& dc);
    static void ClearAll();
    static void ReleaseAll();
    static void ReleaseInactive();
    static int32_t Count(const Obj<UIPanel>& panel);

    // Builds the mesh from the buffers (fewer than 65000 vertices), then empties all five buffers.
    void UpdateGeometry();
};

TAVRO_DECLARE_SCRIPT_TYPE(UIDrawCall::Clipping)
