package com.quelta;

/** The game's exit entry point. */
public final class PayUtils {
    private PayUtils() {}

    public static native void exitGame();
}
