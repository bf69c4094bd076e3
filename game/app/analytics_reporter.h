#pragma once

#include "engine/scene/layer.h"

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

// Sends one anonymous screen-view hit (Measurement Protocol v1) each time a
// reporting screen opens. A screen adds the node as its child and calls
// reportScreen once; the request keeps the node alive until its
// completion, which only logs, has run.
//
// Where the hit goes comes from the environment: CHALKSTUDIO_ANALYTICS_URL
// (the collection URL; https, or plain http to a loopback host only;
// default the protocol's own collection host), CHALKSTUDIO_TRACKING_ID (no
// default: without one no hit is sent) and CHALKSTUDIO_STORE_ID; a variable
// that is not set leaves the value the build was configured with
// (analytics_build_settings.h), which is all a phone has.
class AnalyticsReporter : public engine::Layer {
public:
    static AnalyticsReporter* create();
    AnalyticsReporter();

    void reportScreen(const char* screenName);
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);
    std::string className() const override { return "AnalyticsReporter"; }
};
