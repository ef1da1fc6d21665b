// The fixture of the control suites: one recording window over a hidden host
// window for the whole suite (windows are slow to make and destroy under a
// virtual display). Each test starts with nothing recorded, adds its own
// controls, and the fixture deletes them again after it.
//
//   class SliderTest : public testwin::RecordingWindowSuite<SliderTest> {
//   public:
//       static constexpr RECT kWindowRect{150, 150, 450, 300};
//   };
#pragma once

#include "tests/support/win32/ScriptedInput.h"
#include "tests/win32/TestWindows.h"

#include <gtest/gtest.h>

#include <memory>

namespace testwin {

template <typename Suite>
class RecordingWindowSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        gHost = std::make_unique<HostWindow>();
        gWindow = std::make_unique<RecordingWindow>(gHost->Get(), Suite::kWindowRect);
        gWindow->CreateModeless();
        gWindow->Show();
        scripted::Pump();
    }

    static void TearDownTestSuite()
    {
        gWindow.reset();
        gHost.reset();
    }

    void SetUp() override
    {
        ASSERT_NE(gWindow->GetHandle(), nullptr);
        gWindow->ClearRecords();
    }

    void TearDown() override { gWindow->DeleteControls(); }

    static HWND Window() { return gWindow->GetHandle(); }

    static inline std::unique_ptr<HostWindow> gHost;
    static inline std::unique_ptr<RecordingWindow> gWindow;
};

}  // namespace testwin
