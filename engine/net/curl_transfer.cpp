/*
 * Runs one blocking HTTP GET on a libcurl handle of its own and reports the outcome as an
 * HttpResult. While curl_easy_perform runs, libcurl calls keepBody with received data and
 * checkAbort for progress, both on the calling thread.
 */
#include "engine/net/curl_transfer.h"

#include <curl/curl.h>
#include <mutex>

namespace engine {

namespace {

size_t keepBody(char* data, size_t size, size_t count, void* userData) {
    auto* body = static_cast<std::string*>(userData);
    size_t bytes = size * count;
    // The body never grows past the limit, so this cannot wrap below zero. With 65,000 bytes kept
    // the room is 536, and a piece of 1,000 adds just 536.
    size_t room = HttpResult::kBodyLimit - body->size();
    body->append(data, bytes < room ? bytes : room);
    return bytes;  // the rest is read and dropped so the exchange still completes
}

int checkAbort(void* userData, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A non-zero answer makes libcurl end the transfer with an error, so an aborted GET is
    // reported as not completed.
    return static_cast<const std::atomic<bool>*>(userData)->load() ? 1 : 0;
}

}  // namespace

void initialiseCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpResult performGet(const std::string& url, const HttpTimeouts& timeouts, const std::atomic<bool>& abort) {
    HttpResult result;
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.error = "cannot start a transfer";
        return result;
    }
    // Starts empty so that an error for which libcurl writes no detail can be told apart and given
    // its general text below.
    char errorBuffer[CURL_ERROR_SIZE] = "";
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // signals and worker threads do not mix
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeouts.connect.count()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeouts.total.count()));
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, keepBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &result.body);
    // Progress calls are off by default; without this checkAbort would never run.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, checkAbort);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(&abort));

    CURLcode code = curl_easy_perform(curl);
    long status = 0;
    // Stays 0 when no response arrived, for example after a refused connection.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    result.statusCode = static_cast<int>(status);
    result.completed = code == CURLE_OK;
    if (!result.completed) result.error = errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
    curl_easy_cleanup(curl);
    return result;
}

}  // namespace engine
