/*
 * Passes shader sources through GlslDialect::toEs300, which edits the string in place, and
 * compares the resulting text. A source that opens with the core 3.30 version line gets the ES
 * header and has its texture2D calls renamed; the others come back unchanged.
 */
#include "ddd/GlslDialect.hpp"
#include "support/RowName.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

struct DialectRow {
    // Letters and digits only, and unique in the table, as GoogleTest demands of parameterised
    // test names.
    std::string name;
    std::string source;
    std::string es;
};

const DialectRow rows[] = {
    {"CoreStageTakesTheEsHeader", "#version 330 core\nout vec4 c;void main(){c=vec4(1.0);}",
     "#version 300 es\nprecision highp float;\nout vec4 c;void main(){c=vec4(1.0);}"},
    {"EveryTexture2DCallBecomesTexture",
     "#version 330 core\nuniform sampler2D s[2];in vec2 t;out vec4 c;"
     "void main(){c=texture2D(s[0], t)*texture2D(s[1], t);}",
     "#version 300 es\nprecision highp float;\nuniform sampler2D s[2];in vec2 t;out vec4 c;"
     "void main(){c=texture(s[0], t)*texture(s[1], t);}"},
    // Another dialect is the driver's to judge, texture2D() and all.
    {"EsStageLeftAsItIs", "#version 300 es\nvoid main(){texture2D(s, t);}",
     "#version 300 es\nvoid main(){texture2D(s, t);}"},
    {"NoVersionLeftAsItIs", "void main(){}", "void main(){}"},
    {"VersionNotAtTheStart", "// x\n#version 330 core\nvoid main(){}", "// x\n#version 330 core\nvoid main(){}"},
};

class GlslDialectTest : public ::testing::TestWithParam<DialectRow> {};

TEST_P(GlslDialectTest, RewritesACoreStageAsGlslEs)
{
    std::string source = GetParam().source;
    // True is expected for untouched sources as well, so the result does not tell whether anything
    // was rewritten.
    EXPECT_TRUE(DDD::GlslDialect::toEs300(source, GL_FRAGMENT_SHADER));
    EXPECT_EQ(source, GetParam().es);
}

INSTANTIATE_TEST_SUITE_P(Table, GlslDialectTest, ::testing::ValuesIn(rows), rowName<DialectRow>);

} // namespace
