/*
 * Collects what the platform layer recorded. Each take first drains the platform's shared list
 * into this watcher's own store, then hands out one kind of record and leaves the other waiting
 * for its own call.
 */
#include "tests/support/MessageWatcher.h"

#include "platform/Platform.h"

struct MessageWatcher::Impl {
    std::vector<SeenMessage> messages;
    int beeps = 0;
    void Drain()
    {
        for (const platform::MessageRecord& record : platform::TakeMessages()) {
            if (record.kind == platform::MessageRecord::MessageBox)
                messages.push_back({record.caption, record.text});
            else if (record.kind == platform::MessageRecord::BeepSound)
                ++beeps;
        }
    }
};

MessageWatcher::MessageWatcher() : mImpl(std::make_unique<Impl>())
{
    // Discards records left by earlier code, so that a new watcher starts empty.
    platform::TakeMessages();
}

MessageWatcher::~MessageWatcher() = default;

std::vector<SeenMessage> MessageWatcher::Take()
{
    mImpl->Drain();
    std::vector<SeenMessage> taken;
    taken.swap(mImpl->messages);
    return taken;
}

int MessageWatcher::TakeBeeps()
{
    mImpl->Drain();
    int beeps = mImpl->beeps;
    mImpl->beeps = 0;
    return beeps;
}
