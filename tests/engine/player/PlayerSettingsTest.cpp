/*
 * Checks the player settings as a serialized object and as the source of values other code asks
 * for: color space, allowed orientations, the default cursor and the absolute URL. Most
 * serialization tests write a settings object to a memory buffer and read it into a fresh one. The
 * query tests put the settings into the manager context, because free functions such as
 * GetActiveColorSpace find them there. Context, graphics hooks and cursor record are process-wide,
 * so TearDown resets all three before it destroys the objects.
 */
#include "engine/player/PlayerSettings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/bundles/CachingManager.h"
#include "engine/bundles/WebStreamFormat.h"
#include "engine/core/gfx/GraphicsSettingsHooks.h"
#include "engine/core/memory/MemoryLabels.h"
#include "engine/core/utility/DynamicArray.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/core/object/base/TextAsset.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/serialize/FieldRenameRegistry.h"
#include "engine/serialize/TransferUtility.h"
#include "engine/serialize/TypeTree.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TypeTreeRows.h"

namespace {

// Each object a test makes goes into one list and is destroyed at the end. The settings start
// outside the manager context, so a test can check the answer without settings first.
class PlayerSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        settings = Make();
        ASSERT_NE(settings, nullptr);
    }
    void TearDown() override {
        // Cleared before the objects are destroyed, so the context does not keep a pointer to a
        // deleted manager.
        SetManagerPtrInContext(kPlayerSettingsManagerSlot, nullptr);
        SetGraphicsSettingsHooks(GraphicsSettingsHooks());
        ReleaseDefaultCursor();
        for (Object* object : made)
            DestroySingleObject(object);
    }
    // Neither resets nor awakens the object and does not register it in the context; a test does
    // those steps itself where it needs them.
    template <class T = PlayerSettings> T* Make() {
        T* object = static_cast<T*>(Object::Produce(T::kClassID, 0, kMemManager, ObjectCreationMode::CreateDefault));
        made.push_back(object);
        return object;
    }
    // Writes `source`, reads the bytes into a fresh manager and runs the load checks on it.
    PlayerSettings* RoundTrip(PlayerSettings& source) {
        DynamicArray<uint8_t> buffer(kMemTempAlloc);
        // EXPECT rather than ASSERT, because gtest's fatal assertions can only be used in
        // functions that return void.
        EXPECT_TRUE(WriteObjectToBuffer(source, buffer, 0));
        PlayerSettings* target = Make();
        EXPECT_TRUE(ReadObjectFromBuffer(*target, buffer, 0));
        // Out-of-range values are checked after the read. The legacy value test leaves this call
        // out, so the conversions it sees belong to the read itself.
        target->CheckConsistency();
        return target;
    }
    PlayerSettings* settings = nullptr;
    std::vector<Object*> made;
};

// At namespace scope, so the hook's lambda can read it without a capture and a test can switch the
// answer without installing the hooks again.
bool s_HasSRGB = false;

TEST_F(PlayerSettingsTest, WritesAndReadsEveryField) {
    settings->productName = "Game";
    settings->companyName = "Studio";
    settings->iPhoneBundleIdentifier = "com.studio.game";
    settings->cursorHotspot = Vector2f(3.0f, 4.5f);
    settings->accelerometerFrequency = 30;
    settings->defaultScreenWidthWeb = 1280;
    settings->gpuSkinning = true;
    // Has its top bit set, so the value would not survive being handled as a signed number and
    // compared as unsigned.
    settings->xboxSpeechDB = 0xdeadbeefu;
    // The last field of the record. Fields are read in sequence, so a wrong size further up is
    // likely to show here.
    settings->metroEnableLowLatencyPresentationAPI = true;
    settings->m_SupportedAspectRatios.ratio16x10 = false;
    settings->allowedAutorotateToLandscapeLeft = false;
    PlayerSettings* read = RoundTrip(*settings);
    EXPECT_EQ(read->productName, "Game");
    EXPECT_EQ(read->companyName, "Studio");
    EXPECT_EQ(read->iPhoneBundleIdentifier, "com.studio.game");
    EXPECT_EQ(read->cursorHotspot.x, 3.0f);
    EXPECT_EQ(read->cursorHotspot.y, 4.5f);
    EXPECT_EQ(read->accelerometerFrequency, 30);
    EXPECT_EQ(read->defaultScreenWidthWeb, 1280);
    EXPECT_TRUE(read->gpuSkinning);
    EXPECT_EQ(read->xboxSpeechDB, 0xdeadbeefu);
    EXPECT_TRUE(read->metroEnableLowLatencyPresentationAPI);
    EXPECT_FALSE(read->m_SupportedAspectRatios.ratio16x10);
    // Not set by the test: clearing one ratio must leave its neighbours in the same struct alone.
    EXPECT_TRUE(read->m_SupportedAspectRatios.others);
    EXPECT_FALSE(read->allowedAutorotateToLandscapeLeft);
}

TEST_F(PlayerSettingsTest, LegacyValuesAreConvertedOnRead) {
    struct Case {
        int32_t storedGraphics, readGraphics, storedResolution, readResolution;
    };
    // For graphics, 9000 becomes 4 while 3, -1 and 4 pass unchanged. For resolution, 1 becomes 6
    // and 2 becomes 0, while 6 and 0 stay. The two columns are converted independently; a row
    // merely tests one of each.
    const Case cases[] = {{9000, 4, 1, 6}, {3, 3, 2, 0}, {-1, -1, 6, 6}, {4, 4, 0, 0}};
    for (const Case& c : cases) {
        // Written past the conversion so the stored record holds the old value.
        PlayerSettings* source = Make();
        source->targetIOSGraphics = c.storedGraphics;
        source->targetResolution = c.storedResolution;
        DynamicArray<uint8_t> buffer(kMemTempAlloc);
        ASSERT_TRUE(WriteObjectToBuffer(*source, buffer, 0));
        PlayerSettings* read = Make();
        // Read directly instead of through RoundTrip, so a pass cannot be owed to
        // CheckConsistency.
        ASSERT_TRUE(ReadObjectFromBuffer(*read, buffer, 0));
        EXPECT_EQ(read->targetIOSGraphics, c.readGraphics) << c.storedGraphics;
        EXPECT_EQ(read->targetResolution, c.readResolution) << c.storedResolution;
    }
}

TEST_F(PlayerSettingsTest, RenderingPathAndColorSpaceAreClampedAfterLoad) {
    struct Case {
        int32_t path, space, readPath, readSpace;
    };
    // The path is held to 0 to 2 and the color space to 0 to 1, so a stored pair of 5 and 5 comes
    // back as 2 and 1, and -3 comes back as 0 in both. The nearest bound is taken, not a default.
    const Case cases[] = {{5, 5, 2, 1}, {-3, -3, 0, 0}, {1, 1, 1, 1}, {0, 0, 0, 0}};
    for (const Case& c : cases) {
        // The source object is not checked before writing, so the raw value reaches the buffer and
        // the clamping happens on the reading side.
        settings->m_RenderingPath = c.path;
        settings->m_ActiveColorSpace = c.space;
        PlayerSettings* read = RoundTrip(*settings);
        EXPECT_EQ(read->m_RenderingPath, c.readPath);
        EXPECT_EQ(read->m_ActiveColorSpace, c.readSpace);
    }
}

TEST_F(PlayerSettingsTest, ActiveColorSpaceNeedsSRGBSupport) {
    // -1 tells "no settings" apart from the real color spaces 0 and 1.
    EXPECT_EQ(GetActiveColorSpace(), -1) << "no player settings in the context";
    settings->m_ActiveColorSpace = 1;
    SetManagerPtrInContext(kPlayerSettingsManagerSlot, settings);

    GraphicsSettingsHooks hooks;
    hooks.hasSRGBSupport = [] { return s_HasSRGB; };
    SetGraphicsSettingsHooks(hooks);
    s_HasSRGB = false;
    // Without sRGB support the active space falls back to 0, but the stored wish stays 1, so it
    // takes effect as soon as support is reported.
    EXPECT_EQ(GetActiveColorSpace(), 0);
    EXPECT_EQ(settings->GetDesiredColorSpace(), 1);
    s_HasSRGB = true;
    EXPECT_EQ(GetActiveColorSpace(), 1);
    EXPECT_EQ(GetPlayerSettings(), settings);
}

TEST_F(PlayerSettingsTest, OrientationQueries) {
    // The query's numbers follow this order: 0 portrait, 1 upside down, 2 landscape right, 3
    // landscape left. The alternating values make a swap of two neighbours fail.
    settings->allowedAutorotateToPortrait = true;
    settings->allowedAutorotateToPortraitUpsideDown = false;
    settings->allowedAutorotateToLandscapeRight = true;
    settings->allowedAutorotateToLandscapeLeft = false;
    EXPECT_TRUE(settings->IsOrientationAllowed(0));
    EXPECT_FALSE(settings->IsOrientationAllowed(1));
    EXPECT_TRUE(settings->IsOrientationAllowed(2));
    EXPECT_FALSE(settings->IsOrientationAllowed(3));
    for (int32_t orientation : {4, -1}) {
        // A new capture for each value, so the message logged for 4 cannot satisfy the check for
        // -1.
        LogCapture log;
        EXPECT_FALSE(settings->IsOrientationAllowed(orientation));
        EXPECT_TRUE(log.Contains("orientation out of range"));
    }
}

// A download cache that asks for the application's absolute URL reads the settings' m_AbsoluteURL.
TEST_F(PlayerSettingsTest, TheDownloadCacheNamesEntriesWithTheAbsoluteURL) {
    Cache cache;
    cache.SetAppendAbsoluteURL(true);
    const auto sha1 = [](const std::string& text) { return Sha1HexDigest(text.data(), text.size()); };
    // The hashed text is the last part of the URL's path, then "@" and the version. The option is
    // already on here, but without settings there is nothing to insert.
    EXPECT_EQ(cache.URLToFolderName("http://h/b.tavro3d", 2), sha1("b.tavro3d@2")) << "no settings";
    SetManagerPtrInContext(kPlayerSettingsManagerSlot, settings);
    settings->m_AbsoluteURL = "http://site/game.html";
    // With settings present, the absolute URL goes between the file name and "@2", so the same
    // file gets a different folder for each site.
    EXPECT_EQ(cache.URLToFolderName("http://h/b.tavro3d", 2), sha1("b.tavro3dhttp://site/game.html@2"));
    // The settings still hold the URL; the option alone decides whether it becomes part of the
    // name.
    cache.SetAppendAbsoluteURL(false);
    EXPECT_EQ(cache.URLToFolderName("http://h/b.tavro3d", 2), sha1("b.tavro3d@2"));
}

TEST_F(PlayerSettingsTest, DefaultCursorIsInstalledOnLoadWithAGraphicsDevice) {
    GraphicsSettingsHooks hooks;
    hooks.hasGraphicsDevice = [] { return true; };
    SetGraphicsSettingsHooks(hooks);

    // A null reference installs nothing, but the hand-over creates the record.
    settings->AwakeFromLoad(kDidLoadFromDisk);
    // The record exists from the first hand-over on, so a null record means that no hand-over took
    // place. The checks below depend on that.
    ASSERT_NE(GetCursorRecord(), nullptr);
    EXPECT_EQ(GetCursorRecord()->defaultCursor.textureInstanceID, 0);
    EXPECT_FALSE(GetCursorRecord()->changed);
    // Removes the record, so the next check sees only what its own load creates.
    ReleaseDefaultCursor();

    // The reference is a texture's: another object under its instance ID is no cursor.
    Object* text = Make<TextAsset>();
    settings->defaultCursor = PPtr<Texture2D>::FromInstanceID(text->GetInstanceID());
    settings->AwakeFromLoad(kDidLoadFromDisk);
    ASSERT_NE(GetCursorRecord(), nullptr);
    EXPECT_EQ(GetCursorRecord()->defaultCursor.textureInstanceID, 0);
    ReleaseDefaultCursor();

    Texture2D* texture = Make<Texture2D>();
    settings->defaultCursor = PPtr<Texture2D>(texture);
    settings->cursorHotspot = Vector2f(7.0f, 9.0f);
    // The texture is valid and a device is present, so the load mode is the only reason that
    // nothing is installed.
    settings->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(GetCursorRecord(), nullptr) << "only loads install the cursor";

    settings->AwakeFromLoad(kDidLoadThreaded);
    ASSERT_NE(GetCursorRecord(), nullptr);
    EXPECT_EQ(GetCursorRecord()->defaultCursor.textureInstanceID, texture->GetInstanceID());
    EXPECT_EQ(GetCursorRecord()->defaultCursor.hotspotX, 7.0f);
    EXPECT_EQ(GetCursorRecord()->defaultCursor.hotspotY, 9.0f);
    EXPECT_EQ(GetCursorRecord()->current.textureInstanceID, texture->GetInstanceID());

    ReleaseDefaultCursor();
    // The default hooks report no graphics device. The same settings and texture as before now
    // leave no record, even on a load from disk.
    SetGraphicsSettingsHooks(GraphicsSettingsHooks());
    settings->AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_EQ(GetCursorRecord(), nullptr) << "no graphics device";
}

// The class's post-initialise step hands the cursor over whenever the settings exist, with or without a texture.
TEST_F(PlayerSettingsTest, PostInitializeHandsTheCursorOver) {
    PlayerSettings::PostInitializeClass();
    EXPECT_EQ(GetCursorRecord(), nullptr) << "no settings in the context";
    SetManagerPtrInContext(kPlayerSettingsManagerSlot, settings);
    // No graphics hooks are set in this test, so unlike AwakeFromLoad this step does not depend on
    // a reported device.
    PlayerSettings::PostInitializeClass();
    ASSERT_NE(GetCursorRecord(), nullptr);
    // Handing over an empty cursor to a new record is not a change; the real texture below sets
    // the flag.
    EXPECT_FALSE(GetCursorRecord()->changed);

    Texture2D* texture = Make<Texture2D>();
    settings->defaultCursor = PPtr<Texture2D>(texture);
    // The record from the call before is still there, so this call updates it rather than creating
    // one.
    PlayerSettings::PostInitializeClass();
    EXPECT_EQ(GetCursorRecord()->current.textureInstanceID, texture->GetInstanceID());
    EXPECT_TRUE(GetCursorRecord()->changed);
}

TEST_F(PlayerSettingsTest, FormerWebScreenFieldNamesAreRegistered) {
    const std::vector<const char*> width = GetFormerFieldNames("PlayerSettings", "defaultScreenWidthWeb");
    const std::vector<const char*> height = GetFormerFieldNames("PlayerSettings", "defaultScreenHeightWeb");
    // Asserted, because the first element is read below.
    ASSERT_EQ(width.size(), 1u);
    ASSERT_EQ(height.size(), 1u);
    // Compares the text; the registry's pointers need not equal these literals.
    EXPECT_STREQ(width[0], "defaultWebScreenWidth");
    EXPECT_STREQ(height[0], "defaultWebScreenHeight");
}

TEST_F(PlayerSettingsTest, TypeTreeNamesEveryFieldInOrder) {
    TypeTree tree;
    BuildTypeTreeOfObject(*settings, tree, 0);
    // A row holds depth, name, type, byte size and flags. Size -1 marks data of variable length,
    // such as strings and therefore the root, while fixed structs add up their members:
    // AspectRatios is 5 for five bools, and PPtr is 8 for two ints. The order is part of the
    // check, so a field that is added, moved or renamed in the transfer needs the same change
    // here.
    ExpectTypeTreeRows(tree, {
        {0, "Base", "PlayerSettings", -1, 0x8000},
        {1, "AndroidProfiler", "bool", 1, 0x4000},
        {1, "defaultScreenOrientation", "int", 4, 0x0},
        {1, "targetDevice", "int", 4, 0x0},
        {1, "targetGlesGraphics", "int", 4, 0x0},
        {1, "targetIOSGraphics", "int", 4, 0x0},
        {1, "targetResolution", "int", 4, 0x0},
        {1, "accelerometerFrequency", "int", 4, 0x4000},
        {1, "companyName", "string", -1, 0x8000},
        {2, "Array", "Array", -1, 0x4001},
        {3, "size", "int", 4, 0x1},
        {3, "data", "char", 1, 0x1},
        {1, "productName", "string", -1, 0x8000},
        {2, "Array", "Array", -1, 0x4001},
        {3, "size", "int", 4, 0x1},
        {3, "data", "char", 1, 0x1},
        {1, "defaultCursor", "PPtr<Texture2D>", 8, 0x0},
        {2, "m_FileID", "int", 4, 0x1},
        {2, "m_PathID", "int", 4, 0x1},
        {1, "cursorHotspot", "Vector2f", 8, 0x0},
        {2, "x", "float", 4, 0x0},
        {2, "y", "float", 4, 0x0},
        {1, "defaultScreenWidth", "int", 4, 0x0},
        {1, "defaultScreenHeight", "int", 4, 0x0},
        {1, "defaultScreenWidthWeb", "int", 4, 0x0},
        {1, "defaultScreenHeightWeb", "int", 4, 0x0},
        {1, "m_RenderingPath", "int", 4, 0x0},
        {1, "m_MobileRenderingPath", "int", 4, 0x0},
        {1, "m_ActiveColorSpace", "int", 4, 0x0},
        {1, "m_MTRendering", "bool", 1, 0x0},
        {1, "m_MobileMTRendering", "bool", 1, 0x0},
        {1, "m_UseDX11", "bool", 1, 0x0},
        {1, "m_Stereoscopic3D", "bool", 1, 0x4000},
        {1, "iosShowActivityIndicatorOnLoading", "int", 4, 0x0},
        {1, "androidShowActivityIndicatorOnLoading", "int", 4, 0x0},
        {1, "displayResolutionDialog", "int", 4, 0x0},
        {1, "allowedAutorotateToPortrait", "bool", 1, 0x0},
        {1, "allowedAutorotateToPortraitUpsideDown", "bool", 1, 0x0},
        {1, "allowedAutorotateToLandscapeRight", "bool", 1, 0x0},
        {1, "allowedAutorotateToLandscapeLeft", "bool", 1, 0x0},
        {1, "useOSAutorotation", "bool", 1, 0x0},
        {1, "use32BitDisplayBuffer", "bool", 1, 0x0},
        {1, "use24BitDepthBuffer", "bool", 1, 0x4000},
        {1, "defaultIsFullScreen", "bool", 1, 0x0},
        {1, "defaultIsNativeResolution", "bool", 1, 0x0},
        {1, "runInBackground", "bool", 1, 0x0},
        {1, "captureSingleScreen", "bool", 1, 0x0},
        {1, "Override IPod Music", "bool", 1, 0x0},
        {1, "Prepare IOS For Recording", "bool", 1, 0x0},
        {1, "enableHWStatistics", "bool", 1, 0x0},
        {1, "usePlayerLog", "bool", 1, 0x0},
        {1, "stripPhysics", "bool", 1, 0x0},
        {1, "forceSingleInstance", "bool", 1, 0x0},
        {1, "resizableWindow", "bool", 1, 0x0},
        {1, "gpuSkinning", "bool", 1, 0x0},
        {1, "xboxPIXTextureCapture", "bool", 1, 0x0},
        {1, "xboxEnableAvatar", "bool", 1, 0x0},
        {1, "xboxEnableKinect", "bool", 1, 0x0},
        {1, "xboxEnableKinectAutoTracking", "bool", 1, 0x0},
        {1, "xboxEnableFitness", "bool", 1, 0x0},
        {1, "visibleInBackground", "bool", 1, 0x4000},
        {1, "macFullscreenMode", "int", 4, 0x0},
        {1, "d3d9FullscreenMode", "int", 4, 0x0},
        {1, "d3d11ForceExclusiveMode", "bool", 1, 0x4000},
        {1, "xboxSpeechDB", "unsigned int", 4, 0x0},
        {1, "xboxEnableHeadOrientation", "bool", 1, 0x0},
        {1, "xboxEnableGuest", "bool", 1, 0x4000},
        {1, "videoMemoryForVertexBuffers", "int", 4, 0x0},
        {1, "m_SupportedAspectRatios", "AspectRatios", 5, 0x8000},
        {2, "4:3", "bool", 1, 0x0},
        {2, "5:4", "bool", 1, 0x0},
        {2, "16:10", "bool", 1, 0x0},
        {2, "16:9", "bool", 1, 0x0},
        {2, "Others", "bool", 1, 0x4000},
        {1, "iPhoneBundleIdentifier", "string", -1, 0x8000},
        {2, "Array", "Array", -1, 0x4001},
        {3, "size", "int", 4, 0x1},
        {3, "data", "char", 1, 0x1},
        {1, "metroEnableIndependentInputSource", "bool", 1, 0x0},
        {1, "metroEnableLowLatencyPresentationAPI", "bool", 1, 0x4000},
    });
}

} // namespace
