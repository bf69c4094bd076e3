package com.chalkstudio.game;

import com.chalkstudio.harness.HostCalls;

/** Stand-in for the host's activity that shows a video advertisement. */
public class VideoAdActivity {
    public static void showAdColonyVideoAd() {
        HostCalls.record(null);
    }
}
