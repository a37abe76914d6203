#pragma once

#include "platform/ShellOpen.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// Records every open request, and fails them on demand the way a missing or unfit Wine does.
class FakeShellOpen : public ShellOpen {
public:
    struct Call {
        std::uintptr_t ownerWindow;
        std::string operation;
        std::string file;
        std::optional<std::string> parameters;
        std::string directory;
        int showCommand;
    };

    void ShellExecute(std::uintptr_t ownerWindow, const std::string& operation, const std::string& file,
                      const std::optional<std::string>& parameters, const std::string& directory,
                      int showCommand) override {
        calls.push_back({ownerWindow, operation, file, parameters, directory, showCommand});
        if (whileOpening)
            whileOpening();
        if (failure)
            throw ShellOpenError(*failure);
    }

    std::vector<Call> calls;
    // Makes every request throw ShellOpenError with this description.
    std::optional<std::string> failure;
    // Runs inside the request, to look at the program in that moment.
    std::function<void()> whileOpening;
};
