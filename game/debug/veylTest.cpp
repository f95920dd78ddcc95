/*
 * Sets the inputs of the composition presentation by keys or buttons and starts, skips or ends it.
 * cVeylBench holds the choices and their text form; veylTest adds the input, the display and the
 * presentation. The two sides meet in a shared set of callbacks returned by creator(): Awake fills
 * it, create() and OnGUI call it, and OnDestroy empties it if this bench had filled it. Update has
 * to run before OnGUI has lines to show, since it stores them in m_Texts.
 */
#include "game/debug/veylTest.h"

#include "engine/core/log/Log.h"
#include "engine/gui/api/GUI.h"
#include "engine/gui/api/GUIElementScripting.h"
#include "engine/gui/api/GUILayout.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Input.h"
#include "engine/script/api/Time.h"
#include "game/custom/VeylComposeDirection.h"
#include "game/data/model/GameEnum.h"
#include "game/data/model/Item.h"
#include "game/data/util/GameObjectUtils.h"
#include "game/model/cGM.h"
#include "game/model/cPlayerWealth.h"
#include "game/sys/cLayout.h"
#include "platform/runtime/ScriptClassBuilder.h"


namespace {

const char* ElementName(int32_t e) {
    static constexpr const char* names[] = {"None", "Fire",  "Thunder", "Freeze", "Water",
                                            "Air",  "Earth", "Gravity", "Poison", "Holy"};
    return e >= 0 && e < 10 ? names[e] : "None";
}

const char* RankName(int32_t r) {
    static constexpr const char* names[] = {"None", "RankF", "RankE", "RankD", "RankC", "RankB", "RankA"};
    return r >= 0 && r < 7 ? names[r] : "None";
}

// The scene's six text lines, when it gives all of them.
bool SceneTexts(const Ref<System::Array<Obj<TavroEngine::GUIText>>>& texts) {
    // All or nothing: Update writes to the scene's lines only when this is true and OnGUI draws
    // its own only when it is false, so a partly filled array counts as absent and the six lines
    // show in one place.
    if (texts == nullptr || texts->Length() < 6)
        return false;
    for (size_t i = 0; i < 6; ++i)
        if ((*texts)[int32_t(i)] == nullptr)
            return false;
    return true;
}

} // namespace

void cVeylBench::updateID(bool up) {
    // The reference picks which of the two numbers is stepped, so each kind keeps its own id while
    // the other is shown.
    int32_t& id = isBike ? bikeId : weaponId;
    id = Step(id, 1, 63, up);
}

// Down and up walk veylParam round the four settings, 0 to 3 with a wrap at both ends; left and
// right then change the chosen one. With both pressed, right wins, because only that flag is
// passed on. B is applied before them, so an id step in the same frame acts on the new kind. The
// support number has no key here and is changed by OnGUI's buttons.
void cVeylBench::keys(bool down, bool upKey, bool left, bool right, bool b) {
    if (down)
        veylParam = veylParam + 1 > 3 ? 0 : veylParam + 1;
    if (upKey)
        veylParam = veylParam - 1 < 0 ? 3 : veylParam - 1;
    if (b)
        isBike = !isBike;
    if (!left && !right)
        return;
    switch (veylParam) {
    case 0:
        updateElement(right);
        break;
    case 1:
        updateID(right);
        break;
    case 2:
        updateComposeRank(right);
        break;
    default:
        updateResultRank(right);
        break;
    }
}

std::array<std::string, 6> cVeylBench::texts() const {
    return {isBike ? "Bike" : "Weapon",
            ElementName(element),
            isBike ? Tovrin1::GM::cGM::Name(Tovrin1::GM::eBike(bikeId)) : Tovrin1::GM::cWeapon::NameOf(weaponId),
            "rank : " + std::to_string(composeRank),
            RankName(rank),
            "support : " + std::to_string(support)};
}

std::optional<cVeylSupportItem> cVeylBench::supportItem() const {
    // A negative number means no support item. Otherwise the number is appended to the asset name
    // as it is: 3 gives iIngredient0123.
    if (support < 0)
        return std::nullopt;
    return cVeylSupportItem{"", "iIngredient012" + std::to_string(support), 5};
}

// One static object for the whole program, made on the first call, so every bench sees the same
// callbacks.
veylTest::Creator& veylTest::creator() {
    static Creator c;
    return c;
}

void veylTest::Awake() {
    // The customisation's presentation creater, made under the bench's object from its own prefab (the bench's
    // scene comes in a scene bundle, which cannot name the player's resources), answers start, skip and end
    // unless another bench registered first.
    Creator& c = creator();
    if (c.create != nullptr)
        return;
    // A creater given by the scene is preferred; the prefab is made only without one. If neither
    // yields the component, nothing is registered and create() logs that there is no presentation.
    Obj<VeylComposeDirectionCreater> direction =
        creater != nullptr ? creater->GetComponent<VeylComposeDirectionCreater>() : Obj<VeylComposeDirectionCreater>();
    if (direction == nullptr) {
        const Obj<TavroEngine::GameObject> made = PrefabFactory::create(
            System::String(u"Prefabs/Custom/Veyl/VeylComposeDirectionCreater"), System::String(), gameObject(), true);
        direction = made != nullptr ? made->GetComponent<VeylComposeDirectionCreater>()
                                    : Obj<VeylComposeDirectionCreater>();
    }
    if (direction == nullptr)
        return;
    // Set only once a component is in hand; OnDestroy relies on it to leave another bench's
    // callbacks alone.
    m_Registered = true;
    // The callbacks hold their own handle on the component and outlive this call, so each tests it
    // again: the object may have been destroyed since.
    c.create = [direction](bool isBike, int32_t element, const std::string& id, int32_t composeRank,
                           const cVeylSupportItem* support, int32_t rank) -> Obj<TavroEngine::GameObject> {
        if (direction == nullptr)
            return Obj<TavroEngine::GameObject>();
        // The item is a local that lives until the lambda returns, and its address is passed on
        // only when there is a support item.
        Tovrin1::Model::Item item;
        if (support != nullptr) {
            item.ItemId = support->ItemId;
            item.set_AssetName(support->AssetName);
            item.Rarity = GameEnum::Rarity(support->Rarity);
        }
        return direction->Create(isBike, GameEnum::Element(element), id, composeRank,
                                 support != nullptr ? &item : nullptr, GameEnum::VeylCompositionRank(rank));
    };
    // A vanished component counts as already skipped, so OnGUI does not go on to skip it.
    c.skippedDirection = [direction] { return direction == nullptr || direction->SkippedDirection(); };
    c.skipDirection = [direction] {
        if (direction != nullptr)
            direction->SkipDirection();
    };
    c.destroy = [direction] {
        if (direction != nullptr)
            direction->Destroy();
    };
}

void veylTest::OnDestroy() {
    if (m_Registered)
        creator() = Creator{};
    m_Registered = false;
}

void veylTest::Update() {
    using TavroEngine::Input;
    using TavroEngine::KeyCode;
    keys(Input::GetKeyDown(KeyCode::DownArrow), Input::GetKeyDown(KeyCode::UpArrow),
         Input::GetKeyDown(KeyCode::LeftArrow), Input::GetKeyDown(KeyCode::RightArrow), Input::GetKeyDown(KeyCode::B));
    // The bench's lines (the field `texts` is the scene's text objects).
    const std::array<std::string, 6> lines = cVeylBench::texts();
    if (SceneTexts(texts))
        for (size_t i = 0; i < lines.size(); ++i) {
            (*texts)[int32_t(i)]->set_text(System::String::FromUTF8(lines[i]));
            (*texts)[int32_t(i)]->set_color(TavroEngine::Color(1, 1, 0.5f, 1));
        }
    // Update runs every frame, so the lines are logged only when one has changed; m_Texts is also
    // what OnGUI draws.
    if (lines != m_Texts) {
        m_Texts = lines;
        PrintfConsole("veylTest: %s / %s / %s / %s / %s / %s\n", lines[0].c_str(), lines[1].c_str(), lines[2].c_str(),
                      lines[3].c_str(), lines[4].c_str(), lines[5].c_str());
    }
    if (Input::GetKeyDown(KeyCode::S) || Input::GetKeyDown(KeyCode::Return))
        create();
}

IEnumerator veylTest::cick() {
    TavroEngine::Time::set_timeScale(50);
    for (int32_t i = 0; i < 3; ++i)
        co_yield nullptr;
    TavroEngine::Time::set_timeScale(1);
}

void veylTest::create() {
    // The last presentation goes first, whoever makes the next one.
    if (obj != nullptr)
        TavroEngine::Object::Destroy(obj);
    // Cleared before the test below, so a bench without a creator does not keep a handle on the
    // destroyed object.
    obj = nullptr;
    const std::optional<cVeylSupportItem> item = supportItem();
    const Creator& c = creator();
    if (c.create == nullptr) {
        // The bench without the presentation: say so instead of failing on the missing creator.
        PrintfConsole("veylTest: no veyl composition presentation to start (%s %s, support %s)\n",
                      isBike ? "bike" : "weapon", idText().c_str(),
                      item.has_value() ? item->AssetName.c_str() : "none");
        return;
    }
    obj = c.create(isBike, element, idText(), composeRank,
                   item.has_value() ? &*item : nullptr, rank);
}

void veylTest::OnGUI() {
    using TavroEngine::GUI;
    using TavroEngine::GUILayout;
    using TavroEngine::Rect;
    const Creator& c = creator();
    GUILayout::BeginHorizontal();
    if (GUILayout::Button(System::String(u"start"), {GUILayout::Width(90), GUILayout::Height(90)}))
        create();
    if (GUILayout::Button(System::String(u"skip"), {GUILayout::Width(90), GUILayout::Height(90)})) {
        if (c.skippedDirection == nullptr || c.skipDirection == nullptr)
            PrintfConsole("veylTest: nothing to skip\n");
        else if (!c.skippedDirection())
            c.skipDirection();
    }
    if (GUILayout::Button(System::String(u"end"), {GUILayout::Width(90), GUILayout::Height(90)})) {
        if (c.destroy == nullptr)
            PrintfConsole("veylTest: nothing to end\n");
        else
            c.destroy();
    }
    GUILayout::EndHorizontal();
    // Draws one row and returns -1 for the left button, 1 for the right and 0 for none, so the
    // callers read p > 0 as up. A null second label makes a row of one button.
    const auto row = [](const char16_t* a, const char16_t* b) {
        int32_t pressed = 0;
        GUILayout::BeginHorizontal();
        if (GUILayout::Button(System::String(a), {GUILayout::Width(150), GUILayout::Height(50)}))
            pressed = -1;
        if (b != nullptr && GUILayout::Button(System::String(b), {GUILayout::Width(150), GUILayout::Height(50)}))
            pressed = 1;
        GUILayout::EndHorizontal();
        return pressed;
    };
    if (row(u"change bike_weapon", nullptr) != 0)
        isBike = !isBike;
    if (const int32_t p = row(u"element down", u"element up"); p != 0)
        updateElement(p > 0);
    if (const int32_t p = row(u"id down", u"id up"); p != 0)
        updateID(p > 0);
    if (const int32_t p = row(u"composeRank down", u"composeRank up"); p != 0)
        updateComposeRank(p > 0);
    if (const int32_t p = row(u"resultRank down", u"resultRank up"); p != 0)
        updateResultRank(p > 0);
    if (const int32_t p = row(u"support down", u"support up"); p != 0)
        updateSupport(p > 0);
    // The six lines, in the bench's light yellow, at the screen's right, unless the scene gives its own texts.
    if (SceneTexts(texts))
        return;
    GUI::set_contentColor(TavroEngine::Color(1, 1, 0.5f, 1));
    for (size_t i = 0; i < m_Texts.size(); ++i)
        GUI::Label(Rect(float(Tovrin1::Sys::cLayout::screenWidth) - 300, 20 + 40 * float(i), 280, 40),
                   System::String::FromUTF8(m_Texts[i]));
    // Put back to white, as the content colour would otherwise tint whatever is drawn next.
    GUI::set_contentColor(TavroEngine::Color(1, 1, 1, 1));
}

TAVRO_REGISTER_SCRIPT_CLASS(veylTest, "", "Tovrin1.dll") {
    klass.Fields<&veylTest::texts, &veylTest::org, &veylTest::obj, &veylTest::composeRank, &veylTest::rank,
                 &veylTest::isBike, &veylTest::element, &veylTest::bikeId, &veylTest::weaponId, &veylTest::support,
                 &veylTest::creater, &veylTest::veylParam>();
}
