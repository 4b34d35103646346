#include "platform/isam/pg_connection.h"

#include "platform/isam/isam_codes.h"

#include <libpq-fe.h>

#include <cerrno>
#include <cstring>
#include <endian.h>
#include <string_view>
#include <vector>

namespace qvn {

namespace {

// A station must not hang at the end of a test for a database it cannot reach.
constexpr const char* DefaultConnectTimeoutSeconds = "10";
constexpr const char* ApplicationName = "qvn-station";

struct ConnectionDefault {
    const char* keyword;
    const char* value;
};
// A database that vanishes in the middle of a store (a cable pulled) is noticed
// within half a minute instead of the system's TCP timeout of many minutes.
constexpr ConnectionDefault ConnectionDefaults[] = {
    {"keepalives_idle", "10"}, {"keepalives_interval", "5"}, {"keepalives_count", "3"}, {"tcp_user_timeout", "30000"}};
constexpr int BinaryResults = 1;

constexpr const char* UniqueViolation = "23505";
constexpr const char* UndefinedTable = "42P01";
// A lock not granted within lock_timeout; a statement over statement_timeout is 57014, in the class below.
constexpr const char* LockNotAvailable = "55P03";
// Connection exceptions, and the server shutting down or being shut down.
constexpr const char* ConnectionClass = "08";
constexpr const char* OperatorInterventionClass = "57";

int errorOf(pg_conn* conn, pg_result* result) {
    ExecStatusType status = PQresultStatus(result);
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return 0;
    if (PQstatus(conn) == CONNECTION_BAD) return IsamUnreachable;
    const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
    if (!state) return IsamUnreachable;
    if (std::strcmp(state, UniqueViolation) == 0) return IsamDuplicateKey;
    if (std::strcmp(state, UndefinedTable) == 0) return ENOENT;
    if (std::strncmp(state, ConnectionClass, 2) == 0 || std::strncmp(state, OperatorInterventionClass, 2) == 0 ||
        std::strcmp(state, LockNotAvailable) == 0)
        return IsamUnreachable;
    return IsamStorageFailure;
}

// libpq's own defaults (its PG* environment variables among them) name a connect timeout.
bool libpqHasConnectTimeout() {
    PQconninfoOption* defaults = PQconndefaults();
    bool given = false;
    for (PQconninfoOption* o = defaults; o && o->keyword; ++o)
        if (std::string_view(o->keyword) == "connect_timeout") given = o->val && *o->val;
    PQconninfoFree(defaults);
    return given;
}

} // namespace

PgResult::PgResult(pg_result* result, int error) : result_(result, PQclear), error_(error) {}

int PgResult::rows() const { return result_ ? PQntuples(result_.get()) : 0; }

int PgResult::affected() const { return result_ ? std::atoi(PQcmdTuples(result_.get())) : 0; }

std::string PgResult::bytes(int row, int col) const {
    return std::string(PQgetvalue(result_.get(), row, col), static_cast<size_t>(PQgetlength(result_.get(), row, col)));
}

int64_t PgResult::integer(int row, int col) const {
    const char* v = PQgetvalue(result_.get(), row, col);
    switch (PQgetlength(result_.get(), row, col)) {
    case 2: {
        uint16_t x;
        std::memcpy(&x, v, 2);
        return static_cast<int16_t>(be16toh(x));
    }
    case 4: {
        uint32_t x;
        std::memcpy(&x, v, 4);
        return static_cast<int32_t>(be32toh(x));
    }
    case 8: {
        uint64_t x;
        std::memcpy(&x, v, 8);
        return static_cast<int64_t>(be64toh(x));
    }
    default: return 0;
    }
}

bool PgResult::boolean(int row, int col) const { return PQgetvalue(result_.get(), row, col)[0] != 0; }

bool PgResult::isNull(int row, int col) const { return PQgetisnull(result_.get(), row, col) != 0; }

int PgResult::columns() const { return result_ ? PQnfields(result_.get()) : 0; }

namespace {

// The type numbers of pg_type, fixed since the first releases.
constexpr unsigned Int8Type = 20, Int2Type = 21, Int4Type = 23, Float4Type = 700, Float8Type = 701;

} // namespace

bool PgResult::numeric(int col) const {
    const unsigned type = PQftype(result_.get(), col);
    return type == Int8Type || type == Int2Type || type == Int4Type || type == Float4Type || type == Float8Type;
}

double PgResult::number(int row, int col) const {
    const char* v = PQgetvalue(result_.get(), row, col);
    switch (PQftype(result_.get(), col)) {
    case Float8Type: {
        uint64_t x;
        std::memcpy(&x, v, 8);
        x = be64toh(x);
        double d;
        std::memcpy(&d, &x, 8);
        return d;
    }
    case Float4Type: {
        uint32_t x;
        std::memcpy(&x, v, 4);
        x = be32toh(x);
        float f;
        std::memcpy(&f, &x, 4);
        return f;
    }
    default: return static_cast<double>(integer(row, col));
    }
}

PgConnection::PgConnection(std::string url, int timeoutSeconds) : url_(std::move(url)), timeoutSeconds_(timeoutSeconds) {}

PgConnection::~PgConnection() { close(); }

void PgConnection::close() {
    if (conn_) PQfinish(conn_);
    conn_ = nullptr;
}

bool PgConnection::broken() const { return !conn_ || PQstatus(conn_) == CONNECTION_BAD; }

int PgConnection::open() {
    if (conn_ && PQstatus(conn_) == CONNECTION_OK) return 0;
    close();
    // Later entries win: the URL's own settings override these defaults, and an
    // environment variable overrides a default only where none is given here.
    std::vector<const char*> keywords{"fallback_application_name"};
    std::vector<const char*> values{ApplicationName};
    if (!libpqHasConnectTimeout()) {
        keywords.push_back("connect_timeout");
        values.push_back(DefaultConnectTimeoutSeconds);
    }
    for (const ConnectionDefault& d : ConnectionDefaults) {
        keywords.push_back(d.keyword);
        values.push_back(d.value);
    }
    keywords.insert(keywords.end(), {"dbname", nullptr});
    values.insert(values.end(), {url_.c_str(), nullptr});
    conn_ = PQconnectdbParams(keywords.data(), values.data(), 1);
    if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
        failure_ = conn_ ? PQerrorMessage(conn_) : "out of memory";
        while (!failure_.empty() && failure_.back() == '\n') failure_.pop_back();
        close();
        return IsamUnreachable;
    }
    // The database's notices are not the operator's business.
    PQsetNoticeProcessor(conn_, [](void*, const char*) {}, nullptr);
    // A statement or lock wait beyond the limit is cancelled, and the store
    // keeps its test as for a server that is down.
    const std::string limit = std::to_string(timeoutSeconds_ * 1000);
    for (const char* setting : {"statement_timeout", "lock_timeout"})
        if (int error = run(std::string("SELECT set_config('") + setting + "', $1, false)", {pgText(limit)}).error()) {
            close();
            return error;
        }
    return 0;
}

PgResult PgConnection::run(const std::string& sql, const std::vector<PgParam>& params) {
    if (!conn_) return PgResult(nullptr, IsamUnreachable);
    std::vector<const char*> values;
    std::vector<int> lengths, formats;
    for (const PgParam& p : params) {
        values.push_back(p.null ? nullptr : p.value.data());
        lengths.push_back(static_cast<int>(p.value.size()));
        formats.push_back(p.binary ? 1 : 0);
    }
    pg_result* result = PQexecParams(conn_, sql.c_str(), static_cast<int>(params.size()), nullptr, values.data(),
                                     lengths.data(), formats.data(), BinaryResults);
    int error = errorOf(conn_, result);
    if (error) {
        failure_ = PQerrorMessage(conn_);
        while (!failure_.empty() && failure_.back() == '\n') failure_.pop_back();
    }
    return PgResult(result, error);
}

} // namespace qvn
