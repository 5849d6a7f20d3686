/*
 * Encrypts form values with the default key pair before adding them to the form, and in
 * AddFieldAESAll the field names as well.
 */
#include "foundations/WWWFormAESExtention.hpp"

#include "foundations/AESKey.hpp"
#include "foundations/AESUtil.hpp"

#include "engine/net/WWWForm.hpp"

namespace cw {

void WWWFormAESExtention::AddFieldAES(WWWForm& form, std::string_view field, std::string_view value) {
    const KeyResource cipher = AESKey::DefaultPair();
    form.AddField(field, AESUtil::Encrypt(value, cipher.key, cipher.iv));
}

void WWWFormAESExtention::AddFieldAESAll(WWWForm& form, std::string_view field, std::string_view value) {
    const KeyResource cipher = AESKey::DefaultPair();
    // Name and value are encrypted separately, so each can be decrypted without the other.
    form.AddField(AESUtil::Encrypt(field, cipher.key, cipher.iv), AESUtil::Encrypt(value, cipher.key, cipher.iv));
}

} // namespace cw
