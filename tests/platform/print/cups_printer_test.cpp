/*
 * Prints small PDF pages through makeCupsPrinter to queues on a test CUPS server and then asks the
 * server what arrived. A printer object is returned even when its queue is missing or unusable;
 * the reason comes from ready() as a code, and print() gives a code of its own. An empty queue
 * name stands for the server's default destination. The last test runs without a server.
 */
#include "platform/print/cups_printer.h"

#include "platform/print/pdf_page.h"
#include "platform/print/print_codes.h"
#include "support/cups_server_test.h"
#include "support/pdf_tools.h"
#include "support/scratch_directory.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

// A real page: CUPS's PDF filter aborts jobs it cannot read.
std::string smallPage() {
    // The two pixels fill the 2 x 1 picture, so a page is returned and the optional may be
    // dereferenced; a pixel count that did not match would leave it empty.
    return *renderPdfPage({2, 1, {{255, 0, 0}, {0, 0, 255}}}, {200, 100, 10, 10, 20, 10}, "small");
}

using CupsPrinterTest = test::CupsServerTest;

TEST_F(CupsPrinterTest, ReadyQueueTakesTheJobUnderItsTitle) {
    ASSERT_TRUE(server->addPdfQueue("Q"));
    const auto printer = makeCupsPrinter("Q");
    EXPECT_EQ(printer->ready(), PrOk);
    ASSERT_EQ(printer->print({smallPage(), "Frequency response", 0}), PrOk);
    EXPECT_EQ(server->completedJobs("Q"), 1);
    EXPECT_EQ(server->jobTitles("Q"), std::vector<std::string>{"Frequency response"});
    if (testing::havePoppler()) {
        EXPECT_EQ(testing::pdfInfoField(server->outputFile("Q"), "Pages"), "1");
    }
}

TEST_F(CupsPrinterTest, DefaultDestinationIsTheServersDefault) {
    EXPECT_FALSE(haveCupsDefaultDestination());
    EXPECT_EQ(makeCupsPrinter("")->ready(), PrErrorDestinationMissing);
    // The second argument makes this queue the default, which is what the empty name resolves to
    // from here on.
    ASSERT_TRUE(server->addPdfQueue("Office", true));
    EXPECT_TRUE(haveCupsDefaultDestination());
    const auto printer = makeCupsPrinter("");
    EXPECT_EQ(printer->ready(), PrOk);
    ASSERT_EQ(printer->print({smallPage(), "t", 0}), PrOk);
    EXPECT_EQ(server->completedJobs("Office"), 1);
}

TEST_F(CupsPrinterTest, UnreadyDestinationsSayWhy) {
    ASSERT_TRUE(server->addPdfQueue("Stopped"));
    ASSERT_TRUE(server->addPdfQueue("Rejecting"));
    ASSERT_TRUE(server->stopQueue("Stopped"));
    ASSERT_TRUE(server->rejectJobsOf("Rejecting"));
    EXPECT_EQ(makeCupsPrinter("Stopped")->ready(), PrErrorStopped);
    EXPECT_EQ(makeCupsPrinter("Rejecting")->ready(), PrErrorRejecting);
    EXPECT_EQ(makeCupsPrinter("Nowhere")->ready(), PrErrorDestinationMissing);
}

TEST_F(CupsPrinterTest, RejectedJobIsAFailure) {
    ASSERT_TRUE(server->addPdfQueue("Rejecting"));
    ASSERT_TRUE(server->rejectJobsOf("Rejecting"));
    // print() is called without ready(), so the refusal shows up at submission as PrErrorSubmit,
    // not as the PrErrorRejecting that ready() gives for the same queue.
    EXPECT_EQ(makeCupsPrinter("Rejecting")->print({smallPage(), "t", 0}), PrErrorSubmit);
}

TEST(CupsPrinterWithoutServer, NothingIsReady) {
    test::ScopedNoCups noCups;
    EXPECT_FALSE(haveCupsDefaultDestination());
    EXPECT_EQ(makeCupsPrinter("")->ready(), PrErrorDestinationMissing);
    EXPECT_EQ(makeCupsPrinter("Q")->ready(), PrErrorDestinationMissing);
    // With no server the destination cannot be found at all, so print() reports that and not a
    // failed submission.
    EXPECT_EQ(makeCupsPrinter("Q")->print({smallPage(), "t", 0}), PrErrorDestinationMissing);
}

} // namespace
} // namespace qvn
