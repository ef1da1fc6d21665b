// Records the messages the plug-in shows. Natively they come from the
// platform's sink; under Wine a watcher thread finds each message box or
// dialog of this process, records its caption and text, and dismisses it, so
// that no test blocks on a modal window.
#pragma once

#include <memory>
#include <string>
#include <vector>

struct SeenMessage {
    std::string caption;
    std::string text;
};

class MessageWatcher {
public:
    MessageWatcher();
    ~MessageWatcher();
    MessageWatcher(const MessageWatcher&) = delete;
    MessageWatcher& operator=(const MessageWatcher&) = delete;

    // The message boxes seen since the last call, oldest first.
    std::vector<SeenMessage> Take();
    // The number of beeps since the last call (native only; 0 under Wine).
    int TakeBeeps();

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};
