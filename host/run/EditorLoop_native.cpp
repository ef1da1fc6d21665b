// The editor loop without windows: the headless user decides at once.
#include "host/run/EditorLoop.h"

#include "host/run/EditorApplication.h"
#include "host/run/RunState.h"

#include <utility>

namespace {

HeadlessUser gHeadlessUser;

}  // namespace

void SetHeadlessUser(HeadlessUser user)
{
    gHeadlessUser = std::move(user);
}

EditorLoopResult RunEditorLoop(RenderFirst renderFirst)
{
    RunState& run = Run();
    BeginEditorLoop(renderFirst);
    const std::int16_t action = gHeadlessUser ? gHeadlessUser() : static_cast<std::int16_t>(kActionApply);
    // An answer that posts nothing would leave the filter run waiting for
    // ever: it cancels.
    run.gUserAction = action != kActionNone ? action : static_cast<std::int16_t>(kActionCancel);
    if (run.gWindowManager)
        run.gWindowManager->LoopEnded();
    return EditorLoopResult{run.gUserAction, run.gResult};
}
