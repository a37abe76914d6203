#include "installs/LutrisDatabase.h"

#include "installs/SmallFile.h"

#include <cstring>
#include <memory>
#include <sqlite3.h>

namespace {

// A player's library of a few thousand games stays well below this.
constexpr std::size_t DatabaseLimit = 64 * 1024 * 1024;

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

} // namespace

std::vector<LutrisGame> readLutrisGames(const std::filesystem::path& database) {
    std::optional<std::string> bytes = readStoreFile(database, DatabaseLimit);
    if (!bytes)
        return {};
    // A copy in WAL mode would ask for its -wal file, which a database in memory cannot have: read
    // as a plain one, the copy shows the state last written back to the main file.
    if (bytes->size() >= 20 && bytes->compare(0, 16, std::string("SQLite format 3\0", 16)) == 0) {
        (*bytes)[18] = 1;
        (*bytes)[19] = 1;
    }

    sqlite3* opened = nullptr;
    const int openResult = sqlite3_open_v2(":memory:", &opened, SQLITE_OPEN_READWRITE, nullptr);
    const std::unique_ptr<sqlite3, DatabaseCloser> db(opened);
    if (openResult != SQLITE_OK) {
        warnSkipping(database, "cannot open a database in memory");
        return {};
    }
    const auto size = static_cast<sqlite3_int64>(bytes->size());
    auto* copy = static_cast<unsigned char*>(
        sqlite3_malloc64(static_cast<sqlite3_uint64>(std::max<sqlite3_int64>(size, 1))));
    if (!copy) {
        warnSkipping(database, "out of memory");
        return {};
    }
    std::memcpy(copy, bytes->data(), bytes->size());
    bytes.reset();
    if (sqlite3_deserialize(db.get(), "main", copy, size, size,
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) != SQLITE_OK) {
        warnSkipping(database, sqlite3_errmsg(db.get()));
        return {};
    }

    sqlite3_stmt* prepared = nullptr;
    const int prepareResult = sqlite3_prepare_v2(
        db.get(), "SELECT directory, configpath FROM games WHERE runner = 'wine'", -1, &prepared, nullptr);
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
