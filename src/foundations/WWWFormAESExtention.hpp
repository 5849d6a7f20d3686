#pragma once

#include <string_view>

namespace cw {

class WWWForm;

// Form fields whose values (and, with AddFieldAESAll, names) travel AES-encrypted with the default
// key, as Base64 text. Key problems throw CryptoError.
class WWWFormAESExtention {
public:
    static void AddFieldAES(WWWForm& form, std::string_view field, std::string_view value);
    static void AddFieldAESAll(WWWForm& form, std::string_view field, std::string_view value);
};

} // namespace cw
