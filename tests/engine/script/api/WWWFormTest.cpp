/*
 * Pins down the body, headers and parallel lists that a WWWForm builds from its text fields. The
 * tests add fields, read the body back as a std::string and compare it byte for byte, first in the
 * URL-encoded layout and then in the multipart one. The layout follows containsFiles, which the
 * multipart test sets by hand. The boundary is random per form, so expected multipart text is
 * built from the form's own boundary.
 */
#include "engine/script/api/WWWForm.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/runtime/Encoding.h"
#include "tests/support/ScriptHostTestSetup.h"

// In a namespace of its own: this target is compiled in unity batches (cmake/BuildSpeed.cmake).
namespace WWWFormTestCases {

namespace {

using System::String;
using System::Text::Encoding;
using TavroEngine::WWWForm;

class WWWFormTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureScriptHostStarted(); }
};

// Copies by iterator range, so a zero byte in the body would not cut the text short. The reference
// is dereferenced at once and must not be null.
std::string Text(const Ref<System::ByteArray>& bytes) {
    return std::string(bytes->begin(), bytes->end());
}

TEST_F(WWWFormTest, BoundariesAreFortyLettersOrDigitsAndDiffer) {
    std::set<std::string> boundaries;
    for (int i = 0; i < 2; ++i) {
        WWWForm form;
        const std::string boundary = Text(form.boundary);
        // An assertion here, not an expectation: a boundary of the wrong length ends the test
        // before its characters are looked at.
        ASSERT_EQ(boundary.size(), 40u);
        for (char c : boundary)
            EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << boundary;
        boundaries.insert(boundary);
    }
    // A set drops duplicates, so two entries prove that the two forms drew different boundaries.
    EXPECT_EQ(boundaries.size(), 2u);
}

TEST_F(WWWFormTest, UrlEncodedBodyAndHeader) {
    WWWForm form;
    EXPECT_EQ(Text(form.data()), "");
    form.AddField(u"a", u"x y");
    form.AddField(u"b", u"\u00e9");
    form.AddField(u"k", u"");
    // A repeated name is appended as a further pair, not merged with the first "a". Its own
    // encoding shows up only in types[3], since these characters have the same bytes in ASCII and
    // UTF-8.
    form.AddField(u"a", u"1+1=2&c", Encoding::ASCII());
    EXPECT_EQ(Text(form.data()), "a=x+y&b=%c3%a9&k=&a=1%2b1%3d2%26c");
    EXPECT_EQ(Text(form.data()), Text(form.data())) << "a pure read";
    EXPECT_EQ((*form.types)[0].ToUTF8(), "text/plain; charset=\"utf-8\"");
    EXPECT_EQ((*form.types)[3].ToUTF8(), "text/plain; charset=\"us-ascii\"");

    const Ref<TavroEngine::RequestHeaders> headers = form.headers();
    ASSERT_EQ(headers->Count(), 1);
    EXPECT_EQ(headers->get_Item(u"Content-Type")->ToString().ToUTF8(), "application/x-www-form-urlencoded");
}

TEST_F(WWWFormTest, FailedAddFieldLeavesTheListsAligned) {
    WWWForm form;
    form.AddField(u"ok", u"1");
    EXPECT_THROW(form.AddField(u"bad", u"2", nullptr), System::NullReferenceException);
    EXPECT_THROW(form.AddField(u"bad", String()), System::ArgumentNullException);
    // One good field was added before the two failures, so a count of 1 in each list shows that
    // neither left a partial entry behind.
    for (const auto* list : {form.fieldNames.Get(), form.fileNames.Get(), form.types.Get()})
        EXPECT_EQ(list->Count(), 1);
    EXPECT_EQ(form.formData->Count(), 1);
    EXPECT_EQ(Text(form.data()), "ok=1");

    form.AddField(String(), u"v"); // stored, fails when the body is made
    EXPECT_THROW(form.data(), System::ArgumentNullException);
}

TEST_F(WWWFormTest, MultipartLayoutWithHeaderWords) {
    WWWForm form;
    form.containsFiles = true;
    const std::string b = Text(form.boundary);
    // With no fields, only the closing delimiter is written.
    EXPECT_EQ(Text(form.data()), "\r\n--" + b + "--\r\n");

    form.AddField(u"plain", u"v 1");
    form.AddField(u"caf\u00e9", u"x");
    form.AddField(u"a=?b", u"y");
    const std::string part = "Content-Type: text/plain; charset=\"utf-8\"\r\nContent-disposition: form-data; name=\"";
    // A name outside ASCII, or one containing "=?", is written as an encoded word: in "a=?b" the
    // two marks become =3D and =3F, giving "a=3D=3Fb". The values follow unescaped, so "v 1" keeps
    // its blank.
    EXPECT_EQ(Text(form.data()), "\r\n--" + b + "\r\n" + part + "plain\"\r\n\r\nv 1" + "\r\n--" + b + "\r\n" + part +
                                     "=?utf-8?Q?caf=C3=A9?=\"\r\n\r\nx" + "\r\n--" + b + "\r\n" + part +
                                     "=?utf-8?Q?a=3D=3Fb?=\"\r\n\r\ny" + "\r\n--" + b + "--\r\n");
    EXPECT_EQ(form.headers()->get_Item(u"Content-Type")->ToString().ToUTF8(), "multipart/form-data; boundary=\"" + b + "\"");
}

} // namespace

} // namespace WWWFormTestCases
