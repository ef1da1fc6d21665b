/*
 * Checks how commands travel from a dispatcher to handlers registered under group ids. A command
 * goes to one group and brings back that handler's answer, or it is broadcast to every handler
 * except the sender's. Handlers write into a shared log, so a test can check who was reached and
 * in what order, which follows the dispatcher's buckets and not the order of registration. Further
 * tests cover replacing and removing entries, who destroys the handlers, and the process-wide
 * dispatcher pointer, which a test must put back to null.
 */
#include "ui/dispatch/CommandCodes.h"
#include "ui/dispatch/CommandDispatcher.h"
#include "ui/dispatch/CommandHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Records every command it hears into a shared log as "<tag>:<code>".
class RecordingHandler : public CommandHandler {
public:
    // The log is held by reference and must outlive the handler; sharing one log between handlers
    // is what makes their order visible.
    RecordingHandler(std::int32_t id, std::string tag, std::vector<std::string>& log, std::intptr_t answer = 0)
        : CommandHandler(id), mTag(std::move(tag)), mLog(log), mAnswer(answer)
    {
    }
    std::intptr_t HandleCommand(std::int32_t, std::int32_t code, std::intptr_t, std::intptr_t,
                                std::intptr_t) override
    {
        mLog.push_back(mTag + ":" + std::to_string(code));
        return mAnswer;
    }

private:
    std::string mTag;
    std::vector<std::string>& mLog;
    std::intptr_t mAnswer;
};

// Counts its destructions, to see who owns the handlers.
class CountedHandler : public CommandHandler {
public:
    CountedHandler(std::int32_t id, int& destroyed) : CommandHandler(id), mDestroyed(destroyed) {}
    ~CountedHandler() override { ++mDestroyed; }

private:
    // Refers to the test's counter, which must still exist when the handler is destroyed.
    int& mDestroyed;
};

// Remembers the order in which Clear hands out the entries.
class ClearWatchingDispatcher : public CommandDispatcher {
public:
    explicit ClearWatchingDispatcher(std::vector<std::int32_t>& removed)
        : CommandDispatcher(kDispatcherBuckets), mRemoved(removed)
    {
    }
    // Clear has to run here: once the base destructor runs, a virtual call no longer reaches this
    // class's OnEntryRemoved.
    ~ClearWatchingDispatcher() override { Clear(); }

protected:
    void OnEntryRemoved(DispatcherEntry& entry) override { mRemoved.push_back(entry.groupId); }

private:
    std::vector<std::int32_t>& mRemoved;
};

constexpr std::int32_t kProbe = 42;

}  // namespace

TEST(CommandDispatcher, DispatchesToOneGroupAndAnswersMinusOneForNone)
{
    std::vector<std::string> log;
    CommandDispatcher dispatcher(kDispatcherBuckets);
    EXPECT_EQ(dispatcher.Dispatch(0, kBroadcast, kProbe), kNoHandler) << "a broadcast with nobody registered";
    RecordingHandler app(kAppGroup, "app", log, 7);
    ASSERT_TRUE(dispatcher.Register(&app));
    EXPECT_EQ(dispatcher.Dispatch(0, kAppGroup, kProbe), 7);
    EXPECT_EQ(dispatcher.Dispatch(0, kEngineGroup, kProbe), kNoHandler);
    // A single line shows that the command for the engine group did not fall through to the only
    // handler there is.
    EXPECT_EQ(log, (std::vector<std::string>{"app:42"}));
}

TEST(CommandDispatcher, RegisteringUnderAnIdInUseReplacesTheHandler)
{
    std::vector<std::string> log;
    CommandDispatcher dispatcher(kDispatcherBuckets);
    RecordingHandler first(kEngineGroup, "first", log);
    RecordingHandler second(kEngineGroup, "second", log);
    dispatcher.Register(&first);
    dispatcher.Register(&second);
    EXPECT_EQ(dispatcher.EntryCount(), 1);
    dispatcher.Dispatch(0, kEngineGroup, kProbe);
    dispatcher.Dispatch(0, kBroadcast, kProbe);
    // One line for the direct command and one for the broadcast, both from the second handler; the
    // first has dropped out of both routes.
    EXPECT_EQ(log, (std::vector<std::string>{"second:42", "second:42"}));
}

TEST(CommandDispatcher, AddRefusesNegativeIdsNullHandlersAndTakenIds)
{
    std::vector<std::string> log;
    CommandDispatcher dispatcher(kDispatcherBuckets);
    RecordingHandler handler(kAppGroup, "a", log);
    RecordingHandler other(kAppGroup, "b", log);
    // A negative id is refused even when replacing is allowed.
    EXPECT_FALSE(dispatcher.Add(-1, &handler, ReplaceEntry::Yes));
    EXPECT_FALSE(dispatcher.Register(nullptr));
    EXPECT_TRUE(dispatcher.Add(kAppGroup, &handler, ReplaceEntry::No));
    EXPECT_FALSE(dispatcher.Add(kAppGroup, &other, ReplaceEntry::No));
    EXPECT_EQ(dispatcher.Lookup(kAppGroup), &handler);
    // Removing hands the handler back and drops the entry without destroying the handler, which is
    // a local here.
    EXPECT_EQ(dispatcher.Lookup(kAppGroup, RemoveEntry::Yes), &handler);
    EXPECT_EQ(dispatcher.Lookup(kAppGroup), nullptr);
    EXPECT_EQ(dispatcher.EntryCount(), 0);
}

TEST(CommandDispatcher, BroadcastReachesEveryHandlerButTheSenderOnceInBucketOrder)
{
    // The order matches id % 5 as the bucket, with entries of a bucket in order of registration: 5
    // and 10 in bucket 0, 1 and 6 in bucket 1, then 2, 3 and 4. Nobody is registered under 0, so
    // sender 0 skips no one.
    struct Case {
        const char* name;
        std::int32_t sender;
        std::vector<std::string> expected;
    } cases[] = {
        // Ids 5 and 10 share bucket 0 with nobody else; 6 follows 1 in bucket 1.
        {"sender 0", 0, {"g5:42", "g10:42", "g1:42", "g6:42", "g2:42", "g3:42", "g4:42"}},
        {"sender 2 skips the window group", 2, {"g5:42", "g10:42", "g1:42", "g6:42", "g3:42", "g4:42"}},
        {"sender 5", 5, {"g10:42", "g1:42", "g6:42", "g2:42", "g3:42", "g4:42"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> log;
        CommandDispatcher dispatcher(kDispatcherBuckets);
        std::vector<std::unique_ptr<RecordingHandler>> handlers;
        // Mixed on purpose, so that the order of registration cannot pass for bucket order.
        for (std::int32_t id : {5, 1, 2, 10, 3, 6, 4}) {
            handlers.push_back(std::make_unique<RecordingHandler>(id, "g" + std::to_string(id), log));
            dispatcher.Register(handlers.back().get());
        }
        EXPECT_EQ(dispatcher.Dispatch(c.sender, kBroadcast, kProbe), 0);
        EXPECT_EQ(log, c.expected);
    }
}

TEST(CommandDispatcher, ClearHandsOutEveryEntryBucketByBucket)
{
    std::vector<std::int32_t> removed;
    std::vector<std::string> log;
    // Declared outside the block so that the handlers outlive the dispatcher, which does not own
    // them.
    RecordingHandler a(4, "a", log), b(1, "b", log), c(6, "c", log), d(5, "d", log);
    {
        ClearWatchingDispatcher dispatcher(removed);
        for (CommandHandler* handler : {static_cast<CommandHandler*>(&a), static_cast<CommandHandler*>(&b),
                                        static_cast<CommandHandler*>(&c), static_cast<CommandHandler*>(&d)})
            dispatcher.Register(handler);
        dispatcher.Clear();
        EXPECT_EQ(dispatcher.EntryCount(), 0);
        EXPECT_EQ(dispatcher.Dispatch(0, kBroadcast, kProbe), kNoHandler);
    }
    // Registered as 4, 1, 6, 5 and handed out from buckets 0, 1, 1 and 4. The dispatcher's
    // destructor has cleared a second time by now, and no entry may show up twice.
    EXPECT_EQ(removed, (std::vector<std::int32_t>{5, 1, 6, 4}));
}

TEST(CommandDispatcher, TheEditorsDispatcherDestroysItsHandlers)
{
    int destroyed = 0;
    // Kept in a pointer because the test has to delete this one itself once its entry is replaced.
    auto* replaced = new CountedHandler(kAppGroup, destroyed);
    {
        OwningCommandDispatcher dispatcher(kDispatcherBuckets);
        dispatcher.Register(replaced);
        dispatcher.Register(new CountedHandler(kAppGroup, destroyed));
        dispatcher.Register(new CountedHandler(kEngineGroup, destroyed));
        EXPECT_EQ(destroyed, 0) << "a replaced entry's handler is not destroyed";
    }
    // The second app handler and the engine handler; the replaced one is still alive.
    EXPECT_EQ(destroyed, 2);
    delete replaced;
}

TEST(CommandDispatcher, SendCommandGoesThroughTheProcessWideDispatcher)
{
    std::vector<std::string> log;
    // The pointer is shared by the whole process, so this also fails if an earlier test left it
    // set.
    ASSERT_EQ(gDispatcher, nullptr);
    EXPECT_EQ(SendCommand(kAppGroup, kProbe), kNoHandler);
    CommandDispatcher dispatcher(kDispatcherBuckets);
    RecordingHandler app(kAppGroup, "app", log, 3);
    dispatcher.Register(&app);
    gDispatcher = &dispatcher;
    EXPECT_EQ(SendCommand(kAppGroup, kProbe), 3);
    // Must happen before the local dispatcher goes out of scope, or later tests would find a
    // dangling pointer.
    gDispatcher = nullptr;
}
