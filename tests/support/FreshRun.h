// Tests that start fresh: the entry point's run (Run(), Painting() outside
// any host call) put back as a freshly loaded module has it, so that a test
// that drives the plug-in through its entry point, or reads and writes the
// run's values, depends on nothing an earlier test left there. For the
// programs that link the plug-in's code (not the Windows protocol suite,
// which loads the module).
#pragma once

#include <gtest/gtest.h>

// The run's values and its painting back to their initial ones: the
// strokes, the brush image, the brush offscreen, the apply's workers, the
// editor's pictures and the editor released; the style, the engine values,
// the generator and the rest at the values they start with.
void ResetEntryPointRun();

// A suite whose every test starts on a fresh entry point run.
class FreshRunTest : public testing::Test {
protected:
    void SetUp() override { ResetEntryPointRun(); }
};
