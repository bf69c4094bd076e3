package com.chalkstudio.harness;

import com.chalkstudio.game.ChalkBridge;
import com.chalkstudio.game.ChalkRenderer;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Comparator;
import java.util.List;
import java.util.stream.Collectors;
import java.util.stream.Stream;

/**
 * The game library inside a real JVM: its start-up natives, the bridge class's
 * three natives and every call of the game's Java bridge, against the fake
 * host. Arguments: the game library, the shell probe library, and "full" or
 * "no-activity" (the class path then lacks the main activity class).
 */
public final class ShellBridgeCheck {
    private static final String PACKAGE = "com/chalkstudio/game/";
    private static final String ACTIVITY = PACKAGE + "ChalkStudioActivity";
    private static final String ACTIVITY_RESULT = "()L" + ACTIVITY + ";";
    private static final String STRING_ARGUMENT = "(Ljava/lang/String;)V";

    private record Case(String operation, List<String> calls, boolean needsActivity) {}

    private static final Case[] BRIDGE = {
        new Case("KIVPromotion_ShowMoreButton", List.of(ACTIVITY + ".showMore " + ACTIVITY_RESULT), true),
        new Case("KIVPromotion_HideMoreButton", List.of(ACTIVITY + ".hideMore " + ACTIVITY_RESULT), true),
        new Case("KIVPromotion_ShowHomeScreenPopup(true)", List.of(ACTIVITY + ".mainScreenTrue " + ACTIVITY_RESULT), true),
        new Case("KIVPromotion_ShowHomeScreenPopup(false)", List.of(ACTIVITY + ".mainScreenFalse " + ACTIVITY_RESULT), true),
        new Case("setMultiTouchOn(true)", List.of(PACKAGE + "ChalkSurfaceView.multitouchon ()V"), false),
        new Case("setMultiTouchOn(false)", List.of(PACKAGE + "ChalkSurfaceView.multitouchoff ()V"), false),
        new Case("ShowFullScreenAd", List.of(PACKAGE + "InterstitialActivity.showInterstitialAd ()V"), false),
        new Case("My_LanguageCodeIs(0)", List.of(ACTIVITY + ".call_multilang " + STRING_ARGUMENT + " 0"), true),
        new Case("My_LanguageCodeIs(10)", List.of(ACTIVITY + ".call_multilang " + STRING_ARGUMENT + " 10"), true),
        new Case("My_LanguageCodeIs(11)", List.of(ACTIVITY + ".call_multilang " + STRING_ARGUMENT + " 11"), true),
        new Case("Open_Share_Sheet", List.of(PACKAGE + "ChalkBridge.SaveImageAndroidJNI ()V"), false),
        new Case("Show_Banner", List.of(ACTIVITY + ".getAd " + ACTIVITY_RESULT, ACTIVITY + ".adshow ()V"), true),
        new Case("Hide_Banner", List.of(ACTIVITY + ".getAd " + ACTIVITY_RESULT, ACTIVITY + ".adhide ()V"), true),
        new Case("ShowAdColonyAd", List.of(PACKAGE + "VideoAdActivity.showAdColonyVideoAd ()V"), false),
        new Case("placeholders", List.of(), false),
    };

    private ShellBridgeCheck() {}

    public static void main(String[] args) throws Exception {
        boolean withActivity = args[2].equals("full");
        clearGameData();
        System.load(args[0]);
        System.load(args[1]);
        ChalkRenderer renderer = new ChalkRenderer();
        theFirstRendererStartLaunchesTheSplash(renderer, withActivity);
        everyBridgeOperationCallsItsMethod(withActivity);
        theBannerRequestReachesTheGameFromAnyThread();
        theAdvertisementReportsKeepTheKey();
        theFrameLoopRunsAndASecondStartKeepsTheScene(renderer);
        onlyTheEngineThreadDrivesTheEngine(renderer);
        System.out.println(Check.failures() == 0 ? "all checks passed" : Check.failures() + " checks failed");
        System.exit(Check.failures() == 0 ? 0 : 1);
    }

    /** The game writes its settings under $XDG_DATA_HOME/chalkstudio; each run starts afresh. */
    static void clearGameData() throws IOException {
        String home = System.getenv("XDG_DATA_HOME");
        if (home == null) return;
        Path data = Path.of(home, "chalkstudio");
        if (!Files.exists(data)) return;
        try (Stream<Path> paths = Files.walk(data)) {
            for (Path path : paths.sorted(Comparator.reverseOrder()).collect(Collectors.toList())) Files.delete(path);
        }
    }

    private static List<String> recorded() {
        return HostCalls.takeAll().stream().map(HostCalls.Call::toString).collect(Collectors.toList());
    }

    private static void theFirstRendererStartLaunchesTheSplash(ChalkRenderer renderer, boolean withActivity) {
        renderer.nativeInit(1024, 768);
        Check.equal("SplashScreen", ShellProbe.runningScreen(), "the first renderer start runs the splash screen");
        List<String> expected = withActivity
                ? List.of(ACTIVITY + ".mainScreenFalse " + ACTIVITY_RESULT, ACTIVITY + ".hideMore " + ACTIVITY_RESULT)
                : List.of();
        Check.equal(expected, recorded(), "the splash screen asks for no promotion");
    }

    private static void everyBridgeOperationCallsItsMethod(boolean withActivity) {
        for (Case c : BRIDGE) {
            Check.equal(0, ShellProbe.callBridge(c.operation), c.operation + ": nothing left pending");
            List<String> expected = withActivity || !c.needsActivity ? c.calls : List.of();
            Check.equal(expected, recorded(), c.operation + ": the host got it");
        }
    }

    private static void theBannerRequestReachesTheGameFromAnyThread() throws InterruptedException {
        ChalkBridge.ScaleMyView("89");
        Check.equal(90.0f, ShellProbe.scalePixels(), "\"89\" stores 90");
        Check.that(ShellProbe.squeezePending(), "the request waits for a screen");
        ChalkBridge.ScaleMyView("90.0");
        Check.equal(91.0f, ShellProbe.scalePixels(), "\"90.0\" is read as 90 and stores 91");
        ChalkBridge.ScaleMyView("89%");
        Check.equal(90.0f, ShellProbe.scalePixels(), "\"89%\" is read as 89 and stores 90");
        ChalkBridge.ScaleMyView("abc");
        Check.equal(90.0f, ShellProbe.scalePixels(), "\"abc\" is refused");
        ChalkBridge.ScaleMyView(null);
        Check.equal(90.0f, ShellProbe.scalePixels(), "no text is refused");
        Thread host = new Thread(() -> ChalkBridge.ScaleMyView("-91"), "host-banner");
        host.start();
        host.join();
        Check.equal(-90.0f, ShellProbe.scalePixels(), "\"-91\" from another thread stores -90");
    }

    private static void theAdvertisementReportsKeepTheKey() throws InterruptedException {
        ChalkBridge.AdColonyVideoShown();
        Check.that(!ShellProbe.adAvailable(), "shown without a report before: false");
        Thread host = new Thread(ChalkBridge::isAdColonyAdAvailable, "host-ads");
        host.start();
        host.join();
        Check.that(ShellProbe.adAvailable(), "available, reported from another thread");
        ChalkBridge.isAdColonyAdAvailable();
        Check.that(ShellProbe.adAvailable(), "twice available: still true");
        ChalkBridge.AdColonyVideoShown();
        Check.that(!ShellProbe.adAvailable(), "shown: false");
    }

    private static void theFrameLoopRunsAndASecondStartKeepsTheScene(ChalkRenderer renderer) {
        for (int i = 0; i < 60; i++) renderer.nativeRender();
        renderer.nativeOnPause();
        for (int i = 0; i < 120; i++) renderer.nativeRender();
        Check.equal("SplashScreen", ShellProbe.runningScreen(), "no frames run in the background");
        renderer.nativeOnResume();
        renderer.nativeInit(1024, 768);
        Check.equal("SplashScreen", ShellProbe.runningScreen(), "a second renderer start keeps the scene");
        renderer.nativeTouchesBegin(0, 10, 10);
        renderer.nativeTouchesMove(0, 20, 20);
        renderer.nativeTouchesEnd(0, 20, 20);
        List<String> beforeHandOver = new ArrayList<>(recorded());
        Check.equal(List.of(), beforeHandOver, "nor does it build the splash screen again");
        for (int i = 0; i < 70; i++) renderer.nativeRender();
        Check.equal("MainMenu", ShellProbe.runningScreen(), "the main menu follows at 2.0 s of running frames");
        HostCalls.takeAll();
    }

    private static List<String> refusals(List<String> log) {
        return log.stream().filter(line -> line.contains("refused")).collect(Collectors.toList());
    }

    private static String refusal(String entry) {
        return entry + " refused: not on the engine's thread";
    }

    /**
     * The engine's thread is the one of the first renderer start (here the main
     * thread): the renderer's entry points are refused on any other, the bridge's
     * three natives work on every thread.
     */
    private static void onlyTheEngineThreadDrivesTheEngine(ChalkRenderer renderer) {
        ShellProbe.keepLog();
        String screen = ShellProbe.runningScreen();
        long frames = ShellProbe.frameCount();
        int outcome = ShellProbe.runAlongside(() -> {
            renderer.nativeRender();
            renderer.nativeInit(800, 600);
            renderer.nativeOnPause();
            renderer.nativeOnResume();
            renderer.nativeTouchesBegin(0, 500, 400);
            renderer.nativeTouchesMove(0, 510, 400);
            renderer.nativeTouchesEnd(0, 510, 400);
            renderer.nativeTouchesCancel(1, 500, 400);
            renderer.nativeKeyBack();
        }, null);
        Check.equal(0, outcome, "the renderer's entries on another thread return");
        Check.equal(frames, ShellProbe.frameCount(), "no frame ran on the other thread");
        renderer.nativeRender();
        Check.equal(frames + 1, ShellProbe.frameCount(), "the engine's thread runs the next frame");
        List<String> log = List.of(ShellProbe.takeLog());
        Check.equal(List.of(refusal("nativeRender"), refusal("nativeInit"), refusal("nativeOnPause"),
                        refusal("nativeOnResume"), refusal("nativeTouchesBegin"), refusal("nativeTouchesMove"),
                        refusal("nativeTouchesEnd"), refusal("nativeTouchesCancel"), refusal("nativeKeyBack")),
                refusals(log), "each is refused with a log line");
        List<String> delivered = log.stream()
                .filter(line -> line.startsWith("POSX") || line.equals("Back Key Click") || line.equals("in Background"))
                .collect(Collectors.toList());
        Check.equal(List.of(), delivered, "no touch, back key or pause reached the game");
        Check.equal(screen, ShellProbe.runningScreen(), "the screen stays");

        // Both threads render at once: only the engine's frames run.
        long before = ShellProbe.frameCount();
        outcome = ShellProbe.runAlongside(() -> {
            for (int i = 0; i < 300; i++) renderer.nativeRender();
        }, () -> {
            for (int i = 0; i < 300; i++) renderer.nativeRender();
        });
        Check.equal(0, outcome, "rendering from two threads at once returns");
        Check.equal(before + 300, ShellProbe.frameCount(), "only the engine's thread ran frames");
        Check.equal(300, refusals(List.of(ShellProbe.takeLog())).size(),
                "every frame asked for on the other thread was refused");

        Check.equal(0, ShellProbe.runAlongside(() -> ChalkBridge.ScaleMyView("49"), null), "a banner request");
        Check.equal(50.0f, ShellProbe.scalePixels(), "\"49\" from a native thread stores 50");
        ShellProbe.runAlongside(ChalkBridge::isAdColonyAdAvailable, null);
        Check.that(ShellProbe.adAvailable(), "available, reported from a native thread");
        ShellProbe.runAlongside(ChalkBridge::AdColonyVideoShown, null);
        Check.that(!ShellProbe.adAvailable(), "shown, reported from a native thread");
        Check.equal(List.of(), refusals(List.of(ShellProbe.takeLog())), "the bridge's natives are never refused");
    }
}
