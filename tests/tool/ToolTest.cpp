// The corvelle tool as a user runs it: exit statuses, messages, outputs and
// cancelling with Ctrl-C.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct ToolRun {
    int status;
    std::string errors;
};

std::string TemporaryDirectory()
{
    char pattern[] = "/tmp/corvelle-tool-XXXXXX";
    return mkdtemp(pattern);
}

std::string Library()
{
    static const std::string library = [] {
        std::string directory = TemporaryDirectory();
        std::string command = std::string(CORVELLE_SOURCE_DIR) + "/tools/install-styles.sh '" + directory + "' '"
            + CORVELLE_GEN_DIR + "/styles' >/dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0);
        return directory;
    }();
    return library;
}

ToolRun RunTool(const std::string& arguments)
{
    std::string errors = TemporaryDirectory() + "/errors.txt";
    std::string command = std::string(CORVELLE_TOOL_PATH) + " " + arguments + " --library '" + Library() + "' 2>'"
        + errors + "' >/dev/null";
    int status = std::system(command.c_str());
    std::ifstream in(errors);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text};
}

bool Exists(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

const std::string kSample = std::string(CORVELLE_SOURCE_DIR) + "/samples/chelsea.png";

}  // namespace

TEST(Tool, AppliesAStyleAndWritesTheImage)
{
    std::string out = TemporaryDirectory() + "/painted.png";
    ToolRun run = RunTool("apply --quiet --style 'Standard Styles/Default' '" + kSample + "' '" + out + "'");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(Exists(out));
    EXPECT_FALSE(Exists(out + ".part"));
}

TEST(Tool, RefusesWhatItCannotDoWithAClearMessage)
{
    std::string directory = TemporaryDirectory();
    std::ofstream(directory + "/not-an-image.png") << "hello";
    struct Case {
        const char* name;
        std::string arguments;
        int status;
        const char* message;
    } cases[] = {
        {"missing input", "apply /nonexistent/in.png " + directory + "/a.png", 1, "cannot open /nonexistent/in.png"},
        {"not an image", "apply " + directory + "/not-an-image.png " + directory + "/b.png", 1, "not a PNG, JPEG or BMP"},
        {"unknown style", "apply --style 'No/Such' '" + kSample + "' " + directory + "/c.png", 1, "there is no style"},
        {"output format", "apply '" + kSample + "' " + directory + "/d.jpg", 2, "must end in .png or .bmp"},
        {"tiny selection", "apply --selection 0,0,3,50 '" + kSample + "' " + directory + "/e.png", 1, "too small"},
        {"unknown option", "apply --colour red", 2, "unknown option --colour"},
        {"bad value", "apply --density 100000 a.png b.png", 2, "invalid value for --density"},
        {"missing folder", "apply '" + kSample + "' /nonexistent/dir/f.png", 1, "cannot create"},
        {"missing brush", "apply --brush /nonexistent/brush.bmp '" + kSample + "' " + directory + "/g.png", 1,
         "cannot open the brush"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToolRun run = RunTool(c.arguments);
        EXPECT_EQ(run.status, c.status) << run.errors;
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
    }
}

TEST(Tool, ABrushOptionPaintsWithThatBrush)
{
    std::string directory = TemporaryDirectory();
    ASSERT_EQ(RunTool("apply --quiet '" + kSample + "' " + directory + "/default.bmp").status, 0);
    ASSERT_EQ(RunTool("apply --quiet --brush whirl '" + kSample + "' " + directory + "/whirl.bmp").status, 0);
    std::ifstream a(directory + "/default.bmp", std::ios::binary), b(directory + "/whirl.bmp", std::ios::binary);
    std::string first((std::istreambuf_iterator<char>(a)), std::istreambuf_iterator<char>());
    std::string second((std::istreambuf_iterator<char>(b)), std::istreambuf_iterator<char>());
    EXPECT_EQ(first.size(), second.size());
    EXPECT_NE(first, second) << "a brush outside the style's slots is used too";
}

TEST(Tool, ListsTheLibrary)
{
    std::string list = TemporaryDirectory() + "/styles.txt";
    std::string command = std::string(CORVELLE_TOOL_PATH) + " styles --library '" + Library() + "' >'" + list + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(list);
    std::string line;
    int count = 0;
    bool sawDefault = false;
    while (std::getline(in, line)) {
        ++count;
        sawDefault = sawDefault || line == "Standard Styles/Default";
    }
    EXPECT_EQ(count, 76 + 9) << "the named factory styles and the Painterly ones";
    EXPECT_TRUE(sawDefault);
}

TEST(Tool, CtrlCCancelsAndWritesNothing)
{
    // A large, dense render, interrupted while it runs.
    std::string directory = TemporaryDirectory();
    std::string big = directory + "/big.bmp";
    {
        std::ofstream out(big, std::ios::binary);
        const int width = 3000, height = 2400;
        auto put32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        auto put16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
        out << "BM";
        put32(54 + width * height * 3);
        put32(0);
        put32(54);
        put32(40);
        put32(width);
        put32(height);
        put16(1);
        put16(24);
        for (int i = 0; i < 6; ++i)
            put32(0);
        std::string row(width * 3, '\x80');
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width * 3; ++x)
                row[x] = static_cast<char>((x * 7 + y * 3) & 0xFF);
            out.write(row.data(), static_cast<std::streamsize>(row.size()));
        }
    }
    std::string out = directory + "/painted.png";
    pid_t child = fork();
    if (child == 0) {
        std::string library = Library();
        std::freopen("/dev/null", "w", stderr);
        execl(CORVELLE_TOOL_PATH, CORVELLE_TOOL_PATH, "apply", "--quiet", "--density", "60000", "--library",
              library.c_str(), big.c_str(), out.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    usleep(700 * 1000);
    kill(child, SIGINT);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 130);
    EXPECT_FALSE(Exists(out));
    EXPECT_FALSE(Exists(out + ".part"));
}

TEST(Tool, ModeOptionsTakeTheNineModesByName)
{
    std::string directory = TemporaryDirectory();
    const auto painted = [&](const std::string& options) {
        const std::string out = directory + "/painted.bmp";
        EXPECT_EQ(RunTool("apply --quiet " + options + " '" + kSample + "' " + out).status, 0) << options;
        std::ifstream in(out, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    const std::string plain = painted("");
    for (const char* mode : {"constant", "random", "radial", "horizontal", "vertical", "hue", "saturation",
                             "brightness", "edges"})
        for (const char* option : {"--angle-mode", "--size-mode", "--opacity-mode"})
            painted(std::string(option) + " " + mode);
    EXPECT_NE(painted("--angle-mode edges"), plain) << "the strokes turn along the edges";
    EXPECT_NE(painted("--size-mode edges --opacity-mode edges"), plain);
    for (const char* bad : {"--angle-mode Edges", "--size-mode 9", "--opacity-mode lightness"}) {
        SCOPED_TRACE(bad);
        ToolRun run = RunTool(std::string("apply ") + bad + " a.png b.png");
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.errors.find("invalid value for"), std::string::npos) << run.errors;
    }
}
