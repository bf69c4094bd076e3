package com.chalkstudio.game;

import com.chalkstudio.harness.HostCalls;

/** Stand-in for the host's graphics surface view: the multi-touch switch. */
public class ChalkSurfaceView {
    public static void multitouchon() {
        HostCalls.record(null);
    }

    public static void multitouchoff() {
        HostCalls.record(null);
    }
}
