package com.quelta;

/** The activity's static services, recording each call. */
public final class QueltaActivity {
    private QueltaActivity() {}

    public static void languageSelect(int english) {
        HostLog.record("languageSelect", english);
    }

    public static void showToast(String text) {
        HostLog.record("showToast", text);
    }

    /** A host whose player answered "yes": the game is told to quit at once, on its thread. */
    public static void showExitConfirm() {
        HostLog.record("showExitConfirm");
        PayUtils.exitGame();
    }
}
