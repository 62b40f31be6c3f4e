// What the logins and restarts tell the address ledger, how each IP change's own relogin ended, and which
// addresses the device list shows.
#include "DeviceManager.h"

#include "MacKey.h"
#include "fields/FixedFieldText.h"

thread_local AddressHold* DeviceManager::t_addressHold = nullptr;

std::string DeviceManager::cameraListedAt(const std::string& address, const std::string& exceptMac) {
    if (address.empty())
        return std::string();
    const std::string except = mackey::key(exceptMac);
    std::lock_guard<std::mutex> lock(m_mapLock);
    for (const auto& entry : m_searchInfo) {
        if (entry.first != except &&
            fixedfield::fieldText(entry.second.ip, sizeof entry.second.ip) == address)
            return fixedfield::fieldText(entry.second.mac, sizeof entry.second.mac);
    }
    return std::string();
}

void DeviceManager::holdWhileRestarting(const std::string& mac) {
    const std::unique_ptr<DSC_SEARCH_RESPONSE_INFO> info = findSearchInfo(mac);
    if (info)
        m_ledger.restarting(mac, fixedfield::fieldText(info->ip, sizeof info->ip));
}

DeviceManager::LoginEnd DeviceManager::takeLoginEnd(LoginSlot& slot, bool loggedIn) {
    LoginEnd end;
    end.ended = true;
    end.loggedIn = loggedIn;
    end.mac = fixedfield::fieldText(slot.mac, sizeof slot.mac);
    end.ip = fixedfield::fieldText(slot.ip, sizeof slot.ip);
    end.change = slot.change;
    slot.change = 0; // a later drop of this session ends no change
    return end;
}

void DeviceManager::settleLogin(const LoginEnd& end) {
    if (!end.ended)
        return;
    if (end.loggedIn)
        m_ledger.seenAt(end.mac, end.ip);
    changeReloginEnded(end.change, end.loggedIn ? ChangeRelogin::LoggedIn : ChangeRelogin::Failed);
}

void DeviceManager::changeReloginEnded(AddressLedger::Change change, ChangeRelogin outcome) {
    if (change == 0)
        return;
    m_ledger.reloginEnded(change, outcome == ChangeRelogin::LoggedIn);
    std::lock_guard<std::mutex> lock(m_changeLock);
    m_changeRelogins[change] = outcome;
}

DeviceManager::ChangeRelogin DeviceManager::changeRelogin(AddressLedger::Change change) {
    std::lock_guard<std::mutex> lock(m_changeLock);
    const auto it = m_changeRelogins.find(change);
    return it == m_changeRelogins.end() ? ChangeRelogin::Pending : it->second;
}

bool DeviceManager::reloginRenews(const std::string& mac) {
    const std::vector<LoginSlot> matching = slotsForMac(mac);
    return !matching.empty() && matching.front().renewable();
}
