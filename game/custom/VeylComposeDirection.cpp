#include "game/custom/VeylComposeDirection.h"

#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/animation/api/AnimationApi.h"
#include "engine/core/log/Log.h"
#include "engine/particles/api/ParticleSystemScripting.h"
#include "engine/render/api/MeshApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/custom/CustomKit.h"
#include "game/data/util/Logger.h"
#include "game/duel/mbSePlayerByAnimation.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/model/cGM.h"
#include "game/model/cMap.h"
#include "game/sys/Layers.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cMisc.h"
#include "game/sys/cResources.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <functional>

using System::String;
using TavroEngine::Animator;
using TavroEngine::GameObject;
using TavroEngine::Transform;
using TavroEngine::Vector3;
using namespace Tovrin1::Custom;
using namespace Tovrin1::Custom::Kit;
using Tovrin1::GM::cGM;
using Tovrin1::Sys::cMisc;
using Tovrin1::Sys::cResources;

TAVRO_REGISTER_SCRIPT_CLASS(VeylComposeBallEffectSetting, "", "Tovrin1.dll") {
    klass.Method<&VeylComposeBallEffectSetting::Update>();
}

TAVRO_REGISTER_SCRIPT_CLASS(VeylComposeDirectionSetting, "", "Tovrin1.dll") {
    using S = VeylComposeDirectionSetting;
    klass.Fields<&S::m_effMaterial, &S::createModelParent, &S::isBike, &S::m_cubeMap>();
    klass.Method<&S::Update>();
}

TAVRO_REGISTER_SCRIPT_CLASS(UI_VeylComposeDirection, "", "Tovrin1.dll") {
    using S = UI_VeylComposeDirection;
    klass.Fields<&S::m_elementLabel, &S::m_supportLabel, &S::m_composeLabel, &S::m_element, &S::m_support,
                 &S::m_supportRarity, &S::m_supportRank, &S::m_supportNoneLabel, &S::m_composeRank>();
}

TAVRO_REGISTER_SCRIPT_CLASS(VeylComposeDirectionCreater, "", "Tovrin1.dll") {
    using S = VeylComposeDirectionCreater;
    klass.Fields<&S::m_bikeDirections, &S::m_weaponDirections, &S::m_uiOrg>();
}

namespace {

std::string NameOf(const Obj<Transform>& t) {
    return t != nullptr ? t->gameObject()->name().ToUTF8() : std::string();
}

// Every transform under `root`, the root included, inactive ones too (children before a parent's destruction is
// applied: the walk takes a copy of each level).
void EachTransform(const Obj<Transform>& root, const std::function<void(const Obj<Transform>&)>& f) {
    if (root == nullptr)
        return;
    std::vector<Obj<Transform>> children;
    for (int32_t i = 0; i < root->childCount(); ++i)
        children.push_back(root->GetChild(i));
    f(root);
    for (const Obj<Transform>& c : children)
        EachTransform(c, f);
}

std::vector<Obj<Animator>> ActiveAnimators(const Obj<GameObject>& root) {
    std::vector<Obj<Animator>> out;
    if (root == nullptr)
        return out;
    const Ref<System::Array<Obj<Animator>>> all = root->GetComponentsInChildren<Animator>(false);
    for (int32_t i = 0; all != nullptr && i < all->Length(); ++i)
        if (Obj<Animator> a = (*all)[i]; a != nullptr && a->gameObject()->activeInHierarchy())
            out.push_back(a);
    return out;
}

} // namespace

// ---- balls ------------------------------------------------------------------------------------------------------

void VeylComposeBallEffectSetting::setBallEffectParameter(int64_t composeRank) {
    const Obj<Transform> t = transform();
    const int32_t n = t->childCount();
    m_memoryTrailTime.assign(size_t(n), 0.0f);
    const int32_t shown = VeylBallsShown(composeRank, n);
    m_BallsShown = 0;
    for (int32_t i = 0; i < n; ++i) {
        const Obj<Transform> child = t->GetChild(i);
        const int32_t d = VeylBallDigit(NameOf(child));
        if (d < 0)
            continue; // not a ball
        const std::optional<int32_t> angle = VeylBallAngle(d, shown);
        if (!angle) {
            child->gameObject()->SetActive(false);
            continue;
        }
        // A placed ball keeps the active state its prefab gives it: only the balls past the rank are switched off.
        ++m_BallsShown;
        child->set_localRotation(TavroEngine::Quaternion::Euler(0, float(*angle), 0));
        // A ball whose digit lies past the children has no place to keep its trail: it is left as it is.
        if (size_t(d) >= m_memoryTrailTime.size())
            continue;
        if (const Obj<TavroEngine::TrailRenderer> trail =
                child->gameObject()->GetComponentInChildren<TavroEngine::TrailRenderer>()) {
            m_memoryTrailTime[size_t(d)] = trail->time();
            trail->set_time(0);
        }
    }
}

void VeylComposeBallEffectSetting::Update() {
    if (m_trailEnableFrame < 1)
        return;
    if (--m_trailEnableFrame != 0)
        return;
    const Obj<Transform> t = transform();
    for (int32_t i = 0; i < t->childCount(); ++i) {
        const Obj<Transform> child = t->GetChild(i);
        const int32_t d = VeylBallDigit(NameOf(child));
        if (d < 0 || size_t(d) >= m_memoryTrailTime.size())
            continue;
        if (const Obj<TavroEngine::TrailRenderer> trail =
                child->gameObject()->GetComponentInChildren<TavroEngine::TrailRenderer>())
            trail->set_time(m_memoryTrailTime[size_t(d)]);
    }
}

// ---- the presentation -------------------------------------------------------------------------------------------

Obj<GameObject> VeylComposeDirectionSetting::Create(const Obj<GameObject>& direction, const std::string& idStr,
                                                    int64_t composeRank, GameEnum::VeylCompositionRank resultRank) {
    if (direction == nullptr)
        return nullptr;
    const Obj<GameObject> go = PrefabFactory::create(direction, String::Empty(), nullptr, true);
    if (const Obj<VeylComposeDirectionSetting> s =
            go != nullptr ? go->GetComponent<VeylComposeDirectionSetting>() : Obj<VeylComposeDirectionSetting>()) {
        s->loadModel(idStr);
        s->SetParameter(composeRank, resultRank);
    }
    return go;
}

void VeylComposeDirectionSetting::destroyBike(const Obj<GameObject>& target) {
    if (target == nullptr)
        return;
    const Obj<Transform> t = target->transform();
    for (int32_t i = t->childCount() - 1; i >= 0; --i) {
        const std::string name = NameOf(t->GetChild(i));
        if (name.size() == 15 && name.rfind("bi", 0) == 0)
            TavroEngine::Object::Destroy(t->GetChild(i)->gameObject());
    }
}

void VeylComposeDirectionSetting::loadModel(const std::string& idStr) {
    if (createModelParent == nullptr)
        return;
    if (isBike)
        destroyBike(createModelParent);
    const Obj<Transform> t = createModelParent->transform();
    if (t->childCount() > 0) // the placeholder
        TavroEngine::Object::Destroy(t->GetChild(0)->gameObject());
    if (isBike) {
        const Tovrin1::GM::eBike id = cGM::intParse(std::string_view(idStr), Tovrin1::GM::eBike(1));
        m_Bundle = cGM::getAssetBundleName(id);
        m_PrefabPath = cGM::getModelPrefabPath(id);
    } else {
        const Tovrin1::GM::eWeapon id = cGM::intParse(std::string_view(idStr), Tovrin1::GM::eWeapon(1));
        m_Bundle = cGM::getAssetBundleName(id);
        m_PrefabPath = cGM::getModelPrefabPath(id);
    }
    if (Tovrin1_Debug::cDebugSetting::assetBundleFrom() != Tovrin1_Debug::eAssetBundleFrom::INCLUSION)
        cResources::RegistAssetBundleLoad(m_Bundle);
    m_Load = Load::WaitBundle;
}

void VeylComposeDirectionSetting::stepLoad() {
    switch (m_Load) {
    case Load::WaitBundle: {
        if (Tovrin1_Debug::cDebugSetting::assetBundleFrom() != Tovrin1_Debug::eAssetBundleFrom::INCLUSION &&
            !cResources::IsRegistAssetBundle(m_Bundle))
            return; // a bundle that never registers leaves the presentation without a model
        Obj<GameObject> model = cMisc::CreateObj(m_PrefabPath);
        if (model == nullptr || createModelParent == nullptr) {
            m_Load = Load::Done;
            return;
        }
        const Obj<Transform> t = model->transform();
        t->set_parent(createModelParent->transform());
        t->set_localPosition(Vector3(0, 0, 0));
        t->set_localRotation(TavroEngine::Quaternion::identity());
        t->set_localScale(Vector3(1, 1, 1));
        if (isBike)
            Tovrin1::GM::cMap::SetReflection(model, m_cubeMap);
        cMisc::SetLayerRecursively(model, Tovrin1::Sys::eLayer::mdl_enemy);
        PrintfConsole("VeylComposeDirectionSetting: model %s placed\n", m_PrefabPath.c_str());
        m_Load = isBike ? Load::Shadow : Load::Done;
        return;
    }
    case Load::Shadow: {
        const Obj<Transform> t = transform();
        for (int32_t i = t->childCount() - 1; i >= 0; --i)
            if (NameOf(t->GetChild(i)) == "shadow")
                TavroEngine::Object::Destroy(t->GetChild(i)->gameObject());
        m_Load = Load::Done;
        return;
    }
    default:
        return;
    }
}

void VeylComposeDirectionSetting::SetParameter(int64_t composeRank, GameEnum::VeylCompositionRank resultRank) {
    if (m_effMaterial != nullptr)
        if (const Obj<VeylComposeBallEffectSetting> balls = m_effMaterial->GetComponent<VeylComposeBallEffectSetting>())
            balls->SetVeylComposeRank(composeRank);
    setResultRankParameter(resultRank);
    Clock.setParameters();
}

void VeylComposeDirectionSetting::setResultRankParameter(GameEnum::VeylCompositionRank resultRank) {
    EffectsShown = EffectsHidden = 0;
    SoundKept.clear();
    m_seScript = nullptr;
    const int32_t rank = int32_t(resultRank);
    EachTransform(transform(), [&](const Obj<Transform>& t) {
        const std::string name = NameOf(t);
        const VeylRankDecision d = VeylRankPartOf(name, rank);
        switch (d.part) {
        case VeylRankPart::RankOnly:
        case VeylRankPart::RankOrMore:
            t->gameObject()->SetActive(d.keep);
            ++(d.keep ? EffectsShown : EffectsHidden);
            break;
        case VeylRankPart::Sound:
            // Every sound object of the result rank stays; the last one found is the player the race stops.
            if (d.keep) {
                t->gameObject()->SetActive(true);
                m_seScript = t->gameObject()->GetComponent<Tovrin1::Duel::mbSePlayerByAnimation>();
                SoundKept = name;
            } else {
                TavroEngine::Object::Destroy(t->gameObject());
            }
            break;
        default:
            break;
        }
    });
    // The kept sound's timed list runs from the presentation's start.
    if (m_seScript != nullptr)
        m_seScript->boot();
}

void VeylComposeDirectionSetting::Update() {
    advance(TavroEngine::Time::deltaTime());
}

void VeylComposeDirectionSetting::advance(float dt) {
    m_Elapsed += dt;
    stepLoad();
    const VeylDirectionClock::Steps s = Clock.advance(dt);
    if (s.race)
        race();
    if (s.blink)
        enableBlink();
    if (s.restoreSpeeds) {
        for (size_t i = 0; i < m_Animators.size(); ++i)
            if (m_Animators[i] != nullptr)
                m_Animators[i]->set_speed(m_Speeds[i]);
        m_Animators.clear();
        m_Speeds.clear();
    }
}

void VeylComposeDirectionSetting::enableBlink() {
    for (const Obj<Animator>& a : ActiveAnimators(gameObject()))
        a->SetTrigger(String(u"Blink"));
}

void VeylComposeDirectionSetting::SkipDirection(float skipTime) {
    for (const Obj<Animator>& a : ActiveAnimators(gameObject()))
        a->SetBool(String(u"white_out_Trigger"), true);
    // The animators that race are those running now, when the touch came: the balls are switched off before the
    // race, and the animators under them race with the rest.
    m_Animators = ActiveAnimators(gameObject());
    m_Speeds.clear();
    for (const Obj<Animator>& a : m_Animators)
        m_Speeds.push_back(a->speed());
    // The white-out's touch flash grows to cover the race ahead.
    for (const Obj<Animator>& a : m_Animators)
        if (a->gameObject()->name() == String(u"white_out_touch")) {
            const Obj<Transform> t = a->transform();
            t->set_localScale(t->localScale() * 2.0f);
        }
    Clock.startFastForward(skipTime);
    PrintfConsole("VeylComposeDirectionSetting: fast-forward at %.2f s\n", m_Elapsed);
}

void VeylComposeDirectionSetting::race() {
    if (m_effMaterial != nullptr)
        m_effMaterial->SetActive(false);
    for (size_t i = 0; i < m_Animators.size(); ++i) {
        const Obj<Animator>& a = m_Animators[i];
        if (a == nullptr)
            continue; // destroyed during the white-out
        m_Speeds[i] = a->speed();
        const String name = a->gameObject()->name();
        if (name == String(u"white_out_00"))
            a->gameObject()->SetActive(false);
        a->set_speed(name == String(u"white_out_touch") ? 0.0f : 100.0f);
    }
    if (const Obj<Transform> pos = getPosTrans()) {
        for (int32_t i = 0; i < pos->childCount(); ++i) {
            const Obj<Transform> c = pos->GetChild(i);
            if (!c->gameObject()->activeSelf())
                continue;
            const std::string name = NameOf(c);
            if (!name.empty() && name[0] == 'C')
                enableParticleSystem(c, true);
            else if (name == "ALL")
                setParticlesInAll(c);
        }
    }
    // The rank's sound is the first entry of its player's timed list (the animation-event ring holds none).
    if (m_seScript != nullptr && !m_seScript->m_AudioPlayers.empty())
        m_seScript->m_AudioPlayers[0].Stop();
    if (const Obj<TavroEngine::Animation> anim = GetComponent<TavroEngine::Animation>())
        for (int32_t i = 0; i < anim->GetStateCount(); ++i)
            if (const Ref<TavroEngine::AnimationState> st = anim->GetStateAtIndex(i))
                st->set_time(6.0f);
    PrintfConsole("VeylComposeDirectionSetting: raced through the white-out\n");
}

Obj<Transform> VeylComposeDirectionSetting::getPosTrans() {
    const Obj<Transform> t = transform();
    for (int32_t i = 0; i < t->childCount(); ++i)
        if (NameOf(t->GetChild(i)) == "pos")
            return t->GetChild(i);
    return nullptr;
}

void VeylComposeDirectionSetting::enableParticleSystem(const Obj<Transform>& trans, bool enable) {
    const Ref<System::Array<Obj<TavroEngine::ParticleSystem>>> all =
        trans->gameObject()->GetComponentsInChildren<TavroEngine::ParticleSystem>(false);
    for (int32_t i = 0; all != nullptr && i < all->Length(); ++i) {
        const Obj<TavroEngine::ParticleSystem> p = (*all)[i];
        if (p == nullptr)
            continue;
        p->Stop();
        p->Clear();
        if (enable) {
            p->set_startDelay(0);
            p->Play();
        }
    }
}

void VeylComposeDirectionSetting::setParticlesInAll(const Obj<Transform>& trans) {
    for (int32_t i = 0; i < trans->childCount(); ++i) {
        const Obj<Transform> c = trans->GetChild(i);
        const std::string name = NameOf(c);
        if (name.empty())
            continue;
        if (name[0] == 'p')
            enableParticleSystem(c, false);
        else if (name[0] == 't' || name[0] == 'e')
            enableParticleSystem(c, true);
    }
}

void VeylComposeDirectionSetting::StopAudio() {
    if (m_seScript != nullptr)
        m_seScript->end();
}

// ---- the overlay ------------------------------------------------------------------------------------------------

String UI_VeylComposeDirection::RankSpriteName(int64_t rank) {
    return String(u"icon_rank_0") + Decimal(rank);
}

String UI_VeylComposeDirection::ElementSpriteName(GameEnum::Element element) {
    return String(u"icon_mt") + Decimal(int64_t(element));
}

void UI_VeylComposeDirection::SetParameter(int32_t composeRank, GameEnum::Element e,
                                           const Tovrin1::Model::Item* booster) {
    setLabelText();
    setComposeRank(composeRank);
    setElement(e);
    setSupportItem(booster);
}

void UI_VeylComposeDirection::setLabelText() {
    SetText(m_elementLabel, Localization::Get(u"Label_UI_Veyl_ComposeElement"));
    SetText(m_supportLabel, Localization::Get(u"3030101"));
    SetText(m_composeLabel, Localization::Get(u"Label_UI_Veyl_ComposeRank"));
    SetText(m_supportNoneLabel, Localization::Get(u"Label_UI_VeylComposeDirection_SupportItemEmpty"));
}

void UI_VeylComposeDirection::setComposeRank(int32_t composeRank) {
    SetSprite(m_composeRank, RankSpriteName(composeRank));
}

void UI_VeylComposeDirection::setElement(GameEnum::Element e) {
    SetSprite(m_element, ElementSpriteName(e));
}

void UI_VeylComposeDirection::setSupportItem(const Tovrin1::Model::Item* booster) {
    if (booster == nullptr) {
        // Only the empty text: the rarity and rank sprites keep what the prefab shows.
        Show(m_support, false);
        if (m_supportNoneLabel != nullptr)
            m_supportNoneLabel->gameObject()->SetActive(true);
        return;
    }
    LoadIcon(m_support, booster->AssetName());
    SetSprite(m_supportRarity, MenuHelper::getRaritySpriteName(booster->Rarity));
    SetSprite(m_supportRank, RankSpriteName(booster->VeylCatalystRank));
}

// ---- the creater ------------------------------------------------------------------------------------------------

Obj<GameObject> VeylComposeDirectionCreater::Create(bool isBike, GameEnum::Element element, const std::string& idStr,
                                                    int64_t composeRank, const Tovrin1::Model::Item* supportItem,
                                                    GameEnum::VeylCompositionRank resultRank) {
    Destroy();
    startedSkip = false;
    m_directionNode = nullptr;
    const Ref<System::Array<Obj<GameObject>>>& prefabs = isBike ? m_bikeDirections : m_weaponDirections;
    const int32_t e = int32_t(element);
    if (e < 0 || e >= Count(prefabs) || At(prefabs, e) == nullptr) {
        // The reply's element indexes the prefabs: one outside them plays nothing.
        Logger::warning("[VeylComposeDirectionCreater] no presentation for element " + std::to_string(e));
        return nullptr;
    }
    createUI(composeRank, element, supportItem);
    m_directionObj = VeylComposeDirectionSetting::Create(At(prefabs, e), idStr, composeRank, resultRank);
    m_directionNode = m_directionObj != nullptr ? m_directionObj->GetComponent<VeylComposeDirectionSetting>()
                                                : Obj<VeylComposeDirectionSetting>();
    if (m_directionNode != nullptr) {
        const Obj<GameObject> balls = m_directionNode->m_effMaterial;
        const Obj<VeylComposeBallEffectSetting> b = balls != nullptr
                                                        ? balls->GetComponent<VeylComposeBallEffectSetting>()
                                                        : Obj<VeylComposeBallEffectSetting>();
        PrintfConsole("VeylComposeDirectionCreater: %s presentation of element %d, %d balls, result rank %d: %d "
                      "effects shown, %d hidden, sound %s\n",
                      isBike ? "bike" : "weapon", e, b != nullptr ? b->m_BallsShown : 0, int32_t(resultRank),
                      m_directionNode->EffectsShown, m_directionNode->EffectsHidden,
                      m_directionNode->SoundKept.empty() ? "none" : m_directionNode->SoundKept.c_str());
    }
    return m_directionObj;
}

void VeylComposeDirectionCreater::createUI(int64_t composeRank, GameEnum::Element element,
                                           const Tovrin1::Model::Item* supportItem) {
    if (m_uiOrg == nullptr)
        return;
    // Under the screen, so the menus' camera draws it over the veil.
    m_uiObj = PrefabFactory::create(m_uiOrg, String::Empty(), gameObject(), true);
    if (m_uiObj != nullptr)
        if (const Obj<UI_VeylComposeDirection> ui = m_uiObj->GetComponentInChildren<UI_VeylComposeDirection>())
            ui->SetParameter(Tovrin1::Custom::ClampedComposeRank(composeRank), element, supportItem);
}

void VeylComposeDirectionCreater::Destroy() {
    if (m_directionObj != nullptr) {
        if (m_directionNode != nullptr)
            m_directionNode->StopAudio();
        m_directionObj->SetActive(false);
        TavroEngine::Object::Destroy(m_directionObj);
        m_directionObj = nullptr;
        m_directionNode = nullptr;
    }
    if (m_uiObj != nullptr) {
        m_uiObj->SetActive(false);
        TavroEngine::Object::Destroy(m_uiObj);
        m_uiObj = nullptr;
    }
}

bool VeylComposeDirectionCreater::SkippedDirection() const {
    return m_directionObj == nullptr || m_directionNode == nullptr || m_directionNode->SkippedDirection();
}

void VeylComposeDirectionCreater::SkipDirection() {
    if (m_directionNode == nullptr)
        return;
    if (m_directionNode->Clock.requestSkip(startedSkip))
        m_directionNode->SkipDirection(VeylDirectionClock::kSkipTime);
}
