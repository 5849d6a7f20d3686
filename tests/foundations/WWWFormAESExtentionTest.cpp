#include "startup/TestKeys.hpp"

#include "foundations/CryptoError.hpp"
#include "foundations/WWWFormAESExtention.hpp"

#include "engine/net/WWWForm.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace cw;

// Cipher texts are the openssl known answers of AESUtilTest, made with the default test key.
TEST(WWWFormAESExtention, EncryptsValuesAndOptionallyNamesWithTheDefaultKey) {
    TestKeyFolder keys;
    WWWForm form;
    form.AddField("uid", "42");
    WWWFormAESExtention::AddFieldAES(form, "level", "Crumbwise level1");
    WWWFormAESExtention::AddFieldAESAll(form, "Crumbwise level1", "abcde");
    const std::vector<WWWForm::Field> expected = {
        {"uid", "42"},
        {"level", "o4i32qXF1noTGgL7wxlfQA=="},
        {"o4i32qXF1noTGgL7wxlfQA==", "MZb4gZs+8Bg6LV9K5gEzEQ=="},
    };
    EXPECT_EQ(form.Fields(), expected);
    // "+" must be escaped, or the server reads a space into the cipher text.
    EXPECT_EQ(form.Encode(), "uid=42&level=o4i32qXF1noTGgL7wxlfQA%3D%3D"
                             "&o4i32qXF1noTGgL7wxlfQA%3D%3D=MZb4gZs%2B8Bg6LV9K5gEzEQ%3D%3D");
}

TEST(WWWFormAESExtention, MissingKeyResourceRaisesAndAddsNothing) {
    TempFolder empty;
    ScopedResourceRoot root(empty.Path());
    WWWForm form;
    EXPECT_THROW(WWWFormAESExtention::AddFieldAES(form, "level", "1"), CryptoError);
    EXPECT_THROW(WWWFormAESExtention::AddFieldAESAll(form, "level", "1"), CryptoError);
    EXPECT_TRUE(form.Fields().empty());
}
