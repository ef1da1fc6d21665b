#include "cli/HeldMessages.h"

namespace cli {
namespace {

// The messages the calling thread holds back, or null when it tells them.
thread_local std::vector<std::string>* tHeld = nullptr;

}  // namespace

HeldMessages::HeldMessages()
{
    tHeld = &mMessages;
}

HeldMessages::~HeldMessages()
{
    tHeld = nullptr;
}

std::vector<std::string> HeldMessages::Take()
{
    std::vector<std::string> taken;
    taken.swap(mMessages);
    return taken;
}

bool HoldMessage(const std::string& message)
{
    if (!tHeld)
        return false;
    tHeld->push_back(message);
    return true;
}

}  // namespace cli
