package com.tulmora.chalkstudio;

import com.tulmora.chalkstudio.harness.HostCalls;

/** Stand-in for the host's engine activity: the interstitial advertisement. */
public class ChalkEngineActivity {
    public static void showInterstitialAd() {
        HostCalls.record(null);
    }
}
