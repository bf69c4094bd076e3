#pragma once

#include <atomic>
#include <chrono>
#include <string>

#include "engine/net/http_response.h"

namespace engine {

struct HttpTimeouts {
    std::chrono::milliseconds connect{5000};
    std::chrono::milliseconds total{15000};
};

// One GET with libcurl, on the calling thread. Stops early once abort is set.
HttpResult performGet(const std::string& url, const HttpTimeouts& timeouts, const std::atomic<bool>& abort);

// libcurl's process-wide set-up; call once before any transfer.
void initialiseCurl();

}  // namespace engine
