/*
 * Builds a chest from a closed sprite, an open sprite and a count label on one game object, then
 * animates it with coroutines that advance by Time::deltaTime. createObject stores the number and
 * the sprites before it calls setup, which makes the label; coroutineMain pops the box in, and
 * coroutineSecond swaps the sprites, fades the box and raises m_End. A second behaviour plays the
 * animation found on its own object and raises an m_End of its own. Neither removes its object
 * when it ends: that takes a call to destory.
 */
#include "game/roulette/mbRouletteRareDrop.h"

#include "game/gui3d/common/cCommonString.h"

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/duel/cAssist.h"
#include "game/roulette/RouletteAtlas.h"
#include "game/roulette/RouletteSteps.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cstdio>

namespace Tovrin1::Duel {

using TavroEngine::Time;
using TavroEngine::Vector3;

TAVRO_REGISTER_SCRIPT_CLASS(mbRouletteRareDrop, "Tovrin1.Duel", "Tovrin1.dll") {}

Obj<mbRouletteRareDrop> mbRouletteRareDrop::createObject(int32_t number, const Obj<TavroEngine::GameObject>& parent) {
    const Obj<TavroEngine::GameObject> obj = TavroEngine::GameObject::Create(System::String(u"mbRouletteRareDrop"));
    Obj<mbRouletteRareDrop> box = obj->AddComponent<mbRouletteRareDrop>();
    box->m_Number = number;
    {
        box->m_CloseBox = Tovrin1::Duel::RouletteSprites::sprite("ic_raredrop1", Tovrin1::Sys::eOriginIs::CENTER);
        box->m_OpenBox = Tovrin1::Duel::RouletteSprites::sprite("ic_raredrop1b", Tovrin1::Sys::eOriginIs::CENTER);
        for (const auto& part : {box->m_CloseBox, box->m_OpenBox})
            if (part != nullptr)
                part->transform()->set_parent(obj->transform());
        if (box->m_OpenBox != nullptr)
            box->m_OpenBox->SetActive(false);
    }
    // setup builds the label from m_Number, so the number has to be stored before this call.
    box->setup();
    if (parent != nullptr) {
        obj->transform()->set_parent(parent->transform());
        obj->transform()->set_localScale(Vector3(1, 1, 1));
    }
    return box;
}

// The two digits are a minimum width, not a limit: 3 gives "x03" and 120 gives "x120". The longest
// int32_t with its sign still fits in the 16 bytes.
std::string mbRouletteRareDrop::countText(int32_t number) {
    char text[16];
    std::snprintf(text, sizeof text, "x%02d", number);
    return text;
}

void mbRouletteRareDrop::setup() {
    m_Label = countText(m_Number);
    m_StartPoint = Vector3(-292.8f, 274.8f, -900.0f);
    // The count beside the box in the common font, from its left edge.
    const Ref<Tovrin1::Common::cCommonString> gen =
        MakeRef<Tovrin1::Common::cCommonString>(Tovrin1::Common::eFont::NRODIN1);
    const Obj<TavroEngine::GameObject> label =
        gen->generateObj(System::String::FromUTF8(m_Label), Sys::eOriginIs::LEFT_MIDDLE);
    if (label != nullptr) {
        label->transform()->SetParent(transform(), false);
        label->transform()->set_localPosition(Vector3(16, -28, -5));
        label->transform()->set_localScale(Vector3(1, 1, 1));
    }
}

IEnumerator mbRouletteRareDrop::coroutineMain() {
    const Obj<TavroEngine::Transform> t = transform();
    t->set_localPosition(m_StartPoint);
    // The height grows to 1.5, then settles to 1.
    for (float time = 0; time < 0.15f; time += Time::deltaTime()) {
        // Linear growth from a flat box: 0.075 s in, the height is 1.5 * 0.5 = 0.75.
        t->set_localScale(Vector3(1, 1.5f * time / 0.15f, 1));
        co_yield nullptr;
    }
    // The loop leaves as soon as time reaches 0.15, so the exact peak is set here before the
    // settling starts.
    t->set_localScale(Vector3(1, 1.5f, 1));
    for (float time = 0; time < 0.1f; time += Time::deltaTime()) {
        const float r = time / 0.1f;
        // Blends from 1.5 down to 1: halfway, r = 0.5 gives 0.5 + 0.5 * 1.5 = 1.25.
        t->set_localScale(Vector3(1, r + (1 - r) * 1.5f, 1));
        co_yield nullptr;
    }
    t->set_localScale(Vector3(1, 1, 1));
}

IEnumerator mbRouletteRareDrop::coroutineSecond() {
    if (m_CloseBox != nullptr)
        m_CloseBox->SetActive(false);
    if (m_OpenBox != nullptr)
        m_OpenBox->SetActive(true);
    ROULETTE_RUN(RouletteWait(1.5f));
    for (float time = 0; time < 0.5f; time += Time::deltaTime()) {
        m_Alpha = 1 - time / 0.5f;
        cAssist::changeColor(gameObject(), TavroEngine::Color(1, 1, 1, m_Alpha));
        co_yield nullptr;
    }
    m_Alpha = 0;
    cAssist::changeColor(gameObject(), TavroEngine::Color(1, 1, 1, 0));
    // Raised last, so isEnd() turns true only after the box has been given alpha 0.
    m_End = true;
}

// Moves in a straight line in world space, unlike coroutineMain, which sets a local position. With
// a time of 0 or less the loop is skipped, so nothing is divided by zero and the box goes straight
// to the end.
IEnumerator mbRouletteRareDrop::move(Vector3 start, Vector3 end, float time) {
    for (float t = 0; t < time; t += Time::deltaTime()) {
        transform()->set_position(start * (1 - t / time) + end * (t / time));
        co_yield nullptr;
    }
    transform()->set_position(end);
}

} // namespace Tovrin1::Duel

#include "engine/animation/api/AnimationApi.h"

namespace Tovrin1::Duel {

TAVRO_REGISTER_SCRIPT_CLASS(mbRouletteRareDropFlash, "Tovrin1.Duel", "Tovrin1.dll") {}

void mbRouletteRareDrop::destory() {
    TavroEngine::Object::Destroy(gameObject());
}

void mbRouletteRareDropFlash::destory() {
    TavroEngine::Object::Destroy(gameObject());
}

void mbRouletteRareDropFlash::start() {
    // The set may keep its flash hidden until it is played.
    gameObject()->SetActive(true);
    StartCoroutine(coroutineMain());
}

IEnumerator mbRouletteRareDropFlash::coroutineMain() {
    const Obj<TavroEngine::Animation> animation = GetComponent<TavroEngine::Animation>();
    if (animation == nullptr) {
        m_End = true;
        co_yield nullptr;
        co_return;
    }
    // An animation that is already running is left to go on instead of being started again. m_End
    // then waits for isPlaying() to turn false, so the clip has to be one that ends.
    if (!animation->isPlaying())
        animation->Play();
    while (animation->isPlaying())
        co_yield nullptr;
    m_End = true;
    co_yield nullptr;
}

} // namespace Tovrin1::Duel
