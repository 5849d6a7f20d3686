#include "foundations/WWWFormAESExtention.hpp"

#include "foundations/AESKey.hpp"
#include "foundations/AESUtil.hpp"

#include "engine/net/WWWForm.hpp"

namespace cw {

void WWWFormAESExtention::AddFieldAES(WWWForm& form, std::string_view field, std::string_view value) {
    form.AddField(field, AESUtil::Encrypt(value, AESKey::DefaultKey(), AESKey::DefaultIV()));
}

void WWWFormAESExtention::AddFieldAESAll(WWWForm& form, std::string_view field, std::string_view value) {
    std::string key = AESKey::DefaultKey();
    std::string iv = AESKey::DefaultIV();
    form.AddField(AESUtil::Encrypt(field, key, iv), AESUtil::Encrypt(value, key, iv));
}

} // namespace cw
