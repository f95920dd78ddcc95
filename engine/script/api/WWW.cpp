/*
 * Forwards a web request's operations to the engine through internal calls, and does the header
 * conversion and argument checks itself. Constructors flatten the request headers and start the
 * request; the result is then read through the getters, and Dispose or the destructor releases it.
 * Nothing here assigns m_Ptr after its initial zero, so its value is left to the internal calls.
 * Each call object is a function-local static, built on first use and shared by all requests.
 */
#include "engine/script/api/WWW.h"

#include <exception>

#include "engine/script/InternalCalls.h"
#include "engine/script/api/TavroException.h"
#include "engine/script/api/WWWTranscoder.h"
#include "platform/runtime/CoreLibrary.h"
#include "platform/runtime/Encoding.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {

namespace {

// Arrays the bindings return come with one reference, which the caller takes over.
template <class T> Ref<T> Adopt(T* object) {
    // The Ref takes its own reference before the callee's is dropped, so the count goes from 1 to
    // 2 and back to 1. Releasing first could destroy the array before the Ref held it.
    Ref<T> result(object);
    if (object != nullptr)
        object->Release();
    return result;
}

} // namespace

WWW::WWW(System::String url) {
    InitWWW(std::move(url), nullptr, nullptr);
}

WWW::WWW(System::String url, const Ref<System::ByteArray>& postData, const Ref<RequestHeaders>& headers) {
    // The headers are flattened before the internal call is made, so a null header value raises
    // before any request has started.
    InitWWW(std::move(url), postData, FlattenedHeadersFrom(headers));
}

WWW::~WWW() {
    // Zero means there is nothing to release: the object was default-constructed or has already
    // been disposed.
    if (m_Ptr == 0)
        return;
    // A finaliser that raises still lets the object go.
    try {
        // Destructors are noexcept by default, so an exception that left this one would terminate
        // the program.
        DestroyWWW(false);
    } catch (const std::exception&) {
    }
}

Ref<WWW> WWW::LoadFromCacheOrDownload(System::String url, int32_t version, uint32_t crc) {
    static InternalCall<void (*)(WWW*, System::String, int32_t, uint32_t)> s_Call(
        "TavroEngine.WWW::.ctor(System.String,System.Int32,System.UInt32)");
    // Starts from an empty wrapper, because the call below does the work of a constructor on an
    // existing object. The local Ref keeps the wrapper alive during that call.
    Ref<WWW> request = MakeRef<WWW>();
    s_Call.Get()(request.Get(), std::move(url), version, crc);
    return request;
}

Ref<StringArray> WWW::FlattenedHeadersFrom(const Ref<RequestHeaders>& headers) {
    if (headers == nullptr)
        return nullptr;
    // Two slots per entry: three headers give six strings.
    Ref<StringArray> flattened = MakeRef<StringArray>(headers->Count() * 2);
    int32_t index = 0;
    for (const auto& pair : *headers) {
        // The text form of each key and value: a null value has none.
        if (pair.Value == nullptr)
            ThrowNullReferenceException();
        (*flattened)[index++] = pair.Key.ToString();
        (*flattened)[index++] = pair.Value->ToString();
    }
    return flattened;
}

Ref<HeaderTable> WWW::ParseHTTPHeaderString(const System::String& input) {
    // Only null is rejected; an empty string skips the loop and gives an empty table.
    if (input.IsNull())
        throw System::ArgumentException(System::String(u"input was null to ParseHTTPHeaderString"));
    Ref<HeaderTable> result = MakeRef<HeaderTable>();
    const std::u16string_view text = input.View();
    const System::String separator(u": ");
    bool first = true;
    size_t position = 0;
    // Lines end at LF, CR or CR LF, as the runtime's string reader reads them.
    while (position < text.size()) {
        size_t end = position;
        while (end < text.size() && text[end] != u'\n' && text[end] != u'\r')
            ++end;
        const System::String line(text.substr(position, end - position));
        // Step past the line end. CR LF counts as one terminator of two characters, so it does not
        // produce an extra empty line.
        position = end;
        if (position < text.size())
            position += text[position] == u'\r' && position + 1 < text.size() && text[position + 1] == u'\n' ? 2 : 1;

        // Only the very first line can be the status line. If it does not start with "HTTP" it is
        // parsed as an ordinary header.
        if (first) {
            first = false;
            if (line.StartsWith(System::String(u"HTTP"))) {
                result->set_Item(System::String(u"STATUS"), line);
                continue;
            }
        }
        // Splits at the first colon followed by a space, so later ones stay in the value. Lines
        // without that pair, including blank ones, are skipped.
        const int32_t colon = line.IndexOf(separator);
        if (colon < 0)
            continue;
        // For "Content-Type: text/html" the separator is at 12, so the key is "CONTENT-TYPE" and
        // the value starts at 14. A header called "Status" would replace the stored status line.
        result->set_Item(line.Substring(0, colon).ToUpper(), line.Substring(colon + 2));
    }
    return result;
}

Ref<HeaderTable> WWW::responseHeaders() {
    if (!isDone())
        throw TavroException(System::String(u"WWW is not finished downloading yet"));
    return ParseHTTPHeaderString(responseHeadersString());
}

System::String WWW::responseHeadersString() {
    static InternalCall<System::String (*)(WWW*)> s_Call("TavroEngine.WWW::get_responseHeadersString()");
    return s_Call.Get()(this);
}

bool WWW::isDone() {
    static InternalCall<bool (*)(WWW*)> s_Call("TavroEngine.WWW::get_isDone()");
    return s_Call.Get()(this);
}

float WWW::progress() {
    static InternalCall<float (*)(WWW*)> s_Call("TavroEngine.WWW::get_progress()");
    return s_Call.Get()(this);
}

System::String WWW::error() {
    static InternalCall<System::String (*)(WWW*)> s_Call("TavroEngine.WWW::get_error()");
    return s_Call.Get()(this);
}

Ref<System::ByteArray> WWW::bytes() {
    static InternalCall<System::ByteArray* (*)(WWW*)> s_Call("TavroEngine.WWW::get_bytes()");
    return Adopt(s_Call.Get()(this));
}

namespace {

// The engine object the internal call answered, as the handle of the class it answers with (the class itself is
// not known here).
template <class T> Obj<T> HandleOf(TavroEngine::Object* wrapper) {
    // ID 0 stands for no object. The handle is built from the ID alone, so T is the caller's
    // promise and is not checked here.
    return Obj<T>::FromInstanceID(wrapper != nullptr ? wrapper->GetInstanceID() : 0);
}

} // namespace

Obj<Texture2D> WWW::GetTexture(bool markNonReadable) {
    static InternalCall<TavroEngine::Object* (*)(WWW*, bool)> s_Call("TavroEngine.WWW::GetTexture(System.Boolean)");
    return HandleOf<Texture2D>(s_Call.Get()(this, markNonReadable));
}

System::String WWW::url() {
    static InternalCall<System::String (*)(WWW*)> s_Call("TavroEngine.WWW::get_url()");
    return s_Call.Get()(this);
}

Obj<AssetBundle> WWW::assetBundle() {
    static InternalCall<TavroEngine::Object* (*)(WWW*)> s_Call("TavroEngine.WWW::get_assetBundle()");
    return HandleOf<AssetBundle>(s_Call.Get()(this));
}

System::String WWW::EscapeURL(const System::String& s) {
    return EscapeURL(s, System::Text::Encoding::UTF8());
}

System::String WWW::EscapeURL(const System::String& s, const Ref<System::Text::Encoding>& e) {
    // The order of the checks decides the result: null text gives null, empty text gives the empty
    // string even with a null encoding, and only then does a null encoding give null.
    if (s.IsNull())
        return nullptr;
    if (s.Length() == 0)
        return System::String::Empty();
    if (e == nullptr)
        return nullptr;
    return WWWTranscoder::URLEncode(s, e);
}

Ref<System::Text::Encoding> WWW::DefaultEncoding() {
    return System::Text::Encoding::ASCII();
}

void WWW::Dispose() {
    // Passes true to cancel a running transfer, where the destructor passes false.
    DestroyWWW(true);
}

void WWW::InitWWW(System::String url, const Ref<System::ByteArray>& postData, const Ref<StringArray>& iHeaders) {
    static InternalCall<void (*)(WWW*, System::String, System::ByteArray*, StringArray*)> s_Call(
        "TavroEngine.WWW::InitWWW(System.String,System.Byte[],System.String[])");
    // The arrays go over as raw pointers; the caller's Refs keep them alive for the duration of
    // the call.
    s_Call.Get()(this, std::move(url), postData.Get(), iHeaders.Get());
}

void WWW::DestroyWWW(bool cancel) {
    static InternalCall<void (*)(WWW*, bool)> s_Call("TavroEngine.WWW::DestroyWWW(System.Boolean)");
    s_Call.Get()(this, cancel);
}

TAVRO_REGISTER_SCRIPT_CLASS(WWW, "TavroEngine", kEngineAssembly) {
    klass.Implements<System::IDisposable>();
    klass.Constructor<System::String>();
    klass.Field<&WWW::m_Ptr>();
    klass.Method<&WWW::Dispose>();
    // Getters are registered under "get_" names, which differ from the C++ names and so must be
    // given as text.
    klass.Method("get_isDone", &WWW::isDone);
    klass.Method("get_progress", &WWW::progress);
    klass.Method("get_error", &WWW::error);
    klass.Method("get_url", &WWW::url);
    klass.Method("get_responseHeadersString", &WWW::responseHeadersString);
    // EscapeURL is overloaded, so the cast selects the one-argument form.
    klass.Method("EscapeURL", static_cast<System::String (*)(const System::String&)>(&WWW::EscapeURL));
}

} // namespace TavroEngine
