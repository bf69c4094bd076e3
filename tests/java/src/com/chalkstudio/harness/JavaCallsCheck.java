package com.chalkstudio.harness;

import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.atomic.AtomicInteger;
import java.util.stream.Collectors;

/**
 * The engine's calls into Java against the fake host in a real JVM. Run with
 * -Xcheck:jni so that leaked local references and calls made with an exception
 * pending are reported too. Argument: the path of the probe library.
 */
public final class JavaCallsCheck {
    private static final String ACTIVITY = "com/chalkstudio/game/ChalkStudioActivity";
    private static final String ACTIVITY_RESULT = "()L" + ACTIVITY + ";";
    private static final String BRIDGE = "com/chalkstudio/game/ChalkBridge";
    private static final String SURFACE = "com/chalkstudio/game/ChalkSurfaceView";
    private static final String INTERSTITIAL = "com/chalkstudio/game/InterstitialActivity";
    private static final String STRING_ARGUMENT = "(Ljava/lang/String;)V";

    private record Expected(String classPath, String method, String signature, String argument) {
        @Override
        public String toString() {
            return classPath + "." + method + " " + signature + (argument == null ? "" : " " + argument);
        }
    }

    /** Every call the game makes into its host, as the game makes it. */
    private static final Expected[] GAME_CALLS = {
        new Expected(ACTIVITY, "showMore", ACTIVITY_RESULT, null),
        new Expected(ACTIVITY, "hideMore", ACTIVITY_RESULT, null),
        new Expected(ACTIVITY, "mainScreenTrue", ACTIVITY_RESULT, null),
        new Expected(ACTIVITY, "mainScreenFalse", ACTIVITY_RESULT, null),
        new Expected(ACTIVITY, "getInstance", ACTIVITY_RESULT, null),
        new Expected(ACTIVITY, "call_multilang", STRING_ARGUMENT, "0"),
        new Expected(ACTIVITY, "call_multilang", STRING_ARGUMENT, "10"),
        new Expected(SURFACE, "multitouchon", "()V", null),
        new Expected(SURFACE, "multitouchoff", "()V", null),
        new Expected(INTERSTITIAL, "showInterstitialAd", "()V", null),
        new Expected(BRIDGE, "SaveImageAndroidJNI", "()V", null),
    };

    private JavaCallsCheck() {}

    public static void main(String[] args) throws Exception {
        System.load(args[0]);
        everyGameCallArrivesWithItsExactSignature();
        foundMethodsAreCalledAsObjectOrVoidCalls();
        missingClassesAndMethodsDoNothing();
        aThrowingHostLeavesNothingPending();
        javaThreadsMayCallAtOnce();
        aThreadJavaNeverSawIsAttachedAndDetached();
        manyCallsInOneNativeFrameKeepNoLocalReferences();
        aTextIsReadThroughAnObjectAndEveryFailureGivesNone();
        System.out.println(Check.failures() == 0 ? "all checks passed" : Check.failures() + " checks failed");
        System.exit(Check.failures() == 0 ? 0 : 1);
    }

    private static List<String> recorded() {
        return HostCalls.takeAll().stream().map(HostCalls.Call::toString).collect(Collectors.toList());
    }

    private static void everyGameCallArrivesWithItsExactSignature() {
        for (Expected call : GAME_CALLS) {
            int observedBefore = EngineProbe.observedCalls();
            int flags = EngineProbe.callStatic(call.classPath, call.method, call.signature, call.argument, 1);
            Check.equal(0, flags & EngineProbe.EXCEPTION_PENDING, call + ": nothing pending");
            Check.equal(List.of(call.toString()), recorded(), call + ": the host got it");
            Check.equal(observedBefore + 1, EngineProbe.observedCalls(), call + ": the observer saw it");
        }
    }

    private static void foundMethodsAreCalledAsObjectOrVoidCalls() {
        Check.equal(EngineProbe.FOUND, EngineProbe.findAndCall(ACTIVITY, "showMore", ACTIVITY_RESULT, null, true),
                "showMore found and called as an object call");
        Check.equal(EngineProbe.FOUND, EngineProbe.findAndCall(ACTIVITY, "call_multilang", STRING_ARGUMENT, "4", false),
                "call_multilang found and called as a void call");
        Check.equal(List.of(ACTIVITY + ".showMore " + ACTIVITY_RESULT, ACTIVITY + ".call_multilang " + STRING_ARGUMENT + " 4"),
                recorded(), "both arrived");
    }

    private static void missingClassesAndMethodsDoNothing() {
        Expected[] missing = {
            new Expected("com/chalkstudio/game/NoSuchActivity", "showMore", ACTIVITY_RESULT, null),
            new Expected(ACTIVITY, "showLess", ACTIVITY_RESULT, null),
            new Expected(ACTIVITY, "showMore", "()V", null),
            new Expected(ACTIVITY, "call_multilang", "()V", null),
            new Expected(SURFACE, "multitouchon", "(Ljava/lang/String;)V", "1"),
        };
        int observedBefore = EngineProbe.observedCalls();
        for (Expected call : missing) {
            Check.equal(0, EngineProbe.findAndCall(call.classPath, call.method, call.signature, call.argument, false),
                    call + ": not found, nothing pending");
            Check.equal(0, EngineProbe.callStatic(call.classPath, call.method, call.signature, call.argument, 1),
                    call + ": callStatic leaves nothing pending");
        }
        // Found, but the call does not fit the method: refused before Java.
        Check.equal(EngineProbe.FOUND, EngineProbe.findAndCall(SURFACE, "multitouchon", "()V", "extra", false),
                "an argument for a method without parameters is refused");
        Check.equal(EngineProbe.FOUND, EngineProbe.findAndCall(ACTIVITY, "showMore", ACTIVITY_RESULT, null, false),
                "a void call of an object method is refused");
        Check.equal(List.of(), recorded(), "the host got none of them");
        Check.equal(observedBefore, EngineProbe.observedCalls(), "the observer saw none of them");
        EngineProbe.callStatic(SURFACE, "multitouchon", "()V", null, 1);
        Check.equal(List.of(SURFACE + ".multitouchon ()V"), recorded(), "calls work as before afterwards");
    }

    private static void aThrowingHostLeavesNothingPending() {
        String misbehaving = "com/chalkstudio/harness/Misbehaving";
        Check.equal(0, EngineProbe.callStatic(misbehaving, "fail", "()V", null, 1) & EngineProbe.EXCEPTION_PENDING,
                "a host method that throws leaves nothing pending");
        Check.equal(List.of(misbehaving + ".fail ()V"), recorded(), "the throwing method was called");
    }

    private static void javaThreadsMayCallAtOnce() throws InterruptedException {
        final int threads = 4;
        final int callsEach = 250;
        CountDownLatch start = new CountDownLatch(1);
        AtomicInteger pending = new AtomicInteger();
        List<Thread> workers = new ArrayList<>();
        for (int t = 0; t < threads; t++) {
            String code = Integer.toString(t);
            Thread worker = new Thread(() -> {
                try {
                    start.await();
                } catch (InterruptedException e) {
                    return;
                }
                for (int i = 0; i < callsEach; i++) {
                    pending.addAndGet(EngineProbe.callStatic(ACTIVITY, "call_multilang", STRING_ARGUMENT, code, 1));
                    pending.addAndGet(EngineProbe.callStatic(SURFACE, "multitouchon", "()V", null, 1));
                }
            }, "host-thread-" + t);
            workers.add(worker);
            worker.start();
        }
        start.countDown();
        for (Thread worker : workers) worker.join();
        List<HostCalls.Call> calls = HostCalls.takeAll();
        Check.equal(0, pending.get(), "no thread was left with an exception pending");
        Check.equal(threads * callsEach * 2, calls.size(), "every call from every thread arrived");
        Map<String, Long> perThread = calls.stream()
                .filter(call -> call.method().equals("call_multilang"))
                .collect(Collectors.groupingBy(call -> call.thread() + "=" + call.argument(), Collectors.counting()));
        Map<String, Long> expected = new java.util.TreeMap<>();
        for (int t = 0; t < threads; t++) expected.put("host-thread-" + t + "=" + t, (long) callsEach);
        Check.equal(expected, new java.util.TreeMap<>(perThread), "each thread's argument reached the host on that thread");
    }

    private static void aThreadJavaNeverSawIsAttachedAndDetached() {
        int threadsBefore = Thread.getAllStackTraces().size();
        for (int round = 0; round < 2; round++) {
            int flags = EngineProbe.callStaticFromNativeThread(ACTIVITY, "call_multilang", STRING_ARGUMENT, "7", 50);
            List<HostCalls.Call> calls = HostCalls.takeAll();
            Check.equal(0, flags, "native thread " + round + ": nothing pending");
            Check.equal(50, calls.size(), "native thread " + round + ": every call arrived");
            Check.that(calls.stream().allMatch(call -> "7".equals(call.argument())
                    && !call.thread().equals(Thread.currentThread().getName())),
                    "native thread " + round + ": calls came from the library's own thread");
            Check.equal(threadsBefore, Thread.getAllStackTraces().size(),
                    "native thread " + round + ": detached when it ended");
        }
    }

    private static void aTextIsReadThroughAnObjectAndEveryFailureGivesNone() {
        String locale = "java/util/Locale";
        Check.equal(java.util.Locale.getDefault().getLanguage(),
                EngineProbe.callStaticThenText(locale, "getDefault", "()Ljava/util/Locale;", "getLanguage", 1),
                "the default locale's language");
        String misbehaving = "com/chalkstudio/harness/Misbehaving";
        String object = "()Lcom/chalkstudio/harness/Misbehaving;";
        Check.equal("fr", EngineProbe.callStaticThenText(misbehaving, "speaking", object, "word", 1), "a word");
        String[][] none = {
            {"com/chalkstudio/game/NoSuchClass", "getDefault", "()Ljava/util/Locale;", "getLanguage"},
            {locale, "getNothing", "()Ljava/util/Locale;", "getLanguage"},
            {locale, "getDefault", "()Ljava/util/Locale;", "getNoLanguage"},
            {locale, "getDefault", "()V", "getLanguage"},
            {locale, "forLanguageTag", "(Ljava/lang/String;)Ljava/util/Locale;", "getLanguage"},
            {misbehaving, "throwing", object, "word"},
            {misbehaving, "none", object, "word"},
            {misbehaving, "silent", object, "word"},
            {misbehaving, "speaking", object, "failing"},
        };
        for (String[] c : none) {
            Check.equal(null, EngineProbe.callStaticThenText(c[0], c[1], c[2], c[3], 1),
                    c[0] + "." + c[1] + " then " + c[3] + ": no text, nothing pending");
        }
        // -Xcheck:jni warns if the object, its class or the string were kept.
        Check.equal("fr", EngineProbe.callStaticThenText(misbehaving, "speaking", object, "word", 500),
                "500 texts in one native frame");
        Check.equal(List.of(), recorded(), "no host method was called");
    }

    private static void manyCallsInOneNativeFrameKeepNoLocalReferences() {
        // -Xcheck:jni warns once more than a few local references pile up in one frame.
        Check.equal(0, EngineProbe.callStatic(ACTIVITY, "showMore", ACTIVITY_RESULT, null, 500), "500 object calls");
        Check.equal(0, EngineProbe.callStatic(ACTIVITY, "call_multilang", STRING_ARGUMENT, "5", 500),
                "500 calls with a string");
        Check.equal(1000, HostCalls.takeAll().size(), "all 1000 arrived");
    }
}
