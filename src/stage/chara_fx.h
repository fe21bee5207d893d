// What the character effect drawers share: the drawn rectangle, scale and effect value of one
// drawing, the tint of the graphic and the detour through the effect work surface.
#pragma once
#include <algorithm>
#include <cstdint>

#include "platform/graphics/dd_types.h"
#include "stage/chara.h"
#include "stage/graphic.h"

class cEdCharaEffect;

// The CharaEffect row of the running effect (row 0 for none); null when the table is empty.
const cEdCharaEffect* CurrentEffectRow(const cCharaEffectInst& effect);

struct CHARAFX {
  int x = 0, y = 0, w = 0, h = 0;  // the drawn cell on screen
  int nBaseW = 0, nBaseH = 0;      // the cell at scale 1
  int s = 1;                       // the character's scale
  int n = 1;                       // the source's own cell factor
  bool bScaled = false;            // the cell is drawn at another size than the sheet's
  double dValue = 0;               // the effect's current value
  int v = 0;                       // the same, truncated
  int32_t P[5] = {};               // the row's parameters
  int sx = 0, sy = 0;              // the cell in the sheet
  int anPair[2] = {};              // tint colour and operation
  const int* lpPair = nullptr;     // anPair when tinted
};

CHARAFX MakeCharaFx(const cChara& chara, const cGraphic& graphic);

// A distance of an effect multiplied by the scale, held where no pixel operation can overflow.
inline int ScaledDistance(int64_t nDistance, int s) {
  constexpr int64_t LIMIT = int64_t{1} << 20;
  return static_cast<int>(std::clamp<int64_t>(nDistance * s, -LIMIT, LIMIT));
}

// The sheet cell at the source's own size (n x the size at scale 1).
inline int SourceW(const CHARAFX& fx) { return fx.n * fx.nBaseW; }
inline int SourceH(const CHARAFX& fx) { return fx.n * fx.nBaseH; }

// The graphic's tint on the graphics layer around a pixel effect, when it has one.
class cTintScope {
 public:
  explicit cTintScope(const cGraphic& graphic);
  ~cTintScope();
  cTintScope(const cTintScope&) = delete;
  cTintScope& operator=(const cTintScope&) = delete;

 private:
  bool m_bOn;
};

// The effect work surface (Direct3D): cleared over twice w x h; Place copies its w x h corner to
// (x, y) colour-keyed, with the tint when there is one.
DDSURFACEDATA* BeginDetour(int w, int h);
void PlaceDetour(DDSURFACEDATA* lpTarget, int x, int y, int w, int h, const CHARAFX& fx);
