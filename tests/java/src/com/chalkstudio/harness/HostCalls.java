package com.chalkstudio.harness;

import java.util.ArrayList;
import java.util.List;

/**
 * Every call the native library made into the fake host, in order. Each fake
 * host method records itself; the method's descriptor is taken from the stack,
 * so it is the signature the JVM really dispatched, not one written down here.
 */
public final class HostCalls {
    /** One call: class path with slashes, method, descriptor, argument or null, thread. */
    public record Call(String classPath, String method, String signature, String argument, String thread) {
        /** The same form as the headless host's "java:" lines. */
        @Override
        public String toString() {
            return classPath + "." + method + " " + signature + (argument == null ? "" : " " + argument);
        }
    }

    private static final List<Call> calls = new ArrayList<>();
    private static final StackWalker walker = StackWalker.getInstance(StackWalker.Option.RETAIN_CLASS_REFERENCE);

    private HostCalls() {}

    /** Called by a fake host method, with its argument or null. */
    public static void record(String argument) {
        StackWalker.StackFrame caller = walker.walk(frames -> frames.skip(1).findFirst()).orElseThrow();
        Call call = new Call(caller.getClassName().replace('.', '/'), caller.getMethodName(), caller.getDescriptor(),
                argument, Thread.currentThread().getName());
        synchronized (calls) {
            calls.add(call);
        }
    }

    public static List<Call> takeAll() {
        synchronized (calls) {
            List<Call> taken = new ArrayList<>(calls);
            calls.clear();
            return taken;
        }
    }
}
