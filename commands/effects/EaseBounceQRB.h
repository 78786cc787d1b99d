#pragma once

// The game's own bounce-out curve, the ease of value 32 (QRBBounceOut) of the
// tween library.
//
// Registration: the tween library evaluates ease 32 through the function
// registered with engine::Ease::SetCustomEase. Register() installs ZestOut there.
// It runs on its own when the program starts (a static registration in this
// library's EaseBounceQRB object, linked in with any of the effect commands),
// and every command and component of this library that takes an ease calls it
// again on construction; the application also calls it at start-up, so a tween
// built directly with ease 32 never meets the library's BounceOut fallback.
class EaseBounceQRB {
public:
    EaseBounceQRB() = delete;

    // Penner's bounce-out at elapsed time `t` of duration `d`, from `b` by
    // change `c`. The progress t / d is clamped to [0, 1] (a duration of zero or
    // less is at its end), so no input gives a value outside the curve or NaN.
    static float EaseOut(float t, float b, float c, float d);
    // The form the tween library calls for ease 32: EaseOut(t, 0, 1, d).
    static float ZestOut(float t, float d) { return EaseOut(t, 0.0f, 1.0f, d); }

    // Routes ease 32 to ZestOut, unless a function is registered already.
    static void Register();
};
