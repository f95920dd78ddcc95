#include "game/uikit/UIDrawCall.h"

#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/api/Application.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/uikit/UIPanel.h"
#include "platform/runtime/ScriptClassBuilder.h"

using namespace TavroEngine;

void UIDrawCall::set_renderQueue(int32_t value) {
    mRenderQueue = value;
}

int32_t UIDrawCall::sortingOrder() {
    return 0;
}

void UIDrawCall::set_sortingOrder(int32_t) {}

Obj<Transform> UIDrawCall::cachedTransform() {
    if (!mTrans)
        mTrans = transform();
    return mTrans;
}

void UIDrawCall::set_baseMaterial(const Obj<Material>& value) {
    if (mMaterial == value)
        return;
    mMaterial = value;
    mRebuildMat = true;
}

void UIDrawCall::set_mainTexture(const Obj<Texture>& value) {
    mTexture = value;
}

void UIDrawCall::set_shader(const Obj<Shader>& value) {
    if (mShader == value)
        return;
    mShader = value;
    mRebuildMat = true;
}

Obj<UIDrawCall> UIDrawCall::Create(const Obj<UIPanel>& panel, const Obj<Material>& mat, const Obj<Texture>& tex,
                                   const Obj<Shader>& shader) {
    return Create(System::String(), panel, mat, tex, shader);
}

Obj<UIDrawCall> UIDrawCall::Create(System::String name, const Obj<UIPanel>& pan, const Obj<Material>& mat,
                                   const Obj<Texture>& tex, const Obj<Shader>& shader) {
    Obj<UIDrawCall> dc = Create(std::move(name));
    dc->gameObject()->set_layer(pan->cachedGameObject()->layer());
    dc->set_baseMaterial(mat);
    dc->set_mainTexture(tex);
    dc->set_shader(shader);
    dc->set_renderQueue(pan->startingRenderQueue);
    dc->set_sortingOrder(pan->sortingOrder());
    dc->manager = pan;
    return dc;
}

Obj<UIDrawCall> UIDrawCall::Create(System::String name) {
    if (mInactiveList.size > 0) {
        Obj<UIDrawCall> dc = mInactiveList.Pop();
        mActiveList.Add(dc);
        if (!name.IsNull())
            dc->set_name(name);
        dc->gameObject()->SetActive(true);
        return dc;
    }
    Obj<GameObject> go = GameObject::Create(name);
    Object::DontDestroyOnLoad(go);
    Obj<UIDrawCall> dc = go->AddComponent<UIDrawCall>();
    mActiveList.Add(dc);
    return dc;
}

void UIDrawCall::Destroy(const Obj<UIDrawCall>& dc) {
    if (!dc)
        return;
    if (Application::isPlaying()) {
        if (mActiveList.Remove(dc)) {
            dc->gameObject()->SetActive(false);
            mInactiveList.Add(dc);
        }
    } else {
        mActiveList.Remove(dc);
        Object::DestroyImmediate(dc->gameObject());
    }
}

void UIDrawCall::ClearAll() {
    const bool playing = Application::isPlaying();
    for (int32_t i = mActiveList.size - 1; i >= 0; --i) {
        Obj<UIDrawCall> dc = mActiveList[i];
        if (!dc)
            continue;
        if (playing)
            dc->gameObject()->SetActive(false);
        else
            Object::DestroyImmediate(dc->gameObject());
    }
    mActiveList.Clear();
}

void UIDrawCall::ReleaseAll() {
    ClearAll();
    ReleaseInactive();
}

void UIDrawCall::ReleaseInactive() {
    for (int32_t i = mInactiveList.size - 1; i >= 0; --i)
        if (Obj<UIDrawCall> dc = mInactiveList[i])
            Object::DestroyImmediate(dc->gameObject());
    mInactiveList.Clear();
}

int32_t UIDrawCall::Count(const Obj<UIPanel>& panel) {
    int32_t count = 0;
    for (int32_t i = 0; i < mActiveList.size; ++i)
        if (mActiveList[i] && mActiveList[i]->manager == panel)
            ++count;
    return count;
}

void UIDrawCall::UpdateGeometry() {
    verts.Clear();
    uvs.Clear();
    cols.Clear();
    norms.Clear();
    tans.Clear();
}

TAVRO_REGISTER_SCRIPT_TYPE(UIDrawCall::Clipping, "", "UIDrawCall/Clipping", "Tovrin1.dll") {
    klass.EnumValue("None", UIDrawCall::Clipping::None);
    klass.EnumValue("SoftClip", UIDrawCall::Clipping::SoftClip);
    klass.EnumValue("ConstrainButDontClip", UIDrawCall::Clipping::ConstrainButDontClip);
}

TAVRO_REGISTER_SCRIPT_CLASS(UIDrawCall, "", "Tovrin1.dll") {}
