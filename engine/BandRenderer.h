// The final rendering: the host's image painted band by band through the
// host's buffers, with progress and cancel.
#pragma once

// One step of the apply, on each continue call while applying: sets inRect,
// outRect and gResult for the host.
void ApplyStep();
