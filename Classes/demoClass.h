#pragma once

// The game's calls into the host's Java side. Every call is fire-and-forget:
// no result is used, and a missing Java class or method makes it do nothing.
class demoClass {
public:
    demoClass() = delete;

    // Promotion: the host's 'more' button and its home-screen popup.
    static void KIVPromotion_ShowMoreButton();
    static void KIVPromotion_HideMoreButton();
    static void KIVPromotion_ShowHomeScreenPopup(bool on);
    // The race switches multi-touch on.
    static void setMultiTouchOn(bool on);
    // An interstitial advertisement, through the running application object.
    static void ShowFullScreenAd();
    // Tells the host the game's language, as decimal text.
    static void My_LanguageCodeIs(int code);
    // Hands "Image_Save.png" of the writable directory to the share sheet.
    static void Open_Share_Sheet();

    // Banner and video advertisements. The host offers them, but no screen
    // asks for them.
    static void Show_Banner();
    static void Hide_Banner();
    static void ShowAdColonyAd();
    // The host's last advertisement report, as the settings store keeps it.
    static bool isAdcolonyAdAvailable();
    // Placeholders the host's interface has always had; they do nothing.
    static void LoadKIVPromotion();
    static void Initialize_AdmobBanner();
    static void ShowAdmobBanner(bool show);
    static void isAdVisible();
    static void StartAnimation();
    static void StopAnimation();
    static void ConfigureAdColony();
    static void isValidForAdColonyAd();
    static void CheckInternetConnection();
};
