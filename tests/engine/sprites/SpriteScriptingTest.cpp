/*
 * Drives a native sprite through its script wrapper and checks that both sides agree on
 * rectangles, border, UVs, texture and the sprite a renderer holds. Native fields are written
 * directly and read back through the wrapper; the renderer's setter is then checked in the other
 * direction. The test is one sequence over shared objects, so order matters: the script host and
 * assembly list come first, and the sprite is destroyed near the end to leave a wrapper without a
 * live object.
 */
#include "engine/sprites/api/SpriteScripting.h"

#include <gtest/gtest.h>

#include "engine/render/api/TextureApi.h"
#include "engine/script/CommonScriptingClasses.h"
#include "engine/script/InternalCalls.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/ScriptingObjectWrapper.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteRenderer.h"
#include "engine/core/object/gameobject/AddComponent.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "platform/runtime/Exception.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptHostTestSetup.h"

namespace {

// Runs during static initialisation, ahead of the tests; the bool only carries the call.
const bool s_ScriptHostStarts = StartScriptHostForTestProgram();

TEST(SpriteScripting, TextureRectOfTightlyPackedSpritesRaises) {
    EnsureScriptHostStarted();
    auto* scripts = static_cast<ScriptRuntimeManager*>(
        Object::Produce(ScriptRuntimeManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    scripts->SetAssemblyNames({"TavroEngine.dll"});
    {
        LogCapture quiet;
        scripts->AwakeFromLoad(kDefaultAwakeFromLoad);
    }
    auto* sprite =
        static_cast<Sprite*>(Object::Produce(Sprite::kClassID, 0, kMemDefault, ObjectCreationMode::CreateDefault));
    sprite->Reset();
    sprite->m_Border = Vector4f(1, 2, 3, 4);
    sprite->GetRenderData().textureRect = Rectf(5, 6, 7, 8);
    auto* wrapper = dynamic_cast<TavroEngine::Sprite*>(GetScriptingWrapper(sprite));
    ASSERT_NE(wrapper, nullptr);
    // Bit 0 alone makes the two rectangle getters throw; 3, which has bit 1 set as well, still
    // returns the width 7, as 0 does. The value 1 comes last, so the border, size and UV checks
    // after the loop run on a sprite whose texture rectangle is refused, and must still answer.
    for (uint32_t settings : {0u, 3u, 1u}) {
        SCOPED_TRACE(settings);
        sprite->GetRenderData().settingsRaw = settings;
        if (settings == 1u) {
            EXPECT_THROW(wrapper->textureRect(), System::Exception);
            EXPECT_THROW(wrapper->textureRectOffset(), System::Exception);
        } else {
            EXPECT_FLOAT_EQ(wrapper->textureRect().width(), 7.0f);
        }
    }
    EXPECT_FLOAT_EQ(wrapper->border().z, 3.0f);
    // Left plus right border: 1 + 3 = 4.
    EXPECT_FLOAT_EQ(TavroEngine::Sprites::DataUtility::GetMinSize(Obj<TavroEngine::Sprite>(wrapper)).x, 4.0f);
    // No texture is assigned yet, so the outer UVs are the full (0, 0, 1, 1).
    EXPECT_FLOAT_EQ(TavroEngine::Sprites::DataUtility::GetOuterUV(Obj<TavroEngine::Sprite>(wrapper)).z, 1.0f);
    EXPECT_FLOAT_EQ(wrapper->pixelsPerUnit(), 100.0f);
    // The texture comes typed: the script Texture2D of the sprite's texture, null without one.
    EXPECT_FALSE(wrapper->texture());
    auto* texture = static_cast<::Texture2D*>(
        Object::Produce(::Texture2D::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
    sprite->GetRenderData().texture = texture;
    const Obj<TavroEngine::Texture2D> typed = wrapper->texture();
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->GetInstanceID(), texture->GetInstanceID());
    // Cleared first so the sprite is not left pointing at a destroyed texture.
    sprite->GetRenderData().texture = nullptr;
    DestroySingleObject(texture);

    // The script sprite renderer sets the native renderer's sprite; null clears it.
    GameObject* gameObject = CreateGameObject("Sprite", {"Transform", "SpriteRenderer"});
    auto* native = gameObject->QueryComponent<::SpriteRenderer>();
    auto* renderer = dynamic_cast<TavroEngine::SpriteRenderer*>(GetScriptingWrapper(native));
    ASSERT_NE(renderer, nullptr);
    renderer->set_sprite(Obj<TavroEngine::Sprite>(wrapper));
    EXPECT_EQ(native->GetSprite().GetInstanceID(), sprite->GetInstanceID());
    renderer->set_sprite(Obj<TavroEngine::Sprite>());
    EXPECT_EQ(native->GetSprite().GetInstanceID(), 0);
    // A wrapper whose sprite is not alive at the moment still names it by its instance ID (the script runtime hands
    // the binding the wrapper itself).
    const Ref<TavroEngine::Object> held(wrapper);
    // Taken now because the native pointer dangles after the next line.
    const int32_t spriteID = sprite->GetInstanceID();
    DestroySingleObject(sprite);
    // The instance method is called through a plain function pointer, so the renderer is passed as
    // the first argument.
    auto setSprite = reinterpret_cast<void (*)(TavroEngine::SpriteRenderer*, TavroEngine::Sprite*)>(
        ResolveInternalCall("TavroEngine.SpriteRenderer::SetSprite_INTERNAL(TavroEngine.Sprite)"));
    ASSERT_NE(setSprite, nullptr);
    setSprite(renderer, wrapper);
    EXPECT_EQ(native->GetSprite().GetInstanceID(), spriteID);
    setSprite(renderer, nullptr);
    EXPECT_EQ(native->GetSprite().GetInstanceID(), 0);
    DestroyObjectImmediate(gameObject);
    DestroySingleObject(scripts);
    FillCommonScriptingClasses(false);
}

} // namespace
