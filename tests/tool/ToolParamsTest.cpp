// The parameter block: --save-params writes the block a painting used, so
// that --params paints it again to the byte; options given with --params
// change the block as they change a style.
#include "ToolRun.h"

#include <gtest/gtest.h>

namespace {

// A brush file goes into the block by its path, which must fit the block's
// 63 characters: the tests copy it into the sandbox and name it there.
const std::string kBrushFixture = std::string(CORVELLE_SOURCE_DIR) + "/tests/fixtures/bmp/brush-8bit-5x3.bmp";

// Takes the first list by value, so the caller's list is unchanged, and keeps the order: options
// first, then the picture and the output.
std::vector<std::string> Joined(std::vector<std::string> first, const std::vector<std::string>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

}  // namespace

TEST(ToolParams, SavedParamsPaintTheSameBytesAgain)
{
    ToolSandbox sandbox;
    const std::string brushFile = sandbox.CopyIn(kBrushFixture);
    const std::vector<std::vector<std::string>> choices = {
        {},
        {"--style", "Impressionist/Haystacks"},
        {"--seed", "7", "--density", "9000", "--brush", "Whirl", "--mixing", "over"},
        {"--style", "Textures/Woodgrain", "--brush", brushFile, "--size", "300,900", "--opacity", "60"},
    };
    for (const std::vector<std::string>& choice : choices) {
        SCOPED_TRACE(testing::PrintToString(choice));
        const ToolResult first = sandbox.Run(Joined({"apply", "--save-params", "block.bin"}, Joined(choice, {kSamplePhoto, "first.png"})));
        ASSERT_EQ(first.status, 0) << first.errors;
        EXPECT_EQ(ReadFile(sandbox.Path("block.bin")).size(), 864u);
        const ToolResult again = sandbox.Run({"apply", "--params", "block.bin", kSamplePhoto, "again.png"});
        ASSERT_EQ(again.status, 0) << again.errors;
        EXPECT_EQ(ReadFile(sandbox.Path("first.png")), ReadFile(sandbox.Path("again.png")));
    }
}

TEST(ToolParams, OptionsChangeABlockAsTheyChangeAStyle)
{
    ToolSandbox sandbox;
    const std::string brushFile = sandbox.CopyIn(kBrushFixture);
    const std::string style = "Expressionist/Fauve";
    ASSERT_NE(sandbox.Run({"styles"}).output.find(style + "\n"), std::string::npos);
    ASSERT_EQ(sandbox.Run({"apply", "--style", style, "--save-params", "style.bin", kSmallPicture, "plain.png"}).status, 0);
    const std::vector<std::vector<std::string>> changes = {
        {"--seed", "9"}, {"--density", "4000"}, {"--size", "100,2000"}, {"--opacity", "40"},
        {"--mixing", "diff"}, {"--brush", "Comet"}, {"--brush", brushFile}, {"--angle-mode", "edges"},
        {"--size-mode", "radial"}, {"--opacity-mode", "random"},
    };
    for (const std::vector<std::string>& change : changes) {
        SCOPED_TRACE(testing::PrintToString(change));
        ASSERT_EQ(sandbox.Run(Joined({"apply", "--style", style}, Joined(change, {kSmallPicture, "styled.png"}))).status, 0);
        const ToolResult run = sandbox.Run(Joined({"apply", "--params", "style.bin"}, Joined(change, {kSmallPicture, "block.png"})));
        ASSERT_EQ(run.status, 0) << run.errors;
        const std::string changed = ReadFile(sandbox.Path("block.png"));
        EXPECT_EQ(changed, ReadFile(sandbox.Path("styled.png")));
        EXPECT_NE(changed, ReadFile(sandbox.Path("plain.png"))) << "the option is not ignored";
    }
}
