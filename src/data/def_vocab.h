// The editor's labels of block, character and item settings, as the program keeps them: each list
// in stored-value order, closed by an empty string.
#pragma once
#include "data/cmd_vocab.h"

// Block definitions.
extern const STRLIST g_astrInheritKind;        // m_nInheritKind 0..2
extern const STRLIST g_astrInheritKindCommon;  // offered for common-palette entries
extern const STRLIST g_astrInheritKindStage;
extern const STRLIST g_astrInheritKindNone;
extern const STRLIST g_astrPaletteChoice;      // stage palette first
extern const STRLIST g_astrSheetKind;          // m_nSheetKind 0..4
extern const STRLIST g_astrHitType;            // m_nHitType 0..2
extern const STRLIST g_astrPassGroup;          // m_nPassGroup + 1
extern const STRLIST g_astrBlockAction;        // m_nAction 0..5
extern const STRLIST g_astrItemKind;           // m_nItemKind 0..2
extern const STRLIST g_astrItemKindCommon;
extern const STRLIST g_astrSwitch;             // "OFF", "ON"
extern const STRLIST g_astrEditorShow;         // display choice

// Character definitions.
extern const STRLIST g_astrControl;            // m_nControl 0, 1
extern const STRLIST g_astrPlayerNo;           // m_nPlayerNo 0
extern const STRLIST g_astrFlyMode;            // m_nFlyMode 0..3
extern const STRLIST g_astrInvincible;         // m_nInvincible 0..2
extern const STRLIST g_astrScale;              // m_nScale - 1
extern const STRLIST g_astrScaleOnly;          // the same without "しない"
extern const STRLIST g_astrSightShape;         // m_nSightShape 0..4
extern const STRLIST g_astrHitRange;           // m_nHitRange 0..3
extern const STRLIST g_astrActArea;            // m_nActArea 0..3
extern const STRLIST g_astrActMode;            // m_nActMode 0..2

// Item definitions.
extern const STRLIST g_astrTakeMode;           // m_nTakeMode 0..2
