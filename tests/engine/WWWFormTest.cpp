/*
 * Builds a form from name and value pairs, then compares both the stored fields and the encoded
 * body with fixed expected text.
 */
#include "engine/net/WWWForm.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace cw;

// Expected bodies from Python's urllib.parse.quote(text, safe="-._~"), the same escaping as curl's.
TEST(WWWForm, EncodesFieldsInOrderAsUrlEncodedForm) {
    struct Row {
        std::vector<WWWForm::Field> fields;
        std::string body;
    };
    const std::vector<Row> rows = {
        {{}, ""},
        {{{"score", "100"}}, "score=100"},
        {{{"score", "100 & more=yes"}, {"名字", "a+b/c~d_e.f-g"}, {"empty", ""}},
         "score=100%20%26%20more%3Dyes&%E5%90%8D%E5%AD%97=a%2Bb%2Fc~d_e.f-g&empty="},
        {{{"k", "2"}, {"k", "1"}}, "k=2&k=1"},
        {{{"", "x"}}, "=x"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.body);
        WWWForm form;
        for (const auto& [name, value] : row.fields)
            form.AddField(name, value);
        // Fields must come back as added, repeats included: k=2 then k=1 stays two fields in that
        // order, so neither sorting nor merging by name would pass.
        EXPECT_EQ(form.Fields(), row.fields);
        EXPECT_EQ(form.Encode(), row.body);
    }
}
