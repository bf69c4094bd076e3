package com.chalkstudio.game;

import com.chalkstudio.harness.HostCalls;

/** Stand-in for the host's activity that shows the interstitial advertisement. */
public class InterstitialActivity {
    public static void showInterstitialAd() {
        HostCalls.record(null);
    }
}
