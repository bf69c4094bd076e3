#pragma once

// The game's calls into the host's Java side. Every call is fire-and-forget:
// no result is used, and a missing Java class or method makes it do nothing.
class HostBridge {
public:
    HostBridge() = delete;

    // Promotion: the host's 'more' button and its home-screen popup.
    static void showPromotionMoreButton();
    static void hidePromotionMoreButton();
    static void showPromotionPopup(bool on);
    // The race switches multi-touch on.
    static void setMultiTouchOn(bool on);
    // An interstitial advertisement, through the running application object.
    static void showFullScreenAd();
    // Tells the host the game's language, as decimal text.
    static void reportLanguageCode(int code);
    // Hands "Image_Save.png" of the writable directory to the share sheet.
    static void openShareSheet();

    // Banner and video advertisements. The host offers them, but no screen
    // asks for them.
    static void showBanner();
    static void hideBanner();
    static void showVideoAd();
    // The host's last advertisement report, as the settings store keeps it.
    static bool isVideoAdAvailable();
    // Placeholders the host's interface has always had; they do nothing.
    static void loadPromotion();
    static void initializeBanner();
    static void showBannerAd(bool show);
    static void isAdVisible();
    static void startAnimation();
    static void stopAnimation();
    static void configureVideoAds();
    static void isValidForVideoAd();
    static void checkInternetConnection();
};
