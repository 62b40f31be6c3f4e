// The content coding of a reply body, undone as the body's bytes arrive, into a capped buffer.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class HttpBodyDecoder {
public:
    enum Coding { Identity, Gzip, Deflate };

    // The coding of a reply from the codings its Content-Encoding lines name, in order (lower case):
    // "identity" adds nothing; at most one of gzip (x-gzip) and deflate. False for anything else.
    static bool codingOf(const std::vector<std::string>& codings, Coding& coding);

    // Decoded bytes are appended to out, which may grow to cap bytes and no further.
    HttpBodyDecoder(Coding coding, std::string& out, std::size_t cap);
    ~HttpBodyDecoder();
    HttpBodyDecoder(const HttpBodyDecoder&) = delete;
    HttpBodyDecoder& operator=(const HttpBodyDecoder&) = delete;

    // The next bytes of the body as sent; false with error() set.
    bool feed(const char* data, std::size_t size);
    // The body as sent has ended; false when its compressed stream has not.
    bool finish();

    const std::string& error() const { return m_error; }

private:
    struct Stream;

    bool fail(const char* why);
    bool inflateSome(const char* data, std::size_t size);

    Coding m_coding;
    std::string& m_out;
    std::size_t m_cap;
    std::unique_ptr<Stream> m_stream;
    std::string m_start;  // deflate: the first bytes, until they tell a zlib header from raw data
    bool m_ended = false; // the compressed stream has ended
    std::string m_error;
};
