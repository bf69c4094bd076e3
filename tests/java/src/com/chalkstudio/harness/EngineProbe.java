package com.chalkstudio.harness;

/** Natives of the probe library, which calls back through the engine's Java calls. */
public final class EngineProbe {
    /** Result bits of the probes. */
    public static final int FOUND = 1;
    public static final int EXCEPTION_PENDING = 2;

    private EngineProbe() {}

    /** findStaticMethod, then callStaticObject or callStaticVoid; null argument for none. */
    public static native int findAndCall(String classPath, String method, String signature, String argument,
            boolean asObject);

    /** callStatic the given number of times within one native frame; EXCEPTION_PENDING if one was left. */
    public static native int callStatic(String classPath, String method, String signature, String argument, int times);

    /** The same from a thread the library starts itself, which Java has never seen. */
    public static native int callStaticFromNativeThread(String classPath, String method, String signature,
            String argument, int times);

    /**
     * callStaticThenText the given number of times within one native frame: the
     * last text, null for none, or "PENDING" if an exception was left.
     */
    public static native String callStaticThenText(String classPath, String method, String signature,
            String textMethod, int times);

    /** How many calls the engine's call observer has seen so far. */
    public static native int observedCalls();
}
