// Every text the program writes into a device row, once: ROW_TEXT(id, column, English source).
// Included by RowTexts.h (the ids) and RowTexts.cpp (the table) with ROW_TEXT defined; no guard.
// A row stores the source text; the device table shows its translation (context "RowTexts").

// Logins (engine, pending-list sweeps).
ROW_TEXT(LoggingIn, Status, QT_TRANSLATE_NOOP("RowTexts", "Logging in..."))
ROW_TEXT(LoginSuccessful, Status, QT_TRANSLATE_NOOP("RowTexts", "Login Successful"))
ROW_TEXT(LoginFailed, Status, QT_TRANSLATE_NOOP("RowTexts", "Login Failed"))
ROW_TEXT(LoginTimeout, Status, QT_TRANSLATE_NOOP("RowTexts", "Login Timeout"))
// The engine's batches.
ROW_TEXT(SyncTimeSuccess, Status, QT_TRANSLATE_NOOP("RowTexts", "Set SyncTime Success"))
ROW_TEXT(SyncTimeFailed, Status, QT_TRANSLATE_NOOP("RowTexts", "Set SyncTime Failed"))
ROW_TEXT(RebootSuccess, Status, QT_TRANSLATE_NOOP("RowTexts", "Reboot Success"))
ROW_TEXT(RebootFailed, Status, QT_TRANSLATE_NOOP("RowTexts", "Reboot Failed"))
ROW_TEXT(RebootTimeout, Status, QT_TRANSLATE_NOOP("RowTexts", "Reboot Timeout"))
ROW_TEXT(SimpleRecoverySuccess, Status, QT_TRANSLATE_NOOP("RowTexts", "SimpleRecovery Success"))
ROW_TEXT(SimpleRecoveryFailed, Status, QT_TRANSLATE_NOOP("RowTexts", "SimpleRecovery Failed"))
ROW_TEXT(SimpleRecoveryTimeout, Status, QT_TRANSLATE_NOOP("RowTexts", "SimpleRecovery Timeout"))
ROW_TEXT(FullRecoverySuccess, Status, QT_TRANSLATE_NOOP("RowTexts", "Full Recovery Success"))
ROW_TEXT(FullRecoveryFailed, Status, QT_TRANSLATE_NOOP("RowTexts", "Full Recovery Failed"))
ROW_TEXT(FullRecoveryTimeout, Status, QT_TRANSLATE_NOOP("RowTexts", "MODIFY Full Recovery Timeout"))
ROW_TEXT(OsdSuccess, Status, QT_TRANSLATE_NOOP("RowTexts", "Set OSD Success"))
ROW_TEXT(OsdFailed, Status, QT_TRANSLATE_NOOP("RowTexts", "Set OSD Failed"))
ROW_TEXT(CpldReadFailed, Status, QT_TRANSLATE_NOOP("RowTexts", "Get CpldData Failed!"))
ROW_TEXT(TenZoomSuccess, Status, QT_TRANSLATE_NOOP("RowTexts", "Set Ten Zoom Success!"))
ROW_TEXT(TenZoomFailed, Status, QT_TRANSLATE_NOOP("RowTexts", "Set Ten Zoom Failed!"))
// The other-parameter run, family by family.
ROW_TEXT(TcpIpSuccess, Status, QT_TRANSLATE_NOOP("RowTexts", "Modify Tcp/Ip Success"))
ROW_TEXT(TcpIpFailed, Status, QT_TRANSLATE_NOOP("RowTexts", "Modify Tcp/Ip Failed"))
ROW_TEXT(PortSuccess, Status, QT_TRANSLATE_NOOP("RowTexts", "Modify Port Success"))
ROW_TEXT(PortFailed, Status, QT_TRANSLATE_NOOP("RowTexts", "Modify Port Failed"))
ROW_TEXT(DdnsSuccess, Status, QT_TRANSLATE_NOOP("RowTexts", "Modify DDNS Success"))
ROW_TEXT(DdnsFailed, Status, QT_TRANSLATE_NOOP("RowTexts", "Modify DDNS Failed"))
ROW_TEXT(P2pSuccess, Status, QT_TRANSLATE_NOOP("RowTexts", "P2P Modify Success"))
ROW_TEXT(P2pFailed, Status, QT_TRANSLATE_NOOP("RowTexts", "P2P Modify Failed"))
ROW_TEXT(Gb28181Success, Status, QT_TRANSLATE_NOOP("RowTexts", "Modify GB28181 Success"))
ROW_TEXT(Gb28181Failed, Status, QT_TRANSLATE_NOOP("RowTexts", "Modify GB28181 Failed"))
ROW_TEXT(VideoSuccess, Status, QT_TRANSLATE_NOOP("RowTexts", "Modify Video Param Success"))
ROW_TEXT(VideoFailed, Status, QT_TRANSLATE_NOOP("RowTexts", "Modify Video Param Failed"))
ROW_TEXT(AudioSuccess, Status, QT_TRANSLATE_NOOP("RowTexts", "Set Audio Param Success"))
ROW_TEXT(AudioFailed, Status, QT_TRANSLATE_NOOP("RowTexts", "Set Audio Param Failed"))
ROW_TEXT(ImageSuccess, Status, QT_TRANSLATE_NOOP("RowTexts", "Modify Image Param Success"))
ROW_TEXT(ImageFailed, Status, QT_TRANSLATE_NOOP("RowTexts", "Modify Image Param Failed"))
ROW_TEXT(PrivacySuccess, Status, QT_TRANSLATE_NOOP("RowTexts", "Set Privacy Success"))
ROW_TEXT(PrivacyFailed, Status, QT_TRANSLATE_NOOP("RowTexts", "Set Privacy Failed"))
ROW_TEXT(PrivacyTimedOut, Status, QT_TRANSLATE_NOOP("RowTexts", "Modify Privacy Failed"))
ROW_TEXT(MotionSuccess, Status, QT_TRANSLATE_NOOP("RowTexts", "Modify Motion Detection Success"))
ROW_TEXT(MotionFailed, Status, QT_TRANSLATE_NOOP("RowTexts", "Modify Motion Detection Failed"))
ROW_TEXT(AccountSuccess, Status, QT_TRANSLATE_NOOP("RowTexts", "Modify Account Success"))
ROW_TEXT(AccountFailed, Status, QT_TRANSLATE_NOOP("RowTexts", "Modify Account Failed"))
ROW_TEXT(TimeSuccess, Status, QT_TRANSLATE_NOOP("RowTexts", "Set Time Success"))
ROW_TEXT(TimeFailed, Status, QT_TRANSLATE_NOOP("RowTexts", "Set Time Failed"))
ROW_TEXT(MaintainSuccess, Status, QT_TRANSLATE_NOOP("RowTexts", "Set Timer To Restart Success"))
ROW_TEXT(MaintainFailed, Status, QT_TRANSLATE_NOOP("RowTexts", "Set Timer To Restart Failed"))
ROW_TEXT(AudioBoardSuccess, Status, QT_TRANSLATE_NOOP("RowTexts", "Set Audio Board Success"))
ROW_TEXT(AudioBoardFailed, Status, QT_TRANSLATE_NOOP("RowTexts", "Set Audio Board Failed"))
ROW_TEXT(LeftOut, Status,
         QT_TRANSLATE_NOOP("RowTexts", "Left out: the previous run is still changing this camera"))
// An address change: the text is followed by the new address.
ROW_TEXT(NewIp, StatusBeforeValue, QT_TRANSLATE_NOOP("RowTexts", "New IP:"))
// Why nothing was sent to a camera (the listed text is followed by the other camera's MAC).
ROW_TEXT(NotSentListed, StatusBeforeValue,
         QT_TRANSLATE_NOOP("RowTexts", "Nothing sent: the new address is listed for camera "))
ROW_TEXT(NotSentAnswers, Status,
         QT_TRANSLATE_NOOP("RowTexts", "Nothing sent: another device answers at the new address"))
ROW_TEXT(NotSentNoVerdict, Status,
         QT_TRANSLATE_NOOP("RowTexts", "Nothing sent: the new address could not be pinged"))
ROW_TEXT(NotSentNotHeld, Status,
         QT_TRANSLATE_NOOP("RowTexts", "Nothing sent: the new address is no longer held for this camera"))
ROW_TEXT(SkippedSecondRow, Status,
         QT_TRANSLATE_NOOP("RowTexts", "Skipped: this camera is in another checked row"))
// The main window's network-information batches.
ROW_TEXT(ModifyIpFailed, Status, QT_TRANSLATE_NOOP("RowTexts", "Modify IP Failed"))
ROW_TEXT(ModifyIpTimeout, Status, QT_TRANSLATE_NOOP("RowTexts", "Modify IP Timeout"))
ROW_TEXT(NoReloginAfterIpChange, Status,
         QT_TRANSLATE_NOOP("RowTexts", "Not logged in: no relogin after the IP change"))
ROW_TEXT(FullNetcomOn, Status, QT_TRANSLATE_NOOP("RowTexts", "Turn On Full Netcom Successfull"))
ROW_TEXT(FullNetcomOff, Status, QT_TRANSLATE_NOOP("RowTexts", "Turn Off Full Netcom Successfull"))
ROW_TEXT(FullNetcomFailed, Status, QT_TRANSLATE_NOOP("RowTexts", "Modify Full Netcom Failed"))
ROW_TEXT(FullNetcomTimeout, Status, QT_TRANSLATE_NOOP("RowTexts", "MODIFY Full Netcom Timeout"))
ROW_TEXT(DhcpOpened, Status, QT_TRANSLATE_NOOP("RowTexts", "open DHCP Successfull"))
ROW_TEXT(DhcpClosed, Status, QT_TRANSLATE_NOOP("RowTexts", "close DHCP Successfull"))
ROW_TEXT(DhcpOpenFailed, Status, QT_TRANSLATE_NOOP("RowTexts", "open DHCP Failed"))
ROW_TEXT(DhcpCloseFailed, Status, QT_TRANSLATE_NOOP("RowTexts", "close DHCP Failed"))
// The fixture's tests.
ROW_TEXT(AudioStateTimeout, Status, QT_TRANSLATE_NOOP("RowTexts", "Get Audio State Timeout"))
ROW_TEXT(GpioStateTimeout, Status, QT_TRANSLATE_NOOP("RowTexts", "Get GPIO State Timeout"))
// The search's columns and the full-netcom results.
ROW_TEXT(FullNetcomEnabled, FullNetcom, QT_TRANSLATE_NOOP("RowTexts", "Enable"))
ROW_TEXT(FullNetcomDisabled, FullNetcom, QT_TRANSLATE_NOOP("RowTexts", "Disable"))
ROW_TEXT(NetcomFlagSet, NetcomFlag, QT_TRANSLATE_NOOP("RowTexts", "Yes"))
ROW_TEXT(DhcpOpen, Dhcp, QT_TRANSLATE_NOOP("RowTexts", "Open"))
ROW_TEXT(DhcpClose, Dhcp, QT_TRANSLATE_NOOP("RowTexts", "Close"))
