package com.quelta;

/** A host without showPauseBanner: the game must skip that call and go on. */
public final class GoogleSDK {
    private GoogleSDK() {}

    public static void showBanner() {
        HostLog.record("showBanner");
    }

    public static void grade() {
        HostLog.record("grade");
    }

    public static void more() {
        HostLog.record("more");
    }

    public static String getSDKPath() {
        HostLog.record("getSDKPath");
        return HostLog.sdkPath();
    }

    public static void share(String path) {
        HostLog.record("share", path);
    }
}
