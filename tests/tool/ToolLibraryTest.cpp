// Which library the tool reads: the factory styles built into it when none
// is installed, the installed one, or the one --library names; and style
// files that cannot be styles.
#include "ToolRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Leads from a library folder to the folder holding the style groups. It starts with a slash so
// that it can be appended straight to what InstallLibrary returns.
const std::string kPluginFolder = "/Quillon Folder/Corvelle";

// Counts newline characters, so a last line that lacks one is not counted: "a\nb\n" gives 2 and
// "a\nb" gives 1.
std::size_t LineCount(const std::string& text)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace

TEST(ToolLibrary, TheFirstRunWithoutALibraryPaintsTheDefaultStyle)
{
    ToolSandbox sandbox;
    const ToolResult builtIn = sandbox.Run({"apply", kSamplePhoto, "first.png"});
    ASSERT_EQ(builtIn.status, 0) << builtIn.errors;
    EXPECT_EQ(builtIn.errors, "");
    // This library lies outside the data home, so only --library reaches it. The Woodgrain run
    // below, which has no such option, still reads the built-in styles.
    const std::string library = sandbox.InstallLibrary("library");
    ASSERT_EQ(sandbox.Run({"apply", "--library", library, kSamplePhoto, "installed.png"}).status, 0);
    const std::string first = ReadFile(sandbox.Path("first.png"));
    EXPECT_EQ(first, ReadFile(sandbox.Path("installed.png"))) << "the built-in Default is the factory one";
    ASSERT_EQ(sandbox.Run({"apply", "--style", "Textures/Woodgrain", kSamplePhoto, "other.png"}).status, 0);
    // Shows that the comparison can tell styles apart; a tool that painted every style alike would
    // pass the equality above.
    EXPECT_NE(first, ReadFile(sandbox.Path("other.png")));
    EXPECT_TRUE(sandbox.TemporaryFiles().empty()) << "the unpacked library is removed";
}

TEST(ToolLibrary, StylesSaysWhichLibraryItReads)
{
    ToolSandbox sandbox;
    const ToolResult builtIn = sandbox.Run({"styles"});
    EXPECT_EQ(builtIn.status, 0);
    // Counted from the generated style folders, so adding a factory style needs no change in this
    // test.
    const std::size_t factory = FactoryStyleCount();
    EXPECT_NE(builtIn.errors.find("built-in library of " + std::to_string(factory) + " factory styles"),
              std::string::npos)
        << builtIn.errors;
    EXPECT_EQ(LineCount(builtIn.output), factory);

    const std::string option = sandbox.InstallLibrary("mine");
    const std::string textures = option + kPluginFolder + "/Textures";
    // Counted before the folder is deleted, because afterwards there is nothing to count. If
    // Textures held 10 styles, the listing below must be 10 lines shorter than the factory count,
    // which proves that the chosen library is read and not the built-in one.
    const auto removed = static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(textures), {}));
    std::filesystem::remove_all(textures);
    const ToolResult chosen = sandbox.Run({"styles", "--library", option});
    EXPECT_NE(chosen.errors.find(option + kPluginFolder + " (--library)"), std::string::npos) << chosen.errors;
    EXPECT_EQ(LineCount(chosen.output), factory - removed);

    // Installed last, into the data home: from here on a run without --library finds it, so the
    // built-in listing had to be taken earlier.
    sandbox.InstallLibrary();
    const ToolResult installed = sandbox.Run({"styles"});
    EXPECT_NE(installed.errors.find("installed library in"), std::string::npos) << installed.errors;
    // The whole text is compared, so both libraries must list the same names in the same order.
    EXPECT_EQ(builtIn.output, installed.output);
    EXPECT_TRUE(sandbox.TemporaryFiles().empty());
}

TEST(ToolLibrary, AStyleFileThatCannotBeAStyleIsListedWithAWarningAndRefused)
{
    ToolSandbox sandbox;
    const std::string library = sandbox.InstallLibrary("library");
    const std::string folder = library + kPluginFolder + "/Broken";
    std::filesystem::create_directories(folder);
    const std::string style = ReadFile(library + kPluginFolder + "/Standard Styles/Default");
    // The cases below are built around this length: "Too Long" is one byte over it, while "Random"
    // and "Mixing 119" have exactly this length and so must be refused for their contents.
    ASSERT_EQ(style.size(), 2504u);
    std::string outOfRange = style;
    // 0x77 is 7 * 16 + 7 = 119, the number the last case expects in the message. The rest of the
    // file stays that of a working style, so nothing else can be the reason for the refusal.
    outOfRange[372] = '\x77';  // the paint mixing, little-endian at 372 of the file
    const struct {
        const char* name;
        std::string bytes;
        const char* problem;
    } cases[] = {
        {"Empty", "", "its file has 0 bytes"},
        {"Ten Bytes", std::string(10, '\x01'), "its file has 10 bytes"},
        {"Too Long", style + "x", "its file has 2505 bytes"},
        {"Random", std::string(2504, '\xA5'), "not"},
        {"Mixing 119", outOfRange, "its paint mixing is 119, not 0 to 4"},
    };
    // All the broken files are in place before the single listing, so one bad file must not stop
    // the tool from reporting the others.
    for (const auto& c : cases)
        WriteFile(folder + "/" + c.name, c.bytes);

    const ToolResult listed = sandbox.Run({"styles", "--library", library});
    EXPECT_EQ(listed.status, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = std::string("Broken/") + c.name;
        // The newline makes the name end its line, so a longer name that begins the same way does
        // not match.
        EXPECT_NE(listed.output.find(name + "\n"), std::string::npos) << "listed";
        EXPECT_NE(listed.errors.find("warning: \"" + name + "\" cannot be used: "), std::string::npos) << listed.errors;
        const ToolResult applied = sandbox.Run({"apply", "--library", library, "--style", name, kSmallPicture, "out.png"});
        EXPECT_EQ(applied.status, 1);
        // One line only: applying a style complains about that style and not about the other
        // broken files in the library.
        EXPECT_EQ(applied.ErrorLines().size(), 1u) << applied.errors;
        EXPECT_NE(applied.errors.find(c.problem), std::string::npos) << applied.errors;
        EXPECT_FALSE(Exists(sandbox.Path("out.png")));
    }
    // With five cases this is 1 + 5 = 6 lines, so none of the intact factory styles may draw a
    // warning.
    EXPECT_EQ(LineCount(listed.errors), 1u + std::size(cases)) << "the library line and one warning each";
}

TEST(ToolLibrary, ALibraryThatIsNotThereIsAnError)
{
    ToolSandbox sandbox;
    // A folder that exists but holds no library must be told apart from one that does not exist.
    // The cases name it without a path because the tool runs in the work folder.
    std::filesystem::create_directories(sandbox.Path("empty"));
    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {{"styles", "--library", "/nonexistent"}, "the library folder /nonexistent does not exist"},
        {{"apply", "--library", "/nonexistent", kSmallPicture, "out.png"}, "does not exist"},
        {{"styles", "--library", "empty"}, "empty holds no style library"},
        {{"render-all", "--library", "empty", kSmallPicture, "gallery"}, "holds no style library"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const ToolResult run = sandbox.Run(c.arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.output, "") << "no style is listed";
        EXPECT_EQ(run.ErrorLines().size(), 1u) << run.errors;
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
    }
    // Neither out.png nor the gallery folder may be created before the library is found to be
    // unusable.
    EXPECT_EQ(sandbox.Files(), std::vector<std::string>{"empty"});
}

TEST(ToolLibrary, AnInstalledLibraryWithoutTheDefaultStyleAsksForAStyle)
{
    ToolSandbox sandbox;
    const std::string library = sandbox.InstallLibrary();
    // The built-in library still has this style, but an installed library replaces it as a whole:
    // the tool must report the gap and not fall back.
    std::filesystem::remove_all(library + kPluginFolder + "/Standard Styles");
    const ToolResult run = sandbox.Run({"apply", kSmallPicture, "out.png"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("there is no style \"Standard Styles/Default\" in the installed library"),
              std::string::npos)
        << run.errors;
    EXPECT_EQ(sandbox.Run({"apply", "--style", "Textures/Woodgrain", kSmallPicture, "out.png"}).status, 0);
}

// corvelle styles | true: the reader has gone before the tool writes.
TEST(ToolLibrary, AReaderThatStopsEarlyLeavesNoUnpackedLibrary)
{
    ToolSandbox sandbox;
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    // BecomeTool does not return, so the child never goes on to the checks below.
    if (child == 0) {
        // Writing to a pipe fails only when no process holds its read end, so the child gives up
        // its copy as the parent does below.
        close(pipeEnds[0]);
        dup2(pipeEnds[1], STDOUT_FILENO);
        sandbox.BecomeTool({"styles"}, kInheritedStream, {});
    }
    close(pipeEnds[1]);
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // SIGPIPE ends a process by default before it can clean up, so a normal exit is what lets the
    // tool remove its unpacked library.
    EXPECT_TRUE(WIFEXITED(status)) << "not ended by SIGPIPE";
    EXPECT_TRUE(sandbox.TemporaryFiles().empty());
}
