#include "installs/LutrisDatabase.h"

#include "installs/SmallFile.h"

#include <QTemporaryDir>
#include <fstream>
#include <memory>
#include <sqlite3.h>

namespace fs = std::filesystem;

namespace {

// A player's library of a few thousand games stays well below this, for the database and its log.
constexpr std::size_t DatabaseLimit = 64 * 1024 * 1024;

// Lutris can be writing while the files are copied; a copy that saw the main file change is taken
// again, a few times at most.
constexpr int CopyAttempts = 3;

struct DatabaseCloser {
    void operator()(sqlite3* database) const { sqlite3_close(database); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

std::string column(sqlite3_stmt* statement, int index) {
    const unsigned char* text = sqlite3_column_text(statement, index);
    return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

bool writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return !out.fail();
}

// The database with the log that holds what Lutris wrote since its last checkpoint (-wal), or the
// rollback journal of a write it was in the middle of (-journal), copied into folder. SQLite's
// wal-index (-shm) is left behind: it only mirrors the log, and SQLite rebuilds it from the log when
// it is missing. The main file is read before the logs and once more after them: a checkpoint
// between the two would pair an older main file with a log that expects a newer one.
bool copyDatabase(const fs::path& database, const fs::path& folder) {
    for (int attempt = 0; attempt < CopyAttempts; ++attempt) {
        const std::optional<std::string> main = readStoreFile(database, DatabaseLimit);
        if (!main)
            return false;
        bool copied = writeFile(folder / "pga.db", *main);
        for (const char* log : {"-wal", "-journal"}) {
            fs::path from = database;
            from += log;
            const std::optional<std::string> bytes = readStoreFile(from, DatabaseLimit);
            copied = copied && (!bytes || writeFile(folder / (std::string("pga.db") + log), *bytes));
        }
        if (!copied) {
            warnSkipping(database, "cannot copy it into " + folder.string());
            return false;
        }
        if (readStoreFile(database, DatabaseLimit) == main)
            return true;
    }
    warnSkipping(database, "it kept changing while being read");
    return false;
}

} // namespace

std::vector<LutrisGame> readLutrisGames(const fs::path& database) {
    const QTemporaryDir folder;
    if (!folder.isValid()) {
        warnSkipping(database, "no temporary folder for a copy: " + folder.errorString().toStdString());
        return {};
    }
    const fs::path copy = fs::path(folder.path().toStdString()) / "pga.db";
    if (!copyDatabase(database, copy.parent_path()))
        return {};

    // Opened for writing, so that SQLite can replay the log into the copy and keep its wal-index.
    sqlite3* opened = nullptr;
    const int openResult = sqlite3_open_v2(copy.c_str(), &opened, SQLITE_OPEN_READWRITE, nullptr);
    const std::unique_ptr<sqlite3, DatabaseCloser> db(opened);
    if (openResult != SQLITE_OK) {
        warnSkipping(database, opened ? sqlite3_errmsg(opened) : "cannot open a copy");
        return {};
    }

    sqlite3_stmt* prepared = nullptr;
    const int prepareResult =
        sqlite3_prepare_v2(db.get(),
                           // A row with neither a folder nor settings can name no program.
                           "SELECT directory, configpath FROM games WHERE runner = 'wine' "
                           "AND (IFNULL(directory, '') <> '' OR IFNULL(configpath, '') <> '')",
                           -1, &prepared, nullptr);
    const std::unique_ptr<sqlite3_stmt, StatementFinalizer> statement(prepared);
    if (prepareResult != SQLITE_OK) {
        warnSkipping(database, sqlite3_errmsg(db.get()));
        return {};
    }
    std::vector<LutrisGame> games;
    int step;
    while ((step = sqlite3_step(statement.get())) == SQLITE_ROW)
        games.push_back({column(statement.get(), 0), column(statement.get(), 1)});
    if (step != SQLITE_DONE) {
        warnSkipping(database, sqlite3_errmsg(db.get()));
        return {};
    }
    return games;
}
