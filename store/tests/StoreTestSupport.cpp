/*
 * Helpers for the store tests: temporary data folders, a separate SQLite connection for reading
 * what was stored, and a recorder of executed SQL. Recording works through SQLite's auto-extension
 * hook: while an SqlTrace lives, every newly opened connection gets a statement trace that appends
 * to a shared, mutex-guarded list. Because of that, a connection is traced only if it opens after
 * the SqlTrace is constructed.
 */
#include "StoreTestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <fstream>
#include <mutex>
#include <sstream>

namespace corvane::test {

namespace {

std::mutex g_traceLock;
std::vector<std::string> g_trace;
// The trace callback stays installed on connections that outlive the SqlTrace, so this flag is
// what stops their statements from being recorded afterwards.
std::atomic<bool> g_tracing{false};

int OnTrace(unsigned type, void*, void* statement, void*)
{
    if (type == SQLITE_TRACE_STMT && g_tracing) {
        const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
        std::lock_guard lock(g_traceLock);
        // sqlite3_sql can return null, which is stored as an empty string.
        g_trace.push_back(sql ? sql : "");
    }
    return 0;
}

int InstallTrace(sqlite3* db, char**, const sqlite3_api_routines*)
{
    // Runs as an auto extension on each connection opened while registered, installing the
    // per-statement callback.
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, OnTrace, nullptr);
    return SQLITE_OK;
}

using AutoExtension = void (*)();

AutoExtension TraceEntry()
{
    // sqlite3_auto_extension takes a void (*)() pointer, so the entry point is cast to that type.
    // It is the same pointer every time, so the cancel in the destructor matches the registration.
    return reinterpret_cast<AutoExtension>(reinterpret_cast<void*>(&InstallTrace));
}

} // namespace

TempDataFolder::TempDataFolder()
{
    std::filesystem::create_directories(DbFolder());
}

TempDataFolder::~TempDataFolder() = default;

RawDb::RawDb(const std::filesystem::path& file)
{
    // Opened without SQLITE_OPEN_CREATE, so the file must already exist. On failure,
    // sqlite3_errmsg reports the reason through the handle SQLite still returns.
    if (sqlite3_open_v2(file.c_str(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        ADD_FAILURE() << "cannot open " << file << ": " << sqlite3_errmsg(m_db);
}

RawDb::~RawDb()
{
    sqlite3_close(m_db);
}

int RawDb::Exec(const std::string& sql)
{
    return sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr);
}

std::vector<std::vector<std::string>> RawDb::Rows(const std::string& sql)
{
    std::vector<std::vector<std::string>> rows;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sql << ": " << sqlite3_errmsg(m_db);
        return rows;
    }
    while (sqlite3_step(statement) == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
            row.push_back(text ? text : "<null>");
        }
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(statement);
    return rows;
}

int64_t RawDb::Number(const std::string& sql)
{
    const auto rows = Rows(sql);
    // std::stoll throws if the first column is not numeric.
    return rows.empty() || rows[0].empty() ? -1 : std::stoll(rows[0][0]);
}

SqlTrace::SqlTrace()
{
    Clear();
    g_tracing = true;
    // Entries are cleared before tracing starts, so statements from an earlier SqlTrace never show
    // up.
    sqlite3_auto_extension(TraceEntry());
}

SqlTrace::~SqlTrace()
{
    // Cancelling only stops new connections from being hooked; the g_tracing flag covers the
    // connections that are already open.
    sqlite3_cancel_auto_extension(TraceEntry());
    g_tracing = false;
    Clear();
}

std::vector<std::string> SqlTrace::Statements() const
{
    std::lock_guard lock(g_traceLock);
    return g_trace;
}

void SqlTrace::Clear()
{
    std::lock_guard lock(g_traceLock);
    g_trace.clear();
}

int SqlTrace::CountStartingWith(const std::string& prefix) const
{
    int count = 0;
    for (const std::string& sql : Statements()) {
        // The size check comes first so that std::equal never reads past the end of a shorter
        // statement.
        if (sql.size() >= prefix.size() &&
            std::equal(prefix.begin(), prefix.end(), sql.begin(),
                       [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); }))
            ++count;
    }
    return count;
}

std::string ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Truncates or creates the file, so an empty `bytes` leaves a zero-length file.
void WriteFile(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary);
    out << bytes;
}

} // namespace corvane::test
