#pragma once

#include "ondemand/ProgramModule.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

// A service one of the program's modules makes, made on first use and kept: Make is the type of the
// module's entry (ModuleEntries.h), which returns the service for the caller to own. Thread-safe.
template <class Make> class ModuleService;

template <class Service, class... Arguments> class ModuleService<Service*(Arguments...)> {
public:
    ModuleService(std::vector<std::filesystem::path> folders, std::string file, const char* symbol)
        : m_folders(std::move(folders)), m_file(std::move(file)), m_symbol(symbol) {}

    // Throws ModuleError when the module cannot be loaded; the next call tries again.
    Service& get(Arguments... arguments) {
        const std::lock_guard lock(m_mutex);
        if (!m_service) {
            // POSIX lets the object pointer dlsym gives stand for a function.
            auto* make = reinterpret_cast<Service* (*)(Arguments...)>(
                ProgramModule::entry(m_folders, m_file, m_symbol));
            m_service.reset(make(arguments...));
        }
        return *m_service;
    }

private:
    const std::vector<std::filesystem::path> m_folders;
    const std::string m_file;
    const char* const m_symbol;
    std::mutex m_mutex;
    std::unique_ptr<Service> m_service;
};
