#include "HttpBodyDecoder.h"

#include <zlib.h>

#include <algorithm>

namespace {

const char* const kTooLarge = "reply body too large";
const char* const kInvalid = "invalid compressed body";
const char* const kCut = "compressed body cut short";

constexpr int kGzipWindowBits = 15 + 16;
constexpr int kZlibWindowBits = 15;
constexpr int kRawWindowBits = -15;
// Decoded bytes per inflate call: all the decoder holds besides the capped body.
constexpr std::size_t kOutPiece = 16 * 1024;
constexpr std::size_t kInPiece = 1 << 20;

// A zlib header (RFC 1950): method 8 with a window of at most 32 KB, and the check bits.
bool isZlibHeader(unsigned char cmf, unsigned char flg) {
    return (cmf & 0x0F) == 8 && (cmf >> 4) <= 7 && (cmf * 256u + flg) % 31 == 0;
}

} // namespace

struct HttpBodyDecoder::Stream {
    z_stream z{};
};

bool HttpBodyDecoder::codingOf(const std::vector<std::string>& codings, Coding& coding) {
    coding = Identity;
    for (const std::string& name : codings) {
        if (name == "identity")
            continue;
        if (coding != Identity)
            return false;
        if (name == "gzip" || name == "x-gzip")
            coding = Gzip;
        else if (name == "deflate")
            coding = Deflate;
        else
            return false;
    }
    return true;
}

HttpBodyDecoder::HttpBodyDecoder(Coding coding, std::string& out, std::size_t cap)
    : m_coding(coding), m_out(out), m_cap(cap) {}

HttpBodyDecoder::~HttpBodyDecoder() {
    if (m_stream)
        inflateEnd(&m_stream->z);
}

bool HttpBodyDecoder::fail(const char* why) {
    m_error = why;
    return false;
}

bool HttpBodyDecoder::feed(const char* data, std::size_t size) {
    if (!m_error.empty())
        return false;
    if (size == 0)
        return true;
    if (m_coding == Identity) {
        if (size > m_cap - m_out.size())
            return fail(kTooLarge);
        m_out.append(data, size);
        return true;
    }
    if (!m_stream) {
        // "deflate" is meant zlib-wrapped, but many servers send raw deflate data: the first two
        // bytes tell them apart.
        int windowBits = kGzipWindowBits;
        std::size_t taken = 0;
        if (m_coding == Deflate) {
            taken = std::min<std::size_t>(size, 2 - m_start.size());
            m_start.append(data, taken);
            if (m_start.size() < 2)
                return true;
            const auto cmf = static_cast<unsigned char>(m_start[0]);
            const auto flg = static_cast<unsigned char>(m_start[1]);
            windowBits = isZlibHeader(cmf, flg) ? kZlibWindowBits : kRawWindowBits;
        }
        auto stream = std::make_unique<Stream>();
        if (inflateInit2(&stream->z, windowBits) != Z_OK)
            return fail("zlib could not start");
        m_stream = std::move(stream);
        if (!m_start.empty() && !inflateSome(m_start.data(), m_start.size()))
            return false;
        data += taken;
        size -= taken;
    }
    while (size > 0) {
        const std::size_t n = std::min(size, kInPiece);
        if (!inflateSome(data, n))
            return false;
        data += n;
        size -= n;
    }
    return true;
}

bool HttpBodyDecoder::inflateSome(const char* data, std::size_t size) {
    z_stream& z = m_stream->z;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    z.avail_in = static_cast<uInt>(size);
    unsigned char piece[kOutPiece];
    for (;;) {
        if (m_ended) {
            if (z.avail_in == 0)
                return true;
            // gzip allows further members; deflate data ends with its stream.
            if (m_coding != Gzip || inflateReset(&z) != Z_OK)
                return fail(kInvalid);
            m_ended = false;
        }
        z.next_out = piece;
        z.avail_out = static_cast<uInt>(sizeof piece);
        const int r = inflate(&z, Z_NO_FLUSH);
        const std::size_t produced = sizeof piece - z.avail_out;
        if (produced > m_cap - m_out.size())
            return fail(kTooLarge);
        m_out.append(reinterpret_cast<const char*>(piece), produced);
        if (r == Z_STREAM_END) {
            m_ended = true;
            continue;
        }
        // Z_BUF_ERROR with input left and room for output would be no progress at all.
        if ((r != Z_OK && r != Z_BUF_ERROR) || (r == Z_BUF_ERROR && z.avail_in > 0 && produced == 0))
            return fail(kInvalid);
        // All input taken and nothing more held back: the output piece was not filled.
        if (z.avail_in == 0 && z.avail_out != 0)
            return true;
    }
}

bool HttpBodyDecoder::finish() {
    if (!m_error.empty())
        return false;
    if (m_coding == Identity)
        return true;
    if (!m_stream)
        return m_start.empty() ? true : fail(kCut); // an empty body has nothing to decode
    if (!m_ended) {
        // Output inflate still holds.
        if (!inflateSome(nullptr, 0))
            return false;
        if (!m_ended)
            return fail(kCut);
    }
    return true;
}
