#include "NewAddressRule.h"

#include "net/DottedQuad.h"
#include "quillet/Quillet.h"

namespace newaddress {

bool validStart(const std::string& text, std::uint32_t* value) {
    std::uint32_t address = 0;
    if (!dottedquad::parse(text, &address) || !isHost(address))
        return false;
    if (value)
        *value = address;
    return true;
}

bool validMask(std::uint32_t mask) {
    return mask != 0 && mask != 0xFFFFFFFFu && dottedquad::isContiguousMask(mask);
}

std::uint32_t usableMask(const std::string& text) {
    std::uint32_t mask = 0;
    return dottedquad::parse(text, &mask) && validMask(mask) ? mask : 0;
}

std::uint32_t gatewayAddress(const std::string& text) {
    std::uint32_t gateway = 0;
    return dottedquad::parse(text, &gateway) ? gateway : 0;
}

bool isEdge(std::uint32_t address, std::uint32_t mask) {
    return validMask(mask) && dottedquad::isSubnetEdge(address, mask);
}

bool validStartRecord(const std::string& ip, const std::string& mask, const std::string& gateway,
                      bool sentAsIs) {
    std::uint32_t start = 0;
    std::uint32_t maskValue = 0;
    std::uint32_t gatewayValue = 0;
    if (!validStart(ip, &start) || !dottedquad::parse(mask, &maskValue) || !validMask(maskValue) ||
        !dottedquad::parse(gateway, &gatewayValue))
        return false;
    // Counted batches pass over the edges and the gateway; an address sent as is must avoid them.
    return !sentAsIs || (!isEdge(start, maskValue) && start != gatewayValue);
}

std::uint32_t lastCandidate(std::uint32_t start, std::uint32_t mask) {
    if (!validMask(mask))
        return kLastHost;
    const std::uint32_t end = start | ~mask;
    return end < kLastHost ? end : kLastHost;
}

Verdict judge(std::uint32_t address, std::uint32_t mask, std::uint32_t gateway,
              const std::function<bool(const std::string&)>& held,
              const std::function<Verdict(const std::string&)>& ping) {
    if (isEdge(address, mask))
        return Verdict::Edge;
    if (gateway != 0 && address == gateway)
        return Verdict::Gateway;
    const std::string text = dottedquad::format(address);
    // The camera it was sent to may not be there yet: the address is silent but taken.
    if (held && held(text))
        return Verdict::Held;
    const Verdict verdict = ping(text);
    return verdict == Verdict::Free || verdict == Verdict::NoVerdict ? verdict : Verdict::Used;
}

void logPassedOver(const char* where, Verdict verdict, const std::string& candidate) {
    const char* format = nullptr;
    switch (verdict) {
    case Verdict::Used:
        format = "pNewIp is used,pNewIp = %s";
        break;
    case Verdict::Held:
        format = "pNewIp is held by a change in progress,pNewIp = %s";
        break;
    case Verdict::Edge:
        format = "pNewIp is the subnet's network or broadcast address,pNewIp = %s";
        break;
    case Verdict::Gateway:
        format = "pNewIp is the gateway,pNewIp = %s";
        break;
    default:
        return;
    }
    Qx_Write_Log(300, where, format, candidate.c_str());
}

} // namespace newaddress
