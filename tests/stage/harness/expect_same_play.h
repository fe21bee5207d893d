// Compares the play frames of two harness runs: records matched by (frame, held number) must show
// the same hero, counts, input words and state hash, and the same picture where both captured it.
// A key is taken from its first record: a frame that only returned to play from the pause menu
// shows the counter of the play frame before it.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "stage/harness/stage_harness.h"

namespace qmstage {

// The records of the first attempt: up to where the frame counter starts again.
inline std::vector<TRACE> FirstAttempt(const std::vector<TRACE>& v) {
  std::vector<TRACE> out;
  for (const TRACE& t : v) {
    if (!out.empty() && t.nFrame < out.back().nFrame) break;
    out.push_back(t);
  }
  return out;
}

// The play frames of a replay file run for a script, up to frame nLastFrame.
inline std::vector<TRACE> ReplayFrames(const std::string& strReplay, const std::string& strScript, int nLastFrame,
                                       bool bPixels = false) {
  StageHarness h;
  h.SetFadeTime(1);
  h.SetPixels(bPixels);
  h.Start(eSTART::REPLAY, 0, strReplay);
  h.Run(strScript);
  std::vector<TRACE> out;
  for (const TRACE& t : h.PlayFrames())
    if (t.nFrame <= nLastFrame) out.push_back(t);
  return out;
}

inline void ExpectSamePlay(const std::vector<TRACE>& a, const std::vector<TRACE>& b) {
  auto byKey = [](const std::vector<TRACE>& v) {
    std::map<std::pair<int, int>, const TRACE*> m;
    for (const TRACE& t : v) m.emplace(std::make_pair(t.nFrame, t.nHeldNo), &t);
    return m;
  };
  const auto mapA = byKey(a);
  const auto mapB = byKey(b);
  ASSERT_EQ(mapA.size(), mapB.size());
  for (const auto& [key, pA] : mapA) {
    auto it = mapB.find(key);
    ASSERT_NE(it, mapB.end()) << "frame " << key.first;
    const TRACE& x = *pA;
    const TRACE& y = *it->second;
    SCOPED_TRACE(testing::Message() << "frame " << x.nFrame << " held " << x.nHeldNo);
    EXPECT_EQ(x.wDir, y.wDir);
    EXPECT_EQ(x.wButton, y.wButton);
    EXPECT_EQ(x.nDirNum, y.nDirNum);
    EXPECT_EQ(x.dX, y.dX);
    EXPECT_EQ(x.dY, y.dY);
    EXPECT_EQ(x.dVX, y.dVX);
    EXPECT_EQ(x.dVY, y.dVY);
    EXPECT_EQ(x.nDir, y.nDir);
    EXPECT_EQ(x.bDead, y.bDead);
    EXPECT_EQ(x.nHp, y.nHp);
    EXPECT_EQ(x.nTime, y.nTime);
    EXPECT_EQ(x.nCharas, y.nCharas);
    EXPECT_EQ(x.nItems, y.nItems);
    EXPECT_EQ(x.nShots, y.nShots);
    EXPECT_EQ(x.nHash, y.nHash);
    if (x.bPixels && y.bPixels) {
      EXPECT_EQ(x.nCrc, y.nCrc);
    }
  }
}

// Plays the saved replay file in a fresh harness for nFrames presented frames and compares it with
// the recorded play up to the last frame both have.
inline void ExpectReplayPlaysSame(std::vector<TRACE> vecPlay, const std::string& strReplay, int nFrames = 200) {
  StageHarness h;
  h.SetFadeTime(1);
  h.Start(eSTART::REPLAY, 0, strReplay);
  h.Run(std::to_string(nFrames));
  std::vector<TRACE> vecReplay;
  for (const TRACE& t : h.PlayFrames())
    if (t.nFrame <= vecPlay.back().nFrame) vecReplay.push_back(t);
  ASSERT_FALSE(vecReplay.empty());
  vecPlay.erase(std::remove_if(vecPlay.begin(), vecPlay.end(),
                               [&](const TRACE& t) { return t.nFrame > vecReplay.back().nFrame; }),
                vecPlay.end());
  ExpectSamePlay(vecPlay, vecReplay);
}

}  // namespace qmstage
