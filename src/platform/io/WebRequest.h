#pragma once
// A web GET without threads: libcurl's multi interface, advanced by Poll() from the frame loop (a routine
// waits with `co_await WaitUntil{[&] { return request.Poll(); }}`), so completion is seen on the main
// thread. TLS peers and host names are always verified; only http and https are allowed; redirects are
// not followed, so a captive portal's redirect is an answer of its own and not the page it leads to.

#include <memory>
#include <string>

namespace crusher {

class WebRequest {
  public:
    // Total time a request may take, transfer included, unless a caller sets another.
    static constexpr int kDefaultTimeoutMs = 10000;

    // Starts the request at once; the body is read and dropped.
    static std::unique_ptr<WebRequest> Get(const std::string& url, int timeoutMs = kDefaultTimeoutMs);
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // Advances the transfer without blocking; true once it is over (successfully or not).
    bool Poll();
    bool isDone() const { return done_; }
    // Empty when the request completed and the server answered with a status below 400; otherwise what
    // went wrong ("Couldn't connect to server", "Timeout was reached", "HTTP/1.1 404").
    const std::string& error() const { return error_; }
    // The HTTP status, 0 when no answer arrived.
    long responseCode() const { return responseCode_; }

  private:
    struct Transfer;  // what the platform's transfer needs (curl's handles; the page's fetch)
    WebRequest() = default;
    void Finish(int result);

    std::unique_ptr<Transfer> transfer_;
    bool done_ = false;
    std::string error_;
    long responseCode_ = 0;
};

}  // namespace crusher
