package com.chalkstudio.game;

import com.chalkstudio.harness.HostCalls;

/** Stand-in for the host's main activity: promotion, language and back-key calls. */
public class ChalkStudioActivity {
    private static final ChalkStudioActivity instance = new ChalkStudioActivity();

    public static ChalkStudioActivity showMore() {
        HostCalls.record(null);
        return instance;
    }

    public static ChalkStudioActivity hideMore() {
        HostCalls.record(null);
        return instance;
    }

    public static ChalkStudioActivity mainScreenTrue() {
        HostCalls.record(null);
        return instance;
    }

    public static ChalkStudioActivity mainScreenFalse() {
        HostCalls.record(null);
        return instance;
    }

    public static ChalkStudioActivity getInstance() {
        HostCalls.record(null);
        return instance;
    }

    public static void call_multilang(String languageCode) {
        HostCalls.record(languageCode);
    }

    /** The banner methods: an object handed out statically, and its two instance methods. */
    public static ChalkStudioActivity getAd() {
        HostCalls.record(null);
        return instance;
    }

    public void adshow() {
        HostCalls.record(null);
    }

    public void adhide() {
        HostCalls.record(null);
    }
}
