package com.tulmora.chalkstudio;

import com.tulmora.chalkstudio.harness.HostCalls;

/** Stand-in for the host's graphics surface view: the multi-touch switch. */
public class ChalkGLSurfaceView {
    public static void multitouchon() {
        HostCalls.record(null);
    }

    public static void multitouchoff() {
        HostCalls.record(null);
    }
}
