#pragma once

#include "core/content/ContentArchives.h"
#include "fakes/Gate.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// Archives the test describes by path: what each would become, or why it cannot be read. Installing
// makes the folder (empty) in the real game folder, so that the lists have something to show, and
// reports progress once per planned file, passing through gate after the first.
class FakeContentArchives : public ContentArchives {
public:
    struct Inspected {
        std::string archivePath;
        std::optional<ContentKind> droppedOn;
        bool operator==(const Inspected&) const = default;
    };
    struct InstallCall {
        std::string archivePath;
        std::string name;
        Existing existing;
        bool operator==(const InstallCall&) const = default;
    };

    std::vector<Proposal> inspect(const std::string& archivePath,
                                  std::optional<ContentKind> droppedOn) override {
        const std::lock_guard lock(m_mutex);
        inspected.push_back({archivePath, droppedOn});
        if (const auto failure = unreadable.find(archivePath); failure != unreadable.end())
            throw ArchiveError(failure->second);
        std::vector<Proposal> proposals;
        if (const auto found = plans.find(archivePath); found != plans.end()) {
            for (const ArchivePlan& plan : found->second)
                proposals.push_back({archivePath, plan});
            return proposals;
        }
        ArchivePlan plan;
        plan.kind = droppedOn.value_or(ContentKind::Mod);
        plan.name = std::filesystem::path(archivePath).stem().string();
        proposals.push_back({archivePath, plan});
        return proposals;
    }

    bool nameTaken(const GameFolder& gameFolder, ContentKind kind, const std::string& name) override {
        return std::filesystem::exists(gameFolder / folderOf(kind) + name);
    }

    std::optional<Installed> install(const GameFolder& gameFolder, const Proposal& proposal,
                                     const std::string& name, Existing existing,
                                     const ExtractProgress& progress) override {
        {
            const std::lock_guard lock(m_mutex);
            installs.push_back({proposal.archivePath, name, existing});
        }
        const ArchivePlan& plan = proposal.plan;
        for (std::size_t file = 0; file < plan.files.size(); ++file) {
            if (!progress(plan.files[file].path, plan.bytes * file / plan.files.size(), plan.bytes))
                return std::nullopt;
            if (file == 0)
                gate.passThrough();
        }
        if (installFailure)
            throw ArchiveError(*installFailure);
        if (installFault)
            throw std::logic_error(*installFault);
        const std::string folder = gameFolder / folderOf(plan.kind);
        std::string made = name;
        if (existing == Existing::Replace)
            std::filesystem::remove_all(folder + made);
        for (int copy = 2; std::filesystem::exists(folder + made); ++copy)
            made = name + " (" + std::to_string(copy) + ")";
        std::filesystem::create_directories(folder + made);
        return Installed{plan.kind, made, plan.files.size(), plan.bytes};
    }

    static const char* folderOf(ContentKind kind) { return kind == ContentKind::Mod ? "Mods/" : "Cogs/"; }

    // Set before the program runs; read once what was asked has been answered.
    // What each archive becomes: one plan for each mod or pack it holds.
    std::map<std::string, std::vector<ArchivePlan>> plans;
    std::map<std::string, std::string> unreadable;
    std::optional<std::string> installFailure;
    // Thrown as a failure no handler expects, as a fault in the program would be.
    std::optional<std::string> installFault;
    std::vector<Inspected> inspected;
    std::vector<InstallCall> installs;
    Gate gate;

private:
    std::mutex m_mutex;
};
