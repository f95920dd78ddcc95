/*
 * Builds and draws the pages of a debug menu. CreateDump maps a menu number to a new page; the
 * snapshot pages read engine values into string rows in their constructors, and OnGUI draws those
 * rows, so a value stays as it was when the page was made. On the two tool pages a press changes
 * the stored preferences or the player's in-memory wealth at once. They draw between changeSkin
 * and returnSkin, and each way out of a pass has to go through returnSkin because the skin is
 * shared.
 */
#include "game/debug/cDumpSettings.h"

#include "engine/audio/api/Audio.h"
#include "engine/core/utility/PlayerPrefs.h"
#include "engine/gui/api/GUI.h"
#include "engine/gui/api/GUILayout.h"
#include "engine/gui/api/GUISkin.h"
#include "engine/gui/api/GUIStyleScripting.h"
#include "engine/render/api/DeviceApi.h"
#include "engine/render/api/GraphicsApi.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/api/Application.h"
#include "engine/script/api/Caching.h"
#include "engine/script/api/Input.h"
#include "engine/script/api/RenderSettings.h"
#include "game/data/util/Logger.h"
#include "game/model/cPlayerWealth.h"
#include "game/sys/cLayout.h"
#include "platform/runtime/Number.h"

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <system_error>

namespace Tovrin1_Debug {

using TavroEngine::GUI;
using TavroEngine::GUILayout;
using TavroEngine::Rect;

namespace {
System::String Utf16Text(const std::string& s) {
    return System::String::FromUTF8(s);
}
std::string Bool(bool v) {
    return v ? "True" : "False";
}
// The default text forms: a null text is empty, numbers as the runtime writes them, an enumeration value by its
// member name (its number when it names none).
std::string Str(const System::String& s) {
    return s.IsNull() ? std::string() : s.ToUTF8();
}
std::string Num(float v) {
    return System::Single::ToString(v).ToUTF8();
}
std::string Num(double v) {
    return System::Double::ToString(v).ToUTF8();
}
// Walks the value list registered for the enumeration and answers the first match, so of two
// members sharing a number the one listed earlier is shown. A number without a member comes out as
// digits, for example 42 as "42".
template <class E> std::string EnumName(E value) {
    for (const ScriptEnumValue& e : ScriptClassOf<E>().enumValues)
        if (e.value == int64_t(value))
            return e.name;
    return std::to_string(int64_t(value));
}

// Two columns: the labels, then the values.
template <class Row> void DrawTwoColumns(const std::vector<Row>& rows) {
    // The rows are walked twice, once per column. Both walks add one label per row, an empty text
    // included; skipping one would shift the rows below it against the other column.
    GUILayout::BeginHorizontal();
    GUILayout::BeginVertical();
    for (const Row& row : rows)
        GUILayout::Label(Utf16Text(row[0]));
    GUILayout::EndVertical();
    GUILayout::BeginVertical();
    for (const Row& row : rows)
        GUILayout::Label(Utf16Text(row[1]));
    GUILayout::EndVertical();
    GUILayout::EndHorizontal();
}
} // namespace

bool cDumpSettingsBase::IsExit() {
    // This default suits pages that are only looked at. A page with buttons has to override it,
    // since the press on a button would close the page as well.
    return TavroEngine::Input::anyKeyDown();
}

void cDumpTwoColumns::OnGUI() {
    GUILayout::Label(Utf16Text(m_title));
    DrawTwoColumns(m_list);
}

cDumpApplication::cDumpApplication() : cDumpTwoColumns("*** Application dump ***") {
    using A = TavroEngine::Application;
    add("absoluteURL", Str(A::absoluteURL()));
    add("backgroundLoadingPriority", EnumName(A::backgroundLoadingPriority()));
    add("dataPath", Str(A::dataPath()));
    add("persistentDataPath", Str(A::persistentDataPath()));
    add("streamingAssetsPath", Str(A::streamingAssetsPath()));
    add("temporaryCachePath", Str(A::temporaryCachePath()));
    add("internetReachability", EnumName(A::internetReachability()));
    add("isEditor", Bool(A::isEditor()));
    add("isWebPlayer", Bool(A::isWebPlayer()));
    add("isLoadingLevel", Bool(A::isLoadingLevel()));
    add("isPlaying", Bool(A::isPlaying()));
    add("levelCount", std::to_string(A::levelCount()));
    add("loadedLevel", std::to_string(A::loadedLevel()));
    add("loadedLevelName", Str(A::loadedLevelName()));
    add("platform", EnumName(A::platform()));
    add("runInBackground", Bool(A::runInBackground()));
    add("srcValue", Str(A::srcValue()));
    add("streamedBytes", std::to_string(A::streamedBytes()));
    add("systemLanguage", EnumName(A::systemLanguage()));
    add("targetFrameRate", std::to_string(A::targetFrameRate()));
    add("tavroVersion", Str(A::tavroVersion()));
    add("webSecurityEnabled", Bool(A::webSecurityEnabled()));
}

cDumpAudioSettings::cDumpAudioSettings() : cDumpTwoColumns("*** AudioSettings dump ***") {
    using A = TavroEngine::AudioSettings;
    add("driverCaps", EnumName(A::driverCaps()));
    add("dspTime", Num(A::dspTime()));
    add("outputSampleRate", std::to_string(A::outputSampleRate()));
    add("speakerMode", EnumName(A::speakerMode()));
}

cDumpRenderSettings::cDumpRenderSettings() : cDumpTwoColumns("*** RenderSettings dump ***") {
    using R = TavroEngine::RenderSettings;
    add("ambientLight", Str(R::ambientLight().ToString()));
    add("flareStrength", Num(R::flareStrength()));
    add("fog", Bool(R::fog()));
    add("fogColor", Str(R::fogColor().ToString()));
    add("fogDensity", Num(R::fogDensity()));
    add("fogStartDistance", Num(R::fogStartDistance()));
    add("fogEndDistance", Num(R::fogEndDistance()));
    add("fogMode", EnumName(R::fogMode()));
    add("haloStrength", Num(R::haloStrength()));
    const Obj<TavroEngine::Material> skybox = R::skybox();
    add("skybox", skybox != nullptr ? Str(skybox->ToString()) : "None");
}

cDumpiPhoneSettings::cDumpiPhoneSettings() : cDumpTwoColumns("*** iPhoneSettings dump ***") {
    using I = TavroEngine::iPhoneSettings;
    add("generation", EnumName(I::generation()));
    add("uniqueIdentifier", Str(I::uniqueIdentifier()));
    add("name", Str(I::name()));
    add("model", Str(I::model()));
    add("systemName", Str(I::systemName()));
}

cDumpQualitySettings::cDumpQualitySettings() {
    using Q = TavroEngine::QualitySettings;
    // Column 0 holds the labels and level i goes to column i + 1: with three levels each row has
    // four cells. A null or empty name list gives a table of labels only.
    const Ref<System::Array<System::String>> names = Q::names();
    m_size = names != nullptr ? names->Length() : 0;
    initList(m_size + 1);
    // Read before the loop, which changes the active level; afterwards the level in use before
    // could no longer be told.
    const int32_t active = Q::GetQualityLevel();
    for (int32_t i = 0; i < m_size; ++i) {
        // setList reads whatever level is active, so the switch has to come first. In the other
        // order each column would show the values of the level before it.
        Q::SetQualityLevel(i, true);
        setList(i + 1, Str((*names)[i]));
    }
    if (m_size > 0)
        Q::SetQualityLevel(active, true);
}

// The labels here and the values in setList are matched by position only. A new setting has to go
// to the same index in both lists, or the rows after it show the value of another setting. Rows
// are appended, so this is to be called once per page.
void cDumpQualitySettings::initList(int32_t columns) {
    static const char* const kRows[] = {"name",
                                        "activeColorSpace",
                                        "anisotropicFiltering",
                                        "antiAliasing",
                                        "blendWeights",
                                        "desiredColorSpace",
                                        "lodBias",
                                        "masterTextureLimit",
                                        "maximumLODLevel",
                                        "maxQueuedFrames",
                                        "particleRaycastBudget",
                                        "pixelLightCount",
                                        "shadowCascades",
                                        "shadowDistance",
                                        "shadowProjection",
                                        "softVegetation",
                                        "vSyncCount"};
    for (const char* label : kRows) {
        std::vector<std::string> row(size_t(columns > 0 ? columns : 1));
        row[0] = label;
        m_list.push_back(std::move(row));
    }
}

// Writes one column from the level that is active at the time of the call; levelName is only the
// heading and does not select a level. The caller has to activate the level first.
void cDumpQualitySettings::setList(int32_t column, const std::string& levelName) {
    using Q = TavroEngine::QualitySettings;
    const std::string values[] = {levelName,
                                  EnumName(Q::activeColorSpace()),
                                  EnumName(Q::anisotropicFiltering()),
                                  std::to_string(Q::antiAliasing()),
                                  EnumName(Q::blendWeights()),
                                  EnumName(Q::desiredColorSpace()),
                                  Num(Q::lodBias()),
                                  std::to_string(Q::masterTextureLimit()),
                                  std::to_string(Q::maximumLODLevel()),
                                  std::to_string(Q::maxQueuedFrames()),
                                  std::to_string(Q::particleRaycastBudget()),
                                  std::to_string(Q::pixelLightCount()),
                                  std::to_string(Q::shadowCascades()),
                                  Num(Q::shadowDistance()),
                                  EnumName(Q::shadowProjection()),
                                  Bool(Q::softVegetation()),
                                  std::to_string(Q::vSyncCount())};
    // Bounded by the table and by the value list. A column below 0 or past the row's end writes
    // nothing, and a call before initList finds no rows.
    for (size_t r = 0; r < m_list.size() && r < std::size(values); ++r)
        if (column >= 0 && size_t(column) < m_list[r].size())
            m_list[r][size_t(column)] = values[r];
}

void cDumpQualitySettings::OnGUI() {
    // A separate style for this page: the text colour is changed per column, and doing that on the
    // skin's label style would colour other labels too.
    const Ref<TavroEngine::GUIStyle> style = MakeRef<TavroEngine::GUIStyle>();
    GUILayout::Label(Utf16Text("*** QualitySettings dump ***"));
    GUILayout::BeginHorizontal();
    // Asked again in each pass, unlike the table, so the highlight follows a level change made
    // while the page is open.
    const int32_t active = TavroEngine::QualitySettings::GetQualityLevel();
    // Runs to m_size inclusive because of the label column. Level n is in column n + 1, so with
    // level 2 in use column 3 turns yellow and the others, the labels included, are white.
    for (int32_t c = 0; c <= m_size; ++c) {
        const TavroEngine::Color color = c == active + 1 ? TavroEngine::Color::yellow() : TavroEngine::Color::white();
        style->normal()->set_textColor(color);
        GUILayout::BeginVertical();
        for (const std::vector<std::string>& row : m_list)
            GUILayout::Label(Utf16Text(size_t(c) < row.size() ? row[size_t(c)] : std::string()), style.Get());
        GUILayout::EndVertical();
    }
    GUILayout::EndHorizontal();
}

cDumpStreamingAssets::cDumpStreamingAssets() {
    // On Android the streaming assets are inside the application package, where a directory
    // iterator cannot reach them, so the page gets one explanatory row.
    if (TavroEngine::Application::platform() == TavroEngine::RuntimePlatform::Android) {
        m_list.push_back({"", "this is not avail in Android"});
        return;
    }
    const std::string folder = Str(TavroEngine::Application::streamingAssetsPath());
    std::error_code error;
    int32_t index = 0;
    // A folder that cannot be opened gives no rows, and a failure on the way ends the listing but
    // keeps the rows found so far. The order is the file system's, not sorted.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code fileError; // an entry that cannot be read is left out; the listing goes on
        if (!it->is_regular_file(fileError))
            continue;
        // The index counts listed files, not directory entries: a file, a subfolder and another
        // file give rows 0 and 1.
        m_list.push_back({std::to_string(index++), it->path().string()});
    }
}

void cDumpStreamingAssets::OnGUI() {
    GUILayout::BeginHorizontal();
    GUILayout::Label(Utf16Text("*** StreamingAssets dump ***"));
    // Only sets the flag. The rest of the pass is still drawn, which keeps the Begin and End calls
    // of the layout paired.
    if (GUILayout::Button(Utf16Text("EXIT")))
        m_exit = true;
    GUILayout::EndHorizontal();
    // The call answers the position after the user's input; it has to be stored and handed back in
    // the next pass, or the view would not scroll.
    m_scrollPos = GUILayout::BeginScrollView(m_scrollPos, {GUILayout::Width(m_wid), GUILayout::Height(m_hei)});
    DrawTwoColumns(m_list);
    GUILayout::EndScrollView();
}

cDumpSystemInfo::cDumpSystemInfo() : cDumpTwoColumns("*** SystemInfo dump ***") {
    using S = TavroEngine::SystemInfo;
    add("operatingSystem", S::operatingSystem().ToUTF8());
    add("processorType", S::processorType().ToUTF8());
    add("processorCount", std::to_string(S::processorCount()));
    add("systemMemorySize", std::to_string(S::systemMemorySize()));
    add("graphicsMemorySize", std::to_string(S::graphicsMemorySize()));
    add("graphicsDeviceName", S::graphicsDeviceName().ToUTF8());
    add("graphicsDeviceVendor", S::graphicsDeviceVendor().ToUTF8());
    add("graphicsDeviceID", std::to_string(S::graphicsDeviceID()));
    add("graphicsDeviceVendorID", std::to_string(S::graphicsDeviceVendorID()));
    add("graphicsDeviceVersion", S::graphicsDeviceVersion().ToUTF8());
    add("graphicsShaderLevel", std::to_string(S::graphicsShaderLevel()));
    add("graphicsPixelFillrate", std::to_string(S::graphicsPixelFillrate()));
    add("supportsShadows", Bool(S::supportsShadows()));
    add("supportsRenderTextures", Bool(S::supportsRenderTextures()));
    add("supportsImageEffects", Bool(S::supportsImageEffects()));
    add("supportedRenderTargetCount", std::to_string(S::supportedRenderTargetCount()));
    add("deviceUniqueIdentifier", S::deviceUniqueIdentifier().ToUTF8());
    add("deviceName", S::deviceName().ToUTF8());
    add("deviceModel", S::deviceModel().ToUTF8());
    add("supportsAccelerometer", Bool(S::supportsAccelerometer()));
    add("supportsGyroscope", Bool(S::supportsGyroscope()));
    add("supportsLocationService", Bool(S::supportsLocationService()));
    add("supportsVibration", Bool(S::supportsVibration()));
    // Indexed by the number of the device type, so the order matters. A number outside 0 to 3 is
    // shown as digits, for example 7 as "7".
    static const char* const kDeviceTypes[] = {"Unknown", "Handheld", "Console", "Desktop"};
    const int32_t type = int32_t(S::deviceType());
    add("deviceType", type >= 0 && type < 4 ? kDeviceTypes[type] : std::to_string(type));
    using F = TavroEngine::RenderTextureFormat;
    const std::pair<F, const char*> formats[] = {{F(0), "ARGB32"},  {F(1), "Depth"},     {F(2), "ARGBHalf"},
                                                 {F(4), "RGB565"},  {F(5), "ARGB4444"},  {F(6), "ARGB1555"},
                                                 {F(7), "Default"}, {F(9), "DefaultHDR"}};
    std::string supported;
    // The comma goes before each name but the first. If only formats 0, 1 and 7 are supported the
    // value is "ARGB32,Depth,Default"; if none is, it is empty.
    for (const auto& [format, name] : formats)
        if (S::SupportsRenderTextureFormat(format))
            supported += (supported.empty() ? "" : ",") + std::string(name);
    add("SupportsRenderTextureFormat", supported);
}

// For example 1572864 bytes, which is one and a half mebibytes, gives "1572864 (1.0 MB)", and
// anything from 0 to 1048575 bytes shows 0.0 MB.
std::string cDumpCaching::StrOfMemSize(int64_t bytes) {
    // The mebibytes are the integer quotient, truncated before the conversion: the decimal always reads 0.
    const float mb = float(bytes / 1048576);
    char text[64];
    std::snprintf(text, sizeof text, "%lld (%.1f MB)", static_cast<long long>(bytes), double(mb));
    return text;
}

cDumpCaching::cDumpCaching() : cDumpTwoColumns("*** Caching dump ***") {
    using C = TavroEngine::Caching;
    add("enabled", Bool(C::enabled()));
    add("expirationDelay", std::to_string(C::expirationDelay()) + " sec");
    add("maximumAvailableDiskSpace", StrOfMemSize(C::maximumAvailableDiskSpace()));
    add("ready", Bool(C::ready()));
    add("spaceFree", StrOfMemSize(C::spaceFree()));
    add("spaceOccupied", StrOfMemSize(C::spaceOccupied()));
}

struct cDumpToolPage::Saved {
    Ref<TavroEngine::GUIStyle> label, button;
};

// Copies the label and button styles before enlarging them, so returnSkin has something to
// restore. If the skin or either style is missing nothing is changed. A second call before
// returnSkin would save the enlarged fonts as the originals.
void cDumpToolPage::changeSkin() {
    const Obj<TavroEngine::GUISkin> skin = GUI::skin();
    if (skin == nullptr || skin->label() == nullptr || skin->button() == nullptr)
        return;
    m_saved = std::make_shared<Saved>();
    m_saved->label = MakeRef<TavroEngine::GUIStyle>(skin->label().Get());
    m_saved->button = MakeRef<TavroEngine::GUIStyle>(skin->button().Get());
    skin->label()->set_fontSize(20);
    skin->button()->set_fontSize(20);
}

// Writes the saved contents back into the skin's existing style objects rather than replacing the
// objects. Clearing m_saved at the end makes a further call without changeSkin do nothing.
void cDumpToolPage::returnSkin() {
    const Obj<TavroEngine::GUISkin> skin = GUI::skin();
    if (m_saved == nullptr || skin == nullptr || skin->label() == nullptr || skin->button() == nullptr)
        return;
    skin->label()->native() = m_saved->label->native();
    skin->button()->native() = m_saved->button->native();
    m_saved = nullptr;
}

// The flag is the presence of the key, not its value: an enabled flag holds 0. Code that asks for
// it has to use HasKey, as OnGUI does.
void cDumpPlayerPrefsSettings::SetFlag(const char* key, bool on) {
    if (on)
        PlayerPrefs::SetInt(key, 0);
    else
        PlayerPrefs::DeleteKey(key);
}

void cDumpPlayerPrefsSettings::OnGUI() {
    changeSkin();
    Tovrin1::Sys::cLayout::GUILayoutLeft();
    if (GUI::Button(Rect(0, 0, 256, 64), System::String(u"戻る"))) {
        m_End = true;
        // This return leaves the pass early, so the skin has to be put back here too; otherwise
        // everything drawn afterwards would keep the large fonts.
        returnSkin();
        return;
    }
    GUI::Label(Rect(312, 10, 512, 64), System::String(u"PlayerPrefs\n=ローカルセーブデータです。"));
    const struct {
        Rect rect;
        const char16_t* text;
        const char* key;
    } flags[] = {{Rect(32, 100, 256, 24), u"ミッション開始したことがあるフラグ", LOGIN_NOTE},
                 {Rect(32, 132, 256, 24), u"ver1.3.0起動フラグ", FIRST_LAUNCH}};
    for (const auto& f : flags) {
        // The store is asked in each pass and no copy is kept, so the toggles show off in the pass
        // after the delete-all button was pressed.
        const bool was = PlayerPrefs::HasKey(f.key);
        const bool now = GUI::Toggle(f.rect, was, System::String(f.text));
        // Writes only on a change; without the test each GUI pass would write or delete the key
        // again.
        if (now != was)
            SetFlag(f.key, now);
    }
    Tovrin1::Sys::cLayout::GUILayoutRight();
    if (GUI::Button(Rect(597, 0, 256, 64), System::String(u"PlayerPrefs全て削除")))
        PlayerPrefs::DeleteAll();
    returnSkin();
}

const std::vector<int32_t>& cDumpItemSettings::MaterialIds() {
    static const std::vector<int32_t> ids = {2, 1, 7, 27, 3, 14, 11, 17, 26, 20};
    return ids;
}

namespace {
// Logs the grants a full box left out.
void LogLeftOut(const char* what, int32_t asked, int32_t added) {
    // Silent when everything fitted. With 63 asked and 60 added the line ends in "3 of 63 not
    // added".
    if (added < asked)
        Logger::warning(std::string("cDumpItemSettings: the ") + what + " box is full; " +
                        std::to_string(asked - added) + " of " + std::to_string(asked) + " not added");
}
} // namespace

// Answers 0 without a log line when there is no wealth object. A refused weapon is not counted,
// but the loop still tries the remaining ids.
int32_t cDumpItemSettings::GrantWeapons() {
    const std::shared_ptr<Tovrin1::GM::cPlayerWealth>& wealth = Tovrin1::GM::cPlayerWealth::Instance();
    if (wealth == nullptr)
        return 0;
    int32_t added = 0;
    // Each a weapon of its kind at level 1 (table attack, rarity and open pits), in the order obtained, with the
    // serial -1 of a weapon the server never numbered (as the orbium grant).
    for (int32_t id = 1; id <= WEAPON_COUNT; ++id) {
        auto weapon = std::make_shared<Tovrin1::GM::cWeapon>();
        weapon->initialize(id, -1);
        added += wealth->WeaponBox.addWeapon(std::move(weapon)) ? 1 : 0;
    }
    LogLeftOut("weapon", WEAPON_COUNT, added);
    return added;
}

int32_t cDumpItemSettings::GrantMaterials() {
    const std::shared_ptr<Tovrin1::GM::cPlayerWealth>& wealth = Tovrin1::GM::cPlayerWealth::Instance();
    if (wealth == nullptr)
        return 0;
    int32_t added = 0;
    // One object per unit, grouped by id: ten of id 2, then ten of id 1 and so on. Ten ids times
    // MATERIAL_EACH make the answer 100.
    for (int32_t id : MaterialIds())
        for (int32_t i = 0; i < MATERIAL_EACH; ++i) {
            auto ingredient = std::make_shared<Tovrin1::GM::cIngredient>();
            ingredient->initialize(id);
            wealth->IngredientBox.add(std::move(ingredient));
            ++added;
        }
    return added;
}

int32_t cDumpItemSettings::GrantOrbiums() {
    const std::shared_ptr<Tovrin1::GM::cPlayerWealth>& wealth = Tovrin1::GM::cPlayerWealth::Instance();
    if (wealth == nullptr)
        return 0;
    int32_t added = 0;
    for (int32_t id = 1; id <= ORBIUM_COUNT; ++id) {
        auto orbium = std::make_shared<Tovrin1::GM::cOrbium>();
        orbium->initialize(id, -1);
        added += wealth->OrbiumBox.addOrbium(std::move(orbium)) ? 1 : 0;
    }
    LogLeftOut("orbium", ORBIUM_COUNT, added);
    return added;
}

void cDumpItemSettings::GrantKor() {
    const std::shared_ptr<Tovrin1::GM::cUserData>& user = Tovrin1::GM::cUserData::instance();
    user->set_kor(user->kor() + KOR_GRANT);
}

void cDumpItemSettings::OnGUI() {
    changeSkin();
    Tovrin1::Sys::cLayout::GUILayoutLeft();
    if (GUI::Button(Rect(0, 0, 256, 64), System::String(u"戻る"))) {
        m_End = true;
        returnSkin();
        return;
    }
    GUI::Label(Rect(256, 10, 256, 64), System::String(u"アイテムです。"));
    if (GUI::Button(Rect(32, 100, 256, 128), System::String(u"武器いろいろ")))
        GrantWeapons();
    // The "×10" in this text and the "+10000" further down are written out, so they have to be
    // changed together with MATERIAL_EACH and KOR_GRANT.
    if (GUI::Button(Rect(32, 250, 256, 128), System::String(u"素材いろいろ×10")))
        GrantMaterials();
    if (GUI::Button(Rect(32, 400, 256, 128), System::String(u"全オルビウム一個づつ")))
        GrantOrbiums();
    if (GUI::Button(Rect(440, 32, 256, 64), System::String(u"所持金+10000")))
        GrantKor();
    returnSkin();
}

// The caller owns the page and has to test for null. Opening a snapshot page again reads fresh
// values, and making kind 3 switches through the quality levels for a moment.
std::unique_ptr<cDumpSettingsBase> CreateDump(int32_t kind) {
    switch (kind) {
    case 1:
        return std::make_unique<cDumpSystemInfo>();
    case 2:
        return std::make_unique<cDumpiPhoneSettings>();
    case 3:
        return std::make_unique<cDumpQualitySettings>();
    case 4:
        return std::make_unique<cDumpApplication>();
    case 5:
        return std::make_unique<cDumpRenderSettings>();
    case 6:
        return std::make_unique<cDumpAudioSettings>();
    case 7:
        return std::make_unique<cDumpCaching>();
    case 8:
        return std::make_unique<cDumpStreamingAssets>();
    case 9:
        return std::make_unique<cDumpPlayerPrefsSettings>();
    case 12:
        return std::make_unique<cDumpItemSettings>();
    default:
        return nullptr;
    }
}

} // namespace Tovrin1_Debug
