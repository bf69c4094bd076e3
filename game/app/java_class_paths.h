#pragma once

// The host's Java classes the game calls and that call the game, in one place
// so that every host (and its test stand-ins) can match them.
#define CHALK_JAVA_PACKAGE "com/chalkstudio/game/"

// Promotion, language and back-key methods; the banner methods.
inline constexpr char kMainActivityClass[] = CHALK_JAVA_PACKAGE "ChalkStudioActivity";
// What the main activity's static methods return.
inline constexpr char kReturnsMainActivity[] = "()L" CHALK_JAVA_PACKAGE "ChalkStudioActivity;";
// The share method, and the natives through which the host calls the game.
inline constexpr char kBridgeClass[] = CHALK_JAVA_PACKAGE "ChalkBridge";
// The multi-touch switch.
inline constexpr char kSurfaceViewClass[] = CHALK_JAVA_PACKAGE "ChalkSurfaceView";
// The interstitial advertisement.
inline constexpr char kInterstitialActivityClass[] = CHALK_JAVA_PACKAGE "InterstitialActivity";
// The video advertisement.
inline constexpr char kVideoAdActivityClass[] = CHALK_JAVA_PACKAGE "VideoAdActivity";
// Exported names of the natives of the host's renderer (ChalkRenderer) and
// bridge class, by the Java native interface's naming rule.
#define CHALK_JNI_RENDERER(method) Java_com_chalkstudio_game_ChalkRenderer_##method
#define CHALK_JNI_BRIDGE(method) Java_com_chalkstudio_game_ChalkBridge_##method
