package com.chalkstudio.harness;

/**
 * Host methods that fail, to show a throwing host leaves the library's thread
 * clean, and objects whose text methods fail or give nothing.
 */
public final class Misbehaving {
    private final String word;

    private Misbehaving(String word) {
        this.word = word;
    }

    public static void fail() {
        HostCalls.record(null);
        throw new IllegalStateException("host failure");
    }

    public static Misbehaving throwing() {
        throw new IllegalStateException("no object");
    }

    public static Misbehaving none() {
        return null;
    }

    public static Misbehaving speaking() {
        return new Misbehaving("fr");
    }

    public static Misbehaving silent() {
        return new Misbehaving(null);
    }

    public String word() {
        return word;
    }

    public String failing() {
        throw new IllegalStateException("no word");
    }
}
