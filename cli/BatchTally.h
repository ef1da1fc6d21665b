// What a batch of corvelle apply came to, told in one line at its end:
// "painted 38 of 40 images in 1 min 12 s; 1 skipped, 1 failed."
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace cli {

class BatchTally {
public:
    explicit BatchTally(std::size_t inputs) : mInputs(inputs), mStart(std::chrono::steady_clock::now()) {}

    // An input refused before it was read (its output collides with
    // another's, is an input, or cannot be written).
    void Skipped() { ++mSkipped; }
    // An input that was read but could not be painted or written.
    void Failed() { ++mFailed; }
    // An input painted and written.
    void Painted() { ++mPainted; }

    // Every input painted.
    bool AllPainted() const { return mSkipped == 0 && mFailed == 0; }
    // The summary, without the "corvelle: " prefix.
    std::string Summary() const;

private:
    std::size_t mInputs;
    std::size_t mPainted = 0;
    std::size_t mSkipped = 0;
    std::size_t mFailed = 0;
    std::chrono::steady_clock::time_point mStart;
};

// "0.4 s", "12 s", "1 min 12 s", "2 h 05 min".
std::string SpokenDuration(std::chrono::steady_clock::duration duration);

}  // namespace cli
