/*
 * Drives the scene's pass against block characters, its list of block characters and of character
 * addresses, and its platform carry. Each case builds its own BlockStage grid, adds block
 * characters to the global g_lstNpc through AddBlockChara, places a mover and calls one scene
 * method. It then checks the mover's position, contact flags, platform state and result code, and
 * the triggers the scene recorded in m_vecFiredTrigger, in the order they fired.
 */
#include <gtest/gtest.h>

#include <vector>

#include "block_stage.h"
#include "stage/play_rules.h"

namespace {

using qmtest::BlockStage;
using qmtest::PlaceChara;
using TRIGGERS = std::vector<std::pair<int, int>>;

constexpr int HIT_LEVEL = 4;  // 4 sub-steps: falls faster than 0.5 land from above
// Bit values that Flags sums, so an expected L | R (3) means both side contacts and T | B (12)
// means top and bottom.
constexpr int L = 1, R = 2, T = 4, B = 8;
// Block characters that carry this id count as the mover's own and do not block it, as
// AbsentDeadAndOwnBlockCharasAreNotSolid shows.
constexpr int MOVER_ID = 1;

// x, y is the top left now and fsX, fsY the top left at frame start; both share the size w by h,
// and vx, vy is the speed.
struct BODY {
  double x, y;
  int w, h;
  double fsX, fsY;  // the frame start's top left
  double vx, vy;
};

// The fields ahead of the outcome set up one pass; the outcome fields are what CollideBlockCharas
// must leave on the mover.
struct SCENARIO {
  const char* szName;
  BODY mover;
  int nFlyMode;  // 0 walks, 2 flies into solids, 3 dies on them
  int bOnPlatform;
  int nPlatformId;
  double dImpactVY;
  std::vector<BODY> vecBlock;  // ids 10, 11, ... in list order
  bool bSolidCell;             // a solid cell at the mover's top-right corner
  // Outcome.
  double x, y;
  // The sum of L, R, T and B expected from Flags.
  int nFlags;
  int bOnPlatformAfter;
  // Zero means the platform id is not checked.
  int nPlatformIdAfter;
  // In these rows 2 comes with a crush or a loss by contact mode and 0 with everything else.
  int nResult;
};

// Weights each hit flag by its bit, which gives a single bit mask as long as each flag is 0 or 1.
int Flags(const cChara& c) { return c.m_bHitLeft * L + c.m_bHitRight * R + c.m_bHitTop * T + c.m_bHitBottom * B; }

// PlaceChara's arguments after the position are control, faction and fly mode, as the calls in the
// collision test pair them, followed by the size. The frame-start rectangle is inclusive, so a
// 32-wide body at 400 spans 400 to 431.
cNpc& AddBlockChara(const BODY& b, int nId) {
  cNpc& npc = g_lstNpc.emplace_back();
  npc.m_nId = nId;
  PlaceChara(npc, b.x, b.y, 1, 2, 2, b.w, b.h);
  npc.m_Def.m_bBlockChara = 1;
  npc.m_bAppeared = 1;
  npc.m_rcFrameStart = DRECT{b.fsX, b.fsY, b.fsX + b.w - 1, b.fsY + b.h - 1};
  npc.m_dVX = b.vx;
  npc.m_dVY = b.vy;
  return npc;
}

// Places the mover with control 1, faction 1, the scenario's fly mode, speed and platform state.
void PlaceMover(cNpc& m, const SCENARIO& sc) {
  const BODY& b = sc.mover;
  m.m_nId = MOVER_ID;
  PlaceChara(m, b.x, b.y, 1, 1, sc.nFlyMode, b.w, b.h);
  m.m_rcFrameStart = DRECT{b.fsX, b.fsY, b.fsX + b.w - 1, b.fsY + b.h - 1};
  m.m_dVX = b.vx;
  m.m_dVY = b.vy;
  m.m_bOnPlatform = sc.bOnPlatform;
  m.m_nPlatformId = sc.nPlatformId;
  m.m_dImpactVY = sc.dImpactVY;
}

// Each row lists name, mover, fly mode, on-platform, platform id and impact speed, then the block
// characters and the solid-cell switch, then the expected x, y, flags, on-platform, platform id
// and result. In the first two rows a block overlapping 2 pixels pushes a walker to 402.5 (or
// 397.5), half a pixel clear, while the flying rows stop at exactly 402 (or 398).
TEST(BlockCharaPass, ScenarioTable) {
  const SCENARIO aCase[] = {
      {"walking, pushed off a block character on its left", {400, 400, 32, 32, 400, 400, 0, 0}, 0, 0, 0, 0,
       {{370, 400, 32, 32, 370, 400, 0, 0}}, false, 402.5, 400, L, 0, 0, 0},
      {"walking, pushed off one on its right", {400, 400, 32, 32, 400, 400, 0, 0}, 0, 0, 0, 0,
       {{430, 400, 32, 32, 430, 400, 0, 0}}, false, 397.5, 400, R, 0, 0, 0},
      {"flying, pushed to exactly beside one on its left", {400, 400, 32, 32, 400, 400, 0, 0}, 2, 0, 0, 0,
       {{370, 400, 32, 32, 370, 400, 0, 0}}, false, 402, 400, L, 0, 0, 0},
      {"flying, pushed to exactly beside one on its right", {400, 400, 32, 32, 400, 400, 0, 0}, 2, 0, 0, 0,
       {{430, 400, 32, 32, 430, 400, 0, 0}}, false, 398, 400, R, 0, 0, 0},
      {"flying, one moving away to the left pushes on the other axis", {400, 400, 32, 32, 400, 400, 0, 0}, 2, 0, 0,
       0, {{370, 400, 32, 32, 370, 400, -1, 0}}, false, 400, 368, T | B, 0, 0, 0},
      {"flying with contact mode 2 is lost on a side touch", {400, 400, 32, 32, 400, 400, 0, 0}, 3, 0, 0, 0,
       {{430, 400, 32, 32, 430, 400, 0, 0}}, false, 400, 400, R, 0, 0, 2},
      {"a fall at exactly 2 / s is no landing from above", {400, 400, 32, 32, 400, 390, 0, 0.5}, 0, 0, 0, 0,
       {{400, 410, 32, 32, 400, 410, 0, 0}}, false, 367.5, 400, R, 0, 0, 0},
      {"a faster fall lands from above", {400, 400, 32, 32, 400, 390, 0, 0.5 + 1.0 / 64}, 0, 0, 0, 0,
       {{400, 410, 32, 32, 400, 410, 0, 0}}, false, 400, 378, 0, 1, 10, 0},
      {"the foot zone lands a standing character", {400, 400, 32, 32, 400, 400, 0, 0}, 0, 0, 0, 0,
       {{400, 420, 32, 32, 400, 420, 0, 0}}, false, 400, 388, 0, 1, 10, 0},
      {"a head bump puts the top under the block character", {400, 400, 32, 32, 400, 405, 0, -3}, 0, 0, 0, 0,
       {{400, 380, 32, 32, 400, 380, 0, 0}}, false, 400, 412, 0, 0, 0, 0},
      {"a squeeze without floor drops the side contacts", {400, 400, 32, 32, 400, 400, 0, 0}, 0, 0, 0, 0,
       {{370, 400, 32, 16, 370, 400, 0, 0}, {430, 400, 32, 16, 430, 400, 0, 0}}, false, 400, 416, 0, 0, 0, 0},
      {"a squeeze with a floor pushes both ways and crushes", {400, 400, 32, 32, 400, 400, 0, 0}, 0, 0, 0, 0,
       {{370, 400, 32, 32, 370, 400, 0, 0}, {430, 400, 32, 32, 430, 400, 0, 0}, {400, 420, 32, 32, 400, 420, 0, 0}},
       false, 397.5, 400, L | R, 0, 12, 2},
      {"a rising floor and a descending ceiling crush", {400, 400, 32, 32, 400, 396, 0, 0}, 0, 0, 0, 0,
       {{400, 420, 32, 32, 400, 421, 0, -1}, {400, 380, 32, 32, 400, 379, 0, 1}}, false, 400, 388, T | B, 1, 10, 2},
      {"four corners covered by two block characters crush", {400, 400, 32, 32, 400, 400, 0, 0}, 0, 0, 0, 0,
       {{395, 395, 11, 46, 395, 395, 0, 0}, {426, 395, 11, 46, 426, 395, 0, 0}}, false, 400, 441, 0, 0, 0, 2},
      {"the higher of two platforms wins", {400, 400, 32, 32, 400, 400, 0, 0}, 0, 0, 0, 0,
       {{390, 425, 32, 32, 390, 425, 0, 0}, {410, 422, 32, 32, 410, 422, 0, 0}}, false, 400, 390, 0, 1, 11, 0},
      {"a tie keeps the first in list order", {400, 400, 32, 32, 400, 400, 0, 0}, 0, 0, 0, 0,
       {{390, 425, 32, 32, 390, 425, 0, 0}, {410, 425, 32, 32, 410, 425, 0, 0}}, false, 400, 393, 0, 1, 10, 0},
      {"a descending platform is refused over a solid cell", {400, 400, 32, 32, 400, 400, 0, 0}, 0, 1, 10, 0,
       {{400, 420, 32, 32, 400, 419, 0, 1}}, true, 400, 400, 0, 0, 10, 0},
      {"a rider knocked upward leaves", {400, 400, 32, 32, 400, 400, 0, 0}, 0, 1, 10, -1,
       {{400, 433, 32, 32, 400, 433, 0, 0}}, false, 400, 400, 0, 0, 10, 0},
      {"a rider within 5 pixels keeps riding", {400, 400, 32, 32, 400, 400, 0, 0}, 0, 1, 10, 0,
       {{400, 433, 32, 32, 400, 433, 0, 0}}, false, 400, 400, 0, 1, 10, 0},
      {"a rider whose platform went takes the one below", {400, 400, 32, 32, 400, 400, 0, 0}, 0, 1, 99, 0,
       {{400, 436, 32, 32, 400, 436, 0, 0}}, false, 400, 400, 0, 1, 10, 0},
      {"nothing under a rider ends the riding", {400, 400, 32, 32, 400, 400, 0, 0}, 0, 1, 10, 0,
       {{400, 437, 32, 32, 400, 437, 0, 0}}, false, 400, 400, 0, 0, 10, 0},
  };
  // SCOPED_TRACE names the failing row, and each row gets a fresh stage, with block character ids
  // counting up from 10.
  for (const SCENARIO& sc : aCase) {
    SCOPED_TRACE(sc.szName);
    BlockStage st(40, 30, HIT_LEVEL);
    // Column 13, row 12 is the cell under the mover's top-right corner: 431 >> 5 = 13 and 400 >> 5
    // = 12.
    if (sc.bSolidCell) st.Put(13, 12, 1);
    int nId = 10;
    for (const BODY& b : sc.vecBlock) AddBlockChara(b, nId++);
    cNpc m;
    PlaceMover(m, sc);
    EXPECT_EQ(st.m_Scene.CollideBlockCharas(m), sc.nResult);
    EXPECT_DOUBLE_EQ(m.m_dX, sc.x);
    EXPECT_DOUBLE_EQ(m.m_dY, sc.y);
    EXPECT_EQ(Flags(m), sc.nFlags);
    EXPECT_EQ(m.m_bOnPlatform, sc.bOnPlatformAfter);
    // Rows that expect 0 leave the platform id unchecked.
    if (sc.nPlatformIdAfter != 0) EXPECT_EQ(m.m_nPlatformId, sc.nPlatformIdAfter);
  }
}

// The hero's bottom (431) lies inside the block character, whose top is at 420. The first pass
// fires the block's two triggers and then the hero's two, clears m_bNoJump and sets the previous
// step's top to the platform top.
TEST(BlockCharaPass, LandingStartsTheRidingTriggersOnceAndTheContactTriggersEachTime) {
  BlockStage st(40, 30, HIT_LEVEL);
  AddBlockChara({400, 420, 32, 32, 400, 420, 0, 0}, 10);
  cPlayer& hero = g_vPlayer.emplace_back();
  hero.m_nId = MOVER_ID;
  PlaceChara(hero, 400, 400, 0, 0, 0, 32, 32);
  hero.SavePosition();
  hero.m_bNoJump = 1;
  EXPECT_EQ(st.m_Scene.CollideBlockCharas(hero), 0);
  EXPECT_EQ(st.m_Scene.m_vecFiredTrigger, (TRIGGERS{{10, 16}, {10, 17}, {MOVER_ID, 5}, {MOVER_ID, 6}}));
  EXPECT_EQ(hero.m_bNoJump, 0);
  EXPECT_EQ(hero.m_rcPrevStep.dTop, 420);
  // Standing on it: the riding goes on without its triggers; the contact triggers start again.
  st.m_Scene.m_vecFiredTrigger.clear();
  // Now already riding, the block's pair no longer fires, but the hero's contact pair fires again.
  EXPECT_EQ(st.m_Scene.CollideBlockCharas(hero), 0);
  EXPECT_EQ(st.m_Scene.m_vecFiredTrigger, (TRIGGERS{{MOVER_ID, 5}, {MOVER_ID, 6}}));
}

// Block a has not appeared, b is dead, and c carries the mover's own id, so a walker overlapping
// all three stays where it is, with no flags and no triggers.
TEST(BlockCharaPass, AbsentDeadAndOwnBlockCharasAreNotSolid) {
  BlockStage st(40, 30, HIT_LEVEL);
  cNpc& a = AddBlockChara({370, 400, 32, 32, 370, 400, 0, 0}, 10);
  cNpc& b = AddBlockChara({430, 400, 32, 32, 430, 400, 0, 0}, 11);
  cNpc& c = AddBlockChara({400, 420, 32, 32, 400, 420, 0, 0}, MOVER_ID);
  a.m_bAppeared = 0;
  b.m_bDead = 1;
  (void)c;
  cNpc m;
  m.m_nId = MOVER_ID;
  PlaceChara(m, 400, 400, 1, 1, 0, 32, 32);
  m.SavePosition();
  EXPECT_EQ(st.m_Scene.CollideBlockCharas(m), 0);
  EXPECT_EQ(m.m_dX, 400);
  EXPECT_EQ(m.m_dY, 400);
  EXPECT_EQ(Flags(m), 0);
  EXPECT_TRUE(st.m_Scene.m_vecFiredTrigger.empty());
  // A flying character with contact mode 0 passes through all of them.
  a.m_bAppeared = 1;
  // A fly mode 1 mover is not stopped even once block a has appeared again.
  PlaceChara(m, 400, 400, 1, 1, 1, 32, 32);
  EXPECT_EQ(st.m_Scene.CollideBlockCharas(m), 0);
  EXPECT_EQ(m.m_dX, 400);
}

// BlockCharas holds only block characters, in list order, leaving out the plain character with id
// 20; it drops the erased first entry with no explicit note of the edit.
TEST(BlockCharaPass, TheOwnListFollowsRemovalsAndSpawns) {
  BlockStage st(40, 30, HIT_LEVEL);
  AddBlockChara({370, 400, 32, 32, 370, 400, 0, 0}, 10);
  g_lstNpc.emplace_back().m_nId = 20;
  AddBlockChara({430, 400, 32, 32, 430, 400, 0, 0}, 11);
  ASSERT_EQ(st.m_Scene.BlockCharas().size(), 2u);
  EXPECT_EQ(st.m_Scene.BlockCharas()[0]->m_nId, 10);
  EXPECT_EQ(st.m_Scene.BlockCharas()[1]->m_nId, 11);
  EraseNpc(g_lstNpc, g_lstNpc.begin());
  ASSERT_EQ(st.m_Scene.BlockCharas().size(), 1u);
  EXPECT_EQ(st.m_Scene.BlockCharas()[0]->m_nId, 11);
}

// The walks' lookahead reads the characters' addresses in list order, noted again after an edit.
TEST(NpcAddresses, FollowTheListThroughRemovalsAndSpawns) {
  BlockStage st(40, 30, HIT_LEVEL);
  auto listed = [] {
    std::vector<uintptr_t> v;
    for (const cNpc& npc : g_lstNpc) v.push_back(reinterpret_cast<uintptr_t>(&npc));
    return v;
  };
  AddBlockChara({370, 400, 32, 32, 370, 400, 0, 0}, 10);
  g_lstNpc.emplace_back().m_nId = 20;
  // A direct emplace_back is followed by NoteNpcListEdit before the addresses are compared, while
  // the erases through EraseNpc below are not.
  NoteNpcListEdit();
  EXPECT_EQ(st.m_Scene.NpcAddresses().vecAddr, listed());
  EraseNpc(g_lstNpc, g_lstNpc.begin());
  EXPECT_EQ(st.m_Scene.NpcAddresses().vecAddr, listed());
  // A removal and a spawn that leave the count as it was.
  EraseNpc(g_lstNpc, g_lstNpc.begin());
  g_lstNpc.emplace_back().m_nId = 21;
  NoteNpcListEdit();
  EXPECT_EQ(st.m_Scene.NpcAddresses().vecAddr, listed());
}

TEST(PlatformCarry, TheRiderTakesThePlatformsTravelAsSpeed) {
  struct CASE {
    int nRiderFly, nControl, bPlatformFlying;
    double dVX, dVY;
    TRIGGERS triggers;
  };
  // The platform moved from (400, 420) to (403, 418) since the rider settled; the rider had speed
  // (1, 0.25).
  const CASE aCase[] = {
      {0, 0, 1, 4, -2, {{10, 16}, {10, 17}}},  // the hero on a flying platform
      {0, 1, 1, 4, -2, {{10, 17}}},            // a computer rider: no trigger 16
      {0, 1, 0, 4, 0.25, {{10, 17}}},          // a walking platform on the ground keeps its vertical speed
      {2, 0, 1, 1, 0.25, {}},                  // a flying rider is never carried
  };
  // The platform's previous top left (400, 420) and its current one (403, 418) give a travel of
  // (+3, -2). A carried rider's horizontal speed becomes 1 + 3 = 4, and on a flying platform the
  // vertical speed is replaced by -2 rather than added to 0.25.
  for (const CASE& c : aCase) {
    SCOPED_TRACE(testing::Message() << c.nRiderFly << c.nControl << c.bPlatformFlying);
    BlockStage st(40, 30, HIT_LEVEL);
    cNpc& b = AddBlockChara({403, 418, 32, 32, 403, 418, 0, 0}, 10);
    b.m_bFlying = c.bPlatformFlying;
    b.m_bAirborne = 0;
    cNpc m;
    m.m_nId = MOVER_ID;
    PlaceChara(m, 400, 388, c.nControl, 1, c.nRiderFly, 32, 32);
    m.m_dVX = 1;
    m.m_dVY = 0.25;
    m.m_bOnPlatform = 1;
    m.m_nPlatformId = 10;
    m.m_rcPrevStep = DRECT{400, 420, 431, 451};
    EXPECT_EQ(st.m_Scene.RidePlatform(m), 0);
    EXPECT_DOUBLE_EQ(m.m_dVX, c.dVX);
    EXPECT_DOUBLE_EQ(m.m_dVY, c.dVY);
    EXPECT_EQ(st.m_Scene.m_vecFiredTrigger, c.triggers);
    // A platform that no longer exists carries nothing.
    m.m_nPlatformId = 99;
    st.m_Scene.m_vecFiredTrigger.clear();
    EXPECT_EQ(st.m_Scene.RidePlatform(m), 0);
    EXPECT_DOUBLE_EQ(m.m_dVX, c.dVX);
    EXPECT_TRUE(st.m_Scene.m_vecFiredTrigger.empty());
  }
}

}  // namespace
