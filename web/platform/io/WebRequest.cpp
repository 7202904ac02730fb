// The page's web GET: the browser's fetch, polled by the frame loop like the desktop's curl transfer. A
// browser shows a page only the answers of its own server or of servers that allow it (CORS); any other
// answer is hidden from the page and reads as a failed request.
#include "io/WebRequest.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

namespace crusher {

namespace {

// clang-format off
EM_JS(int, fetch_start, (const char* url, int timeoutMs), {
    const requests = Module.crusherRequests || (Module.crusherRequests = new Map());
    const id = Module.crusherNextRequest = (Module.crusherNextRequest || 0) + 1;
    const entry = {done: false, status: 0, error: "", abort: new AbortController()};
    requests.set(id, entry);
    const timer = setTimeout(() => entry.abort.abort(), timeoutMs);
    fetch(UTF8ToString(url), {cache: "no-store", credentials: "omit", redirect: "manual",
                              signal: entry.abort.signal})
        .then((response) => {
            // A redirect is an answer of its own (a captive portal's), not followed.
            entry.status = response.type === "opaqueredirect" ? 302 : response.status;
        })
        .catch((error) => {
            entry.error = entry.abort.signal.aborted ? "Timeout was reached"
                                                     : "Couldn't connect to server (" + error.message + ")";
        })
        .finally(() => {
            clearTimeout(timer);
            entry.done = true;
        });
    return id;
});

// 0 while running; then 1, with the status (0 and the error when no answer arrived).
EM_JS(int, fetch_poll, (int id, long* status, char** error), {
    const entry = Module.crusherRequests.get(id);
    if (!entry || !entry.done) return 0;
    HEAP32[status >> 2] = entry.status;
    const size = lengthBytesUTF8(entry.error) + 1;
    const text = _malloc(size);
    stringToUTF8(entry.error, text, size);
    HEAP32[error >> 2] = text;
    Module.crusherRequests.delete(id);
    return 1;
});

EM_JS(void, fetch_forget, (int id), {
    const entry = Module.crusherRequests && Module.crusherRequests.get(id);
    if (!entry) return;
    entry.abort.abort();
    Module.crusherRequests.delete(id);
});
// clang-format on

}  // namespace

struct WebRequest::Transfer {
    int id = 0;
    ~Transfer() { fetch_forget(id); }
};

std::unique_ptr<WebRequest> WebRequest::Get(const std::string& url, int timeoutMs) {
    std::unique_ptr<WebRequest> request(new WebRequest());
    request->transfer_ = std::make_unique<Transfer>();
    request->transfer_->id = fetch_start(url.c_str(), timeoutMs);
    return request;
}

WebRequest::~WebRequest() = default;

bool WebRequest::Poll() {
    if (done_) return true;
    long status = 0;
    char* error = nullptr;
    if (!fetch_poll(transfer_->id, &status, &error)) return false;
    done_ = true;
    responseCode_ = status;
    error_ = error;
    std::free(error);
    if (error_.empty() && responseCode_ >= 400) error_ = "HTTP/1.1 " + std::to_string(responseCode_);
    return true;
}

}  // namespace crusher
