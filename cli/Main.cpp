// corvelle: applies Corvelle styles to images through the plug-in's own
// entry point, lists the style library and renders galleries.
#include "cli/CancelSignal.h"
#include "cli/Commands.h"
#include "cli/Options.h"
#include "platform/Platform.h"

#include <cstdio>
#include <iostream>
#include <map>

namespace cli {

void Complain(const std::string& message)
{
    std::cerr << "corvelle: " << message << "\n";
}

}  // namespace cli

int main(int argc, char** argv)
{
    using namespace cli;
    ParseResult parsed = ParseOptions(argc, argv);
    if (!parsed.ok) {
        Complain(parsed.error);
        std::cerr << kUsage;
        return kExitUsage;
    }
    const Options& options = parsed.options;
    if (options.command == "help") {
        std::cout << kUsage;
        return kExitOk;
    }
    // The plug-in's messages (a style folder it cannot read, a brush file it
    // refuses) are shown on standard error.
    platform::SetMessageListener([](const platform::MessageRecord& message) {
        if (message.kind == platform::MessageRecord::MessageBox && !message.text.empty()) {
            std::string text = message.text;
            while (!text.empty() && (text[0] == ' '))
                text.erase(0, 1);
            Complain(text);
        }
    });
    if (options.library)
        platform::SetDataDirectory(*options.library);
    if (options.freeMemory)
        platform::SetFreeMemoryOverride(*options.freeMemory);
    InstallCancelHandler();

    const std::map<std::string, int (*)(const Options&)> commands = {
        {"apply", ApplyCommand}, {"styles", StylesCommand}, {"render-all", RenderAllCommand}, {"about", AboutCommand}};
    auto command = commands.find(options.command);
    if (command == commands.end()) {
        Complain("unknown command " + options.command);
        std::cerr << kUsage;
        return kExitUsage;
    }
    return command->second(options);
}
