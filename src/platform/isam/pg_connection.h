#pragma once
// One libpq connection to the plant database, with statements sent only with
// parameters and results read in binary. Failures come back as iserrno
// values: the server out of reach is IsamUnreachable.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct pg_conn;
struct pg_result;

namespace qvn {

struct PgParam {
    std::string value;
    bool binary = false; // bytea as raw bytes; everything else as text
    bool null = false;
};
inline PgParam pgText(std::string value) { return {std::move(value), false}; }
inline PgParam pgBytes(std::string value) { return {std::move(value), true}; }
inline PgParam pgInt(int64_t value) { return {std::to_string(value), false}; }
inline PgParam pgNull() { return {{}, false, true}; }

class PgResult {
public:
    PgResult() = default;
    PgResult(pg_result* result, int error);

    // 0, or the iserrno value of the failed statement.
    int error() const { return error_; }
    int rows() const;
    int affected() const;
    std::string bytes(int row, int col) const;
    int64_t integer(int row, int col) const; // int2, int4 or int8
    bool boolean(int row, int col) const;
    bool isNull(int row, int col) const;
    int columns() const;
    // A column of a number type (integers, real, double precision): its values read as numbers.
    bool numeric(int col) const;
    double number(int row, int col) const;

private:
    std::shared_ptr<pg_result> result_;
    int error_ = 0;
};

// A station must never freeze at the end of a test on a database that holds a lock.
inline constexpr int DefaultDatabaseTimeoutSeconds = 10;

class PgConnection {
public:
    // url as libpq takes it; the password never comes from it (see archive_url.h).
    // timeoutSeconds bounds every statement and every wait for a lock.
    explicit PgConnection(std::string url, int timeoutSeconds = DefaultDatabaseTimeoutSeconds);
    ~PgConnection();
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    // Connects when not connected: 0, or IsamUnreachable.
    int open();
    void close();
    // The connection broke in its last statement (server gone, network down).
    bool broken() const;

    PgResult run(const std::string& sql, const std::vector<PgParam>& params = {});

    // libpq's last message, for the service engineer (never holds a password).
    const std::string& failure() const { return failure_; }

private:
    std::string url_;
    int timeoutSeconds_;
    pg_conn* conn_ = nullptr;
    std::string failure_;
};

} // namespace qvn
