/*
 * Builds a cEdStage from the demo stage with its placements and backgrounds cleared, so a test
 * adds only what it draws. Each setter changes the held record and returns the builder for
 * chaining; Row turns text into placed blocks through the legend map, and Build or Stage hands
 * back the record itself, not a copy. The static helpers give definitions that Hero, Npc and Item
 * copy before setting the cell.
 */
#include "stage/harness/stage_builder.h"

#include "demo/records.h"

namespace qmstage {

StageBuilder::StageBuilder(int nWidth, int nHeight) {
  m_Stage = demo::DemoStage();
  m_Stage.m_strName = "test";
  m_Stage.m_nWidth = nWidth;
  m_Stage.m_nHeight = nHeight;
  // The extent is 32 pixels per cell: a 20 x 15 stage spans 640 x 480 pixels.
  m_Stage.m_nExtentX = 32 * nWidth;
  m_Stage.m_nExtentY = 32 * nHeight;
  m_Stage.m_vecPlacedBlock.clear();
  m_Stage.m_vecPlacedChara.clear();
  m_Stage.m_vecPlacedItem.clear();
  m_Stage.m_vecBackground.clear();
  m_Stage.m_bTimeLimit = 0;
  m_Stage.m_bIntroStage = 0;
  // '#' starts as solid cell 1; Legend can replace it or add other characters.
  m_mapLegend['#'] = Solid(1);
}

StageBuilder& StageBuilder::Set(const std::function<void(cEdStage&)>& fn) {
  fn(m_Stage);
  return *this;
}

StageBuilder& StageBuilder::TimeLimit(int nSeconds) {
  // Zero or a negative count turns the limit off and leaves the earlier limit value in the record.
  m_Stage.m_bTimeLimit = nSeconds > 0;
  if (nSeconds > 0) m_Stage.m_nTimeLimit = nSeconds;
  return *this;
}

StageBuilder& StageBuilder::HitLevel(int nLevel) {
  m_Stage.m_nHitLevel = nLevel;
  return *this;
}

StageBuilder& StageBuilder::Background(const cEdBackground& bg) {
  m_Stage.m_vecBackground.push_back(bg);
  return *this;
}

StageBuilder& StageBuilder::Legend(char c, const cEdBlock& block) {
  m_mapLegend[c] = block;
  return *this;
}

StageBuilder& StageBuilder::Row(int y, const std::string& strRow) {
  for (size_t x = 0; x < strRow.size(); ++x) {
    auto it = m_mapLegend.find(strRow[x]);
    // Characters with no legend entry, such as '.' or ' ', place nothing, yet still take up their
    // column.
    if (it == m_mapLegend.end()) continue;
    cEdBlock b = it->second;
    // The string index is the column: row 3 given "#..#" places blocks at (0,3) and (3,3).
    b.m_nX = static_cast<int16_t>(x);
    b.m_nY = static_cast<int16_t>(y);
    m_Stage.m_vecPlacedBlock.push_back(b);
  }
  return *this;
}

StageBuilder& StageBuilder::Hero(int x, int y) { return Hero(x, y, DemoHero()); }

StageBuilder& StageBuilder::Hero(int x, int y, const cEdChara& def) {
  cEdChara c = def;
  c.m_nX = static_cast<int16_t>(x);
  c.m_nY = static_cast<int16_t>(y);
  m_Stage.m_vecPlacedChara.push_back(c);
  return *this;
}

StageBuilder& StageBuilder::Npc(const cEdChara& def, int x, int y, int nCopies, int nItem) {
  cEdChara c = def;
  // Control is set to 1 whatever the given definition holds.
  c.m_nControl = 1;
  c.m_nX = static_cast<int16_t>(x);
  c.m_nY = static_cast<int16_t>(y);
  c.m_nCloneCount = static_cast<int8_t>(nCopies - 1);  // the record holds the count minus one
  c.m_nExtra = nItem;
  m_Stage.m_vecPlacedChara.push_back(c);
  return *this;
}

StageBuilder& StageBuilder::Item(const cEdItem& def, int x, int y) {
  cEdItem it = def;
  it.m_nX = static_cast<int16_t>(x);
  it.m_nY = static_cast<int16_t>(y);
  m_Stage.m_vecPlacedItem.push_back(it);
  return *this;
}

cEdChara StageBuilder::DemoHero() {
  cEdChara c = demo::Hero();
  c.m_nDirection = 1;
  return c;
}

cEdChara StageBuilder::PlainNpc(int nFaction) {
  cEdChara c;
  c.SetDefault();
  c.m_strName = "Npc";
  c.m_nControl = 1;
  c.m_nGraphicKind = 1;
  c.m_nGraphicNo = 1;
  c.m_nPassGroup = static_cast<int8_t>(nFaction);
  c.m_nMaxHp = 5;
  return c;
}

cEdBlock StageBuilder::Solid(int nCell) { return demo::Block("Solid", nCell); }

cEdItem StageBuilder::PlainItem(int nCell) {
  cEdItem it;
  it.SetDefault();
  it.m_strName = "Item";
  it.m_nCell = static_cast<int16_t>(nCell);
  return it;
}

cEdCmd StageBuilder::ItemCmd(int nKind, std::vector<int32_t> vecParam, const std::string& strText) {
  cEdCmd cmd;
  cmd.SetDefault();
  // The family is always 1; the kind is narrowed to eight bits.
  cmd.m_nFamily = 1;
  cmd.m_nKind = static_cast<int8_t>(nKind);
  cmd.m_vecParam = std::move(vecParam);
  cmd.m_strText = strText;
  return cmd;
}

}  // namespace qmstage
