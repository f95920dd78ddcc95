// Option models: attaching by node name (or to the owner, offset by the prefab's position), shown only for their
// labels, and a user whose walk ends at the first entry without an option.

#include <gtest/gtest.h>

#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/duel/mbDuelOptionModel.h"
#include "tests/game/duel/DuelSceneFixture.h"

namespace Tovrin1::Duel {
namespace {

using TavroEngine::GameObject;
using TavroEngine::Vector3;

// Builds a participant model with option prefabs and checks where each option is attached and
// which labels show or hide it. OptionPrefab makes a scene object whose settings pair labels with
// clip names. Participant lists such prefabs in a user's options while the model is inactive, then
// activates it. The user has filled m_Children by the time Participant returns, so the tests read
// it without running a frame. A child has the same index as its prefab in options, which is how
// the tests find it.
class mbDuelOptionModelTest : public DuelSceneTest {
protected:
    // An option prefab for `node` with the given (label, clip) settings, placed at `offset`.
    static Obj<GameObject> OptionPrefab(const char16_t* name, const char16_t* node,
                                        std::initializer_list<std::pair<const char16_t*, const char16_t*>> settings,
                                        Vector3 offset = Vector3(0, 0, 0)) {
        const Obj<GameObject> prefab = GameObject::Create(System::String(name));
        prefab->transform()->set_position(offset);
        const Obj<mbDuelOptionModel> option = prefab->AddComponent<mbDuelOptionModel>();
        option->m_AttachNodeName = System::String(node);
        // The array takes the list's length and keeps its order and repeated labels; an empty list
        // gives an array of length 0, not null.
        option->m_Settings = MakeRef<System::Array<Ref<cOptionModelData>>>(int32_t(settings.size()));
        int32_t i = 0;
        for (const auto& [label, clip] : settings)
            (*option->m_Settings)[i++] = MakeRef<cOptionModelData>(System::String(label), System::String(clip));
        return prefab;
    }
    // A participant model with a "Hips" node at (0, 1, 0) and a user listing `prefabs`.
    static Obj<mbDuelOptionModelUser> Participant(std::initializer_list<Obj<GameObject>> prefabs) {
        const Obj<GameObject> model = GameObject::Create(System::String(u"character"));
        model->transform()->set_position(Vector3(10, 0, 0));
        const Obj<GameObject> hips = GameObject::Create(System::String(u"Hips"));
        hips->transform()->SetParent(model->transform(), false);
        // Set after parenting, so it counts from the model: (10, 0, 0) plus (0, 1, 0) puts Hips at
        // (10, 1, 0) in the world.
        hips->transform()->set_localPosition(Vector3(0, 1, 0));
        model->SetActive(false); // the user wakes when the model is shown, with its options in place
        const Obj<mbDuelOptionModelUser> user = model->AddComponent<mbDuelOptionModelUser>();
        user->options = MakeRef<System::Array<Obj<GameObject>>>(int32_t(prefabs.size()));
        int32_t i = 0;
        for (const Obj<GameObject>& prefab : prefabs)
            (*user->options)[i++] = prefab;
        model->SetActive(true);
        return user;
    }
};

TEST_F(mbDuelOptionModelTest, OptionsAttachToTheirNodeOrToTheOwnerByTheirOffset) {
    const Obj<mbDuelOptionModelUser> user =
        Participant({OptionPrefab(u"cape", u"Hips", {{u"mission_clear", u"wave"}}),
                     OptionPrefab(u"flag", u"no_such_node", {{u"mission_clear", u"wave"}}, Vector3(0, 2, 0))});
    // Both indexed reads below go through this pointer, so the test has to stop here when it is
    // null.
    ASSERT_NE(user->m_Children, nullptr);
    const Obj<GameObject> cape = (*user->m_Children)[0];
    const Obj<GameObject> flag = (*user->m_Children)[1];
    EXPECT_EQ(cape->transform()->parent()->gameObject()->name().ToUTF8(), "Hips");
    EXPECT_EQ(cape->transform()->position(), Vector3(10, 1, 0));
    EXPECT_EQ(flag->transform()->parent()->gameObject(), user->gameObject()) << "no node: the owner";
    EXPECT_EQ(flag->transform()->position(), Vector3(10, 2, 0)) << "offset by its prefab position";
    EXPECT_FALSE(cape->activeSelf()) << "options start hidden";
}

TEST_F(mbDuelOptionModelTest, OptionsShowOnlyForTheirLabels) {
    // Both settings carry the same label: a repeated label must still show the option when started
    // and leave it hidden after a single stop.
    const Obj<mbDuelOptionModelUser> user =
        Participant({OptionPrefab(u"cape", u"Hips", {{u"mission_clear", u"wave"}, {u"mission_clear", u"other"}})});
    const Obj<GameObject> cape = (*user->m_Children)[0];
    user->startLabel(eDemoLabel::mission_clear);
    EXPECT_TRUE(cape->activeSelf());
    user->stopLabelExtension(System::String(u"duel_lose"));
    EXPECT_TRUE(cape->activeSelf()) << "a label without a setting stops nothing";
    user->startLabelExtension(System::String(u"duel_lose"));
    EXPECT_FALSE(cape->activeSelf()) << "a label without a setting hides it";
    // Shows the cape again first, since a stop proves nothing on an option that is already hidden.
    user->startLabel(eDemoLabel::mission_clear);
    user->stopLabel(eDemoLabel::mission_clear);
    EXPECT_FALSE(cape->activeSelf());
}

TEST_F(mbDuelOptionModelTest, AnEntryWithoutAnOptionEndsTheWalk) {
    const Obj<GameObject> plain = GameObject::Create(System::String(u"plain"));
    const Obj<mbDuelOptionModelUser> user =
        Participant({OptionPrefab(u"cape", u"Hips", {{u"mission_clear", u"wave"}}), plain,
                     OptionPrefab(u"flag", u"Hips", {{u"mission_clear", u"wave"}})});
    // The flag has the same node, label and clip as the cape, so only its place behind the plain
    // entry can keep it hidden.
    user->startLabel(eDemoLabel::mission_clear);
    EXPECT_TRUE((*user->m_Children)[0]->activeSelf());
    EXPECT_FALSE((*user->m_Children)[2]->activeSelf()) << "the walk ended at the plain entry";
}

} // namespace
} // namespace Tovrin1::Duel
