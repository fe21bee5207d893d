// The screen-effect handlers: each reworks the frame drawn so far for the kind of the running
// screen effect and, unless the game is paused, advances it by one frame.
#pragma once
#include <array>

class cStageScene;

constexpr int SCR_EFFECT_HANDLERS = 14;
// (scene, paused) -> 1 when the effect has ended.
using SCREFFECTFN = int (*)(cStageScene&, int);
extern const std::array<SCREFFECTFN, SCR_EFFECT_HANDLERS> g_pfnScrEffect;
// The handler of a row's kind; a kind outside the table acts as no effect.
SCREFFECTFN ScrEffectHandler(int nKind);

// The system surfaces the handlers capture the frame into.
constexpr int SCR_CAPTURE_SD = 67;
constexpr int SCR_CAPTURE2_SD = 68;
