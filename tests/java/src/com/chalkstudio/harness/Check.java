package com.chalkstudio.harness;

/** Prints one line per check and remembers whether any failed. */
final class Check {
    private static int failures;

    private Check() {}

    static void that(boolean condition, String what) {
        System.out.println((condition ? "ok   " : "FAIL ") + what);
        if (!condition) failures++;
    }

    static void equal(Object expected, Object actual, String what) {
        boolean same = expected == null ? actual == null : expected.equals(actual);
        that(same, what + (same ? "" : ": expected <" + expected + "> but was <" + actual + ">"));
    }

    static int failures() {
        return failures;
    }
}
