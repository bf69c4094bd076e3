#pragma once

// The screen-view settings a build was configured with (the CMake cache
// variables CHALK_ANALYTICS_URL, CHALK_ANALYTICS_TRACKING_ID and
// CHALK_ANALYTICS_STORE_ID), for a process that has no environment to take
// them from, as the game on a phone. Each is empty when not configured: with
// no tracking id no hit is sent.
struct AnalyticsBuildSettings {
    const char* collectionUrl;
    const char* trackingId;
    const char* storeId;
};

extern const AnalyticsBuildSettings kAnalyticsBuildSettings;
