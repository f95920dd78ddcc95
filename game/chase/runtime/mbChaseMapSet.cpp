/*
 * Writes a course's ambient light and fog to the global render settings and fades the stage's
 * materials between their saved look and darkness. Update drives the fade: when m_Dark differs
 * from m_DarkLast it starts ChangeAction, which turns elapsed time into a progress value and
 * passes it to ApplyDarkness once a frame. m_ActionRunning keeps a second transition from starting
 * meanwhile, and m_Saved holds the values that the blends are computed from.
 */
#include "game/chase/runtime/mbChaseMapSet.h"

#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Mathf.h"
#include "engine/script/api/Time.h"
#include "game/chase/stage/cMakeMap.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace {

// The function-local static is built at the first call and reused, so the string isn't rebuilt for
// each material in each frame of a transition.
const System::String& LightValName() {
    static const System::String name(u"_LightVal");
    return name;
}

// The order is tied to SavedLook: entry c belongs to colors[c] and has[c + 1], because has[0]
// stands for "_LightVal".
const std::array<System::String, 4>& ColorNames() {
    static const std::array<System::String, 4> names = {System::String(u"_SpecColor"), System::String(u"_RefColor"),
                                                        System::String(u"_EmiColor"), System::String(u"_Color")};
    return names;
}

} // namespace

void mbChaseMapSet::change() {
    using TavroEngine::RenderSettings;
    RenderSettings::set_ambientLight(m_AmbientLight);
    RenderSettings::set_fog(m_Fog);
    RenderSettings::set_fogColor(m_FogColor);
    RenderSettings::set_fogMode(m_FogMode);
    RenderSettings::set_fogDensity(m_FogDensity);
    RenderSettings::set_fogStartDistance(m_FogStartDistance);
    RenderSettings::set_fogEndDistance(m_FogEndDistance);
}

void mbChaseMapSet::Start() {
    change();
}

void mbChaseMapSet::Update() {
    // A flip of m_Dark during a transition isn't lost: m_DarkLast still holds the value the run
    // began with, so the difference is seen once the run is over.
    if (m_ActionRunning)
        return;
    if (m_Update && !m_Dark)
        change();
    if (m_Dark != m_DarkLast)
        StartCoroutine(ChangeAction());
}

IEnumerator mbChaseMapSet::ChangeAction() {
    const Obj<TavroEngine::GameObject> root = cMakeMap::get_MapRoot();
    // Leaving here keeps m_DarkLast unchanged, so Update starts the coroutine again on later
    // frames until the stage manager can be found.
    if (root == nullptr || root->GetComponent<cMakeMap>() == nullptr)
        co_return;
    m_ActionRunning = true;
    m_DarkLast = m_Dark;
    // Direction and length are copied so that changing the fields during the run can't reverse or
    // rescale it halfway.
    const bool dark = m_Dark;
    const float length = m_ChangeTime;
    float time = length;
    // A transition without length ends where it would have ended.
    if (time <= 0)
        ApplyDarkness(dark ? 1.0f : 0.0f);
    while (time > 0) {
        time -= TavroEngine::Time::deltaTime();
        // With length 0.5 and a first frame of 0.1 s, time is 0.4 and done is 0.2: progress is 0.2
        // when darkening and 0.8 when lightening. The clamp makes the last step, where time drops
        // to 0 or below, land exactly on the end state.
        const float done = TavroEngine::Mathf::Clamp01(1.0f - time / length);
        ApplyDarkness(dark ? done : 1.0f - done);
        co_yield nullptr;
    }
    m_ActionRunning = false;
}

void mbChaseMapSet::ApplyDarkness(float progress) {
    const Obj<TavroEngine::GameObject> root = cMakeMap::get_MapRoot();
    if (root == nullptr)
        return;
    const Obj<cMakeMap> makeMap = root->GetComponent<cMakeMap>();
    if (makeMap == nullptr)
        return;
    const std::vector<Obj<TavroEngine::GameObject>> maps = makeMap->GetMaps();
    for (const Obj<TavroEngine::GameObject>& part : maps) {
        if (part == nullptr)
            continue;
        const auto renderers = part->GetComponentsInChildren<TavroEngine::MeshRenderer>();
        for (int32_t r = 0; r < renderers->Length(); ++r) {
            const auto materials = (*renderers)[r]->materials();
            if (materials == nullptr)
                continue;
            for (int32_t m = 0; m < materials->Length(); ++m) {
                const Obj<TavroEngine::Material> material = (*materials)[m];
                if (material == nullptr)
                    continue;
                // Only the first meeting with an instance ID inserts an entry, so later frames and
                // later transitions keep the original values instead of saving darkened ones.
                auto [it, fresh] = m_Saved.try_emplace(material->GetInstanceID());
                SavedLook& saved = it->second;
                if (fresh) {
                    saved.material = material;
                    saved.has[0] = material->HasProperty(LightValName());
                    if (saved.has[0])
                        saved.lightVal = material->GetFloat(LightValName());
                    for (size_t c = 0; c < ColorNames().size(); ++c) {
                        saved.has[c + 1] = material->HasProperty(ColorNames()[c]);
                        if (saved.has[c + 1])
                            saved.colors[c] = material->GetColor(ColorNames()[c]);
                    }
                }
                // The result is computed from the saved value, not the current one, so steps don't
                // compound and a material reached twice in one pass gets the same result: 0.8 at
                // progress 0.25 gives 0.6 both times.
                if (saved.has[0])
                    material->SetFloat(LightValName(), saved.lightVal * (1.0f - progress));
                for (size_t c = 0; c < ColorNames().size(); ++c) {
                    if (!saved.has[c + 1])
                        continue;
                    const TavroEngine::Color& from = saved.colors[c];
                    // Towards black, alpha kept: a fully dark material is what the fixed black gave.
                    const TavroEngine::Color black(0, 0, 0, 1);
                    material->SetColor(ColorNames()[c], TavroEngine::Color::Lerp(from, black, progress));
                }
            }
        }
    }
}

TAVRO_REGISTER_SCRIPT_CLASS(mbChaseMapSet, "", "Tovrin1.dll") {
    klass.Fields<&mbChaseMapSet::m_AmbientLight, &mbChaseMapSet::m_DarkAmbientLight, &mbChaseMapSet::m_Fog,
                 &mbChaseMapSet::m_FogColor, &mbChaseMapSet::m_FogMode, &mbChaseMapSet::m_FogDensity,
                 &mbChaseMapSet::m_FogStartDistance, &mbChaseMapSet::m_FogEndDistance, &mbChaseMapSet::m_Update,
                 &mbChaseMapSet::m_ChangeTime, &mbChaseMapSet::m_Dark, &mbChaseMapSet::m_DarkRate,
                 &mbChaseMapSet::m_DarkLast, &mbChaseMapSet::m_ActionRunning>();
}
