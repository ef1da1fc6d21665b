// Without windows the about box is its version text.
#include "host/messages/Messages.h"
#include "host/run/Phases.h"
#include "platform/Platform.h"

namespace {
constexpr int kVersionString = 13;
}

void ShowAboutBox()
{
    platform::ShowMessage(platform::LoadResourceString(kVersionString),
                          platform::LoadResourceString(kProductNameString, 79), platform::MessageIcon::None);
}
