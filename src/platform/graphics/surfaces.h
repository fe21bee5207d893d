// Creating, loading, listing and releasing surfaces.
#pragma once
#include <list>
#include <vector>

#include "platform/graphics/dd_types.h"

void DDAllocSurfaceData(DDSURFACEDATA* lpSD);
bool DDCreateSurface(DDSURFACEDATA* lpSD, int nWidth, int nHeight, int bTransmit, int nDDMemType, int nDTMemType,
                     int bLink, int bRestore);
int DDCreateSurfaceFromFile(DDSURFACEDATA* lpSD, const char* szFile, int bTransmit, int nBpp, int nDDMemType,
                            int nDTMemType, int bLink, int bPalIndex, int nMirrorW, int nMirrorH, int bRestore);
bool DDCheckError(int nCode);
bool DDLoadSurfaceTable(DDSURFACEDATA* lpSD, const int* lpIndex, int nCount);

bool DDAppendSurfaceVec(std::vector<DDSURFACEDATA>& vecSD, std::vector<DDSURFACEINFO>& vecInfo, int nWidth,
                        int nHeight, int bTransmit, int nDDMemType, int nDTMemType, int bLink);
bool DDAppendSurfaceList(std::list<DDSURFACEDATA>& lstSD, std::list<DDSURFACEINFO>& lstInfo, int nWidth, int nHeight,
                         int bTransmit, int nDDMemType, int nDTMemType, int bLink);
bool DDInsertSurfaceList(std::list<DDSURFACEDATA>& lstSD, std::list<DDSURFACEINFO>& lstInfo, int nIndex, int nWidth,
                         int nHeight, int bTransmit, int nDDMemType, int nDTMemType, int bLink);
int DDRemoveSurfaceList(std::list<DDSURFACEDATA>& lstSD, std::list<DDSURFACEINFO>& lstInfo, DDSURFACEDATA* lpSD);

void DDReleaseSurfaceData(DDSURFACEDATA* lpSD);
void DDReleaseSurface(DDSURFACEDATA* lpSD);
void DDReleaseSurfaceVec(std::vector<DDSURFACEDATA>& vecSD);
void DDReleaseSurfaceList(std::list<DDSURFACEDATA>& lstSD);
bool DDReloadSurface(DDSURFACEDATA* lpSD, int nBpp);
int DDCheckBitmapSize(int* pbOver, const char* szFile, int nMaxWidth, int nMaxHeight);
bool DDMakePalIndexMap(DDSURFACEDATA* lpSD);

// A value that changes whenever the record's pixels may have been drawn on or written (0 for a
// record without pixels): the same value twice means the pixels are still the ones they were.
uint64_t DDSurfaceStamp(const DDSURFACEDATA* lpSD);

// The palette-index map of a record (empty when it has none).
const std::vector<BYTE>& DDPalIndexMap(const DDSURFACEDATA* lpSD);

// The same with the indices given as bytes of a string (start-up passes "\x01").
bool DDLoadSurfaceTable(DDSURFACEDATA* lpSD, const char* szIndex, int nCount);
