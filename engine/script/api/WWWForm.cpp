/*
 * Collects form fields in four parallel lists and turns them into a request body and a matching
 * Content-Type header. Index i in each list describes the same field, so the lists must grow
 * together. Both headers() and data() choose the format from containsFiles, so the flag must not
 * change between the two calls. The boundary is drawn once in the constructor, which lets the
 * header and the body agree on it.
 */
#include "engine/script/api/WWWForm.h"

#include <string_view>
#include <vector>

#include "engine/script/api/Random.h"
#include "engine/script/api/WWWTranscoder.h"
#include "platform/runtime/Encoding.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {

namespace {

using System::ByteArray;
using System::String;
using System::Text::Encoding;

constexpr int32_t kBoundaryLength = 40;

void Append(std::vector<uint8_t>& buffer, std::string_view ascii) {
    buffer.insert(buffer.end(), ascii.begin(), ascii.end());
}

void Append(std::vector<uint8_t>& buffer, const Ref<ByteArray>& bytes) {
    buffer.insert(buffer.end(), bytes->begin(), bytes->end());
}

// A name as a header word: itself when plain printable ASCII without "=?", else the quoted-printable word.
String HeaderWord(const String& name) {
    const Ref<Encoding> utf8 = Encoding::UTF8();
    // A plain name containing "=?" is encoded as well, since a reader could take it for the start
    // of an encoded word. The name "é" is the bytes C3 A9 in UTF-8 and is written as =C3=A9
    // between the markers.
    if (WWWTranscoder::SevenBitClean(name, utf8) && name.IndexOf(String(u"=?")) < 0)
        return name;
    return String::Concat(String(u"=?"), utf8->HeaderName(), String(u"?Q?"), WWWTranscoder::QPEncode(name, utf8),
                          String(u"?="));
}

} // namespace

WWWForm::WWWForm()
    : formData(MakeRef<System::Collections::Generic::List<Ref<ByteArray>>>()),
      fieldNames(MakeRef<System::Collections::Generic::List<String>>()),
      fileNames(MakeRef<System::Collections::Generic::List<String>>()),
      types(MakeRef<System::Collections::Generic::List<String>>()), boundary(MakeRef<ByteArray>(kBoundaryLength)) {
    // 62 draws map one to one onto the digits and both cases of letters.
    for (int32_t i = 0; i < kBoundaryLength; ++i) {
        // The draw is 48 to 109. Values up to 57 are the digits, 58 to 83 move up by 7 to A to Z,
        // and 84 to 109 move up by 13 in all to a to z. The second test must follow the first
        // because it looks at the shifted value: 84 becomes 91, then 97, which is "a".
        int32_t n = Random::Range(48, 110);
        if (n > 57)
            n += 7;
        if (n > 90)
            n += 6;
        (*boundary)[i] = uint8_t(n);
    }
}

void WWWForm::AddField(String fieldName, String value) {
    AddField(std::move(fieldName), std::move(value), Encoding::UTF8());
}

void WWWForm::AddField(String fieldName, String value, const Ref<Encoding>& e) {
    // Everything that can raise comes first, so the four lists stay aligned.
    String type = String::Concat(String(u"text/plain; charset=\""), e->WebName(), String(u"\""));
    // The value is stored as bytes already in its own encoding, so data() never needs to know
    // which one was used.
    Ref<ByteArray> bytes = e->GetBytes(value);
    fieldNames->Add(std::move(fieldName));
    // A null file name marks a plain field, and data() then leaves out the filename attribute.
    fileNames->Add(nullptr);
    formData->Add(std::move(bytes));
    types->Add(std::move(type));
}

Ref<RequestHeaders> WWWForm::headers() {
    Ref<RequestHeaders> table = MakeRef<RequestHeaders>();
    const String type = !containsFiles ? String(u"application/x-www-form-urlencoded")
                                       : String::Concat(String(u"multipart/form-data; boundary=\""),
                                                        Encoding::UTF8()->GetString(boundary), String(u"\""));
    // The table holds objects, so the string is boxed; WWW later reads it back through ToString
    // when it flattens the headers.
    table->set_Item(String(u"Content-Type"), MakeRef<System::Boxed<String>>(type));
    return table;
}

Ref<ByteArray> WWWForm::data() {
    const Ref<Encoding> utf8 = Encoding::UTF8();
    std::vector<uint8_t> body;
    body.reserve(1024);
    if (!containsFiles) {
        for (int32_t i = 0; i < fieldNames->Count(); ++i) {
            // The name is converted to UTF-8 here, while the value's bytes are escaped as stored.
            // Escaping comes before joining, so a "&" or "=" inside a field cannot be mistaken for
            // a separator. Fields a = 1 and b = 2 give "a=1&b=2", and a form without fields gives
            // an empty body.
            const Ref<ByteArray> name = WWWTranscoder::URLEncode(utf8->GetBytes((*fieldNames)[i]));
            const Ref<ByteArray> value = WWWTranscoder::URLEncode((*formData)[i]);
            if (i > 0)
                Append(body, "&");
            Append(body, name);
            Append(body, "=");
            Append(body, value);
        }
    } else {
        for (int32_t i = 0; i < fieldNames->Count(); ++i) {
            // The line break belongs to the delimiter and not to the data before it, so a field's
            // bytes are kept exactly.
            Append(body, "\r\n--");
            Append(body, boundary);
            Append(body, "\r\nContent-Type: ");
            Append(body, utf8->GetBytes((*types)[i]));
            Append(body, "\r\nContent-disposition: form-data; name=\"");
            Append(body, utf8->GetBytes(HeaderWord((*fieldNames)[i])));
            Append(body, "\"");
            const String& fileName = (*fileNames)[i];
            if (!fileName.IsNull()) {
                Append(body, "; filename=\"");
                Append(body, utf8->GetBytes(HeaderWord(fileName)));
                Append(body, "\"");
            }
            // The empty line ends the part's headers; the bytes after it are copied unescaped.
            Append(body, "\r\n\r\n");
            Append(body, (*formData)[i]);
        }
        // The closing delimiter has two extra dashes after the boundary. It is written even when
        // there are no fields.
        Append(body, "\r\n--");
        Append(body, boundary);
        Append(body, "--\r\n");
    }
    return MakeRef<ByteArray>(body.begin(), body.end());
}

TAVRO_REGISTER_SCRIPT_CLASS(WWWForm, "TavroEngine", kEngineAssembly) {
    klass.Field<&WWWForm::containsFiles>();
}

} // namespace TavroEngine
