/*
 * Follows the reference count kept inside an object while Ref handles are copied, converted, moved
 * and cleared, with a destructor that reports when the object goes. Empty handles are dereferenced
 * to see the exception, and casts and object copies are checked for their effect on ownership.
 */
#include "platform/runtime/Ref.h"

#include <gtest/gtest.h>

#include "platform/runtime/Exception.h"
#include "platform/runtime/Object.h"

namespace {

struct Counted : System::Object {
    // The counter belongs to the caller and has to outlive the object, since the destructor writes
    // to it.
    explicit Counted(int* destroyed) : destroyedCount(destroyed) {}
    ~Counted() override { ++*destroyedCount; }
    int* destroyedCount;
    int value = 5;
};

struct Derived : Counted {
    using Counted::Counted;
};

TEST(RefTest, CountsOwnersAndDeletesWithTheLast) {
    int destroyed = 0;
    {
        Ref<Counted> first = MakeRef<Counted>(&destroyed);
        EXPECT_EQ(first->GetRefCount(), 1);
        Ref<Counted> second = first;
        EXPECT_EQ(first->GetRefCount(), 2);
        Ref<System::Object> asObject = second;
        EXPECT_EQ(first->GetRefCount(), 3);
        // A raw pointer becomes an owner again (the count lives in the object).
        Ref<Counted> fromRaw(first.Get());
        EXPECT_EQ(first->GetRefCount(), 4);
        Ref<Counted> moved = std::move(second);
        EXPECT_EQ(second, nullptr);
        EXPECT_EQ(first->GetRefCount(), 4);
        // Three owners remain (asObject, fromRaw and moved), so the object lives until the scope
        // closes.
        first = nullptr;
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(RefTest, NullDereferenceThrowsNullReferenceException) {
    Ref<Counted> empty;
    EXPECT_FALSE(empty);
    EXPECT_THROW((void)empty->value, System::NullReferenceException);
    EXPECT_THROW(*empty, System::NullReferenceException);
    try {
        (void)empty->value;
    } catch (const System::NullReferenceException& exception) {
        EXPECT_STREQ(exception.what(), "Object reference not set to an instance of an object");
    }
}

TEST(RefTest, AsCastsAndCopiesOfObjectsAreNewObjects) {
    int destroyed = 0;
    Ref<System::Object> object = MakeRef<Derived>(&destroyed);
    EXPECT_NE(RefAs<Derived>(object), nullptr);
    EXPECT_EQ(RefAs<Counted>(Ref<System::Object>(MakeRef<System::Object>())), nullptr);
    // The copy starts at zero and does not inherit the source's count, because no Ref owns it. It
    // lives on the stack, so handing it to a Ref would end in deleting a local.
    Counted copy(*RefAs<Counted>(object));
    EXPECT_EQ(copy.GetRefCount(), 0);
    EXPECT_EQ(object->GetRefCount(), 1);
}

} // namespace
