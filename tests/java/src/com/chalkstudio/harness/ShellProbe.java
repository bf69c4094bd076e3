package com.chalkstudio.harness;

/** Natives of the shell probe library, which reach into the loaded game library. */
public final class ShellProbe {
    private ShellProbe() {}

    /** Runs one bridge operation by name: 0 fine, 1 an exception was left pending, 2 unknown. */
    public static native int callBridge(String operation);

    public static native float scalePixels();

    public static native boolean squeezePending();

    public static native boolean adAvailable();

    public static native String runningScreen();

    /** The game's LanguageID. */
    public static native int languageId();

    /** From now on the game's log lines are kept as well as printed. */
    public static native void keepLog();

    /** The log lines kept since the last call. */
    public static native String[] takeLog();

    /** Frames the engine has run. */
    public static native long frameCount();

    /**
     * Runs {@code there} on a native thread of its own, attached to the VM, while
     * {@code here} (may be null) runs on the calling thread: 0 fine, 1 an
     * exception was thrown, 2 the thread could not attach.
     */
    public static native int runAlongside(Runnable there, Runnable here);
}
