// Brush objects that only remember what was done with them, for the slot
// and start-up tests.
#pragma once

#include "editor/BrushSlots.h"

#include <cstring>
#include <set>
#include <string>
#include <vector>

// Hands out brushes that report to one shared log, so a test can read back what was made, for
// which slot, and what became current. Each brush keeps a reference to its factory, so the factory
// must outlive its brushes.
class FakeBrushFactory : public SlotBrushFactory {
public:
    // Ids and paths whose brushes do not load.
    std::set<std::int32_t> unloadableIds;
    std::set<std::string> unloadablePaths;
    // "made 102 slot 3 keep", "current 102", ...
    std::vector<std::string> log;

    std::unique_ptr<SlotBrush> MakeBuiltIn(std::int32_t id, int slot, KeepFullBitmap keep) override
    {
        log.push_back("made " + std::to_string(id) + " slot " + std::to_string(slot)
                      + (keep == KeepFullBitmap::Yes ? " keep" : ""));
        BrushRef ref{};
        ref.id = id;
        // An id listed as unloadable still yields a brush, not null; it merely starts without a
        // full bitmap.
        return std::make_unique<Brush>(*this, ref, unloadableIds.count(id) == 0);
    }

    std::unique_ptr<SlotBrush> MakeFromFile(const char* path, int slot, KeepFullBitmap keep) override
    {
        log.push_back(std::string("made ") + path + " slot " + std::to_string(slot)
                      + (keep == KeepFullBitmap::Yes ? " keep" : ""));
        BrushRef ref{};
        // -1 marks a brush from a file and makes MakeCurrent log the path instead of the id.
        ref.id = -1;
        // The zeroed ref and the size less one keep the path terminated; a longer path is cut.
        std::strncpy(ref.path, path, sizeof(ref.path) - 1);
        return std::make_unique<Brush>(*this, ref, unloadablePaths.count(path) == 0);
    }

    // The names of the brushes made current, in order.
    std::vector<std::string> Currents() const
    {
        std::vector<std::string> currents;
        // Drops the 8 characters of the prefix but keeps a stale bitmap note, so an entry carrying
        // that note does not equal the bare id.
        for (const std::string& entry : log)
            if (entry.rfind("current ", 0) == 0)
                currents.push_back(entry.substr(8));
        return currents;
    }

private:
    class Brush : public SlotBrush {
    public:
        Brush(FakeBrushFactory& factory, const BrushRef& ref, bool loads)
            : mFactory(factory), mRef(ref), mHasFull(loads)
        {
        }
        BrushRef Ref() const override { return mRef; }
        bool HasFullBitmap() const override { return mHasFull; }
        void DropFullBitmap() override { mHasFull = false; }
        void MakeCurrent() override
        {
            // The note appears when a loaded brush is made current before its full bitmap was
            // dropped.
            mFactory.log.push_back("current " + (mRef.id != -1 ? std::to_string(mRef.id) : std::string(mRef.path))
                                   + (mHasFull ? " with stale bitmap" : ""));
        }

    private:
        FakeBrushFactory& mFactory;
        BrushRef mRef;
        bool mHasFull;
    };
};
