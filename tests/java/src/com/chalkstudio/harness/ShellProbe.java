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
}
