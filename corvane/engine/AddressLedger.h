// The addresses on their way to a camera: each address that the IP change or the
// other-parameter run has sent to a camera (one hold per change, not per camera), and the
// address of each camera the program has taken off the network (a restart). Both address
// batches ask it before they hand an address out, and again right before they send one.
//
// A hold belongs to its camera: an address held only for a camera may be sent to that camera
// again. A change's hold begins when a batch picks the address and counts in the sending order
// from when its request goes out. It ends only on evidence that its camera will not take the
// address or has taken it: the request was never sent, the camera refused the change (and did
// not apply it later), it was seen (a search answer, a login) at that address or at an address
// sent to it later by either batch, or it was seen at another address by an observation (a
// search) that began after the request could no longer take effect. A picked address not sent
// yet is never ended by a sighting. A restart's hold ends when its camera is seen again, at any
// address, by an observation that began after the restart. A request without a good answer, a
// failed or timed-out relogin, a search that does not see the camera, or a device thread that
// gives up waiting, is no evidence. MACs are matched by their key (MacKey.h).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

class AddressLedger {
public:
    using Change = std::uint64_t; // one address change (or restart) of one camera; 0: none
    using Stamp = std::uint64_t;  // a moment in the ledger's order of events
    // The MAC of a camera other than exceptMac that the device list shows at the address; empty
    // when none.
    using Listed = std::function<std::string(const std::string& address, const std::string& exceptMac)>;

    // Whether the address may be handed out to any camera now: nothing holds it.
    bool mayHandOut(const std::string& address) const;
    // Whether the address may be sent to this camera now: nothing holds it for another camera.
    bool mayHandOut(const std::string& address, const std::string& mac) const;
    // The MAC (as its batch gave it) of a camera other than exceptMac the address is held for;
    // empty when none.
    std::string holderOf(const std::string& address, const std::string& exceptMac = std::string()) const;

    // A batch picks the address for the camera: the check and the hold in one step. The change
    // holding it, or 0 (nothing held) when the address is held for another camera or a text is
    // empty.
    Change pick(const std::string& mac, const std::string& address);
    // Whether the change still holds its address.
    bool holds(Change change) const;
    // The request is about to go out: whether the change still holds its address and no other
    // camera's hold is on it. Only from here on can a sighting end the hold (in sending order).
    bool send(Change change);
    // pick and send in one step, for a request that goes out at once.
    Change sent(const std::string& mac, const std::string& address);
    // The request was never sent (not logged in, a read failed, the batch stopped, the send-time
    // check found another camera there): the hold ends.
    void notSent(Change change);
    // The request went out but no good answer came: the camera may have taken the address. The
    // hold stays, logged once.
    void noAnswer(Change change);
    // The request can no longer take effect (its modification run ended, the wait for its camera
    // ended): from here on a camera seen elsewhere has not taken it.
    void settled(Change change);

    // How an answer that the camera applied the change ended.
    enum class Applied { Held, HeldAgain, TakenMeanwhile };
    // The camera answered that it applied the change. After a refusal that freed its address,
    // the hold is taken again when the address is still free for the camera (HeldAgain); when
    // another camera holds it, or listed shows another camera there, TakenMeanwhile (logged).
    Applied applied(Change change, const Listed& listed = Listed());
    // The camera refused the change: the hold ends. A refusal after the camera applied the change
    // frees nothing, logged once; false then.
    bool refused(Change change);

    // The program takes the camera off the network (a reboot, a recovery, a change that restarts
    // it): its address stays held for it until it is seen again. The restart's hold, 0 for an
    // empty text.
    Change restarting(const std::string& mac, const std::string& address);

    // The stamp at which an observation (a device search) begins.
    Stamp mark();
    // The camera was seen at the address by an observation that began at since (0: now). Ends the
    // holds the class comment lists; a change picked but not sent yet stays.
    void seenAt(const std::string& mac, const std::string& address, Stamp since = 0);
    // The change's relogin ended. Frees nothing; a failed one logs that the address stays held.
    void reloginEnded(Change change, bool loggedIn);
    // The batch stopped waiting for the camera at the address. Frees nothing; logs that the
    // address stays held.
    void gaveUp(Change change);
    // A search has ended: the holds it did not free stay, logged once.
    void searchDone();

private:
    struct Hold {
        Change change = 0;
        std::string key; // the camera's MAC key
        std::string mac; // as the batch gave it, for the log
        std::string address;
        Stamp sentAs = 0;    // place in the sending order; 0: picked, not sent yet
        Stamp settledAt = 0; // 0: the request may still take effect
        bool restart = false;
        bool logged = false; // "stays held" written
        bool noAnswerLogged = false;
    };
    bool takenLocked(const std::string& address, const std::string& key) const;
    const Hold* holderLocked(const std::string& address, const std::string& exceptKey) const;
    Hold* findLocked(Change change);
    void eraseLocked(Change change);
    void logStaysHeld(Change change, const char* where);
    void logStaysHeldLocked(Hold& hold, const char* where);

    mutable std::mutex m_lock; // every member below
    std::vector<Hold> m_holds; // in picking order
    std::uint64_t m_lastId = 0;
    Stamp m_clock = 0;
    std::set<Change> m_applied;         // changes their camera applied
    std::set<Change> m_lateRefusals;    // refusals after an applied change, logged
    std::map<Change, Hold> m_refusedOf; // counted refusals: the hold they ended
};
