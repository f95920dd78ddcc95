#pragma once

// The download screen shown while a mission's asset bundles download: the prefab "Common/NowLoading2/NowLoading2"
// (an animated bike, running lines, a gauge cut from the common atlas's "NowLoading_gauge01" and a done/total
// counter) placed at the design screen's centre under the 2D layer's root. One screen at most (s_inst); the static
// forwarders do nothing while none is open. Main thread only.

#include "engine/script/Obj.h"
#include "game/data/util/GameObjectUtils.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/String.h"

#include <string>
#include <vector>

namespace TavroEngine {
class Animation;
class GameObject;
class Mesh;
} // namespace TavroEngine

namespace Tovrin1::Sys {
class cAtlasInfo;
class cTextObj;
} // namespace Tovrin1::Sys

namespace Tovrin1::Common {

class mbNowLoading2;

class cNowLoading2 : public System::Object {
public:
    static constexpr const char* PREFAB_PATH = "Common/NowLoading2/NowLoading2.prefab";
    static constexpr const char* GAUGE_SPRITE = "NowLoading_gauge01";

    static void Open();
    static void Close();
    static void SetProgress(float done, float all);
    static void SetProgressText(const System::String& text);
    static Ref<cNowLoading2> instance() { return s_inst; }

    cNowLoading2();
    void setProgress(float done, float all);
    void setProgressText(const System::String& text);
    void Destroy();

    Obj<TavroEngine::GameObject> obj() const { return m_obj; }
    Obj<mbNowLoading2> script() const { return m_script; }

    // The counter's text: done rounded up over all truncated, the second right-aligned in two places ("3/ 5").
    static std::string CounterText(float done, float all);
    // The gauge's fill: done / all within 0..1; an empty gauge when all is 0 or less (or either is not a number).
    static float GaugeRate(float done, float all);

    static Ref<Sys::cTextObj> getGenText();

private:
    void setGauge(float rate);
    void setPercent(const System::String& str);
    void makeGauge();

    Obj<TavroEngine::GameObject> m_obj;
    Obj<mbNowLoading2> m_script;
    Obj<TavroEngine::GameObject> m_dialog;
    Ref<Sys::cTextObj> m_genText;
    Ref<Sys::cAtlasInfo> m_gaugeInfo;

    static inline Ref<cNowLoading2> s_inst;
};

// The download screen prefab's behaviour: its parts, set on the prefab. The caption reads the localised
// "TextCommon_DataDownLoad"; the bike plays "BikeStart" once and then loops "BikeLoop", the lines loop "LinesLoop".
class mbNowLoading2 : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(mbNowLoading2, MyScriptBehaviour)
public:
    Obj<TavroEngine::Animation> m_bikeAnim;
    Obj<TavroEngine::Animation> m_lineAnim;
    Obj<TavroEngine::GameObject> m_progress;
    Obj<TavroEngine::GameObject> m_loading;
    Obj<TavroEngine::GameObject> m_gauge;
    Obj<TavroEngine::GameObject> m_progressText;
    Obj<TavroEngine::GameObject> m_percentText;
    Obj<TavroEngine::GameObject> m_loadingText;

    // A mesh the screen made for one of these parts; freed with the behaviour.
    void keepMesh(const Obj<TavroEngine::Mesh>& mesh) { m_madeMeshes.push_back(mesh); }

private:
    void Awake();
    void Start();
    void Update();
    void OnDestroy();

    std::vector<Obj<TavroEngine::Mesh>> m_madeMeshes;
};

} // namespace Tovrin1::Common
