package com.quelta;

/** A host whose showBanner throws: the game must clear it and go on. */
public final class GoogleSDK {
    private GoogleSDK() {}

    public static void showBanner() {
        HostLog.record("showBanner");
        throw new IllegalStateException("no banner today");
    }

    public static void showPauseBanner() {
        HostLog.record("showPauseBanner");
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
