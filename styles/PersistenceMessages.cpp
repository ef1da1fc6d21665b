/*
 * Shows two kinds of message box: a plain one with a fixed caption, and an error one that beeps
 * first and loads its caption from the string resources.
 */
#include "styles/PersistenceMessages.h"

#include "host/messages/Messages.h"
#include "platform/Platform.h"

namespace {

constexpr const char* kAbnormalCaption = "Abnormal Result";
constexpr std::size_t kCaptionChars = 79;

}  // namespace

void ShowAbnormalResult(const char* text)
{
    platform::ShowMessage(text, kAbnormalCaption, platform::MessageIcon::None);
}

void ShowSaveError(const std::string& text)
{
    platform::Beep();
    platform::ShowMessage(text, platform::LoadResourceString(kProductNameString, kCaptionChars),
                          platform::MessageIcon::Error);
}
