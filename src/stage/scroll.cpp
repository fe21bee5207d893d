/*
 * Keeps one scroll axis inside its limit area. Advance adds the auto-scroll speed each sub-step,
 * and Clamp pulls the position back and records in m_bAtLimit whether it had to. SetLimits builds
 * the area from 32-pixel cells counted from the stage's start.
 */
#include "stage/scroll.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "data/stage.h"

namespace {
constexpr int64_t CELL = 32;
// Limit cells come from the stage file: the sums are taken wide and held in int.
int32_t CellEdge(int32_t nBase, int64_t nCell) {
  // Summed and clamped in 64 bits, so a huge cell count pins the edge at the int range instead of
  // wrapping.
  return static_cast<int32_t>(std::clamp<int64_t>(nBase + nCell * CELL, INT_MIN, INT_MAX));
}
}  // namespace

void cScroll::Clamp(int) {
  if (m_dPos < m_nLimitMin) {
    m_dPos = m_nLimitMin;
    m_bAtLimit = 1;
  } else if (m_dPos + m_nView >= m_nLimitMax) {
    m_dPos = m_nLimitMax - m_nView;
    if (m_dPos < m_nLimitMin) m_dPos = m_nLimitMin;
    m_bAtLimit = 1;
  } else {
    m_bAtLimit = 0;
  }
}

void cScroll::Advance() {
  m_dPos += m_dAutoSpeed;
  Clamp();
}

void cScroll::SetAutoScroll(int bOn, int nSpeed) {
  if (bOn) {
    // For example speed 15 with m_dHitFactor 2 gives 0.75 pixels per sub-step.
    m_dAutoSpeed = nSpeed * 0.1 / g_EdStage.m_dHitFactor;
    m_bAutoScroll = 1;
  } else {
    m_dAutoSpeed = 0;
    m_bAutoScroll = 0;
  }
}

void cScroll::SetLimits(int nStartCell, int nEndCell, int bLimitStart, int bLimitEnd) {
  m_nLimitMin = bLimitStart ? CellEdge(m_nStageMin, nStartCell) : m_nStageMin;
  if (bLimitEnd) {
    // The end cell counts as inside, so its far edge is taken: cell 9 from stage min 320 ends at
    // 640.
    m_nLimitMax = CellEdge(m_nStageMin, int64_t{nEndCell} + 1);
    // An end before the start collapses the area to zero width at the start.
    if (m_nLimitMax < m_nLimitMin) m_nLimitMax = m_nLimitMin;
  } else {
    m_nLimitMax = m_nStageMax;
  }
}
