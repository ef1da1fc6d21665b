// The handlers of the host's selectors.
#pragma once

void ShowAboutBox();     // selector 0
void PrepareFilter();    // selector 2
void StartFilter();      // selector 3
void ContinueFilter();   // selector 4
void FinishFilter();     // selector 5

// Prepare's buffer figures, exposed for the tests.
constexpr unsigned kMinimumBufferSpace = 1560576;
bool BufferSuiteAvailable();
bool HandleSuiteAvailable();
