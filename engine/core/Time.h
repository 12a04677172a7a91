#pragma once
// Frame and game time, as the engine advances it.

namespace rf {

/// Clock values of the running engine. Scaled values follow the time scale; unscaled ones do not.
class Time {
public:
    /// Scaled duration of the current frame in seconds (the fixed step inside a physics step).
    static float Delta();
    /// Unscaled duration of the current frame in seconds.
    static float UnscaledDelta();
    /// Scaled game time in seconds since start (the fixed time inside a physics step).
    static double Now();
    /// Unscaled time in seconds since start.
    static double UnscaledNow();
    /// Wall time since start in seconds, independent of frames (real, even in headless runs).
    static double RealtimeSinceStartup();
    /// Current time scale (0 freezes scaled time and scaled waits).
    static float Scale();
    /// Sets the time scale; negative values are taken as 0.
    static void SetScale(float scale);
    /// Number of frames begun since start.
    static long long FrameCount();
    /// The fixed physics step in seconds (0.02 by default).
    static float FixedDelta();
    /// Sets the fixed physics step in seconds.
    static void SetFixedDelta(float seconds);
    /// Scaled time at the current or last physics step.
    static double FixedNow();
    /// True while the physics steps of a frame run.
    static bool InFixedStep();
    /// Longest scaled frame time fed to the physics steps (guards against a spiral of death).
    static float MaximumDelta();
};

}  // namespace rf
