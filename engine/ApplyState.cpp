#include "engine/ApplyState.h"

// Made once and never destroyed: finish ends the workers; a module unloaded
// by a host that never called finish must not wait for them (the system's
// loader lock is held then), so they are left to the system.
ApplyState& gApply = *new ApplyState();
