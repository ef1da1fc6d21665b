/*
 * The first Tool() call creates the shared state, its semaphore at zero.
 */
#include "cli/ToolState.h"

namespace cli {

ToolState::ToolState()
{
    sem_init(&signalArrived, 0, 0);
}

ToolState& Tool()
{
    static ToolState* state = new ToolState();
    return *state;
}

}  // namespace cli
