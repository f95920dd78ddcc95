#include "game/duel/mbPeakburstCaption.h"

#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/duel/mb2dMotion.h"
#include "game/gui3d/common/cCommonAtlas.h"
#include "game/sys/cGUIRoot.h"
#include "game/sys/cLayout.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Duel {

TAVRO_REGISTER_SCRIPT_CLASS(mbPeakburstCaption, "Tovrin1.Duel", "Tovrin1.dll") {}

using TavroEngine::GameObject;
using TavroEngine::Vector3;

namespace {

// A sprite of the chase/duel atlas under `parent`, or null when the atlas or the sprite is missing.
Obj<GameObject> AtlasSprite(const std::string& name, const Obj<GameObject>& parent, const Vector3& at) {
    const Ref<Tovrin1::Common::cChaseDuelAtlas> atlas = Tovrin1::Common::cChaseDuelAtlas::instance();
    if (atlas == nullptr || atlas->GetInfo(name) == nullptr)
        return nullptr;
    const Obj<GameObject> sprite = atlas->GenerateObj(name, Tovrin1::Sys::eOriginIs::CENTER, 0.0f, 0.0f, false);
    if (sprite == nullptr)
        return nullptr;
    sprite->transform()->SetParent(parent->transform(), false);
    sprite->transform()->set_localPosition(at);
    sprite->transform()->set_localScale(Vector3(1, 1, 1));
    return sprite;
}

void Place(const Obj<GameObject>& obj, const Vector3& at) {
    if (obj != nullptr)
        obj->transform()->set_localPosition(at);
}

} // namespace

Obj<mbPeakburstCaption> mbPeakburstCaption::createPeakburstCaption(bool isPlayer) {
    const Obj<GameObject> root = GameObject::Create(System::String(u"mbPeakburstCaption"));
    const Obj<mbPeakburstCaption> caption = root->AddComponent<mbPeakburstCaption>();
    caption->initialize(isPlayer);
    Tovrin1::Sys::cGUIRoot::AddResident(root);
    // Without the 2D layout (a chase run on its own) the banner keeps its own scale.
    if (Tovrin1::Sys::cLayout::instance() != nullptr)
        Tovrin1::Sys::cLayout::SetScale(root->transform());
    root->transform()->set_localPosition(Vector3(0, 0, -995));
    return caption;
}

void mbPeakburstCaption::initialize(bool isPlayer) {
    m_isPlayer = isPlayer;
    m_Cushion = GameObject::Create(System::String(u"dummy"));
    m_Cushion->transform()->SetParent(transform(), false);
    m_Cushion->transform()->set_localPosition(Vector3(0, 0, 0));
    m_Cushion->transform()->set_localScale(Vector3(1, 1, 1));
    m_Back = AtlasSprite(isPlayer ? "caption_peakburst_line" : "caption_peakburst_line_e", m_Cushion,
                         Vector3(0, 0, 0));
    m_ContentName = isPlayer ? "caption_peakburst_text" : "caption_peakburst_text_e";
    const Ref<Tovrin1::Common::cChaseDuelAtlas> atlas = Tovrin1::Common::cChaseDuelAtlas::instance();
    const Ref<Tovrin1::Sys::cAtlasInfo> info = atlas != nullptr ? atlas->GetInfo(m_ContentName) : nullptr;
    m_ContentLength = info != nullptr ? float(info->texWid) : 0.0f;
    const float start = m_ContentLength * 0.5f + SLIDE_IN;
    m_FromLeftContent = AtlasSprite(m_ContentName, m_Cushion, Vector3(-start, TEXT_OFFSET_Y, -1));
    m_FromRightContent = AtlasSprite(m_ContentName, m_Cushion, Vector3(start, TEXT_OFFSET_Y, -2));
    // The plane crosses into the duel beside the banner, among the residents (which keep its world pose), and goes
    // with it (OnDestroy). Under the banner it took the banner's own z and layout scale: 1987 in front of the 2D
    // camera, past its far plane, so the darkening never showed.
    m_Fade = MakeRef<Tovrin1::Sys::cFade3D>(-992.0f);
    Tovrin1::Sys::cGUIRoot::AddResident(m_Fade->obj());
}

void mbPeakburstCaption::open() {
    m_Phase = ePhase::Opening;
    m_Time = 0;
    m_EndTime = 0.4f;
    if (m_Fade != nullptr)
        m_Fade->fadeStart(TavroEngine::Color(0, 0, 0, 1), 1.0f, 0.25f);
}

void mbPeakburstCaption::close() {
    m_Phase = ePhase::Flashing;
    m_Time = 0;
    m_EndTime = 0.55f;
    m_ExpandTime = 0.25f;
    if (m_Fade != nullptr)
        m_Fade->fadeStart(TavroEngine::Color(0, 0, 0, 1), 0.0f, 0.125f);
}

void mbPeakburstCaption::LateUpdate() {
    if (m_Fade != nullptr)
        m_Fade->Update();
    // The flashing and the fold run on real time, as the bursts they spawn do: the duel's first guard prompt slows
    // the game to an eighth as the banner closes, and on game time the banner stayed over the prompt's rings and its
    // "TAP" cue for the whole prompt. The banner cannot be paused (the duel keeps the pause off while it exists).
    const bool closing = m_Phase == ePhase::Flashing || m_Phase == ePhase::Closing;
    const float dt = closing ? mb2dExpand::RealFrameTime() : TavroEngine::Time::deltaTime();
    m_Time += dt;
    switch (m_Phase) {
    case ePhase::Opening: {
        float t = 1.0f;
        if (m_Time < m_EndTime) {
            t = m_Time / m_EndTime;
        } else {
            m_Phase = ePhase::Wait;
            m_Time = 0;
        }
        if (m_Back != nullptr)
            m_Back->transform()->set_localScale(Vector3(1.05f, t, 1));
        const float travel = (1 - t) * (m_ContentLength * 0.5f + SLIDE_IN);
        Place(m_FromLeftContent, Vector3(-travel, TEXT_OFFSET_Y, -1));
        Place(m_FromRightContent, Vector3(travel, TEXT_OFFSET_Y, -2));
        break;
    }
    case ePhase::Flashing:
        m_ExpandTime -= dt;
        if (m_ExpandTime <= 0) {
            m_ExpandTime += 0.175f;
            const Obj<GameObject> burst = GameObject::Create(System::String(u"burst"));
            burst->transform()->SetParent(transform(), false);
            burst->transform()->set_position(Vector3(0, 0, -1000));
            burst->transform()->set_localScale(Vector3(1, 1, 1));
            const Obj<mb2dExpand> expand = burst->AddComponent<mb2dExpand>();
            expand->createAtlas(m_ContentName, Vector3(0, 0, 0));
            expand->start();
            ++m_Bursts;
        }
        if (m_Time >= m_EndTime) {
            m_Phase = ePhase::Closing;
            m_Time = 0;
            m_EndTime = 0.25f;
        }
        break;
    case ePhase::Closing:
        if (m_Time < m_EndTime) {
            m_Cushion->transform()->set_localScale(Vector3(1.05f, 1 - m_Time / m_EndTime, 1));
        } else {
            if (m_Fade != nullptr)
                m_Fade->Destroy();
            m_Fade = nullptr;
            TavroEngine::Object::Destroy(gameObject());
        }
        break;
    default:
        break;
    }
}

void mbPeakburstCaption::OnDestroy() {
    if (m_Fade != nullptr)
        m_Fade->Destroy();
    m_Fade = nullptr;
}

} // namespace Tovrin1::Duel
