// Stage 3 of the demo: one screen with a boss. The boss shows its HP over itself when hit, fires a
// fan at the hero and then straight shots, and falls to the hero's shots. Defeated, it hands the
// hero the ending: a picture, a message that waits for the key, and the stage clear.
#pragma once
#include "plain_stage.h"

namespace demo {

constexpr const char* kStage3Entry = "data\\stg4\\c03-1.stg4";
constexpr const char* kStage3File = "data\\stg4\\c03-1.stg4_807";
constexpr const char* kEndingPicture = "bmp\\Ending.bmp";
constexpr int PICTURE_ENDING = 2;  // the ending's row of the Picture database
constexpr int STAGE3_WIDTH = 20;
constexpr int BOSS_X = 15;
constexpr int BOSS_HP = 8;
constexpr int STAGE3_HERO_HP = 5;
constexpr const char* kEndingText = "The marsh is safe again.\nThank you for playing!";

// The ending picture: a framed card with its words, shown in the middle of the screen.
inline cCanvas EndingPicture() {
  cCanvas c(320, 128, COL_NAVY);
  c.Frame(0, 0, 320, 128, COL_WHITE);
  c.Frame(3, 3, 314, 122, COL_GOLD + 12);
  c.TextCentred(0, 14, 320, 40, "THE END", COL_GOLD + 12, 4, COL_BLACK);
  DrawHero(c, 144, 70, 0);
  return c;
}

// Adds the ending's picture row, after the rows before it (made empty when missing).
inline void AddEndingPictureRow(cDatabase& db) {
  if (db.m_vecPicture.size() < PICTURE_ENDING) db.m_vecPicture.resize(PICTURE_ENDING);
  cEdPicture row;
  row.m_strName = "Ending";
  row.m_strFile = kEndingPicture;
  db.m_vecPicture.push_back(row);
}

// An item command of kind nKind with every parameter 0 but those given.
inline cEdCmd ItemCmd(int nKind, std::initializer_list<std::pair<int, int>> params) {
  std::vector<int32_t> vec(static_cast<size_t>(CmdKindParamCount(1, nKind)), 0);
  for (auto [i, v] : params) vec.at(static_cast<size_t>(i)) = v;
  return ParamCmd(1, nKind, std::move(vec));
}

// The boss's item, taken when it is defeated: the ending picture fixed in front in the middle of
// the screen, a message below it that holds the game until the key, then the picture goes and the
// stage is cleared.
inline cEdItem EndingItem() {
  cEdItem it = ItemDef("Ending", 1);
  it.m_bShowTaken = 0;
  const cEdCmd picture = ItemCmd(17, {{0, PICTURE_ENDING}, {4, -40}, {6, 1}, {7, 100}, {8, 1}, {11, 1}});
  cEdCmd message = ItemCmd(4, {{4, 100}, {5, 1}, {8, 1}, {14, 1}});
  message.m_strText = kEndingText;
  const cEdCmd noPicture = ItemCmd(17, {});
  it.m_vecCmd = {picture, message, noPicture, Goal().m_vecCmd[0]};
  return it;
}

// A straight shot ahead of power 1 that flies for two thirds of a second.
inline cEdCmd BossStraightShot() {
  cEdShot* pShot = nullptr;
  cEdCmd cmd = ShotCmd(11, 1, pShot);
  pShot->m_nCount = 1;
  pShot->m_nGraphic = 2;
  pShot->m_nSpeed = 60;
  pShot->m_nPower = 1;
  pShot->m_bLimitLife = 1;
  pShot->m_nLife = 40;
  return cmd;
}

// The boss's pattern, over and over: a second's rest, a fan aimed at the hero, a second's rest,
// then two straight shots half a second apart.
inline cEdFlow BossPatternFlow() {
  cEdFlow f = TurretFlow(10, 0);
  const cEdCmd fan = f.m_vecCmd[0];
  f.m_vecCmd = {TimedCmd(1, 10), fan, TimedCmd(1, 10), BossStraightShot(), TimedCmd(1, 5), BossStraightShot()};
  return f;
}

// A slime twice the size of a walker, facing left, whose touch costs the hero a point of HP. It
// bursts when defeated.
inline cEdChara Boss() {
  cEdChara c = Attacker("Boss", BossPatternFlow());
  c.m_nScale = 2;
  c.m_nMaxHp = BOSS_HP;
  c.m_nDirection = 1;
  c.m_nActMode = 1;
  c.m_nScore = 100;
  return c;
}

inline cEdStage DemoStage3() {
  cEdStage s = PlainStage("c03-1", STAGE3_WIDTH);
  s.m_vecPalChara[PLAIN_HERO].m_nMaxHp = STAGE3_HERO_HP;
  s.m_vecPlacedChara[0].m_nMaxHp = STAGE3_HERO_HP;
  // The boss stands where the goal of a plain stage would be: it carries the ending instead.
  s.m_vecPalItem[PLAIN_GOAL] = EndingItem();
  s.m_vecPlacedItem[0] = Placed(s.m_vecPalItem[PLAIN_GOAL], BOSS_X, PLAIN_FLOOR_Y);
  s.m_vecPalChara.push_back(Boss());
  cEdChara& boss = s.m_vecPlacedChara.emplace_back(Placed(s.m_vecPalChara.back(), BOSS_X, PLAIN_FLOOR_Y - 1));
  boss.m_nExtra = 0;  // carries placed item 0, the ending
  return s;
}

}  // namespace demo
