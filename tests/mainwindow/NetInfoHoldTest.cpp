// Whose an address on its way is, against the simulated fleet: a camera the program restarted
// keeps its address through a search, one camera in two rows gets one change, a success after a
// refusal holds its address again, and a camera seen at its old address after its change could
// no longer take effect frees it (the same camera may be sent it again meanwhile).
#include "NetInfoBatchTestSupport.h"

using namespace netinfotest;

namespace {

// Checks the rows of these MACs only.
void checkOnly(MainFrame& frame, const std::vector<std::string>& macs) {
    frame.deviceTable()->setIsCheckAll(false);
    for (int r = 0; r < frame.deviceTable()->rowCount(); ++r) {
        const std::string mac = frame.deviceTable()->getData(r, CTableView::ColMac).toString().toStdString();
        if (std::find(macs.begin(), macs.end(), mac) != macs.end())
            frame.deviceTable()->setRowChecked(r, true);
    }
}

// Camera A is rebooted and is slower to come back than the reboot's limit; a search finds B
// alone. A's address stays held for it: Set IP Start Address for B with A's address sends
// nothing and names A.
TEST_F(NetInfoBatchTest, RebootedCameraKeepsItsAddressThroughASearch) {
    std::vector<camsim::CameraProfile> profiles = camsim::defaultFleet(2);
    profiles[0].rebootMs = 400000;
    camsim::useFleet(profiles);
    MainFrame frame;
    ASSERT_NO_FATAL_FAILURE(searchAndCheckAll(frame, 2));
    const std::string a = profiles[0].mac, b = profiles[1].mac;
    checkOnly(frame, {a});
    ASSERT_EQ(frame.checkedRows().size(), 1);
    Access::button(frame, "reboot")->click(); // returns at its table
    ASSERT_EQ(tables.size(), 1u);
    ASSERT_TRUE(frametest::searchAndLogin(frame, 1)) << "B alone answers";
    ASSERT_EQ(frame.deviceTable()->rowCount(), 1);
    checkOnly(frame, {b});
    ASSERT_EQ(frame.checkedRows().size(), 1);
    camsim::clearCallLog();
    const int textsBefore = modalTexts().size();
    const OZM::_SC_SETIP_DATA_ info = ipRecord(0, profiles[0].ip.c_str());
    ozmParamsMgr()->setIpInfo(&info);
    Access::button(frame, "modifyIp")->click();
    EXPECT_TRUE(sentNewIps().empty()) << "B was sent the address of the restarting A";
    const QStringList shown = modalTexts().mid(textsBefore);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(QString::fromStdString(a))) << shown[0].toStdString();
    camsim::CameraProfile now;
    ASSERT_TRUE(camsim::findCamera(a, &now));
    EXPECT_FALSE(now.online) << "A was away throughout";
}

// A camera answers a search at two addresses (before and after a change): two rows. Check All
// and an IP change: A is sent one change, its second row is skipped and says so, B gets the next
// address.
TEST_F(NetInfoBatchTest, CameraInTwoRowsIsSentOneChange) {
    const std::vector<camsim::CameraProfile> profiles = camsim::defaultFleet(2);
    camsim::useFleet(profiles);
    MainFrame frame;
    ASSERT_NO_FATAL_FAILURE(searchAndCheckAll(frame, 2));
    // The engine keeps the search's record with its HTTP port in host order.
    DSC_SEARCH_RESPONSE_INFO before = *frame.engine()->findSearchInfo(profiles[0].mac);
    std::snprintf(before.ip, sizeof before.ip, "%s", "127.0.0.99");
    const std::string lower = QString::fromStdString(profiles[0].mac).toLower().toStdString();
    std::snprintf(before.mac, sizeof before.mac, "%s", lower.c_str()); // spelled otherwise
    before.httpPort = MainFrame::toHostOrder(before.httpPort);
    MainFrame::onDeviceFound(&before, &frame);
    ASSERT_TRUE(harness::waitFor([&] { return frame.deviceTable()->rowCount() == 3; }));
    frame.deviceTable()->setIsCheckAll(true);
    ASSERT_EQ(frame.checkedRows().size(), 3);
    camsim::clearCallLog();
    harness::LogCapture log;
    const OZM::_SC_SETIP_DATA_ info = ipRecord(1, "127.0.7.50");
    ozmParamsMgr()->setIpInfo(&info);
    Access::button(frame, "modifyIp")->click();
    EXPECT_EQ(sentNewIps(), (std::vector<std::string>{"127.0.7.50", "127.0.7.51"}));
    std::set<std::string> macs;
    for (const camsim::CallRecord& call : camsim::calls("KVX_NET_ModifyNetInfo"))
        macs.insert(text(call.in, 32, 18));
    EXPECT_EQ(macs.size(), 2u) << "one change per camera";
    EXPECT_EQ(log.count("camera in another row, skipped, mac:" + lower), 1);
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0].rows.size(), 2);
}

// A's change is answered "refused" and then "applied": the address is held for A again and the
// table reads Success; B's IP change from that address passes over it.
TEST_F(NetInfoBatchTest, SuccessAfterARefusalHoldsTheAddressAgain) {
    const std::vector<camsim::CameraProfile> profiles = camsim::defaultFleet(2);
    camsim::useFleet(profiles);
    MainFrame frame;
    ASSERT_NO_FATAL_FAILURE(searchAndCheckAll(frame, 2));
    const std::string a = profiles[0].mac, b = profiles[1].mac;
    camsim::inject({a, "KVX_NET_ModifyNetInfo", false, true, 0, -1}); // its own answer never comes
    checkOnly(frame, {a});
    const OZM::_SC_SETIP_DATA_ info = ipRecord(0, "127.0.7.60");
    ozmParamsMgr()->setIpInfo(&info);
    onBusy = [&] {
        const DSC_MODIFY_NETINFO_RESPONSE refused = netInfoAnswer(28, 1, QString::fromStdString(a));
        frame.onModifyNetInfoResult(&refused);
        DSC_MODIFY_NETINFO_RESPONSE applied = netInfoAnswer(28, 0, QString::fromStdString(a));
        std::snprintf(applied.newIp, sizeof applied.newIp, "%s", "127.0.7.60");
        frame.onModifyNetInfoResult(&applied);
    };
    Access::button(frame, "modifyIp")->click();
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0].rows.value(0).value(1).toStdString(), "Success");
    EXPECT_FALSE(frame.engine()->addressLedger().mayHandOut("127.0.7.60", b)) << "on its way to A";

    camsim::clearInjections();
    camsim::clearCallLog();
    checkOnly(frame, {b});
    const OZM::_SC_SETIP_DATA_ batch = ipRecord(1, "127.0.7.60");
    ozmParamsMgr()->setIpInfo(&batch);
    Access::button(frame, "modifyIp")->click();
    EXPECT_EQ(sentNewIps(), std::vector<std::string>{"127.0.7.61"}) << "B was sent A's address";
}

// The same, but B's change holds the address by the time A's success comes: the operator is told.
TEST_F(NetInfoBatchTest, SuccessAfterARefusalOnAnAddressTakenMeanwhileIsToldOf) {
    const std::vector<camsim::CameraProfile> profiles = camsim::defaultFleet(2);
    camsim::useFleet(profiles);
    MainFrame frame;
    ASSERT_NO_FATAL_FAILURE(searchAndCheckAll(frame, 2));
    const std::string a = profiles[0].mac, b = profiles[1].mac;
    camsim::inject({a, "KVX_NET_ModifyNetInfo", false, true, 0, -1});
    checkOnly(frame, {a});
    const OZM::_SC_SETIP_DATA_ info = ipRecord(0, "127.0.7.60");
    ozmParamsMgr()->setIpInfo(&info);
    onBusy = [&] {
        const DSC_MODIFY_NETINFO_RESPONSE refused = netInfoAnswer(28, 1, QString::fromStdString(a));
        frame.onModifyNetInfoResult(&refused);
        ASSERT_NE(frame.engine()->addressLedger().sent(b, "127.0.7.60"), 0u) << "B's change, sent meanwhile";
        DSC_MODIFY_NETINFO_RESPONSE applied = netInfoAnswer(28, 0, QString::fromStdString(a));
        std::snprintf(applied.newIp, sizeof applied.newIp, "%s", "127.0.7.60");
        frame.onModifyNetInfoResult(&applied);
    };
    const int textsBefore = modalTexts().size();
    Access::button(frame, "modifyIp")->click();
    const QStringList shown = modalTexts().mid(textsBefore);
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown[0].contains(QString::fromStdString(a + " at 127.0.7.60 (" + b + ")")))
        << shown[0].toStdString();
    EXPECT_EQ(frame.engine()->addressLedger().holderOf("127.0.7.60"), b);
}

// A's Set IP gets no answer (unplugged). Until a search shows where A is, the address is held for
// A: refused to B with a warning that names A and says what to do, sent to A again. A search
// after the modification run ended finds A at its old address: the address is free.
TEST_F(NetInfoBatchTest, UnansweredChangeIsFreedBySearchAndMayBeSentToItsCamera) {
    const std::vector<camsim::CameraProfile> profiles = camsim::defaultFleet(2);
    camsim::useFleet(profiles);
    MainFrame frame;
    ASSERT_NO_FATAL_FAILURE(searchAndCheckAll(frame, 2));
    const std::string a = profiles[0].mac, b = profiles[1].mac;
    camsim::inject({a, "KVX_NET_ModifyNetInfo", false, true, 0, -1});
    const OZM::_SC_SETIP_DATA_ info = ipRecord(0, "127.0.7.70");
    ozmParamsMgr()->setIpInfo(&info);
    checkOnly(frame, {a});
    Access::button(frame, "modifyIp")->click(); // ends when its modification run ends
    ASSERT_EQ(tables.size(), 1u);

    camsim::clearCallLog();
    checkOnly(frame, {b});
    int textsBefore = modalTexts().size();
    Access::button(frame, "modifyIp")->click();
    EXPECT_TRUE(sentNewIps().empty()) << "B was sent A's address";
    const QStringList shown = modalTexts().mid(textsBefore);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].toStdString(), "The start address is held for camera " + a +
                                          ", which may still take it: search again, or choose another "
                                          "start address! Nothing was sent.");

    checkOnly(frame, {a});
    Access::button(frame, "modifyIp")->click();
    EXPECT_EQ(sentNewIps(), std::vector<std::string>{"127.0.7.70"}) << "A itself may be sent it again";

    camsim::clearInjections();
    ASSERT_TRUE(frametest::searchAndLogin(frame, 2));
    EXPECT_TRUE(frame.engine()->addressLedger().mayHandOut("127.0.7.70")) << "A was found at its old address";
    camsim::clearCallLog();
    checkOnly(frame, {b});
    textsBefore = modalTexts().size();
    Access::button(frame, "modifyIp")->click();
    EXPECT_EQ(sentNewIps(), std::vector<std::string>{"127.0.7.70"});
    EXPECT_EQ(modalTexts().size(), textsBefore) << "no warning";
}

// Set IP Start Address with a camera's own listed address: it is that camera's, however its MAC
// is spelled in the row and in the engine's key.
TEST_F(NetInfoBatchTest, CamerasOwnListedAddressIsSentToIt) {
    const std::vector<camsim::CameraProfile> profiles = camsim::defaultFleet(1);
    camsim::useFleet(profiles);
    MainFrame frame;
    ASSERT_NO_FATAL_FAILURE(searchAndCheckAll(frame, 1));
    camsim::clearCallLog();
    const int textsBefore = modalTexts().size();
    const OZM::_SC_SETIP_DATA_ info = ipRecord(0, profiles[0].ip.c_str());
    ozmParamsMgr()->setIpInfo(&info);
    Access::button(frame, "modifyIp")->click();
    EXPECT_EQ(sentNewIps(), std::vector<std::string>{profiles[0].ip});
    EXPECT_EQ(modalTexts().size(), textsBefore) << "no warning";
}

} // namespace
