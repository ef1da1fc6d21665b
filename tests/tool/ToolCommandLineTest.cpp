// The command line as users type it from habit: --version and -V, options
// as --name=value, "--" before files that start with "-", names in any
// case, and the nearest names for one the tool does not know.
#include "ToolRun.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Runs the tool with command lines spelled in different ways and compares what comes out. Where
// two spellings should mean the same, Painted turns each into picture bytes, and a painting
// without options proves that neither was ignored. Where a command line is wrong, a Misuse row
// goes through ExpectOneLineAndNothingWritten, which checks the status, the single message and
// that the sandbox is unchanged. Joined builds the argument lists on its own copy of the first
// one, so the caller's list stays as it was.
std::vector<std::string> Joined(std::vector<std::string> first, const std::vector<std::string>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// The painting of the small picture with the options, as bytes.
std::string Painted(const ToolSandbox& sandbox, const std::vector<std::string>& options)
{
    // The options go between the command and the two files. Every call writes the same
    // painted.png, so the bytes are returned at once, before the next call replaces them.
    const ToolResult run = sandbox.Run(Joined(Joined({"apply"}, options), {kSmallPicture, "painted.png"}));
    // EXPECT and not ASSERT, because a failing ASSERT returns without a value and so does not
    // compile in a function that returns a string.
    EXPECT_EQ(run.status, 0) << testing::PrintToString(options) << run.errors;
    return ReadFile(sandbox.Path("painted.png"));
}

// In the tables below the status is 2 when the command line itself is wrong and 1 when it is well
// formed but names a style, brush or file that is not there. The message is a part to be found
// anywhere in the error text.
struct Misuse {
    std::vector<std::string> arguments;
    int status;
    std::string message;
};

void ExpectOneLineAndNothingWritten(const ToolSandbox& sandbox, const Misuse& c)
{
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    // Taken before the run, so files a test has put there itself do not count as written by the
    // tool.
    const std::vector<std::string> before = sandbox.Files();
    const ToolResult run = sandbox.Run(c.arguments);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.output, "");
    ASSERT_EQ(run.ErrorLines().size(), 1u) << run.errors;
    // rfind with position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(run.errors.rfind("corvelle: ", 0), 0u) << run.errors;
    EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
    EXPECT_EQ(sandbox.Files(), before);
    // Temporary files are looked for separately, so a refused run may not leave one behind either.
    EXPECT_TRUE(sandbox.TemporaryFiles().empty());
}

}  // namespace

TEST(ToolCommandLine, VersionOptionsPrintTheVersionLineOfAbout)
{
    ToolSandbox sandbox;
    const ToolResult about = sandbox.Run({"about"});
    ASSERT_EQ(about.status, 0);
    const std::size_t version = about.output.find("Version ");
    ASSERT_NE(version, std::string::npos) << about.output;
    // Takes what follows "Version ", 8 characters, up to the end of that line. For "Version 1.2"
    // the line break is 11 after the start, and 11 - 8 leaves the 3 characters "1.2".
    const std::string line = about.output.substr(version + 8, about.output.find('\n', version) - version - 8);
    // The version is printed even when apply has no files, and before an unknown command is
    // complained about. The first list spells out its type, from which the type of the others
    // follows.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--version"}, {"-V"}, {"apply", "--version"}, {"-V", "no-such-command"}}) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        const ToolResult run = sandbox.Run(arguments);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.output, "corvelle " + line + "\n");
        EXPECT_EQ(run.errors, "");
    }
}

TEST(ToolCommandLine, AnOptionTakesItsValueAfterAnEqualsSign)
{
    ToolSandbox sandbox;
    // The attached form comes first, the separate one second. The comma in 100,900 has to survive
    // as part of one value.
    const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> pairs = {
        {{"--seed=5"}, {"--seed", "5"}},
        {{"--style=Impressionist/Haystacks", "--density=3000"}, {"--style", "Impressionist/Haystacks", "--density", "3000"}},
        {{"--mixing=diff", "--angle-mode=radial", "--brush=Comet"}, {"--mixing", "diff", "--angle-mode", "radial", "--brush", "Comet"}},
        {{"--size=100,900"}, {"--size", "100,900"}},
    };
    const std::string plain = Painted(sandbox, {});
    for (const auto& [attached, separate] : pairs) {
        SCOPED_TRACE(testing::PrintToString(attached));
        const std::string painted = Painted(sandbox, attached);
        EXPECT_EQ(painted, Painted(sandbox, separate));
        // Two equal paintings alone prove little: a tool that dropped the option in both forms
        // would pass the line above.
        EXPECT_NE(painted, plain) << "the value is not ignored";
    }
    // The folder and format options take the equals sign too. The output keeps the input's stem
    // and gets the extension of the format.
    ASSERT_EQ(sandbox.Run({"apply", "--out-dir=out", "--format=bmp", kSmallPicture}).status, 0);
    EXPECT_TRUE(Exists(sandbox.Path("out/picture-64x48.bmp")));
}

TEST(ToolCommandLine, DoubleDashEndsTheOptions)
{
    ToolSandbox sandbox;
    WriteFile(sandbox.Path("-x.bmp"), ReadFile(kSmallPicture));
    const ToolResult run = sandbox.Run({"apply", "--seed", "3", "--", "-x.bmp", "-x.png"});
    ASSERT_EQ(run.status, 0) << run.errors;
    // -x.bmp is a byte copy of the small picture, so it has to paint the same as the picture under
    // its usual name.
    EXPECT_EQ(ReadFile(sandbox.Path("-x.png")), Painted(sandbox, {"--seed", "3"}));
    // After "--" an option's name is a file's.
    const ToolResult late = sandbox.Run({"apply", "--", kSmallPicture, "--seed"});
    // --seed is read as the output's name here and refused for its missing extension. Read as an
    // option, it would have been refused for its missing value.
    EXPECT_EQ(late.status, 2);
    EXPECT_NE(late.errors.find("the output --seed must end in"), std::string::npos) << late.errors;
}

TEST(ToolCommandLine, MisusesOfTheNewFormsAreOneLine)
{
    ToolSandbox sandbox;
    // The file really exists, so the first row is refused for the dash in its name and not for a
    // missing file.
    WriteFile(sandbox.Path("-x.bmp"), ReadFile(kSmallPicture));
    // An empty value after the equals sign is told as invalid, with nothing between the colon and
    // the semicolon. An unknown option is named without its value. After "--" the word --seed is
    // taken for an input file, so that row ends with status 1 and not 2.
    const Misuse cases[] = {
        {{"apply", "-x.bmp", "x.png"}, 2, "unknown option -x.bmp"},
        {{"apply", "--quiet=yes", kSmallPicture, "x.png"}, 2, "--quiet takes no value"},
        {{"--version=2"}, 2, "--version takes no value"},
        {{"apply", "--seed=", kSmallPicture, "x.png"}, 2, "invalid value for --seed: ;"},
        {{"apply", "--seed=1001", kSmallPicture, "x.png"}, 2, "invalid value for --seed: 1001"},
        {{"apply", "--colour=red", kSmallPicture, "x.png"}, 2, "unknown option --colour;"},
        {{"apply", "--", "--seed", "x.png"}, 1, "cannot open --seed"},
    };
    for (const Misuse& c : cases)
        ExpectOneLineAndNothingWritten(sandbox, c);
}

TEST(ToolCommandLine, NamesMatchWhateverTheirCase)
{
    ToolSandbox sandbox;
    // The typed form comes first, the usual one second. In the last two rows "lightness" is
    // another name for brightness and, like the others, is accepted in any case.
    const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> pairs = {
        {{"--style", "impressionist/haystacks"}, {"--style", "Impressionist/Haystacks"}},
        {{"--style", "TEXTURES/WOODGRAIN"}, {"--style", "Textures/Woodgrain"}},
        {{"--angle-mode", "Edges"}, {"--angle-mode", "edges"}},
        {{"--size-mode", "RADIAL"}, {"--size-mode", "radial"}},
        {{"--mixing", "Over"}, {"--mixing", "over"}},
        {{"--mixing", "DIFF"}, {"--mixing", "diff"}},
        {{"--brush", "WHIRL"}, {"--brush", "Whirl"}},
        // The brightness mode as the editor calls it ("Image Lightness").
        {{"--opacity-mode", "lightness"}, {"--opacity-mode", "brightness"}},
        {{"--angle-mode", "Lightness"}, {"--angle-mode", "brightness"}},
    };
    const std::string plain = Painted(sandbox, {});
    for (const auto& [typed, canonical] : pairs) {
        SCOPED_TRACE(testing::PrintToString(typed));
        const std::string painted = Painted(sandbox, typed);
        EXPECT_EQ(painted, Painted(sandbox, canonical));
        EXPECT_NE(painted, plain) << "the name is not ignored";
    }
    // The block keeps the style's own name.
    ASSERT_EQ(sandbox.Run({"apply", "--style", "impressionist/haystacks", "--save-params", "b.bin", kSmallPicture,
                           "p.png"}).status, 0);
    // The search covers the whole block: the library's spelling has to be in it and the typed one
    // must not be.
    EXPECT_NE(ReadFile(sandbox.Path("b.bin")).find("Haystacks"), std::string::npos);
    EXPECT_EQ(ReadFile(sandbox.Path("b.bin")).find("haystacks"), std::string::npos);
}

TEST(ToolCommandLine, UnknownNamesGetTheNearestAsASuggestion)
{
    ToolSandbox sandbox;
    const std::string in = kSmallPicture;
    // The suggestion works across case and missing letters together, and finds a style asked for
    // in the wrong folder. "No/Such" is near nothing, so its message only says where was searched;
    // for "multiply" the valid names are listed instead. A folder's name is printed in its own
    // spelling even if typed as "textures/", and "lightnes" leads to "brightness", the main name
    // of that mode. A wrong brush gives status 1, because it could have been a file.
    const Misuse cases[] = {
        {{"apply", "--style", "Impressionist/Haystack", in, "o.png"}, 1,
         "there is no style \"Impressionist/Haystack\"; did you mean \"Impressionist/Haystacks\"?"},
        {{"apply", "--style", "impresionist/haystaks", in, "o.png"}, 1, "did you mean \"Impressionist/Haystacks\"?"},
        {{"apply", "--style", "Textures/Haystacks", in, "o.png"}, 1, "did you mean \"Impressionist/Haystacks\"?"},
        {{"apply", "--style", "No/Such", in, "o.png"}, 1, "there is no style \"No/Such\" in the built-in library"},
        {{"apply", "--style", "Impressionist", in, "o.png"}, 2,
         "\"Impressionist\" is a style folder; name one of its styles as \"Impressionist/NAME\": "},
        {{"apply", "--style", "textures/", in, "o.png"}, 2, "\"Textures\" is a style folder"},
        {{"apply", "--style", "Haystacks", in, "o.png"}, 2,
         "a style is named as FOLDER/NAME (did you mean \"Impressionist/Haystacks\"?)"},
        {{"apply", "--angle-mode", "edgs", in, "o.png"}, 2, "invalid value for --angle-mode: edgs (did you mean \"edges\"?)"},
        {{"apply", "--size-mode", "lightnes", in, "o.png"}, 2, "(did you mean \"brightness\"?)"},
        {{"apply", "--opacity-mode", "9", in, "o.png"}, 2,
         "invalid value for --opacity-mode: 9 (a mode is \"constant\", \"random\""},
        {{"apply", "--mixing", "ovr", in, "o.png"}, 2, "invalid value for --mixing: ovr (did you mean \"over\"?)"},
        {{"apply", "--mixing", "multiply", in, "o.png"}, 2,
         "(a mixing rule is \"blend\", \"over\", \"under\", \"sum\" or \"diff\")"},
        {{"apply", "--brush", "Whirll", in, "o.png"}, 1,
         "there is no built-in brush \"Whirll\" and no file Whirll; did you mean \"Whirl\"?"},
        {{"apply", "--desnity", "4000", in, "o.png"}, 2, "unknown option --desnity (did you mean \"--density\"?)"},
        {{"apply", "--format", "gif", "--out-dir", "d", in}, 2, "invalid value for --format: gif (a format is png, jpeg, tiff, webp or bmp)"},
        {{"aply", in, "o.png"}, 2, "unknown command aply (did you mean \"apply\"?)"},
    };
    for (const Misuse& c : cases)
        ExpectOneLineAndNothingWritten(sandbox, c);
    // The folder's styles are all named.
    const ToolResult folder = sandbox.Run({"apply", "--style", "Impressionist", in, "o.png"});
    // The table checks only how this message begins; here the list that follows must hold a real
    // style name.
    EXPECT_NE(folder.errors.find("\"Haystacks\""), std::string::npos) << folder.errors;
}

TEST(ToolCommandLine, StylesThatDifferOnlyInCaseAreNamedExactly)
{
    ToolSandbox sandbox;
    const std::string library = sandbox.InstallLibrary();
    const std::string folder = library + "/Quillon Folder/Corvelle/Impressionist/";
    // This needs a file system that tells upper from lower case. On another one the target would
    // already exist, and copy_file would throw.
    std::filesystem::copy_file(folder + "Haystacks", folder + "HAYSTACKS");
    // The typed name matches neither style exactly and both without regard to case, so the tool
    // must refuse and not pick one.
    const ToolResult both = sandbox.Run({"apply", "--style", "impressionist/haystacks", kSmallPicture, "o.png"});
    EXPECT_EQ(both.status, 1);
    EXPECT_NE(both.errors.find("the styles \"Impressionist/HAYSTACKS\" or \"Impressionist/Haystacks\" differ from "
                               "\"impressionist/haystacks\" only in case"),
              std::string::npos)
        << both.errors;
    // Checked before the loop, whose successful runs do write o.png.
    EXPECT_FALSE(Exists(sandbox.Path("o.png")));
    // An exact spelling wins even when another style differs only in case. The two files have the
    // same content, so the paintings could not tell them apart and only the status is checked.
    for (const char* exact : {"Impressionist/Haystacks", "Impressionist/HAYSTACKS"}) {
        SCOPED_TRACE(exact);
        EXPECT_EQ(sandbox.Run({"apply", "--style", exact, kSmallPicture, "o.png"}).status, 0);
    }
}
