/*
 * Routes a numbered command to one handler or to all of them, and waits for each to return.
 * Handlers are filed by group id into hashed buckets of heap-allocated entries; Add, Lookup and
 * the single-group path of Dispatch reach a bucket through BucketFor, while a broadcast and Clear
 * walk the buckets in turn. SendCommand is the entry point for outside callers and goes through
 * the thread's gDispatcher, which has to be set first.
 */
#include "ui/dispatch/CommandDispatcher.h"

#include "ui/dispatch/CommandCodes.h"
#include "ui/dispatch/CommandHandler.h"

#include <new>

thread_local CommandDispatcher* gDispatcher = nullptr;

// At least one bucket must exist, since BucketFor divides by the bucket count.
CommandDispatcher::CommandDispatcher(std::int32_t bucketCount)
    : mBuckets(static_cast<std::size_t>(bucketCount < 1 ? 1 : bucketCount))
{
}

CommandDispatcher::~CommandDispatcher()
{
    Clear();
}

PointerArray& CommandDispatcher::BucketFor(std::int32_t id)
{
    // Needs a non-negative id, which Add and Lookup check first. Different ids can share a bucket:
    // with 5 buckets, 2 and 7 both land in bucket 2, so searches still compare groupId.
    return mBuckets[static_cast<std::size_t>(id) % mBuckets.size()];
}

bool CommandDispatcher::Register(CommandHandler* handler)
{
    if (!handler)
        return false;
    return Add(handler->GroupId(), handler, ReplaceEntry::Yes);
}

bool CommandDispatcher::Add(std::int32_t id, CommandHandler* handler, ReplaceEntry replace)
{
    if (id < 0 || !handler)
        return false;
    if (Lookup(id)) {
        if (replace == ReplaceEntry::No)
            return false;
        Lookup(id, RemoveEntry::Yes);
    }
    // The unique_ptr frees the entry if Append refuses it; only after success does the bucket's
    // raw pointer become the owner.
    std::unique_ptr<DispatcherEntry> entry(new (std::nothrow) DispatcherEntry{id, handler});
    if (!entry || !BucketFor(id).Append(entry.get()))
        return false;
    entry.release();
    ++mEntryCount;
    return true;
}

std::unique_ptr<DispatcherEntry> CommandDispatcher::TakeEntry(std::int32_t id)
{
    PointerArray& bucket = BucketFor(id);
    for (std::uint16_t i = 0; i < bucket.Count(); ++i) {
        auto* entry = bucket.AtAs<DispatcherEntry>(i);
        if (entry->groupId == id) {
            bucket.RemoveAt(i);
            --mEntryCount;
            return std::unique_ptr<DispatcherEntry>(entry);
        }
    }
    return nullptr;
}

CommandHandler* CommandDispatcher::Lookup(std::int32_t id, RemoveEntry remove)
{
    if (id < 0)
        return nullptr;
    if (remove == RemoveEntry::Yes) {
        std::unique_ptr<DispatcherEntry> entry = TakeEntry(id);
        return entry ? entry->handler : nullptr;
    }
    PointerArray& bucket = BucketFor(id);
    for (std::uint16_t i = 0; i < bucket.Count(); ++i) {
        auto* entry = bucket.AtAs<DispatcherEntry>(i);
        if (entry->groupId == id)
            return entry->handler;
    }
    return nullptr;
}

std::intptr_t CommandDispatcher::Dispatch(std::int32_t sender, std::int32_t group, std::int32_t code,
                                         std::intptr_t first, std::intptr_t second, std::intptr_t third)
{
    if (group != kBroadcast) {
        CommandHandler* handler = Lookup(group);
        if (!handler)
            return kNoHandler;
        return handler->HandleCommand(sender, code, first, second, third);
    }
    if (mEntryCount == 0)
        return kNoHandler;
    // Indices, not iterators: a handler may dispatch (and so walk buckets)
    // while this walk is under way.
    for (std::size_t b = 0; b < mBuckets.size(); ++b) {
        PointerArray& bucket = mBuckets[b];
        // Count is read again on each pass, so the index stays in range if a handler changes this
        // bucket.
        for (std::uint16_t i = 0; i < bucket.Count(); ++i) {
            auto* entry = bucket.AtAs<DispatcherEntry>(i);
            if (entry->groupId != sender)
                entry->handler->HandleCommand(sender, code, first, second, third);
        }
    }
    return 0;
}

void CommandDispatcher::Clear()
{
    for (PointerArray& bucket : mBuckets) {
        while (bucket.Count() > 0) {
            std::unique_ptr<DispatcherEntry> entry(static_cast<DispatcherEntry*>(bucket.RemoveAt(0)));
            OnEntryRemoved(*entry);
            --mEntryCount;
        }
    }
}

void CommandDispatcher::OnEntryRemoved(DispatcherEntry&) {}

OwningCommandDispatcher::~OwningCommandDispatcher()
{
    // Once the base destructor runs, virtual calls reach the base OnEntryRemoved, which would
    // leave the handlers undeleted.
    Clear();
}

void OwningCommandDispatcher::OnEntryRemoved(DispatcherEntry& entry)
{
    delete entry.handler;
    entry.handler = nullptr;
}

std::intptr_t SendCommand(std::int32_t group, std::int32_t code, std::intptr_t first, std::intptr_t second)
{
    if (!gDispatcher)
        return kNoHandler;
    return gDispatcher->Dispatch(kNoSender, group, code, first, second, 0);
}
