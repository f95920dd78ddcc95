#pragma once

// Asset kinds of the content builder: an asset description ({"path": ..., "<kind>": <value>}) is made by the maker
// registered for the first kind member it has. A new kind is one maker function in its own file and one line in the
// table (AssetKinds.cpp); prefabs and script objects are the builder's own (they need the field descriptions).

#include <cstdint>
#include <string>
#include <vector>

class Object;
namespace ios {
struct JsonValue;
}

// What a maker gets from the builder for one asset.
class AssetMaker {
public:
    // The reader's limit for one source file under the content folder.
    static constexpr uint64_t kMaxSourceBytes = 64ull << 20;

    virtual ~AssetMaker() = default;
    // The asset's path as described ("Assets/ABResources/Sound/Se/x.wav", or a Resources path).
    virtual const std::string& Path() const = 0;
    // The base name of the path without its extension: the usual object name.
    std::string Name() const;
    // A new object of the class, reset and named; destroyed after the file it goes to is written.
    virtual Object* MakeObject(int32_t classID, const std::string& name) = 0;
    template <class T> T* Make(const std::string& name) { return static_cast<T*>(MakeObject(T::kClassID, name)); }
    // An object stored with the asset that is not the asset itself (a sheet, a material).
    virtual void AddCompanion(Object& object) = 0;
    // A file under the content folder: relative, not climbing out, at most kMaxSourceBytes. False (after Fail) when
    // it cannot be read.
    virtual bool ReadSource(const std::string& relative, std::vector<uint8_t>& bytes) = 0;
    // Reports why the asset cannot be made (the builder prefixes the path); always false.
    virtual bool Fail(const std::string& why) = 0;
    // Something that stands in for a subsystem not built yet, reported by the builder.
    virtual void Placeholder(const std::string& what) = 0;
};

// Makes the asset from the kind member's value; null after maker.Fail.
using AssetKindMaker = Object* (*)(AssetMaker& maker, const ios::JsonValue& value);

struct AssetKind {
    const char* member;
    AssetKindMaker make;
};

// The registered kinds, in the order they are tried.
const std::vector<AssetKind>& GetAssetKinds();

// The builder's own kinds (BasicAssets.cpp).
Object* MakeTextAsset(AssetMaker& maker, const ios::JsonValue& value);
Object* MakeTextFileAsset(AssetMaker& maker, const ios::JsonValue& value);
Object* MakeStringsAsset(AssetMaker& maker, const ios::JsonValue& value);
Object* MakePngTexture(AssetMaker& maker, const ios::JsonValue& value);
Object* MakeToneClip(AssetMaker& maker, const ios::JsonValue& value);
Object* MakeShapeMesh(AssetMaker& maker, const ios::JsonValue& value);
