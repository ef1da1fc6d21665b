#include "engine/EngineState.h"

ParameterBlock gParams;
EngineValues gEngineValues;
StrokeList gStrokes;
BrushImage* gBrushImage = nullptr;
GraphicsPort* gBrushScreen = nullptr;
BrushImageRun gBrushImageRun;
double gCosineTable[kAngleCount];
double gSineTable[kAngleCount];
// Made once and never destroyed: finish ends the workers; a module unloaded
// by a host that never called finish must not wait for them (the system's
// loader lock is held then), so they are left to the system.
ApplyState& gApply = *new ApplyState();
