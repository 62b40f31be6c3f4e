#include "AddressLedger.h"

#include "MacKey.h"
#include "quillet/Quillet.h"

#include <algorithm>

bool AddressLedger::mayHandOut(const std::string& address) const {
    std::lock_guard<std::mutex> lock(m_lock);
    return !takenLocked(address);
}

bool AddressLedger::takenLocked(const std::string& address) const {
    return std::any_of(m_holds.begin(), m_holds.end(),
                       [&](const Hold& hold) { return hold.address == address; });
}

AddressLedger::Change AddressLedger::pick(const std::string& mac, const std::string& address) {
    const std::string key = mackey::key(mac);
    if (key.empty() || address.empty())
        return 0;
    std::lock_guard<std::mutex> lock(m_lock);
    if (takenLocked(address))
        return 0;
    Hold hold;
    hold.change = ++m_lastId;
    hold.key = key;
    hold.mac = mac;
    hold.address = address;
    m_holds.push_back(std::move(hold));
    return m_lastId;
}

AddressLedger::Hold* AddressLedger::findLocked(Change change) {
    for (Hold& hold : m_holds) {
        if (hold.change == change)
            return &hold;
    }
    return nullptr;
}

bool AddressLedger::send(Change change) {
    std::lock_guard<std::mutex> lock(m_lock);
    Hold* hold = change != 0 ? findLocked(change) : nullptr;
    if (!hold)
        return false;
    if (hold->sentAs == 0)
        hold->sentAs = ++m_lastSent;
    return true;
}

AddressLedger::Change AddressLedger::sent(const std::string& mac, const std::string& address) {
    const Change change = pick(mac, address);
    send(change);
    return change;
}

void AddressLedger::notSent(Change change) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_holds.erase(std::remove_if(m_holds.begin(), m_holds.end(),
                                 [change](const Hold& hold) { return hold.change == change; }),
                  m_holds.end());
}

void AddressLedger::noAnswer(Change change) {
    std::lock_guard<std::mutex> lock(m_lock);
    Hold* hold = findLocked(change);
    if (!hold || hold->noAnswerLogged)
        return;
    hold->noAnswerLogged = true;
    Qx_Write_Log(300, "AddressLedger::noAnswer",
                 "change sent without a good answer, the address stays held, mac:%s,ip:%s", hold->mac.c_str(),
                 hold->address.c_str());
}

void AddressLedger::applied(Change change) {
    if (change == 0)
        return;
    std::lock_guard<std::mutex> lock(m_lock);
    m_applied.insert(change);
}

bool AddressLedger::refused(Change change) {
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_applied.count(change)) {
        if (m_lateRefusals.insert(change).second)
            Qx_Write_Log(300, "AddressLedger::refused",
                         "refusal after the camera applied the change, ignored, change:%llu",
                         static_cast<unsigned long long>(change));
        return false;
    }
    m_holds.erase(std::remove_if(m_holds.begin(), m_holds.end(),
                                 [change](const Hold& hold) { return hold.change == change; }),
                  m_holds.end());
    return true;
}

void AddressLedger::seenAt(const std::string& mac, const std::string& address) {
    const std::string key = mackey::key(mac);
    if (key.empty() || address.empty())
        return;
    std::lock_guard<std::mutex> lock(m_lock);
    std::uint64_t latest = 0; // in the sending order
    for (const Hold& hold : m_holds) {
        if (hold.key == key && hold.address == address && hold.sentAs > latest)
            latest = hold.sentAs;
    }
    if (latest == 0)
        return; // its old address, one no sent change holds, or one picked but not sent: no evidence
    m_holds.erase(std::remove_if(m_holds.begin(), m_holds.end(),
                                 [&](const Hold& hold) {
                                     return hold.key == key && hold.sentAs != 0 && hold.sentAs <= latest;
                                 }),
                  m_holds.end());
}

void AddressLedger::reloginEnded(Change change, bool loggedIn) {
    if (!loggedIn) // a login reports where it saw the camera
        logStaysHeld(change, "AddressLedger::reloginEnded");
}

void AddressLedger::gaveUp(Change change) {
    logStaysHeld(change, "AddressLedger::gaveUp");
}

void AddressLedger::searchDone() {
    std::lock_guard<std::mutex> lock(m_lock);
    for (Hold& hold : m_holds) {
        if (hold.sentAs != 0) // a picked address has not been sent to its camera yet
            logStaysHeldLocked(hold, "AddressLedger::searchDone");
    }
}

void AddressLedger::logStaysHeld(Change change, const char* where) {
    std::lock_guard<std::mutex> lock(m_lock);
    for (Hold& hold : m_holds) {
        if (hold.change == change)
            logStaysHeldLocked(hold, where);
    }
}

void AddressLedger::logStaysHeldLocked(Hold& hold, const char* where) {
    if (hold.logged)
        return;
    hold.logged = true;
    Qx_Write_Log(300, where,
                 "camera not seen at the address sent to it, the address stays held, mac:%s,ip:%s",
                 hold.mac.c_str(), hold.address.c_str());
}
