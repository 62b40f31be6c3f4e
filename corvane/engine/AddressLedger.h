// The addresses on their way to a camera: each address that the IP change or the
// other-parameter run has sent to a camera (one hold per change, not per camera). Both address
// batches ask it before they hand an address out.
//
// A hold begins when a batch picks the address and counts in the sending order from when its
// request goes out. It ends only on evidence that its camera will not take the address or has
// taken it: the request was never sent, the camera refused the change (not after it applied it),
// or it was seen (a search answer, a login) at that address or at an address sent to it later by
// either batch. A picked address not sent yet is never ended by a sighting. A request without a
// good answer, a failed or timed-out relogin, or a device thread that gives up waiting, is no
// evidence: an address whose camera never shows up stays held. MACs are matched by their key
// (MacKey.h).
#pragma once

#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <vector>

class AddressLedger {
public:
    using Change = std::uint64_t; // one address change of one camera; 0: none

    // Whether the address may be handed out now: no change holds it.
    bool mayHandOut(const std::string& address) const;

    // A batch picks the address for the camera: the check and the hold in one step. The change
    // holding it, or 0 (nothing held) when the address may not be handed out or a text is empty.
    Change pick(const std::string& mac, const std::string& address);
    // The request is about to go out: whether the change still holds its address. Only from here
    // on can a sighting end the hold (in sending order).
    bool send(Change change);
    // pick and send in one step, for a request that goes out at once.
    Change sent(const std::string& mac, const std::string& address);
    // The request was never sent (not logged in, a read failed, the batch stopped): the hold ends.
    void notSent(Change change);
    // The request went out but no good answer came: the camera may have taken the address. The
    // hold stays, logged once.
    void noAnswer(Change change);
    // The camera answered that it applied the change.
    void applied(Change change);
    // The camera refused the change: the hold ends. A refusal after the camera applied the change
    // frees nothing, logged once; false then.
    bool refused(Change change);
    // The camera was seen at the address: the holds of its changes sent up to the latest sent
    // one that sent it this address end. An address no sent change of it holds frees nothing;
    // a change picked but not sent yet stays.
    void seenAt(const std::string& mac, const std::string& address);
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
        std::uint64_t sentAs = 0; // place in the sending order; 0: picked, not sent yet
        bool logged = false;      // "stays held" written
        bool noAnswerLogged = false;
    };
    bool takenLocked(const std::string& address) const;
    Hold* findLocked(Change change);
    void logStaysHeld(Change change, const char* where);
    void logStaysHeldLocked(Hold& hold, const char* where);

    mutable std::mutex m_lock; // every member below
    std::vector<Hold> m_holds; // in picking order
    std::uint64_t m_lastId = 0;
    std::uint64_t m_lastSent = 0;
    std::set<Change> m_applied;      // changes their camera applied
    std::set<Change> m_lateRefusals; // refusals after an applied change, logged
};
