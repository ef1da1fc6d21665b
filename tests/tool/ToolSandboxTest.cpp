// The sandbox the tool's tests run in guards the suite against a checkout's
// path: its folders sit at a long path with spaces, an apostrophe and
// non-ASCII letters, and what it runs gets its arguments as they are.
#include "ToolRun.h"

#include <gtest/gtest.h>

TEST(ToolSandbox, SitsAtALongPathWithSpacesAndLettersBeyondAscii)
{
    ToolSandbox sandbox;
    const std::string root = sandbox.Root();
    EXPECT_GT(root.size(), 100u) << root;
    EXPECT_NE(root.find(' '), std::string::npos) << root;
    EXPECT_NE(root.find('\''), std::string::npos) << root;
    EXPECT_NE(root.find("\u00e9"), std::string::npos) << root;
    EXPECT_GT(sandbox.Path("x").size(), 63u) << "longer than a parameter block keeps";
}

TEST(ToolSandbox, RunsProgramsWithTheirArgumentsAsTheyAre)
{
    ToolSandbox sandbox;
    const std::string awkward = "a b'c \"d\" $HOME \u00e9 *";
    const ToolResult run = sandbox.RunCommand("/bin/sh", {"-c", "printf '%s|' \"$@\"; pwd", "sh", awkward, sandbox.Root()});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.output, awkward + "|" + sandbox.Root() + "|" + sandbox.Root() + "/work\n");
}

TEST(ToolSandbox, InstallsTheLibraryBelowItsLongPath)
{
    ToolSandbox sandbox;
    const std::string library = sandbox.InstallLibrary("a library of mine");
    EXPECT_TRUE(Exists(library + "/Quillon Folder/Corvelle/Standard Styles/Default"));
    const ToolResult run = sandbox.Run({"styles", "--library", library});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.output.find("Standard Styles/Default\n"), std::string::npos);
}
