package com.chalkstudio.game;

/** Stand-in for the host's renderer: how the host drives the library's frames and input. */
public class ChalkRenderer {
    /** The renderer has a surface of this size in pixels. */
    public native void nativeInit(int width, int height);

    public native void nativeRender();

    public native void nativeOnPause();

    public native void nativeOnResume();

    public native void nativeTouchesBegin(int id, float x, float y);

    public native void nativeTouchesMove(int id, float x, float y);

    public native void nativeTouchesEnd(int id, float x, float y);

    public native void nativeTouchesCancel(int id, float x, float y);

    public native void nativeKeyBack();
}
