#pragma once

// The veyl composition presentation: a 3D prefab chosen by the blend's element with the composed bike's or weapon's
// model loaded into it, balls circling in the number the composition rank gives, the effects and the one sound of
// the result rank, and a UI overlay with the rank, the element and the booster used. After 6 seconds its animators
// blink; a touch before that races it through a white-out to the same state. The composing screen owns a
// VeylComposeDirectionCreater and times and ends the presentation itself; the presentation signals nothing back.
// The prefabs' parts are found by their names (VeylDirectionRules.h). Main thread only.

#include "game/custom/VeylDirectionRules.h"
#include "game/data/model/GameEnum.h"
#include "game/data/model/Item.h"
#include "game/data/util/GameObjectUtils.h"

#include <string>
#include <vector>

class UILabel;
class UISprite;
namespace TavroEngine {
class Animator;
class Texture;
} // namespace TavroEngine
namespace Tovrin1::Duel {
class mbSePlayerByAnimation;
}

// The ball effect object: places the balls for the composition rank and holds their trails back for five frames.
class VeylComposeBallEffectSetting : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(VeylComposeBallEffectSetting, MyScriptBehaviour)
public:
    std::vector<float> m_memoryTrailTime;
    int32_t m_trailEnableFrame = 0;
    int32_t m_BallsShown = 0; // the balls the last placement turned to their angles (the run's log reads it)

    void setBallEffectParameter(int64_t composeRank);
    void SetVeylComposeRank(int64_t rank) {
        setBallEffectParameter(rank);
        m_trailEnableFrame = 5;
    }
    void Update();
};

// The root of a presentation prefab.
class VeylComposeDirectionSetting : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(VeylComposeDirectionSetting, MyScriptBehaviour)
public:
    Obj<TavroEngine::GameObject> m_effMaterial, createModelParent;
    bool isBike = true;
    Obj<TavroEngine::Texture> m_cubeMap;
    Obj<Tovrin1::Duel::mbSePlayerByAnimation> m_seScript;
    Tovrin1::Custom::VeylDirectionClock Clock;

    // A copy of `direction` at the scene's root with the model of `idStr` and the ranks applied.
    static Obj<TavroEngine::GameObject> Create(const Obj<TavroEngine::GameObject>& direction, const std::string& idStr,
                                               int64_t composeRank, GameEnum::VeylCompositionRank resultRank);
    void loadModel(const std::string& idStr);
    void SetParameter(int64_t composeRank, GameEnum::VeylCompositionRank resultRank);
    void setResultRankParameter(GameEnum::VeylCompositionRank resultRank);
    void Update();
    // One frame of `dt` seconds: the timers, the fast-forward's steps and the model's load.
    void advance(float dt);
    void SkipDirection(float skipTime);
    void StopAudio();
    void enableBlink();
    bool SkippedDirection() const { return Clock.finished(); }
    bool CheckSkipEnable() const { return Clock.skipEnabled(); }
    bool StartedBlink() const { return Clock.startedBlink(); }

    // What the last result rank kept (the run's log reads them).
    int32_t EffectsShown = 0, EffectsHidden = 0;
    std::string SoundKept;

private:
    void destroyBike(const Obj<TavroEngine::GameObject>& target);
    void stepLoad();
    void race();
    Obj<TavroEngine::Transform> getPosTrans();
    static void enableParticleSystem(const Obj<TavroEngine::Transform>& trans, bool enable);
    static void setParticlesInAll(const Obj<TavroEngine::Transform>& trans);

    // The model's load, stepped once a frame: the bundle registered, then the model placed, then (bike) the
    // shadow removed a frame later.
    enum class Load { None, WaitBundle, Shadow, Done };
    Load m_Load = Load::None;
    std::string m_Bundle, m_PrefabPath;
    std::vector<Obj<TavroEngine::Animator>> m_Animators;
    std::vector<float> m_Speeds;
    float m_Elapsed = 0; // seconds since the copy was made (the run's log prints it)
};

// The presentation's caption panel: three captioned values, the element (its icon "icon_mt<n>"), the support item
// (icon, rarity and catalyst rank "icon_rank_0<n>", or the empty text when none was used) and the composition rank
// ("icon_rank_0<n>"). Ranks of 10 or more keep the "0": rank 10 names "icon_rank_010".
class UI_VeylComposeDirection : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(UI_VeylComposeDirection, MyScriptBehaviour)
public:
    Obj<UILabel> m_elementLabel, m_supportLabel, m_composeLabel;
    Obj<UISprite> m_element;
    Obj<TavroEngine::GameObject> m_support;
    Obj<UISprite> m_supportRarity, m_supportRank;
    Obj<UILabel> m_supportNoneLabel;
    Obj<UISprite> m_composeRank;

    // The sprite names, kept apart from the widgets so the rule is testable.
    static System::String RankSpriteName(int64_t rank);
    static System::String ElementSpriteName(GameEnum::Element element);

    void SetParameter(int32_t composeRank, GameEnum::Element element, const Tovrin1::Model::Item* supportItem);
    void setLabelText();
    void setComposeRank(int32_t composeRank);
    void setElement(GameEnum::Element element);
    void setSupportItem(const Tovrin1::Model::Item* supportItem);
};

// On the composing screen: the presentation prefabs by element, the overlay, one presentation at a time.
class VeylComposeDirectionCreater : public MyScriptBehaviour {
    TAVRO_SCRIPT_CLASS(VeylComposeDirectionCreater, MyScriptBehaviour)
public:
    Ref<System::Array<Obj<TavroEngine::GameObject>>> m_bikeDirections, m_weaponDirections;
    Obj<TavroEngine::GameObject> m_uiOrg;
    Obj<TavroEngine::GameObject> m_directionObj;
    Obj<VeylComposeDirectionSetting> m_directionNode;
    Obj<TavroEngine::GameObject> m_uiObj;
    bool startedSkip = false;

    // Replaces a running presentation. An element with no prefab plays nothing (logged; null returned).
    Obj<TavroEngine::GameObject> Create(bool isBike, GameEnum::Element element, const std::string& idStr,
                                        int64_t composeRank, const Tovrin1::Model::Item* supportItem,
                                        GameEnum::VeylCompositionRank resultRank);
    void Destroy();
    bool SkippedDirection() const;
    void SkipDirection();
    void createUI(int64_t composeRank, GameEnum::Element element, const Tovrin1::Model::Item* supportItem);
};
