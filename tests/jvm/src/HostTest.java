import com.quelta.GameLauncher;
import com.quelta.HostLog;

import java.io.IOException;
import java.io.RandomAccessFile;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.function.Predicate;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import java.util.stream.Collectors;

/**
 * The game inside a real Java VM: each case runs the program through the launcher on a
 * thread of its own and checks what reached the host classes. The first argument names
 * the host on the class path: "standard", "missing" (no showPauseBanner) or "throwing"
 * (showBanner throws); the second is the asset folder.
 */
public final class HostTest {
    private static final String GAME_THREAD = "game-thread";
    // Bottom-left game coordinates of buttons on the 800x480 screen.
    private static final String TITLE_SHARE = "400,105";
    private static final String BATTLE_MISSILES = "50,322";
    private static final String OFFER_OK = "400,120";

    /** What one run left behind: the host calls, the exit code, its folders. */
    record Run(List<List<Object>> calls, int exitCode, Path data, Path sdk, long frames) {
        List<List<Object>> of(String method) {
            return calls.stream().filter(c -> c.get(0).equals(method)).collect(Collectors.toList());
        }

        boolean called(String method, Object... args) {
            return of(method).stream().anyMatch(c -> c.subList(1, c.size() - 1).equals(Arrays.asList(args)));
        }
    }

    record Check(String what, Predicate<Run> test) {}

    record Case(String host, String name, boolean preparedRecord, String[] args, Check... checks) {}

    private static String assets;
    private static final List<String> failures = new ArrayList<>();

    public static void main(String[] argv) throws Exception {
        String host = argv[0];
        assets = argv[1];
        List<Case> cases = cases();
        int ran = 0;
        for (Case c : cases) {
            if (!c.host.equals(host)) {
                continue;
            }
            ++ran;
            Run run = play(c);
            for (Check check : c.checks) {
                boolean ok;
                try {
                    ok = check.test.test(run);
                } catch (RuntimeException e) {
                    ok = false;
                }
                if (!ok) {
                    failures.add(c.name + ": " + check.what + "\n    calls: " + run.calls);
                }
            }
            System.out.println((failures.isEmpty() ? "ok   " : "...  ") + host + " host: " + c.name);
        }
        for (String f : failures) {
            System.out.println("FAIL " + f);
        }
        if (ran == 0) {
            System.out.println("FAIL no case for the host '" + host + "'");
        }
        System.exit(failures.isEmpty() && ran > 0 ? 0 : 1);
    }

    private static String[] args(String... a) {
        return a;
    }

    private static List<Case> cases() {
        Check exitedCleanly = new Check("the run ended with exit code 0", r -> r.exitCode == 0);
        Check onGameThread = new Check("every call came on the game's thread",
                r -> r.calls.stream().allMatch(c -> c.get(c.size() - 1).equals(GAME_THREAD)));
        Check ranToTheEnd = new Check("the game kept running to its last frame", r -> r.frames == 900);
        String[] battle = args("--headless", "--battle", "1", "1", "--seed", "3", "--autoplay", "--frames", "900");
        return List.of(
            new Case("standard", "battle in English", false, concat(battle, "--lang", "en"),
                exitedCleanly, onGameThread, ranToTheEnd,
                new Check("languageSelect got 1", r -> r.called("languageSelect", 1)),
                new Check("the battle showed a banner", r -> r.called("showBanner")),
                new Check("the guide's pause showed the pause banner", r -> r.called("showPauseBanner"))),
            new Case("standard", "battle in Chinese", false, concat(battle, "--lang", "zh"),
                exitedCleanly, onGameThread,
                new Check("languageSelect got 0", r -> r.called("languageSelect", 0))),
            new Case("standard", "bought missiles in English", true, grant("en"),
                exitedCleanly, onGameThread,
                new Check("toast 'You got Missile Volley x5!'",
                    r -> r.called("showToast", "You got Missile Volley x5!"))),
            new Case("standard", "bought missiles in Chinese", true, grant("zh"),
                exitedCleanly, onGameThread,
                new Check("toast '获得:导弹齐射 x5'", r -> r.called("showToast", "获得:导弹齐射 x5"))),
            new Case("standard", "share then Back on the title", false,
                args("--headless", "--lang", "en", "--seed", "1", "--frames", "600",
                     "--press", "100:" + TITLE_SHARE, "--press", "200:back"),
                exitedCleanly, onGameThread,
                new Check("share passed a PNG under the host folder's data/", HostTest::sharedPng),
                new Check("Back asked the host to confirm quitting", r -> r.called("showExitConfirm")),
                new Check("exitGame ended the run early", r -> r.frames > 200 && r.frames < 600),
                new Check("the record was saved", r -> Files.isRegularFile(r.data.resolve("configure.dat"))
                        && r.data.resolve("configure.dat").toFile().length() == 512)),
            new Case("missing", "battle with a host lacking showPauseBanner", false, concat(battle, "--lang", "en"),
                exitedCleanly, ranToTheEnd,
                new Check("the other calls still came", r -> r.called("showBanner") && r.called("languageSelect", 1)),
                new Check("nothing was recorded for the missing method", r -> r.of("showPauseBanner").isEmpty())),
            new Case("throwing", "battle with a host whose showBanner throws", false, concat(battle, "--lang", "en"),
                exitedCleanly, ranToTheEnd,
                new Check("the throwing call was made", r -> r.called("showBanner")),
                new Check("later calls still came", r -> r.called("showPauseBanner"))));
    }

    // A battle that taps the empty missile skill, then OK on its offer.
    private static String[] grant(String language) {
        return args("--headless", "--lang", language, "--battle", "1", "1", "--seed", "5", "--frames", "150",
                    "--press", "30:" + BATTLE_MISSILES, "--press", "90:" + OFFER_OK);
    }

    private static String[] concat(String[] a, String... b) {
        String[] out = Arrays.copyOf(a, a.length + b.length);
        System.arraycopy(b, 0, out, a.length, b.length);
        return out;
    }

    private static boolean sharedPng(Run r) {
        List<List<Object>> shares = r.of("share");
        if (shares.size() != 1) {
            return false;
        }
        String path = (String) shares.get(0).get(1);
        Path file = Paths.get(path);
        if (!file.getParent().equals(r.sdk.resolve("data")) || !path.endsWith(".png")) {
            return false;
        }
        try {
            byte[] head = Arrays.copyOf(Files.readAllBytes(file), 8);
            return Arrays.equals(head, new byte[] {(byte) 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'});
        } catch (IOException e) {
            return false;
        }
    }

    private static Run play(Case c) throws Exception {
        // Chinese and a character outside the BMP in both folders test the text conversion.
        Path root = Files.createTempDirectory("tankgame-jvm");
        Path data = Files.createDirectories(root.resolve("存档\uD83D\uDE00"));
        Path sdk = Files.createDirectories(root.resolve("分享\uD83C\uDFAE"));
        Path report = root.resolve("report.json");
        List<String> args = new ArrayList<>(Arrays.asList(c.args));
        args.addAll(List.of("--assets", assets, "--data-dir", data.toString(), "--report", report.toString()));
        if (c.preparedRecord) {
            prepareRecord(data);
        }
        HostLog.reset(sdk.toString());
        int[] exit = {-1};
        Thread game = new Thread(() -> exit[0] = GameLauncher.run(args.toArray(new String[0])), GAME_THREAD);
        game.start();
        game.join();
        long frames = -1;
        if (Files.isRegularFile(report)) {
            Matcher m = Pattern.compile("\"frames\":\\s*(\\d+)").matcher(Files.readString(report, StandardCharsets.UTF_8));
            if (m.find()) {
                frames = Long.parseLong(m.group(1));
            }
        }
        return new Run(HostLog.calls(), exit[0], data, sdk, frames);
    }

    // A saved record with gold to spend, no missiles left and the guides seen: made by a
    // one-frame run, then changed at its fields' offsets.
    private static void prepareRecord(Path data) throws Exception {
        HostLog.reset("");
        int[] exit = {-1};
        Thread game = new Thread(() -> exit[0] = GameLauncher.run(new String[] {
            "--headless", "--frames", "1", "--assets", assets, "--data-dir", data.toString()}), GAME_THREAD);
        game.start();
        game.join();
        try (RandomAccessFile f = new RandomAccessFile(data.resolve("configure.dat").toFile(), "rw")) {
            byte[] record = new byte[512];
            f.readFully(record);
            ByteBuffer b = ByteBuffer.wrap(record).order(ByteOrder.LITTLE_ENDIAN);
            b.put(6, (byte) 1);   // battle guide seen
            b.putInt(8, 7);       // garage and rush guides done
            b.putInt(12, 5000);   // gold
            b.putInt(52, 0);      // missiles
            f.seek(0);
            f.write(record);
        }
    }
}
