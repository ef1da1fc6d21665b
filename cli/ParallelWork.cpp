#include "cli/ParallelWork.h"

#include "host/run/PaintingThreads.h"

namespace cli {
namespace {

// The share of the thread's picture; 0: none given.
thread_local int tShare = 0;

}  // namespace

int WorkThreads()
{
    return tShare > 0 ? tShare : PaintingThreads();
}

ThreadShare::ThreadShare(int threads) : mPrevious(tShare)
{
    tShare = threads;
}

ThreadShare::~ThreadShare()
{
    tShare = mPrevious;
}

}  // namespace cli
