/*
 * Defines the framework's shared variables; at start both numberings stand at 0 and the pointers
 * and hooks are null.
 */
#include "ui/win32/FrameworkState.h"

LinkedList gOpenDialogs;
std::int32_t gNextMenuNumber = 0;
std::int32_t gNextStyleNumber = 0;
WNDPROC gEditProcedure = nullptr;
GraphicsPort* const* gThumbnailSource = nullptr;
GraphicsPort* const* gBeforeScreenSource = nullptr;
PortState* gPortState = nullptr;
UnsupportedOperationHook gUnsupportedHook = nullptr;
double gColumnFractions[kMaxGridSamples] = {};
double gRowFractions[kMaxGridSamples] = {};
