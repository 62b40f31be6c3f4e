#include "AddressLedger.h"

#include "MacKey.h"
#include "quillet/Quillet.h"

#include <algorithm>

bool AddressLedger::mayHandOut(const std::string& address) const {
    std::lock_guard<std::mutex> lock(m_lock);
    return holderLocked(address, std::string()) == nullptr;
}

bool AddressLedger::mayHandOut(const std::string& address, const std::string& mac) const {
    const std::string key = mackey::key(mac);
    std::lock_guard<std::mutex> lock(m_lock);
    return !takenLocked(address, key);
}

std::string AddressLedger::holderOf(const std::string& address, const std::string& exceptMac) const {
    const std::string except = exceptMac.empty() ? std::string() : mackey::key(exceptMac);
    std::lock_guard<std::mutex> lock(m_lock);
    const Hold* hold = holderLocked(address, except);
    return hold ? hold->mac : std::string();
}

// Held for a camera other than the one of key (every camera when key is empty).
bool AddressLedger::takenLocked(const std::string& address, const std::string& key) const {
    return holderLocked(address, key) != nullptr;
}

const AddressLedger::Hold* AddressLedger::holderLocked(const std::string& address,
                                                       const std::string& exceptKey) const {
    for (const Hold& hold : m_holds) {
        if (hold.address == address && (exceptKey.empty() || hold.key != exceptKey))
            return &hold;
    }
    return nullptr;
}

AddressLedger::Change AddressLedger::pick(const std::string& mac, const std::string& address) {
    const std::string key = mackey::key(mac);
    if (key.empty() || address.empty())
        return 0;
    std::lock_guard<std::mutex> lock(m_lock);
    if (takenLocked(address, key))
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

void AddressLedger::eraseLocked(Change change) {
    m_holds.erase(std::remove_if(m_holds.begin(), m_holds.end(),
                                 [change](const Hold& hold) { return hold.change == change; }),
                  m_holds.end());
}

bool AddressLedger::holds(Change change) const {
    std::lock_guard<std::mutex> lock(m_lock);
    return change != 0 && std::any_of(m_holds.begin(), m_holds.end(),
                                      [change](const Hold& hold) { return hold.change == change; });
}

bool AddressLedger::send(Change change) {
    std::lock_guard<std::mutex> lock(m_lock);
    Hold* hold = change != 0 ? findLocked(change) : nullptr;
    if (!hold || takenLocked(hold->address, hold->key)) // a restart of another camera since the pick
        return false;
    if (hold->sentAs == 0)
        hold->sentAs = ++m_clock;
    return true;
}

AddressLedger::Change AddressLedger::sent(const std::string& mac, const std::string& address) {
    const Change change = pick(mac, address);
    send(change);
    return change;
}

void AddressLedger::notSent(Change change) {
    std::lock_guard<std::mutex> lock(m_lock);
    eraseLocked(change);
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

void AddressLedger::settled(Change change) {
    std::lock_guard<std::mutex> lock(m_lock);
    Hold* hold = findLocked(change);
    if (hold && hold->sentAs != 0 && hold->settledAt == 0)
        hold->settledAt = ++m_clock;
}

AddressLedger::Applied AddressLedger::applied(Change change, const Listed& listed) {
    if (change == 0)
        return Applied::Held;
    Hold again;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_applied.insert(change);
        const auto it = m_refusedOf.find(change);
        if (it == m_refusedOf.end())
            return Applied::Held;
        again = it->second;
        m_refusedOf.erase(it);
    }
    // Asked outside the lock: the device list has its own.
    const std::string shownBy = listed ? listed(again.address, again.mac) : std::string();
    std::lock_guard<std::mutex> lock(m_lock);
    const Hold* other = holderLocked(again.address, again.key);
    if (other || !shownBy.empty()) {
        Qx_Write_Log(300, "AddressLedger::applied",
                     "change applied after its refusal, but the address is now camera %s's, mac:%s,ip:%s",
                     other ? other->mac.c_str() : shownBy.c_str(), again.mac.c_str(), again.address.c_str());
        return Applied::TakenMeanwhile;
    }
    // Held again as sent now: a sighting from here on ends it.
    again.sentAs = ++m_clock;
    again.settledAt = 0;
    m_holds.push_back(again);
    return Applied::HeldAgain;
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
    if (const Hold* hold = findLocked(change)) {
        if (hold->sentAs != 0)
            m_refusedOf[change] = *hold; // a success may still follow
    }
    eraseLocked(change);
    return true;
}

AddressLedger::Change AddressLedger::restarting(const std::string& mac, const std::string& address) {
    const std::string key = mackey::key(mac);
    if (key.empty() || address.empty())
        return 0;
    std::lock_guard<std::mutex> lock(m_lock);
    Hold hold;
    hold.change = ++m_lastId;
    hold.key = key;
    hold.mac = mac;
    hold.address = address;
    hold.restart = true;
    hold.sentAs = ++m_clock;
    m_holds.push_back(std::move(hold));
    return m_lastId;
}

AddressLedger::Stamp AddressLedger::mark() {
    std::lock_guard<std::mutex> lock(m_lock);
    return ++m_clock;
}

void AddressLedger::seenAt(const std::string& mac, const std::string& address, Stamp since) {
    const std::string key = mackey::key(mac);
    if (key.empty() || address.empty())
        return;
    std::lock_guard<std::mutex> lock(m_lock);
    const Stamp now = ++m_clock;
    const Stamp began = since != 0 && since < now ? since : now;
    Stamp latest = 0; // in the sending order: the latest sent change of the camera to this address
    for (const Hold& hold : m_holds) {
        if (!hold.restart && hold.key == key && hold.address == address && hold.sentAs > latest)
            latest = hold.sentAs;
    }
    m_holds.erase(std::remove_if(m_holds.begin(), m_holds.end(),
                                 [&](const Hold& hold) {
                                     if (hold.key != key || hold.sentAs == 0)
                                         return false; // another camera's, or picked but not sent
                                     if (hold.restart) // back on the network, wherever
                                         return began > hold.sentAs;
                                     if (hold.sentAs <= latest) // there, or at a later address
                                         return true;
                                     // Elsewhere, after its request could no longer take effect.
                                     return hold.settledAt != 0 && began > hold.settledAt &&
                                            hold.address != address;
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
    if (hold.restart) {
        Qx_Write_Log(300, where,
                     "camera restarted by the program not seen again, its address stays held, mac:%s,ip:%s",
                     hold.mac.c_str(), hold.address.c_str());
        return;
    }
    Qx_Write_Log(300, where,
                 "camera not seen at the address sent to it, the address stays held, mac:%s,ip:%s",
                 hold.mac.c_str(), hold.address.c_str());
}
