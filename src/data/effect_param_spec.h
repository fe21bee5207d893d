// The parameter tables of character and screen effects: for each kind, five rows giving the
// meaning, range and default of the five parameters an effect row carries.
#pragma once
#include <cstdint>
#include <string>

struct PARAMSPEC {
  PARAMSPEC() = default;
  PARAMSPEC(std::string strLabel, int16_t nMin, int16_t nMax, int16_t nDefault)
      : m_strLabel(std::move(strLabel)), m_nMin(nMin), m_nMax(nMax), m_nDefault(nDefault) {}

  std::string m_strLabel;  // CP932; empty for a row without a parameter
  int16_t m_nMin = 0;
  int16_t m_nMax = 0;
  int16_t m_nDefault = 0;
};

constexpr int CHARA_EFFECT_KINDS = 17;  // 0 none, 1..16
constexpr int SCR_EFFECT_KINDS = 14;    // 0 none, 1..13
constexpr int EFFECT_PARAMS = 5;

extern const PARAMSPEC g_aCharaEffectParamSpec[CHARA_EFFECT_KINDS][EFFECT_PARAMS];
extern const PARAMSPEC g_aScrEffectParamSpec[SCR_EFFECT_KINDS][EFFECT_PARAMS];
