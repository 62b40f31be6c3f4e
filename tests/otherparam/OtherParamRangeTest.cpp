// The other-parameter run's new addresses against the simulated fleet: counted from the start
// address inside its subnet, past answering ones, the edges and the gateway, to the end of the
// range.
#include "OtherParamTestSupport.h"
#include "TcpIpRecord.h"

using namespace otherparamtest;

namespace {

// New addresses from the start address: answering ones, the subnet's network and broadcast
// addresses and addresses whose ping could not run are never handed out (one that no route
// reaches is free); the end of the range stops the run from starting further devices, and the
// run says so. Per camera the expected address, or "" (its TCP/IP fails without a request), "-"
// (no device thread: its record times out) or "x" (no record at all). Every ping is one echo
// request with 5 ms for its reply.
TEST_F(OtherParamTest, NewAddressesSkipAnsweringOnesAndNeverWrap) {
    useCameras(3);
    const struct {
        const char* start;
        const char* mask;
        const char* answering;
        QStringList pinged;   // every address pinged, sorted
        QStringList assigned; // per row: new address, "" none, "-" range ran out at it, "x" after that
        const char* log;
        int wait = 700; // stored wait time: the limit is min(3 x 300, wait)
        const char* unroutable = "";
        const char* gateway = "127.0.0.1";
    } cases[] = {
        {"127.0.5.10",
         "255.0.0.0",
         "127.0.5.10,127.0.5.11,127.0.5.13",
         {"127.0.5.10", "127.0.5.11", "127.0.5.12", "127.0.5.13", "127.0.5.14", "127.0.5.15"},
         {"127.0.5.12", "127.0.5.14", "127.0.5.15"},
         "pNewIp is used,pNewIp = 127.0.5.13"},
        {"127.0.5.40",
         "255.0.0.0",
         "127.0.5.41",
         {"127.0.5.40", "127.0.5.41", "127.0.5.42", "127.0.5.43"},
         {"127.0.5.40", "127.0.5.42", "127.0.5.43"},
         "pNewIp is used,pNewIp = 127.0.5.41",
         700,
         "127.0.5.40,127.0.5.42"},
        // Inside the start's subnet only: .255 is skipped unpinged, the next subnet not entered.
        {"127.0.5.254",
         "255.255.255.0",
         "",
         {"127.0.5.254"},
         {"127.0.5.254", "-", "x"},
         "laddr is 0xFFFFFFFF",
         60},
        // The gateway is passed over unpinged.
        {"127.0.5.70",
         "255.255.255.0",
         "",
         {"127.0.5.70", "127.0.5.72", "127.0.5.73"},
         {"127.0.5.70", "127.0.5.72", "127.0.5.73"},
         "pNewIp is the gateway,pNewIp = 127.0.5.71",
         700,
         "",
         "127.0.5.71"},
        // A mask that cannot be read: no subnet known, the range runs to the last host (no
        // verdict outside 127/8) and never into the multicast addresses.
        {"223.255.255.254",
         "",
         "",
         {"223.255.255.254", "223.255.255.255"},
         {"", "", "-"},
         "laddr is 0xFFFFFFFF",
         60},
        // The lowest start address is taken; the stand-in cannot ping outside 127/8.
        {"1.0.0.0",
         "128.0.0.0",
         "",
         {"1.0.0.0", "1.0.0.1", "1.0.0.2"},
         {"", "", ""},
         "ping could not run, no new address for mac:00:1A:2B:00:00:01,pNewIp = 1.0.0.0"},
        // No verdict for .254; .255 is the broadcast address and the last of the range.
        {"223.255.255.254",
         "255.255.255.252",
         "",
         {"223.255.255.254"},
         {"", "-", "x"},
         "laddr is 0xFFFFFFFF",
         60},
        // The last unicast address is the last one handed out: 224.0.0.0 is multicast.
        {"223.255.255.255",
         "255.255.255.255",
         "",
         {"223.255.255.255"},
         {"", "-", "x"},
         "laddr is 0xFFFFFFFF",
         60},
        {"", "255.0.0.0", "", {}, {"", "", ""}, "invalid start address"},
        {"127.0.5", "255.0.0.0", "", {}, {"", "", ""}, "invalid start address"},
        {"127.0.5.256", "255.0.0.0", "", {}, {"", "", ""}, "invalid start address"},
        {"127.0.05.1", "255.0.0.0", "", {}, {"", "", ""}, "invalid start address"},
        {"0.0.0.0", "255.0.0.0", "", {}, {"", "", ""}, "invalid start address"},
        {"0.1.2.3", "255.0.0.0", "", {}, {"", "", ""}, "invalid start address"},
        {"224.0.0.0", "255.0.0.0", "", {}, {"", "", ""}, "invalid start address"},
        {"255.255.255.254", "255.0.0.0", "", {}, {"", "", ""}, "invalid start address"},
    };
    winport::setTimeScale(0.02); // the logins of each case within their 30 s on a busy machine
    struct Unset {
        ~Unset() {
            qunsetenv("CORVANE_SIM_PING_UNROUTABLE");
            qunsetenv("CORVANE_SIM_PING_LOG");
        }
    } unset;
    const QString argsLog = bin.filePath("ping-args.log");
    qputenv("CORVANE_SIM_PING_LOG", argsLog.toUtf8());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        QFile::remove(argsLog);
        qputenv("CORVANE_SIM_PING_UNROUTABLE", c.unroutable);
        ozmParamsMgr()->setWaitInfo(c.wait);
        // A fresh engine per case: the previous case's restarts leave nothing behind.
        engine.reset();
        camsim::useFleet(camsim::defaultFleet(3));
        engine = std::make_unique<enginetest::TestableDeviceManager>();
        fleet = camsim::fleet();
        ASSERT_NO_FATAL_FAILURE(loginFleet());
        QFile::remove(pingLog);
        qputenv("CORVANE_SIM_PING_UP", c.answering);
        OZM::_SC_TCP_IP_DATA tcp = frametest::tcpIpRecord(c.start, c.mask, c.gateway);
        ozmParamsMgr()->setTcpIpInfo(&tcp);
        enable({OZM::FamilyTcpIp, OZM::FamilyDdns});

        RunCloser closer;
        harness::LogCapture log;
        ASSERT_TRUE(runToTheEnd(rows({0, 1, 2})));
        EXPECT_TRUE(log.contains(c.log)) << c.log;
        EXPECT_EQ(engine->otherParamWaitTime(), std::min(3 * 300, c.wait)) << "three rows";
        // Probes run a few ahead of their turn, never for an address that is not wanted; the
        // restart pings go to the assigned addresses only.
        QStringList pinged = pings();
        pinged.removeDuplicates();
        pinged.sort();
        EXPECT_EQ(pinged, c.pinged);
        QFile argsFile(argsLog);
        QStringList args;
        if (argsFile.open(QIODevice::ReadOnly))
            args = QString::fromUtf8(argsFile.readAll()).split('\n', Qt::SkipEmptyParts);
        EXPECT_EQ(args.size(), pings().size());
        for (const QString& line : args)
            EXPECT_TRUE(line.startsWith("-c 1 -W 0.005 ") && c.pinged.contains(line.mid(14)))
                << line.toStdString();
        ASSERT_EQ(closer.tables.size(), 1u);
        // A run whose addresses ran out says so before its table.
        EXPECT_EQ(closer.tips, c.assigned.contains("-")
                                   ? QStringList{"No free IP address is left: the remaining "
                                                 "devices were not changed!"}
                                   : QStringList{});
        int records = 0;
        for (std::size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const QString want = c.assigned[int(i)];
            camsim::CameraProfile now;
            ASSERT_TRUE(camsim::findCamera(fleet[i].mac, &now));
            const bool started = want != "-" && want != "x";
            EXPECT_EQ(callsTo("KVX_NET_GetDDNS2", i).size(), started ? 1u : 0u) << "device thread";
            // "x", a row after the range ran out, was never reached: in the table all the same.
            const QStringList shown = closer.tables[0].rows.value(records++);
            EXPECT_EQ(shown.value(0), QString::fromStdString(fleet[i].ip));
            if (!started) {
                EXPECT_EQ(statuses(i), (QStringList{"Modify DDNS Failed", "Modify Tcp/Ip Failed"}));
                EXPECT_EQ(shown.mid(1), (QStringList{"Failed", "Failed"}));
            } else if (want.isEmpty()) {
                EXPECT_EQ(statuses(i), (QStringList{"Modify DDNS Success", "Modify Tcp/Ip Failed"}));
                EXPECT_TRUE(callsTo("KVX_NET_GetNetPropertyEx", i).empty()) << "nothing sent";
                EXPECT_TRUE(callsTo("KVX_NET_SetNetPropertyEx", i).empty()) << "nothing sent";
                EXPECT_TRUE(texts(8, i).isEmpty());
                EXPECT_EQ(now.ip, fleet[i].ip);
                EXPECT_EQ(shown.value(1), "Success") << "the other family is applied";
                EXPECT_EQ(shown.value(2), "Failed");
            } else {
                EXPECT_EQ(texts(8, i), QStringList{want + "|New IP:" + want});
                EXPECT_EQ(now.ip, want.toStdString());
                EXPECT_EQ(loginsTo(want.toStdString()), 1);
                EXPECT_EQ(shown.value(2), "Success");
            }
        }
        EXPECT_EQ(closer.tables[0].rows.size(), records);
    }
}

} // namespace
