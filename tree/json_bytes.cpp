/*
 * Keeps every JSON line valid UTF-8 without losing bytes. setStringField stores the plain value
 * and, when a strict dump of it throws, adds a base64 copy under the "_bytes" key. jsonLine then
 * dumps with replacement, so a field that got a "_bytes" companion is the only kind that comes out
 * altered.
 */
#include "json_bytes.h"

namespace {

// The library's own reading of UTF-8 decides, so that a field gets its
// bytes exactly when its plain value had a sequence replaced.
bool isValidUtf8(const std::string& value)
{
    try {
        nlohmann::json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::strict);
        return true;
    } catch (const nlohmann::json::type_error&) {
        return false;
    }
}

}  // namespace

void setStringField(nlohmann::json& object, const std::string& key, const std::string& value)
{
    object[key] = value;
    if (!isValidUtf8(value))
        object[key + "_bytes"] = base64(value);
}

std::string jsonLine(const nlohmann::json& object)
{
    return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::string base64(const std::string& bytes)
{
    static const char DIGITS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Each group of three bytes, a partial last one included, becomes four characters: 4 bytes
    // give (4+2)/3*4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        size_t iLeft = bytes.size() - i;
        unsigned long iGroup = static_cast<unsigned char>(bytes[i]) << 16;
        if (iLeft > 1)
            iGroup |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (iLeft > 2)
            iGroup |= static_cast<unsigned char>(bytes[i + 2]);
        out += DIGITS[(iGroup >> 18) & 63];
        out += DIGITS[(iGroup >> 12) & 63];
        // A short last group is padded with '=': the single byte "M" (0x4D) gives digits 19 and
        // 16, then "==", so "TQ==".
        out += iLeft > 1 ? DIGITS[(iGroup >> 6) & 63] : '=';
        out += iLeft > 2 ? DIGITS[iGroup & 63] : '=';
    }
    return out;
}
