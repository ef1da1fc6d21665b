/*
 * Shows message boxes from built-in or string-table texts. Error numbers become marked texts, so
 * they reach the debugger output too.
 */
#include "host/messages/Messages.h"

#include "platform/Platform.h"

#include <string>

namespace {

constexpr std::size_t kCaptionChars = 79;
constexpr std::size_t kTextChars = 511;

}  // namespace

void ShowMarkedMessage(const char* text)
{
    // A null text is shown as an empty one.
    std::string shown = text ? text : "";
    if (!shown.empty())
        shown[0] = ' ';
    platform::DebugOutput(shown);
    platform::ShowMessage(shown, std::string(), platform::MessageIcon::None);
}

void ShowResourceError(int textId, int captionId)
{
    std::string caption = platform::LoadResourceString(captionId, kCaptionChars);
    std::string text = platform::LoadResourceString(textId, kTextChars);
    platform::Beep();
    platform::ShowMessage(text, caption, platform::MessageIcon::Error);
}

void ShowErrorNumber(std::int16_t code)
{
    // The p is only the marker: -108 becomes "p-108" and is shown as " -108".
    std::string marked = "p" + std::to_string(code);
    ShowMarkedMessage(marked.c_str());
}
