/*
 * Sends a screen view as one HTTP request whose data all sits in the URL's query, and logs how it
 * ended. reportScreen first settles the tracking id and the collection URL, and gives up before a
 * request exists when the id is empty or the URL is refused. Both are looked up at each call, so
 * nothing is cached between hits. The answer comes back later through onHttpRequestCompleted,
 * which changes no state of the node.
 */
#include "game/app/analytics_reporter.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/app/analytics_build_settings.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/net/http_client.h"
#include "engine/net/http_request.h"
#include "engine/net/http_response.h"

namespace {

constexpr char kDefaultCollectionUrl[] = "https://www.google-analytics.com/collect";
constexpr char kAppName[] = "ChalkStudio";
constexpr char kAppId[] = "com.tulmora.chalkstudio";
constexpr char kAppVersion[] = "1.0.10";
constexpr char kRequestTag[] = "POST test1";

// A variable of the environment, even an empty one, wins over the build's
// value: a desktop run can send its hits elsewhere, or none.
std::string setting(const char* variable, const char* built) {
    const char* value = std::getenv(variable);
    return value ? value : built;
}

// 127.0.0.0/8 in dotted decimal.
bool isLoopbackIPv4(std::string_view host) {
    int parts = 0;
    size_t start = 0;
    while (start <= host.size()) {
        size_t end = host.find('.', start);
        if (end == std::string_view::npos) end = host.size();
        std::string_view part = host.substr(start, end - start);
        // At most three digits also keeps value far from overflow.
        if (part.empty() || part.size() > 3) return false;
        int value = 0;
        for (char c : part) {
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
            value = value * 10 + (c - '0');
        }
        // The first part must be exactly 127; the others may be 0 to 255.
        if (value > 255 || (parts == 0 && value != 127)) return false;
        ++parts;
        start = end + 1;
    }
    return parts == 4;
}

// The host part of "scheme://host[:port][/path]", or nothing when the
// authority carries user information or a malformed port.
std::optional<std::string_view> hostOf(std::string_view afterScheme) {
    // Only '/' ends the authority here, since collectionUrl has already refused '?' and '#'.
    // Without a slash find gives npos and substr takes the whole rest.
    std::string_view authority = afterScheme.substr(0, afterScheme.find('/'));
    if (authority.find('@') != std::string_view::npos) return std::nullopt;
    std::string_view host = authority;
    std::string_view rest;
    // An IPv6 address has colons of its own, so it is cut at the bracket: "[::1]:8080" gives the
    // host "[::1]", brackets included, and the rest ":8080".
    if (!authority.empty() && authority.front() == '[') {
        const size_t close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        host = authority.substr(0, close + 1);
        rest = authority.substr(close + 1);
    } else if (const size_t colon = authority.find(':'); colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        rest = authority.substr(colon);
    }
    if (!rest.empty()) {
        // After the host only ":digits" may follow, so "host:" and "[::1]x" are both refused.
        if (rest.front() != ':' || rest.size() == 1) return std::nullopt;
        for (char c : rest.substr(1))
            if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    }
    if (host.empty()) return std::nullopt;
    return host;
}

// The collection URL, if it may be used: https anywhere, plain http only to
// this machine, so that a hit never travels unencrypted.
std::optional<std::string> collectionUrl() {
    std::string url = setting("CHALKSTUDIO_ANALYTICS_URL", kAnalyticsBuildSettings.collectionUrl);
    // An empty URL means the default, even when the environment set it empty. It is an empty
    // tracking id that switches the hits off.
    if (url.empty()) url = kDefaultCollectionUrl;
    // reportScreen appends "?" and the query itself; a '?' or '#' already in the URL would put the
    // parameters in the wrong part of it.
    for (char c : url) {
        if (std::iscntrl(static_cast<unsigned char>(c)) || c == ' ' || c == '?' || c == '#') {
            engine::log("Analytics URL refused: it must be a plain URL without query");
            return std::nullopt;
        }
    }
    constexpr std::string_view https = "https://";
    constexpr std::string_view http = "http://";
    // The views below point into url, so it must stay unchanged while they are in use. Schemes and
    // "localhost" are compared exactly, in lower case.
    const std::string_view view = url;
    if (view.starts_with(https) && hostOf(view.substr(https.size()))) return url;
    if (view.starts_with(http)) {
        const std::optional<std::string_view> host = hostOf(view.substr(http.size()));
        if (host && (*host == "localhost" || *host == "[::1]" || isLoopbackIPv4(*host))) return url;
    }
    engine::log("Analytics URL refused: %s (https, or http to a loopback host)", url.c_str());
    return std::nullopt;
}

// Percent-encoding of a query value: unreserved characters stay.
std::string percentEncoded(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    // Reading bytes as unsigned keeps the table index within 0 to 15 and the isalnum argument
    // valid for bytes above 0x7F. A space becomes "%20", and the two UTF-8 bytes C3 A9 become
    // "%C3%A9".
    for (unsigned char c : value) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += kHex[c >> 4];
            encoded += kHex[c & 15];
        }
    }
    return encoded;
}

// Joins the pairs in the order given. Names go in as they are, so they must need no encoding; only
// values are encoded.
std::string queryOf(const std::vector<std::pair<const char*, std::string>>& parameters) {
    std::string query;
    for (const auto& [name, value] : parameters) {
        if (!query.empty()) query += '&';
        query += name;
        query += '=';
        query += percentEncoded(value);
    }
    return query;
}

// What the completion prints of the body: no control characters, so the
// peer cannot steer the terminal or forge lines.
std::string printable(const std::string& body) {
    // Line breaks and tabs are dropped too, so the body prints as a single line.
    std::string shown;
    shown.reserve(body.size());
    for (unsigned char c : body)
        if (c >= 0x20 && c != 0x7f) shown += static_cast<char>(c);
    return shown;
}

}  // namespace

// Gives an autoreleased node, or null when allocation or init fails. The caller must add it to a
// parent or retain it to keep it.
AnalyticsReporter* AnalyticsReporter::create() {
    auto* node = new (std::nothrow) AnalyticsReporter();
    if (node && node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

AnalyticsReporter::AnalyticsReporter() { setTouchEnabled(true); }

// screenName must not be null: it is printed with %s and made into a std::string.
void AnalyticsReporter::reportScreen(const char* screenName) {
    const std::string trackingId = setting("CHALKSTUDIO_TRACKING_ID", kAnalyticsBuildSettings.trackingId);
    if (trackingId.empty()) {
        engine::log("Analytics: no tracking id in CHALKSTUDIO_TRACKING_ID or the build; no hit for %s", screenName);
        return;
    }
    const std::optional<std::string> url = collectionUrl();
    if (!url) return;

    // The window's sides are cut to whole numbers, giving a text such as "1024x768".
    const engine::Size window = engine::Director::instance().windowSize();
    const std::string resolution =
        std::to_string(static_cast<int>(window.width)) + "x" + std::to_string(static_cast<int>(window.height));
    const std::string query = queryOf({
        {"v", "1"},
        {"ul", "en-us"},
        {"t", "appview"},
        {"sr", resolution},
        {"an", kAppName},
        {"a", setting("CHALKSTUDIO_STORE_ID", kAnalyticsBuildSettings.storeId)},
        {"tid", trackingId},
        {"aid", kAppId},
        {"cid", kAppName + trackingId},
        {"_u", ".sB"},
        {"av", kAppVersion},
        {"_v", "ma1b3"},
        {"cd", screenName},
        {"qt", "2500"},
        {"z", "185"},
    });

    auto* request = new engine::HttpRequest();
    request->setUrl(*url + "?" + query);
    request->setTag(kRequestTag);
    // The node is also passed as the first argument because the pointer captured by the lambda
    // would not keep it alive until the completion runs.
    request->setCompletion(this, [this](engine::HttpClient* client, engine::HttpResponse* response) {
        onHttpRequestCompleted(client, response);
    });
    engine::HttpClient::instance().send(request);
    // Gives up the reference that came with new, so the request must not be touched after this.
    request->release();
}

void AnalyticsReporter::onHttpRequestCompleted(engine::HttpClient*, engine::HttpResponse* response) {
    if (!response) return;
    const std::string& tag = response->request()->tag();
    if (!tag.empty()) engine::log("%s completed", tag.c_str());
    // With this class's tag and a three-digit status the text takes 39 characters; a longer tag
    // would be cut at 63, not overflow.
    char statusText[64];
    std::snprintf(statusText, sizeof statusText, "HTTP Status Code: %d, tag = %s", response->statusCode(), tag.c_str());
    engine::log("response code: %d", response->statusCode());
    engine::log("response code: %s", statusText);
    // The status and succeeded() are tested separately: a 200 only adds a log line, while
    // succeeded() decides whether the error text or the body is shown.
    if (response->statusCode() == 200) engine::log("Success. Thank You");
    if (!response->succeeded()) {
        engine::log("response failed");
        engine::log("error buffer: %s", response->errorText().c_str());
        return;
    }
    std::printf("Http Test, dump data: %s\n", printable(response->body()).c_str());
    // Standard output may be buffered when it is not a terminal, so the line is pushed out at
    // once.
    std::fflush(stdout);
}
