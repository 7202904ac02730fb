/*
 * Runs one HTTP GET on a curl multi handle of its own and keeps only the status and an error text.
 * Get configures the transfer and makes the first Poll; further polls move it along until curl
 * queues a completion message, which Finish turns into the result. Once done_ is set it stays set,
 * and polling does nothing more.
 */
#include "io/WebRequest.h"

#include <curl/curl.h>

namespace crusher {

namespace {
// curl_global_init is not thread-safe and must run once, before any handle.
void GlobalInit() {
    // A function-local static is initialised once, even when several threads arrive together.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialised;
}

std::size_t Discard(char*, std::size_t size, std::size_t count, void*) {
    // Any smaller count would make curl abort the transfer with a write error.
    return size * count;
}
}  // namespace

struct WebRequest::Transfer {
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    // Curl writes here while the easy handle lives, so the two share one heap object.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    ~Transfer() {
        // The easy handle must leave the multi handle before either is cleaned up.
        if (multi && easy) curl_multi_remove_handle(multi, easy);
        if (easy) curl_easy_cleanup(easy);
        if (multi) curl_multi_cleanup(multi);
    }
};

std::unique_ptr<WebRequest> WebRequest::Get(const std::string& url, int timeoutMs) {
    GlobalInit();
    std::unique_ptr<WebRequest> request(new WebRequest());
    request->transfer_ = std::make_unique<Transfer>();
    Transfer& c = *request->transfer_;
    c.multi = curl_multi_init();
    c.easy = curl_easy_init();
    if (!c.multi || !c.easy) {
        // Marked done at once, so Poll never reaches the missing handles.
        request->done_ = true;
        request->error_ = "Cannot start a web request";
        return request;
    }
    curl_easy_setopt(c.easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c.easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(c.easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c.easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c.easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c.easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c.easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutMs));
    curl_easy_setopt(c.easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeoutMs));
    // No signals: a time-out in name resolution must not raise SIGALRM in a game process.
    curl_easy_setopt(c.easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c.easy, CURLOPT_WRITEFUNCTION, &Discard);
    curl_easy_setopt(c.easy, CURLOPT_ERRORBUFFER, c.errorBuffer);
    curl_multi_add_handle(c.multi, c.easy);
    // The first step is taken here, so the request may already be over when the caller gets it.
    request->Poll();
    return request;
}

WebRequest::~WebRequest() = default;

bool WebRequest::Poll() {
    if (done_) return true;
    int running = 0;
    if (curl_multi_perform(transfer_->multi, &running) != CURLM_OK) {
        error_ = "The web request failed";
        done_ = true;
        return true;
    }
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(transfer_->multi, &queued)) {
        // The result is passed by value because Finish removes the handle, which invalidates the
        // message.
        if (message->msg == CURLMSG_DONE) Finish(message->data.result);
    }
    return done_;
}

void WebRequest::Finish(int result) {
    done_ = true;
    // Must be read before the handle is cleaned up below.
    curl_easy_getinfo(transfer_->easy, CURLINFO_RESPONSE_CODE, &responseCode_);
    const auto code = static_cast<CURLcode>(result);
    if (code != CURLE_OK) {
        error_ = transfer_->errorBuffer[0] ? transfer_->errorBuffer : curl_easy_strerror(code);
    } else if (responseCode_ >= 400) {
        // Curl counts any HTTP answer as success, so a 404 arrives here with CURLE_OK; a 302
        // leaves the error empty.
        error_ = "HTTP/1.1 " + std::to_string(responseCode_);
    }
    curl_multi_remove_handle(transfer_->multi, transfer_->easy);
    curl_easy_cleanup(transfer_->easy);
    // Null tells ~Transfer that this handle is already gone.
    transfer_->easy = nullptr;
}

}  // namespace crusher
