/*
 * Provides sample values for exercising transfers. Each type lists its fields in one Transfer
 * template, which serves whatever transfer object is passed in, and the order of the calls there
 * is the order of the fields. MakeEveryField fills the largest type with telling values, and the
 * equality operators let a test compare a value with its copy after a round trip.
 */
#pragma once

// Small value types with transfer bodies, shaped like the engine's serialized classes.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/serialize/SerializeTraits.h"

// A reference field: an instance ID behind GetInstanceID/SetInstanceID.
template <const char* kTypeName> struct TestPPtr {
    int32_t instanceID = 0;

    static const char* GetTypeString() { return kTypeName; }
    // Passes the whole reference on, so the transfer object decides how an instance ID is
    // represented and reaches it through the two accessors below.
    template <class TransferFunction> void Transfer(TransferFunction& transfer) { transfer.TransferPPtr(*this); }
    int32_t GetInstanceID() const { return instanceID; }
    void SetInstanceID(int32_t id) { instanceID = id; }
    bool operator==(const TestPPtr& other) const { return instanceID == other.instanceID; }
    bool operator<(const TestPPtr& other) const { return instanceID < other.instanceID; }
};

// Named arrays are needed because a string literal cannot be a template argument. Being inline,
// each is one object across the program, so MeshRef is the same type in every source file.
inline constexpr char kPPtrMeshName[] = "PPtr<Mesh>";
inline constexpr char kPPtrComponentName[] = "PPtr<Component>";
using MeshRef = TestPPtr<kPPtrMeshName>;
using ComponentRef = TestPPtr<kPPtrComponentName>;

struct Vector3Value {
    float x = 0, y = 0, z = 0;

    static const char* GetTypeString() { return "Vector3f"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        TRANSFER(x);
        TRANSFER(y);
        TRANSFER(z);
    }
    // Exact float comparison, which suits a binary round trip: the bits should come back
    // unchanged. A NaN would never compare equal.
    bool operator==(const Vector3Value& o) const { return x == o.x && y == o.y && z == o.z; }
};

struct NamedPoint {
    std::string m_Name;
    Vector3Value m_Position;
    MeshRef m_Mesh;

    static const char* GetTypeString() { return "NamedPoint"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        TRANSFER(m_Name);
        TRANSFER(m_Position);
        // Written out instead of using the macro, because this field also passes flags.
        transfer.Transfer(m_Mesh, "m_Mesh", 0x800);
    }
    bool operator==(const NamedPoint& o) const {
        return m_Name == o.m_Name && m_Position == o.m_Position && m_Mesh == o.m_Mesh;
    }
};

// Every kind of field the binary transfers know, with the alignments a body would put in.
struct EveryField {
    bool m_Bool = false;
    uint8_t m_Byte = 0;
    int8_t m_SByte = 0;
    char m_Char = 0;
    int16_t m_Short = 0;
    uint16_t m_UShort = 0;
    int32_t m_Int = 0;
    uint32_t m_UInt = 0;
    float m_Float = 0;
    int64_t m_Long = 0;
    uint64_t m_ULong = 0;
    double m_Double = 0;
    std::string m_Text;
    std::vector<int32_t> m_Ints;
    std::vector<uint8_t> m_Bytes;
    std::vector<std::string> m_Strings;
    std::vector<NamedPoint> m_Points;
    std::map<int32_t, std::string> m_Names;
    std::set<int32_t> m_Ids;
    std::vector<std::pair<int32_t, ComponentRef>> m_Component;
    MeshRef m_Mesh;

    static const char* GetTypeString() { return "EveryField"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        TRANSFER(m_Bool);
        TRANSFER(m_Byte);
        TRANSFER(m_SByte);
        TRANSFER(m_Char);
        transfer.Align();
        // Two 16-bit fields together take 4 bytes, so m_Int can follow without another Align.
        TRANSFER(m_Short);
        TRANSFER(m_UShort);
        TRANSFER(m_Int);
        TRANSFER(m_UInt);
        TRANSFER(m_Float);
        TRANSFER(m_Long);
        TRANSFER(m_ULong);
        TRANSFER(m_Double);
        TRANSFER(m_Text);
        TRANSFER(m_Ints);
        TRANSFER(m_Bytes);
        // The byte array can end at any position; the sample's 3 bytes leave padding for this call
        // to add.
        transfer.Align();
        TRANSFER(m_Strings);
        TRANSFER(m_Points);
        TRANSFER(m_Names);
        TRANSFER(m_Ids);
        transfer.Transfer(m_Component, "m_Component", 0x10041);
        TRANSFER(m_Mesh);
    }
    // A new field must be added here, in Transfer and in MakeEveryField; if it is left out here, a
    // lost value would go unnoticed.
    bool operator==(const EveryField& o) const {
        return m_Bool == o.m_Bool && m_Byte == o.m_Byte && m_SByte == o.m_SByte && m_Char == o.m_Char &&
               m_Short == o.m_Short && m_UShort == o.m_UShort && m_Int == o.m_Int && m_UInt == o.m_UInt &&
               m_Float == o.m_Float && m_Long == o.m_Long && m_ULong == o.m_ULong && m_Double == o.m_Double &&
               m_Text == o.m_Text && m_Ints == o.m_Ints && m_Bytes == o.m_Bytes && m_Strings == o.m_Strings &&
               m_Points == o.m_Points && m_Names == o.m_Names && m_Ids == o.m_Ids && m_Component == o.m_Component &&
               m_Mesh == o.m_Mesh;
    }
};

// The values differ from the defaults, so a skipped field shows up. The signed integers are
// negative and the 16-, 32- and 64-bit unsigned ones have their top bit set, which exposes a wrong
// sign or width.
inline EveryField MakeEveryField() {
    EveryField v;
    v.m_Bool = true;
    v.m_Byte = 0xAB;
    v.m_SByte = -5;
    v.m_Char = 'q';
    v.m_Short = -1234;
    v.m_UShort = 54321;
    v.m_Int = -123456789;
    v.m_UInt = 0xDEADBEEF;
    v.m_Float = 3.25f;
    v.m_Long = -1234567890123LL;
    v.m_ULong = 0xFEEDFACECAFEBEEFULL;
    v.m_Double = -2.5e100;
    v.m_Text = "hello";
    v.m_Ints = {1, -2, 3, 1 << 30};
    v.m_Bytes = {1, 2, 3};
    // Lengths 0, 1, 4 and 7 cover an empty string, one that fills 4 bytes exactly and two that do
    // not.
    v.m_Strings = {"", "a", "four", "seven77"};
    NamedPoint p;
    p.m_Name = "pivot";
    p.m_Position = {1.5f, -2.f, 0.25f};
    p.m_Mesh.instanceID = -42;
    // The second point keeps its defaults, so an empty name and a zero reference are covered
    // inside an array as well.
    v.m_Points = {p, NamedPoint()};
    v.m_Names = {{3, "three"}, {-1, "minus one"}};
    // Sets and maps iterate in key order, so these come out as 2, 7, 9 and the names above as -1,
    // 3, whatever order they are listed in.
    v.m_Ids = {9, 2, 7};
    // The braces set instanceID directly, which works only while TestPPtr has no constructor of
    // its own.
    v.m_Component = {{4, ComponentRef{-10}}, {114, ComponentRef{-12}}};
    v.m_Mesh.instanceID = 2000;
    return v;
}

// The game object's layout: the example every type tree is checked against.
struct GameObjectLike {
    std::vector<std::pair<int32_t, ComponentRef>> m_Component;
    uint32_t m_Layer = 0;
    std::string m_Name;
    uint16_t m_Tag = 0;
    bool m_IsActive = true;

    static const char* GetTypeString() { return "GameObject"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.SetVersion(4);
        // A cloning transfer does not see the component list at all, so the target's own list is
        // left untouched and the fields start with m_Layer.
        if (!transfer.IsCloningObject())
            transfer.Transfer(m_Component, "m_Component", 0x10041);
        TRANSFER(m_Layer);
        TRANSFER(m_Name);
        TRANSFER(m_Tag);
        TRANSFER(m_IsActive);
    }
};
