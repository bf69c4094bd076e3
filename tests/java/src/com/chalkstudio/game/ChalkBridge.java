package com.chalkstudio.game;

import com.chalkstudio.harness.HostCalls;

/** Stand-in for the host's bridge class: the share call, and the host's calls into the library. */
public class ChalkBridge {
    public static void SaveImageAndroidJNI() {
        HostCalls.record(null);
    }

    /** The banner-space request: a decimal percentage. */
    public static native void ScaleMyView(String percent);

    public static native void isAdColonyAdAvailable();

    public static native void AdColonyVideoShown();
}
