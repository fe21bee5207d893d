// The editor's labels of the stage settings, as the program keeps them: each list in stored-value
// order, closed by an empty string.
#pragma once
#include "data/cmd_vocab.h"

extern const STRLIST g_astrScrollKind;   // m_nScrollKindX, m_nScrollKindY
extern const STRLIST g_astrHitLevel;     // m_nHitLevel - 1 (19 levels)
extern const STRLIST g_astrSubLevel;     // m_nSubLevel 0..5
// Lists of editor-only settings.
extern const STRLIST g_astrExtendX;
extern const STRLIST g_astrExtendY;
extern const STRLIST g_astrAlignCentre;
extern const STRLIST g_astrAlignMiddle;
extern const STRLIST g_astrFrameShow;
extern const STRLIST g_astrFrameColour;
extern const STRLIST g_astrAxis;
