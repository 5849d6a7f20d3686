#pragma once

#include "TempFolder.hpp"

#include "engine/resources/Resources.hpp"

#include <filesystem>
#include <string_view>

// Keys the known answers below were computed with (openssl enc), independent of the shipped ones.
namespace testkeys {
constexpr std::string_view AES128 = "Kp7vQz2Lm9Xw4Rt1";
constexpr std::string_view AES192 = "q9Vx2Lp7Rm4Tz8Wc3Nb6Yh1K";
constexpr std::string_view AES256 = "Dm5Qx8Lr2Vt7Zp4Wk9Nc3Yb6Hj1Fs0Ga";
// Eight characters, sixteen UTF-8 bytes.
constexpr std::string_view AES128Utf8 = "密钥密钥1a2b";
constexpr std::string_view AESIV = "Hs3Nf8Yc0Ub6Ja5D";
constexpr std::string_view DES = "Tz4Kq8Wm";
constexpr std::string_view DESIV = "Lp2Vx7Rc";
} // namespace testkeys

// Points the resources at a folder for the test's lifetime and restores the previous root after.
class ScopedResourceRoot {
public:
    explicit ScopedResourceRoot(const std::filesystem::path& root) : previous_(cw::Resources::Root()) {
        cw::Resources::SetRoot(root);
    }
    ~ScopedResourceRoot() { cw::Resources::SetRoot(previous_); }
    ScopedResourceRoot(const ScopedResourceRoot&) = delete;
    ScopedResourceRoot& operator=(const ScopedResourceRoot&) = delete;

private:
    std::filesystem::path previous_;
};

// A resource folder holding the test keys as the default AESKey and DESKey resources.
class TestKeyFolder {
public:
    TestKeyFolder() : root_(folder_.Path()) {
        folder_.WriteKey("AESKey", testkeys::AES128, testkeys::AESIV);
        folder_.WriteKey("DESKey", testkeys::DES, testkeys::DESIV);
    }
    const TempFolder& Folder() const { return folder_; }

private:
    TempFolder folder_;
    ScopedResourceRoot root_;
};
