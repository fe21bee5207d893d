// The effects of the block under the hero's feet: jump, no jump, speed factor and the two pushes,
// and the pull that keeps a standing hero on the ground.
#include "data/stage.h"
#include "data/system_data.h"
#include "stage/block_cell.h"
#include "stage/player.h"
#include "stage/stage_scene.h"
#include "stage/stage_sound.h"

namespace {

enum { EFFECT_JUMP = 1, EFFECT_NO_JUMP = 2, EFFECT_SPEED = 3, EFFECT_PUSH_LEFT = 4, EFFECT_PUSH_RIGHT = 5 };
constexpr int SE_JUMP_BLOCK = 10;

// Arms the effect of the block the hero has just touched.
void TouchBlock(cPlayer& hero, const cEdBlock& block) {
  const int s = g_EdStage.m_nHitFactor;
  const int32_t nAmount = block.m_nActionValue;
  switch (block.m_nAction) {
    case EFFECT_JUMP:
      StageSE(SE_JUMP_BLOCK);
      // The amount is a height in half-cells, kept in its low byte.
      hero.m_dVY = hero.JumpSpeedHbl(static_cast<int8_t>(static_cast<uint8_t>(nAmount)));
      hero.m_bJumpUp = hero.m_bJumping = 1;
      hero.m_bJumpReady = 0;
      hero.m_nJumpRise = hero.JumpRiseSteps(hero.m_dVY);
      break;
    case EFFECT_NO_JUMP:
      hero.m_bNoJump = 1;
      break;
    case EFFECT_SPEED:
      hero.m_nBlockEffect = EFFECT_SPEED;
      hero.m_dBlockEffectValue = nAmount * 0.01;
      hero.m_nBlockEffectTime = s;
      break;
    case EFFECT_PUSH_LEFT:
    case EFFECT_PUSH_RIGHT:
      hero.m_nBlockEffect = block.m_nAction;
      hero.m_dBlockEffectValue = nAmount * 0.1 / g_EdStage.m_dHitFactor;
      hero.m_nBlockEffectTime = s;
      break;
    default:
      break;
  }
  if (block.m_nAction != EFFECT_NO_JUMP) hero.m_bNoJump = 0;
}

}  // namespace

// A touched effect runs for one frame of sub-steps; standing on, the hero touches the block again
// on the sub-step after it ran out, so the effect goes on without a gap and stops one frame after
// the hero left the block.
int cStageScene::ApplyBlockEffect(cPlayer& hero) {
  if (hero.m_bFlying) return 0;
  if (hero.m_pFootCell && hero.m_nBlockEffectTime == 0 && hero.m_pFootCell->GetHitType(hero.m_nFaction) != 0)
    TouchBlock(hero, *hero.m_pFootCell);
  if (hero.m_nBlockEffectTime == 0) return 0;
  switch (hero.m_nBlockEffect) {
    case EFFECT_SPEED:
      hero.m_dVX *= hero.m_dBlockEffectValue;
      break;
    case EFFECT_PUSH_LEFT:
      hero.m_dVX -= hero.m_dBlockEffectValue;
      if (hero.m_dInertiaX > 0) hero.m_dInertiaX = 0;
      break;
    case EFFECT_PUSH_RIGHT:
      hero.m_dVX += hero.m_dBlockEffectValue;
      if (hero.m_dInertiaX < 0) hero.m_dInertiaX = 0;
      break;
    default:
      break;
  }
  if (--hero.m_nBlockEffectTime <= 0) {
    hero.m_nBlockEffectTime = 0;
    PullToGround(hero);
  }
  return 0;
}

void cStageScene::PullToGround(cPlayer& hero) {
  if (g_SystemData.m_bGroundPull) {
    if (hero.m_dVY >= 0) hero.m_dVY += 1.0;
    return;
  }
  const double s = g_EdStage.m_dHitFactor;
  if (hero.m_dVY < 0) return;
  if (hero.m_dVY <= 1 / s && !hero.m_bOnPlatform) hero.m_dVY = 1.32 / s;
}
