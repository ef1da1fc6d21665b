// A one-line progress bar on standard error for long renders. It draws only
// when standard error is a terminal and the render takes long enough to need
// it, and redraws at most a few times a second.
#pragma once

#include <chrono>
#include <string>

namespace cli {

class ProgressBar {
public:
    explicit ProgressBar(std::string label);
    ~ProgressBar();
    // `fraction` from 0 to 1; `phase` names what is happening.
    void Update(double fraction, const char* phase);
    void Finish();

private:
    std::string mLabel;
    bool mEnabled;
    bool mDrawn = false;
    std::chrono::steady_clock::time_point mStart;
    std::chrono::steady_clock::time_point mLastDraw;
};

}  // namespace cli
