/*
 * Builds the mesh and the material copy of one draw call and keeps released draw calls for reuse.
 * An object comes from Create or TakeBack; once `panel` is set and the vertex buffers are filled,
 * UpdateGeometry uploads the buffers, calls UpdateMaterials and empties them. Setters that change
 * the base material or shader only raise mRebuildMat, and UpdateMaterials acts on it, as it does
 * on a changed clip count. OnWillRenderObject then writes the clip regions into the material.
 * Destroy deactivates the object during play, and OnDisable drops the material but keeps the mesh.
 */
#include "game/uikit/UIDrawCall.h"

#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MaterialWrappers.h"
#include "engine/render/api/MeshApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/api/Application.h"
#include "engine/script/api/Debug.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "engine/shaders/PropertyNames.h"
#include "game/uikit/LoomTools.h"
#include "game/uikit/UIPanel.h"
#include "platform/runtime/List.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cmath>

// No using-directive: the file shares a unity unit with code that sees the engine's own classes of these names.
using TavroEngine::Color;
using TavroEngine::Debug;
using TavroEngine::Vector2;
using TavroEngine::Vector3;
using TavroEngine::Vector4;

namespace {

using IndexArray = System::Array<int32_t>;

// Index arrays by length, oldest first.
std::vector<Ref<IndexArray>>& IndexCache() {
    static std::vector<Ref<IndexArray>> cache;
    return cache;
}

// The shader vector IDs of the clip regions, looked up again after the shader runtime restarted.
Tincture::CachedPropertyID g_ClipRangeIDs[4] = {
    Tincture::CachedPropertyID(UIDrawCall::ClipRange[0]), Tincture::CachedPropertyID(UIDrawCall::ClipRange[1]),
    Tincture::CachedPropertyID(UIDrawCall::ClipRange[2]), Tincture::CachedPropertyID(UIDrawCall::ClipRange[3])};
Tincture::CachedPropertyID g_ClipArgsIDs[4] = {
    Tincture::CachedPropertyID(UIDrawCall::ClipArgs[0]), Tincture::CachedPropertyID(UIDrawCall::ClipArgs[1]),
    Tincture::CachedPropertyID(UIDrawCall::ClipArgs[2]), Tincture::CachedPropertyID(UIDrawCall::ClipArgs[3])};
Tincture::CachedPropertyID g_ClipSharpnessID("_ClipSharpness");

// Vectors go through the colour setter, with x, y, z and w in the places of r, g, b and a.
void SetVector(const Obj<TavroEngine::Material>& mat, int32_t id, const Vector4& v) {
    mat->SetColor(id, Color(v.x, v.y, v.z, v.w));
}

// Brings an angle into -180 to 180, so that headings of 350 and 10 differ by -20 instead of 340.
float WrapAngle(float a) {
    while (a > 180.0f)
        a -= 360.0f;
    while (a < -180.0f)
        a += 360.0f;
    return a;
}

Ref<System::Array<Obj<TavroEngine::Material>>> OneMaterial(const Obj<TavroEngine::Material>& m) {
    auto materials = MakeRef<System::Array<Obj<TavroEngine::Material>>>(1);
    (*materials)[0] = m;
    return materials;
}

} // namespace

// ---- properties

void UIDrawCall::set_renderQueue(int32_t value) {
    if (mRenderQueue == value)
        return;
    mRenderQueue = value;
    if (mDynamicMat != nullptr)
        mDynamicMat->set_renderQueue(value);
}

int32_t UIDrawCall::sortingOrder() {
    return mRenderer != nullptr ? mRenderer->sortingOrder() : 0;
}

void UIDrawCall::set_sortingOrder(int32_t value) {
    if (mRenderer != nullptr && mRenderer->sortingOrder() != value)
        mRenderer->set_sortingOrder(value);
}

int32_t UIDrawCall::finalRenderQueue() {
    return mDynamicMat != nullptr ? mDynamicMat->renderQueue() : mRenderQueue;
}

Obj<TavroEngine::Transform> UIDrawCall::cachedTransform() {
    if (mTrans == nullptr)
        mTrans = transform();
    return mTrans;
}

void UIDrawCall::set_baseMaterial(const Obj<TavroEngine::Material>& value) {
    if (mMaterial != value) {
        mMaterial = value;
        mRebuildMat = true;
    }
}

void UIDrawCall::set_mainTexture(const Obj<TavroEngine::Texture>& value) {
    // A texture change goes straight into the live material and needs no rebuild; RebuildMaterial
    // sets it again on a new one.
    mTexture = value;
    if (mDynamicMat != nullptr)
        mDynamicMat->set_mainTexture(value);
}

void UIDrawCall::set_shader(const Obj<TavroEngine::Shader>& value) {
    if (mShader != value) {
        mShader = value;
        mRebuildMat = true;
    }
}

int32_t UIDrawCall::triangles() const {
    return mMesh != nullptr ? mTriangles : 0;
}

// ---- the pools

Obj<UIDrawCall> UIDrawCall::Create(const Obj<UIPanel>& panel, const Obj<TavroEngine::Material>& mat,
                                   const Obj<TavroEngine::Texture>& tex, const Obj<TavroEngine::Shader>& shader) {
    return Create(System::String(), panel, mat, tex, shader);
}

Obj<UIDrawCall> UIDrawCall::Create(System::String name, const Obj<UIPanel>& pan, const Obj<TavroEngine::Material>& mat,
                                   const Obj<TavroEngine::Texture>& tex, const Obj<TavroEngine::Shader>& shader) {
    Obj<UIDrawCall> dc = Create(std::move(name));
    SetUp(*dc, pan, mat, tex, shader, true);
    return dc;
}

void UIDrawCall::SetUp(UIDrawCall& dc, const Obj<UIPanel>& pan, const Obj<TavroEngine::Material>& mat,
                       const Obj<TavroEngine::Texture>& tex, const Obj<TavroEngine::Shader>& shader, bool setShader) {
    dc.gameObject()->set_layer(pan->cachedGameObject()->layer());
    dc.set_baseMaterial(mat);
    dc.set_mainTexture(tex);
    if (setShader)
        dc.set_shader(shader);
    // Keeps the shader asked for, since CreateMaterial replaces mShader with the variant it finds;
    // TakeBack compares against this one. `panel` is not set here and must be set before
    // UpdateMaterials, which counts a null panel as having no clip regions.
    dc.mRequestedShader = shader;
    dc.set_renderQueue(pan->startingRenderQueue);
    dc.set_sortingOrder(pan->sortingOrder());
    dc.manager = pan;
}

// Readies a draw call still in use for another round without deactivating it, so its material
// survives when nothing it depends on has changed. Returns false, with nothing changed, for a dead
// handle or one that is not in the active list.
bool UIDrawCall::TakeBack(const Obj<UIDrawCall>& handle, const Obj<UIPanel>& pan, const Obj<TavroEngine::Material>& mat,
                          const Obj<TavroEngine::Texture>& tex, const Obj<TavroEngine::Shader>& shader) {
    UIDrawCall* dc = handle.Get();
    if (dc == nullptr || !mActiveList.Remove(handle))
        return false;
    // Last in the list of those in use, where Create would have put it.
    mActiveList.Add(handle);
    // The change count tells whether the base material was edited since the copy was made. A count
    // of 0 for an existing material never matches, so the copy is then rebuilt.
    const uint32_t baseCount = mat != nullptr ? TavroEngine::ChangeCountOf(*mat) : 0;
    const bool drawnStands = !dc->mRebuildMat && dc->mDynamicMat != nullptr && dc->mMaterial == mat &&
                             dc->mRequestedShader == shader &&
                             (mat == nullptr ? dc->mMadeFromChangeCount == 0
                                             : baseCount != 0 && baseCount == dc->mMadeFromChangeCount);
    // What OnDisable and OnEnable would have left.
    dc->depthStart = 2147483647;
    // The lowest int32_t, written as a difference because the literal 2147483648 does not fit the
    // type. A start above the end marks an empty depth range.
    dc->depthEnd = -2147483647 - 1;
    dc->panel = nullptr;
    dc->manager = nullptr;
    if (!drawnStands)
        dc->mRebuildMat = true;
    // A drawn material that stands keeps the shader it was made with (the clipped variant CreateMaterial found for
    // the requested one, which it would find again).
    SetUp(*dc, pan, mat, tex, shader, !drawnStands);
    return true;
}

// Takes the last pooled object, or makes a new one when the pool has none alive. A reused object
// keeps its old name if `name` is null or empty.
Obj<UIDrawCall> UIDrawCall::Create(System::String name) {
    while (mInactiveList.size > 0) {
        Obj<UIDrawCall> dc = mInactiveList.Pop();
        if (dc == nullptr)
            continue; // destroyed with its object meanwhile (a scene change): make or take another
        mActiveList.Add(dc);
        if (!System::String::IsNullOrEmpty(name))
            dc->set_name(name);
        dc->gameObject()->SetActive(true);
        return dc;
    }
    Obj<TavroEngine::GameObject> go = TavroEngine::GameObject::Create(name.IsNull() ? System::String(u"") : name);
    TavroEngine::Object::DontDestroyOnLoad(go);
    Obj<UIDrawCall> dc = go->AddComponent<UIDrawCall>();
    mActiveList.Add(dc);
    return dc;
}

void UIDrawCall::Destroy(const Obj<UIDrawCall>& dc) {
    if (dc == nullptr)
        return;
    if (TavroEngine::Application::isPlaying()) {
        // A released draw call is kept, deactivated, for the next Create.
        if (mActiveList.Remove(dc)) {
            // Remove succeeds only for an object in use, so a second Destroy of it cannot pool it
            // twice and hand it to two owners.
            dc->gameObject()->SetActive(false);
            mInactiveList.Add(dc);
        }
    } else {
        // Editing keeps no pool: nothing would reuse it before the next edit rebuilds the panel.
        mActiveList.Remove(dc);
        LoomTools::DestroyImmediate(dc->gameObject());
    }
}

void UIDrawCall::ClearAll() {
    const bool playing = TavroEngine::Application::isPlaying();
    for (int32_t i = mActiveList.size; i > 0;) {
        Obj<UIDrawCall> dc = mActiveList[--i];
        if (dc == nullptr)
            continue;
        if (playing)
            dc->gameObject()->SetActive(false);
        else
            LoomTools::DestroyImmediate(dc->gameObject());
    }
    mActiveList.Clear();
}

void UIDrawCall::ReleaseAll() {
    ClearAll();
    ReleaseInactive();
}

void UIDrawCall::ReleaseInactive() {
    for (int32_t i = mInactiveList.size; i > 0;) {
        Obj<UIDrawCall> dc = mInactiveList[--i];
        if (dc != nullptr)
            TavroEngine::Object::DestroyImmediate(dc->gameObject());
    }
    mInactiveList.Clear();
}

int32_t UIDrawCall::Count(const Obj<UIPanel>& panel) {
    int32_t count = 0;
    for (int32_t i = 0; i < mActiveList.size; ++i)
        if (mActiveList[i] != nullptr && mActiveList[i]->manager == panel)
            ++count;
    return count;
}

// ---- geometry

void UIDrawCall::UpdateGeometry() {
    const int32_t count = verts.size;
    // Each quad is four vertices in a row, and every vertex needs its uv and colour, so 8 vertices
    // with 7 colours are refused. The buffers are emptied at the end on the failing paths too, so
    // they must be filled again before each call.
    if (count == 0 || uvs.size != count || cols.size != count || count % 4 != 0) {
        if (mFilter != nullptr && mFilter->sharedMesh() != nullptr)
            mFilter->sharedMesh()->Clear();
        Debug::LogError(
            System::String::Format(u"UIWidgets must fill the buffer with 4 vertices per quad. Found {0}", count));
    } else {
        if (mFilter == nullptr)
            mFilter = gameObject()->GetComponent<TavroEngine::MeshFilter>();
        if (mFilter == nullptr)
            mFilter = gameObject()->AddComponent<TavroEngine::MeshFilter>();

        if (verts.size >= 65000) {
            mTriangles = 0;
            if (mFilter->sharedMesh() != nullptr)
                mFilter->sharedMesh()->Clear();
            Debug::LogError(System::String::Format(u"Too many vertices on one panel: {0}", verts.size));
        } else {
            // Two triangles per quad: 8 vertices make (8 >> 1) * 3 = 12 indices.
            const int32_t indexCount = (count >> 1) * 3;
            bool setIndices = mIndices == nullptr || mIndices->Length() != indexCount;

            if (mMesh == nullptr) {
                mMesh = TavroEngine::Mesh::Create();
                mMesh->set_hideFlags(TavroEngine::HideFlags::DontSave);
                mMesh->set_name(mMaterial != nullptr ? mMaterial->name() : System::String(u"Mesh"));
                mMesh->MarkDynamic();
                setIndices = true;
            }

            // Untrimmed, the whole buffers go to the mesh as they are, including the unused tail,
            // which no index refers to. That needs equal capacities, as the mesh takes one entry
            // of each kind per vertex.
            const int32_t capacity = verts.capacity();
            bool trim = uvs.capacity() != capacity || cols.capacity() != capacity ||
                        (norms.buffer != nullptr && norms.capacity() != capacity) ||
                        (tans.buffer != nullptr && tans.capacity() != capacity);
            if (!trim && panel != nullptr && panel->renderQueue != UIPanel::RenderQueue::Automatic)
                trim = mMesh == nullptr || mMesh->vertexCount() != capacity;
            // Trimming also starts once less than half is used: 100 of 256 is trimmed, 128 of 256
            // is not.
            if (!trim)
                trim = verts.size * 2 < capacity;

            mTriangles = verts.size >> 1;
            // A capacity above 65000 forces exact arrays even if the vertices in use are few
            // enough.
            if (trim || capacity > 65000) {
                if (trim || mMesh->vertexCount() != verts.size) {
                    // Clear removes the triangles together with the old vertices, so the indices
                    // must be set again.
                    mMesh->Clear();
                    setIndices = true;
                }
                mMesh->set_vertices(verts.ToArray());
                mMesh->set_uv(uvs.ToArray());
                mMesh->set_colors32(cols.ToArray());
                if (norms.size > 0)
                    mMesh->set_normals(norms.ToArray());
                if (tans.size > 0)
                    mMesh->set_tangents(tans.ToArray());
            } else {
                if (mMesh->vertexCount() != capacity) {
                    mMesh->Clear();
                    setIndices = true;
                }
                mMesh->set_vertices(verts.buffer);
                mMesh->set_uv(uvs.buffer);
                mMesh->set_colors32(cols.buffer);
                if (norms.buffer != nullptr)
                    mMesh->set_normals(norms.buffer);
                if (tans.buffer != nullptr)
                    mMesh->set_tangents(tans.buffer);
            }

            if (setIndices) {
                // The array comes from the shared cache, so other draw calls may hold the same one
                // and it must not be written to.
                mIndices = GenerateCachedIndexBuffer(count, indexCount);
                mMesh->set_triangles(mIndices);
            }
            // Stale bounds could get the mesh culled wrongly, so the recalculation is skipped only
            // for alwaysOnScreen and only without a trim.
            if (trim || !alwaysOnScreen)
                mMesh->RecalculateBounds();
            mFilter->set_sharedMesh(mMesh);
        }

        if (mRenderer == nullptr)
            mRenderer = gameObject()->GetComponent<TavroEngine::MeshRenderer>();
        if (mRenderer == nullptr)
            mRenderer = gameObject()->AddComponent<TavroEngine::MeshRenderer>();
        UpdateMaterials();
    }
    verts.Clear();
    uvs.Clear();
    cols.Clear();
    norms.Clear();
    tans.Clear();
}

// The pattern depends only on the number of quads, so the length alone identifies an array. For 8
// vertices it is 0 1 2, 2 3 0, 4 5 6, 6 7 4.
Ref<System::Array<int32_t>> UIDrawCall::GenerateCachedIndexBuffer(int32_t vertexCount, int32_t indexCount) {
    std::vector<Ref<IndexArray>>& cache = IndexCache();
    for (const Ref<IndexArray>& cached : cache)
        if (cached != nullptr && cached->Length() == indexCount)
            return cached;

    auto rv = MakeRef<IndexArray>(indexCount);
    int32_t* out = rv->Data();
    int32_t index = 0;
    for (int32_t i = 0; i < vertexCount && index + 6 <= indexCount; i += 4) {
        out[index++] = i;
        out[index++] = i + 1;
        out[index++] = i + 2;
        out[index++] = i + 2;
        out[index++] = i + 3;
        out[index++] = i;
    }
    // The oldest array goes first; draw calls that hold it in mIndices keep it alive. The test
    // runs before the push, so the cache can reach maxIndexBufferCache + 1 entries.
    if (int32_t(cache.size()) > maxIndexBufferCache)
        cache.erase(cache.begin());
    cache.push_back(rv);
    return rv;
}

int32_t UIDrawCall::CachedIndexBufferCount() {
    return int32_t(IndexCache().size());
}

// ---- materials

System::String UIDrawCall::NormalizeShaderName(System::String name) {
    std::u16string s = name.IsNull() ? std::u16string() : std::u16string(name.Data(), size_t(name.Length()));
    const std::u16string textShader = u"GUI/Text Shader";
    for (size_t at = s.find(textShader); at != std::u16string::npos; at = s.find(textShader, at + 10))
        s.replace(at, textShader.size(), u"Unlit/Text");
    // Only one digit from 1 to 9 after a space is cut off; "Text 12" stays as it is.
    if (s.size() > 2 && s[s.size() - 2] == u' ' && s.back() >= u'1' && s.back() <= u'9')
        s.resize(s.size() - 2);
    if (s.starts_with(u"Hidden/"))
        s.erase(0, 7);
    const std::u16string softClip = u" (SoftClip)";
    for (size_t at = s.find(softClip); at != std::u16string::npos; at = s.find(softClip, at))
        s.erase(at, softClip.size());
    return System::String(s);
}

void UIDrawCall::CreateMaterial() {
    mLegacyShader = false;
    mClipCount = panel != nullptr ? panel->clipCount() : 0;

    System::String name;
    if (mShader != nullptr)
        name = mShader->name();
    else if (mMaterial != nullptr && mMaterial->shader() != nullptr)
        name = mMaterial->shader()->name();
    else
        name = System::String(u"Unlit/Transparent Colored");
    name = NormalizeShaderName(name);

    if (mClipCount != 0) {
        const System::String suffix = System::String::Format(u" {0}", mClipCount);
        // For two regions and "Unlit/Text" the search tries "Hidden/Unlit/Text 2" and then
        // "Unlit/Text 2"; with one region "Unlit/Text (SoftClip)" is the last resort and switches
        // OnWillRenderObject to its older property layout.
        set_shader(TavroEngine::Shader::Find(System::String::Concat(System::String(u"Hidden/"), name, suffix)));
        if (mShader == nullptr)
            set_shader(TavroEngine::Shader::Find(System::String::Concat(name, suffix)));
        if (mShader == nullptr && mClipCount == 1) {
            mLegacyShader = true;
            set_shader(TavroEngine::Shader::Find(System::String::Concat(name, System::String(u" (SoftClip)"))));
        }
    } else {
        set_shader(TavroEngine::Shader::Find(name));
    }

    const TavroEngine::HideFlags hidden = TavroEngine::HideFlags(int32_t(TavroEngine::HideFlags::DontSave) |
                                                                 int32_t(TavroEngine::HideFlags::NotEditable));
    if (mMaterial != nullptr && mShader != nullptr) {
        // The copy, its properties, its keywords and the shader below in one call: each step on its own built or
        // copied a property sheet that the next one replaced.
        mDynamicMat = TavroEngine::CreateMaterialCopyOnShader(mMaterial, mShader, int32_t(hidden));
    } else if (mMaterial != nullptr) {
        // Reached when no shader was found: the copy keeps the base material's shader, and with
        // clipping an error names the missing variant.
        mDynamicMat = TavroEngine::Material::Create(mMaterial);
        mDynamicMat->set_hideFlags(hidden);
        mDynamicMat->CopyPropertiesFromMaterial(mMaterial);
        if (Ref<System::Array<System::String>> keywords = mMaterial->shaderKeywords(); keywords != nullptr)
            for (const System::String& keyword : *keywords)
                mDynamicMat->EnableKeyword(keyword);
        if (mClipCount != 0)
            Debug::LogError(System::String::Format(
                u"{0} shader doesn't have a clipped shader version for {1} clip regions", name, mClipCount));
    } else {
        mDynamicMat = TavroEngine::Material::Create(mShader);
        mDynamicMat->set_hideFlags(hidden);
    }
}

// The old copy is destroyed first, because CreateMaterial overwrites mDynamicMat. Render queue and
// texture belong to this draw call and not to the base material, so they are applied again to each
// new copy.
Obj<TavroEngine::Material> UIDrawCall::RebuildMaterial() {
    if (mDynamicMat != nullptr)
        TavroEngine::Object::DestroyImmediate(mDynamicMat);
    CreateMaterial();
    mMadeFromChangeCount = mMaterial != nullptr ? TavroEngine::ChangeCountOf(*mMaterial) : 0;
    mDynamicMat->set_renderQueue(mRenderQueue);
    if (mTexture != nullptr)
        mDynamicMat->set_mainTexture(mTexture);
    if (mRenderer != nullptr)
        mRenderer->set_sharedMaterials(OneMaterial(mDynamicMat));
    return mDynamicMat;
}

void UIDrawCall::UpdateMaterials() {
    // The shader variant depends on the number of clip regions, so a changed count forces a
    // rebuild even if nothing else did.
    const int32_t clipCount = panel != nullptr ? panel->clipCount() : 0;
    if (mRebuildMat || mDynamicMat == nullptr || mClipCount != clipCount) {
        RebuildMaterial();
        // Cleared after the rebuild, because set_shader inside CreateMaterial can raise the flag
        // again.
        mRebuildMat = false;
    } else if (mRenderer != nullptr && mRenderer->sharedMaterial() != mDynamicMat) {
        mRenderer->set_sharedMaterials(OneMaterial(mDynamicMat));
    }
}

// ---- drawing

void UIDrawCall::OnWillRenderObject() {
    UpdateMaterials();
    if (mDynamicMat == nullptr || mClipCount == 0 || panel == nullptr)
        return;

    if (mLegacyShader) {
        const Vector4 cr = panel->drawCallClipRange;
        const Vector2 soft = panel->clipSoftness();
        const Vector2 sharpness(soft.x > 0 ? cr.z / soft.x : 1000.0f, soft.y > 0 ? cr.w / soft.y : 1000.0f);
        // Scale and offset together map x to (x - cr.x) / cr.z, so cr.x - cr.z and cr.x + cr.z
        // land on -1 and 1.
        mDynamicMat->set_mainTextureOffset(Vector2(-cr.x / cr.z, -cr.y / cr.w));
        mDynamicMat->set_mainTextureScale(Vector2(1.0f / cr.z, 1.0f / cr.w));
        SetVector(mDynamicMat, g_ClipSharpnessID.Get(), Vector4(sharpness.x, sharpness.y, 0, 0));
        return;
    }

    Obj<TavroEngine::Transform> own = panel->cachedTransform();
    // Regions are numbered from this panel outwards, and only panels that clip take a number.
    int32_t i = 0;
    for (Obj<UIPanel> p = panel; p != nullptr; p = p->parentPanel()) {
        if (!p->hasClipping())
            continue;
        Vector4 cr = p->drawCallClipRange;
        float angle = 0.0f;
        if (p != panel) {
            Obj<TavroEngine::Transform> pt = p->cachedTransform();
            // Moves the outer panel's region into coordinates relative to this panel: with this
            // panel at x = 100 inside the outer one, a region centred on 0 becomes centred on
            // -100.
            const Vector3 pos = pt->InverseTransformPoint(own->position());
            cr.x -= pos.x;
            cr.y -= pos.y;
            const Vector3 a = pt->rotation().eulerAngles();
            const Vector3 b = own->rotation().eulerAngles();
            const Vector3 d(WrapAngle(a.x - b.x), WrapAngle(a.y - b.y), WrapAngle(a.z - b.z));
            if (std::fabs(d.x) > 0.001f || std::fabs(d.y) > 0.001f)
                Debug::LogWarning(
                    System::String(u"Panel can only be clipped properly if X and Y rotation is left at 0"), panel);
            angle = d.z;
        }
        SetClipping(i++, cr, p->clipSoftness(), angle);
    }
}

// Stores the region so that a multiply and an add suffice: for cr.x = 100 and cr.z = 200 the
// offset is -0.5 and the scale 0.005, so x = 300 gives 1 and x = -100 gives -1. Zero softness
// takes the sharpness 1000, a practically hard edge. An index of 4 or more is dropped, as there
// are four property slots.
void UIDrawCall::SetClipping(int32_t index, const Vector4& cr, const Vector2& soft, float angle) {
    Vector2 sharpness(1000.0f, 1000.0f);
    if (soft.x > 0)
        sharpness.x = cr.z / soft.x;
    if (soft.y > 0)
        sharpness.y = cr.w / soft.y;
    if (index < 0 || index >= 4 || mDynamicMat == nullptr)
        return;
    const float a = angle * -0.017453292f;
    SetVector(mDynamicMat, g_ClipRangeIDs[index].Get(), Vector4(-cr.x / cr.z, -cr.y / cr.w, 1.0f / cr.z, 1.0f / cr.w));
    SetVector(mDynamicMat, g_ClipArgsIDs[index].Get(), Vector4(sharpness.x, sharpness.y, std::sin(a), std::cos(a)));
}

// ---- lifecycle

void UIDrawCall::OnEnable() {
    // OnDisable destroyed the copy and forgot the base material, so the first UpdateMaterials
    // after a reuse must build anew.
    mRebuildMat = true;
}

// Lets go of what ties the object to a panel, so that a pooled one keeps no texture or material in
// use. mMesh stays for reuse until OnDestroy.
void UIDrawCall::OnDisable() {
    depthStart = 2147483647;
    depthEnd = -2147483647 - 1;
    panel = nullptr;
    manager = nullptr;
    mMaterial = nullptr;
    mTexture = nullptr;
    if (mDynamicMat != nullptr)
        TavroEngine::Object::DestroyImmediate(mDynamicMat);
    mDynamicMat = nullptr;
    if (mRenderer != nullptr)
        mRenderer->set_sharedMaterials(MakeRef<System::Array<Obj<TavroEngine::Material>>>(0));
}

void UIDrawCall::OnDestroy() {
    // This object created the mesh in UpdateGeometry and owns it, so the mesh goes with the
    // object.
    if (mMesh != nullptr)
        TavroEngine::Object::DestroyImmediate(mMesh);
    mMesh = nullptr;
}

TAVRO_REGISTER_SCRIPT_TYPE(UIDrawCall::Clipping, "", "UIDrawCall/Clipping", "Tovrin1.dll") {
    klass.EnumValue("None", UIDrawCall::Clipping::None);
    klass.EnumValue("SoftClip", UIDrawCall::Clipping::SoftClip);
    klass.EnumValue("ConstrainButDontClip", UIDrawCall::Clipping::ConstrainButDontClip);
}

TAVRO_REGISTER_SCRIPT_CLASS(UIDrawCall, "", "Tovrin1.dll") {}
