#include "cli/ProgressBar.h"

#include <cstdio>
#include <unistd.h>

namespace cli {
namespace {
constexpr int kBarWidth = 30;
constexpr auto kFirstDrawAfter = std::chrono::milliseconds(400);
constexpr auto kRedrawEvery = std::chrono::milliseconds(100);
}  // namespace

ProgressBar::ProgressBar(std::string label)
    : mLabel(std::move(label)), mEnabled(isatty(STDERR_FILENO) == 1), mStart(std::chrono::steady_clock::now()),
      mLastDraw(mStart)
{
}

ProgressBar::~ProgressBar()
{
    Finish();
}

void ProgressBar::Update(double fraction, const char* phase)
{
    if (!mEnabled)
        return;
    auto now = std::chrono::steady_clock::now();
    if (now - mStart < kFirstDrawAfter || (mDrawn && now - mLastDraw < kRedrawEvery))
        return;
    mLastDraw = now;
    mDrawn = true;
    if (fraction < 0)
        fraction = 0;
    if (fraction > 1)
        fraction = 1;
    int filled = static_cast<int>(fraction * kBarWidth + 0.5);
    std::string bar(static_cast<std::size_t>(filled), '#');
    bar.append(static_cast<std::size_t>(kBarWidth - filled), '.');
    std::fprintf(stderr, "\r%s [%s] %3d%% %-12s", mLabel.c_str(), bar.c_str(), static_cast<int>(fraction * 100), phase);
    std::fflush(stderr);
}

void ProgressBar::Finish()
{
    if (mDrawn) {
        std::fprintf(stderr, "\r%*s\r", static_cast<int>(mLabel.size()) + kBarWidth + 24, "");
        std::fflush(stderr);
        mDrawn = false;
    }
}

}  // namespace cli
