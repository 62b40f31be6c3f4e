#include "CHttpRequest.h"
#include "TlsTestServer.h"

#include <gtest/gtest.h>

#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <vector>

#include <zlib.h>

using testsupport::ScriptedReply;
using testsupport::TlsTestServer;

namespace {

const char kOkBody[] = "{\"code\":0}";

HttpOptions trusting(const TlsTestServer& server) {
    HttpOptions o;
    o.caFile = server.caFile();
    o.receiveTimeoutMs = 3000;
    return o;
}

struct Posted {
    bool ok = false;
    std::string request, head, body, error;
};

Posted post(const HttpOptions& options, const std::string& url, const std::string& body = "{}",
            const std::string& extra = std::string()) {
    CHttpRequest http(options);
    Posted p;
    p.ok = http.post(url, body, extra, p.request, p.head, p.body);
    p.error = http.lastError();
    return p;
}

int freePort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}

constexpr int kGzipBits = 15 + 16;
constexpr int kZlibBits = 15;
constexpr int kRawBits = -15;

// data, repeated times over, compressed with zlib: gzip, zlib-wrapped or raw deflate by windowBits.
std::string compressed(const std::string& data, int windowBits, int times = 1) {
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, windowBits, 9, Z_DEFAULT_STRATEGY);
    std::string out;
    unsigned char piece[1 << 16];
    for (int i = 0; i < times; ++i) {
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
        z.avail_in = static_cast<uInt>(data.size());
        do {
            z.next_out = piece;
            z.avail_out = sizeof piece;
            deflate(&z, i + 1 == times ? Z_FINISH : Z_NO_FLUSH);
            out.append(reinterpret_cast<char*>(piece), sizeof piece - z.avail_out);
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    return out;
}

// data in chunked transfer coding, in chunks of n bytes.
std::string chunks(const std::string& data, std::size_t n) {
    std::string out;
    for (std::size_t pos = 0; pos < data.size(); pos += n) {
        char size[32];
        std::snprintf(size, sizeof size, "%zx\r\n", std::min(n, data.size() - pos));
        out += size + data.substr(pos, n) + "\r\n";
    }
    return out + "0\r\n\r\n";
}

// text with every byte outside printable ASCII as \xNN, for failure messages.
std::string printable(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        char hex[5];
        std::snprintf(hex, sizeof hex, "\\x%02x", c);
        out += c >= 0x20 && c < 0x7F ? std::string(1, static_cast<char>(c)) : std::string(hex);
    }
    return out;
}

// A line of /proc/self/status in KB ("VmRSS", "VmHWM"); -1 when missing.
long residentKb(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.compare(0, key.size() + 1, key + ":") == 0)
            return std::stol(line.substr(key.size() + 1));
    return -1;
}

// From now on VmHWM counts from the present resident size.
void resetPeakResident() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

} // namespace

TEST(HttpRequestUrl, SplitsSchemeHostPortAndPath) {
    CHttpRequest::UrlParts p;
    ASSERT_TRUE(CHttpRequest::splitUrl(true, "https://service.example.com/api/x", p));
    EXPECT_EQ("HTTPS", p.scheme);
    EXPECT_EQ("SERVICE.EXAMPLE.COM", p.host);
    EXPECT_EQ(443, p.port);
    EXPECT_EQ("/api/x", p.path);

    ASSERT_TRUE(CHttpRequest::splitUrl(false, "http://Host:8080/Mixed/Case?q=A", p));
    EXPECT_EQ("HOST", p.host);
    EXPECT_EQ(8080, p.port);
    EXPECT_EQ("/Mixed/Case?q=A", p.path);

    ASSERT_TRUE(CHttpRequest::splitUrl(false, "http://host", p));
    EXPECT_EQ(80, p.port);
    EXPECT_EQ("", p.path);

    // Without a scheme the text before the port's colon is taken as the scheme.
    ASSERT_TRUE(CHttpRequest::splitUrl(true, "host:8443/x", p));
    EXPECT_EQ("HOST", p.scheme);
    EXPECT_EQ("8443", p.host);
    EXPECT_EQ(443, p.port);

    EXPECT_FALSE(CHttpRequest::splitUrl(true, "https://host:99999/", p));
    EXPECT_FALSE(CHttpRequest::splitUrl(true, "https://host:/", p));
    EXPECT_FALSE(CHttpRequest::splitUrl(true, "https:///path", p));
}

TEST(HttpRequestUrl, SendTimeoutBySubstring) {
    EXPECT_EQ(60000, CHttpRequest::sendTimeoutForUrl("http://a/cgi.htm?sdformat=1"));
    EXPECT_EQ(20000, CHttpRequest::sendTimeoutForUrl("http://a/cgi.htm?sdinfo"));
    EXPECT_EQ(20000, CHttpRequest::sendTimeoutForUrl("http://a/x?timefrequency=-1"));
    EXPECT_EQ(1000, CHttpRequest::sendTimeoutForUrl("https://a/api/account/login-with-data"));
}

TEST(HttpRequestText, ExactBytes) {
    const std::string body = "{\"a\":1}";
    EXPECT_EQ("POST /api/x HTTP/1.1\r\n"
              "Accept: */*\r\n"
              "Accept-Language: en-us\r\n"
              "Accept-Encoding: gzip, default\r\n"
              "User-Agent: http client\r\n"
              "Authorization: Basic\r\n"
              "Connection: close Cookie: PexorID=abc\r\n"
              "Content-Length: 7\r\n"
              "Host: HOST\r\n"
              "Content-Type: application/x-www-form-urlencoded\r\n"
              "Cookie: PexorID=abc\r\n"
              "\r\n"
              "{\"a\":1}",
              CHttpRequest::buildRequestText(true, true, body.c_str(), body.size(), "/api/x", "HOST",
                                             "Cookie: PexorID=abc"));
    // TLS with an empty extra line keeps the blank behind "close".
    EXPECT_EQ("POST / HTTP/1.1\r\nAccept: */*\r\nAccept-Language: en-us\r\nAccept-Encoding: gzip, default\r\n"
              "User-Agent: http client\r\nAuthorization: Basic\r\nConnection: close \r\nHost: H\r\n"
              "Content-Type: application/x-www-form-urlencoded\r\n\r\n",
              CHttpRequest::buildRequestText(true, true, "", 0, "", "H", ""));
    EXPECT_EQ("GET /p HTTP/1.1\r\nAccept: */*\r\nAccept-Language: en-us\r\nAccept-Encoding: gzip, default\r\n"
              "User-Agent: http client\r\nAuthorization: Basic X\r\nHost: H\r\n\r\n",
              CHttpRequest::buildRequestText(false, false, nullptr, 0, "/p", "H", "X"));
}

TEST(HttpRequestTls, VerifiedPostSendsAndReadsExactBytes) {
    TlsTestServer server;
    server.enqueue(ScriptedReply::http(200, "OK", kOkBody));
    Posted p = post(trusting(server), server.baseUrl() + "api/x", "{\"k\":\"v\"}", "Cookie: PexorID=1");
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(kOkBody, p.body);
    EXPECT_EQ(0u, p.head.find("HTTP/1.1 200 OK\r\n"));
    EXPECT_EQ(p.head.size() - 4, p.head.find("\r\n\r\n"));
    ASSERT_TRUE(server.waitForExchanges(1, 2000));
    auto ex = server.exchanges();
    EXPECT_TRUE(ex[0].handshakeOk);
    EXPECT_EQ(p.request, ex[0].request);
    EXPECT_EQ("", ex[0].serverName); // no SNI for an address
    EXPECT_NE(std::string::npos, p.request.find("\r\nHost: 127.0.0.1\r\n"));
}

TEST(HttpRequestTls, HostNameIsSentAsServerNameAndChecked) {
    TlsTestServer server;
    server.enqueue(ScriptedReply::http(200, "OK", kOkBody));
    Posted p = post(trusting(server), server.baseUrl("localhost") + "api/x");
    ASSERT_TRUE(p.ok) << p.error;
    ASSERT_TRUE(server.waitForExchanges(1, 2000));
    EXPECT_EQ("localhost", server.exchanges()[0].serverName);
    EXPECT_NE(std::string::npos, p.request.find("\r\nHost: LOCALHOST\r\n"));
}

TEST(HttpRequestTls, UntrustedOrMismatchedCertificateIsRefused) {
    {
        TlsTestServer server; // its CA is not given to the client
        Posted p = post(HttpOptions(), server.baseUrl() + "api/x");
        EXPECT_FALSE(p.ok);
        EXPECT_NE(std::string::npos, p.error.find("certificate")) << p.error;
        ASSERT_TRUE(server.waitForExchanges(1, 2000));
        EXPECT_FALSE(server.exchanges()[0].handshakeOk);
        EXPECT_EQ("", server.exchanges()[0].request);
    }
    {
        TlsTestServer::Options o;
        o.dnsNames = {"other.test"};
        o.ipAddresses = {};
        TlsTestServer server(o);
        Posted p = post(trusting(server), server.baseUrl() + "api/x");
        EXPECT_FALSE(p.ok);
        EXPECT_NE(std::string::npos, p.error.find("certificate")) << p.error;
    }
    {
        HttpOptions o;
        o.caFile = "/nonexistent/ca.pem";
        TlsTestServer server;
        EXPECT_FALSE(post(o, server.baseUrl() + "api/x").ok);
    }
}

TEST(HttpRequestTls, ProtocolsOlderThanTls12AreRefused) {
    TlsTestServer::Options o;
    o.maxTlsVersion = TLS1_1_VERSION;
    TlsTestServer server(o);
    server.enqueue(ScriptedReply::http(200, "OK", kOkBody));
    Posted p = post(trusting(server), server.baseUrl() + "api/x");
    EXPECT_FALSE(p.ok);
    ASSERT_TRUE(server.waitForExchanges(1, 2000));
    EXPECT_FALSE(server.exchanges()[0].handshakeOk);
}

// A server that says nothing, or stops amid the body, is left at the receive time-out.
TEST(HttpRequestFailures, SilentOrStalledServerTimesOut) {
    const ScriptedReply replies[] = {
        ScriptedReply::silent(5000),
        ScriptedReply().send("HTTP/1.1 200 OK\r\nContent-Length: 20\r\n\r\n{\"code\"").pause(4000)};
    for (const ScriptedReply& reply : replies) {
        TlsTestServer server;
        server.enqueue(reply);
        HttpOptions o = trusting(server);
        o.receiveTimeoutMs = 300;
        const auto start = std::chrono::steady_clock::now();
        Posted p = post(o, server.baseUrl() + "api/x");
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
                .count();
        EXPECT_FALSE(p.ok);
        EXPECT_EQ("receive time-out", p.error);
        EXPECT_LT(ms, 2500);
        EXPECT_GE(ms, 250);
    }
}

TEST(HttpRequestFailures, RefusedConnectFails) {
    HttpOptions o;
    auto start = std::chrono::steady_clock::now();
    Posted p = post(o, "https://127.0.0.1:" + std::to_string(freePort()) + "/api/x");
    EXPECT_FALSE(p.ok);
    EXPECT_NE(std::string::npos, p.error.find("connect failed")) << p.error;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST(HttpRequestFailures, PeerResetDuringLargeWriteFailsWithoutSigpipe) {
    for (bool tls : {true, false}) {
        TlsTestServer::Options so;
        so.tls = tls;
        TlsTestServer server(so);
        server.enqueue(ScriptedReply().readRequest(false).shutdownWrite().pause(300).abort());
        HttpOptions o = trusting(server);
        o.sendTimeoutMs = 3000;
        CHttpRequest http(o);
        HttpReply reply;
        const std::string big(32 * 1024 * 1024, 'x');
        // A SIGPIPE would end the test process here.
        EXPECT_EQ(1,
                  http.sendRequest(true, tls, server.baseUrl() + "api/x", big.data(), big.size(), reply, ""));
        EXPECT_TRUE(reply.request.empty());
    }
}

TEST(HttpRequestReply, ChunkedBodyIsDecoded) {
    TlsTestServer server;
    const std::string body = "{\"code\":0,\"data\":{\"verify\":\"" + std::string(300, 'z') + "\"}}";
    server.enqueue(ScriptedReply::chunked(body, 7));
    Posted p = post(trusting(server), server.baseUrl() + "api/x");
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(body, p.body);
}

TEST(HttpRequestReply, ContentLengthEndsTheBodyWithoutWaitingForClose) {
    TlsTestServer server;
    server.enqueue(
        ScriptedReply().send("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhelloEXTRA").pause(3000));
    auto start = std::chrono::steady_clock::now();
    Posted p = post(trusting(server), server.baseUrl() + "api/x");
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ("hello", p.body);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2000));
}

TEST(HttpRequestReply, HeadFormsAndTruncation) {
    TlsTestServer server;
    // Lines ended by line feeds alone.
    server.enqueue(ScriptedReply().send("HTTP/1.1 200 OK\nX: y\n\nbody-until-close"));
    // No empty line: head only up to the close.
    server.enqueue(ScriptedReply().send("HTTP/1.1 200 OK\r\nX: y\r\n"));
    // Body shorter than announced.
    server.enqueue(ScriptedReply().send("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nshort"));
    // Conflicting lengths.
    server.enqueue(
        ScriptedReply().send("HTTP/1.1 200 OK\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nab"));
    // Broken chunk size.
    server.enqueue(ScriptedReply().send("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n"));
    // Nothing at all.
    server.enqueue(ScriptedReply());
    HttpOptions o = trusting(server);

    Posted p = post(o, server.baseUrl() + "a");
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ("HTTP/1.1 200 OK\nX: y\n\n", p.head);
    EXPECT_EQ("body-until-close", p.body);

    p = post(o, server.baseUrl() + "a");
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ("HTTP/1.1 200 OK\r\nX: y\r\n", p.head);
    EXPECT_EQ("", p.body);

    EXPECT_FALSE(post(o, server.baseUrl() + "a").ok);
    EXPECT_FALSE(post(o, server.baseUrl() + "a").ok);
    EXPECT_FALSE(post(o, server.baseUrl() + "a").ok);
    EXPECT_FALSE(post(o, server.baseUrl() + "a").ok);
}

TEST(HttpRequestReply, HeadAndBodyAreCapped) {
    TlsTestServer server;
    server.enqueue(ScriptedReply().send("HTTP/1.1 200 OK\r\nX: " + std::string(100000, 'h') + "\r\n\r\n"));
    server.enqueue(ScriptedReply::http(200, "OK", std::string(5000, 'b')));
    server.enqueue(ScriptedReply().send("HTTP/1.1 200 OK\r\n\r\n" + std::string(5000, 'b')));
    server.enqueue(ScriptedReply::chunked(std::string(5000, 'b'), 1000));
    HttpOptions o = trusting(server);
    o.maxBodyBytes = 4096;
    Posted p = post(o, server.baseUrl() + "a");
    EXPECT_FALSE(p.ok);
    EXPECT_EQ("reply head too large", p.error);
    for (int i = 0; i < 3; ++i) {
        p = post(o, server.baseUrl() + "a");
        EXPECT_FALSE(p.ok);
        EXPECT_EQ("reply body too large", p.error);
    }
}

TEST(HttpRequestReply, LongUrlAndPlainHttp) {
    TlsTestServer::Options so;
    so.tls = false;
    TlsTestServer server(so);
    server.enqueue(ScriptedReply::http(200, "OK", kOkBody));
    const std::string path = "api/" + std::string(20000, 'p');
    CHttpRequest http;
    HttpReply reply;
    ASSERT_EQ(0, http.sendRequest(true, false, server.baseUrl() + path, "", 0, reply, "Cookie: x"));
    EXPECT_EQ(200, reply.status);
    EXPECT_EQ(kOkBody, reply.body);
    ASSERT_TRUE(server.waitForExchanges(1, 2000));
    EXPECT_EQ(reply.request, server.exchanges()[0].request);
    EXPECT_EQ(0u, reply.request.find("POST /" + path + " HTTP/1.1\r\n"));
}

TEST(HttpRequestReply, StatusLineParsing) {
    EXPECT_EQ(200, CHttpRequest::parseStatus("HTTP/1.1 200 OK\r\n"));
    EXPECT_EQ(404, CHttpRequest::parseStatus("HTTP/1.0 404\r\n"));
    EXPECT_EQ(0, CHttpRequest::parseStatus("HTTP/1.1 2000 OK\r\n"));
    EXPECT_EQ(0, CHttpRequest::parseStatus("XTTP/1.1 200 OK\r\n"));
    EXPECT_EQ(500, CHttpRequest::parseStatus("HTTP/1.1 500 Not 200 OK\r\n"));
    EXPECT_EQ(0, CHttpRequest::parseStatus(""));
}

TEST(HttpRequestUrl, BlanksAndControlBytesInThePathAreRefusedUnsent) {
    TlsTestServer server;
    server.enqueue(ScriptedReply::http(200, "OK", kOkBody));
    const char* const paths[] = {"api/x\r\nX-Injected: 1",
                                 "api/x\nHost: other",
                                 "api/x y",
                                 "api/x\ty",
                                 "api/\x01",
                                 "api/\x7f",
                                 "api/\xc3\xa4"};
    for (const char* path : paths) {
        CHttpRequest::UrlParts parts;
        EXPECT_FALSE(CHttpRequest::splitUrl(true, server.baseUrl() + path, parts)) << path;
        Posted p = post(trusting(server), server.baseUrl() + path);
        EXPECT_FALSE(p.ok) << path;
        EXPECT_EQ("invalid URL", p.error);
    }
    // Nothing reached the server before this request.
    ASSERT_TRUE(post(trusting(server), server.baseUrl() + "api/x?a=%20b").ok);
    ASSERT_TRUE(server.waitForExchanges(1, 5000));
    EXPECT_EQ(0u, server.exchanges()[0].request.find("POST /api/x?a=%20b HTTP/1.1\r\n"));
}

TEST(HttpRequestTls, NamedHostMatchesOnlyADnsNameOfTheCertificate) {
    struct Case {
        const char* what;
        std::vector<std::string> dnsNames, ipAddresses;
        std::string commonName;
        bool accepted;
    };
    const Case cases[] = {
        {"DNS name", {"localhost"}, {}, "", true},
        {"another DNS name", {"other.test"}, {"127.0.0.1"}, "other.test", false},
        {"common name only", {}, {}, "localhost", false},
        {"common name and an address", {}, {"127.0.0.1"}, "localhost", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TlsTestServer::Options o;
        o.dnsNames = c.dnsNames;
        o.ipAddresses = c.ipAddresses;
        o.commonName = c.commonName;
        TlsTestServer server(o);
        server.enqueue(ScriptedReply::http(200, "OK", kOkBody));
        Posted p = post(trusting(server), server.baseUrl("localhost") + "api/x");
        EXPECT_EQ(c.accepted, p.ok) << p.error;
        if (!c.accepted) {
            EXPECT_NE(std::string::npos, p.error.find("certificate")) << p.error;
        }
        ASSERT_TRUE(server.waitForExchanges(1, 5000));
        EXPECT_EQ(c.accepted, !server.exchanges()[0].request.empty());
    }
}

TEST(HttpRequestFailures, DrippingServerIsCutByTheExchangeDeadline) {
    // One byte every 100 ms keeps every read within its idle limit.
    auto drip = [](ScriptedReply r, const std::string& bytes) {
        for (char c : bytes)
            r.send(std::string(1, c)).pause(100);
        return r;
    };
    struct Case {
        const char* what;
        bool tlsServer;
        ScriptedReply script;
    };
    const std::string record = std::string("\x16\x03\x03\x40\x00", 5) + std::string(80, 'h');
    const Case cases[] = {
        // A plain server that answers the client's hello with a never-ending TLS record.
        {"handshake", false, drip(ScriptedReply().readRequest(false), record)},
        {"head", true, drip(ScriptedReply(), "HTTP/1.1 200 OK\r\nX-Slow: " + std::string(80, 's'))},
        {"body", true,
         drip(ScriptedReply().send("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n"), std::string(80, 'b'))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TlsTestServer::Options so;
        so.tls = c.tlsServer;
        TlsTestServer server(so);
        server.enqueue(c.script);
        HttpOptions o;
        o.caFile = c.tlsServer ? server.caFile() : std::string();
        o.connectTimeoutMs = 400;
        o.sendTimeoutMs = 300;
        o.receiveTimeoutMs = 300;
        const auto start = std::chrono::steady_clock::now();
        Posted p = post(o, "https://127.0.0.1:" + std::to_string(server.port()) + "/api/x");
        const auto elapsed = std::chrono::steady_clock::now() - start;
        EXPECT_FALSE(p.ok);
        EXPECT_EQ("exchange time-out", p.error);
        // 1 s of deadline; the drip would last 8 s.
        EXPECT_LT(elapsed, std::chrono::milliseconds(4000));
        EXPECT_GE(elapsed, std::chrono::milliseconds(900));
    }
}

// Transfer codings other than chunked are refused; gzip and deflate content codings are decoded,
// also inside chunks, and so is nothing else.
TEST(HttpRequestReply, TransferAndContentCodings) {
    const std::string json = "{\"a\":1}";
    const std::string chunkedBody = "7\r\n{\"a\":1}\r\n0\r\n\r\n";
    const std::string big = "{\"code\":0,\"data\":{\"verify\":\"" + std::string(3000, 'z') + "\"}}";
    const std::string gzipped = compressed(big, kGzipBits);
    const std::string cl = "Content-Length: ";
    struct Case {
        std::string headers;
        std::string body;
        std::string expected; // the body read, or the error when refused
        bool accepted;
    };
    const Case cases[] = {
        {"Transfer-Encoding: chunked\r\n", chunkedBody, json, true},
        {"Transfer-Encoding:  Chunked , \r\n", chunkedBody, json, true},
        {"Transfer-Encoding: xchunked\r\n", chunkedBody, "unsupported transfer coding", false},
        {"Transfer-Encoding: gzip\r\nContent-Length: 7\r\n", json, "unsupported transfer coding", false},
        {"Transfer-Encoding: identity\r\nContent-Length: 7\r\n", json, "unsupported transfer coding", false},
        {"Transfer-Encoding: gzip, chunked\r\n", chunkedBody, "unsupported transfer coding", false},
        {"Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n", chunkedBody,
         "unsupported transfer coding", false},
        {"Transfer-Encoding: chunked;x=1\r\n", chunkedBody, "unsupported transfer coding", false},
        // Content codings.
        {"Content-Encoding: gzip\r\n" + cl + std::to_string(gzipped.size()) + "\r\n", gzipped, big, true},
        {"Content-Encoding: GZIP\r\n", gzipped, big, true}, // until the close
        {"Content-Encoding: gzip\r\nTransfer-Encoding: chunked\r\n", chunks(gzipped, 7), big, true},
        {"Content-Encoding: x-gzip\r\nTransfer-Encoding: chunked\r\n", chunks(gzipped, 1000), big, true},
        // Two gzip members in one body.
        {"Content-Encoding: gzip\r\n", compressed("{\"a\"", kGzipBits) + compressed(":1}", kGzipBits), json,
         true},
        {"Content-Encoding: deflate\r\n", compressed(big, kZlibBits), big, true},
        // Deflate without the zlib wrapper, as many servers send it, one byte per chunk.
        {"Content-Encoding: deflate\r\nTransfer-Encoding: chunked\r\n", chunks(compressed(big, kRawBits), 1),
         big, true},
        {"Content-Encoding: identity\r\nContent-Length: 7\r\n", json, json, true},
        {"Content-Encoding: br\r\nContent-Length: 7\r\n", json, "unsupported content coding: br", false},
        {"Content-Encoding: gzip, br\r\n", gzipped, "unsupported content coding: gzip, br", false},
        {"Content-Encoding: gzip\r\nContent-Encoding: gzip\r\n", compressed(gzipped, kGzipBits),
         "unsupported content coding: gzip, gzip", false},
        // A bomb: 8 MB of zeros in a few KB, past the 4 MB cap.
        {"Content-Encoding: gzip\r\n", compressed(std::string(8 << 20, '\0'), kGzipBits),
         "reply body too large", false},
        {"Content-Encoding: deflate\r\nTransfer-Encoding: chunked\r\n",
         chunks(compressed(std::string(8 << 20, ' '), kZlibBits), 500), "reply body too large", false},
        {"Content-Encoding: gzip\r\n", gzipped.substr(0, gzipped.size() - 6), "compressed body cut short",
         false},
        {"Content-Encoding: gzip\r\n", json, "invalid compressed body", false},
        {"Content-Encoding: deflate\r\n", compressed(json, kZlibBits) + "x", "invalid compressed body",
         false},
        // A folded line continues its field, joined with a blank.
        {"Content-Encoding: identity,\r\n gzip\r\n", gzipped, big, true},
        {"Content-Encoding: identity\r\n\tgzip\r\n", gzipped, "unsupported content coding: identity gzip",
         false},
        {"Transfer-Encoding:\r\n  chunked\r\n", chunkedBody, json, true},
        {"Content-Length:\r\n 7\r\n", json + "EXTRA", json, true},
        {"Content-Length: 7\r\n 0\r\n", json, "invalid Content-Length", false},
        {"X-Note: a\nContent-Length: 7\n Content-Encoding: gzip\n", json, "invalid Content-Length", false},
        {"X-Note: a\r\n Content-Encoding: gzip\r\nContent-Length: 7\r\n", json + "EXTRA", json, true},
        // A fold has no field to continue right after the status line.
        {" Content-Encoding: gzip\r\n", gzipped, "invalid folded header line", false},
    };
    TlsTestServer server;
    for (const Case& c : cases)
        server.enqueue(ScriptedReply().send("HTTP/1.1 200 OK\r\n" + c.headers + "\r\n" + c.body));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.headers);
        Posted p = post(trusting(server), server.baseUrl() + "a");
        EXPECT_EQ(c.accepted, p.ok) << p.error;
        const std::string& got = c.accepted ? p.body : p.error;
        EXPECT_TRUE(c.expected == got) << got.size() << " bytes: " << printable(got.substr(0, 80));
    }
}

// A gzip body that decodes to 256 MB is refused at the cap; the client never holds much more.
TEST(HttpRequestReply, GzipBombIsRefusedInBoundedMemory) {
    const std::string bomb = compressed(std::string(1 << 20, '\0'), kGzipBits, 256);
    TlsTestServer server;
    server.enqueue(ScriptedReply().send("HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: " +
                                        std::to_string(bomb.size()) + "\r\n\r\n" + bomb));
    const long before = residentKb("VmRSS");
    resetPeakResident();
    Posted p = post(trusting(server), server.baseUrl() + "a");
    const long peak = residentKb("VmHWM");
    EXPECT_FALSE(p.ok);
    EXPECT_EQ("reply body too large", p.error);
    std::printf("gzip bomb of 256 MB (%zu bytes sent): peak resident %ld KB, %ld KB before\n", bomb.size(),
                peak, before);
    EXPECT_LT(peak - before, 100 * 1024);
}

TEST(HttpRequestReply, CloseWithoutCloseNotifyFailsWhereTheCloseEndsTheReply) {
    struct Case {
        const char* what;
        std::string bytes;
        bool accepted;
    };
    const Case cases[] = {
        {"body until close", "HTTP/1.1 200 OK\r\n\r\n{\"code\":0,", false},
        {"head until close", "HTTP/1.1 200 OK\r\nX: y\r\n", false},
        {"whole Content-Length body", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\n{}", true},
        {"whole chunked body", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\n{}\r\n0\r\n", true},
    };
    for (bool tls : {true, false}) {
        TlsTestServer::Options so;
        so.tls = tls;
        TlsTestServer server(so);
        // The TCP stream ends without the TLS close_notify.
        for (const Case& c : cases)
            server.enqueue(ScriptedReply().send(c.bytes).shutdownWrite().pause(50).abort());
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (tls ? " over TLS" : " over TCP"));
            CHttpRequest http(trusting(server));
            HttpReply reply;
            const int result = http.sendRequest(true, tls, server.baseUrl() + "a", "{}", 2, reply, "");
            // Plain TCP has no close_notify: there the close ends the reply.
            EXPECT_EQ(c.accepted || !tls ? 0 : 1, result) << http.lastError();
        }
    }
}

TEST(HttpRequestReply, ChunkFramingAndTrailerCountAgainstTheCap) {
    // 100 one-byte chunks with 1000-byte extensions: 100 bytes of body in 100 KB of framing.
    std::string extended = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    for (int i = 0; i < 100; ++i)
        extended += "1;" + std::string(1000, 'e') + "\r\nb\r\n";
    extended += "0\r\n\r\n";
    std::string trailer = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\n{}\r\n0\r\n";
    for (int i = 0; i < 100; ++i)
        trailer += "X-T: " + std::string(100, 't') + "\r\n";
    trailer += "\r\n";
    TlsTestServer server;
    server.enqueue(ScriptedReply().send(extended));
    server.enqueue(ScriptedReply().send(trailer));
    server.enqueue(ScriptedReply::chunked(std::string(3000, 'b'), 100));
    HttpOptions o = trusting(server);
    o.maxBodyBytes = 4096;
    for (int i = 0; i < 2; ++i) {
        Posted p = post(o, server.baseUrl() + "a");
        EXPECT_FALSE(p.ok);
        EXPECT_EQ("reply body too large", p.error);
    }
    // Framing of a body well within the cap is fine.
    Posted p = post(o, server.baseUrl() + "a");
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(std::string(3000, 'b'), p.body);
}

// The exchange's limit is the sum of the three time-outs, which come from the ini file: summed in
// 32 bits these would wrap to a limit already passed (negative or zero) or to a few seconds.
TEST(HttpRequestFailures, LargeTimeOutsDoNotOverflowTheDeadline) {
    const int big = 2147483647;
    struct Case {
        int connectMs, sendMs, receiveMs;
    } cases[] = {
        {big, big, big},         // wraps to 2147483645
        {big, 1000, 12000},      // wraps negative
        {400, 1000, big},        // wraps negative
        {big, big - 1000, 1002}, // wraps to 0, with a receive wait a busy machine meets
        {big, 2, big},           // wraps to 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.connectMs) + " " + std::to_string(c.sendMs) + " " +
                     std::to_string(c.receiveMs));
        TlsTestServer server;
        server.enqueue(ScriptedReply::http(200, "OK", kOkBody));
        HttpOptions o = trusting(server);
        o.connectTimeoutMs = c.connectMs;
        o.sendTimeoutMs = c.sendMs;
        o.receiveTimeoutMs = c.receiveMs;
        Posted p = post(o, server.baseUrl() + "api/x");
        ASSERT_TRUE(p.ok) << p.error;
        EXPECT_EQ(kOkBody, p.body);
    }
}
