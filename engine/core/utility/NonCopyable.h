#pragma once

// A base for classes whose objects have an identity (an interface registered with the engine, a resource owner):
// copying or assigning one is a compile error.
class NonCopyable {
public:
    NonCopyable(const NonCopyable&) = delete;
    NonCopyable& operator=(const NonCopyable&) = delete;

protected:
    NonCopyable() = default;
    ~NonCopyable() = default;
};
