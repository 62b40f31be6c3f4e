// The other-parameter run's device thread: the enabled families in their fixed order, the waits
// after a restart, and the TCP/IP change with the address ledger's evidence.
#include "DeviceManager.h"

#include "AddressHold.h"
#include "DeviceTableRow.h"
#include "MacKey.h"
#include "OtherParamFields.h"
#include "PingHelper.h"
#include "RestartPing.h"
#include "quillet/Quillet.h"
#include "winport/WinPort.h"

using namespace otherparam;

// ---------------------------------------------------------------- device thread

void DeviceManager::handleModifyOtherParam(QStringList* row) {
    if (!row || row->isEmpty())
        return;
    const OtherParamJob job = currentJob();
    if (!job.templates)
        return;
    const OtherParamTemplates& t = *job.templates;
    const QString mac = row->value(DeviceColumn::Mac);

    if (t.enabled(OZM::FamilyDdns))
        modifyDDNSInfo(row);
    using Applier = void (DeviceManager::*)(QStringList*);
    static const struct {
        int family;
        Applier apply;
    } plain[] = {{OZM::FamilyGb28181, &DeviceManager::modify28181Info},
                 {OZM::FamilyAudio, &DeviceManager::modifyAudioInfo},
                 {OZM::FamilyOsd, &DeviceManager::modifyOSDInfo},
                 {OZM::FamilyPrivacyMask, &DeviceManager::modifyPrivacyInfo},
                 {OZM::FamilyMotionDetect, &DeviceManager::modifyAlarmInfo},
                 {OZM::FamilyAccount, &DeviceManager::modifyAccount},
                 {OZM::FamilyTime, &DeviceManager::modifyTimeInfo},
                 {OZM::FamilyMaintain, &DeviceManager::modifyMaintain},
                 {OZM::FamilyAudioBoard, &DeviceManager::modifyAudioBoard},
                 {OZM::FamilyP2p, &DeviceManager::modifyP2PInfo}};
    for (const auto& step : plain) {
        if (!t.enabled(step.family))
            continue;
        if (!otherSleep(kOtherStepGapMs))
            return;
        (this->*step.apply)(row);
    }

    using RebootApplier = void (DeviceManager::*)(QStringList*, int*);
    static const struct {
        int family;
        RebootApplier apply;
    } restarting[] = {{OZM::FamilyVideo, &DeviceManager::modifyVideoInfo},
                      {OZM::FamilyImage, &DeviceManager::modifyImageInfo}};
    for (const auto& step : restarting) {
        if (!t.enabled(step.family))
            continue;
        if (!otherSleep(kOtherStepGapMs))
            return;
        int needReboot = 0;
        (this->*step.apply)(row, &needReboot);
        if (needReboot > 0)
            rebootWait(mac, false);
    }

    if (t.enabled(OZM::FamilyPort)) {
        if (!otherSleep(kOtherStepGapMs))
            return;
        const bool ok = modifyPortInfo(row) == 0;
        if (ok) {
            notifyRowText(2, mac, RowText::PortSuccess);
            const int http = t.port.httpPort & 0xFFFF;
            const int rtsp = t.port.rtspPort & 0xFFFF;
            const bool known = updateSearchInfo(mac.toStdString(), [&](DSC_SEARCH_RESPONSE_INFO& r) {
                r.httpPort = static_cast<std::uint32_t>(http);
                r.rtspPort = static_cast<std::uint32_t>(rtsp);
            });
            if (!known)
                return;
            notifyTexts(9, {mac, QString::number(http), QString::number(rtsp)});
            rebootWait(mac, false);
        } else {
            notifyRowText(2, mac, RowText::PortFailed);
        }
        setOtherResult(job.runId, mac, OZM::FamilyPort, ok ? 1 : 2);
    }

    if (t.enabled(OZM::FamilyTcpIp)) {
        if (!otherSleep(kOtherStepGapMs))
            return;
        otherTcpIpStep(row, job);
    }
}

void DeviceManager::otherTcpIpStep(QStringList* row, const OtherParamJob& job) {
    const OtherParamTemplates& t = *job.templates;
    const QString mac = row->value(DeviceColumn::Mac);
    const std::string key = mac.toStdString();
    // Held until the camera is seen at the address (or at a later one); a refusal, or a
    // request never sent, ends it (modifyTcpInfo and the hold tell which).
    TcpOutcome outcome;
    const bool issued = modifyTcpInfo(row, &outcome) == 0;
    const AddressLedger::Change change = t_addressHold ? t_addressHold->change() : 0;
    const QString newIp = row->value(DeviceColumn::NewIp);
    auto moveRecord = [&] {
        return updateSearchInfo(key, [&](DSC_SEARCH_RESPONSE_INFO& r) {
            copyField(r.ip, newIp.toStdString());
            copyField(r.mask, t.tcpIp.mask);
            copyField(r.gateway, t.tcpIp.gateway);
            copyField(r.dns, t.tcpIp.dns);
            r.dhcp = static_cast<std::uint8_t>(t.tcpIp.dhcp & 0xFF);
            r.fullNetcom = static_cast<std::uint8_t>(t.tcpIp.fullNetcom & 0xFF);
        });
    };
    if (!issued) {
        notifyRowText(2, mac, RowText::TcpIpFailed);
        if (outcome.kind == TcpOutcome::NotSent)
            notifyNotSent(mac, outcome);
        setOtherResult(job.runId, mac, OZM::FamilyTcpIp, 2);
        return;
    }
    // The camera leaves its address: held for it until it is seen again.
    holdWhileRestarting(key);
    bool ok = true;
    if (outcome.kind == TcpOutcome::Unconfirmed) {
        // Waited for at the new address; it has moved only when it comes up there.
        const std::unique_ptr<DSC_SEARCH_RESPONSE_INFO> old = findSearchInfo(key);
        if (!old || !otherSleep(kRebootSettleMs))
            return;
        // Up there: the restart wait's answers, or (its pings slowed down) an answer after it.
        ok = pingUntilBack(newIp.toStdString()) ||
             (!otherStopping() && PingHelper::answers(newIp.toStdString()));
        if (otherStopping())
            return;
        if (ok) {
            Qx_Write_Log(300, "DeviceManager::handleModifyOtherParam", "[Line:%d] Ip is online, ip:%s",
                         __LINE__, newIp.toStdString().c_str());
            notifyRowText(2, mac, RowText::TcpIpSuccess);
            if (moveRecord())
                notifyTexts(8, {mac, newIp, RowTexts::text(RowText::NewIp, newIp)});
        } else {
            notifyRowText(2, mac, RowText::TcpIpFailed);
            // Not up there: a sighting elsewhere from here on means it kept its address.
            m_ledger.settled(change);
            m_ledger.gaveUp(change);
        }
        const std::unique_ptr<DSC_SEARCH_RESPONSE_INFO> current = findSearchInfo(key);
        reloginAfterReboot(current ? current.get() : old.get());
    } else {
        notifyRowText(2, mac, RowText::TcpIpSuccess);
        if (!moveRecord()) {
            m_ledger.gaveUp(change);
            return;
        }
        notifyTexts(8, {mac, newIp, RowTexts::text(RowText::NewIp, newIp)});
        if (!rebootWait(mac, true)) {
            m_ledger.settled(change);
            m_ledger.gaveUp(change); // not back at the address: it stays held
        }
    }
    setOtherResult(job.runId, mac, OZM::FamilyTcpIp, ok ? 1 : 2);
}

void DeviceManager::notifyNotSent(const QString& mac, const TcpOutcome& outcome) {
    switch (outcome.why) {
    case AddressHold::Send::Listed:
        notifyTexts(2, {mac, RowTexts::text(RowText::NotSentListed, QString::fromStdString(outcome.other))});
        break;
    case AddressHold::Send::Answers:
        notifyRowText(2, mac, RowText::NotSentAnswers);
        break;
    case AddressHold::Send::NoVerdict:
        notifyRowText(2, mac, RowText::NotSentNoVerdict);
        break;
    case AddressHold::Send::NotHeld:
        notifyRowText(2, mac, RowText::NotSentNotHeld);
        break;
    case AddressHold::Send::Sent:
        break;
    }
}

bool DeviceManager::pingUntilBack(const std::string& address) {
    otherparam::RestartPing wait;
    wait.limitMs = kRebootPingMs;
    wait.pauseMs = kRebootPingPauseMs;
    wait.answers = kRebootAnswers;
    return wait.run([&] { return !otherStopping() && PingHelper::answers(address); },
                    [] { return static_cast<std::uint64_t>(GetTickCount()); },
                    [this](int ms) { return !otherStopping() && otherSleep(ms); });
}

bool DeviceManager::rebootWait(const QString& mac, bool lastStep) {
    const std::unique_ptr<DSC_SEARCH_RESPONSE_INFO> info = findSearchInfo(mac.toStdString());
    if (!info)
        return false;
    holdWhileRestarting(mac.toStdString()); // off the network until it is seen again
    if (!otherSleep(kRebootSettleMs))
        return false;
    const std::string ip = fieldText(info->ip, sizeof info->ip);
    const bool back = pingUntilBack(ip);
    if (back)
        Qx_Write_Log(300, "DeviceManager::handleModifyOtherParam", "[Line:%d] Ip is online, ip:%s", __LINE__,
                     ip.c_str());
    if (otherStopping())
        return back;
    const std::unique_ptr<DSC_SEARCH_RESPONSE_INFO> current = findSearchInfo(mac.toStdString());
    reloginAfterReboot(current ? current.get() : info.get());
    if (!lastStep)
        otherSleep(kRebootSettleMs);
    return back;
}
