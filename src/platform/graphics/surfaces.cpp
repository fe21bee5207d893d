/*
 * Creates, loads, lists and releases surface records for both back ends. DDCreateSurface and
 * DDCreateSurfaceFromFile dispatch on g_lpDTCon. Without it, a DirectDraw surface is made and then
 * cleared or filled from a bitmap. With it, a Direct3D texture is made in the requested memory,
 * render targets get a system-memory copy, and on first creation the record's device part is
 * appended to g_RestoreList. A call with bRestore rebuilds only the device objects of a part
 * already on that list, keeping its names and ID. Linked records get sizes but no texture.
 * DDLoadSurfaceTable drives creation from the descriptor table, and the release functions free the
 * parts and remove unlinked ones from the restore list.
 */
#include "platform/graphics/surfaces.h"

#include <cstdio>
#include <cstring>

#include "base/globals.h"
#include "base/report_log.h"
#include "base/util.h"
#include "host/d3d9/d3dx.h"
#include "host/gdi/bitmap.h"
#include "host/msg/messages.h"
#include "host/text/cp932.h"
#include "platform/graphics/device.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/palette.h"
#include "platform/graphics/surface_lock.h"

namespace {

// Keeps at most 259 characters plus the terminator, and a null source gives an empty name.
void CopyName(char (&dst)[260], const char* src) { std::snprintf(dst, sizeof dst, "%s", src ? src : ""); }

// The fatal texture failure: the user is told (when start-up set a text) and the program closes.
void TextureFailure() {
  // When no error text was set at start-up, the failure is only logged by the caller and the
  // program keeps running.
  if (!g_lpDTCon->strTextureErr.empty()) {
    ErrorBox(g_lpDTCon->strTextureErr.c_str());
    PostMessage(g_hWnd, WM_CLOSE, 0, 0);
  }
}

// Holds four transformed vertices per record in the managed pool. The restore path does not create
// a new one.
bool NewVertexBuffer(DTDATA* p) {
  return SUCCEEDED(g_lpDevice->CreateVertexBuffer(4 * sizeof(TLVERTEX), D3DUSAGE_WRITEONLY, D3DFVF_TLVERTEX,
                                                  D3DPOOL_MANAGED, p->lpVB));
}

// Resets the device part of a record for a new surface (not for a restore).
void FreshPart(DTDATA* p, int nMemType, int bTransmit) {
  // The smart-pointer resets drop any objects left from an earlier use. Only exactly 1 turns the
  // colour key on.
  p->nMemType = nMemType;
  p->lpSurface.reset();
  p->lpSystemSurface.reset();
  p->lpReserved.reset();
  p->lpTexture.reset();
  p->bTransmit = bTransmit == 1 ? 1 : 0;
}

bool CreateSurfaceDD(DDSURFACEDATA* lpSD, int nWidth, int nHeight, int bTransmit, int nDDMemType) {
  // Runs before the argument checks, so the record gets its part even when the size is rejected.
  DDAllocSurfaceData(lpSD);
  if (!g_lpDD || nWidth <= 0 || nHeight <= 0) return false;
  DDSURFACEDESC2 desc{};
  desc.dwSize = sizeof desc;
  desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
  desc.dwWidth = static_cast<DWORD>(nWidth);
  desc.dwHeight = static_cast<DWORD>(nHeight);
  // Only type 1 requests system memory; any other value leaves placement to DirectDraw.
  desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | (nDDMemType == 1 ? DDSCAPS_SYSTEMMEMORY : 0);
  if (FAILED(g_lpDD->CreateSurface(&desc, lpSD->lpDDraw->lpDDS))) {
    // A failed system-memory request is final. A failed video-memory request is retried once in
    // system memory, and the record is then stored as type 1.
    if (nDDMemType == 1) {
      ReportPrintfEC("CreateSurface System Err");
      return false;
    }
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    if (FAILED(g_lpDD->CreateSurface(&desc, lpSD->lpDDraw->lpDDS))) {
      ReportPrintfEC("CreateSurface Video -> System Err");
      return false;
    }
    nDDMemType = 1;
  }
  // Only exactly 1 sets the source colour key, with both ends of the key range equal to
  // g_dwTransmit.
  if (bTransmit == 1) {
    DDCOLORKEY key{g_dwTransmit, g_dwTransmit};
    if (FAILED(lpSD->lpDDraw->lpDDS->SetColorKey(DDCKEY_SRCBLT, &key))) ReportPrintfEC("SetColorKey Err");
  }
  // The size is known before the fill, which clips to it.
  lpSD->nWidth = lpSD->nTexWidth = nWidth;
  lpSD->nHeight = lpSD->nTexHeight = nHeight;
  lpSD->nDDMemType = nDDMemType;
  // Clears the whole new surface to 0.
  DDFillRect(lpSD, 0, 0, nWidth, nHeight, 0);
  return true;
}

bool CreateSurfaceD3D(DDSURFACEDATA* lpSD, int nWidth, int nHeight, int bTransmit, int nDDMemType, int nDTMemType,
                      int bLink, int bRestore) {
  // First creation names the record, resets its device part and assigns it the next ID. A restore
  // keeps all of these and rebuilds only the device objects.
  if (!g_lpDevice || nWidth <= 0 || nHeight <= 0) return false;
  if (!lpSD->lpDT) lpSD->lpDT = DDNewDTData();
  DTDATA* p = lpSD->lpDT;
  if (!bRestore) {
    CopyName(lpSD->szName, "OffScreen");
    CopyName(lpSD->szFileName, "E");
    FreshPart(p, nDTMemType, bTransmit);
    p->strFileName = "E";
    p->nWidth = nWidth;
    p->nHeight = nHeight;
    p->nDDMemType = nDDMemType;
    p->nMirrorW = p->nMirrorH = 0;
    if (!bLink) {
      // Linked records take no ID and no vertex buffer. DDReleaseSurfaceData uses the ID to find
      // an unlinked part in g_RestoreList.
      p->nID = g_lpDTCon->nNextID++;
      if (!NewVertexBuffer(p)) {
        ReportPrintfEC("CreateVertexBuffer Err");
        return false;
      }
    }
  }
  // A linked record gets only its sizes, and nTexWidth equals nWidth because no texture is
  // rounded.
  if (bLink) {
    lpSD->nWidth = lpSD->nTexWidth = nWidth;
    lpSD->nHeight = lpSD->nTexHeight = nHeight;
    lpSD->nDDMemType = nDDMemType;
    return true;
  }
  int nTexW = nWidth, nTexH = nHeight;
  // A failed size check is only logged, and creation carries on.
  DDRoundTextureSize(&nTexW, &nTexH);
  if (!DDCheckTextureSize(static_cast<unsigned>(nTexW), static_cast<unsigned>(nTexH)))
    ReportPrintfEC("%s", SJC("上記の理由でテクスチャの描画が失敗する可能性があります。(空)"));
  int nType = nDTMemType == DTMEMORYTYPE_VIDEO_NORT ? DTMEMORYTYPE_VIDEO_RT : nDTMemType;
  p->nMemType = nType;
  HRESULT hr = D3D_OK;
  // Out of video memory switches to the system-memory branch below; any other failure ends
  // creation.
  if (nType == DTMEMORYTYPE_VIDEO_RT) {
    p->bRenderTarget = 1;
    hr = D3DXCreateTexture(g_lpDevice.get(), nTexW, nTexH, 1, D3DUSAGE_RENDERTARGET, g_lpDTCon->fmtTexture,
                           D3DPOOL_DEFAULT, p->lpTexture);
    if (hr == D3DERR_OUTOFVIDEOMEMORY) {
      ReportPrintfEC("%s", SJC("VRAM不足のためシステムメモリにテクスチャを作成します。(空)"));
      nType = p->nMemType = DTMEMORYTYPE_SYSTEM;
    } else if (FAILED(hr)) {
      return false;
    }
  }
  // A restore keeps a system-memory texture it still has; one that must be made anew is made.
  if (nType == DTMEMORYTYPE_SYSTEM && (!bRestore || !p->lpTexture)) {
    p->bRenderTarget = 0;
    p->lpSystemSurface.reset();
    hr = D3DXCreateTexture(g_lpDevice.get(), nTexW, nTexH, 1, D3DUSAGE_DYNAMIC, g_lpDTCon->fmtTexture,
                           D3DPOOL_SYSTEMMEM, p->lpTexture);
    if (FAILED(hr)) {
      ReportPrintfEC("D3DXCreateTexture Err hr = %x", static_cast<unsigned>(hr));
      TextureFailure();
      return false;
    }
  }
  // The level-0 surface is what cSDLock locks. Its description gives the real texture size, which
  // after rounding may be larger than the request, while nWidth keeps the requested size.
  hr = p->lpTexture->GetSurfaceLevel(0, p->lpSurface);
  if (FAILED(hr)) {
    ReportPrintfEC("GetSurfaceLevel Err hr = %x", static_cast<unsigned>(hr));
    return false;
  }
  p->lpTexture->GetLevelDesc(0, &p->descLevel0);
  // Render targets need a system-memory surface with the same size and format for cSDLock's
  // read-back path. A restore reuses one that still exists.
  if (nType == DTMEMORYTYPE_VIDEO_RT && (!bRestore || !p->lpSystemSurface)) {
    hr = g_lpDevice->CreateOffscreenPlainSurface(p->descLevel0.Width, p->descLevel0.Height, p->descLevel0.Format,
                                                 D3DPOOL_SYSTEMMEM, p->lpSystemSurface);
    if (FAILED(hr)) {
      ReportPrintfEC("CreateOffscreenPlainSurface Err hr = %x", static_cast<unsigned>(hr));
      TextureFailure();
      return false;
    }
  }
  lpSD->nWidth = nWidth;
  lpSD->nHeight = nHeight;
  lpSD->nTexWidth = static_cast<int>(p->descLevel0.Width);
  lpSD->nTexHeight = static_cast<int>(p->descLevel0.Height);
  lpSD->nDDMemType = nDDMemType;
  // Clears the new target to the transparent colour and then sets the previous target again if
  // there is one. If DDSetRenderTarget fails, the clear is skipped.
  if (DDSetRenderTarget(0, lpSD)) {
    g_lpDevice->Clear(0, nullptr, D3DCLEAR_TARGET, g_lpDTCon->dwTransmitARGB, 1.0f, 0);
    if (g_lpDTCon->lpTargetSD) DDSetRenderTarget(0, g_lpDTCon->lpTargetSD);
  }
  // Restored parts are already in g_RestoreList, so only first creations are added.
  if (bRestore) return true;
  g_RestoreList.push_back(p);
  return true;
}

}  // namespace

void DDSURFACEINFO::Set(const char* szFile, int bTransmit_, int nDDMemType_, int nDTMemType_, int bLink_,
                        int bPalIndex_, int bOptional_, int nMirrorW_, int nMirrorH_, int nWidth_, int nHeight_) {
  CopyName(szFileName, szFile);
  bTransmit = bTransmit_;
  nDDMemType = nDDMemType_;
  nDTMemType = nDTMemType_;
  bLink = bLink_;
  bPalIndex = bPalIndex_;
  bOptional = bOptional_;
  nMirrorW = nMirrorW_;
  nMirrorH = nMirrorH_;
  nWidth = nWidth_;
  nHeight = nHeight_;
}

// The part is chosen by g_bUseDirect3D, and a part that already exists is kept rather than
// replaced.
void DDAllocSurfaceData(DDSURFACEDATA* lpSD) {
  if (g_bUseDirect3D) {
    if (!lpSD->lpDT) lpSD->lpDT = DDNewDTData();
  } else {
    if (!lpSD->lpDDraw) lpSD->lpDDraw = DDNewDDrawData();
  }
}

bool DDCreateSurface(DDSURFACEDATA* lpSD, int nWidth, int nHeight, int bTransmit, int nDDMemType, int nDTMemType,
                     int bLink, int bRestore) {
  if (!lpSD) return false;
  // Without a Direct3D context, nDTMemType, bLink and bRestore are ignored.
  if (!g_lpDTCon) return CreateSurfaceDD(lpSD, nWidth, nHeight, bTransmit, nDDMemType);
  return CreateSurfaceD3D(lpSD, nWidth, nHeight, bTransmit, nDDMemType, nDTMemType, bLink, bRestore);
}

// The return value is 0 on success, 8 for a null argument or a failed load, 4 when the DirectDraw
// surface cannot be made, 1 when mirroring fails, or an HRESULT for texture failures (E_FAIL when
// there is no device). DDCheckError counts only 4, 8 and 9 as errors.
int DDCreateSurfaceFromFile(DDSURFACEDATA* lpSD, const char* szFile, int bTransmit, int nBpp, int nDDMemType,
                            int nDTMemType, int bLink, int bPalIndex, int nMirrorW, int nMirrorH, int bRestore) {
  if (!lpSD || !szFile) return 8;
  std::string strFile = szFile;  // the argument may be the record's own name
  if (!g_lpDTCon) {
    cBitmap bmp;
    if (!LoadBitmapFile(strFile, bmp)) {
      ECLogPrintf("%s", strFile.c_str());
      return 8;
    }
    // The DirectDraw path sizes the surface from the bitmap and then copies the pixels with
    // CopyBitmap; bLink and bRestore play no part here.
    if (!DDCreateSurface(lpSD, bmp.m_nWidth, bmp.m_nHeight, bTransmit, nDDMemType, 0, 0, 0)) return 4;
    if (!CopyBitmap(lpSD, strFile.c_str(), nBpp, bPalIndex, nMirrorW, nMirrorH)) return 8;
    lpSD->nMirrorW = nMirrorW;
    lpSD->nMirrorH = nMirrorH;
    lpSD->nWidth = lpSD->nTexWidth;
    lpSD->nHeight = lpSD->nTexHeight;
    CopyName(lpSD->szFileName, strFile.c_str());
    return 0;
  }
  if (!g_lpDevice) return E_FAIL;
  if (!lpSD->lpDT) lpSD->lpDT = DDNewDTData();
  DTDATA* p = lpSD->lpDT;
  // As in CreateSurfaceD3D, first creation resets the names, the device part and the ID, while a
  // restore keeps them and only rebuilds the texture.
  if (!bRestore) {
    CopyName(lpSD->szName, "OffScreenFromFile");
    CopyName(lpSD->szFileName, strFile.c_str());
    FreshPart(p, nDTMemType, bTransmit);
    p->strFileName = strFile;
    p->nDDMemType = nDDMemType;
    p->nMirrorW = nMirrorW;
    p->nMirrorH = nMirrorH;
    if (!bLink) {
      p->nID = g_lpDTCon->nNextID++;
      if (!NewVertexBuffer(p)) {
        ReportPrintfEC("CreateVertexBuffer Err %x", 0u);
        return E_FAIL;
      }
    }
  }
  cBitmap bmp;
  // An empty name fails without a log line.
  if (!LoadBitmapFile(strFile, bmp)) {
    if (!strFile.empty()) ReportPrintfEC("LoadImage Err %s", strFile.c_str());
    return 8;
  }
  p->nWidth = bmp.m_nWidth;
  p->nHeight = bmp.m_nHeight;
  // Linked records take the bitmap's size and get no texture.
  if (bLink) {
    lpSD->nWidth = lpSD->nTexWidth = bmp.m_nWidth;
    lpSD->nHeight = lpSD->nTexHeight = bmp.m_nHeight;
  } else {
    int nTexW = bmp.m_nWidth, nTexH = bmp.m_nHeight;
    DDRoundTextureSize(&nTexW, &nTexH);
    if (!DDCheckTextureSize(static_cast<unsigned>(nTexW), static_cast<unsigned>(nTexH)))
      ReportPrintfEC(SJC("上記の理由でテクスチャの描画が失敗する可能性があります。(%s)"), strFile.c_str());
    // The key is opaque ARGB built from the context's transparent colour, using the 16-bit variant
    // at 16 bpp. For example, red 255, green 0 and blue 255 give 0xFFFF00FF.
    const RGBTRIPLE& key = g_nBpp == 16 ? g_lpDTCon->rgbTransmit16 : g_lpDTCon->rgbTransmit;
    DWORD dwKey = 0xFF000000u | (DWORD{key.rgbtRed} << 16) | (DWORD{key.rgbtGreen} << 8) | key.rgbtBlue;
    int nType = nDTMemType;
    if (nType == DTMEMORYTYPE_VIDEO_NORT) {
      ECLogPrintf("%s", SJC("DDCreateSurfaceFromFile Err DTMEMORYTYPE_VIDEO_NORTの指定は未対応です。"
                            "DTMEMORYTYPE_VIDEO_RTでテクスチャを作成します。"));
      nType = DTMEMORYTYPE_VIDEO_RT;
    }
    p->nMemType = nType;
    HRESULT hr;
    // Here VIDEO_RT means a managed texture, not a render target, so bRenderTarget stays 0 and
    // cSDLock locks the texture surface directly.
    if (nType == DTMEMORYTYPE_VIDEO_RT) {
      p->bRenderTarget = 0;
      hr = D3DXCreateTextureFromBitmap(g_lpDevice.get(), bmp, nTexW, nTexH, 0, g_lpDTCon->fmtTexture,
                                       D3DPOOL_MANAGED, dwKey, p->lpTexture);
      // Out of video memory switches to the system-memory branch, while other failures return
      // their HRESULT.
      if (hr == D3DERR_OUTOFVIDEOMEMORY) {
        ReportPrintfEC(SJC("VRAM不足のためシステムメモリにテクスチャを作成します。(%s)"), strFile.c_str());
        nType = p->nMemType = DTMEMORYTYPE_SYSTEM;
      } else if (FAILED(hr)) {
        ReportPrintfEC(SJC("テクスチャの作成に失敗。(%s)"), strFile.c_str());
        return hr;
      }
    }
    // A restore keeps a system-memory texture it still has.
    if (nType == DTMEMORYTYPE_SYSTEM && (!bRestore || !p->lpTexture)) {
      p->bRenderTarget = 0;
      hr = D3DXCreateTextureFromBitmap(g_lpDevice.get(), bmp, nTexW, nTexH, D3DUSAGE_DYNAMIC, g_lpDTCon->fmtTexture,
                                       D3DPOOL_SYSTEMMEM, dwKey, p->lpTexture);
      if (FAILED(hr)) {
        ReportPrintfEC("D3DXCreateTextureFromFileEx Err %x %s", static_cast<unsigned>(hr), strFile.c_str());
        TextureFailure();
        return hr;
      }
    }
    // Sizes follow the same rule as CreateSurfaceD3D: nWidth is the bitmap's width and nTexWidth
    // is the texture's.
    p->lpTexture->GetSurfaceLevel(0, p->lpSurface);
    p->lpTexture->GetLevelDesc(0, &p->descLevel0);
    lpSD->nWidth = bmp.m_nWidth;
    lpSD->nHeight = bmp.m_nHeight;
    lpSD->nTexWidth = static_cast<int>(p->descLevel0.Width);
    lpSD->nTexHeight = static_cast<int>(p->descLevel0.Height);
    // Loads the file again into a temporary record that is unlinked and unmirrored, builds the
    // mirror from it, and releases the temporary record whether or not that worked.
    if (nMirrorW != 0 || nMirrorH != 0) {
      DDSURFACEDATA tmp;
      int n = DDCreateSurfaceFromFile(&tmp, strFile.c_str(), bTransmit, nBpp, nDDMemType, nDTMemType, 0, 0, 0, 0, 0);
      bool bOk = n == 0 && CreateMirror(lpSD, &tmp, nMirrorW, nMirrorH);
      DDReleaseSurface(&tmp);
      if (!bOk) {
        ReportPrintfEC("CreateMirror Err");
        return 1;
      }
    }
    // Only new, unlinked records join the restore list.
    if (!bRestore) g_RestoreList.push_back(p);
  }
  lpSD->nMirrorW = nMirrorW;
  lpSD->nMirrorH = nMirrorH;
  lpSD->nDDMemType = nDDMemType;
  // The palette index map is built only when bPalIndex is set and the depth is not 8; otherwise
  // any old map is emptied.
  if (bPalIndex && g_nBpp != 8) DDMakePalIndexMap(lpSD);
  else p->lpPalIndex.clear();
  return 0;
}

// Logs and rejects codes 4, 8 and 9. Every other value, including 0, HRESULTs and 1, counts as
// success.
bool DDCheckError(int nCode) {
  switch (nCode) {
    case 4: ECLogPrintf("CREATESURFACE_ERR"); return false;
    case 8: ECLogPrintf("LOADIMAGE_ERR"); return false;
    case 9: ECLogPrintf("SETCOLORKEY_ERR"); return false;
    default: return true;
  }
}

// Creates each listed row of g_lpSDInfoTable into the record at the same index of lpSD, releasing
// whatever that record held first. Indices outside the table are skipped. A failed row that is not
// optional stops the loop, and rows created before it stay created.
bool DDLoadSurfaceTable(DDSURFACEDATA* lpSD, const int* lpIndex, int nCount) {
  if (!lpSD || !lpIndex || !g_lpSDInfoTable) return false;
  for (int k = 0; k < nCount; ++k) {
    int i = lpIndex[k];
    if (i < 0 || i >= g_nSDTableCount) continue;  // not a row of the table
    DDSURFACEDATA* rec = &lpSD[i];
    const DDSURFACEINFO& info = g_lpSDInfoTable[i];
    DDReleaseSurface(rec);
    // A name of "E" marks a blank surface made at the row's stored size; any other name is loaded
    // as a bitmap at the current depth.
    if (std::strcmp(info.szFileName, "E") == 0) {
      if (!DDCreateSurface(rec, info.nWidth, info.nHeight, info.bTransmit, info.nDDMemType, info.nDTMemType,
                           info.bLink, 0) &&
          !info.bOptional) {
        OutOfMemory();
        return false;
      }
    } else {
      int n = DDCreateSurfaceFromFile(rec, info.szFileName, info.bTransmit, g_nBpp, info.nDDMemType, info.nDTMemType,
                                      info.bLink, info.bPalIndex, info.nMirrorW, info.nMirrorH, 0);
      if (!DDCheckError(n) && !info.bOptional) {
        ErrorBoxf(SJC("%s の読み込みに失敗！"), info.szFileName);
        return false;
      }
    }
  }
  return true;
}

// Indices are the bytes of szIndex read as unsigned, so each is 0 to 255. Exactly nCount bytes are
// read, so a zero byte becomes index 0 and does not end the list.
bool DDLoadSurfaceTable(DDSURFACEDATA* lpSD, const char* szIndex, int nCount) {
  if (!szIndex) return false;
  std::vector<int> vec;
  for (int k = 0; k < nCount; ++k) vec.push_back(static_cast<uint8_t>(szIndex[k]));
  return DDLoadSurfaceTable(lpSD, vec.data(), nCount);
}

// ------------------------------------------------------------------------------ surface lists

bool DDAppendSurfaceVec(std::vector<DDSURFACEDATA>& vecSD, std::vector<DDSURFACEINFO>& vecInfo, int nWidth,
                        int nHeight, int bTransmit, int nDDMemType, int nDTMemType, int bLink) {
  // The record and its descriptor are appended before creation, so both stay in the containers
  // even if DDCreateSurface fails. Growing the vector can move earlier records, so pointers to
  // them may not survive this call.
  vecSD.emplace_back();
  DDSURFACEINFO info;
  info.bTransmit = bTransmit;
  info.nDDMemType = nDDMemType;
  info.nDTMemType = nDTMemType;
  info.bLink = bLink;
  vecInfo.push_back(info);
  return DDCreateSurface(&vecSD.back(), nWidth, nHeight, bTransmit, nDDMemType, nDTMemType, bLink, 0);
}

bool DDAppendSurfaceList(std::list<DDSURFACEDATA>& lstSD, std::list<DDSURFACEINFO>& lstInfo, int nWidth, int nHeight,
                         int bTransmit, int nDDMemType, int nDTMemType, int bLink) {
  // List nodes do not move, so pointers to earlier records stay valid across appends.
  lstSD.emplace_back();
  DDSURFACEINFO info;
  info.bTransmit = bTransmit;
  info.nDDMemType = nDDMemType;
  info.nDTMemType = nDTMemType;
  info.bLink = bLink;
  lstInfo.push_back(info);
  return DDCreateSurface(&lstSD.back(), nWidth, nHeight, bTransmit, nDDMemType, nDTMemType, bLink, 0);
}

bool DDInsertSurfaceList(std::list<DDSURFACEDATA>& lstSD, std::list<DDSURFACEINFO>& lstInfo, int nIndex, int nWidth,
                         int nHeight, int bTransmit, int nDDMemType, int nDTMemType, int bLink) {
  // A negative index cast to unsigned becomes huge, so -1 and any index at or past the end both
  // append.
  if (static_cast<size_t>(static_cast<unsigned>(nIndex)) >= lstSD.size())
    return DDAppendSurfaceList(lstSD, lstInfo, nWidth, nHeight, bTransmit, nDDMemType, nDTMemType, bLink);
  auto itSD = std::next(lstSD.begin(), nIndex);
  auto itInfo = lstInfo.begin();
  // If lstInfo is shorter than lstSD, the descriptor iterator stops at the end and the descriptor
  // is inserted there.
  for (int i = 0; i < nIndex && itInfo != lstInfo.end(); ++i) ++itInfo;
  DDSURFACEINFO info;
  info.bTransmit = bTransmit;
  info.nDDMemType = nDDMemType;
  info.nDTMemType = nDTMemType;
  info.bLink = bLink;
  lstInfo.insert(itInfo, info);
  // Both inserts go before the element at nIndex, so the new record takes position nIndex.
  auto itNew = lstSD.insert(itSD, DDSURFACEDATA{});
  return DDCreateSurface(&*itNew, nWidth, nHeight, bTransmit, nDDMemType, nDTMemType, bLink, 0);
}

// Walks both lists in step to find lpSD by address, then releases and erases the record and the
// descriptor at the same position. Returns 1 when found and 0 when lpSD is not in the list.
int DDRemoveSurfaceList(std::list<DDSURFACEDATA>& lstSD, std::list<DDSURFACEINFO>& lstInfo, DDSURFACEDATA* lpSD) {
  auto itInfo = lstInfo.begin();
  for (auto it = lstSD.begin(); it != lstSD.end(); ++it) {
    if (&*it == lpSD) {
      DDReleaseSurface(&*it);
      lstSD.erase(it);
      if (itInfo != lstInfo.end()) lstInfo.erase(itInfo);
      return 1;
    }
    if (itInfo != lstInfo.end()) ++itInfo;
  }
  return 0;
}

// -------------------------------------------------------------------------------------- release

void DDReleaseSurfaceData(DDSURFACEDATA* lpSD) {
  if (!lpSD) return;
  DDFlushSpriteBatchFor(lpSD);
  if (lpSD->lpDT) {
    // A part that is not (or no longer) in the heap was released through another copy.
    if (DDOwnsDTData(lpSD->lpDT)) {
      DTDATA* p = lpSD->lpDT;
      // Only unlinked records were added to g_RestoreList, so only they are removed from it,
      // matched by ID.
      if (!lpSD->lpLinkSD) {
        int nID = p->nID;
        g_RestoreList.remove_if([nID](const DTDATA* q) { return q->nID == nID; });
      }
      DDFreeDTData(p);
    }
    // The pointer is cleared even when the part was not owned, so a second release leaves the
    // device part alone.
    lpSD->lpDT = nullptr;
  }
  if (lpSD->lpDDraw) {
    DDFreeDDrawData(lpSD->lpDDraw);
    lpSD->lpDDraw = nullptr;
  }
}

void DDReleaseSurface(DDSURFACEDATA* lpSD) { DDReleaseSurfaceData(lpSD); }

void DDReleaseSurfaceVec(std::vector<DDSURFACEDATA>& vecSD) {
  for (DDSURFACEDATA& sd : vecSD) DDReleaseSurfaceData(&sd);
}

void DDReleaseSurfaceList(std::list<DDSURFACEDATA>& lstSD) {
  for (DDSURFACEDATA& sd : lstSD) DDReleaseSurfaceData(&sd);
}

// With Direct3D this returns true without doing anything. A DirectDraw surface is copied again
// from its stored file name, and a palette map is rebuilt if one existed.
bool DDReloadSurface(DDSURFACEDATA* lpSD, int nBpp) {
  if (g_lpDTCon) return true;
  if (!lpSD || !lpSD->lpDDraw) return false;
  return CopyBitmap(lpSD, lpSD->szFileName, nBpp, !lpSD->lpDDraw->lpPalIndex.empty(), lpSD->nMirrorW,
                    lpSD->nMirrorH);
}

// Returns 1 and sets *pbOver when the bitmap exceeds either limit, and returns 0 with *pbOver set
// to 0 when the file cannot be loaded. With Direct3D it returns 1 and leaves *pbOver as it was.
// For example, 800x600 against 640x480 sets 1.
int DDCheckBitmapSize(int* pbOver, const char* szFile, int nMaxWidth, int nMaxHeight) {
  if (g_lpDTCon) return 1;
  cBitmap bmp;
  if (!szFile || !LoadBitmapFile(szFile, bmp)) {
    if (pbOver) *pbOver = 0;
    return 0;
  }
  if (pbOver) *pbOver = (bmp.m_nWidth > nMaxWidth || bmp.m_nHeight > nMaxHeight) ? 1 : 0;
  return 1;
}

// The Direct3D surface's stamp takes precedence; a record with no surface gives 0.
uint64_t DDSurfaceStamp(const DDSURFACEDATA* lpSD) {
  if (!lpSD) return 0;
  if (lpSD->lpDT && lpSD->lpDT->lpSurface) return lpSD->lpDT->lpSurface->Stamp();
  if (lpSD->lpDDraw && lpSD->lpDDraw->lpDDS) return lpSD->lpDDraw->lpDDS->Stamp();
  return 0;
}

// When the record has neither part, the result refers to a static empty vector.
const std::vector<BYTE>& DDPalIndexMap(const DDSURFACEDATA* lpSD) {
  static const std::vector<BYTE> s_empty;
  if (lpSD && lpSD->lpDT) return lpSD->lpDT->lpPalIndex;
  if (lpSD && lpSD->lpDDraw) return lpSD->lpDDraw->lpPalIndex;
  return s_empty;
}

// Stores one byte per pixel: the index of the first palette entry whose colour equals that pixel.
bool DDMakePalIndexMap(DDSURFACEDATA* lpSD) {
  if (!lpSD) return false;
  std::vector<BYTE>* pMap = lpSD->lpDT ? &lpSD->lpDT->lpPalIndex : lpSD->lpDDraw ? &lpSD->lpDDraw->lpPalIndex : nullptr;
  if (!pMap) return false;
  pMap->clear();
  // Locking may redirect the pointer to a linked or back-buffer record, so a copy is passed. lpSD
  // keeps the caller's record, whose sizes bound the scan.
  DDSURFACEDATA* lpLocked = lpSD;
  cSDLock lock;
  // A failed lock is reported through OutOfMemory and leaves the map empty.
  if (!lock.Lock(lpLocked)) {
    OutOfMemory();
    return false;
  }
  bool bTransmit = lpLocked->lpDT && lpLocked->lpDT->bTransmit;
  // Pixels that match no palette entry map to 0.
  pMap->assign(static_cast<size_t>(lock.m_nPitch) * static_cast<size_t>(lpSD->nHeight), 0);
  int nW = std::min(lpSD->nWidth, lock.m_nPitch);
  int nH = lpSD->nHeight;
  for (int y = 0; y < nH; ++y)
    for (int x = 0; x < nW; ++x) {
      const uint8_t* px = lock.PixelAt(x, y);
      uint32_t v = pix::Load(px, lock.m_nBytesPerPixel);
      int nFound = 0;
      // With Direct3D at 16 bpp, a zero pixel on a colour-keyed surface maps to 0 without
      // searching the palette.
      if (g_lpDTCon && lock.m_nBpp == 16 && bTransmit && v == 0) {
        nFound = 0;
      } else {
        for (int k = 0; k < 256; ++k) {
          const PALETTEENTRY& e = g_Palette[k];
          bool bMatch;
          if (lock.m_nBpp == 16) {
            if (g_lpDTCon) {
              // Scales a 16-bit channel to 0..255. Entries 0 to 3 of g_SurfaceMask16 act as shifts
              // and entries from 4 onward as channel maxima, so a 5-bit red of 31 gives 31 * 255 /
              // 31 = 255.
              auto ch = [&](int n) {
                int m = g_SurfaceMask16[4 + n];
                return m ? static_cast<int>(((v >> g_SurfaceMask16[n]) & static_cast<uint32_t>(m)) * 255 / m) : 0;
              };
              bMatch = ch(0) == e.peRed && ch(1) == e.peGreen && ch(2) == e.peBlue;
            } else {
              bMatch = v == DDPalToRGB16(&e);
            }
          } else {
            // The lowest three bytes of the pixel are compared as blue, green and red, in that
            // order.
            bMatch = px[2] == e.peRed && px[1] == e.peGreen && px[0] == e.peBlue;
          }
          if (bMatch) {
            // The first matching entry wins, so a colour that appears more than once in the
            // palette maps to its lowest index.
            nFound = k;
            break;
          }
        }
      }
      (*pMap)[static_cast<size_t>(y) * lock.m_nPitch + x] = static_cast<BYTE>(nFound);
    }
  return true;
}
