// Command bodies of any data version, for the command tests.
#pragma once
#include "data/cmd.h"
#include "data_fixture.h"

// Describes one command body for CmdBody: a null pMove or pShot gives a zero presence word, and
// the default flows are four zero bytes, which is a flow count of 0.
struct CMDBODY {
  int nFamily = 0;
  int nKind = 0;
  std::vector<int32_t> vecParam = {};
  const cEdMove* pMove = nullptr;
  const cEdShot* pShot = nullptr;
  uint32_t nCondPresence = 0;  // written from 764 on
  std::vector<uint8_t> flows = {0, 0, 0, 0};  // u32 count and the bodies
};

// Lays out the command's own fields at version v, then the movement and shot presence words each
// followed by their body, then from 764 the condition word and a list body with use 1 and no
// conditions, then the raw flows, then the parameter count and parameters.
inline std::vector<uint8_t> CmdBody(unsigned v, const CMDBODY& c) {
  cEdCmd cmd;
  cmd.m_nFamily = static_cast<int8_t>(c.nFamily);
  cmd.m_nKind = static_cast<int8_t>(c.nKind);
  // Every built body carries time 7, so the upgrade tests can check that time comes through steps
  // that find no sub-record.
  cmd.m_nTime = 7;
  cBytes b;
  b.Raw(BodyForVersion(cmd, v));
  if (c.pMove) {
    cEdMove m = *c.pMove;
    b.U32(1).Raw(BodyForVersion(m, v));
  } else {
    b.U32(0);
  }
  if (c.pShot) {
    cEdShot s = *c.pShot;
    b.U32(1).Raw(BodyForVersion(s, v));
  } else {
    b.U32(0);
  }
  // Below 764 no condition word is written, which is what lets the upgrade tests see a flow
  // operation get its list from the reader rather than the bytes.
  if (v >= 764) {
    b.U32(c.nCondPresence);
    if (c.nCondPresence) b.U32(2).I8(1).I8(0).U32(0).U32(0);
  }
  b.Raw(c.flows);
  b.U32(static_cast<uint32_t>(c.vecParam.size()));
  for (int32_t n : c.vecParam) b.I32(n);
  return b.Bytes();
}
