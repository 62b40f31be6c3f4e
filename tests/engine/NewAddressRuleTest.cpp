// The address rule of both batches under the mask and gateway as the stored records give them:
// which start records are refused, and the candidates a batch meets from its start to its end.
#include "AddressProbeQueue.h"
#include "NewAddressRule.h"
#include "net/DottedQuad.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(NewAddressRule, StartRecordsAreJudgedUnderTheirMask) {
    const struct {
        const char* ip;
        const char* mask;
        const char* gateway;
        bool counted; // Modify IP Start Address: counted up from the start
        bool asIs;    // Set IP Start Address: the start itself is sent
    } cases[] = {
        // The IP change's table has the /25 and /30 edges, the gateway and the masks refused.
        {"10.0.15.0", "255.255.254.0", "10.0.14.1", true, true},
        {"10.0.1.128", "255.255.255.128", "10.0.1.129", true, false},
        {"10.0.1.11", "255.255.255.252", "10.0.1.9", true, false},
        {"10.0.1.10", "255.255.255.252", "10.0.1.9", true, true},
        {"10.0.1.1", "255.255.255.0", "10.0.1.1", true, false},
        // Two addresses, neither an edge.
        {"10.0.1.255", "255.255.255.254", "10.0.1.254", true, true},
        {"10.0.1.10", "255.0.255.0", "10.0.1.1", false, false},
        {"10.0.1.10", "255.255.255.255", "10.0.1.10", false, false},
        {"10.0.1.10", "255.255.255", "10.0.1.1", false, false},
        {"10.0.1.10", "255.255.255.0", "10.0.1", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.ip) + "/" + c.mask + " gateway " + c.gateway);
        EXPECT_EQ(newaddress::validStartRecord(c.ip, c.mask, c.gateway, false), c.counted);
        EXPECT_EQ(newaddress::validStartRecord(c.ip, c.mask, c.gateway, true), c.asIs);
    }
}

// The candidates in turn with their verdicts (the stored texts read as both batches read them,
// every ping unanswered), and the last candidate of the range.
TEST(NewAddressRule, CandidatesStayInTheSubnetAndPassOverItsEdgesAndTheGateway) {
    const struct {
        const char* start;
        const char* mask;
        const char* gateway;
        const char* first; // the first four candidates (fewer when the range ends)
        const char* last;
    } cases[] = {
        {"10.0.14.254", "255.255.254.0", "10.0.14.1", "10.0.14.254 F,10.0.14.255 F,10.0.15.0 F,10.0.15.1 F",
         "10.0.15.255"},
        {"10.0.1.126", "255.255.255.128", "10.0.1.1", "10.0.1.126 F,10.0.1.127 E", "10.0.1.127"},
        {"10.0.1.8", "255.255.255.252", "10.0.1.9", "10.0.1.8 E,10.0.1.9 G,10.0.1.10 F,10.0.1.11 E",
         "10.0.1.11"},
        {"10.0.1.1", "255.255.255.0", "10.0.1.2", "10.0.1.1 F,10.0.1.2 G,10.0.1.3 F,10.0.1.4 F",
         "10.0.1.255"},
        {"10.0.1.254", "255.255.255.254", "", "10.0.1.254 F,10.0.1.255 F", "10.0.1.255"},
        // No subnet known (mask unreadable, 0, all ones, with holes): no edges, up to the last
        // host and never into the multicast addresses.
        {"223.255.255.254", "", "", "223.255.255.254 F,223.255.255.255 F", "223.255.255.255"},
        {"223.255.255.254", "0.0.0.0", "", "223.255.255.254 F,223.255.255.255 F", "223.255.255.255"},
        {"10.0.0.5", "255.255.255.255", "10.0.0.6", "10.0.0.5 F,10.0.0.6 G,10.0.0.7 F,10.0.0.8 F",
         "223.255.255.255"},
        {"10.0.0.255", "255.255.0.255", "10.0.0.1", "10.0.0.255 F,10.0.1.0 F,10.0.1.1 F,10.0.1.2 F",
         "223.255.255.255"},
        // A wide subnet ends at the last host too.
        {"200.0.0.1", "128.0.0.0", "200.0.0.2", "200.0.0.1 F,200.0.0.2 G,200.0.0.3 F,200.0.0.4 F",
         "223.255.255.255"},
    };
    const char kVerdicts[] = "FUEGHN"; // in the order of newaddress::Verdict
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.start) + "/" + c.mask + " gateway " + c.gateway);
        std::uint32_t start = 0;
        ASSERT_TRUE(newaddress::validStart(c.start, &start));
        const std::uint32_t mask = newaddress::usableMask(c.mask);
        EXPECT_EQ(dottedquad::format(newaddress::lastCandidate(start, mask)), c.last);
        AddressProbeQueue candidates(
            start, mask, 1, [](const std::string&) { return false; },
            [](const std::string&) { return newaddress::Verdict::Free; },
            newaddress::gatewayAddress(c.gateway));
        std::string seen;
        std::uint32_t candidate = 0;
        newaddress::Verdict verdict = newaddress::Verdict::NoVerdict;
        for (int i = 0; i < 4 && candidates.next(4 - i, &candidate, &verdict); ++i)
            seen +=
                (i ? "," : "") + dottedquad::format(candidate) + " " + kVerdicts[static_cast<int>(verdict)];
        EXPECT_EQ(seen, c.first);
    }
}

} // namespace
