// Limits that agree: a file that declares more pixels than its bytes can
// hold is refused before the picture is allocated, with little memory; a
// BMP file the tool writes is read back; settings that do not fit together
// or that the plug-in cannot use are told in one line before any work.
#include "TestPictures.h"
#include "ToolRun.h"
#include "tests/support/RunProgram.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

namespace {

// What refusing a huge declared picture may take beyond what the tool takes
// to start: the picture itself would take more than a gigabyte.
constexpr long kMostKilobytesToRefuse = 50 * 1024;
constexpr std::uint32_t kDeclaredSide = 20000;

struct MeasuredRun {
    int status = -1;
    std::string errors;
    // The tool's largest resident size. It counts what the child shared of
    // this process at the fork, so runs are compared with each other.
    long peakKilobytes = 0;
};

// Runs the tool as ToolSandbox::Run does, with `extra` added to its
// environment, and measures its peak memory (wait4's ru_maxrss).
MeasuredRun RunMeasured(const ToolSandbox& sandbox, const std::vector<std::string>& arguments,
                        const std::vector<std::string>& extra = {})
{
    std::vector<std::string> argv = {CORVELLE_TOOL_PATH};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environment = sandbox.Environment();
    environment.insert(environment.end(), extra.begin(), extra.end());
    const std::string folder = sandbox.Path("");
    int errors[2];
    if (pipe(errors) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        const int nothing = open("/dev/null", O_RDWR);
        dup2(nothing, STDIN_FILENO);
        dup2(nothing, STDOUT_FILENO);
        dup2(errors[1], STDERR_FILENO);
        close(errors[0]);
        if (chdir(folder.c_str()) != 0)
            _exit(126);
        execve(CORVELLE_TOOL_PATH, ArgumentPointers(argv).data(), ArgumentPointers(environment).data());
        _exit(127);
    }
    close(errors[1]);
    MeasuredRun run;
    char buffer[4096];
    for (ssize_t got; (got = read(errors[0], buffer, sizeof buffer)) > 0;)
        run.errors.append(buffer, static_cast<std::size_t>(got));
    close(errors[0]);
    int status = 0;
    rusage usage {};
    wait4(child, &status, 0, &usage);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.peakKilobytes = usage.ru_maxrss;
    return run;
}

std::size_t LineCount(const std::string& text)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

void PutBig32(std::string& bytes, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes += static_cast<char>(value >> shift);
}

void PutLittle32(std::string& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>(value >> (8 * i));
}

std::string PngChunk(const std::string& type, const std::string& data)
{
    std::string chunk;
    PutBig32(chunk, static_cast<std::uint32_t>(data.size()));
    chunk += type + data;
    const std::string covered = type + data;
    PutBig32(chunk, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(covered.data()),
                                                     static_cast<uInt>(covered.size()))));
    return chunk;
}

// A well-formed PNG of a few hundred bytes that declares side × side RGB
// pixels and holds two rows of them.
std::string SmallPngDeclaring(std::uint32_t side)
{
    std::string header;
    PutBig32(header, side);
    PutBig32(header, side);
    header += std::string{8, PNG_COLOR_TYPE_RGB, 0, 0, 0};
    const std::string rows(2 * (1 + 3 * static_cast<std::size_t>(side)), '\0');
    std::string packed(compressBound(static_cast<uLong>(rows.size())), '\0');
    uLongf packedBytes = static_cast<uLongf>(packed.size());
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedBytes, reinterpret_cast<const Bytef*>(rows.data()),
              static_cast<uLong>(rows.size()), 9);
    packed.resize(packedBytes);
    return "\x89PNG\r\n\x1a\n" + PngChunk("IHDR", header) + PngChunk("IDAT", packed) + PngChunk("IEND", "");
}

// A small JPEG whose frame header is made to declare side × side pixels.
std::string SmallJpegDeclaring(const ToolSandbox& sandbox, std::uint32_t side)
{
    WriteJpegFile(sandbox.Path("small.jpg"), 16, 16, 3, JCS_YCbCr, false, [](int, int, int) { return 128u; });
    std::string bytes = ReadFile(sandbox.Path("small.jpg"));
    std::remove(sandbox.Path("small.jpg").c_str());
    for (std::size_t at = 2; at + 9 < bytes.size();) {
        const auto marker = static_cast<unsigned char>(bytes[at + 1]);
        if (marker == 0xC0) {
            for (std::size_t field : {at + 5, at + 7}) {
                bytes[field] = static_cast<char>(side >> 8);
                bytes[field + 1] = static_cast<char>(side & 0xFF);
            }
            break;
        }
        at += 2 + (static_cast<unsigned char>(bytes[at + 2]) << 8 | static_cast<unsigned char>(bytes[at + 3]));
    }
    return bytes;
}

// A small BMP whose header declares side × side pixels (their size derived).
std::string SmallBmpDeclaring(const ToolSandbox& sandbox, std::uint32_t side)
{
    WriteBmpFile(sandbox.Path("small.bmp"), 4, 4, 24, false, [](int, int, int) { return 128u; });
    std::string bytes = ReadFile(sandbox.Path("small.bmp"));
    std::remove(sandbox.Path("small.bmp").c_str());
    constexpr std::size_t kWidthField = 18, kHeightField = 22, kImageSizeField = 34;
    PutLittle32(bytes, kWidthField, side);
    PutLittle32(bytes, kHeightField, side);
    PutLittle32(bytes, kImageSizeField, 0);
    return bytes;
}

}  // namespace

// The pixel limit is set high enough that the file's size is what refuses
// the picture, whatever memory the machine has. Memory is measured against
// a run that only starts the tool.
TEST(ToolLimits, AFileDeclaringMorePixelsThanItHoldsIsRefusedWithLittleMemory)
{
    ToolSandbox sandbox;
    const MeasuredRun start = RunMeasured(sandbox, {"about"});
    ASSERT_EQ(start.status, 0) << start.errors;
    const std::string png = SmallPngDeclaring(kDeclaredSide);
    const std::string side = std::to_string(kDeclaredSide);
    const struct {
        const char* name;
        std::string bytes;
        std::string message;
    } cases[] = {
        {"huge.png", png, "huge.png declares " + side + " by " + side + " pixels, more than its "
                              + std::to_string(png.size()) + " bytes can hold; it is damaged or cut short."},
        {"huge.jpg", SmallJpegDeclaring(sandbox, kDeclaredSide), "huge.jpg declares " + side + " by " + side + " pixels"},
        {"huge.bmp", SmallBmpDeclaring(sandbox, kDeclaredSide), "huge.bmp is not a complete BMP image (the file ends early)."},
    };
    ASSERT_LT(png.size(), 1000u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(sandbox.Path(c.name), c.bytes);
        const MeasuredRun run = RunMeasured(sandbox, {"apply", "--max-pixels", "400000000", c.name, "out.png"});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(LineCount(run.errors), 1u) << run.errors;
        EXPECT_NE(run.errors.find("corvelle: " + c.message), std::string::npos) << run.errors;
        EXPECT_LT(run.peakKilobytes - start.peakKilobytes, kMostKilobytesToRefuse)
            << run.peakKilobytes << " KB to refuse, " << start.peakKilobytes << " KB to start";
        EXPECT_FALSE(Exists(sandbox.Path("out.png")));
    }
}

TEST(ToolLimits, ABmpFileTheToolWritesIsReadBack)
{
    ToolSandbox sandbox;
    constexpr int kWidth = 15000, kHeight = 4;
    WritePngFile(sandbox.Path("wide.png"), kWidth, kHeight, PngKind{PNG_COLOR_TYPE_RGB, 8, false},
                 [](int x, int y, int c) { return static_cast<unsigned>(x / 60 + y * 40 + c * 70) & 0xFF; });
    const ToolResult written = sandbox.Run({"apply", "--density", "0", "wide.png", "wide.bmp"});
    ASSERT_EQ(written.status, 0) << written.errors;
    const ToolResult read = sandbox.Run({"apply", "--density", "0", "wide.bmp", "back.png"});
    ASSERT_EQ(read.status, 0) << read.errors;
    const RawPicture original = ReadPngFile(sandbox.Path("wide.png"));
    const RawPicture back = ReadPngFile(sandbox.Path("back.png"));
    ASSERT_EQ(back.width, kWidth);
    ASSERT_EQ(back.height, kHeight);
    ASSERT_EQ(back.channels, 3);
    const ToolResult painted = sandbox.Run({"apply", "--density", "0", "wide.png", "direct.png"});
    ASSERT_EQ(painted.status, 0) << painted.errors;
    EXPECT_EQ(ReadFile(sandbox.Path("back.png")), ReadFile(sandbox.Path("direct.png")))
        << "a painting read back from BMP is the painting";
    EXPECT_EQ(original.width, back.width);
}

// A CORVELLE_THREADS the plug-in could not use (it would paint with every
// core) is refused by the tool before any work; --threads replaces it.
TEST(ToolLimits, ABadThreadsVariableIsToldInOneLine)
{
    ToolSandbox sandbox;
    for (const char* value : {"abc", "0", "-3", "99999", "4x"}) {
        SCOPED_TRACE(value);
        const MeasuredRun run =
            RunMeasured(sandbox, {"apply", kSmallPicture, "out.png"}, {std::string("CORVELLE_THREADS=") + value});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.errors, std::string("corvelle: CORVELLE_THREADS=") + value
                                  + " is not a number of threads from 1 to 256; unset it or give --threads N; "
                                    "corvelle --help shows how\n");
        EXPECT_EQ(sandbox.Files(), std::vector<std::string>{});
    }
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"apply", "--threads", "2", kSmallPicture, "out.png"},
          std::vector<std::string>{"render-all", "--threads", "2", "--density", "100", kSmallPicture, "gallery"}}) {
        SCOPED_TRACE(arguments.front());
        const MeasuredRun run = RunMeasured(sandbox, arguments, {"CORVELLE_THREADS=abc"});
        EXPECT_EQ(run.status, 0) << run.errors;
    }
    const MeasuredRun good = RunMeasured(sandbox, {"apply", kSmallPicture, "good.png"}, {"CORVELLE_THREADS=3"});
    EXPECT_EQ(good.status, 0) << good.errors;
}

// Too little free memory for one band is told by the tool, in one line
// with the least that works, not with the plug-in's advice for hosts.
TEST(ToolLimits, TooLittleFreeMemoryIsToldInOneLineWithTheLeastThatPaints)
{
    ToolSandbox sandbox;
    const ToolResult refused = sandbox.Run({"apply", "--free-memory", "100000", kSmallPicture, "out.png"});
    EXPECT_EQ(refused.status, 1);
    ASSERT_EQ(refused.ErrorLines().size(), 1u) << refused.errors;
    const std::string prefix = "corvelle: --free-memory 100000 is too little to paint 64 by 48 pixels with this style; "
                               "the plug-in needs at least ";
    ASSERT_EQ(refused.errors.rfind(prefix, 0), 0u) << refused.errors;
    const std::string least = refused.errors.substr(prefix.size(), refused.errors.find(' ', prefix.size()) - prefix.size());
    EXPECT_EQ(sandbox.Files(), std::vector<std::string>{});
    ASSERT_EQ(sandbox.Run({"apply", kSmallPicture, "free.png"}).status, 0);
    const ToolResult enough = sandbox.Run({"apply", "--free-memory", least, kSmallPicture, "least.png"});
    EXPECT_EQ(enough.status, 0) << enough.errors;
    EXPECT_EQ(enough.errors, "");
    EXPECT_EQ(ReadFile(sandbox.Path("least.png")), ReadFile(sandbox.Path("free.png")));
    const ToolResult fewer = sandbox.Run({"apply", "--free-memory", std::to_string(std::stoull(least) - 1), kSmallPicture,
                                          "fewer.png"});
    EXPECT_EQ(fewer.status, 1);
    EXPECT_EQ(fewer.ErrorLines().size(), 1u) << fewer.errors;
}
