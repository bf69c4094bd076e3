package com.chalkstudio.harness;

/** A host method that fails, to show a throwing host leaves the library's thread clean. */
public final class Misbehaving {
    private Misbehaving() {}

    public static void fail() {
        HostCalls.record(null);
        throw new IllegalStateException("host failure");
    }
}
