// One change's new address on its way to a camera, used by both address batches (the IP change
// and the other-parameter run): picked from the candidates and held in the ledger, judged again
// and sent, then ended by what the call or the camera tells. The hold counts from the send: a
// sighting of the camera ends only changes already sent. A hold that is never sent ends with the
// object.
#pragma once

#include "AddressLedger.h"

#include "NewAddressRule.h"

#include <cstdint>
#include <functional>
#include <string>

class AddressProbeQueue;

class AddressHold {
public:
    // How the search for a camera's next address ended.
    enum class Pick { Held, UsedUp, NoVerdict, Stopped };
    // Whether a camera in the device list shows the address; the camera's MAC when one does.
    using Listed = std::function<std::string(const std::string& address)>;

    AddressHold() = default;
    // Holds the address for the camera if it may be handed out; empty otherwise.
    AddressHold(AddressLedger& ledger, const std::string& mac, const std::string& address);
    ~AddressHold();
    AddressHold(AddressHold&& other) noexcept;
    AddressHold& operator=(AddressHold&& other) noexcept;
    AddressHold(const AddressHold&) = delete;
    AddressHold& operator=(const AddressHold&) = delete;

    // Takes candidates from the queue until one is free, not shown by the device list and held
    // for the camera (Held, *out set); passed-over candidates are logged under where (a listed
    // one with its camera's MAC). UsedUp: the range has no more; NoVerdict: a ping could not judge
    // *candidate; Stopped: live() said no. wanted: addresses still needed at most.
    static Pick next(AddressLedger& ledger, AddressProbeQueue& candidates, const std::string& mac, int wanted,
                     const char* where, const Listed& listed, const std::function<bool()>& live,
                     AddressHold* out, std::string* candidate);

    // What is asked again right before the request goes out. listed: the device list (another
    // camera shown at the address); ping: asked when the send comes kLateMs or more after the
    // pick (nowMs against the pick's time), unless the camera itself is at the address
    // (ownAddress).
    struct SendCheck {
        AddressLedger::Listed listed;
        std::function<newaddress::Verdict(const std::string&)> ping;
        std::uint64_t nowMs = 0;
        std::string ownAddress;
    };
    // How the send-time judgement ended: sent, or nothing sent because the hold no longer stood,
    // the device list shows another camera there, the address answers a ping, or the ping could
    // not judge it.
    enum class Send { Sent, NotHeld, Listed, Answers, NoVerdict };
    static constexpr std::uint64_t kLateMs = 5000;

    explicit operator bool() const { return m_change != 0; }
    AddressLedger::Change change() const { return m_change; }
    const std::string& address() const { return m_address; }
    bool isSent() const { return m_sent; }

    // Right before the request goes out: whether the hold still stands. When it does not, the
    // log says why and nothing may be sent.
    bool send(const char* where) { return send(where, SendCheck()) == Send::Sent; }
    // The same, judged again by check: unless Sent, the hold ends, the log says why and nothing
    // may be sent; *other (may be null) gets the listed camera's MAC.
    Send send(const char* where, const SendCheck& check, std::string* other = nullptr);
    // When the address was picked (program ms), for the send's lateness.
    void setPickedAt(std::uint64_t ms) { m_pickedMs = ms; }
    // The request was never sent: the hold ends.
    void notSent();
    // Sent without a good answer: the hold stays (logged once) until a refusal or a sighting.
    void noAnswer();
    // The camera refused it: the hold ends, unless the camera applied the change before.
    void refused();
    // The thread that held it ends: a hold never sent ends too.
    void notSentIfUnsent() {
        if (!m_sent)
            notSent();
    }
    // Hands a sent change to whoever receives the camera's later answers; the hold stays.
    AddressLedger::Change release();

private:
    AddressLedger* m_ledger = nullptr;
    AddressLedger::Change m_change = 0;
    std::string m_mac;
    std::string m_address;
    bool m_sent = false;
    std::uint64_t m_pickedMs = 0;
};
