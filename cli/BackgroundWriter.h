// Writes the paintings of a batch on a thread of its own, one at a time,
// while the next input is read and painted: encoding a large PNG or JPEG
// takes a good part of a painting's time, and the plug-in's entry point
// paints one image at a time anyway. The writer never touches the plug-in.
#pragma once

#include "cli/Options.h"
#include "cli/Painting.h"
#include "cli/Status.h"

#include <memory>
#include <thread>

namespace cli {

class BackgroundWriter {
public:
    explicit BackgroundWriter(const Options& options) : mOptions(options) {}
    // Waits for the painting being written.
    ~BackgroundWriter() { Wait(); }
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    // Starts writing `painting`; the one before must have been waited for.
    void Start(Painting painting);
    // Waits for the painting being written, if any: how its writing went
    // (Ok when there was none).
    Status Wait();

private:
    const Options& mOptions;
    std::unique_ptr<Painting> mPainting;
    std::thread mThread;
    Status mResult = Status::Ok();
};

}  // namespace cli
