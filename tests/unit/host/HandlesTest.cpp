// Handles and pointer memory: the record with its "OTOF" marker, the sizes
// the system reports, resizing, and the last memory error of each operation.
#include "host/memory/Handles.h"

#include "platform/Platform.h"
#include "tests/support/ResultPrinting.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

// Calls the handle and pointer functions and reads MemError straight after the call under test,
// because later calls overwrite it. Failures are forced with the platform's allocation budget,
// which outlives a single test; TearDown puts it back to -1 even when an assertion ends a test
// early.
class HandlesTest : public testing::Test {
protected:
    void TearDown() override { platform::SetAllocationBudget(-1); }
};

bool AllZero(const char* bytes, std::int32_t count)
{
    for (std::int32_t i = 0; i < count; ++i)
        if (bytes[i] != 0)
            return false;
    return true;
}

}  // namespace

TEST_F(HandlesTest, ANewHandleIsAZeroFilledBlockBehindAMarkedRecord)
{
    Handle handle = NewHandle(864);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(MemError(), Result::kNoError);
    // At least, not exactly: the block may be larger than the size asked for.
    EXPECT_GE(GetHandleSize(handle), 864);
    EXPECT_TRUE(AllZero(*handle, 864));
    // The handle is the address of its record, so the cast reaches the marker, compared as four
    // bytes in memory order.
    EXPECT_EQ(std::memcmp(&reinterpret_cast<HandleRecord*>(handle)->marker, "OTOF", 4), 0);
    DisposeHandle(handle);
    EXPECT_EQ(MemError(), Result::kNoError);
}

TEST_F(HandlesTest, NullHandlesAndMissingDataSetTheirErrors)
{
    // A record on the stack whose data pointer is null; it is only measured, never disposed of.
    HandleRecord withoutData{nullptr, kHandleMarker};
    auto emptyHandle = reinterpret_cast<Handle>(&withoutData);
    struct Case {
        const char* name;
        std::function<void()> operation;
        Result error;
    } cases[] = {
        {"dispose of null", [] { DisposeHandle(nullptr); }, Result::kNilHandle},
        {"size of null", [] { EXPECT_EQ(GetHandleSize(nullptr), 0); }, Result::kNilHandle},
        {"size of a handle without data", [emptyHandle] { EXPECT_EQ(GetHandleSize(emptyHandle), 0); },
         Result::kNilHandle},
        {"resize null", [] { SetHandleSize(nullptr, 16); }, Result::kNilHandleResize},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Handle fresh = NewHandle(4);  // leaves MemError 0
        c.operation();
        EXPECT_EQ(MemError(), c.error);
        // Disposed of after the check, since DisposeHandle sets MemError too.
        DisposeHandle(fresh);
    }
}

TEST_F(HandlesTest, ResizingAllocatesMissingDataAndZeroFillsGrowth)
{
    Handle handle = NewHandle(8);
    ASSERT_NE(handle, nullptr);
    // A nonzero pattern tells kept bytes from zeroed ones: byte 7 must survive, and the 592 bytes
    // from 8 to 599 must be zero.
    std::memset(*handle, 0x5A, 8);
    SetHandleSize(handle, 600);
    EXPECT_EQ(MemError(), Result::kNoError);
    ASSERT_GE(GetHandleSize(handle), 600);
    EXPECT_EQ((*handle)[7], 0x5A);
    EXPECT_TRUE(AllZero(*handle + 8, 600 - 8));

    // A handle whose data went away gets a new block.
    platform::MemoryBlock data = platform::BlockFromAddress(*handle);
    // Frees the data behind the handle's back; the record stays, and its pointer is cleared so
    // that the resize does not meet a freed address.
    platform::UnlockBlock(data);
    platform::FreeBlock(data);
    *handle = nullptr;
    SetHandleSize(handle, 32);
    EXPECT_EQ(MemError(), Result::kNoError);
    ASSERT_NE(*handle, nullptr);
    EXPECT_GE(GetHandleSize(handle), 32);
    DisposeHandle(handle);
}

TEST_F(HandlesTest, MemoryThatCannotBeHadGivesNullAndOutOfMemory)
{
    // Allocated before the budget drops to 0, so that the resize below starts from a handle with
    // data.
    Handle handle = NewHandle(16);
    ASSERT_NE(handle, nullptr);
    platform::SetAllocationBudget(0);
    EXPECT_EQ(NewHandle(864), nullptr);
    EXPECT_EQ(MemError(), Result::kOutOfMemory);
    EXPECT_EQ(NewPtr(64), nullptr);
    EXPECT_EQ(MemError(), Result::kOutOfMemory);
    SetHandleSize(handle, 1 << 20);
    EXPECT_EQ(MemError(), Result::kOutOfMemory);
    EXPECT_EQ(*handle, nullptr) << "a resize that fails leaves the handle without data";
    platform::SetAllocationBudget(-1);
    DisposeHandle(handle);
    DisposePtr(nullptr);  // nothing to free
}
