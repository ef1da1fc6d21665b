// The receiver of dispatcher commands. A concrete handler fixes its group id
// in its constructor; the dispatcher registers it under that id.
#pragma once

#include <cstdint>

class CommandHandler {
public:
    explicit CommandHandler(std::int32_t groupId) : mGroupId(groupId) {}
    virtual ~CommandHandler() = default;
    CommandHandler(const CommandHandler&) = delete;
    CommandHandler& operator=(const CommandHandler&) = delete;

    std::int32_t GroupId() const { return mGroupId; }

    // Answers one command (codes in ui/dispatch/CommandCodes.h). `sender` is the
    // sending group, 0 for callers that are not handlers. The base does
    // nothing and answers 0; so does every handler for codes it ignores.
    // The answer is pointer-sized so that cGetInstance can return the module
    // instance on 64-bit Windows; every other answer is a 32-bit number.
    virtual std::intptr_t HandleCommand(std::int32_t sender, std::int32_t code, std::intptr_t first,
                                       std::intptr_t second, std::intptr_t third);

private:
    std::int32_t mGroupId;
};
