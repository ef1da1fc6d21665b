// Ctrl-C during a render asks the plug-in to stop through the host's abort
// callback, so the run ends cleanly and no partial image is written.
#pragma once

namespace cli {

// Installs the SIGINT handler (a second Ctrl-C ends the process at once).
void InstallCancelHandler();
bool CancelRequested();

}  // namespace cli
