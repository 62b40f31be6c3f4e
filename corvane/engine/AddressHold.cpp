#include "AddressHold.h"

#include "AddressProbeQueue.h"
#include "NewAddressRule.h"
#include "net/DottedQuad.h"
#include "quillet/Quillet.h"

#include <utility>

AddressHold::AddressHold(AddressLedger& ledger, const std::string& mac, const std::string& address)
    : m_ledger(&ledger), m_change(ledger.pick(mac, address)), m_mac(mac), m_address(address) {}

AddressHold::~AddressHold() {
    if (!m_sent)
        notSent();
}

AddressHold::AddressHold(AddressHold&& other) noexcept
    : m_ledger(other.m_ledger), m_change(std::exchange(other.m_change, 0)), m_mac(std::move(other.m_mac)),
      m_address(std::move(other.m_address)), m_sent(other.m_sent), m_pickedMs(other.m_pickedMs) {}

AddressHold& AddressHold::operator=(AddressHold&& other) noexcept {
    if (this != &other) {
        if (!m_sent)
            notSent();
        m_ledger = other.m_ledger;
        m_change = std::exchange(other.m_change, 0);
        m_mac = std::move(other.m_mac);
        m_address = std::move(other.m_address);
        m_sent = other.m_sent;
        m_pickedMs = other.m_pickedMs;
    }
    return *this;
}

AddressHold::Pick AddressHold::next(AddressLedger& ledger, AddressProbeQueue& candidates,
                                    const std::string& mac, int wanted, const char* where,
                                    const Listed& listed, const std::function<bool()>& live, AddressHold* out,
                                    std::string* candidate) {
    using newaddress::Verdict;
    while (live()) {
        std::uint32_t value = 0;
        Verdict verdict = Verdict::NoVerdict;
        if (!candidates.next(wanted, &value, &verdict))
            return Pick::UsedUp;
        *candidate = dottedquad::format(value);
        if (verdict == Verdict::NoVerdict)
            return Pick::NoVerdict;
        // Judged free or held; a camera the device list shows there is named in the log.
        if (verdict == Verdict::Free || verdict == Verdict::Held) {
            // A hold explains it first; else a camera the device list shows there.
            const std::string shownBy =
                listed && ledger.mayHandOut(*candidate) ? listed(*candidate) : std::string();
            if (!shownBy.empty()) {
                Qx_Write_Log(300, where, "pNewIp is the listed address of camera %s,pNewIp = %s",
                             shownBy.c_str(), candidate->c_str());
                continue;
            }
        }
        if (verdict == Verdict::Free) {
            AddressHold hold(ledger, mac, *candidate);
            if (hold) {
                *out = std::move(hold);
                return Pick::Held;
            }
            verdict = Verdict::Held;
        }
        newaddress::logPassedOver(where, verdict, *candidate);
    }
    return Pick::Stopped;
}

AddressHold::Send AddressHold::send(const char* where, const SendCheck& check, std::string* other) {
    if (m_change == 0 || !m_ledger)
        return Send::NotHeld;
    Send verdict = Send::Sent;
    std::string shownBy;
    if (!m_ledger->holds(m_change) || !m_ledger->mayHandOut(m_address, m_mac)) {
        verdict = Send::NotHeld;
    } else if (check.listed && !(shownBy = check.listed(m_address, m_mac)).empty()) {
        verdict = Send::Listed;
    } else if (check.ping && check.nowMs >= m_pickedMs + kLateMs && check.ownAddress != m_address) {
        const newaddress::Verdict ping = check.ping(m_address);
        if (ping == newaddress::Verdict::Used)
            verdict = Send::Answers;
        else if (ping == newaddress::Verdict::NoVerdict)
            verdict = Send::NoVerdict;
    }
    if (verdict == Send::Sent && !m_ledger->send(m_change))
        verdict = Send::NotHeld;
    switch (verdict) {
    case Send::Sent:
        m_sent = true;
        return verdict;
    case Send::NotHeld:
        Qx_Write_Log(300, where,
                     "the new address is no longer held for the camera, nothing sent, mac:%s,ip:%s",
                     m_mac.c_str(), m_address.c_str());
        break;
    case Send::Listed:
        Qx_Write_Log(300, where,
                     "the new address is the listed address of camera %s, nothing sent, mac:%s,ip:%s",
                     shownBy.c_str(), m_mac.c_str(), m_address.c_str());
        if (other)
            *other = shownBy;
        break;
    case Send::Answers:
        Qx_Write_Log(300, where, "the new address answers a ping, nothing sent, mac:%s,ip:%s", m_mac.c_str(),
                     m_address.c_str());
        break;
    case Send::NoVerdict:
        Qx_Write_Log(300, where, "the new address could not be pinged, nothing sent, mac:%s,ip:%s",
                     m_mac.c_str(), m_address.c_str());
        break;
    }
    notSent();
    return verdict;
}

void AddressHold::notSent() {
    if (m_ledger && m_change != 0)
        m_ledger->notSent(m_change);
    m_change = 0;
    m_sent = false;
}

void AddressHold::noAnswer() {
    if (m_ledger && m_change != 0)
        m_ledger->noAnswer(m_change);
}

void AddressHold::refused() {
    if (m_ledger && m_change != 0)
        m_ledger->refused(m_change);
}

AddressLedger::Change AddressHold::release() {
    return m_sent ? std::exchange(m_change, 0) : 0;
}
