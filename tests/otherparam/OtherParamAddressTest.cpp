// The other-parameter run's new addresses against the simulated fleet: the TCP/IP change as the
// camera answers it (applied, refused, issued without a good answer), the addresses held across
// runs, and the send-time judgement of an address picked long before.
#include "OtherParamTestSupport.h"
#include "TcpIpRecord.h"

#include <thread>

using namespace otherparamtest;

namespace {

// ------------------------------------------------------------------ port, then TCP/IP refused

TEST_F(OtherParamTest, PortStopsAtFirstFailureAndRefusedAddressChangeFails) {
    useCameras(3);
    ASSERT_NO_FATAL_FAILURE(loginFleet());
    OZM::_SC_PORT_DATA port{8080, 554, 0, 8899, 1}; // the camera refuses HTTPS port 0
    ozmParamsMgr()->setPortParamInfo(&port);
    OZM::_SC_TCP_IP_DATA tcp = frametest::tcpIpRecord("127.0.6.1");
    ozmParamsMgr()->setTcpIpInfo(&tcp);
    enable({OZM::FamilyPort, OZM::FamilyTcpIp});
    camsim::inject({fleet[1].mac, "KVX_NET_SetNetPropertyEx", true, false, 0, -1});
    // Camera 2 takes its address but the answer is lost as its network restarts.
    camsim::inject({fleet[2].mac, "KVX_NET_SetNetPropertyEx", false, false, 0, -1, false, true});
    RunCloser closer;
    ASSERT_TRUE(runToTheEnd(rows({0, 1, 2})));
    for (std::size_t i = 0; i < 3; ++i) {
        const auto sets = callsTo("KVX_NET_SetAgreementProperty", i);
        ASSERT_EQ(sets.size(), 2u) << "ONVIF and HTTP are not sent";
        EXPECT_EQ(sets[0].in[1], KVX_AGREEMENT_RTSP);
        EXPECT_EQ(u16(sets[0].in, 2), 554);
        EXPECT_EQ(sets[1].in[1], KVX_AGREEMENT_HTTPS);
        EXPECT_TRUE(texts(9, i).isEmpty());
        camsim::CameraProfile now;
        ASSERT_TRUE(camsim::findCamera(fleet[i].mac, &now));
        EXPECT_EQ(now.httpPort, 80);
    }
    // Applied, or issued without a good answer and then up at the new address: both succeed,
    // and the row and the search record show the new address.
    for (std::size_t i : {0u, 2u}) {
        EXPECT_EQ(statuses(i), (QStringList{"Modify Port Failed", "Modify Tcp/Ip Success"}));
        const QString ip = QString("127.0.6.%1").arg(i + 1);
        EXPECT_EQ(texts(8, i), QStringList{ip + "|New IP:" + ip});
        EXPECT_EQ(engine->findSearchInfo(fleet[i].mac)->ip, ip.toStdString());
    }
    // Refused (read back at another address): failed, the address is free again.
    EXPECT_EQ(statuses(1), (QStringList{"Modify Port Failed", "Modify Tcp/Ip Failed"}));
    EXPECT_TRUE(texts(8, 1).isEmpty());
    EXPECT_STREQ(engine->findSearchInfo(fleet[1].mac)->ip, fleet[1].ip.c_str());
    EXPECT_TRUE(engine->addressLedger().mayHandOut("127.0.6.2")) << "refused";
    ASSERT_EQ(closer.tables.size(), 1u);
    EXPECT_EQ(closer.tables[0].headers, (QStringList{"IP", "Setting TCP/IP", "Setting Port"}));
    EXPECT_EQ(closer.tables[0].rows, (QList<QStringList>{{"127.0.0.11", "Success", "Failed"},
                                                         {"127.0.0.12", "Failed", "Failed"},
                                                         {"127.0.0.13", "Success", "Failed"}}));
}

// A set that fails on a camera whose address cannot be read back is no refusal: the thread waits
// for the camera at the new address (20 s, pings) and logs in again. Not up there: TCP/IP fails,
// the search record keeps the old address and, as the camera is not seen anywhere (its login
// fails too), the new one stays held.
TEST_F(OtherParamTest, FailedAddressChangeThatCannotBeReadBackIsWaitedFor) {
    useCameras(1);
    ASSERT_NO_FATAL_FAILURE(loginFleet());
    OZM::_SC_TCP_IP_DATA tcp = frametest::tcpIpRecord("127.0.6.1");
    ozmParamsMgr()->setTcpIpInfo(&tcp);
    enable({OZM::FamilyTcpIp});
    camsim::Injection set{fleet[0].mac, "KVX_NET_SetNetPropertyEx", true, false, 0, 1};
    set.held = true;
    camsim::inject(set);
    std::thread reader([&] {
        // While the set is held, the read after it is made to fail.
        if (enginetest::waitFor([] { return camsim::heldCalls() == 1; }, 20000)) {
            camsim::inject({fleet[0].mac, "KVX_NET_GetNetPropertyEx", true, false, 0, 1});
            camsim::inject({fleet[0].mac, "KVX_NET_Login", true, false, 0, -1});
        }
        camsim::releaseHeldCalls();
    });
    RunCloser closer;
    const bool ended = runToTheEnd(rows({0}));
    reader.join();
    ASSERT_TRUE(ended);
    EXPECT_EQ(camsim::calls("KVX_NET_GetNetPropertyEx").size(), 2u) << "read, set, read back";
    EXPECT_EQ(statuses(0), QStringList{"Modify Tcp/Ip Failed"});
    EXPECT_TRUE(texts(8, 0).isEmpty());
    EXPECT_STREQ(engine->findSearchInfo(fleet[0].mac)->ip, fleet[0].ip.c_str());
    EXPECT_FALSE(engine->addressLedger().mayHandOut("127.0.6.1")) << "it may still take it";
    EXPECT_EQ(camsim::calls("KVX_NET_Login").size(), 1u) << "logged in again";
    ASSERT_EQ(closer.tables.size(), 1u);
    EXPECT_EQ(closer.tables[0].rows, (QList<QStringList>{{"127.0.0.11", "Failed"}}));
}

// A new address that a device thread of an earlier run holds, not yet set on its camera, is
// not handed out again (and not pinged).
TEST_F(OtherParamTest, AddressHeldByAnEarlierRunIsNotHandedOutAgain) {
    ASSERT_NO_FATAL_FAILURE(loginFleet());
    OZM::_SC_TCP_IP_DATA tcp = frametest::tcpIpRecord("127.0.9.1");
    ozmParamsMgr()->setTcpIpInfo(&tcp);
    // Camera 0's DDNS read is held until the test lets it go: its run times out before its
    // address change. The run's limit (1 s) passes only once its device thread holds the read.
    camsim::Injection hold{fleet[0].mac, "KVX_NET_GetDDNS2", false, false, 0, 1};
    hold.held = true;
    camsim::inject(hold);
    ozmParamsMgr()->setWaitInfo(1);
    enable({OZM::FamilyDdns, OZM::FamilyTcpIp});
    {
        RunCloser closer;
        bool started = false;
        holdGuiThreadUntil([] { return camsim::heldCalls() == 1; }, &started);
        ASSERT_EQ(engine->startOtherParamConfig(rows({0})), 0);
        ASSERT_TRUE(started) << "camera 0's device thread never reached its DDNS read";
    }
    ASSERT_EQ(engine->otherParamThreads(), 1);
    QFile::remove(pingLog); // run 1 probed .1 for camera 0
    ozmParamsMgr()->setWaitInfo(360);
    enable({OZM::FamilyTcpIp});
    {
        harness::LogCapture log;
        RunCloser closer;
        ASSERT_EQ(engine->startOtherParamConfig(rows({1})), 0);
        EXPECT_TRUE(log.contains("pNewIp is held by a change in progress,pNewIp = 127.0.9.1"));
        ASSERT_EQ(closer.tables.size(), 1u);
        EXPECT_EQ(closer.tables[0].rows.value(0), (QStringList{"127.0.0.12", "Success"}));
    }
    EXPECT_EQ(texts(8, 1), QStringList{"127.0.9.2|New IP:127.0.9.2"});
    ASSERT_EQ(engine->otherParamThreads(), 1) << "camera 0's thread holds .1 throughout";
    camsim::releaseHeldCalls();
    ASSERT_TRUE(waitThreads());
    EXPECT_EQ(texts(8, 0), QStringList{"127.0.9.1|New IP:127.0.9.1"});
    camsim::CameraProfile first, second;
    ASSERT_TRUE(camsim::findCamera(fleet[0].mac, &first));
    ASSERT_TRUE(camsim::findCamera(fleet[1].mac, &second));
    EXPECT_EQ(first.ip, "127.0.9.1");
    EXPECT_EQ(second.ip, "127.0.9.2");
    // From here on 127.0.9.1 is pinged only by camera 0's restart wait, after camera 1 got .2.
    const QStringList pinged = pings();
    ASSERT_TRUE(pinged.contains("127.0.9.2"));
    EXPECT_TRUE(!pinged.contains("127.0.9.1") || pinged.indexOf("127.0.9.1") > pinged.indexOf("127.0.9.2"));
}

// A camera that never answered an IP change to .70 keeps .70 held; the run moves it to .90 and
// it logs in there: that sighting ends the earlier hold too, and .70 may be sent to another.
TEST_F(OtherParamTest, CameraSeenAtTheRunsAddressFreesItsEarlierOne) {
    ASSERT_NO_FATAL_FAILURE(loginFleet());
    AddressLedger& ledger = engine->addressLedger();
    ASSERT_NE(ledger.sent(fleet[0].mac, "127.0.9.70"), 0u) << "as an IP change that got no answer";
    OZM::_SC_TCP_IP_DATA tcp = frametest::tcpIpRecord("127.0.9.90");
    ozmParamsMgr()->setTcpIpInfo(&tcp);
    enable({OZM::FamilyTcpIp});
    {
        RunCloser closer;
        ASSERT_TRUE(runToTheEnd(rows({0})));
        ASSERT_EQ(closer.tables.size(), 1u);
        EXPECT_EQ(closer.tables[0].rows.value(0), (QStringList{"127.0.0.11", "Success"}));
    }
    ASSERT_TRUE(enginetest::waitFor([&] {
        const std::vector<LoginSlot> logins = engine->slotsForMac(fleet[0].mac);
        return !logins.empty() && logins[0].loggedIn() && std::string(logins[0].ip) == "127.0.9.90";
    })) << "logged in at the run's address";

    EXPECT_TRUE(ledger.mayHandOut("127.0.9.90"));
    EXPECT_TRUE(ledger.mayHandOut("127.0.9.70")) << "the earlier hold outlived the camera's sighting";
}

// The run picks .50 for camera A, whose device thread is then held up before it sends it.
// Meanwhile camera C comes on at .50: shown by the device list (a search found it), or only
// answering pings. A's thread judges the address again right before it sends it: nothing is
// sent, the row says why and TCP/IP fails.
class SendTimeTest : public OtherParamTest {
protected:
    void takenSinceThePick(bool listed) {
        std::vector<camsim::CameraProfile> profiles = camsim::defaultFleet(1);
        camsim::CameraProfile c = profiles[0];
        c.mac = "00:1A:2B:00:00:63";
        c.serial = "SIM-C";
        c.ip = "127.0.9.50";
        c.online = false;
        profiles.push_back(c);
        camsim::useFleet(profiles);
        fleet = {camsim::fleet().front()}; // A alone is searched and logged in
        ASSERT_NO_FATAL_FAILURE(loginFleet());
        OZM::_SC_TCP_IP_DATA tcp = frametest::tcpIpRecord("127.0.9.50");
        ozmParamsMgr()->setTcpIpInfo(&tcp);
        enable({OZM::FamilyDdns, OZM::FamilyTcpIp});
        camsim::Injection slow{fleet[0].mac, "KVX_NET_GetDDNS2", false, false, 0, 1};
        slow.held = true;
        camsim::inject(slow);
        std::thread meanwhile([&] {
            if (enginetest::waitFor([] { return camsim::heldCalls() == 1; }, 20000)) {
                camsim::setOnline(c.mac, true);
                if (listed) {
                    const DSC_SEARCH_RESPONSE_INFO record = enginetest::searchRecord(c);
                    engine->addSearchInfo(c.mac, &record);
                }
                // Long after the pick in program time (the run's scale is 0.01).
                std::this_thread::sleep_for(std::chrono::milliseconds(150));
            }
            camsim::releaseHeldCalls();
        });
        RunCloser closer;
        const bool ended = runToTheEnd(rows({0}));
        meanwhile.join();
        ASSERT_TRUE(ended);
        EXPECT_TRUE(callsTo("KVX_NET_SetNetPropertyEx", 0).empty()) << ".50 was sent to A";
        const QString why = listed ? "Nothing sent: the new address is listed for camera 00:1A:2B:00:00:63"
                                   : "Nothing sent: another device answers at the new address";
        EXPECT_EQ(statuses(0), (QStringList{"Modify DDNS Success", "Modify Tcp/Ip Failed", why}));
        ASSERT_EQ(closer.tables.size(), 1u);
        EXPECT_EQ(closer.tables[0].rows, (QList<QStringList>{{"127.0.0.11", "Success", "Failed"}}));
    }
};

TEST_F(SendTimeTest, AddressListedForAnotherCameraSinceThePickIsNotSent) {
    takenSinceThePick(true);
}

TEST_F(SendTimeTest, AddressAnsweringLongAfterThePickIsNotSent) {
    takenSinceThePick(false);
}

} // namespace
