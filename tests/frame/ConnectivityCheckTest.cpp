/*
 * Runs the Maintainer's internet check against a small server inside the test process and compares
 * the verdict, the logged reason and the number of requests received. LoopbackServer answers on
 * its own thread, while Check() ticks the scene on the test's thread until the check reports. Each
 * server mode stands for one way a network can answer or fail: a status code, silence, plain text
 * where TLS is expected, or a certificate nobody vouches for. Only an answer of 204 may count as
 * online.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <arpa/inet.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "frame/FrameFixture.h"
#include "frame/Maintainer.h"

namespace crusher {
namespace {

// A one-connection-at-a-time server on 127.0.0.1 that answers every request the same way.
class LoopbackServer {
  public:
    // PlainTextToTls answers a TLS handshake in plain HTTP; SelfSignedTls speaks real TLS with a
    // certificate for 127.0.0.1 that no authority signed.
    enum class Mode { Status, Silent, PlainTextToTls, SelfSignedTls };

    LoopbackServer(Mode mode, int status = 204) : mode_(mode), status_(status) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose a free port, so no fixed number can clash; getsockname
        // below reads back which one it was.
        address.sin_port = 0;
        const int yes = 1;
        setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            listen(listener_, 4) != 0) {
            throw std::runtime_error("cannot listen on 127.0.0.1");
        }
        socklen_t length = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // Started last, because Serve() uses the listener and the mode as soon as it runs.
        thread_ = std::thread([this] { Serve(); });
    }
    // The order matters: the flag ends the loop, the join waits for the thread, and only then is
    // the listener closed, so the thread never polls a closed descriptor.
    ~LoopbackServer() {
        stop_ = true;
        thread_.join();
        close(listener_);
    }

    std::string Url(const char* scheme = "http") const {
        return std::string(scheme) + "://127.0.0.1:" + std::to_string(port_) + "/generate_204";
    }
    int requests() const { return requests_; }

  private:
    void Serve() {
        while (!stop_) {
            pollfd waiting{listener_, POLLIN, 0};
            // Waits at most 20 ms, so an idle server notices the stop flag quickly. A time-out (0)
            // and an error (negative) both lead back to that check.
            if (poll(&waiting, 1, 20) <= 0) continue;
            const int client = accept(listener_, nullptr, nullptr);
            if (client < 0) continue;
            if (mode_ == Mode::SelfSignedTls) {
                ServeTls(client);
                close(client);
                continue;
            }
            char buffer[2048];
            pollfd readable{client, POLLIN, 0};
            // One successful read counts as one request, whatever the bytes are; a TLS greeting
            // sent to a plain-text server counts too. A client that connects but sends nothing is
            // dropped after 2 s and not counted.
            if (poll(&readable, 1, 2000) > 0 && read(client, buffer, sizeof buffer) > 0) ++requests_;
            // Keeps the connection open without a word until the server is destroyed. Closing it
            // would give the client an immediate error instead of a time-out.
            if (mode_ == Mode::Silent) {
                while (!stop_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            } else {
                // The zero length and the close header tell the client that the answer is
                // complete, so it does not wait for a body.
                const std::string reply = "HTTP/1.1 " + std::to_string(status_) +
                                          " Answer\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
                [[maybe_unused]] const auto written = write(client, reply.data(), reply.size());
            }
            close(client);
        }
    }

    // A handshake with a fresh self-signed certificate, then a 204 if the client still wants one.
    void ServeTls(int client) {
        SSL_CTX* context = SSL_CTX_new(TLS_server_method());
        EVP_PKEY* key = EVP_EC_gen("P-256");
        X509* certificate = X509_new();
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
        // Valid from now for an hour, so the dates give no reason to refuse it.
        X509_gmtime_adj(X509_getm_notBefore(certificate), 0);
        X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
        X509_set_pubkey(certificate, key);
        X509_NAME* name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // Issuer and subject are the same name, which together with signing by its own key makes
        // the certificate self-signed.
        X509_set_issuer_name(certificate, name);
        // Names the address the client connects to, so the host check has a match and the missing
        // authority is what remains to object to.
        X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, "IP:127.0.0.1");
        X509_add_ext(certificate, san, -1);
        // X509_add_ext stored a copy, so this one is still ours to free.
        X509_EXTENSION_free(san);
        // Signed after every field is set, because the signature covers them all.
        X509_sign(certificate, key, EVP_sha256());
        SSL_CTX_use_certificate(context, certificate);
        SSL_CTX_use_PrivateKey(context, key);
        SSL* ssl = SSL_new(context);
        SSL_set_fd(ssl, client);
        // Limits each receive to 2 s, so a client that stalls in the handshake cannot block this
        // thread and the destructor's join for good.
        timeval wait{2, 0};
        setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        // Gives 1 only for a completed handshake. A client that rejects the certificate breaks off
        // here, so the request count stays at 0.
        if (SSL_accept(ssl) == 1) {
            char buffer[2048];
            if (SSL_read(ssl, buffer, sizeof buffer) > 0) {
                ++requests_;
                const std::string reply = "HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n";
                SSL_write(ssl, reply.data(), static_cast<int>(reply.size()));
            }
        }
        // Frees the TLS state but not the socket, which SSL_set_fd leaves to the caller; Serve()
        // closes it.
        SSL_free(ssl);
        X509_free(certificate);
        EVP_PKEY_free(key);
        SSL_CTX_free(context);
    }

    Mode mode_;
    int status_;
    int listener_ = -1;
    int port_ = 0;
    // This flag and the counter are shared between the test's thread and the server's, hence
    // atomic.
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
};

class ConnectivityCheckTest : public test::FrameTest {
  protected:
    ConnectivityCheckTest() {
        maintainer = &scene.CreateObject("Maintainer").AddComponent<Maintainer>();
        // Well below the 5 s that Check() waits, so a time-out is reported by the request and not
        // mistaken for silence.
        maintainer->netCheckTimeoutMs = 1000;
        // Makes the result independent of the machine's real network; the base fixture lifts the
        // override afterwards.
        Network::OverrideReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    }

    // Runs the check to its report, ticking frames in real time; none if it never reports (bounded).
    std::optional<bool> Check(const std::string& url) {
        Global::netCheckURLs({url});
        std::optional<bool> result;
        int reports = 0;
        maintainer->StartRoutine(maintainer->IsConnectedToInternet([&](bool online) {
            result = online;
            ++reports;
        }));
        // Measured on the real clock, because the request takes real time however many frames are
        // ticked.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!result && std::chrono::steady_clock::now() < deadline) {
            scene.Tick(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // A few frames more give a wrongly repeated report the chance to show up in the count.
        test::RunFrames(scene, 3);
        EXPECT_LE(reports, 1) << "reports once";
        return result;
    }

    Maintainer* maintainer = nullptr;
};

TEST_F(ConnectivityCheckTest, OnlineOnlyWhenTheEndpointAnswers204) {
    struct Case {
        int status;
        bool online;
    };
    for (const Case c :
         {Case{204, true}, Case{200, false}, Case{302, false}, Case{404, false}, Case{503, false}}) {
        // A new server for each status starts its count at 0, so exactly one request is expected
        // every time.
        LoopbackServer server(LoopbackServer::Mode::Status, c.status);
        EXPECT_EQ(Check(server.Url()), std::optional<bool>(c.online)) << "status " << c.status;
        EXPECT_EQ(server.requests(), 1);
    }
    EXPECT_TRUE(log.Contains("#Maintainer: Internet Check: online"));
    EXPECT_TRUE(log.Contains("#Maintainer: Internet Check: offline (answered 200 instead of 204)"));
}

TEST_F(ConnectivityCheckTest, AServerThatNeverAnswersTimesOutAsOffline) {
    LoopbackServer server(LoopbackServer::Mode::Silent);
    // Check gives up (none) after 5 s; the request's own 1 s time-out must report before that.
    EXPECT_EQ(Check(server.Url()), std::optional<bool>(false));
    EXPECT_TRUE(log.Contains("Timeout") || log.Contains("timed out"));
}

TEST_F(ConnectivityCheckTest, ATlsFailureIsOffline) {
    LoopbackServer server(LoopbackServer::Mode::PlainTextToTls);
    EXPECT_EQ(Check(server.Url("https")), std::optional<bool>(false));
    bool namedTls = false;
    for (const std::string& line : log.infos()) {
        // Both parts must stand in the same line; a TLS message elsewhere in the log is not
        // enough.
        namedTls |= line.find("Internet Check: offline") != std::string::npos &&
                    (line.find("SSL") != std::string::npos || line.find("TLS") != std::string::npos);
    }
    EXPECT_TRUE(namedTls) << "the reason names the failed handshake";
}

TEST_F(ConnectivityCheckTest, AnUntrustedCertificateIsOffline) {
    LoopbackServer server(LoopbackServer::Mode::SelfSignedTls);
    EXPECT_EQ(Check(server.Url("https")), std::optional<bool>(false));
    EXPECT_EQ(server.requests(), 0) << "nothing is sent over a connection whose peer is not verified";
    EXPECT_TRUE(log.Contains("certificate")) << "the reason names the certificate";
}

TEST_F(ConnectivityCheckTest, NoServerOrNoNetworkIsOffline) {
    int closedPort = 0;
    {
        LoopbackServer gone(LoopbackServer::Mode::Status);
        // The server is destroyed at the end of this block, leaving a port on which nobody
        // listens. The text after the prefix is like "54321/generate_204", and stoi stops at the
        // slash.
        closedPort = std::stoi(gone.Url().substr(std::string("http://127.0.0.1:").size()));
    }
    EXPECT_EQ(Check("http://127.0.0.1:" + std::to_string(closedPort) + "/"), std::optional<bool>(false));

    LoopbackServer server(LoopbackServer::Mode::Status, 204);
    // The server would answer 204, so only the reported lack of a network can make this offline.
    Network::OverrideReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(Check(server.Url()), std::optional<bool>(false));
    EXPECT_EQ(server.requests(), 0) << "no request without a network";
}

TEST_F(ConnectivityCheckTest, OnlyWebAddressesAreAsked) {
    // A local file can be read without any network, so reading one must not pass for being online.
    EXPECT_EQ(Check("file:///etc/hostname"), std::optional<bool>(false));
}

}  // namespace
}  // namespace crusher
