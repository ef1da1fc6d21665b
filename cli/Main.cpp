// corvelle: applies Corvelle styles to images through the plug-in's own
// entry point, lists the style library and the brushes, renders galleries.
#include "cli/CancelSignal.h"
#include "cli/Commands.h"
#include "cli/Options.h"
#include "cli/Temporaries.h"
#include "editor/EditorFactory.h"
#include "host/run/PluginRun.h"
#include "platform/Platform.h"

#include <cstdio>
#include <exception>
#include <map>
#include <new>

namespace {

using namespace cli;

// The plug-in's messages (a style folder it cannot read, a brush file it
// refuses) are shown on standard error.
void ShowPluginMessages()
{
    platform::SetMessageListener([](const platform::MessageRecord& message) {
        if (message.kind != platform::MessageRecord::MessageBox || message.text.empty())
            return;
        std::string text = message.text;
        while (!text.empty() && (text[0] == ' ' || text[0] == '\n'))
            text.erase(0, 1);
        for (char& c : text)
            if (c == '\n')
                c = ' ';
        Complain(text);
    });
}

Status RunCommand(const Options& options)
{
    const std::map<std::string, Status (*)(const Options&)> commands = {{"apply", ApplyCommand},
                                                                         {"styles", StylesCommand},
                                                                         {"brushes", BrushesCommand},
                                                                         {"render-all", RenderAllCommand},
                                                                         {"about", AboutCommand}};
    try {
        return commands.at(options.command)(options);
    } catch (const std::bad_alloc&) {
        return Status::Failed("not enough memory.");
    } catch (const std::exception& error) {
        return Status::Failed(std::string("unexpected failure: ") + error.what() + ".");
    }
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    const Status parsed = ParseOptions(argc, argv, options);
    if (!parsed.IsOk())
        return Report(parsed);
    if (options.help) {
        std::fputs(kHelpText, stdout);
        return kExitOk;
    }
    if (options.version) {
        std::printf("%s\n", VersionLine().c_str());
        return kExitOk;
    }
    // The run makes its editor with the native build's factory (the headless
    // editor: the style library, the start-up style, the brush slots), as the
    // plug-in module hands the run the Windows editor when it is loaded.
    SetEditorFactory(&CreateEditorApplication);
    ShowPluginMessages();
    InstallCancelHandlers();
    // The readers, the plug-in and the writers all paint or convert with
    // this many threads.
    EntryPointRun().SetPaintingThreads(options.threads.value_or(0));
    const Status status = RunCommand(options);
    RemoveAllTemporaries();
    return Report(status);
}
