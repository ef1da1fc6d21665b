// The messages of one input of a batch painted beside others, held back so
// that the batch tells them in the order of its inputs rather than as its
// pictures happen to finish. While a HeldMessages lives, Complain on its
// thread (the tool's notes and failures, and the plug-in's messages, which
// it posts on the thread that called it) keeps the message here.
#pragma once

#include <string>
#include <vector>

namespace cli {

class HeldMessages {
public:
    HeldMessages();
    ~HeldMessages();
    HeldMessages(const HeldMessages&) = delete;
    HeldMessages& operator=(const HeldMessages&) = delete;

    // The messages held so far, in the order they came; they are held no
    // longer.
    std::vector<std::string> Take();

private:
    std::vector<std::string> mMessages;
};

// Keeps the message when the calling thread holds its messages: true when
// it did, false when the message is to be told now.
bool HoldMessage(const std::string& message);

}  // namespace cli
