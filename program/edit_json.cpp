// One edit of run type R as a line of JSON, for programs that apply or
// review what R changes. Each string is a plain JSON string; where its
// bytes are not valid UTF-8, the bad bytes show as U+FFFD there and the
// exact bytes follow in base64 in a field of the same name with "_bytes",
// so that no byte is lost.
#include "vorl_run.h"

#include <cstdio>
#include <cstring>

namespace {

// The length of the valid UTF-8 sequence at p (before pEnd), or 0.
size_t utf8SequenceAt(const unsigned char* p, const unsigned char* pEnd)
{
    unsigned char c = p[0];
    if (c < 0x80)
        return 1;
    size_t n = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    if (n == 0 || static_cast<size_t>(pEnd - p) < n)
        return 0;
    unsigned char lo = 0x80, hi = 0xBF;
    if (c == 0xE0)
        lo = 0xA0;
    else if (c == 0xED)
        hi = 0x9F;
    else if (c == 0xF0)
        lo = 0x90;
    else if (c == 0xF4)
        hi = 0x8F;
    if (p[1] < lo || p[1] > hi)
        return 0;
    for (size_t i = 2; i < n; i++)
        if (p[i] < 0x80 || p[i] > 0xBF)
            return 0;
    return n;
}

bool isValidUtf8(const char* pText, size_t iLen)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(pText);
    const unsigned char* pEnd = p + iLen;
    while (p < pEnd) {
        size_t n = utf8SequenceAt(p, pEnd);
        if (n == 0)
            return false;
        p += n;
    }
    return true;
}

void putJsonString(FILE* pOut, const char* pText, size_t iLen)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(pText);
    const unsigned char* pEnd = p + iLen;
    std::fputc('"', pOut);
    while (p < pEnd) {
        unsigned char c = *p;
        size_t n = utf8SequenceAt(p, pEnd);
        if (n == 0) {
            std::fputs("\xEF\xBF\xBD", pOut);
            p++;
            continue;
        }
        if (n > 1) {
            std::fwrite(p, 1, n, pOut);
        } else if (c == '"' || c == '\\') {
            std::fputc('\\', pOut);
            std::fputc(c, pOut);
        } else if (c == '\n') {
            std::fputs("\\n", pOut);
        } else if (c == '\r') {
            std::fputs("\\r", pOut);
        } else if (c == '\t') {
            std::fputs("\\t", pOut);
        } else if (c < 0x20) {
            std::fprintf(pOut, "\\u%04x", c);
        } else {
            std::fputc(c, pOut);
        }
        p += n;
    }
    std::fputc('"', pOut);
}

void putBase64(FILE* pOut, const char* pText, size_t iLen)
{
    static const char aDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const unsigned char* p = reinterpret_cast<const unsigned char*>(pText);
    std::fputc('"', pOut);
    for (size_t i = 0; i < iLen; i += 3) {
        unsigned v = static_cast<unsigned>(p[i]) << 16;
        if (i + 1 < iLen)
            v |= static_cast<unsigned>(p[i + 1]) << 8;
        if (i + 2 < iLen)
            v |= p[i + 2];
        char a[4] = {aDigits[(v >> 18) & 63], aDigits[(v >> 12) & 63], i + 1 < iLen ? aDigits[(v >> 6) & 63] : '=',
                     i + 2 < iLen ? aDigits[v & 63] : '='};
        std::fwrite(a, 1, 4, pOut);
    }
    std::fputc('"', pOut);
}

// "name":"text", and "name_bytes":"base64" when the text is not UTF-8.
void putStringField(FILE* pOut, const char* szName, const char* pText, size_t iLen)
{
    std::fprintf(pOut, "\"%s\":", szName);
    putJsonString(pOut, pText, iLen);
    if (!isValidUtf8(pText, iLen)) {
        std::fprintf(pOut, ",\"%s_bytes\":", szName);
        putBase64(pOut, pText, iLen);
    }
}

}  // namespace

// The keys stand in the order of the JSON that vorl-tree writes.
bool writeEditJson(FILE* pOut, const CVorRun::stEdit& e)
{
    std::fprintf(pOut, "{\"end_byte\":%zu,\"first_line\":%u,\"last_line\":%u,", e.iEnd, e.iFirstLine, e.iLastLine);
    putStringField(pOut, "replacement", e.pText, e.iTextLen);
    std::fprintf(pOut, ",\"start_byte\":%zu,", e.iBegin);
    putStringField(pOut, "tree", e.pTree, e.iTreeLen);
    std::fputs("}\n", pOut);
    return !std::ferror(pOut);
}
