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
      m_address(std::move(other.m_address)), m_sent(other.m_sent) {}

AddressHold& AddressHold::operator=(AddressHold&& other) noexcept {
    if (this != &other) {
        if (!m_sent)
            notSent();
        m_ledger = other.m_ledger;
        m_change = std::exchange(other.m_change, 0);
        m_mac = std::move(other.m_mac);
        m_address = std::move(other.m_address);
        m_sent = other.m_sent;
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

bool AddressHold::send(const char* where) {
    if (m_change == 0 || !m_ledger)
        return false;
    if (!m_ledger->send(m_change)) {
        Qx_Write_Log(300, where,
                     "the new address is no longer held for the camera, nothing sent, mac:%s,ip:%s",
                     m_mac.c_str(), m_address.c_str());
        m_change = 0;
        return false;
    }
    m_sent = true;
    return true;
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
