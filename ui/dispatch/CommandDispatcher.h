// The editor's process-wide command dispatcher: application objects send
// numbered commands (ui/dispatch/CommandCodes.h) to a group, or broadcast them to every
// group, and never call each other directly for style business.
//
// Handlers sit in a fixed number of buckets (id modulo the bucket count), each
// an ordered list of entries. Dispatch is synchronous and a handler may
// dispatch again from inside HandleCommand. Everything runs on the editor's
// one thread; nothing is locked.
#pragma once

#include "ui/containers/PointerArray.h"

#include <cstdint>
#include <memory>
#include <vector>

class CommandHandler;

struct DispatcherEntry {
    std::int32_t groupId;
    CommandHandler* handler;  // borrowed unless the dispatcher owns handlers
};

enum class ReplaceEntry { No, Yes };
enum class RemoveEntry { No, Yes };

class CommandDispatcher {
public:
    // A bucket count below 1 is taken as 1.
    explicit CommandDispatcher(std::int32_t bucketCount);
    // Clears (without calling a subclass's OnEntryRemoved: a subclass that
    // acts there clears in its own destructor) and releases the buckets.
    virtual ~CommandDispatcher();
    CommandDispatcher(const CommandDispatcher&) = delete;
    CommandDispatcher& operator=(const CommandDispatcher&) = delete;

    // Registers `handler` under its own group id, replacing any entry already
    // there (that entry's handler is not destroyed). False for null.
    bool Register(CommandHandler* handler);
    // The general form: refuses a negative id or a null handler; with
    // ReplaceEntry::No an existing entry under `id` refuses, with Yes it is
    // removed first (its handler not destroyed). The entry goes to the back
    // of bucket id mod count. True when added.
    bool Add(std::int32_t id, CommandHandler* handler, ReplaceEntry replace);
    // The handler of the first entry under `id`, or null; RemoveEntry::Yes
    // also takes the entry out (without OnEntryRemoved).
    CommandHandler* Lookup(std::int32_t id, RemoveEntry remove = RemoveEntry::No);

    // To one group: that handler's answer, kNoHandler when there is none.
    // To kBroadcast: every handler whose id differs from `sender`, bucket by
    // bucket from bucket 0, each front to back; answers 0, or kNoHandler when
    // nothing is registered at all.
    std::intptr_t Dispatch(std::int32_t sender, std::int32_t group, std::int32_t code,
                          std::intptr_t first = 0, std::intptr_t second = 0, std::intptr_t third = 0);

    // Takes every entry out, bucket by bucket from the front, calling
    // OnEntryRemoved for each.
    void Clear();

    std::int32_t EntryCount() const { return mEntryCount; }
    std::int32_t BucketCount() const { return static_cast<std::int32_t>(mBuckets.size()); }

protected:
    // Called by Clear for every entry before it is destroyed. The base does
    // nothing.
    virtual void OnEntryRemoved(DispatcherEntry& entry);

private:
    PointerArray& BucketFor(std::int32_t id);
    std::unique_ptr<DispatcherEntry> TakeEntry(std::int32_t id);

    std::vector<PointerArray> mBuckets;  // of DispatcherEntry*, owned
    std::int32_t mEntryCount = 0;
};

// The dispatcher the main editor window creates: it owns every handler
// registered with it and destroys them when it is cleared or destroyed.
class OwningCommandDispatcher : public CommandDispatcher {
public:
    explicit OwningCommandDispatcher(std::int32_t bucketCount) : CommandDispatcher(bucketCount) {}
    ~OwningCommandDispatcher() override;

protected:
    void OnEntryRemoved(DispatcherEntry& entry) override;
};

// The reference every sender reaches the dispatcher through; null while no
// editor is open. The main editor window sets and clears it. One per thread:
// an editor lives on the thread of its run's host calls, and runs on other
// threads (the tool's pictures painted side by side) open editors of their
// own.
extern thread_local CommandDispatcher* gDispatcher;

// Sends a command from outside the handlers (sender 0, third word 0) through
// gDispatcher; kNoHandler while there is none.
std::intptr_t SendCommand(std::int32_t group, std::int32_t code, std::intptr_t first = 0, std::intptr_t second = 0);
