// The one exported function: the host calls it with a selector for each
// phase of a filter run.
#include "host/run/EntryPoint.h"

#include "host/memory/Handles.h"
#include "host/memory/Result.h"
#include "host/run/Phases.h"
#include "host/run/RunState.h"

#include <cstring>
#include <exception>

namespace {

// What the module keeps in the host's data slot, as an emulated handle.
struct DataSlotBlock {
    // ENTRYPOINT copies the block out of the slot, changes the copy and writes it back once the
    // phase has ended.
    std::int16_t result;
    std::int32_t reserved[2];
    void* record;
};

// Runs the phase for one selector. Start clears gResult itself, and continue leaves it alone, so
// an error from one continue call is still seen by the steps of the next.
void Dispatch(std::int16_t selector)
{
    switch (selector) {
    case host::kSelectorAbout:
        gResult = 0;
        ShowAboutBox();
        break;
    case host::kSelectorParameters:
        gResult = 0;
        // The parameters call is what turns the dialog on here; StartFilter later picks its first
        // stage by this flag.
        gShowDialog = true;
        break;
    case host::kSelectorPrepare:
        gResult = 0;
        PrepareFilter();
        break;
    case host::kSelectorStart:
        StartFilter();
        break;
    case host::kSelectorContinue:
        ContinueFilter();
        break;
    case host::kSelectorFinish:
        gResult = 0;
        FinishFilter();
        break;
    default:
        gResult = ToHostResult(Result::kUnknownSelector);
        break;
    }
}

}  // namespace

extern "C" CORVELLE_EXPORT void ENTRYPOINT(std::int16_t selector, void* record, std::intptr_t* data,
                                           std::int16_t* result)
{
    // Without a result pointer there is nowhere to report an error, so nothing is run.
    if (!result)
        return;
    if (!data) {
        *result = ToHostResult(Result::kUnknownSelector);
        return;
    }
    // A slot of 0 means no block exists yet. The handle stored here is found again by later calls
    // that pass the same slot.
    if (*data == 0) {
        Handle slot = NewHandle(sizeof(DataSlotBlock));
        if (!slot) {
            *result = ToHostResult(Result::kOutOfMemory);
            return;
        }
        *data = reinterpret_cast<std::intptr_t>(slot);
    }
    Handle slot = reinterpret_cast<Handle>(*data);
    DataSlotBlock block{};
    std::memcpy(&block, *slot, sizeof(block));
    block.record = record;
    block.result = 0;
    // Set on each call before Dispatch, because the phases take the record from the run state and
    // not as an argument.
    gFilterRecord = static_cast<host::FilterRecord*>(record);
    // No exception may reach the host.
    try {
        Dispatch(selector);
    } catch (const std::bad_alloc&) {
        gResult = ToHostResult(Result::kOutOfMemory);
    } catch (...) {
        gResult = ToHostResult(Result::kStopped);
    }
    *result = gResult;
    // The handle is dereferenced again instead of reusing a block pointer from before the phase
    // ran.
    std::memcpy(*slot, &block, sizeof(block));
}
