// String fields of vorl-tree's JSON lines. Every line is valid UTF-8, so a
// value that is not (a path or a text in Latin-1, a tree name with such a
// byte) is written with U+FFFD in place of each bad sequence, which names
// no file and is not the text; its exact bytes are then given beside it
// in base64, in a field named after it with "_bytes": "path" and
// "path_bytes". Readers that know only the plain fields keep working.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

// Sets object[key] to value and, when value is not valid UTF-8, also
// object[key + "_bytes"] to its bytes in base64.
void setStringField(nlohmann::json& object, const std::string& key, const std::string& value);

// One JSON line, its invalid sequences replaced, with its line feed.
std::string jsonLine(const nlohmann::json& object);

// The bytes in base64 (RFC 4648, with padding).
std::string base64(const std::string& bytes);
