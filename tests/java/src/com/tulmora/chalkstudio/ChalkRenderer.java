package com.tulmora.chalkstudio;

/** Stand-in for the host's renderer: starts the library's renderer with the surface size. */
public class ChalkRenderer {
    public native void nativeInit(int width, int height);
}
