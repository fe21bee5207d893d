/*
 * Builds write-only managed vertex and index buffers for a list of quad vertices and draws them as
 * separate two-triangle strips. The indices are simply 0, 1, 2, ..., so quad k uses vertices 4k to
 * 4k + 3.
 */
#include "platform/graphics/quad_batch.h"

#include <cstring>

#include "base/report_log.h"
#include "platform/graphics/device.h"
#include "platform/graphics/drawing.h"

bool MakeQuadBuffers(const std::vector<TLVERTEX>& vecV, PD3DVB& vb, PD3DIB& ib) {
  const size_t nVertices = vecV.size();
  // The index buffer holds one 16-bit index per vertex, two bytes each.
  if (FAILED(g_lpDevice->CreateVertexBuffer(static_cast<UINT>(nVertices * sizeof(TLVERTEX)), D3DUSAGE_WRITEONLY,
                                            D3DFVF_TLVERTEX, D3DPOOL_MANAGED, vb)) ||
      FAILED(g_lpDevice->CreateIndexBuffer(static_cast<UINT>(nVertices * 2), D3DUSAGE_WRITEONLY, D3DFMT_INDEX16,
                                           D3DPOOL_MANAGED, ib))) {
    ReportPrintfEC("CreateVertexBuffer Err");
    return false;
  }
  void* p = nullptr;
  vb->Lock(0, 0, &p, 0);
  std::memcpy(p, vecV.data(), nVertices * sizeof(TLVERTEX));
  vb->Unlock();
  ib->Lock(0, 0, &p, 0);
  auto* pIdx = static_cast<uint8_t*>(p);
  // Each index is written low byte first; past 65535 the values wrap, which the rectangle batch's
  // 16384-quad groups stay below.
  for (size_t k = 0; k < nVertices; ++k) {
    pIdx[2 * k] = static_cast<uint8_t>(k);
    pIdx[2 * k + 1] = static_cast<uint8_t>(k >> 8);
  }
  ib->Unlock();
  return true;
}

void DrawQuadStrips(const PD3DVB& vb, const PD3DIB& ib, size_t nQuads) {
  g_lpDevice->SetStreamSource(0, vb, 0, sizeof(TLVERTEX));
  g_lpDevice->SetIndices(ib);
  g_lpDevice->SetFVF(D3DFVF_TLVERTEX);
  for (size_t k = 0; k < nQuads; ++k)
    g_lpDevice->DrawIndexedPrimitive(D3DPT_TRIANGLESTRIP, 0, static_cast<UINT>(4 * k), 4, static_cast<UINT>(4 * k), 2);
}

