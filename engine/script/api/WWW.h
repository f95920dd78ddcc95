#pragma once

#include <cstdint>

#include "engine/script/Obj.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Dictionary.h"
#include "platform/runtime/Hashtable.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/String.h"

namespace System::Text {
class Encoding;
}

namespace TavroEngine {

// Declared only: the texture belongs to the graphics script API, which this folder does not include.
class Texture2D;
class AssetBundle;

// Parsed response headers: upper-case names to values (its enumeration order is the order of insertion).
using HeaderTable = System::Collections::Generic::Dictionary<System::String, System::String>;
// Request headers as script code hands them over: the runtime's hash table, whose values are any objects (boxed
// texts, numbers...), each sent as its text form.
using RequestHeaders = System::Collections::Hashtable;
using StringArray = System::Array<System::String>;

// The script-side handle of one web request or asset-bundle download. Constructing it starts the request; a
// coroutine may `co_yield` it to continue once it is done (successfully or not); then error, bytes, the texture,
// the asset bundle and the response headers can be read. Dispose stops and releases the request (the destructor
// releases it without stopping); afterwards every member that reaches the request raises NullReferenceException
// "WWW class has already been disposed.".
class WWW : public System::Object {
    TAVRO_SCRIPT_CLASS(WWW, System::Object)

    // A request without a native request (what LoadFromCacheOrDownload fills in).
    WWW() = default;
    // A get of the URL.
    explicit WWW(System::String url);
    // A post of `postData` (a get when it is null or empty) with the request headers of the table.
    WWW(System::String url, const Ref<System::ByteArray>& postData, const Ref<RequestHeaders>& headers);
    WWW(const WWW&) = delete;
    WWW& operator=(const WWW&) = delete;
    // The finaliser's release (no cancel).
    ~WWW() override;

    // A cached asset-bundle download.
    static Ref<WWW> LoadFromCacheOrDownload(System::String url, int32_t version, uint32_t crc);
    static Ref<WWW> LoadFromCacheOrDownload(System::String url, int32_t version) {
        return LoadFromCacheOrDownload(std::move(url), version, 0);
    }

    // Name, value, name, value... in the table's order, each the text form of the key or value (null for a null
    // table). A null value raises NullReferenceException.
    static Ref<StringArray> FlattenedHeadersFrom(const Ref<RequestHeaders>& headers);
    // Upper-case header names to values (the last of equal names wins), the status line under "STATUS".
    static Ref<HeaderTable> ParseHTTPHeaderString(const System::String& input);
    // Raises TavroException "WWW is not finished downloading yet" while the request runs.
    Ref<HeaderTable> responseHeaders();
    System::String responseHeadersString();

    bool isDone();
    float progress();
    // Null when there is none.
    System::String error();
    // A new array each call; empty while the request runs.
    Ref<System::ByteArray> bytes();
    // A new texture each call, the 8x8 error image for data that is not an image.
    Obj<Texture2D> GetTexture(bool markNonReadable);
    Obj<Texture2D> texture() { return GetTexture(false); }
    System::String url();
    // The downloaded asset bundle, or null.
    Obj<AssetBundle> assetBundle();

    // URL-escapes the text's bytes under the encoding (UTF-8 by default).
    static System::String EscapeURL(const System::String& s);
    static System::String EscapeURL(const System::String& s, const Ref<System::Text::Encoding>& e);
    // The encoding of the texts of forms and transcoders: ASCII.
    static Ref<System::Text::Encoding> DefaultEncoding();

    // Stops the transfer and releases the request.
    void Dispose();

    // The internal calls.
    void InitWWW(System::String url, const Ref<System::ByteArray>& postData, const Ref<StringArray>& iHeaders);
    void DestroyWWW(bool cancel);

    // The engine request (::WWW), 0 once disposed.
    intptr_t m_Ptr = 0;
};

} // namespace TavroEngine
