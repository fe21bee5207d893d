// Builds a stage record for a scripted test stage with the project's own record classes: size,
// settings, backgrounds, block rows drawn as text, the hero, characters and items.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/stage.h"

namespace qmstage {

class StageBuilder {
 public:
  // A stage of w x h cells (and 32 x cells pixels) with the demo's palettes and settings, no
  // placements, no time limit and no stage-number banner.
  StageBuilder(int nWidth, int nHeight);

  // Any setting of the record.
  StageBuilder& Set(const std::function<void(cEdStage&)>& fn);
  StageBuilder& TimeLimit(int nSeconds);  // 0: none
  StageBuilder& HitLevel(int nLevel);
  StageBuilder& Background(const cEdBackground& bg);
  // The block of a legend character; '.' and ' ' are empty.
  StageBuilder& Legend(char c, const cEdBlock& block);
  // Row y of blocks, one character per column from column 0.
  StageBuilder& Row(int y, const std::string& strRow);
  // The hero at a cell (the demo's hero unless given), facing right unless said.
  StageBuilder& Hero(int x, int y);
  StageBuilder& Hero(int x, int y, const cEdChara& def);
  // A computer character at a cell with nCopies copies and the placed item it carries (-1 none).
  StageBuilder& Npc(const cEdChara& def, int x, int y, int nCopies = 1, int nItem = -1);
  StageBuilder& Item(const cEdItem& def, int x, int y);

  cEdStage& Stage() { return m_Stage; }
  const cEdStage& Build() const { return m_Stage; }

  // Definitions to start from.
  static cEdChara DemoHero();
  static cEdChara PlainNpc(int nFaction);
  static cEdBlock Solid(int nCell);
  static cEdItem PlainItem(int nCell);
  // An item command of a kind with its parameters and text.
  static cEdCmd ItemCmd(int nKind, std::vector<int32_t> vecParam, const std::string& strText = "");

 private:
  cEdStage m_Stage;
  std::map<char, cEdBlock> m_mapLegend;
};

}  // namespace qmstage
