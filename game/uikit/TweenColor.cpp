/*
 * Blends a colour and writes it to whatever coloured components Cache found. Reads and writes both
 * trigger that lookup, so no call order is needed, but a write reaches every target found while a
 * read reports just one.
 */
#include "game/uikit/TweenColor.h"

#include "engine/render/api/MeshApi.h"
#include "platform/runtime/ScriptClassBuilder.h"

using TavroEngine::Color;

// The flag is set even when nothing is found, so components added after the first use are not
// noticed. The search below the object runs only when it has no widget, material or light of its
// own.
void TweenColor::Cache() {
    mCached = true;
    mWidget = GetComponent<UIWidget>();
    if (Obj<TavroEngine::Renderer> renderer = GetComponent<TavroEngine::Renderer>(); renderer != nullptr)
        mMat = renderer->material();
    mLight = GetComponent<TavroEngine::Light>();
    if (mWidget == nullptr && mMat == nullptr && mLight == nullptr)
        mWidget = GetComponentInChildren<UIWidget>();
}

Color TweenColor::value() {
    if (!mCached)
        Cache();
    if (mWidget != nullptr)
        return mWidget->color();
    if (mLight != nullptr)
        return mLight->color();
    if (mMat != nullptr)
        return mMat->color();
    return Color::black();
}

void TweenColor::set_value(const Color& v) {
    if (!mCached)
        Cache();
    if (mWidget != nullptr)
        mWidget->set_color(v);
    if (mMat != nullptr)
        mMat->set_color(v);
    if (mLight != nullptr) {
        mLight->set_color(v);
        // Alpha does not count: 0.003 in each channel sums to 0.009 and turns the light off, 0.004
        // sums to 0.012 and turns it on.
        mLight->set_enabled(v.r + v.g + v.b > 0.01f);
    }
}

void TweenColor::OnUpdate(float factor, bool) {
    set_value(Color::Lerp(from, to, factor));
}

Obj<TweenColor> TweenColor::Begin(const Obj<TavroEngine::GameObject>& go, float duration, const Color& color) {
    Obj<TweenColor> comp = UITweener::Begin<TweenColor>(go, duration);
    comp->from = comp->value();
    comp->to = color;
    if (!(duration > 0)) {
        comp->Sample(1, true);
        comp->set_enabled(false);
    }
    return comp;
}

TAVRO_REGISTER_SCRIPT_CLASS(TweenColor, "", "Tovrin1.dll") {
    klass.Fields<&TweenColor::from, &TweenColor::to>();
}
