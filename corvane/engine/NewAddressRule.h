// What the two address batches (the IP change and the other-parameter run) share: the range of
// host addresses they hand out, the verdict on each candidate address before it is handed out,
// with its log line.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace newaddress {

// Host addresses handed out to cameras: 1.0.0.0 up to and including 223.255.255.255 (multicast
// and reserved addresses beyond).
constexpr std::uint32_t kFirstHost = 0x01000000u;
constexpr std::uint32_t kLastHost = 0xDFFFFFFFu;

inline bool isHost(std::uint32_t address) {
    return address >= kFirstHost && address <= kLastHost;
}

// A strict dotted quad within the host range; value (may be null) gets it in host order.
bool validStart(const std::string& text, std::uint32_t* value = nullptr);

// A subnet mask an address record may hold: one run of top bits, neither 0.0.0.0 nor
// 255.255.255.255.
bool validMask(std::uint32_t mask);

// The mask a batch judges its candidates under: the text's mask when valid, else 0 (no subnet
// known: no address is an edge and the range runs to the last host).
std::uint32_t usableMask(const std::string& text);

// The gateway a batch passes over: the text's address, or 0 (none) when it is not one.
std::uint32_t gatewayAddress(const std::string& text);

// Whether the address is the network or broadcast address of its subnet under a valid mask (a
// subnet of two addresses has neither); never under any other mask.
bool isEdge(std::uint32_t address, std::uint32_t mask);

// The IP change's stored start record: a host start address, a valid mask and a gateway. Sent as
// is (Set IP Start Address) the start must also be neither its subnet's edge nor the gateway.
bool validStartRecord(const std::string& ip, const std::string& mask, const std::string& gateway,
                      bool sentAsIs);

// A candidate's verdict. A ping gives Free (no answer, also no route to the address), Used (an
// answer, or text that is not an address) or NoVerdict (the ping could not run or judge: not
// taken as free); the rule adds Edge (the subnet's network or broadcast address), Gateway and
// Held (a change in progress sends a camera there, or the device list shows a camera there).
enum class Verdict { Free, Used, Edge, Gateway, Held, NoVerdict };

// The last candidate of a batch counted up from start: the end of the subnet the mask defines
// around start (a valid mask; its broadcast address is an edge), else the last host.
std::uint32_t lastCandidate(std::uint32_t start, std::uint32_t mask);

// Edge, Gateway and Held addresses are passed over unpinged; otherwise the ping decides. A
// gateway of 0 is none.
Verdict judge(std::uint32_t address, std::uint32_t mask, std::uint32_t gateway,
              const std::function<bool(const std::string&)>& held,
              const std::function<Verdict(const std::string&)>& ping);

// Logs why a candidate was passed over (Used, Edge, Gateway, Held); nothing for the other verdicts.
void logPassedOver(const char* where, Verdict verdict, const std::string& candidate);

} // namespace newaddress
