package com.chalkstudio.harness;

import com.chalkstudio.game.ChalkRenderer;
import java.util.List;
import java.util.Locale;
import java.util.stream.Collectors;

/**
 * The game library in a JVM started under a device language (-Duser.language):
 * launch takes the language from Java, and the main menu reports it to the
 * host. Arguments: the game library, the shell probe library, and the
 * LanguageID that language must give.
 */
public final class DeviceLanguageCheck {
    private static final String REPORT =
            "com/chalkstudio/game/ChalkStudioActivity.call_multilang (Ljava/lang/String;)V ";

    private DeviceLanguageCheck() {}

    public static void main(String[] args) throws Exception {
        int expected = Integer.parseInt(args[2]);
        ShellBridgeCheck.clearGameData();
        System.load(args[0]);
        System.load(args[1]);
        String device = Locale.getDefault().getLanguage();
        ChalkRenderer renderer = new ChalkRenderer();
        renderer.nativeInit(1024, 768);
        Check.equal(expected, ShellProbe.languageId(), "launch on a device in \"" + device + "\"");
        for (int i = 0; i < 150; i++) renderer.nativeRender();
        Check.equal("MainMenu", ShellProbe.runningScreen(), "the main menu is up");
        List<String> reports = HostCalls.takeAll().stream().map(HostCalls.Call::toString)
                .filter(call -> call.startsWith(REPORT)).collect(Collectors.toList());
        Check.equal(List.of(REPORT + expected), reports, "the main menu reports the language to the host");
        System.out.println(Check.failures() == 0 ? "all checks passed" : Check.failures() + " checks failed");
        System.exit(Check.failures() == 0 ? 0 : 1);
    }
}
