// The other-parameter run against the simulated fleet: the time limit, the start, new
// addresses, the end paths, threads across runs and many cameras at once.
#include "OtherParamTestSupport.h"
#include "TcpIpRecord.h"

#include <chrono>
#include <thread>

using namespace otherparamtest;

namespace {

// The parameter store of this process lives in a temporary folder.
const auto* const storeEnvironment = harness::addProgramTestDir();

// ------------------------------------------------------------------ rules without cameras

TEST(OtherParamRules, TimeLimitFollowsFlagsAndDeviceCount) {
    using F = std::vector<int>;
    const struct {
        F on;
        int devices;
        int wait;
        int limit;
    } cases[] = {
        {{0, 1, 5, 8}, 1, 1000, 360},
        {{0, 1, 5}, 1, 1000, 300},
        {{1, 5, 8}, 1, 1000, 300},
        {{0, 1, 5, 8, 2}, 3, 1000, 1000},
        {{2}, 2, 1000, 600},
        {{2}, 4, 86400, 1200},
        {{0, 1, 5, 8}, 2, 500, 500},
        {{2}, 1, 1, 1},
        {{2}, 0, 360, 0},
    };
    for (const auto& c : cases) {
        OZM::SC_OTHERPARAMENABLE flags{};
        for (int f : c.on)
            flags.flag[f] = 1;
        EXPECT_EQ(DeviceManager::otherParamTimeLimit(flags, c.devices, c.wait), c.limit)
            << c.devices << " devices, wait " << c.wait;
        // A flag other than 1 does not count.
        for (int f : c.on)
            flags.flag[f] = 2;
        EXPECT_EQ(DeviceManager::otherParamTimeLimit(flags, c.devices, c.wait),
                  std::min(c.devices * 300, c.wait));
    }
}

// ------------------------------------------------------------------ start

TEST_F(OtherParamTest, NoFlagEqualToOneRefusesTheRun) {
    ASSERT_NO_FATAL_FAILURE(loginFleet());
    const std::vector<std::array<int, 2>> fills = {{0, 0}, {2, 2}, {-1, 7}};
    for (const auto& fill : fills) {
        OZM::SC_OTHERPARAMENABLE flags{};
        for (int f = 0; f < OZM::FamilyCount; ++f)
            flags.flag[f] = fill[f % 2];
        ozmParamsMgr()->setOtherParamEnable(&flags);
        RunCloser closer;
        EXPECT_EQ(engine->startOtherParamConfig(rows({0, 1})), -1);
        EXPECT_EQ(closer.tips, QStringList{"Please select a set first!"}) << fill[0] << "," << fill[1];
        EXPECT_TRUE(closer.tables.empty());
    }
    EXPECT_TRUE(camsim::callLog().empty());
    EXPECT_TRUE(pings().isEmpty());
}

// ------------------------------------------------------------------ new addresses

// A run that ends while the configuration thread still looks for an address starts no device
// thread, neither then, nor once the address is found, nor when the engine shuts down.
TEST_F(OtherParamTest, EndedRunStartsNoFurtherDevices) {
    useCameras(2);
    ASSERT_NO_FATAL_FAILURE(loginFleet());
    qputenv("OTHERPARAM_PING_DELAY", "0.05");
    QStringList busy;
    for (int i = 1; i <= 12; ++i)
        busy << QString("127.0.7.%1").arg(i);
    qputenv("CORVANE_SIM_PING_UP", busy.join(',').toUtf8());
    OZM::_SC_TCP_IP_DATA tcp = frametest::tcpIpRecord("127.0.7.1", "255.0.0.0", "", "");
    ozmParamsMgr()->setTcpIpInfo(&tcp);
    ozmParamsMgr()->setWaitInfo(1);
    enable({OZM::FamilyDdns, OZM::FamilyTcpIp});
    {
        RunCloser closer;
        ASSERT_EQ(engine->startOtherParamConfig(rows({0, 1})), 0);
        ASSERT_EQ(closer.tables.size(), 1u);
        EXPECT_EQ(closer.tables[0].rows.value(0), (QStringList{"127.0.0.11", "Failed", "Failed"}));
    }
    // Twelve busy addresses take the probes about 0.3 s: a thread started after them would
    // have applied DDNS well within this wait.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 3000 && camsim::calls("KVX_NET_GetDDNS2").empty())
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(camsim::calls("KVX_NET_GetDDNS2").empty()) << "a device thread of the ended run started";
    EXPECT_EQ(engine->otherParamThreads(), 0);
    engine.reset(); // ends the configuration thread
    EXPECT_TRUE(camsim::calls("KVX_NET_GetDDNS2").empty());
}

// ------------------------------------------------------------------ end paths

// The time limit marks every pending family of a device that never got a login, sending the
// failure texts in their fixed order, and the table shows "Failed" in every column. The next
// run is judged by its own limit from its start, not by the shorter one of the run before.
TEST_F(OtherParamTest, TimeLimitMarksPendingFamilies) {
    ASSERT_NO_FATAL_FAILURE(loginFleet());
    // A search record without a login: its families stay pending.
    const auto record = enginetest::searchRecord(camsim::fleet()[0]);
    DSC_SEARCH_RESPONSE_INFO stray = record;
    std::strcpy(stray.mac, "02:00:00:00:99:99");
    std::strcpy(stray.ip, "127.0.0.99");
    engine->addSearchInfo(stray.mac, &stray);
    QStringList strayRow = row(0);
    strayRow[8] = stray.mac;
    ozmParamsMgr()->setWaitInfo(1);
    OZM::_SC_SETAUDIOINPUT_DATA_ board{};
    board.applyInput = 1;
    ozmParamsMgr()->setAudioBoard(&board);
    OZM::SC_OTHERPARAMENABLE all{};
    for (int f = 0; f < OZM::FamilyCount; ++f)
        all.flag[f] = 1;
    ozmParamsMgr()->setOtherParamEnable(&all);
    RunCloser closer;
    ASSERT_TRUE(runToTheEnd({strayRow}));
    QStringList sent;
    for (const auto& note : notes->with(2, "02:00:00:00:99:99"))
        sent << note.texts.value(1);
    // The device thread's own failures (no login) may come before or after the time limit's.
    const QStringList inOrder{"Modify DDNS Failed",
                              "P2P Modify Failed",
                              "Modify GB28181 Failed",
                              "Modify Privacy Failed",
                              "Modify Motion Detection Failed",
                              "Modify Video Param Failed",
                              "Set Audio Param Failed",
                              "Set OSD Failed",
                              "Modify Image Param Failed",
                              "Modify Account Failed",
                              "Set Time Failed",
                              "Set Timer To Restart Failed",
                              "Set Audio Board Failed",
                              "Modify Tcp/Ip Failed",
                              "Modify Port Failed"};
    bool found = false;
    for (int at = 0; !found && at + inOrder.size() <= sent.size(); ++at)
        found = sent.mid(at, inOrder.size()) == inOrder;
    EXPECT_TRUE(found) << sent.join(", ").toStdString();
    const auto results = engine->otherParamResults();
    ASSERT_EQ(results.size(), 1u);
    for (int f = 0; f < OZM::FamilyCount; ++f)
        EXPECT_EQ(results[0].results[f], 3) << f;
    ASSERT_EQ(closer.tables.size(), 1u);
    EXPECT_EQ(closer.tables[0].headers, kAllHeaders);
    QStringList failed{"127.0.0.99"};
    for (int f = 0; f < OZM::FamilyCount; ++f)
        failed << "Failed";
    EXPECT_EQ(closer.tables[0].rows, QList<QStringList>{failed});

    // Limit 300 s (15 s here); camera 0's DDNS read is held past the earlier run's 1 s and two
    // checks of the timer.
    winport::setTimeScale(0.05);
    ozmParamsMgr()->setWaitInfo(360);
    enable({OZM::FamilyDdns});
    notes->clear();
    camsim::Injection hold{fleet[0].mac, "KVX_NET_GetDDNS2", false, false, 0, 1};
    hold.held = true;
    camsim::inject(hold);
    const std::uint64_t started = GetTickCount();
    closer.onBusy = [&] {
        if (camsim::heldCalls() == 1 && GetTickCount() - started >= 5000)
            camsim::releaseHeldCalls();
    };
    ASSERT_EQ(engine->startOtherParamConfig(rows({0})), 0);
    camsim::releaseHeldCalls(); // still held when the run ended early
    ASSERT_TRUE(waitThreads());
    EXPECT_EQ(engine->otherParamWaitTime(), 300) << "one row";
    EXPECT_GE(GetTickCount() - started, 5000u);
    EXPECT_EQ(statuses(0), QStringList{"Modify DDNS Success"});
    ASSERT_EQ(closer.tables.size(), 2u);
    EXPECT_EQ(closer.tables[1].rows, (QList<QStringList>{{"127.0.0.11", "Success"}}));
}

// One camera in two rows (its MAC spelled otherwise in the second) is run once, by its first
// row: the second is skipped and says so, without a record or a thread, and the run ends without
// waiting for its limit.
TEST_F(OtherParamTest, ResultsGoToTheFirstRecordOfTheirMac) {
    ASSERT_NO_FATAL_FAILURE(loginFleet());
    ozmParamsMgr()->setWaitInfo(100000);
    enable({OZM::FamilyDdns});
    RunCloser closer;
    QStringList twice = row(0);
    twice[8] = twice[8].toLower().replace(':', '-'); // the MAC column
    ASSERT_TRUE(runToTheEnd({row(0), row(1), twice}));
    EXPECT_EQ(notes->count(2, mac(0), "Modify DDNS Success"), 1);
    EXPECT_EQ(camsim::calls("KVX_NET_SetDDNS2").size(), 2u) << "one change per camera";
    EXPECT_EQ(notes->count(2, twice[8], "Skipped: this camera is in another checked row"), 1);
    const auto results = engine->otherParamResults();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].results[OZM::FamilyDdns], 1);
    EXPECT_EQ(results[1].results[OZM::FamilyDdns], 1);
    ASSERT_EQ(closer.tables.size(), 1u);
    EXPECT_EQ(closer.tables[0].rows,
              (QList<QStringList>{{"127.0.0.11", "Success"}, {"127.0.0.12", "Success"}}));

    // The next run over other rows in another order has records of its own.
    notes->clear();
    camsim::inject({fleet[2].mac, "KVX_NET_GetDDNS2", true, false, 0, -1});
    ASSERT_TRUE(runToTheEnd(rows({1, 2})));
    EXPECT_EQ(statuses(1), QStringList{"Modify DDNS Success"});
    EXPECT_EQ(statuses(2), QStringList{"Modify DDNS Failed"});
    const auto again = engine->otherParamResults();
    ASSERT_EQ(again.size(), 2u);
    EXPECT_STREQ(again[0].mac, fleet[1].mac.c_str());
    EXPECT_EQ(again[0].results[OZM::FamilyDdns], 1);
    EXPECT_EQ(again[1].results[OZM::FamilyDdns], 2);
    ASSERT_EQ(closer.tables.size(), 2u);
    EXPECT_EQ(closer.tables[1].rows,
              (QList<QStringList>{{"127.0.0.12", "Success"}, {"127.0.0.13", "Failed"}}));
}

TEST_F(OtherParamTest, RunWithoutRecordsEndsAtOnce) {
    ASSERT_NO_FATAL_FAILURE(loginFleet());
    ozmParamsMgr()->setWaitInfo(86400);
    enable({OZM::FamilyDdns});
    QStringList unknown = row(0);
    unknown[8] = "02:00:00:00:77:77";
    RunCloser closer(3000);
    QElapsedTimer clock;
    clock.start();
    ASSERT_EQ(engine->startOtherParamConfig({unknown}), 0);
    EXPECT_FALSE(closer.stuck);
    EXPECT_LT(clock.elapsed(), 2000);
    ASSERT_EQ(closer.tables.size(), 1u);
    EXPECT_EQ(closer.tables[0].headers, QStringList{"IP"});
    EXPECT_TRUE(closer.tables[0].rows.isEmpty());
    EXPECT_TRUE(camsim::callLog().empty());
}

TEST_F(OtherParamTest, RunEndsOnlyAfterEveryRecordWasAdded) {
    ASSERT_NO_FATAL_FAILURE(loginFleet());
    // Camera 0 fails fast; finding camera 1's address takes several slow pings.
    qputenv("OTHERPARAM_PING_DELAY", "0.15");
    qputenv("CORVANE_SIM_PING_UP", "127.0.7.2,127.0.7.3,127.0.7.4");
    OZM::_SC_TCP_IP_DATA tcp = frametest::tcpIpRecord("127.0.7.1", "255.0.0.0", "", "");
    ozmParamsMgr()->setTcpIpInfo(&tcp);
    enable({OZM::FamilyTcpIp});
    camsim::inject({"*", "KVX_NET_SetNetPropertyEx", true, false, 0, -1});
    RunCloser closer;
    ASSERT_EQ(engine->startOtherParamConfig(rows({0, 1})), 0);
    ASSERT_EQ(closer.tables.size(), 1u);
    EXPECT_EQ(closer.tables[0].rows.size(), 2);
    EXPECT_EQ(statuses(1), QStringList{"Modify Tcp/Ip Failed"});
    EXPECT_EQ(closer.tables[0].rows.value(1), (QStringList{"127.0.0.12", "Failed"}));
}

// ------------------------------------------------------------------ threads across runs

TEST_F(OtherParamTest, EarlierRunNeverWritesIntoTheNextAndWaitsStopAtShutdown) {
    useCameras(1);
    ASSERT_NO_FATAL_FAILURE(loginFleet());
    winport::setTimeScale(0.05); // the earlier run's restart wait (about 50 s) outlasts the next start
    OZM::_SC_PORT_DATA port{80, 554, 443, 8000, 1}; // unchanged: the camera stays up
    ozmParamsMgr()->setPortParamInfo(&port);
    ozmParamsMgr()->setWaitInfo(1);
    enable({OZM::FamilyPort}); // its result comes only after the restart wait
    // The earlier run's relogin after the restart is held until the next run is seen waiting.
    camsim::Injection relogin{fleet[0].mac, "KVX_NET_Login:return", false, false, 0, 1};
    relogin.held = true;
    camsim::inject(relogin);
    {
        RunCloser closer;
        bool started = false;
        QString shown; // the busy indicator's text while the GUI thread is held
        holdGuiThreadUntil(
            [&] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* busy = qobject_cast<ProgressBarDialog*>(w); busy && busy->isVisible())
                        shown = busy->titleLabel->text();
                return engine->otherParamThreads() == 1;
            },
            &started);
        ASSERT_EQ(engine->startOtherParamConfig(rows({0})), 0);
        ASSERT_TRUE(started) << "the device thread never started";
        ASSERT_EQ(closer.tables.size(), 1u);
        EXPECT_EQ(closer.tables[0].rows.value(0), (QStringList{"127.0.0.11", "Failed"})) << "timed out";
        EXPECT_EQ(shown, "Other Parameter Config Modify...");
    }
    ASSERT_EQ(engine->otherParamThreads(), 1) << "still in the restart wait";
    ozmParamsMgr()->setWaitInfo(360);
    enable({OZM::FamilyDdns});
    {
        // The new run waits for the earlier run's thread on the same camera to end (after its
        // relogin and the pause after it) before it changes anything.
        harness::LogCapture log;
        RunCloser closer;
        // The new run's DDNS read is held until the busy indicator was seen with its run text.
        camsim::Injection ddnsHold{fleet[0].mac, "KVX_NET_GetDDNS2", false, false, 0, 1};
        ddnsHold.held = true;
        camsim::inject(ddnsHold);
        int released = 0;
        std::uint64_t reloginLetGo = 0, runStarted = 0;
        closer.onBusy = [&] {
            const bool waiting = closer.busyTexts.size() == 1;
            if (!waiting && runStarted == 0)
                runStarted = GetTickCount();
            if (camsim::heldCalls() == 1 && released == (waiting ? 0 : 1)) {
                if (waiting)
                    reloginLetGo = GetTickCount();
                camsim::releaseHeldCalls(); // the relogin first, then the DDNS read
                ++released;
            }
        };
        const std::uint64_t asked = GetTickCount();
        ASSERT_EQ(engine->startOtherParamConfig(rows({0})), 0);
        EXPECT_EQ(released, 2) << "the earlier relogin and the new DDNS read were held and let go";
        // The run starts when the earlier thread ends, not at the 120 s limit of the wait.
        ASSERT_NE(runStarted, 0u);
        EXPECT_LT(runStarted - asked, 120000u);
        // The earlier thread ends 20 s after its relogin; the new run follows at once.
        EXPECT_LT(runStarted - reloginLetGo, 30000u);
        EXPECT_EQ(closer.tables[0].rows.value(0), (QStringList{"127.0.0.11", "Success"}));
        EXPECT_TRUE(log.contains("waiting for the device threads of an earlier run"));
        // The operator sees why nothing happens yet.
        EXPECT_EQ(closer.busyTexts, (QStringList{"Waiting for the previous run to finish...",
                                                 "Other Parameter Config Modify..."}));
        std::uint64_t relogin = 0, ddns = 0;
        for (const auto& call : camsim::callLog()) {
            if (call.function == "KVX_NET_Login" && !relogin)
                relogin = call.seq;
            if (call.function == "KVX_NET_GetDDNS2" && !ddns)
                ddns = call.seq;
        }
        ASSERT_NE(relogin, 0u);
        EXPECT_GT(ddns, relogin) << "the new run started during the earlier run's restart wait";
        std::uint64_t loggingIn = 0, applied = 0;
        for (const auto& note : notes->with(2, mac(0))) {
            if (note.texts.value(1) == "Logging in...")
                loggingIn = note.tick;
            if (note.texts.value(1) == "Modify DDNS Success")
                applied = note.tick;
        }
        EXPECT_GE(applied - loggingIn, 20000u) << "the pause after the earlier run's relogin";
    }
    ASSERT_TRUE(waitThreads());
    EXPECT_EQ(texts(9, 0), QStringList{"80|554"}) << "the earlier run went on";
    const auto results = engine->otherParamResults();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].results[OZM::FamilyPort], 0) << "no write into the later run's record";
    EXPECT_EQ(results[0].results[OZM::FamilyDdns], 1);

    // A device thread in a long wait ends promptly with the engine.
    winport::setTimeScale(0.2);
    ozmParamsMgr()->setWaitInfo(1);
    OZM::_SC_PORT_DATA back{80, 554, 443, 8000, 1};
    ozmParamsMgr()->setPortParamInfo(&back);
    enable({OZM::FamilyPort});
    {
        RunCloser closer;
        bool started = false;
        holdGuiThreadUntil([&] { return engine->otherParamThreads() == 1; }, &started);
        ASSERT_EQ(engine->startOtherParamConfig(rows({0})), 0);
        ASSERT_TRUE(started) << "the device thread never started";
    }
    ASSERT_EQ(engine->otherParamThreads(), 1);
    QElapsedTimer clock;
    clock.start();
    engine.reset();
    EXPECT_LT(clock.elapsed(), 2000) << "the 20 s restart wait takes 4 s here";
}

// The wait for an earlier run's threads has a limit (120 s): a camera still busy then is left
// out of the new run, with a row and a status that say so; the other cameras run.
TEST_F(OtherParamTest, CameraStillBusyPastTheWaitIsLeftOut) {
    ASSERT_NO_FATAL_FAILURE(loginFleet());
    // Camera 0's DDNS read is held until the test lets it go: its device thread outlives its
    // run and the wait.
    camsim::Injection hold{fleet[0].mac, "KVX_NET_GetDDNS2", false, false, 0, 1};
    hold.held = true;
    camsim::inject(hold);
    ozmParamsMgr()->setWaitInfo(1);
    enable({OZM::FamilyDdns});
    {
        RunCloser closer;
        bool started = false;
        holdGuiThreadUntil([] { return camsim::heldCalls() == 1; }, &started);
        ASSERT_EQ(engine->startOtherParamConfig(rows({0})), 0);
        ASSERT_TRUE(started) << "camera 0's device thread never reached its DDNS read";
        ASSERT_EQ(closer.tables.size(), 1u);
    }
    ASSERT_EQ(engine->otherParamThreads(), 1);
    notes->clear();
    ozmParamsMgr()->setWaitInfo(360);
    // Camera 1's DDNS read is held too, until the busy indicator was seen with its run text.
    camsim::Injection second{fleet[1].mac, "KVX_NET_GetDDNS2", false, false, 0, 1};
    second.held = true;
    camsim::inject(second);
    harness::LogCapture log;
    RunCloser closer;
    closer.onBusy = [&] {
        if (closer.busyTexts.size() == 2 && camsim::heldCalls(fleet[1].mac) == 1)
            camsim::releaseHeldCalls(fleet[1].mac);
    };
    const std::uint64_t start = GetTickCount();
    ASSERT_EQ(engine->startOtherParamConfig(rows({0, 1})), 0);
    const std::uint64_t took = GetTickCount() - start;
    EXPECT_GE(took, 120000u);
    EXPECT_EQ(camsim::heldCalls(fleet[0].mac), 1) << "the earlier run's thread still runs";
    EXPECT_EQ(closer.busyTexts,
              (QStringList{"Waiting for the previous run to finish...", "Other Parameter Config Modify..."}));
    EXPECT_EQ(statuses(0), QStringList{"Left out: the previous run is still changing this camera"});
    EXPECT_EQ(statuses(1), QStringList{"Modify DDNS Success"});
    EXPECT_TRUE(log.contains("still busy with an earlier run, left out, mac:00:1A:2B:00:00:01"));
    ASSERT_EQ(closer.tables.size(), 1u);
    EXPECT_EQ(closer.tables[0].rows, (QList<QStringList>{{"127.0.0.11", "Busy"}, {"127.0.0.12", "Success"}}));
    EXPECT_EQ(closer.tables[0].devices, "2");
    EXPECT_EQ(closer.tables[0].failed, "1");
    const auto results = engine->otherParamResults();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].results[OZM::FamilyDdns], 2);
    camsim::releaseHeldCalls();
    ASSERT_TRUE(waitThreads());
    EXPECT_EQ(callsTo("KVX_NET_GetDDNS2", 0).size(), 1u) << "only the earlier run's";
    EXPECT_EQ(callsTo("KVX_NET_GetDDNS2", 1).size(), 1u);

    // Once that thread has ended, the same rows run again: each row shows its own result.
    closer.onBusy = nullptr;
    ASSERT_EQ(engine->startOtherParamConfig(rows({0, 1})), 0);
    ASSERT_EQ(closer.tables.size(), 2u);
    EXPECT_EQ(closer.tables[1].rows,
              (QList<QStringList>{{"127.0.0.11", "Success"}, {"127.0.0.12", "Success"}}));
    EXPECT_EQ(closer.tables[1].devices, "2");
    EXPECT_EQ(closer.tables[1].failed, "0");
    EXPECT_EQ(log.count("waiting for the device threads of an earlier run"), 1) << "the third run waited";
}

// The time limit cuts a run whose configuration thread is still probing the first camera's new
// address: every checked camera is in the table, the ones never reached with every family failed,
// each named once in the log.
TEST_F(OtherParamTest, RunCutByItsLimitListsEveryCheckedCamera) {
    ASSERT_NO_FATAL_FAILURE(loginFleet());
    qputenv("OTHERPARAM_PING_DELAY", "1");
    OZM::_SC_TCP_IP_DATA tcp = frametest::tcpIpRecord("127.0.7.1");
    ozmParamsMgr()->setTcpIpInfo(&tcp);
    ozmParamsMgr()->setWaitInfo(1);
    enable({OZM::FamilyDdns, OZM::FamilyTcpIp});
    harness::LogCapture log;
    RunCloser closer;
    ASSERT_EQ(engine->startOtherParamConfig(rows({0, 1, 2})), 0);
    ASSERT_EQ(closer.tables.size(), 1u);
    EXPECT_EQ(closer.tables[0].headers, (QStringList{"IP", "Setting DDNS", "Setting TCP/IP"}));
    EXPECT_EQ(closer.tables[0].rows, (QList<QStringList>{{"127.0.0.11", "Failed", "Failed"},
                                                         {"127.0.0.12", "Failed", "Failed"},
                                                         {"127.0.0.13", "Failed", "Failed"}}));
    const auto results = engine->otherParamResults();
    ASSERT_EQ(results.size(), 3u);
    for (const auto& record : results) {
        EXPECT_EQ(record.kind, 7);
        EXPECT_EQ(record.results[OZM::FamilyDdns], 3) << record.mac;
        EXPECT_EQ(record.results[OZM::FamilyTcpIp], 3) << record.mac;
    }
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(statuses(i), (QStringList{"Modify DDNS Failed", "Modify Tcp/Ip Failed"})) << i;
        EXPECT_EQ(log.count("time limit reached before the device was started, mac:" + fleet[i].mac),
                  i == 0 ? 0 : 1)
            << i;
    }
    // The configuration thread's probe ends after the table: it adds no record for a row the
    // limit has listed.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_EQ(engine->otherParamResults().size(), 3u) << "a row listed twice";
    engine.reset(); // ends the configuration thread's probes
    EXPECT_TRUE(camsim::calls("KVX_NET_GetDDNS2").empty()) << "no device thread started after the limit";
}

// ------------------------------------------------------------------ the restart wait's pings

TEST_F(OtherParamTest, RestartWaitPausesBetweenPings) {
    // The 60 s of pinging last 1.8 s of real time here: several ping processes fit in on a busy
    // machine, however slowly each one starts.
    winport::setTimeScale(0.03);
    OZM::_SC_PORT_DATA port{81, 555, 443, 8000, 1};
    ozmParamsMgr()->setPortParamInfo(&port);
    enable({OZM::FamilyPort});
    camsim::CameraProfile profile = camsim::defaultFleet(1)[0];
    profile.rebootMs = 10000000; // never comes back
    camsim::useFleet({profile});
    fleet = camsim::fleet();
    ASSERT_NO_FATAL_FAILURE(loginFleet());
    RunCloser closer;
    ASSERT_TRUE(runToTheEnd(rows({0})));
    const int count = pings().count(QString::fromStdString(fleet[0].ip));
    EXPECT_GE(count, 2);
    EXPECT_LE(count, 601) << "at most one ping per 100 ms for 60 s";
    EXPECT_EQ(texts(9, 0), QStringList{"81|555"});
    EXPECT_EQ(closer.tables[0].rows.value(0), (QStringList{"127.0.0.11", "Success"}));
}

// ------------------------------------------------------------------ sixteen cameras

TEST_F(OtherParamTest, SixteenCamerasEndToEnd) {
    // Sixteen restarts are each pinged until nine answers within 60 s of program time; the ping
    // processes' real cost does not shrink with the time scale, so give them a wider window.
    winport::setTimeScale(0.03);
    useCameras(16);
    ASSERT_NO_FATAL_FAILURE(loginFleet());
    OZM::_SC_TCP_IP_DATA tcp = frametest::tcpIpRecord("127.0.8.1");
    ozmParamsMgr()->setTcpIpInfo(&tcp);
    OZM::_SC_SETOSD_DATA_ osd{};
    std::strcpy(osd.text, "Line 4");
    ozmParamsMgr()->setOsdInfo(&osd);
    OZM::_SC_SETVIDEO_DATA_ video{};
    video.mainResolution = 0; // into 2304x1296: restarts every camera
    ozmParamsMgr()->setVideoInfo(&video);
    ozmParamsMgr()->setWaitInfo(86400);
    enable({OZM::FamilyTcpIp, OZM::FamilyDdns, OZM::FamilyOsd, OZM::FamilyVideo, OZM::FamilyTime});
    QVector<QStringList> all;
    for (std::size_t i = 0; i < fleet.size(); ++i)
        all << row(i);
    RunCloser closer;
    ASSERT_EQ(engine->startOtherParamConfig(all), 0);
    ASSERT_FALSE(closer.stuck);
    ASSERT_EQ(closer.tables.size(), 1u);
    EXPECT_EQ(closer.tables[0].headers, (QStringList{"IP", "Setting DDNS", "Setting Video", "Setting OSD",
                                                     "Setting Time", "Setting TCP/IP"}));
    ASSERT_EQ(closer.tables[0].rows.size(), 16);
    std::set<std::string> addresses;
    for (std::size_t i = 0; i < fleet.size(); ++i) {
        EXPECT_EQ(closer.tables[0].rows[int(i)], (QStringList{QString::fromStdString(fleet[i].ip), "Success",
                                                              "Success", "Success", "Success", "Success"}));
        camsim::CameraProfile now;
        ASSERT_TRUE(camsim::findCamera(fleet[i].mac, &now));
        EXPECT_EQ(now.name, "Line 4");
        addresses.insert(now.ip);
        EXPECT_EQ(now.ip.rfind("127.0.8.", 0), 0u) << now.ip;
    }
    EXPECT_EQ(addresses.size(), 16u);
}

} // namespace
