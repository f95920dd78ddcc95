#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/core/memory/StackAllocator.h"
#include "engine/shaders/ParsedShader.h"

// The shader-language parser: turns one shader text into its parsed form (ParsedShader.h), or into nothing when the
// text is outside the language. It is a hand-written recursive-descent parser that accepts the same language, runs
// the same actions and reports the same messages as the grammar's table-driven form would: the first token outside
// the grammar ends the parse with "Parse error: syntax error" at the current line (there is no error recovery);
// program blocks report their own errors and the parse goes on. One parse at a time, on the main thread.
namespace Tincture {

class ShaderErrors;

// The temporary string allocator of one parse: a 0x8000-byte stack named "ALLOC_TEMP_STRINGS", the current one
// (GetTempStringAllocator) while the scope lives; the one before it is current again afterwards.
class TempStringAllocatorScope {
public:
    TempStringAllocatorScope();
    TempStringAllocatorScope(const TempStringAllocatorScope&) = delete;
    TempStringAllocatorScope& operator=(const TempStringAllocatorScope&) = delete;
    ~TempStringAllocatorScope();

private:
    StackAllocator m_Allocator;
    StackAllocator* m_Saved;
};

// `rendererType` chooses which sub-programs are kept (their API tags). A leading UTF-8 byte-order mark is skipped.
// The token texts of the parse come from a TempStringAllocatorScope of its own.
std::unique_ptr<ParserShader> ParseShaderSource(const char* text, size_t length, int rendererType,
                                                ShaderErrors& errors);

// Adds "Parse error: <message>" as an error at the lexer's current line to the running parse; returns 0.
int ReportParseError(const char* message);

// The name of the shader being parsed (kept after the parse; shader lookups nest parses and restore it).
const std::string& GetCurrentShaderName();
void SetCurrentShaderName(const std::string& name);

// Nesting depth at which a parse fails with "memory exhausted" (the table-driven form's stack limit of 10000 entries,
// four per nested block).
enum { kMaxParserStackEntries = 10000, kParserEntriesPerNesting = 4 };

} // namespace Tincture
