package com.quelta;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/** Every call the game made on the test host, in order, with its arguments. */
public final class HostLog {
    private static final List<List<Object>> calls = new ArrayList<>();
    private static String sdkPath = "";

    private HostLog() {}

    public static synchronized void record(String method, Object... args) {
        List<Object> call = new ArrayList<>();
        call.add(method);
        call.addAll(Arrays.asList(args));
        call.add(Thread.currentThread().getName());
        calls.add(call);
    }

    public static synchronized List<List<Object>> calls() {
        return new ArrayList<>(calls);
    }

    public static synchronized void reset(String path) {
        calls.clear();
        sdkPath = path;
    }

    public static synchronized String sdkPath() {
        return sdkPath;
    }
}
