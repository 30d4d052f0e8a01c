package com.quelta;

/** Loads the game and runs it on the calling thread with tankgame's arguments. */
public final class GameLauncher {
    static {
        System.loadLibrary("tankgame");
    }

    private GameLauncher() {}

    public static native int run(String[] args);
}
