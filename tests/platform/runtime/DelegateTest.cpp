#include "platform/runtime/Delegate.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/Encoding.h"

namespace {

using System::Action;
using System::Func;

class Listener : public System::Object {
public:
    std::string log;
    void OnA(int32_t v) { log += "A" + std::to_string(v); }
    void OnB(int32_t v) { log += "B" + std::to_string(v); }
};

int32_t s_StaticCalls = 0;
void StaticHandler(int32_t) {
    ++s_StaticCalls;
}

TEST(DelegateTest, AddAndRemoveByTargetAndMethod) {
    Ref<Listener> first = MakeRef<Listener>();
    Ref<Listener> second = MakeRef<Listener>();
    Action<int32_t> handler;
    handler += Action<int32_t>(first, &Listener::OnA);
    handler += Action<int32_t>(second, &Listener::OnA);
    handler += Action<int32_t>(first, &Listener::OnB);
    handler += Action<int32_t>(first, &Listener::OnA);
    handler += &StaticHandler;
    EXPECT_EQ(handler.GetInvocationCount(), 5);
    // A freshly made delegate of the same target and method removes the last matching entry.
    handler -= Action<int32_t>(first, &Listener::OnA);
    handler -= Action<int32_t>(first, &Listener::OnB);
    handler -= Action<int32_t>(second, &Listener::OnB); // not there: no change
    handler.Invoke(1);
    EXPECT_EQ(first->log, "A1");
    EXPECT_EQ(second->log, "A1");
    EXPECT_EQ(s_StaticCalls, 1);
    handler -= &StaticHandler;
    handler -= Action<int32_t>(second, &Listener::OnA);
    handler -= Action<int32_t>(first, &Listener::OnA);
    EXPECT_TRUE(handler == nullptr);
    EXPECT_THROW(handler.Invoke(2), System::NullReferenceException);
}

TEST(DelegateTest, RemovingAListRemovesItsLastContiguousOccurrence) {
    Ref<Listener> l = MakeRef<Listener>();
    const Action<int32_t> a(l, &Listener::OnA);
    const Action<int32_t> b(l, &Listener::OnB);
    Action<int32_t> all = a + b + a + b;
    all -= a + b;
    all(3);
    EXPECT_EQ(l->log, "A3B3");
    EXPECT_TRUE(a + b == all);
    EXPECT_FALSE(b + a == all);
}

TEST(DelegateTest, LambdasMatchOnlyTheirOwnCopiesAndTargetsStayAlive) {
    int32_t calls = 0;
    Action<> counter = [&calls]() { ++calls; };
    Action<> same = counter;
    Action<> other = [&calls]() { ++calls; };
    Action<> both = counter + other;
    both -= other;
    both();
    EXPECT_EQ(calls, 1);
    both -= same;
    EXPECT_TRUE(both == nullptr);

    Func<int32_t, int32_t> twice = [](int32_t v) { return v * 2; };
    Func<int32_t, int32_t> plusOne = [](int32_t v) { return v + 1; };
    EXPECT_EQ((twice + plusOne)(5), 6); // the last result

    Listener* raw = new Listener();
    Action<int32_t> held(raw, &Listener::OnA);
    EXPECT_EQ(raw->GetRefCount(), 1);
    EXPECT_EQ(held.Target(), raw);
    held(7);
    EXPECT_EQ(raw->log, "A7");
}

TEST(EncodingTest, RoundTripsAndReplacements) {
    using System::Text::Encoding;
    const System::String text(u"caf\u00e9 \U0001F600");
    const Ref<System::ByteArray> utf8 = Encoding::UTF8()->GetBytes(text);
    EXPECT_EQ(utf8->Length(), 10);
    EXPECT_EQ(Encoding::UTF8()->GetString(utf8), text);
    EXPECT_EQ(Encoding::UTF8()->GetByteCount(text), 10);
    const char16_t lone[] = {u'a', 0xd800, u'b'};
    const Ref<System::ByteArray> replaced = Encoding::UTF8()->GetBytes(System::String(lone, 3));
    EXPECT_EQ(std::string(replaced->begin(), replaced->end()), "a\xef\xbf\xbd" "b");
    EXPECT_EQ(Encoding::ASCII()->GetString(Encoding::ASCII()->GetBytes(text)).ToUTF8(), "caf? ??");
    const Ref<System::ByteArray> utf16 = Encoding::Unicode()->GetBytes(u"A");
    EXPECT_EQ((*utf16)[0], 0x41);
    EXPECT_EQ((*utf16)[1], 0x00);
    EXPECT_EQ(Encoding::Unicode()->GetString(utf16), System::String(u"A"));
    EXPECT_EQ(Encoding::UTF8()->WebName().ToUTF8(), "utf-8");
    EXPECT_THROW(Encoding::UTF8()->GetBytes(System::String()), System::ArgumentNullException);
    EXPECT_THROW(Encoding::UTF8()->GetString(utf8, 8, 3), System::ArgumentOutOfRangeException);
}

TEST(EncodingTest, BufferConversionKeepsRoomForTheTerminatorAndWholeCharacters) {
    const char16_t text[] = {u'a', 0xe9, 0xd83d, 0xde00};
    char buffer[8];
    size_t written = 0;
    EXPECT_TRUE(System::UTF16ToUTF8Buffer(text, 4, buffer, sizeof(buffer), &written));
    EXPECT_EQ(written, 7u);
    EXPECT_EQ(buffer[7], 0);
    char small[6];
    EXPECT_FALSE(System::UTF16ToUTF8Buffer(text, 4, small, sizeof(small), &written));
    EXPECT_EQ(std::string(small), "a\xc3\xa9"); // the four-byte character is left out whole
    const char16_t loneLow[] = {0xdc00};
    EXPECT_TRUE(System::UTF16ToUTF8Buffer(loneLow, 1, buffer, sizeof(buffer), &written));
    EXPECT_EQ(std::string(buffer), "\xef\xbf\xbd");
}

} // namespace
