// The dialogs' gothic face: glyphs from the IPA gothic font through FreeType, 12 pixels high (the
// 9-point face), or plain boxes when the font is missing or box mode is asked for (layout tests).
// In box mode a single-byte character is 6 pixels wide and a double-byte one 12.
#pragma once
#include <cstdint>
#include <string_view>

struct DLGCANVAS;
struct RECT;

constexpr int DLG_FONT_HEIGHT = 12;
constexpr int DLG_LINE_HEIGHT = 14;

void DlgFontSetBoxMode(bool bBox);
bool DlgFontIsBoxMode();

// Advance of a CP932 text in pixels.
int DlgTextWidth(std::string_view strText);
// Draws a CP932 text with its top-left at (x, y); the advance in pixels.
int DlgDrawText(DLGCANVAS& canvas, int x, int y, std::string_view strText, uint32_t nColor, const RECT& rcClip);
// Byte length of the character at p (1 or 2; a lead byte at the end counts 1).
int DlgCharLen(std::string_view strText, size_t nPos);
