// Flows: a character's event scripts (cEdFlow) with their key-input steps (cEdKeyCond).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/record.h"
#include "data/cond.h"

class cEdCmd;

// Flows nest inside commands ("フローの変更" carries flows); deeper nesting fails the read.
constexpr int FLOW_NEST_MAX = 16;

// Trigger kinds of a flow.
enum {
  TRIGGER_ALWAYS = 0,
  TRIGGER_DEATH = 3,
  TRIGGER_BEFORE_START = 21,
  TRIGGER_NONE = 22,
  TRIGGER_KINDS = 23,
};

// Key states of a key-input step.
constexpr int KEYCOND_KEYS = 19;  // 10 direction patterns, then 9 buttons

class cEdKeyCond : public cRecord {
 public:
  cEdKeyCond();
  cEdKeyCond(const cEdKeyCond&) = default;
  cEdKeyCond& operator=(const cEdKeyCond&) = default;

  void RegisterFields(unsigned nVersion) override;
  bool Read(cRecFile& fp) override;
  bool Write(cRecFile& fp) override;
  // Cleared, with exactly 19 key states.
  void SetDefault();

  std::vector<int8_t> m_vecKey;   // 0 not tested, 1 pressed, 2 released
  int8_t m_bRelDir = 0;           // directions relative to the facing
  int16_t m_nMinFrames = 0;
  int16_t m_nMaxFrames = 0;
  int8_t m_bAnyDuration = 0;
  int8_t m_nMatch = 0;            // 0 every key, 1 at least one, 2 exactly one
};

class cEdFlow : public cRecord {
 public:
  cEdFlow();
  cEdFlow(const cEdFlow& src);
  cEdFlow& operator=(const cEdFlow& src);
  cEdFlow(cEdFlow&&) noexcept;
  cEdFlow& operator=(cEdFlow&&) noexcept;
  ~cEdFlow() override;

  void RegisterFields(unsigned nVersion) override;
  bool Read(cRecFile& fp) override;
  bool Write(cRecFile& fp) override;
  // Makes every command consistent with the kind tables and the databases.
  void Validate();
  // Checks the palette references of every command (once the palettes are loaded).
  void ValidateRefs();

  std::string m_strNote;          // the editor's text; emptied after reading
  int8_t m_nId = 0;               // 0 none, 1..26 "A".."Z"
  int8_t m_nGroup = 0;            // 0 none, 1..26 "a".."z" (trigger 0 only)
  int8_t m_bTestOnly = 0;
  std::vector<cEdCond> m_vecCond;
  int8_t m_nCondMode = 0;         // 0 all must hold, 1 one or more
  int8_t m_bCondLatch = 0;
  int8_t m_nTrigger = 0;          // 0..22
  int8_t m_bHitTarget = 0;
  int8_t m_nHitTargetSlot = 0;    // 0..3
  int8_t m_nKeyGap = 3;           // frames allowed between key-input steps
  int8_t m_bKeyHold = 0;
  std::vector<cEdKeyCond> m_vecKeyCond;
  std::vector<cEdCmd> m_vecCmd;
};

// Removes every flow flagged test-only, keeping the order of the others.
void RemoveTestFlows(std::vector<cEdFlow>& vecFlow);
