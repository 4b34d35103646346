#pragma once
// A test fixture with its own throwaway CUPS server; skips where cupsd is not installed.
#include "support/cups_test_server.h"

#include <gtest/gtest.h>

#include <optional>

namespace qvn::test {

class CupsServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!CupsTestServer::installed()) GTEST_SKIP() << "cupsd is not installed";
        server.emplace();
        ASSERT_TRUE(server->running()) << server->error();
    }

    std::optional<CupsTestServer> server;
};

} // namespace qvn::test
